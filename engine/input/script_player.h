#pragma once
// ScriptPlayer: plays scripted input into Input, a service of the runtime. At each poll step, after
// the platform's poller, it pushes the events of the frame being run; events of frames already past
// when playing began are pushed at the first poll step, in order, so none is lost.

#include "engine/input/input_script.h"

#include <cstddef>
#include <filesystem>

namespace Engine {

class Input;
class Runtime;

class ScriptPlayer {
public:
    explicit ScriptPlayer(Runtime& runtime);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Loads and plays a file; a file with an error is logged (naming file and line) and not played.
    bool Load(const std::filesystem::path& file);
    // Plays a script from its first event, replacing what was playing.
    void Play(InputScript script);
    void Stop();

    bool IsPlaying() const { return _playing; }
    // Every event has been pushed (also true when nothing was ever played).
    bool Finished() const { return _next >= _script.events.size(); }
    const InputScript& script() const { return _script; }

private:
    void Feed(Input& input);

    Input& _input;
    int _poller = 0;
    InputScript _script;
    std::size_t _next = 0;
    bool _playing = false;
};

} // namespace Engine
