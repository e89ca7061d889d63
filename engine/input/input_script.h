#pragma once
// Scripted input: timed input events in a text file, for headless runs, recordings and replays.
//
// FORMAT (version 1). UTF-8 text, one item per line; tokens separated by spaces or tabs.
//
//   # korvend input v1             the header, exactly, on the first line
//   # a comment                    '#' starts a comment anywhere on a line; blank lines are skipped
//   120 down 0 270 480             FRAME down FINGER X Y    finger goes down
//   124 move 0 280 500             FRAME move FINGER X Y    finger (or hovering mouse, finger 0) moves
//   130 up 0 280 500               FRAME up FINGER X Y      finger lifts
//   140 tap 270 480                FRAME tap X Y            finger 0 down at FRAME, up at FRAME+1, same place
//   200 key down LeftShift         FRAME key down KEY       KEY: a name of engine/input/key.h, any case
//   201 key up S                   FRAME key up KEY
//   300 focus lost                 FRAME focus lost | FRAME focus gained
//   400 quit                       FRAME quit
//
// FRAME is the frame the event belongs to: the value of Time::frameCount during that frame (the first
// frame of a run is 1). Frames never go down from one line to the next. Within a frame, events apply
// in file order (a tap's release comes before the lines of the next frame). FINGER is 0 to
// Input::MaxFingers-1; X and Y are screen pixels (decimal numbers, origin bottom-left, y up).
//
// A file with any error is refused as a whole; the error names the file and line:
// "input.txt:7: unknown event 'jump'".

#include "engine/input/input_event.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct ScriptedEvent {
    std::uint64_t frame = 1;
    InputEvent event;
    bool operator==(const ScriptedEvent&) const = default;
};

struct InputScript {
    std::vector<ScriptedEvent> events; // by frame; file order within a frame
    std::uint64_t LastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

constexpr std::string_view InputScriptHeader = "# korvend input v1";

// Parses a whole file's text; `source` names it in errors. False, with `error` set, on any fault.
bool ParseInputScript(std::string_view text, std::string_view source, InputScript& out, std::string& error);
// Reads and parses a file; errors name it by its path as given.
bool LoadInputScript(const std::filesystem::path& file, InputScript& out, std::string& error);

// The script as file text (header, then one event per line; taps are written as down and up).
std::string WriteInputScript(const InputScript& script);
// Writes the file; false with `error` set when it cannot.
bool SaveInputScript(const std::filesystem::path& file, const InputScript& script, std::string& error);

} // namespace Engine
