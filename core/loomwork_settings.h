/*
 * Holds the game's name and public addresses as plain fields with defaults, which Describe offers
 * to a field visitor by name and the const getters expose to readers.
 */
#pragma once
// The framework's settings asset, `content/assets/Settings.json`, read through
// `LoomworkManager::Settings()`. The addresses below are placeholders for the publisher's own.

#include "engine/content/asset.h"

#include <string>

namespace Loomwork::Core {

class LoomworkSettings : public Engine::Asset {
    KORVEND_ASSET(LoomworkSettings)
public:
    // The shared default of all three address fields. As long as privacyPolicy keeps it,
    // OpenPrivacyPolicy opens this address.
    static constexpr const char* PlaceholderAddress = "https://example.com/privacy";

    std::string gameName = "Game Name";
    std::string privacyPolicy = PlaceholderAddress;
    std::string instagramLink = PlaceholderAddress;
    std::string facebookLink = PlaceholderAddress;

    // The getters return references into the asset, so a caller must keep its shared pointer for
    // as long as it uses them.
    const std::string& GameName() const { return gameName; }
    const std::string& PrivacyPolicy() const { return privacyPolicy; }
    const std::string& InstagramLink() const { return instagramLink; }
    const std::string& FacebookLink() const { return facebookLink; }

    void Describe(Engine::FieldVisitor& v) override
    {
        v("gameName", gameName)("privacyPolicy", privacyPolicy)("instagramLink", instagramLink)("facebookLink",
                                                                                                facebookLink);
    }
};

} // namespace Loomwork::Core
