/*
 * Follows input scripts through their whole life: text parsed into events, events written back as
 * text, a live session recorded, saved and replayed. Parsing is checked on strings and files
 * alone. Replay is checked by a journal component that notes, frame by frame, which events arrived
 * and how the input state read, so two runs are equal when their journals are. Frame numbers tie
 * it together, so recorder and player are both set up before the first frame is stepped.
 */
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/script_player.h"
#include "engine/input/script_recorder.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::HeadlessTest;

std::string Header() { return std::string(InputScriptHeader) + "\n"; }

struct ErrorCase {
    std::string text;
    std::string message; // the whole error, file and line first
};

TEST(InputScriptParse, RefusesBadFilesNamingTheLine)
{
    const std::string h = Header();
    const std::vector<ErrorCase> cases = {
        {"", "input.txt:1: expected the header '# korvend input v1' on the first line"},
        {"10 quit\n", "input.txt:1: expected the header '# korvend input v1' on the first line"},
        {"# korvend input v2\n", "input.txt:1: unsupported version 'v2' (this build reads v1)"},
        {h + "# fine\n\n7 jump\n", "input.txt:4: unknown event 'jump'"},
        {h + "x down 0 1 2\n", "input.txt:2: bad frame number 'x'"},
        {h + "-3 quit\n", "input.txt:2: bad frame number '-3'"},
        {h + "0 quit\n", "input.txt:2: frame numbers start at 1"},
        {h + "20 quit\n10 quit\n", "input.txt:3: frame 10 comes after frame 20 (frames never go down)"},
        {h + "5\n", "input.txt:2: expected an event after the frame number"},
        {h + "5 down 0 1\n", "input.txt:2: 'down' needs a finger, x and y: down 0 270 480"},
        {h + "5 up 0 1 2 3\n", "input.txt:2: unexpected '3' ('up' needs a finger, x and y: up 0 270 480)"},
        {h + "5 move 16 1 2\n", "input.txt:2: bad finger '16' (0 to 15)"},
        {h + "5 move 0.5 1 2\n", "input.txt:2: bad finger '0.5' (0 to 15)"},
        {h + "5 move 0 1 nan\n", "input.txt:2: bad y position 'nan'"},
        {h + "5 down 0 12px 2\n", "input.txt:2: bad x position '12px'"},
        {h + "5 tap 1\n", "input.txt:2: 'tap' needs x and y: tap 270 480"},
        {h + "5 key down Shft\n", "input.txt:2: unknown key 'Shft'"},
        {h + "5 key press S\n", "input.txt:2: 'key' needs 'down' or 'up', not 'press'"},
        {h + "5 key down\n", "input.txt:2: 'key' needs 'down' or 'up' and a key name: key down LeftShift"},
        {h + "5 focus away\n", "input.txt:2: 'focus' needs 'lost' or 'gained', not 'away'"},
        {h + "5 quit now\n", "input.txt:2: unexpected 'now' ('quit' takes nothing more)"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        InputScript script;
        // One event is put in beforehand, so a parser that clears or fills the script before it
        // fails would change the size checked below.
        script.events.push_back({1, InputEvent::Quit()}); // what the caller had stays
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, "input.txt", script, error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(script.events.size(), 1u);
    }
}

TEST(InputScriptParse, ReadsEveryEventKindFromAFile)
{
    InputScript script;
    std::string error;
    ASSERT_TRUE(LoadInputScript(KORVEND_FIXTURES "/input/every_event.txt", script, error)) << error;
    // Events of one frame keep the order of their lines, and a frame number may repeat. A tap
    // becomes two events, a press in its own frame and a release in the next.
    const std::vector<ScriptedEvent> expected = {
        {2, InputEvent::PointerDown(0, {270, 480})},
        {4, InputEvent::PointerMove(0, {280.5f, 500})},
        {6, InputEvent::PointerUp(0, {280.5f, 500})},
        {8, InputEvent::PointerDown(0, {100, 200})},
        {8, InputEvent::KeyDown(Key::LeftShift)},
        {9, InputEvent::PointerUp(0, {100, 200})}, // the tap's release, before frame 9's own lines
        {9, InputEvent::KeyDown(Key::S)},
        {10, InputEvent::KeyUp(Key::S)},
        {10, InputEvent::KeyUp(Key::LeftShift)},
        {12, InputEvent::PointerDown(1, {10, 10})},
        {12, InputEvent::FocusLost()},
        {14, InputEvent::FocusGained()},
        {20, InputEvent::Quit()},
    };
    EXPECT_EQ(script.events, expected);
    EXPECT_EQ(script.LastFrame(), 20u);

    // Written back, the text reads as the same script.
    InputScript again;
    // The events are compared, not the text, so the writer is free to spell a line differently as
    // long as it reads the same.
    ASSERT_TRUE(ParseInputScript(WriteInputScript(script), "written", again, error)) << error;
    EXPECT_EQ(again.events, expected);
}

TEST(InputScriptParse, MissingFileIsNamed)
{
    InputScript script;
    std::string error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/replay.txt", script, error));
    // With no line to blame, the message has the path alone and no line number.
    EXPECT_EQ(error, "/nonexistent/replay.txt: cannot be read");
}

// Writes, once per frame, everything Input saw and how it read.
class InputJournal : public Component {
    KORVEND_COMPONENT(InputJournal)
public:
    std::vector<std::string> lines;
    void Update() override
    {
        // A line starts with the frame number, then the events in brackets, then the state words.
        // For example, frame 6 below gives "6: [key down LeftShift] [key down S] shift S-pressed".
        // Keeping events and state together shows a replay that delivers the right events but
        // reads differently.
        Input& in = runtime().Service<Input>();
        std::string line = std::to_string(runtime().time().frameCount) + ":";
        for (const InputEvent& e : in.frameEvents()) line += " [" + FormatInputEvent(e) + "]";
        line += in.GetKey(Key::LeftShift) ? " shift" : "";
        line += in.GetKeyDown(Key::S) ? " S-pressed" : "";
        line += in.GetPointer() ? " held" : "";
        line += in.GetPointerUp() ? " released" : "";
        lines.push_back(line);
    }
};

class ScriptReplayTest : public HeadlessTest {};

TEST_F(ScriptReplayTest, RecordedRunReplaysTheSameFrames)
{
    auto& recorder = runtime().Service<ScriptRecorder>();
    // Recording starts before any frame has run, so the recorded frame numbers are the ones a
    // fresh runtime will count.
    recorder.Start();
    Input& input = runtime().Service<Input>();
    auto* recorded = Create("Journal")->AddComponent<InputJournal>();

    // A session: a drag with fractional positions, Shift+S, a held finger lost to a focus change, then quit.
    struct At {
        int frame;
        InputEvent event;
    };
    // 490.1 has no exact binary form, so the saved text must carry enough digits for the replay to
    // read the same float. Shift and finger 2 are still held at frame 9, which gives the focus
    // loss something to release.
    const std::vector<At> session = {
        {2, InputEvent::PointerDown(0, {270, 480})},
        {3, InputEvent::PointerMove(0, {271.25f, 490.1f})},
        {5, InputEvent::PointerUp(0, {271.25f, 490.1f})},
        {6, InputEvent::KeyDown(Key::LeftShift)},
        {6, InputEvent::KeyDown(Key::S)},
        {7, InputEvent::KeyUp(Key::S)},
        {8, InputEvent::PointerDown(2, {10, 10})},
        {9, InputEvent::FocusLost()},
        {11, InputEvent::FocusGained()},
        {13, InputEvent::Quit()},
    };
    // Events are pushed before the step, so they are seen in the frame they are listed under. The
    // quit at frame 13 ends the loop; 20 is only a bound in case it does not.
    for (int frame = 1; frame <= 20 && !runtime().quitRequested(); ++frame) {
        for (const At& at : session)
            if (at.frame == frame) input.Push(at.event);
        StepFrames(1);
    }
    // One line per frame, the quit frame included. The index is the frame number less one.
    ASSERT_EQ(recorded->lines.size(), 13u);
    EXPECT_EQ(recorded->lines[5], "6: [key down LeftShift] [key down S] shift S-pressed");
    EXPECT_EQ(recorded->lines[8], "9: [focus lost] [key up LeftShift] [up 2 10 10]"); // made up, not recorded
    // Ten events were pushed and ten are recorded. The two releases made up at the focus loss are
    // left out because the replay makes them again from the loss itself.
    EXPECT_EQ(recorder.script().events.size(), session.size());

    Testing::TempDir dir("korvend-input");
    ASSERT_TRUE(recorder.Save(dir / "run.txt"));

    // A second runtime counts its frames from the start again, as the recorded session did.
    Runtime replay;
    auto* replayed = replay.CreateObject("Journal")->AddComponent<InputJournal>();
    ASSERT_TRUE(replay.Service<ScriptPlayer>().Load(dir / "run.txt"));
    // Far more frames than needed: the scripted quit must stop the run at frame 13, or the
    // journals would differ in length.
    replay.StepFrames(100);
    EXPECT_TRUE(replay.quitRequested());
    EXPECT_TRUE(replay.Service<ScriptPlayer>().Finished());
    EXPECT_EQ(replayed->lines, recorded->lines);
}

TEST_F(ScriptReplayTest, PlayerRefusesABrokenFileAndPlaysNothing)
{
    auto& player = runtime().Service<ScriptPlayer>();
    EXPECT_FALSE(player.Load(KORVEND_FIXTURES "/input/broken.txt"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "input/broken.txt:5: unknown event 'jump'"));
    EXPECT_FALSE(player.IsPlaying());
    // Frames are stepped after the refusal so that an event kept from the broken file would have
    // had its chance to arrive.
    StepFrames(3);
    EXPECT_FALSE(runtime().Service<Input>().GetKey(Key::S));
}

TEST_F(ScriptReplayTest, EventsOfFramesAlreadyPastArePushedAtOnce)
{
    StepFrames(4);
    InputScript script;
    // Four frames have run, so the event for frame 2 is late and must arrive in frame 5, the next
    // one. The event for frame 6 still waits for its own frame.
    script.events = {{2, InputEvent::KeyDown(Key::A)}, {6, InputEvent::KeyDown(Key::B)}};
    runtime().Service<ScriptPlayer>().Play(script);
    Input& input = runtime().Service<Input>();
    StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::A));
    EXPECT_FALSE(input.GetKey(Key::B));
    StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::B));
    EXPECT_EQ(runtime().time().frameCount, 6u);
}

} // namespace
} // namespace Engine
