#pragma once
// The platform seam: what differs between the desktop and the browser — who drives the frames,
// where the saves live and how they reach lasting storage, where the options and the content come
// from. One adapter source per platform (desktop_host.cpp, web_host.cpp), picked by the build;
// nothing above this header asks which platform it runs on.

#include "engine/core/program_identity.h"
#include "engine/store/store_file.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Host {

// A run the platform drives one frame at a time.
class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    // One frame; `realSeconds` is the real time since the previous call. False, with no frame
    // run, once the run is over.
    virtual bool Step(double realSeconds) = 0;
    // The real seconds a frame should take at least; 0 runs the next one at once.
    virtual double PaceSeconds() const = 0;
    // True when frames should follow each other as fast as the platform allows, several per
    // displayed frame where the display drives the loop (fixed frame time test runs).
    virtual bool Hurried() const = 0;
    // Once, after the last frame: the orderly end. Returns the exit code.
    virtual int Finish() = 0;
};

// Runs `loop` to its end. The desktop loops here and returns Finish's exit code. The browser hands
// the frames to its display loop and returns nothing at once; `loop` lives on until its Finish.
std::optional<int> RunFrames(std::unique_ptr<FrameLoop> loop);

// The query of the page the program runs in ("?seed=7&autoplay=1"); nothing outside a page.
std::optional<std::string> PageQuery();

// Content packaged with the program itself; nothing where it is found beside the program.
std::optional<std::filesystem::path> BundledContent();

// The folder of the stores' files when no other is named.
std::filesystem::path SaveFolder(const ProgramIdentity& identity);

// The SDL pixel format (SDL_PIXELFORMAT_ARGB8888 or SDL_PIXELFORMAT_ABGR8888) the software
// picture is drawn in: the one the platform's screen takes as it is.
std::uint32_t PictureFormat();

// A quicker way than SDL's streaming texture to show a finished software picture.
class PictureScreen {
public:
    virtual ~PictureScreen() = default;
    // `pixels` holds `height` rows of `width` pixels in PictureFormat(), `pitch` bytes apart, every
    // alpha 255. False when it could not be shown.
    virtual bool Show(const void* pixels, int width, int height, int pitch) = 0;
};

// Null where SDL's own way is the one to take.
std::unique_ptr<PictureScreen> OpenPictureScreen();

// True where the platform can tell that its graphics card is emulated on the processor (a
// browser's software WebGL), so the engine's own rasteriser is the faster way to draw.
bool GraphicsEmulated();

// What the platform's file system lets the stores' files count on.
StoreFileOptions StoreOptions();

// Told after every store flush that wrote: carries the files on to lasting storage where
// writing them is not enough (the desktop's files are lasting once flushed).
void SavesFlushed();

} // namespace Engine::Host
