// The run-task view inside the real application: a run of a real experiment
// with the pump off, the run guard, the group choice, and closing the view.
#include "AppHarness.h"
#include "TestSupport.h"

#include "Run/VTRunTaskView.h"
#include "CloudPanel/CloudExperimentPanel.h"
#include "UserInterface/wxDocManagerASIO.h"

#include <VTCore/VTExperiment.h>
#include <VTCore/VTParticipantGroup.h>
#include <VTPlugInCommon/VTException.h>
#include <VTRuntime/VTPlugIn.h>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <functional>

namespace {

// The macro expands to an unbraced if, so it must stand as a statement of its own and not before
// an else. GTEST_SKIP returns from the test body, so nothing after it runs for a run marked
// skipped.
#define SKIP_IF_NOT_ALONE(run)                                                                                         \
    if ((run).skipped) GTEST_SKIP() << "the application runs once per process; ctest runs each test alone"

Vantrel::VTRunTaskView* ViewOf(wxDocument* doc)
{
    // wxDynamicCast gives null when the first view is not a VTRunTaskView. Together with the null
    // check, a missing document and a view of another kind both come back as null.
    return doc ? wxDynamicCast(doc->GetFirstView(), Vantrel::VTRunTaskView) : nullptr;
}

Vantrel::VTRunTaskView* UntitledView(ProbedApp& app)
{
    // This is the readiness test for the callbacks below, which return false while it is null. It
    // returns a view only when the manager holds exactly one document, no splash owner is held any
    // more, and that document's view has a child frame shown on screen.
    const wxDocVector docs = app.GetDocManager()->GetDocumentsVector();
    if (docs.size() != 1 || app.HasSplashOwner()) return nullptr;
    Vantrel::VTRunTaskView* view = ViewOf(docs[0]);
    return view && view->GetChildFrame() && view->GetChildFrame()->IsShownOnScreen() ? view : nullptr;
}

// An experiment whose run options call back into the test, so the test can act
// in the middle of a run request.
class ScriptedExperiment : public Vantrel::VTExperiment
{
public:
    // The hook runs on every GetRunOptions call, before the base options are returned. If it
    // throws, the exception leaves GetRunOptions and reaches whoever asked for the options.
    std::function<void()> onRunOptions;
    // A count above zero after a request shows that the request got as far as reading the run
    // options, which is how the tests tell an accepted request from a refused one.
    int runOptionsCalls = 0;
    Vantrel::VTRunOptions& GetRunOptions() override
    {
        ++runOptionsCalls;
        if (onRunOptions) onRunOptions();
        return Vantrel::VTExperiment::GetRunOptions();
    }
};

// Attaches a run-task view to a hand-made experiment, as the document template would.
Vantrel::VTRunTaskView* OpenScripted(ProbedApp& app, ScriptedExperiment* doc)
{
    // This takes the first registered template, so the manager must have at least one; with none,
    // GetFirst() is null and is dereferenced.
    auto* tmpl = static_cast<wxDocTemplate*>(app.GetDocManager()->GetTemplates().GetFirst()->GetData());
    doc->SetDocumentTemplate(tmpl);
    // The document is added to the manager before OnNewDocument, and the view is attached after
    // that. CloseDocument can therefore find and close it later, like a document the template made
    // itself.
    app.GetDocManager()->AddDocument(doc);
    doc->OnNewDocument();
    auto* view = new Vantrel::VTRunTaskView;
    view->SetDocument(doc);
    view->OnCreate(doc, 0);
    return view;
}

TEST(RunTaskView, ARunOfARealExperimentHappensWithThePumpOffAndWritesItsDataFile)
{
    const wxString fixture = wxString::FromUTF8(TestSupport::SourceDir()) + "/tests/fixtures/timed-events.vt6";
    const wxString dataFile = wxString::FromUTF8(TestSupport::MakeTempFolder("data")) + "/participant.txt";
    bool pumpOnBefore = false, pumpOnAfter = false, runningAfter = true;
    int samplesDuringRun = 0, samplesWithPumpOn = 0;
    bool ran = false;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        // Returning false leaves the callback to be tried again until the startup document's view
        // is on screen.
        if (!UntitledView(app)) return false;
        // wxDOC_SILENT opens the fixture without any dialogs, so a failure shows up as a null view
        // rather than a modal box.
        wxDocument* doc = app.GetDocManager()->CreateDocument(fixture, wxDOC_SILENT);
        Vantrel::VTRunTaskView* view = ViewOf(doc);
        if (!view) {
            ADD_FAILURE() << "fixture did not open: " << TestSupport::LogAsText();
            // On failure the top window is closed and true is returned, so the application ends at
            // once instead of running until the timeout.
            app.GetTopWindow()->Close(false);
            return true;
        }
        pumpOnBefore = app.GetDocManager()->IsAsioPumpingActive();
        // Every 10 ms the timer records whether the ASIO pump is on, but only while a run is in
        // progress. samplesDuringRun above zero therefore shows that timer events were handled
        // inside the synchronous RunCloudExperiment call.
        wxTimer sampler;
        sampler.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!Vantrel::VTRunTaskView::IsRunInProgress()) return;
            ++samplesDuringRun;
            if (app.GetDocManager()->IsAsioPumpingActive()) ++samplesWithPumpOn;
        });
        sampler.Start(10);
        view->RunCloudExperiment(dataFile, 424242, true);
        sampler.Stop();
        ran = true;
        pumpOnAfter = app.GetDocManager()->IsAsioPumpingActive();
        runningAfter = Vantrel::VTRunTaskView::IsRunInProgress();
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(pumpOnBefore);
    EXPECT_GT(samplesDuringRun, 0);
    // Taken together with pumpOnBefore and pumpOnAfter, zero samples with the pump on means the
    // pump was off for every sampled moment of the run and back on afterwards.
    EXPECT_EQ(samplesWithPumpOn, 0);
    EXPECT_TRUE(pumpOnAfter);
    EXPECT_FALSE(runningAfter);
    EXPECT_TRUE(wxFileName::FileExists(dataFile)) << TestSupport::LogAsText();
    EXPECT_GT(wxFileName::GetSize(dataFile), 0u);
}

