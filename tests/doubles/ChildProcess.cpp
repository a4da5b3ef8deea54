/*
 * Runs a helper program in a forked child, with stdout and stderr going to a log file and stdin
 * coming from /dev/null, and keeps its pid. Running and WaitForExit reap the child by polling.
 * Stop sends SIGTERM, then SIGKILL if the child is still alive after three seconds. Every path
 * that reaps the child sets m_Pid to -1, so later calls do nothing.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestDoubles {

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& logFile)
{
    Stop();
    // Everything the child needs is prepared before fork: after it, only
    // async-signal-safe calls are allowed in a threaded parent.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const char* log = logFile.c_str();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // O_CLOEXEC marks only the original descriptor, which closes at exec. The dup2 copies do
        // not carry the flag, so the redirected stdout and stderr stay open in the program.
        const int fd = open(log, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            dup2(fd, STDOUT_FILENO);
            dup2(fd, STDERR_FILENO);
        }
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the parent's exit handlers and buffered
        // output.
        _exit(127);
    }
    m_Pid = pid;
    return true;
}

bool ChildProcess::Running()
{
    if (m_Pid <= 0) return false;
    int status = 0;
    if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
        m_Pid = -1;
        return false;
    }
    return true;
}

int ChildProcess::WaitForExit(int timeoutSeconds)
{
    if (m_Pid <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
            m_Pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The child is stopped when the time runs out, so it never outlives the wait.
    Stop();
    return -1;
}

void ChildProcess::Stop()
{
    if (m_Pid <= 0) return;
    kill(m_Pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (waitpid(m_Pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_Pid = -1;
}

}  // namespace TestDoubles
