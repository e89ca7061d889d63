/*
 * Filters and opens web addresses, and turns termination signals into a flag the program polls.
 * OpenUrl lets through only what IsWebAddress accepts, then logs it or hands it to SDL.
 */
#include "engine/platform/application.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <csignal>

namespace Engine {
namespace {
// Standard C++ lets a signal handler write a volatile sig_atomic_t, so the handler does no more
// than that.
volatile std::sig_atomic_t quitSignal = 0;

extern "C" void OnQuitSignal(int) { quitSignal = 1; }
} // namespace

Application::Application(Runtime& runtime) : _runtime(runtime) {}

bool IsWebAddress(std::string_view url)
{
    std::string_view rest;
    if (url.starts_with("https://")) rest = url.substr(8);
    else if (url.starts_with("http://")) rest = url.substr(7);
    else return false;
    // A host must follow the scheme: a bare scheme or a third slash is refused.
    if (rest.empty() || rest.front() == '/') return false;
    for (char ch : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the 0x20 test; the
        // cast lets UTF-8 text pass.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    }
    return true;
}

bool Application::OpenUrl(std::string_view url)
{
    if (!IsWebAddress(url)) {
        Log::Warning("Not opening '" + std::string(url) + "': only http and https addresses are opened");
        return false;
    }
    _lastOpenedUrl = std::string(url);
    if (!_openForReal) {
        Log::Info("Open address: " + _lastOpenedUrl);
        return true;
    }
    if (SDL_OpenURL(_lastOpenedUrl.c_str()) != 0) {
        Log::Warning("Could not open '" + _lastOpenedUrl + "': " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::InstallSignalHandlers()
{
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

bool Application::QuitSignalled() { return quitSignal != 0; }

} // namespace Engine
