#include "core/game_state.h"

#include "core/loomwork_manager.h"
#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace Loomwork::Core {
namespace {

template <class Listener>
struct Channel {
    std::vector<Listener*> listeners;
    void Add(Listener* l)
    {
        if (l && std::find(listeners.begin(), listeners.end(), l) == listeners.end()) listeners.push_back(l);
    }
    void Remove(Listener* l) { std::erase(listeners, l); }
    bool Contains(Listener* l) const { return std::find(listeners.begin(), listeners.end(), l) != listeners.end(); }
    template <class F>
    void Walk(F&& call)
    {
        auto snapshot = listeners;
        for (Listener* l : snapshot)
            if (Contains(l)) call(l);
    }
};

struct StateChannel : Channel<IGameStateListener> {
    GameState oldState = GameState::None;
};

// Each channel comes into being, empty, when it is first used.
StateChannel& States()
{
    static StateChannel channel;
    return channel;
}

Channel<IGameActionListener>& Actions()
{
    static Channel<IGameActionListener> channel;
    return channel;
}

} // namespace

std::string_view ToString(GameState state)
{
    switch (state) {
    case GameState::None: return "None";
    case GameState::PreGame: return "PreGame";
    case GameState::InGame: return "InGame";
    case GameState::Win: return "Win";
    case GameState::Lose: return "Lose";
    }
    return "None";
}

std::string_view ToString(GameAction action)
{
    switch (action) {
    case GameAction::Save: return "Save";
    case GameAction::SceneLoaded: return "SceneLoaded";
    case GameAction::Pause: return "Pause";
    case GameAction::UnPause: return "UnPause";
    case GameAction::LostFocus: return "LostFocus";
    case GameAction::RegainFocus: return "RegainFocus";
    case GameAction::StartGame: return "StartGame";
    case GameAction::LoseGame: return "LoseGame";
    case GameAction::WinGame: return "WinGame";
    case GameAction::ReloadCurrentScene: return "ReloadCurrentScene";
    }
    return "Save";
}

void GameStateEvent::AddListener(IGameStateListener* listener) { States().Add(listener); }
void GameStateEvent::RemoveListener(IGameStateListener* listener) { States().Remove(listener); }
GameState GameStateEvent::oldState() { return States().oldState; }
const std::vector<IGameStateListener*>& GameStateEvent::listeners() { return States().listeners; }

void GameStateEvent::Trigger(GameState newState, bool useDebug)
{
    StateChannel& channel = States();
    GameState old = channel.oldState;
    channel.Walk([&](IGameStateListener* l) { l->OnGameStateChanged(newState, old); });
    if (useDebug && LoomworkManager::DebugMode())
        Engine::Log::Info("New State => <color=White>" + std::string(ToString(newState)) +
                          "</Color> Old State => <color=White>" + std::string(ToString(old)) + "</Color>");
    channel.oldState = newState;
}

void GameStateEvent::Reset()
{
    States().listeners = {};
    States().oldState = GameState::None;
}

void GameActionEvent::AddListener(IGameActionListener* listener) { Actions().Add(listener); }
void GameActionEvent::RemoveListener(IGameActionListener* listener) { Actions().Remove(listener); }
const std::vector<IGameActionListener*>& GameActionEvent::listeners() { return Actions().listeners; }

void GameActionEvent::Trigger(GameAction action, bool useDebug)
{
    Actions().Walk([&](IGameActionListener* l) { l->OnGameAction(action); });
    if (useDebug && LoomworkManager::DebugMode())
        Engine::Log::Info("Action => <color=White>" + std::string(ToString(action)) + "</Color>");
}

void GameActionEvent::Reset() { Actions().listeners = {}; }

} // namespace Loomwork::Core
