#pragma once
// The application around the game: opening web addresses, and quit requests from the
// operating system (SIGINT / SIGTERM) turned into an orderly quit that still saves.

#include <string>
#include <string_view>

namespace Engine {

class Runtime;

class Application {
public:
    explicit Application(Runtime& runtime);

    // Opens the address in the system browser through SDL, never through a shell. Only http(s)
    // addresses are accepted; false (with a warning) for anything else or when SDL fails.
    bool OpenUrl(std::string_view url);
    const std::string& lastOpenedUrl() const { return _lastOpenedUrl; }
    // Headless runs record addresses instead of opening a browser.
    void SetOpenForReal(bool value) { _openForReal = value; }

    // Installs SIGINT / SIGTERM handlers that only set a flag; `QuitSignalled` reads it.
    static void InstallSignalHandlers();
    static bool QuitSignalled();

private:
    [[maybe_unused]] Runtime& _runtime; // nothing reads it yet; every service is made with its runtime
    std::string _lastOpenedUrl;
    bool _openForReal = false;
};

// Whether the text is an http or https address with a host and no control characters or spaces.
bool IsWebAddress(std::string_view url);

} // namespace Engine
