// The real application object: start-up, the first idle event, the run-task
// view on screen, the event loop surviving exceptions, and the ordered shut-down.
#include "AppHarness.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include "PreferencesFile.h"
#include "VTMainFrame.h"
#include "Run/VTRunTaskView.h"
#include "VTSplashScreen.h"
#include "CloudPanel/CloudExperimentPanel.h"
#include "UserInterface/wxDocManagerASIO.h"

#include <DialogClasses/DialogLayouts.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTException.h>

#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

// RunApplication sets skipped when the application has already run in this process. The macro
// turns that into a gtest skip, so each test puts it right after the run and before any
// expectation on the run's other fields.
#define SKIP_IF_NOT_ALONE(run)                                                                                         \
    if ((run).skipped) GTEST_SKIP() << "the application runs once per process; ctest runs each test alone"

// Gives the first view of the one open document as a VTRunTaskView. Zero documents, several
// documents, or a first view of another class all give nullptr, because wxDynamicCast yields null
// on a failed cast.
Vantrel::VTRunTaskView* OnlyView(ProbedApp& app)
{
    const wxDocVector docs = app.GetDocManager()->GetDocumentsVector();
    if (docs.size() != 1) return nullptr;
    return wxDynamicCast(docs[0]->GetFirstView(), Vantrel::VTRunTaskView);
}

// The readiness test of every probe here. It is true only when OnlyView finds the view, the view's
// child frame exists and is on screen, and the application no longer holds a splash owner. The
// probes return false until it holds and act only after that.
bool UntitledDocumentIsShown(ProbedApp& app)
{
    Vantrel::VTRunTaskView* view = OnlyView(app);
    return view && view->GetChildFrame() && view->GetChildFrame()->IsShownOnScreen() && !app.HasSplashOwner();
}

// Index of the first recorded log entry whose text contains the fragment. A missing entry gives
// size_t(-1), the largest size_t, so EXPECT_LT(found, missing) would pass; that is why the last
// step's index is asserted to be present before the order is compared.
size_t IndexInLog(const wxString& fragment)
{
    const auto& log = TestSupport::RecordedLog();
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].text.Contains(fragment)) return i;
    return static_cast<size_t>(-1);
}

TEST(Application, FirstIdleShowsTheUntitledExperimentAndClosingTheMainFrameShutsDownInOrder)
{
    // Everything is copied out of the probe and checked only after RunApplication returns, once
    // the application has shut down.
    struct Seen
    {
        int documents = 0;
        wxString name;
        wxString frameTitle;
        bool splashGone = false;
        bool mainFrameOffScreen = false;
        bool panelFilled = false;
        std::int64_t panelTaskID = 0;
        wxString preferences;
    } seen;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        if (!UntitledDocumentIsShown(app)) return false;
        Vantrel::VTRunTaskView* view = OnlyView(app);
        seen.documents = static_cast<int>(app.GetDocManager()->GetDocuments().size());
        seen.name = view->GetDocument()->GetFilename();
        seen.frameTitle = view->GetChildFrame()->GetTitle();
        seen.splashGone = !app.HasSplashOwner();
        const wxRect main = app.GetTopWindow()->GetScreenRect();
        // True only when both the right and bottom edges are negative, meaning the whole main
        // frame lies above and to the left of the screen's origin.
        seen.mainFrameOffScreen = main.GetRight() < 0 && main.GetBottom() < 0;
        CloudExperimentPanel* panel = view->GetPanel();
        // The panel counts as filled only when it carries the view's panel ID, is a child of the
        // view's frame, and holds the view's own experiment.
        seen.panelFilled = panel && panel->GetId() == Vantrel::VTRunTaskView::kPanelID &&
                           panel->GetParent() == view->GetChildFrame() &&
                           panel->GetExperiment() == view->GetExperimentPtr();
        // Without a panel this stays 0, so a missing panel also fails the -1 check below.
        seen.panelTaskID = panel ? panel->GetCmdLineTaskID() : 0;
        // The path is taken while the application runs because the file is read back only after
        // exit.
        seen.preferences = Vantrel::PreferencesFilePath();
        // Something for the file history to save at exit.
        app.GetDocManager()->AddFileToHistory("/data/recent experiment.vt6");
        // Closing the main frame without forcing it starts the shut-down whose steps are checked
        // below.
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_TRUE(run.initSucceeded);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(seen.documents, 1);
    EXPECT_EQ(seen.name, "Orbisk Study Station.vt6");
    EXPECT_EQ(seen.frameTitle, "Orbisk Study Station.vt6");
    EXPECT_TRUE(seen.splashGone);
    EXPECT_TRUE(seen.mainFrameOffScreen);
    EXPECT_TRUE(seen.panelFilled);
    EXPECT_EQ(seen.panelTaskID, -1);  // no task code on the command line

    // Shut-down steps, in their order.
    EXPECT_TRUE(run.exitRan);
    // Each index is the first log line for that step, so comparing indices checks the order in
    // which the steps were logged.
    const size_t history = IndexInLog("Shut-down: file history saved.");
    const size_t manager = IndexInLog("Shut-down: document manager deleted.");
    const size_t streaming = IndexInLog("Shut-down: streaming de-initialised.");
    const size_t plugins = IndexInLog("Shut-down: plug-in objects deleted.");
    const size_t services = IndexInLog("Shut-down: asynchronous services stopped.");
    ASSERT_NE(services, static_cast<size_t>(-1)) << TestSupport::LogAsText();
    EXPECT_LT(history, manager);
    EXPECT_LT(manager, services) << "the manager's timer and layer reference end before the layer stops";
    // After shut-down no global document manager may remain.
    EXPECT_EQ(wxDocManager::GetDocumentManager(), nullptr);
    EXPECT_LT(history, streaming);
    EXPECT_LT(streaming, plugins);
    EXPECT_LT(plugins, services);
    // The history entry added in the probe must reach the preferences file under wxFileHistory's
    // numbered keys, where file1 is the most recent entry.
    const std::string prefs = TestSupport::ReadWholeFile(seen.preferences);
    EXPECT_NE(prefs.find("file1=/data/recent experiment.vt6"), std::string::npos) << prefs;
}

