/*
 * Runs a simulator program as a child process, with pipes on its standard input and output, and
 * talks to it in lines. The constructor forks and execs the program, then waits up to 5 s for a
 * first line of the form "PTY <path>"; that path becomes DevicePath. Command writes one line and
 * returns the next line read. Bytes read past a line end stay in m_Pending for the next ReadLine.
 * The destructor closes the child's input, waits about 2 s for it to exit, and then kills it.
 */
#include "SimulatedQNodeProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orbisk {
namespace Testing {

SimulatedQNodeProcess::SimulatedQNodeProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    int in[2];
    int out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. dup2 clears that flag on
    // descriptors 0 and 1, so only those two survive execv.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay alive and unchanged until execv.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    m_Pid = ::fork();
    // In the child the pipes become standard input and output. Exit status 127 reports a failed
    // execv.
    if (m_Pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    m_ToChild = in[1];
    m_FromChild = out[0];
    // When fork failed, the pipe ends are still kept, and the destructor closes them.
    if (m_Pid < 0) return;
    const std::string first = ReadLine(5000);
    // For example, "PTY /dev/pts/5" gives "/dev/pts/5". Any other first line, or none within 5 s,
    // leaves the path empty and IsRunning false.
    if (first.rfind("PTY ", 0) == 0) m_DevicePath = first.substr(4);
}

SimulatedQNodeProcess::~SimulatedQNodeProcess()
{
    if (m_ToChild >= 0) ::close(m_ToChild);  // end of input makes the program quit
    if (m_Pid > 0) {
        int status = 0;
        // 200 tries 10 ms apart give the child about 2 s to quit on its own before SIGKILL.
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
                m_Pid = -1;
                break;
            }
            ::usleep(10000);
        }
        if (m_Pid > 0) {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, &status, 0);
        }
    }
    if (m_FromChild >= 0) ::close(m_FromChild);
}

std::string SimulatedQNodeProcess::ReadLine(int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t eol = m_Pending.find('\n');
        if (eol != std::string::npos) {
            std::string line = m_Pending.substr(0, eol);
            m_Pending.erase(0, eol + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || m_FromChild < 0) return "";
        pollfd p{m_FromChild, POLLIN, 0};
        // A timeout or an interrupted poll loops back and recomputes the time left against the
        // fixed deadline.
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[256];
        const ssize_t n = ::read(m_FromChild, buffer, sizeof buffer);
        // End of file or a read error ends the wait with an empty line.
        if (n <= 0) return "";
        m_Pending.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string SimulatedQNodeProcess::Command(const std::string& line, int timeoutMs)
{
    if (m_ToChild < 0) return "";
    const std::string text = line + "\n";
    // A short write counts as failure and returns "".
    if (::write(m_ToChild, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
    return ReadLine(timeoutMs);
}

}  // namespace Testing
}  // namespace Orbisk
