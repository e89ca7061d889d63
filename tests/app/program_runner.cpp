#include "program_runner.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Korvend::App::Testing {

namespace {

// In the child: output to `output`, then the program in place of the child.
[[noreturn]] void ExecProgram(std::vector<std::string>& args, int output)
{
    dup2(output, 1);
    dup2(output, 2);
    std::vector<char*> argv;
    static std::string exe = KORVEND_EXE;
    argv.push_back(exe.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(exe.c_str(), argv.data());
    _exit(127);
}

} // namespace

pid_t StartProgram(std::vector<std::string> args)
{
    pid_t pid = fork();
    if (pid == 0) ExecProgram(args, open("/dev/null", O_WRONLY));
    return pid;
}

Result RunProgram(std::vector<std::string> args)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        ExecProgram(args, pipeFds[1]);
    }
    close(pipeFds[1]);
    Result result;
    std::array<char, 4096> buffer;
    ssize_t n;
    while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0) result.output.append(buffer.data(), std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace Korvend::App::Testing
