#pragma once
// Told of a GameObjectLevel's changes by the one on its object or an ancestor.

namespace Loomwork::Gameplay {

class IGameObjectLevelListener {
public:
    virtual ~IGameObjectLevelListener() = default;
    virtual void OnLevelChanged(int newLevel) = 0;
    virtual void OnXpChanged(int newXp) = 0;
    virtual void OnLevelUp(int newLevel) = 0;
};

} // namespace Loomwork::Gameplay
