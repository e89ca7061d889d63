#include "engine/platform/host.h"

#include "engine/store/save_dir.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace Engine::Host {

std::optional<int> RunFrames(std::unique_ptr<FrameLoop> loop)
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (;;) {
        auto now = Clock::now();
        double realSeconds = std::chrono::duration<double>(now - last).count();
        last = now;
        if (!loop->Step(realSeconds)) break;
        if (double pace = loop->PaceSeconds(); pace > 0)
            std::this_thread::sleep_until(
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(pace)));
    }
    return loop->Finish();
}

std::optional<std::string> PageQuery() { return std::nullopt; }

std::optional<std::filesystem::path> BundledContent() { return std::nullopt; }

std::filesystem::path SaveFolder(const ProgramIdentity& identity) { return DefaultSaveDir(identity); }

// SDL's own order for a streaming texture and for the saved pictures.
std::uint32_t PictureFormat() { return SDL_PIXELFORMAT_ARGB8888; }

// SDL's window texture is the way here; the window back end finds an emulated GL itself.
std::unique_ptr<PictureScreen> OpenPictureScreen() { return nullptr; }

bool GraphicsEmulated() { return false; }

// Other programs may share the folder: only moves that cannot replace a file.
StoreFileOptions StoreOptions() { return {}; }

void SavesFlushed() {}

} // namespace Engine::Host
