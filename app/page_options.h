#pragma once
// The options a page's address carries (`?seed=7&autoplay=1&scene=Samples&report=1`), turned into
// the program's own options. Only a fixed set of keys is taken, each checked by the command line's
// own rules; a key that is unknown, has a bad value or does not go with the ones before it is left
// out with a message naming it, and the game starts without it.

#include "app/options.h"

#include <string>
#include <string_view>
#include <vector>

namespace Korvend::App {

struct PageOptions {
    Options options;
    std::vector<std::string> arguments; // the command line the keys taken make, program name first
    std::vector<std::string> problems;  // one line per key left out, "korvend: ..."
};

// `query` with or without its leading '?'. Keys are read in order; `+` and %XX escapes are decoded.
PageOptions ReadPageOptions(std::string_view query);

} // namespace Korvend::App
