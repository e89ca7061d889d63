#pragma once
// Test helpers for the game flow: a listener of both channels and fake hooks, writing into one
// journal so the order of hooks and broadcasts can be read off it.

#include "core/game_flow_hooks.h"
#include "core/game_state.h"

#include <functional>
#include <string>
#include <vector>

namespace Loomwork::Testing {

using Journal = std::vector<std::string>;

struct ChannelRecorder : Core::IGameStateListener, Core::IGameActionListener {
    Journal& journal;
    std::function<std::string()> note; // appended to state lines, e.g. the level at that moment
    explicit ChannelRecorder(Journal& j) : journal(j)
    {
        Core::GameStateEvent::AddListener(this);
        Core::GameActionEvent::AddListener(this);
    }
    ~ChannelRecorder() override
    {
        Core::GameStateEvent::RemoveListener(this);
        Core::GameActionEvent::RemoveListener(this);
    }
    void OnGameStateChanged(Core::GameState n, Core::GameState o) override
    {
        journal.push_back("state:" + std::string(ToString(n)) + "<-" + std::string(ToString(o)) + (note ? note() : ""));
    }
    void OnGameAction(Core::GameAction a) override { journal.push_back("action:" + std::string(ToString(a))); }
};

// Records each hook; a win advances `level` as the levels module would.
struct FakeHooks : Core::GameFlowHooks {
    Journal& journal;
    int& level;
    FakeHooks(Journal& j, int& l) : journal(j), level(l) {}
    void Created() override { journal.push_back("hook:Created"); }
    void Started() override { journal.push_back("hook:Started"); }
    void Won() override
    {
        ++level;
        journal.push_back("hook:Won");
    }
    void AfterWin(bool nextPalette) override
    {
        journal.push_back(nextPalette ? "hook:AfterWin+palette" : "hook:AfterWin");
    }
    void Lost() override { journal.push_back("hook:Lost"); }
    void AfterLose() override { journal.push_back("hook:AfterLose"); }
    void Restarting() override { journal.push_back("hook:Restarting"); }
};

} // namespace Loomwork::Testing
