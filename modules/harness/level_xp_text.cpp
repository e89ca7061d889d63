/*
 * Writes a level's number and experience into a text whenever either one changes. A single lambda
 * serves both callbacks and ignores the value passed to it, because Show rereads level, experience
 * and maximum together. The callbacks sit on the level found at enabling, and disabling removes
 * them from that same one.
 */
#include "modules/harness/level_xp_text.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "gameplay/game_object_level.h"

namespace Loomwork::Test {

void LevelXpText::Describe(Engine::FieldVisitor& v) { v("gameObjectLevel", gameObjectLevel)("text", text); }

std::string LevelXpText::Format(int level, int xp, int maxXp)
{
    return "Level " + std::to_string(level) + "  XP " + std::to_string(xp) + "/" + std::to_string(maxXp);
}

void LevelXpText::OnEnable()
{
    Gameplay::GameObjectLevel* level = gameObjectLevel.Get();
    if (!level) {
        Engine::Log::Error("LevelXpText '" + gameObject().Path() + "': gameObjectLevel is not set; no level is shown");
        // `_listened` stays empty on this path, so OnDisable finds nothing to remove.
        return;
    }
    if (!text) Engine::Log::Error("LevelXpText '" + gameObject().Path() + "': text is not set; no level is shown");
    _listened = level;
    Engine::Ref<LevelXpText> self(this);
    auto show = [self](int) {
        if (self) self->Show();
    };
    _levelListener = level->OnLevelChanged.Add(show);
    _xpListener = level->OnXpChanged.Add(show);
    Show();
}

void LevelXpText::OnDisable()
{
    if (Gameplay::GameObjectLevel* level = _listened.Get()) {
        level->OnLevelChanged.Remove(_levelListener);
        level->OnXpChanged.Remove(_xpListener);
    }
    _listened.Reset();
    _levelListener = _xpListener = 0;
}

void LevelXpText::Show()
{
    Gameplay::GameObjectLevel* level = _listened.Get();
    Engine::Text* t = text.Get();
    // A missing text does not stop the listening, so one assigned later is filled at the next
    // change.
    if (level && t) t->text = Format(level->CurrentLevel(), level->CurrentXp(), level->MaxXp());
}

} // namespace Loomwork::Test
