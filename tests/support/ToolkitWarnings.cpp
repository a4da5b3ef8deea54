#include "ToolkitWarnings.h"

#include "TimeScale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// Written to the stream at the end of each test; once the relay has seen it,
// everything printed during the test has been looked at.
constexpr const char* kMarkPrefix = "toolkit-warnings-mark ";

bool IsToolkitWarning(const std::string& line)
{
    // GTK keeps the desktop's list of recently used files itself whenever wx adds a
    // document to the file history; a write of it that fails (a test that fills the
    // disk makes it fail) is no misuse of a widget.
    if (line.find("recently-used.xbel") != std::string::npos) return false;
    for (const char* kind : {"Gtk-CRITICAL", "Gtk-WARNING", "Gdk-CRITICAL", "Gdk-WARNING"})
        if (line.find(kind) != std::string::npos) return true;
    return false;
}

void WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) return;
        done += size_t(wrote);
    }
}

// The relay runs in a process of its own, so that whatever the test process
// prints last before it crashes (a sanitizer's report, an abort message) still
// reaches the real standard error stream: it copies every line there and tells
// the test process of the toolkit's warnings and of the marks it has seen.
[[noreturn]] void Relay(int in, int out, int reports)
{
    std::string pending;
    char buffer[4096];
    auto line = [&](const std::string& text) {
        if (text.rfind(kMarkPrefix, 0) == 0) {
            WriteAll(reports, "M " + text.substr(std::string(kMarkPrefix).size()));
            return;
        }
        WriteAll(out, text);
        if (IsToolkitWarning(text)) WriteAll(reports, "W " + text.substr(0, text.find_last_not_of('\n') + 1) + "\n");
    };
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got <= 0) break;
        pending.append(buffer, size_t(got));
        size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            line(pending.substr(0, end + 1));
            pending.erase(0, end + 1);
        }
    }
    if (!pending.empty()) WriteAll(out, pending);
    _exit(0);
}

class Watcher : public ::testing::EmptyTestEventListener
{
public:
    bool Start()
    {
        int lines[2], reports[2];
        if (pipe(lines) != 0) return false;
        if (pipe(reports) != 0) {
            close(lines[0]);
            close(lines[1]);
            return false;
        }
        fflush(stderr);
        fflush(stdout);
        m_Original = dup(STDERR_FILENO);
        const pid_t pid = m_Original < 0 ? -1 : fork();
        if (pid < 0) {
            for (int fd : {lines[0], lines[1], reports[0], reports[1]}) close(fd);
            return false;
        }
        if (pid == 0) {
            close(lines[1]);
            close(reports[0]);
            dup2(m_Original, STDERR_FILENO);  // the relay's own messages go where they always went
            Relay(lines[0], m_Original, reports[1]);
        }
        m_Relay = pid;
        close(lines[0]);
        close(reports[1]);
        dup2(lines[1], STDERR_FILENO);
        close(lines[1]);
        m_Reports = reports[0];
        for (int fd : {m_Original, m_Reports}) fcntl(fd, F_SETFD, FD_CLOEXEC);
        return true;
    }

    void Stop()
    {
        if (m_Relay <= 0) return;
        fflush(stderr);
        dup2(m_Original, STDERR_FILENO);  // the relay's input closes: it ends
        int status = 0;
        waitpid(m_Relay, &status, 0);
        m_Relay = -1;
        close(m_Reports);
        close(m_Original);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (m_Relay <= 0) return;
        const long mark = ++m_MarksSent;
        std::fprintf(stderr, "%s%ld\n", kMarkPrefix, mark);
        std::fflush(stderr);
        std::vector<std::string> found;
        // Bounded so a relay that died cannot hang the run; it never takes this long.
        for (bool seen = false; !seen;) {
            std::string report;
            if (!ReadReport(report)) break;
            if (report.rfind("M ", 0) == 0)
                seen = std::atol(report.c_str() + 2) >= mark;
            else if (report.rfind("W ", 0) == 0)
                found.push_back(report.substr(2));
        }
        for (const std::string& warning : found) ADD_FAILURE() << "the toolkit warned: " << warning;
    }

private:
    bool ReadReport(std::string& report)
    {
        for (;;) {
            const size_t end = m_Pending.find('\n');
            if (end != std::string::npos) {
                report = m_Pending.substr(0, end);
                m_Pending.erase(0, end + 1);
                return true;
            }
            pollfd wait{m_Reports, POLLIN, 0};
            if (poll(&wait, 1, int(TestSupport::kLostMs)) <= 0) return false;
            char buffer[4096];
            const ssize_t got = read(m_Reports, buffer, sizeof buffer);
            if (got <= 0) return false;
            m_Pending.append(buffer, size_t(got));
        }
    }

    int m_Original = -1;
    int m_Reports = -1;
    pid_t m_Relay = -1;
    long m_MarksSent = 0;
    std::string m_Pending;
};

Watcher* g_Watcher = nullptr;

}  // namespace

void FailTestsOnToolkitWarnings()
{
    auto* watcher = new Watcher;
    if (!watcher->Start()) {
        std::fprintf(stderr, "cannot watch the standard error stream for toolkit warnings\n");
        delete watcher;
        return;
    }
    g_Watcher = watcher;
    // gtest owns and deletes its listeners.
    ::testing::UnitTest::GetInstance()->listeners().Append(watcher);
}

void StopWatchingToolkitWarnings()
{
    if (g_Watcher) g_Watcher->Stop();
}

}  // namespace TestSupport
