#pragma once
// The framework's two broadcast channels: the state of the current game and one-off actions.
// Both are static for the whole run and are emptied only by Reset.

#include <string_view>
#include <vector>

namespace Loomwork::Core {

enum class GameState : int { None = 0, PreGame = 1, InGame = 2, Win = 3, Lose = 4 };

enum class GameAction : int {
    Save = 0,
    SceneLoaded = 1,
    Pause = 2,
    UnPause = 3,
    LostFocus = 4,
    RegainFocus = 5,
    StartGame = 6,
    LoseGame = 7,
    WinGame = 8,
    ReloadCurrentScene = 9,
};

std::string_view ToString(GameState state);
std::string_view ToString(GameAction action);

class IGameStateListener {
public:
    virtual ~IGameStateListener() = default;
    virtual void OnGameStateChanged(GameState newState, GameState oldState) = 0;
};

class IGameActionListener {
public:
    virtual ~IGameActionListener() = default;
    virtual void OnGameAction(GameAction action) = 0;
};

// A broadcast follows Engine::Event's rule, so listeners may add or remove listeners (themselves
// included) from inside a notification: a listener added there hears the next broadcast, one
// removed there is not called again in this one, even if it is added back.
class GameStateEvent {
public:
    static void AddListener(IGameStateListener* listener);
    static void RemoveListener(IGameStateListener* listener);
    static void Trigger(GameState newState, bool useDebug);
    static void Reset();
    static GameState oldState();
    static const std::vector<IGameStateListener*>& listeners();
};

class GameActionEvent {
public:
    static void AddListener(IGameActionListener* listener);
    static void RemoveListener(IGameActionListener* listener);
    static void Trigger(GameAction action, bool useDebug);
    static void Reset();
    static const std::vector<IGameActionListener*>& listeners();
};

} // namespace Loomwork::Core
