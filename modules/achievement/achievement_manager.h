#pragma once
// Sets the achievements up once per run, saves them, and passes every completion on: the log
// line "Complete " + its name (always written), then OnAnyAchievementCompleted.

#include "core/setup.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "modules/achievement/achievement.h"

#include <memory>
#include <vector>

namespace Loomwork::Modules::AchievementSystem {

class AchievementManager : public Engine::Component, public Core::ISetup, public Core::ISave {
    KORVEND_COMPONENT(AchievementManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static Engine::InstanceRef<AchievementManager> Instance;

    std::vector<std::shared_ptr<Achievement>> allAchievements;

    void Describe(Engine::FieldVisitor& v) override { v("allAchievements", allAchievements); }

    Engine::Event<Achievement&> OnAnyAchievementCompleted;

    // Takes Instance and sets up each listed achievement with this manager, in order (entries that
    // name no achievement are dropped).
    void Setup(Core::LoomworkManager& manager) override;
    // Saves each listed achievement, in order.
    void Save() override;
    // Called by an achievement as it completes.
    void OnAchievementCompleted(Achievement& achievement);

    // The listed achievements of one kind, in order.
    template <class Kind>
    std::vector<Kind*> AchievementsOf() const
    {
        std::vector<Kind*> out;
        for (const auto& achievement : allAchievements)
            if (auto* kind = dynamic_cast<Kind*>(achievement.get())) out.push_back(kind);
        return out;
    }

    void OnDestroy() override;
};

} // namespace Loomwork::Modules::AchievementSystem