TEST(RunTaskView, GroupChoiceGuardAndExceptionPathLeaveThePumpOnAndTheGuardOpen)
{
    struct Seen
    {
        // The -2 and -1 start values are not valid results, so an assertion on an unset field
        // fails. -1 itself is a real result of GetGroupID_CanReturnNegativeOne and is checked for
        // on twoGroupsKept.
        int oneGroupChosen = 0, defaultGroupID = -2;
        int twoGroupsKept = 0, twoGroupsExact = 0, secondGroupID = -2;
        int nestedCalls = -1;
        bool exceptionPassedOn = false, pumpOnAfterThrow = false, guardOpenAfterThrow = false;
    } seen;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        Vantrel::VTRunTaskView* untitled = UntitledView(app);
        if (!untitled) return false;
        // One group and an id that matches nothing: the one group runs.
        Vantrel::VTExperiment* one = untitled->GetExperimentPtr();
        unsigned long count = 0;
        seen.defaultGroupID = static_cast<int>(one->GetDefaultGroup(&count)->GetID());
        // 999999 matches no group. With a single group the run still picks that group, so the
        // options end up holding the default group's id read just above.
        untitled->RunCloudExperiment("", 999999, false);
        seen.oneGroupChosen = one->GetRunOptions().GetGroupID_CanReturnNegativeOne();

        // Two groups: an unknown id keeps the options' group; a known one is used.
        auto* two = new ScriptedExperiment;
        Vantrel::VTRunTaskView* twoView = OpenScripted(app, two);
        auto* second = new Vantrel::VTParticipantGroup(two);
        second->SetName("Second");
        two->GetElementsOfType(Vantrel::ElementType::ParticipantGroup).AddElement(second, -1);
        seen.secondGroupID = static_cast<int>(second->GetID());
        // The qualified call goes straight to the base GetRunOptions, so neither the counter nor
        // the hook sees the test's own setup reads. The group is set to -1 first so that a kept
        // value can be told apart from a chosen one.
        two->Vantrel::VTExperiment::GetRunOptions().SetGroupID(-1);
        twoView->RunCloudExperiment("", 999999, false);
        seen.twoGroupsKept = two->Vantrel::VTExperiment::GetRunOptions().GetGroupID_CanReturnNegativeOne();
        twoView->RunCloudExperiment("", second->GetID(), false);
        seen.twoGroupsExact = two->Vantrel::VTExperiment::GetRunOptions().GetGroupID_CanReturnNegativeOne();

        // A request made while a run is in progress is ignored.
        two->runOptionsCalls = 0;
        bool nestedTried = false;
        // nestedTried stops the hook from recursing. It makes one request from inside the running
        // request; nestedCalls stays 0 only if that inner request never reached GetRunOptions,
        // that is, if the in-progress guard refused it.
        two->onRunOptions = [&] {
            if (nestedTried) return;
            nestedTried = true;
            const int before = two->runOptionsCalls;
            twoView->RunCloudExperiment("", second->GetID(), false);
            seen.nestedCalls = two->runOptionsCalls - before;
        };
        twoView->RunCloudExperiment("", second->GetID(), false);

        // A run that throws: the exception reaches the caller, the pump is on
        // again and the next run is not refused.
        two->onRunOptions = [] { throw VantrelSDK::VTException("no run today"); };
        try {
            twoView->RunCloudExperiment("", second->GetID(), false);
        } catch (const VantrelSDK::VTException&) {
            seen.exceptionPassedOn = true;
        }
        // The pump state is read after the exception has left RunCloudExperiment, which checks
        // that the pump is switched back on on the throwing path too.
        seen.pumpOnAfterThrow = app.GetDocManager()->IsAsioPumpingActive();
        two->onRunOptions = nullptr;
        two->runOptionsCalls = 0;
        twoView->RunCloudExperiment("", second->GetID(), false);
        // The guard counts as open again when a fresh request reaches GetRunOptions and no run is
        // left marked in progress once it returns.
        seen.guardOpenAfterThrow = two->runOptionsCalls > 0 && !Vantrel::VTRunTaskView::IsRunInProgress();
        app.GetTopWindow()->Close(false);
        return true;
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(seen.oneGroupChosen, seen.defaultGroupID);
    EXPECT_EQ(seen.twoGroupsKept, -1);
    EXPECT_EQ(seen.twoGroupsExact, seen.secondGroupID);
    EXPECT_EQ(seen.nestedCalls, 0);
    EXPECT_TRUE(seen.exceptionPassedOn);
    EXPECT_TRUE(seen.pumpOnAfterThrow);
    EXPECT_TRUE(seen.guardOpenAfterThrow);
}

