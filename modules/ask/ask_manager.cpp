/*
 * Lets one question through at a time by means of `_isAsking` and passes it to the popup with a
 * callback that lifts the block. Setup publishes Instance, so it has to run before callers can
 * reach Ask through it. The flag and the time scale are set before the popup is called, and its
 * answer callback resets them.
 */
#include "modules/ask/ask_manager.h"

#include "core/loomwork_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "modules/ask/popups_report.h"

namespace Loomwork::Modules::AskSystem {

Engine::InstanceRef<AskManager> AskManager::Instance;

void AskManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    if (AskPopup* popup = askPopup.Get()) popup->gameObject().SetActive(false);
    else Engine::Log::Error("AskManager '" + gameObject().Path() + "': askPopup is not set; no question can be shown");
    AddPopupsReport(runtime());
}

void AskManager::Ask(const Question& question, bool freezeTime, bool force)
{
    if (!force && _isAsking) return;
    _isAsking = true;
    if (freezeTime) runtime().time().timeScale = 0;

    if (AskPopup* popup = askPopup.Get()) {
        // The answer arrives later, so the callback holds a checked reference to the manager,
        // which may be gone by then. The text is copied because `question` is only a reference to
        // the caller's object.
        popup->Ask(question, [self = Engine::Ref<AskManager>(this), freezeTime,
                              text = question.Text()](const QuestionAnswer& answer) {
            if (!self) return;
            self->_isAsking = false;
            if (freezeTime) self->runtime().time().timeScale = 1;
            if (Core::LoomworkManager::DebugMode())
                Engine::Log::Info("Question => <color=White>" + text + "</color> Answer => <color=White>" +
                                  answer.Answer() + "</color>");
        });
    }

    if (Core::LoomworkManager::DebugMode())
        Engine::Log::Info("Question => <color=White>" + question.Text() + "</color>");
}

std::string AskManager::ShownText() const
{
    AskPopup* popup = askPopup.Get();
    return popup ? popup->ShownText() : std::string();
}

void AskManager::OnDestroy()
{
    // Another manager may have taken Instance in its own Setup; only the current holder clears it.
    if (Instance == this) Instance = nullptr;
}

} // namespace Loomwork::Modules::AskSystem
