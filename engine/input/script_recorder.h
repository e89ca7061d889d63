#pragma once
// ScriptRecorder: records every event that reaches Input, with its frame, as scripted input, a
// service of the runtime. A window run recorded this way replays the same frames headless. The
// releases Input makes up on a focus loss are not recorded: replaying the focus loss makes them again.

#include "engine/input/input_script.h"

#include <filesystem>

namespace Engine {

class Input;
class Runtime;

class ScriptRecorder {
public:
    explicit ScriptRecorder(Runtime& runtime);
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Recording starts with the next event applied; Start after Stop keeps what was recorded.
    void Start() { _recording = true; }
    void Stop() { _recording = false; }
    bool IsRecording() const { return _recording; }
    void Clear() { _script.events.clear(); }

    const InputScript& script() const { return _script; }
    // Writes what was recorded; a failure is logged, naming the file.
    bool Save(const std::filesystem::path& file) const;

private:
    Input& _input;
    int _listener = 0;
    InputScript _script;
    bool _recording = false;
};

} // namespace Engine
