#include "world/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"
#include "world/holder_probe.h"

namespace Korvend::World {

bool SafeArea::CanPlace(GameButton* gameButton) const
{
    // The partners of a running merge have left physics, so the holder looks empty; a third
    // button must not land where the merge result is about to appear.
    if (_merging) return false;
    GameButton* held = CurrentGameButton();
    if (!held) return true;
    if (held == gameButton) return false;
    ButtonsManager* manager = ButtonsManager::Instance;
    return manager && manager->CanMerge(held, gameButton);
}

void SafeArea::Place(GameButton* gameButton)
{
    Engine::Log::Info(gameButton ? "Add " + gameButton->gameObject().name() : std::string("Add NO Button"));
    GameButton* held = CurrentGameButton();
    ButtonsManager* manager = ButtonsManager::Instance;
    if (held && gameButton && held != gameButton && manager && manager->CanMerge(held, gameButton)) {
        Engine::Ref<SafeArea> self(this);
        bool started = manager->Merge(held, gameButton, this, [self](GameButton* merged) {
            SafeArea* area = self.Get();
            if (!area) return;
            area->_merging = false;
            if (!merged) return;
            merged->PlaceOnSafeArea(*area);
            merged->DoFadeInAnimation();
        });
        _merging = started;
    }
    SetCurrentGameButton(gameButton);
}

void SafeArea::CheckForButton()
{
    SetCurrentGameButton(ProbeButtonAt(runtime(), transform().position().XY(), buttonLayer, CurrentGameButton()));
}

} // namespace Korvend::World
