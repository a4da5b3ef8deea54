// The one main of every test binary. It starts wx once (a GUI application on the
// X display for GUI suites, a console application otherwise) and Qt on the
// offscreen platform, points HOME and the XDG folders at a fresh folder, turns
// wx assertions into test failures and records the log instead of showing it.
// In GUI suites a warning of the toolkit fails the test that caused it.

#include "TestMainSetup.h"
#include "TestSupport.h"
#if STUDYSTATION_TEST_GUI
#include "DisplayState.h"
#include "ToolkitWarnings.h"
#endif

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#ifndef STUDYSTATION_TEST_GUI
#define STUDYSTATION_TEST_GUI 1
#endif

namespace {

#if STUDYSTATION_TEST_GUI
class TestApp : public wxApp
{
public:
    bool OnInit() override { return true; }  // no command-line parsing
};
#else
class TestApp : public wxAppConsole
{
public:
    bool OnInit() override { return true; }
};
#endif

// Qt's offscreen platform adds its screen when the application starts and never deletes
// it; once the application is gone nothing points at the screen's objects. Pointed at from
// here they are not leaks, so LeakSanitizer has no stack to match against its
// suppressions: matching one symbolizes the process's libraries, about a second of
// processor time in every test process.
// The list is never destroyed: static destructors run before LeakSanitizer looks.
void KeepQtScreensReachable()
{
    static auto* screens = new std::vector<const void*>;
    for (QScreen* screen : QGuiApplication::screens()) {
        screens->push_back(screen);
        screens->push_back(screen->handle());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests at build or test-start time, without a display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

#if STUDYSTATION_TEST_GUI
    TestSupport::FailTestsOnToolkitWarnings();
    TestSupport::ResetDisplayState();
#endif
    TestSupport::InitialiseHomeFolder();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    wxSetAssertHandler(TestSupport::AssertionFailsTheTest);

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wxEntryStart failed: is DISPLAY set (run under xvfb-run -a)?\n");
        return 2;
    }
    delete wxLog::SetActiveTarget(TestSupport::CreateRecordingLog());
    // The application object is a console one in console suites: reached through the
    // console base, never through wxTheApp's cast to the GUI class.
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app->CallOnInit()) return 3;

    int rc;
    {
        int qtArgc = 1;
        char qtName[] = "tests";
        char* qtArgv[] = {qtName, nullptr};
        auto qt = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
#if STUDYSTATION_TEST_GUI
        wxGUIEventLoop loop;
#else
        wxConsoleEventLoop loop;  // wxEventLoop is the GUI loop in a program that links the GUI
#endif
        wxEventLoopActivator activate(&loop);
        rc = RUN_ALL_TESTS();
        KeepQtScreensReachable();
    }
    app->OnExit();
    wxEntryCleanup();
#if STUDYSTATION_TEST_GUI
    TestSupport::StopWatchingToolkitWarnings();
#endif
    if (rc == 0) TestSupport::RemoveHomeFolder();
    return rc;
}
