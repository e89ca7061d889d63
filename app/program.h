#pragma once
// One run of the korvend program: builds the runtime from the options, runs the frames in a
// window or headless, and writes the screenshot and the report at the end.

#include "app/options.h"

namespace Korvend::App {

// Exit codes: 0 a run that ended normally, 1 a run that hit an error it could not carry on from.
int Run(const Options& options);

// `--check-content`: prints every problem of the content folder; 0 when there are none.
int CheckContent(const Options& options);

} // namespace Korvend::App
