/*
 * A poller registered with Input walks a cursor through the script, pushing events as their frames
 * come up, and playing ends by itself once the cursor passes the last event.
 */
#include "engine/input/script_player.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace Engine {

ScriptPlayer::ScriptPlayer(Runtime& runtime) : _input(runtime.Service<Input>())
{
    _poller = _input.AddPoller([this](Input& input) { Feed(input); });
}

ScriptPlayer::~ScriptPlayer() { _input.RemovePoller(_poller); }

bool ScriptPlayer::Load(const std::filesystem::path& file)
{
    // Parsed into a local script, so a refused file leaves whatever was playing untouched.
    InputScript script;
    std::string error;
    if (!LoadInputScript(file, script, error)) {
        Log::Error("scripted input refused: " + error);
        return false;
    }
    Play(std::move(script));
    return true;
}

void ScriptPlayer::Play(InputScript script)
{
    _script = std::move(script);
    _next = 0;
    _playing = true;
}

void ScriptPlayer::Stop() { _playing = false; }

void ScriptPlayer::Feed(Input& input)
{
    if (!_playing) return;
    std::uint64_t frame = input.PollFrame();
    // Started at frame 5, events of frames 1, 3 and 5 go out together and one of frame 6 waits.
    while (_next < _script.events.size() && _script.events[_next].frame <= frame)
        input.Push(_script.events[_next++].event);
    if (Finished()) _playing = false;
}

} // namespace Engine
