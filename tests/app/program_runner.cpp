/*
 * Runs the game or another command as a child process for the tests. RunCommand collects both
 * output streams through a pipe and waits for the end; StartProgram returns at once. Both hand the
 * child to Exec, which does not come back.
 */
#include "program_runner.h"

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace Korvend::App::Testing {

namespace {

// In the child: output to `output`, then the command in place of the child.
[[noreturn]] void Exec(std::vector<std::string>& command, int output, const std::filesystem::path& workingDir,
                       const std::vector<std::pair<std::string, std::string>>& env)
{
    dup2(output, 1);
    dup2(output, 2);
    std::vector<char*> argv;
    for (auto& a : command) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Set last, so a caller's values win over the dummy drivers.
    for (auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(126);
    execvp(argv[0], argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    _exit(127);
}

} // namespace

Result RunCommand(std::vector<std::string> command, const std::filesystem::path& workingDir,
                  const std::vector<std::pair<std::string, std::string>>& env)
{
    if (command.empty()) return {};
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        Exec(command, pipeFds[1], workingDir, env);
    }
    // While the parent held this end open, the read loop would not see the end of the output.
    close(pipeFds[1]);
    Result result;
    std::array<char, 4096> buffer;
    ssize_t n;
    while ((n = read(pipeFds[0], buffer.data(), buffer.size())) > 0)
        result.output.append(buffer.data(), std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after reading: a child blocked on a full pipe would not exit.
    waitpid(pid, &status, 0);
    // Death by signal 6 gives 134.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

Result RunProgram(std::vector<std::string> args)
{
    args.insert(args.begin(), KORVEND_EXE);
    return RunCommand(std::move(args));
}

// The caller must wait for the returned process itself.
pid_t StartProgram(std::vector<std::string> args)
{
    args.insert(args.begin(), KORVEND_EXE);
    pid_t pid = fork();
    if (pid == 0) Exec(args, open("/dev/null", O_WRONLY), {}, {});
    return pid;
}

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

} // namespace Korvend::App::Testing
