/*
 * Holds the two broadcast channels of the program and the printable names of their values. A
 * Channel keeps listener pointers and the ids of their event handlers in two parallel vectors, and
 * the event does the calling. States and Actions each own one static channel, to which the
 * functions of GameStateEvent and GameActionEvent forward. Listeners are not owned, so each must
 * be removed before it is destroyed. The state channel also remembers the last state sent, to pass
 * as the old state next time.
 */
#include "core/game_state.h"

#include "core/loomwork_manager.h"
#include "engine/core/event.h"
#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace Loomwork::Core {
namespace {

// A channel's ordered list of listeners, each at most once, every one with its handler in the event
// that carries the broadcasts, so changes made during a broadcast follow the event's rule.
template <class Listener, auto Notify, class... Args>
class Channel {
public:
    void Add(Listener* l)
    {
        // Null is ignored, and so is a listener already in the list, which would otherwise be
        // called twice per broadcast.
        if (!l || Find(l) != _listeners.end()) return;
        _listeners.push_back(l);
        _ids.push_back(_event.Add([l](Args... args) { (l->*Notify)(args...); }));
    }
    void Remove(Listener* l)
    {
        auto it = Find(l);
        if (it == _listeners.end()) return;
        auto at = it - _listeners.begin();
        // The position links the two vectors: with ids 4, 5, 6, removing the second listener gives
        // at = 1, removes handler 5 and leaves 4, 6. It is worked out before the erase, which
        // invalidates the iterator.
        _event.Remove(_ids[std::size_t(at)]);
        _listeners.erase(it);
        _ids.erase(_ids.begin() + at);
    }
    void Reset()
    {
        // All three are emptied together: a listener left in the list without its handler would be
        // refused by Add and never called.
        _event.Clear();
        _listeners = {};
        _ids = {};
    }
    void Broadcast(Args... args) { _event.Invoke(args...); }
    const std::vector<Listener*>& listeners() const { return _listeners; }

private:
    auto Find(Listener* l) const { return std::find(_listeners.begin(), _listeners.end(), l); }

    Engine::Event<Args...> _event;
    std::vector<Listener*> _listeners;
    std::vector<int> _ids; // the handler of each listener, in the same order
};

struct StateChannel : Channel<IGameStateListener, &IGameStateListener::OnGameStateChanged, GameState, GameState> {
    GameState oldState = GameState::None;
};

using ActionChannel = Channel<IGameActionListener, &IGameActionListener::OnGameAction, GameAction>;

// Each channel comes into being, empty, when it is first used.
StateChannel& States()
{
    static StateChannel channel;
    return channel;
}

ActionChannel& Actions()
{
    static ActionChannel channel;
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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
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
// This is the live list, not a copy, so adding or removing a listener can invalidate iterators
// into it.
const std::vector<IGameStateListener*>& GameStateEvent::listeners() { return States().listeners(); }

void GameStateEvent::Trigger(GameState newState, bool useDebug)
{
    StateChannel& channel = States();
    // The old state comes from the channel, not from a game manager. If a level ends in Win and
    // the scene reloads without a Reset, the new manager's PreGame is broadcast with Win as the
    // old state.
    GameState old = channel.oldState;
    channel.Broadcast(newState, old);
    if (useDebug && LoomworkManager::DebugMode())
        Engine::Log::Info("New State => <color=White>" + std::string(ToString(newState)) +
                          "</Color> Old State => <color=White>" + std::string(ToString(old)) + "</Color>");
    // Updated last, so while listeners are being notified oldState() still gives the earlier
    // state.
    channel.oldState = newState;
}

void GameStateEvent::Reset()
{
    States().Reset();
    // Without this, the first broadcast after a reset would report a state from before it.
    States().oldState = GameState::None;
}

void GameActionEvent::AddListener(IGameActionListener* listener) { Actions().Add(listener); }
void GameActionEvent::RemoveListener(IGameActionListener* listener) { Actions().Remove(listener); }
const std::vector<IGameActionListener*>& GameActionEvent::listeners() { return Actions().listeners(); }

void GameActionEvent::Trigger(GameAction action, bool useDebug)
{
    // Listeners run before the log line, so anything they log appears above it.
    Actions().Broadcast(action);
    if (useDebug && LoomworkManager::DebugMode())
        Engine::Log::Info("Action => <color=White>" + std::string(ToString(action)) + "</Color>");
}

void GameActionEvent::Reset() { Actions().Reset(); }

} // namespace Loomwork::Core