TEST(RunTaskView, ClosingKeepsOrRemovesTheWindowsAndCloseOnNextIdleRemovesTheOldDocument)
{
    struct Seen
    {
        bool keptHidden = false;
        bool otherIdleSeen = false;
        bool oldWindowsGone = false;
        int documentsLeft = -1;
    } seen;
    // step turns the repeatedly called callback into two phases: setting up at step 0, then
    // polling on later calls.
    int step = 0;
    wxDocument* old = nullptr;
    wxWindowID oldFrameId = wxID_NONE;
    int otherIdle = 0;
    const AppRun run = RunApplication({}, [&](ProbedApp& app) {
        switch (step) {
            case 0: {
                Vantrel::VTRunTaskView* view = UntitledView(app);
                if (!view) return false;
                // Closing without deleting the window: frame and panel stay, hidden.
                auto* extra = new ScriptedExperiment;
                Vantrel::VTRunTaskView* extraView = OpenScripted(app, extra);
                wxFrame* frame = extraView->GetChildFrame();
                CloudExperimentPanel* panel = extraView->GetPanel();
                // Close(false) must succeed while keeping the same frame and panel objects, with
                // the frame hidden rather than destroyed.
                EXPECT_TRUE(extraView->Close(false));
                seen.keptHidden =
                    extraView->GetChildFrame() == frame && extraView->GetPanel() == panel && !frame->IsShown();
                // The extra document is closed so that only the startup document is left when the
                // close-on-idle phase starts.
                app.GetDocManager()->CloseDocument(extra, true);

                // The old view is told to close on the next idle event.
                old = view->GetDocument();
                oldFrameId = view->GetChildFrame()->GetId();
                // The handler calls Skip so that the frame's other idle handling, where the view
                // acts on SetCloseOnNextIdle, still runs after this count.
                view->GetChildFrame()->Bind(wxEVT_IDLE, [&otherIdle](wxIdleEvent& e) {
                    ++otherIdle;
                    e.Skip();
                });
                view->SetCloseOnNextIdle(true);
                // Refresh and wxWakeUpIdle make sure an idle event is actually sent even when no
                // other input arrives.
                view->GetChildFrame()->Refresh();
                wxWakeUpIdle();
                ++step;
                return false;
            }
            default:
                // The test polls until the old document has left the manager. The cap of 200 calls
                // ends the wait with failing checks rather than a timeout.
                if (app.GetDocManager()->GetDocuments().Member(old) && step < 200) {
                    ++step;
                    return false;
                }
                seen.otherIdleSeen = otherIdle > 0;
                seen.oldWindowsGone =
                    wxWindow::FindWindowById(oldFrameId) == nullptr || !wxWindow::FindWindowById(oldFrameId)->IsShown();
                seen.documentsLeft = static_cast<int>(app.GetDocManager()->GetDocuments().size());
                app.GetTopWindow()->Close(false);
                return true;
        }
    });
    SKIP_IF_NOT_ALONE(run);
    ASSERT_FALSE(run.timedOut) << TestSupport::LogAsText();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(seen.keptHidden);
    EXPECT_TRUE(seen.otherIdleSeen);
    EXPECT_TRUE(seen.oldWindowsGone);
    EXPECT_EQ(seen.documentsLeft, 0);
}

}  // namespace