TEST(Application, TaskCodeAndNoUploadReachThePanel)
{
    // The panel checks the code with the service at once: keep that on this machine
    // (a closed local port refuses at once).
    const TestSupport::ScopedEnvironmentVariable cloudHost("VANTREL_CLOUD_HOST", "127.0.0.1:9");
    std::int64_t taskID = 0;
    bool noUpload = false;
    // -t gives the task code and --noupload turns data upload off; both must arrive unchanged at
    // the panel, where GetCmdLineTaskID and GetNoDataUpload read them back.
    const AppRun run = RunApplication({"-t", "15386598", "--noupload"}, [&](ProbedApp& app) {
        if (!UntitledDocumentIsShown(app)) return false;
        CloudExperimentPanel* panel = OnlyView(app)->GetPanel();
        taskID = panel->GetCmdLineTaskID();
        noUpload = panel->GetNoDataUpload();
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(taskID, 15386598);
    EXPECT_TRUE(noUpload);
}

TEST(Application, TheSplashShowsDuringStartUpAndCanStepAsideForAMessage)
{
    struct Seen
    {
        bool ownerAfterInit = false, shown = false, hidden = false, shownAgain = false, goneAfterIdle = false;
    } seen;
    // Finds the splash among the top-level windows by its class; gives nullptr once it has been
    // destroyed.
    auto splashWindow = []() -> wxWindow* {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<Vantrel::VTSplashScreen*>(window)) return window;
        return nullptr;
    };
    // The second callback records the splash owner and whether the splash is shown, then hides and
    // unhides it, recording visibility after each step. The first callback checks that the splash
    // is gone once the document is shown.
    const AppRun run = RunApplication(
        {},
        [&](ProbedApp& app) {
            if (!UntitledDocumentIsShown(app)) return false;
            wxWindow* splash = splashWindow();
            // A splash that is destroyed and one that is merely hidden both count as gone.
            seen.goneAfterIdle = !app.HasSplashOwner() && (!splash || !splash->IsShown());
            app.GetTopWindow()->Close(false);
            return true;
        },
        [&](ProbedApp& app) {
            seen.ownerAfterInit = app.HasSplashOwner();
            wxWindow* splash = splashWindow();
            seen.shown = splash && splash->IsShown();
            app.HideSplashscreen();
            seen.hidden = splash && !splash->IsShown();
            app.UnhideSplashscreen();
            seen.shownAgain = splash && splash->IsShown();
        });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_TRUE(seen.ownerAfterInit);
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.hidden);
    EXPECT_TRUE(seen.shownAgain);
    EXPECT_TRUE(seen.goneAfterIdle);
}

TEST(Application, ClosingTheParticipantsWindowEndsTheApplication)
{
    bool closed = false;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        // The view is fetched before the readiness check but used only after that check passes.
        Vantrel::VTRunTaskView* view = OnlyView(app);
        if (!UntitledDocumentIsShown(app)) return false;
        closed = view->GetChildFrame()->Close(false);  // as the window's close button does
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_EQ(run.exitCode, 0);
    // Closing only the participants' frame must still end the loop and run the exit steps.
    EXPECT_TRUE(run.exitRan);
}

// The network libraries open with the first transfer: a start-up that shows the
// panel (the version check is off here) and has no unsent data loads none of them.
TEST(Application, StartUpLoadsNoNetworkLibrary)
{
    // The flags start at the failing value, so a probe that never runs fails the expectations
    // instead of passing them.
    bool shown = false, curlLoaded = true;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        if (!UntitledDocumentIsShown(app)) return false;
        shown = true;
        // With RTLD_NOLOAD, dlopen returns a handle only for a library already in the process and
        // loads nothing. The returned handle adds a reference, which dlclose gives back.
        void* curl = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
        curlLoaded = curl != nullptr;
        if (curl) dlclose(curl);
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(curlLoaded);
}

