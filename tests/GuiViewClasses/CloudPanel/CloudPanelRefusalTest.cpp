// Step 1 refuses what it must, with its text, and never starts a download then.

#include "CloudPanelFixture.h"

#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "TimeScale.h"

#include "CloudClient/TransferFailure.h"
#include "CloudTaskChecks.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <optional>

namespace PanelTests {
namespace {

// Empty, so these tests run under a suite name of their own.
class CloudPanelRefusal : public CloudPanelTest
{};

// Network trouble is told as what it is, never as an invalid code; while the
// checks wait on a silent server the window keeps handling its events.
TEST_F(CloudPanelRefusal, NetworkFailuresHaveTheirOwnMessageAndNeverFreezeTheWindow)
{
    // The checks' deadline lies well beyond the stalls a busy machine may give the GUI
    // thread, so a window that waited on the silent server stands apart from a late one.
    const long stallMs = long(TestSupport::kLateMs);
    // A late window then stays under stallMs, while one blocked for the whole deadline goes over
    // it. The deadline is put back to kLostMs at the end.
    Vantrel::SetTaskChecksDeadlineForTesting(std::chrono::milliseconds(3 * stallMs));
    struct Case
    {
        const char* label;
        const char* switches;
        const char* hostOverride;  // VANTREL_CLOUD_HOST, when the service is not to be reached
        // When set, VANTREL_CA_BUNDLE is overridden with a null value for this case.
        bool withoutTestAuthority;
        Vantrel::TransferFailure failure;
    } cases[] = {
        {"silent server", R"({"delay_seconds": {"get-experiment-details": 20}})", nullptr, false,
         Vantrel::TransferFailure::TimedOut},
        {"server error", R"({"status": {"get-experiment-details": 503}})", nullptr, false,
         Vantrel::TransferFailure::Service},
        {"refused connection", nullptr, "127.0.0.1:9", false, Vantrel::TransferFailure::Network},
        {"unverifiable certificate", nullptr, nullptr, true, Vantrel::TransferFailure::Certificate},
    };
    // One experiment and one panel serve all four cases, so each case must leave the panel back at
    // step 1.
    AddExperiment(TestDoubles::InfoFileText(kResearcher));
    CloudExperimentPanel* panel = ShowPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared when the case has none, so one case's switches never carry into the next.
        if (c.switches)
            m_Doubles.Service().SetSwitches(c.switches);
        else
            m_Doubles.Service().ClearSwitches();
        // The overrides live only for this loop pass and end with it, before the next case is set
        // up.
        std::optional<TestSupport::ScopedEnvironmentVariable> host, authority;
        if (c.hostOverride) host.emplace("VANTREL_CLOUD_HOST", c.hostOverride);
        if (c.withoutTestAuthority) authority.emplace("VANTREL_CA_BUNDLE", nullptr);

        // A timer of the GUI thread keeps ticking while the checks run.
        wxTimer ticker;
        // Reset again after the click, since Click itself waits on input; the gap is measured only
        // from when the ticker starts.
        auto last = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration longestGap{};
        // Each tick keeps the longest interval between ticks. A GUI thread blocked on the network
        // would leave a gap as long as the block.
        ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            const auto now = std::chrono::steady_clock::now();
            longestGap = std::max(longestGap, now - last);
            last = now;
        });
        // ChangeValue sets the valid code without typing, since only the network outcome differs
        // between cases.
        TaskField(panel)->ChangeValue(kTaskCode);
        Click(Button(panel, CloudExperimentPanel::ID_NEXT));
        last = std::chrono::steady_clock::now();
        // Ticks every 20 ms, far below stallMs, so any long gap comes from the GUI thread and not
        // from the period.
        ticker.Start(20);
        // The text comes from the same describer the panel uses, with no detail, so the test
        // checks the kind of failure and not its wording.
        const wxString expected = Vantrel::DescribeTransferFailure(c.failure, wxEmptyString);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return ErrorText(panel)->GetLabel() == expected; }))
            << "shown: " << ErrorText(panel)->GetLabel();
        ticker.Stop();
        // Waiting on the silent server would stop the timer for the checks' whole deadline;
        // a busy machine's stalls are shorter than a third of that.
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count(), stallMs);
        // After each failure the panel is idle again, its field usable and still on step 1, with
        // nothing downloaded.
        EXPECT_FALSE(panel->AreTaskChecksInFlight());
        EXPECT_TRUE(TaskField(panel)->IsEnabled());
        EXPECT_EQ(panel->GetStepPage(), CloudExperimentPanel::kStepTaskCode);
        EXPECT_EQ(RequestCount("/api/user/v1/download-experiment"), 0);
    }
    // Both are put back so the rest of the test and TearDown run with SetUp's settings.
    m_Doubles.Service().ClearSwitches();
    Vantrel::SetTaskChecksDeadlineForTesting(std::chrono::milliseconds(long(TestSupport::kLostMs)));
}

