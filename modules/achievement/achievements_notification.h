#pragma once
// Turns each completed achievement into an on-screen notice: its description for 2 s with the
// Idle icon, over any notice already showing. Place it where it lives across scene loads (beside
// the popups), below the framework manager, so the achievement manager is set up before it is
// enabled.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Loomwork::Modules::AchievementSystem {

class Achievement;
class AchievementManager;

class AchievementsNotification : public Engine::Component {
    KORVEND_COMPONENT(AchievementsNotification)
public:
    static constexpr float NoticeSeconds = 2;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(const Achievement& achievement);

    Engine::Ref<AchievementManager> _listened;
    int _listener = 0;
};

} // namespace Loomwork::Modules::AchievementSystem