// GTK's OpenGL set-up, which would load the system's GL driver, is skipped, and
// the environment that programs started from here see is the user's again.
TEST(Application, StartUpLoadsNoOpenGlDriverAndLeavesTheEnvironmentAsItWas)
{
    ASSERT_EQ(std::getenv("GDK_GL"), nullptr) << "the test needs GTK's default";
    bool shown = false, glLoaded = true, settingLeft = true;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        if (!UntitledDocumentIsShown(app)) return false;
        shown = true;
        void* gl = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_NOLOAD);  // the driver, not its dispatcher
        glLoaded = gl != nullptr;
        if (gl) dlclose(gl);
        // GDK_GL must be unset in this process's environment by the time the window is shown,
        // whatever start-up set it to.
        settingLeft = std::getenv("GDK_GL") != nullptr;
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(glLoaded);
    EXPECT_FALSE(settingLeft);
}

// The dialogs' layouts are parsed for the first dialog, not on the way to the
// first window; asking again parses nothing twice.
TEST(Application, DialogLayoutsAreParsedForTheFirstDialogNotAtStartUp)
{
    // atStartUp starts true, so only an actual failed lookup can make it false.
    bool atStartUp = true, afterAsking = false, dialogBuilt = false;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        if (!UntitledDocumentIsShown(app)) return false;
        // A null resource node means the layouts have not been parsed yet.
        atStartUp = wxXmlResource::Get()->GetResourceNode("dlg_edit_meta") != nullptr;
        Vantrel::EnsureDialogLayoutsLoaded();
        // The second call must parse nothing; a second parse would log a duplicate-resource
        // message, which is looked for below.
        Vantrel::EnsureDialogLayoutsLoaded();
        afterAsking = wxXmlResource::Get()->GetResourceNode("dlg_edit_meta") != nullptr;
        // Building a different dialog from the loaded layouts shows they are usable, not merely
        // present.
        wxDialog dialog;
        dialogBuilt = wxXmlResource::Get()->LoadDialog(&dialog, nullptr, "dlg_delete_preferences");
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_FALSE(atStartUp);
    EXPECT_TRUE(afterAsking);
    EXPECT_TRUE(dialogBuilt);
    // Leaving off the first letter makes the fragment match both Duplicate and duplicate.
    EXPECT_EQ(TestSupport::LogAsText().find("uplicate"), std::string::npos) << TestSupport::LogAsText();
}

TEST(Application, AnUnknownOptionEndsStartUpBeforeAnyWindow)
{
    bool probed = false;
    // The probe assigns true and returns it, so probed stays false only if the application never
    // reaches a probe.
    const AppRun run = RunApplication({"--expfile", "x.vt6"}, [&](ProbedApp&) { return probed = true; });
    SKIP_IF_NOT_ALONE(run);
    EXPECT_FALSE(run.initSucceeded);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(probed);
    // Start-up failed, so the exit steps must not have run.
    EXPECT_FALSE(run.exitRan);
}

TEST(Application, TheLoopSurvivesOwnAndUnknownExceptionsAndRecreatesTheDocument)
{
    int phase = 0;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        // Each phase starts only once a document is on screen again, after
        // the previous phase closed every document and threw.
        if (!UntitledDocumentIsShown(app)) return false;
        // phase is increased before each throw, so every call moves to the next phase. Calls 0 and
        // 1 throw, call 2 closes the frame, and phase ends at 3.
        switch (phase++) {
            case 0:
                // Closing every document by force means the next readiness check passes only after
                // the restarted loop has created a new untitled document.
                app.GetDocManager()->CloseDocuments(true);
                throw VantrelSDK::VTException("The experiment could not be prepared.");
            // An int is thrown so that the handler for unknown exceptions is reached.
            case 1: app.GetDocManager()->CloseDocuments(true); throw 42;
            default: app.GetTopWindow()->Close(false); return true;
        }
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(phase, 3);
    EXPECT_TRUE(TestSupport::LogContains("Caught an exception in VTApp::OnRun.  Attempting to continue."));
    EXPECT_TRUE(TestSupport::LogContains("The experiment could not be prepared."));
    EXPECT_TRUE(TestSupport::LogContains("Caught an unknown exception in VTApp::OnRun.  Attempting to continue."));
    EXPECT_TRUE(TestSupport::LogContains("Restarting the event loop!"));
}

TEST(Application, PumpPeriodComesFromTheEnvironment)
{
    // The timer interval, in milliseconds, is taken from this variable.
    const TestSupport::ScopedEnvironmentVariable pumpPeriod("OVERRIDE_VANTREL_UPDATE_CHECKER_MS_TIMING", "250");
    int interval = 0;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        if (!UntitledDocumentIsShown(app)) return false;
        const wxTimer* timer = app.GetDocManager()->GetAsioPumpTimer_CanReturnNull();
        // A missing timer gives -1, so it fails differently from a zero interval.
        interval = timer ? timer->GetInterval() : -1;
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(interval, 250);
}

}  // namespace
