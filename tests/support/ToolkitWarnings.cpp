#include "ToolkitWarnings.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// Written to the stream at the end of each test; once the reader has seen it,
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

class Watcher : public ::testing::EmptyTestEventListener
{
public:
    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0) return false;
        fflush(stderr);
        m_Original = dup(STDERR_FILENO);
        if (m_Original < 0 || dup2(fds[1], STDERR_FILENO) < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        close(fds[1]);
        fcntl(m_Original, F_SETFD, FD_CLOEXEC);
        fcntl(fds[0], F_SETFD, FD_CLOEXEC);
        m_Reader = std::thread([this, in = fds[0]] { Read(in); });
        return true;
    }

    void Stop()
    {
        if (m_Original < 0) return;
        fflush(stderr);
        dup2(m_Original, STDERR_FILENO);  // the pipe's last writer goes: the reader ends
        if (m_Reader.joinable()) m_Reader.join();
        close(m_Original);
        m_Original = -1;
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        std::vector<std::string> found;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            const long mark = ++m_MarksSent;
            lock.unlock();
            std::fprintf(stderr, "%s%ld\n", kMarkPrefix, mark);
            std::fflush(stderr);
            lock.lock();
            // Bounded so a reader that died cannot hang the run; it never takes this long.
            m_Seen.wait_for(lock, std::chrono::seconds(30), [&] { return m_MarksSeen >= mark || m_Ended; });
            found.swap(m_Warnings);
        }
        for (const std::string& warning : found) ADD_FAILURE() << "the toolkit warned: " << warning;
    }

private:
    void Read(int in)
    {
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(in, buffer, sizeof buffer);
            if (got <= 0) break;
            pending.append(buffer, size_t(got));
            size_t end;
            while ((end = pending.find('\n')) != std::string::npos) {
                Line(pending.substr(0, end + 1));
                pending.erase(0, end + 1);
            }
        }
        if (!pending.empty()) Line(pending);
        close(in);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Ended = true;
        m_Seen.notify_all();
    }

    void Line(const std::string& line)
    {
        if (line.rfind(kMarkPrefix, 0) == 0) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_MarksSeen = std::stol(line.substr(std::string(kMarkPrefix).size()));
            m_Seen.notify_all();
            return;
        }
        ssize_t ignored = write(m_Original, line.data(), line.size());
        (void)ignored;
        if (IsToolkitWarning(line)) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Warnings.push_back(line.substr(0, line.find_last_not_of('\n') + 1));
        }
    }

    int m_Original = -1;
    std::thread m_Reader;
    std::mutex m_Mutex;
    std::condition_variable m_Seen;
    long m_MarksSent = 0;
    long m_MarksSeen = 0;
    bool m_Ended = false;
    std::vector<std::string> m_Warnings;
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
