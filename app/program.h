#pragma once
// One run of the korvend program: builds the runtime from the options, runs the frames in a
// window or headless, and writes the screenshot and the report at the end.
//
// The run is split into its start, one frame and its finish, so that whoever drives the frames —
// the desktop's loop or the browser's — steps the same frame (engine/platform/host.h).

#include "app/options.h"
#include "engine/platform/host.h"

#include <memory>

namespace Korvend::App {

class Program : public Engine::Host::FrameLoop {
public:
    explicit Program(const Options& options);
    ~Program() override;

    // Builds everything and loads the first scene. False when the run cannot go on; Finish still
    // belongs after it.
    bool Start();
    bool Step(double realSeconds) override;
    double PaceSeconds() const override;
    bool Hurried() const override;
    // Saves, writes the recording, the screenshot and the report. 0 for a run that ended normally,
    // 1 for one that hit an error it could not carry on from.
    int Finish() override;

private:
    struct State;
    Options _options;
    std::unique_ptr<State> _state;
};

// Starts a Program and has the platform run it. The exit code where the platform waits for the
// end (the desktop); nothing where the run goes on after this returns (the browser).
std::optional<int> Run(const Options& options);

// `--check-content`: prints every problem of the content folder; 0 when there are none.
int CheckContent(const Options& options);

} // namespace Korvend::App
