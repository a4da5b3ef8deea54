// Pango reads the font configuration on a thread of its own, which calls getenv, and
// the C library's setenv and unsetenv may move the array a concurrent getenv walks.
// So the program asks for pango's font map only once start-up (wx, GDK and the
// program itself) has made its last change to the environment. This binary stands
// in front of the three calls, watching the order, and passes each on.
#include "AppHarness.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/window.h>

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::atomic<bool> g_FontMapAsked{false};
std::mutex g_ChangesLock;
std::vector<std::string> g_ChangesAfterFontMap;

void NoteChange(const char* what, const char* name)
{
    if (!g_FontMapAsked) return;
    std::lock_guard<std::mutex> hold(g_ChangesLock);
    g_ChangesAfterFontMap.push_back(std::string(what) + " " + (name ? name : "(null)"));
}

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Exported from the binary (tests/AppMain/CMakeLists.txt), so that the libraries'
// calls reach these first.
extern "C" void* pango_cairo_font_map_get_default()
{
    static const auto next = Next<void* (*)()>("pango_cairo_font_map_get_default");
    g_FontMapAsked = true;
    return next();
}

extern "C" int setenv(const char* name, const char* value, int overwrite) noexcept
{
    static const auto next = Next<int (*)(const char*, const char*, int)>("setenv");
    NoteChange("setenv", name);
    return next(name, value, overwrite);
}

extern "C" int unsetenv(const char* name) noexcept
{
    static const auto next = Next<int (*)(const char*)>("unsetenv");
    NoteChange("unsetenv", name);
    return next(name);
}

TEST(StartUpEnvironment, NothingChangesTheEnvironmentOnceTheFontReadHasStarted)
{
    bool shown = false;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        wxWindow* top = app.GetTopWindow();
        if (!top || !top->IsShownOnScreen() || app.HasSplashOwner()) return false;
        shown = true;
        top->Close(false);
        return true;
    });
    if (run.skipped) GTEST_SKIP() << "the application runs once per process; ctest runs each test alone";
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(g_FontMapAsked) << "the splash and the main frame draw text";
    std::lock_guard<std::mutex> hold(g_ChangesLock);
    std::string changes;
    for (const std::string& change : g_ChangesAfterFontMap) changes += change + "\n";
    EXPECT_TRUE(g_ChangesAfterFontMap.empty()) << changes;
}
