#pragma once
// Reads of the save store for the progress modules. An absent key quietly gives the default, as
// on a first run; a key held under another type (a damaged or foreign save) also gives the
// default, but with a warning naming the owner and the key. The stored entry is left as it is.

#include <string>
#include <string_view>

namespace Engine {
class SaveStore;
}

namespace Loomwork::Modules::Shared {

// `owner` names who reads, for the warning: "Wallet 'Money'".
int ReadStoredInt(const Engine::SaveStore& store, std::string_view key, int def, std::string_view owner);
bool ReadStoredBool(const Engine::SaveStore& store, std::string_view key, bool def, std::string_view owner);
float ReadStoredFloat(const Engine::SaveStore& store, std::string_view key, float def, std::string_view owner);
// The shortest decimal that reads back as `value`, for log lines.
std::string FormatFloat(float value);

} // namespace Loomwork::Modules::Shared
