#pragma once
// What the program was asked for on its command line that the layers above may read.

namespace Engine {

class Runtime;

struct RunFlags {
    RunFlags() = default;
    explicit RunFlags(Runtime&) {}
    RunFlags(bool debug_, bool headless_) : debug(debug_), headless(headless_) {}

    bool debug = false; // --debug: the framework's debug lines and keys
    bool headless = false;
};

} // namespace Engine
