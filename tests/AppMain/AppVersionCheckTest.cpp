// The application's start-up version check against the local version double.
#include "AppHarness.h"
#include "LengthenedTimeLimits.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "VersionDoubleProcess.h"

#include "AboutVantrelPopup.h"
#include "SimpleWebAnalytics.h"
#include "VTMainFrame.h"
#include "Run/VTRunTaskView.h"
#include "VersionCheck/VTVersionCheckHelper.h"
#include "UserInterface/wxDocManagerASIO.h"

#include <gtest/gtest.h>

#include <wx/stattext.h>

#include <fstream>
#include <string>

namespace {

using TestSupport::VersionDoubleProcess;

// The double serves `bytes`; each test points the program's version check at it
// (PointedAtVersionDouble) and lengthens the check's time limits while it runs
// (LengthenedTimeLimits): the double answers as a loaded machine lets it.
bool StartDouble(VersionDoubleProcess& server, const std::string& bytes)
{
    // The double reads its reply from a file in a fresh temporary folder. The file is written in
    // binary so the bytes reach the check exactly as given.
    const std::string path = TestSupport::MakeTempFolder("version") + "/vt6ver.txt";
    // The unnamed ofstream is destroyed at the end of this statement, which flushes and closes the
    // file before the double starts on it.
    std::ofstream(path, std::ios::binary) << bytes;
    return server.Start(VersionDoubleProcess::Mode::Serve, path);
}

// Setting this variable to any value, even an empty one, turns off the check made at start-up. The
// first test unsets it with nullptr; the other two set it empty.
constexpr const char* kDisableChecking = "ORBISK_VANTREL_DISABLE_VERSION_UPDATE_CHECKING";

// Ends a run by closing the run view's frame, but only when exactly one document is open and its
// frame is shown. A false return keeps the probe polling, so each test also waits until start-up
// has opened that frame.
bool CloseOnlyDocumentFrame(ProbedApp& app)
{
    const wxDocVector docs = app.GetDocManager()->GetDocumentsVector();
    if (docs.size() != 1) return false;
    auto* view = wxDynamicCast(docs[0]->GetFirstView(), Vantrel::VTRunTaskView);
    if (!view || !view->GetChildFrame() || !view->GetChildFrame()->IsShownOnScreen()) return false;
    // Close(false) lets the frame veto the close, as a user's close would.
    view->GetChildFrame()->Close(false);
    return true;
}

TEST(ApplicationVersionCheck, StartUpStoresTheTextsOfANewerVersion)
{
    const TestSupport::ScopedEnvironmentVariable checking(kDisableChecking, nullptr);
    const TestSupport::LengthenedTimeLimits limits;
    VersionDoubleProcess server;
    // The reply is the version, the separator line, then the change log. The expectations below
    // show the texts arriving without the newlines around the separator: "6.5.4" and "Faster
    // start-up.".
    ASSERT_TRUE(StartDouble(server, "6.5.4\n||pro_file_separator||\nFaster start-up.\n")) << server.Error();
    const TestSupport::PointedAtVersionDouble pointed(server);
    wxString update, changeLog, version;
    // Starts true, so the last expectation fails if the before-the-loop hook never runs.
    bool pendingBeforeTheLoop = true;
    const AppRun run = RunApplication(
        {},
        [&](ProbedApp& app) {
            // An empty version string means the reply has not been handled yet, so polling
            // continues.
            if (app.GetVersionString().empty()) return false;
            update = app.GetUpdateStringOrEmptyStringMeansNoUpdates();
            changeLog = app.GetChangelogString();
            version = app.GetVersionString();
            return CloseOnlyDocumentFrame(app);
        },
        [&](ProbedApp& app) { pendingBeforeTheLoop = app.IsVersionCheckPending(); });
    // The application can start only once per process, so any later test in the same process is
    // skipped here.
    if (run.skipped) GTEST_SKIP() << "the application runs once per process";
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_EQ(update, "Version 6.5.4 is now available.");
    EXPECT_EQ(changeLog, "Faster start-up.");
    EXPECT_EQ(version, "6.5.4");
    EXPECT_FALSE(pendingBeforeTheLoop) << "the check starts with the loop, not during start-up";
}

TEST(ApplicationVersionCheck, TheDisableVariableEvenEmptyStopsTheRequest)
{
    const TestSupport::ScopedEnvironmentVariable checkingOff(kDisableChecking, "");
    const TestSupport::LengthenedTimeLimits limits;
    VersionDoubleProcess server;
    // The double would answer with a newer version, so the empty texts below can only mean the
    // check never asked.
    ASSERT_TRUE(StartDouble(server, "6.5.4||pro_file_separator||x")) << server.Error();
    const TestSupport::PointedAtVersionDouble pointed(server);
    int ticks = 0;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        // About two seconds of a running pump: long enough for a local reply.
        if (++ticks < 100) return false;
        EXPECT_TRUE(app.GetUpdateStringOrEmptyStringMeansNoUpdates().empty());
        EXPECT_TRUE(app.GetVersionString().empty());
        return CloseOnlyDocumentFrame(app);
    });
    if (run.skipped) GTEST_SKIP() << "the application runs once per process";
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    // After the run, waits for the request path the check would have used, built from its prefix
    // and the analytics query string. Expecting false shows that no such request arrived.
    EXPECT_FALSE(server.WaitForRequest(std::string(Vantrel::VTVersionCheckHelper::RequestPathStart) +
                                           Vantrel::SimpleWebAnalytics::ComputeThe_GET_StringStd(true),
                                       200));
}

// Returns the first About window found, but only while it is modal. Once EndModal has run it
// counts as closed.
AboutVantrelPopup* OpenAboutWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* about = wxDynamicCast(window, AboutVantrelPopup)) return about->IsModal() ? about : nullptr;
    return nullptr;
}

TEST(ApplicationVersionCheck, AboutWindowChecksEvenWhenStartUpCheckIsOff)
{
    const TestSupport::ScopedEnvironmentVariable checkingOff(kDisableChecking, "");
    const TestSupport::LengthenedTimeLimits limits;
    VersionDoubleProcess server;
    ASSERT_TRUE(StartDouble(server, "6.5.4||pro_file_separator||x")) << server.Error();
    const TestSupport::PointedAtVersionDouble pointed(server);
    int phase = 0;
    wxString status;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        // Phase 0 waits for the main frame with the splash gone, then opens About through its menu
        // handler. CallAfter queues the call, so the modal window's own loop runs outside this
        // probe call and the probe keeps polling inside it.
        if (phase == 0) {
            auto* frame = wxDynamicCast(app.GetTopWindow(), Vantrel::VTMainFrame);
            if (!frame || app.HasSplashOwner()) return false;
            frame->CallAfter([frame] {
                wxCommandEvent event(wxEVT_MENU, wxID_ABOUT);
                frame->OnAbout(event);
            });
            phase = 1;
            return false;
        }
        if (phase == 1) {
            AboutVantrelPopup* about = OpenAboutWindow();
            // Phase 1 waits until the About window's status text is filled, which means its own
            // check has answered even though the start-up check is off.
            if (!about || about->m_StatusText->GetLabel().empty()) return false;
            status = about->m_StatusText->GetLabel();
            // Ends the modal loop. The last phase then waits until no modal About window remains
            // before closing the document frame.
            about->EndModal(wxID_OK);
            phase = 2;
            return false;
        }
        if (OpenAboutWindow()) return false;
        return CloseOnlyDocumentFrame(app);
    });
    if (run.skipped) GTEST_SKIP() << "the application runs once per process";
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_EQ(status, "Version 6.5.4 is now available.");
}

}  // namespace