TEST_F(CloudPanelRefusal, EachRefusalShowsItsTextAndStartsNoDownload)
{
    struct Case
    {
        const char* label;
        const char* typed;   // typed with the keyboard
        const char* pasted;  // or put into the field as a paste would
        std::string infoFile;
        const char* switches;
        // Written to the experiment's rt_info before each case; null writes an empty file.
        const char* rtInfo;
        // True stores the experiment's own code as last_exp_id; otherwise another code is stored.
        bool sameCodeRanBefore;
        const char* expected;
        // The first three cases fail on the code's form, so no request to /api/ may be made for
        // them.
        bool asksService;
    } cases[] = {
        {"too short", "1538659", nullptr, TestDoubles::InfoFileText(kResearcher), nullptr, nullptr, false,
         "Invalid experiment ID. Contact the researcher if you have questions.", false},
        {"decimal point", "1538.598", nullptr, TestDoubles::InfoFileText(kResearcher), nullptr, nullptr, false,
         "Invalid experiment ID. Contact the researcher if you have questions.", false},
        {"not digits", nullptr, "15x86598", TestDoubles::InfoFileText(kResearcher), nullptr, nullptr, false,
         "Invalid experiment ID. Contact the researcher if you have questions.", false},
        {"unknown code", "87654321", nullptr, TestDoubles::InfoFileText(kResearcher), nullptr, nullptr, false,
         "Invalid experiment ID. Contact the researcher if you have questions.", true},
        {"expired", kTaskCode, nullptr, TestDoubles::InfoFileText(kResearcher), R"({"expired": true})", nullptr, false,
         "This experiment has expired. Contact the researcher if you have questions.", true},
        {"terminated", kTaskCode, nullptr, TestDoubles::InfoFileText(kResearcher), R"({"terminated": true})", nullptr,
         false, "This experiment was deleted. Contact the researcher if you have questions.", true},
        {"run once", kTaskCode, nullptr, TestDoubles::InfoFileText(kResearcher, 0, false, true), nullptr, nullptr, true,
         "This experiment can only be run once per participant! Contact the researcher if you have questions.", true},
        {"participant limit", kTaskCode, nullptr, TestDoubles::InfoFileText(kResearcher, 2), nullptr,
         "'group_id':'5'\n'group_id':'5'\n", false,
         "Maximum number of participants reached. Contact the researcher if you have questions.", true},
        {"information file is a JSON error", kTaskCode, nullptr, TestDoubles::InfoFileText(kResearcher),
         R"({"json_error_files": ["info"]})", nullptr, false, "Unable to retrieve experiment info. Try again.", true},
        {"run-info download refused", kTaskCode, nullptr, TestDoubles::InfoFileText(kResearcher),
         R"({"json_error_files": ["rtinfo"], "json_error_status": 404})", nullptr, false,
         "Unable to retrieve additional experiment info. Try again.", true},
    };
    // One panel serves every case, so each case clears the field and the request log first.
    CloudExperimentPanel* panel = ShowPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Re-added for each case, so every case gets its own info file.
        AddExperiment(c.infoFile);
        // Each line of rt_info records one run; a successful upload appends one. The
        // participant-limit case therefore starts with two runs in group 5.
        m_Doubles.Service().WriteExperimentFile(kExperimentCode, "rt_info", c.rtInfo ? c.rtInfo : "");
        if (c.switches)
            m_Doubles.Service().SetSwitches(c.switches);
        else
            m_Doubles.Service().ClearSwitches();
        // "12345678" is kExperimentCode, so only the run-once case sees this experiment as already
        // run here.
        wxConfigBase::Get()->Write("/VTCloudSettings/last_exp_id", c.sameCodeRanBefore ? "12345678" : "11111111");
        // Requests of earlier cases are dropped, so the counts below belong to this case alone.
        m_Doubles.Service().ClearRequests();

        // Emptied first, since typing adds at the caret and would append to the previous case's
        // code.
        TaskField(panel)->ChangeValue(wxEmptyString);
        if (c.typed)
            TypeInto(TaskField(panel), c.typed);
        else
            TaskField(panel)->ChangeValue(c.pasted);
        Click(Button(panel, CloudExperimentPanel::ID_NEXT));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return ErrorText(panel)->GetLabel() == c.expected; }))
            << "shown: " << ErrorText(panel)->GetLabel();
        EXPECT_EQ(panel->GetStepPage(), CloudExperimentPanel::kStepTaskCode);
        EXPECT_FALSE(panel->IsDownloadInFlight());
        EXPECT_EQ(RequestCount("/api/user/v1/download-experiment"), 0);
        // Compared as a bool, because any request under /api/ counts as asking the service.
        EXPECT_EQ(RequestCount("/api/") > 0, c.asksService);
    }
}

TEST_F(CloudPanelRefusal, AnEmptyFieldAsksForTheCodeThroughTheLog)
{
    CloudExperimentPanel* panel = ShowPanel();
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    // An empty field is reported through the log, not the error label, and no service request
    // follows.
    EXPECT_TRUE(TestSupport::WaitUntil([] { return TestSupport::LogContains("Please enter an experiment ID."); }));
    EXPECT_EQ(RequestCount("/api/"), 0);
}

TEST_F(CloudPanelRefusal, TheFieldTakesNoLetters)
{
    CloudExperimentPanel* panel = ShowPanel();
    // A real click, focus and flushed input come first, so the simulated keystrokes reach the
    // field's key handling.
    Click(TaskField(panel));
    TaskField(panel)->SetFocus();
    TestSupport::DeliverInput();
    wxUIActionSimulator sim;
    sim.Text("12ab34");
    // The letters are dropped and the digits kept in order: "12ab34" becomes "1234".
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return TaskField(panel)->GetValue() == "1234"; }))
        << TaskField(panel)->GetValue();
}

}  // namespace
}  // namespace PanelTests
