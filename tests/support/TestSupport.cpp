#include "TestSupport.h"

#include "TestMainSetup.h"
#include "TimeScale.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

namespace {

std::vector<LoggedRecord>& Records()
{
    static std::vector<LoggedRecord> records;
    return records;
}

std::string& Home()
{
    static std::string home;
    return home;
}

class RecordingLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        Records().push_back({level, msg});
        if (std::getenv("STUDYSTATION_TEST_QUIET_LOG") == nullptr)
            std::fprintf(stderr, "[log %lu] %s\n", level, msg.utf8_str().data());
    }
};

}  // namespace

wxLog* CreateRecordingLog() { return new RecordingLog; }

void AssertionFailsTheTest(const wxString& file, int line, const wxString& func, const wxString& cond,
                           const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wxASSERT in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

void InitialiseHomeFolder()
{
    char pattern[] = "/tmp/studystation-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    Home() = made;
    const std::string runtime = Home() + "/.runtime";
    std::filesystem::create_directories(Home() + "/.config");
    std::filesystem::create_directories(Home() + "/.local/share");
    std::filesystem::create_directories(Home() + "/.cache");
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    setenv("HOME", Home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Home() + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (Home() + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (Home() + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // GStreamer builds its registry of installed plug-ins, loading every one of them,
    // when its cache folder holds none: seconds in each test that plays media if each
    // kept its own in the fresh folder above. The registry is the same for every test,
    // so they share one in the build folder (GStreamer replaces the file whole).
    setenv("GST_REGISTRY", (BinaryDir() + "/gstreamer-registry.bin").c_str(), 0);
}

void RemoveHomeFolder()
{
    std::error_code ignored;
    if (!Home().empty()) std::filesystem::remove_all(Home(), ignored);
}

const std::vector<LoggedRecord>& RecordedLog()
{
    wxLog::FlushActive();
    return Records();
}

void ClearLog()
{
    wxLog::FlushActive();
    Records().clear();
}

bool LogContains(const wxString& fragment, unsigned long maxLevel)
{
    for (const auto& r : RecordedLog())
        if (r.level <= maxLevel && r.text.Contains(fragment)) return true;
    return false;
}

int CountLogged(const wxString& fragment)
{
    int count = 0;
    for (const auto& r : RecordedLog())
        if (r.text.Contains(fragment)) ++count;
    return count;
}

std::string LogAsText()
{
    std::string all;
    for (const auto& r : RecordedLog()) {
        all += r.text.utf8_str().data();
        all += '\n';
    }
    return all;
}

const std::string& HomeFolder() { return Home(); }

std::string MakeTempFolder(const std::string& prefix)
{
    std::string pattern = Home() + "/" + prefix + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

std::string SourceDir()
{
    const char* dir = std::getenv("STUDYSTATION_SOURCE_DIR");
    return dir ? dir : STUDYSTATION_SOURCE_DIR_DEFAULT;
}

std::string BinaryDir()
{
    const char* dir = std::getenv("STUDYSTATION_BINARY_DIR");
    return dir ? dir : STUDYSTATION_BINARY_DIR_DEFAULT;
}

namespace {

void PumpOnce()
{
    if (wxAppConsole* app = wxAppConsole::GetInstance()) app->Yield(true);
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    wxMilliSleep(2);
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(kLostMs));
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        PumpOnce();
    }
    return true;
}

void PumpFor(long ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) PumpOnce();
}

void PauseBetweenClicks() { PumpFor(500); }

void WaitForDestroyedWindows()
{
    // A window destroyed outside the event loop may still have events queued for it.
    PumpOnce();
    const auto allDeleted = [] {
        for (wxWindow* top : wxTopLevelWindows)
            if (wxTheApp->IsScheduledForDestruction(top)) return false;
        return true;
    };
    if (wxTheApp && !WaitUntil(allDeleted)) ADD_FAILURE() << "a destroyed window was never deleted";
}

namespace {

// The toolkit's own connection to the X server, when a GUI toolkit is loaded (through
// GDK's functions: the GTK headers are not installed, the library is loaded with wx).
void* ToolkitDisplay()
{
    using DefaultDisplay = void* (*)();
    using XDisplayOf = void* (*)(void*);
    static const auto defaultDisplay = reinterpret_cast<DefaultDisplay>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    static const auto xDisplayOf = reinterpret_cast<XDisplayOf>(dlsym(RTLD_DEFAULT, "gdk_x11_display_get_xdisplay"));
    void* display = defaultDisplay ? defaultDisplay() : nullptr;
    return display && xDisplayOf ? xDisplayOf(display) : nullptr;
}

}  // namespace

void DeliverInput()
{
    using Sync = int (*)(void*, int);
    static const auto sync = reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "XSync"));
    // After a round trip on the toolkit's connection every event the server sent it
    // before is in the connection's queue, and the yield hands each to its window. A
    // second round takes what handling the first set off on the server (a focus change).
    for (int round = 0; round < 2; ++round) {
        if (void* display = ToolkitDisplay(); display && sync) sync(display, 0);
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->Yield(true);
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }
    if (wxTheApp) wxTheApp->ProcessIdle();
    // What the handling changed is drawn now, not at the toolkit's next frame, and is on
    // the server's screen when this returns, for a test that reads the pixels. The frame
    // lays out before it draws; a draw without it would paint the widgets that changed
    // since the last frame (a notebook's new tab) with no size yet, which GTK warns about.
    using CheckResize = void (*)(void*);
    static const auto checkResize = reinterpret_cast<CheckResize>(dlsym(RTLD_DEFAULT, "gtk_container_check_resize"));
    for (wxWindow* top : wxTopLevelWindows) {
        if (!top->IsShownOnScreen()) continue;
        if (checkResize && top->GetHandle()) checkResize(top->GetHandle());
        top->Update();
    }
    if (void* display = ToolkitDisplay(); display && sync) sync(display, 0);
}

void ClickWindow(wxWindow* window)
{
    WaitUntil([&] { return window->IsShownOnScreen(); });
    DeliverInput();
    wxUIActionSimulator sim;
    const wxRect r = window->GetScreenRect();
    sim.MouseMove(r.GetPosition() + wxSize(r.width / 2, r.height / 2));
    DeliverInput();
    sim.MouseClick();
    DeliverInput();
}

void ScriptShownDialog(wxDialog* dialog, std::function<void(wxDialog&)> script)
{
    wxTheApp->CallAfter([dialog, script = std::move(script)] {
        if (!WaitUntil([&] { return dialog->IsShownOnScreen(); })) ADD_FAILURE() << "dialog never shown";
        DeliverInput();  // what showing it set off is handled and drawn
        script(*dialog);
        if (!WaitUntil([&] { return !dialog->IsShown(); })) {
            ADD_FAILURE() << "dialog still open after its script";
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

}  // namespace TestSupport
