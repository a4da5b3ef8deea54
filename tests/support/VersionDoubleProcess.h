#pragma once
// Starts tests/doubles/version_double.py for one test and stops it with the test.

#include "ScopedEnvironment.h"
#include "TimeScale.h"

#include <string>
#include <sys/types.h>

namespace TestSupport {

class VersionDoubleProcess
{
public:
    enum class Mode
    {
        Serve,
        Silent
    };

    VersionDoubleProcess() = default;
    VersionDoubleProcess(const VersionDoubleProcess&) = delete;
    VersionDoubleProcess& operator=(const VersionDoubleProcess&) = delete;
    ~VersionDoubleProcess();

    // Serve mode answers every GET with the bytes of contentFile and the status.
    // Returns false (with Error()) when the double did not report its port in time.
    bool Start(Mode mode, const std::string& contentFile = {}, int status = 200);
    void Stop();

    int Port() const { return port_; }
    std::string HostAndPort() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& CaPath() const { return caPath_; }
    const std::string& Error() const { return error_; }

    // Waits for the double to report a GET of that path (and query): as long as a test
    // waits for anything (TestSupport::kLostMs) unless given, or `timeoutMs` where the
    // test checks that none comes within it.
    bool WaitForRequest(const std::string& pathAndQuery, int timeoutMs = int(TestSupport::kLostMs));

private:
    bool ReadLine(std::string& line, int timeoutMs);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;
    int port_ = 0;
    std::string caPath_;
    std::string error_;
};

// The version download pointed at a running double for one scope: its address
// (VANTREL_UPDATE_HOST) and its authority trusted (VANTREL_CA_BUNDLE). Both come back as
// they were when the scope ends.
class PointedAtVersionDouble
{
public:
    explicit PointedAtVersionDouble(const VersionDoubleProcess& server)
        : m_Authority("VANTREL_CA_BUNDLE", server.CaPath().c_str()),
          m_Host("VANTREL_UPDATE_HOST", server.HostAndPort().c_str())
    {}

private:
    ScopedEnvironmentVariable m_Authority;
    ScopedEnvironmentVariable m_Host;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedLocalPort();

}  // namespace TestSupport
