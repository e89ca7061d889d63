/*
 * A listener on Input stays registered for the recorder's whole life and appends each event with
 * its frame while recording is on, so Start and Stop only flip a flag.
 */
#include "engine/input/script_recorder.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace Engine {

ScriptRecorder::ScriptRecorder(Runtime& runtime) : _input(runtime.Service<Input>())
{
    _listener = _input.AddListener([this](std::uint64_t frame, const InputEvent& event) {
        if (_recording) _script.events.push_back({frame, event});
    });
}

// The listener captures this, so it must go before the recorder does.
ScriptRecorder::~ScriptRecorder() { _input.RemoveListener(_listener); }

bool ScriptRecorder::Save(const std::filesystem::path& file) const
{
    std::string error;
    if (SaveInputScript(file, _script, error)) return true;
    Log::Error("recorded input not saved: " + error);
    return false;
}

} // namespace Engine
