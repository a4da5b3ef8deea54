#pragma once
// Runs qnode-sim as a child process and talks to it over its standard input and
// output: for tests of the program itself and of a device owned by another process.

#include <string>
#include <vector>
#include <sys/types.h>

namespace Orbisk {
namespace Testing {

class SimulatedQNodeProcess
{
public:
    // Starts `program` with `arguments` and waits (bounded) for its device path.
    SimulatedQNodeProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~SimulatedQNodeProcess();
    SimulatedQNodeProcess(const SimulatedQNodeProcess&) = delete;
    SimulatedQNodeProcess& operator=(const SimulatedQNodeProcess&) = delete;

    bool IsRunning() const { return m_Pid > 0 && !m_DevicePath.empty(); }
    const std::string& DevicePath() const { return m_DevicePath; }
    // Sends one command line; returns the answer line, "" on timeout.
    std::string Command(const std::string& line, int timeoutMs = 2000);

private:
    std::string ReadLine(int timeoutMs);

    pid_t m_Pid = -1;
    int m_ToChild = -1;
    int m_FromChild = -1;
    std::string m_Pending;
    std::string m_DevicePath;
};

}  // namespace Testing
}  // namespace Orbisk
