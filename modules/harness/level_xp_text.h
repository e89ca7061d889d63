/*
 * Declares a component with two authored references, plus the listening state that lasts from
 * enabling to disabling.
 */
#pragma once
// Shows a GameObjectLevel as "Level 4  XP 4/24", following its level and experience callbacks.

#include "engine/core/component.h"

#include <string>

namespace Engine {
class Text;
}
namespace Loomwork::Gameplay {
class GameObjectLevel;
}

namespace Loomwork::Test {

class LevelXpText : public Engine::Component {
    KORVEND_COMPONENT(LevelXpText)
public:
    Engine::Ref<Gameplay::GameObjectLevel> gameObjectLevel;
    Engine::Ref<Engine::Text> text;

    void Describe(Engine::FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;

    static std::string Format(int level, int xp, int maxXp);

private:
    void Show();

    // The level the callbacks were added to, which may no longer be `gameObjectLevel` if that was
    // reassigned.
    Engine::Ref<Gameplay::GameObjectLevel> _listened;
    // Ids returned by Add and needed for Remove; 0 while not listening.
    int _levelListener = 0;
    int _xpListener = 0;
};

} // namespace Loomwork::Test
