// The participant's whole road through the panel, and the ways the data gets
// back to the researcher when the service does not take it.

#include "CloudPanelFixture.h"

#include "TestSupport.h"
#include "TimeScale.h"
#include "UnsentDataOutbox.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>

#include <filesystem>

namespace fs = std::filesystem;

namespace PanelTests {
namespace {

class CloudPanelRoad : public CloudPanelTest
{
protected:
    // Types the code, enters the details when asked, and waits for the opened experiment's panel.
    void GetToReadyPanel(bool detailsAsked)
    {
        // Each test shows its own first panel; the ready panel appears only after the host opens
        // the unpacked document.
        CloudExperimentPanel* panel = ShowPanel();
        TypeInto(TaskField(panel), kTaskCode);
        Click(Button(panel, CloudExperimentPanel::ID_NEXT));
        // Must match the info file: in every test here, InfoFileText's third argument equals
        // detailsAsked.
        if (detailsAsked) {
            ASSERT_TRUE(TestSupport::WaitUntil([&] {
                return panel->GetStepPage() == CloudExperimentPanel::kStepDetails;
            })) << wxString(ErrorText(panel)->GetLabel());
            TypeInto(wxDynamicCast(panel->FindWindow(CloudExperimentPanel::ID_NAME), wxTextCtrl), "Ann");
            TypeInto(wxDynamicCast(panel->FindWindow(CloudExperimentPanel::ID_EMAIL), wxTextCtrl), "ann@example.test");
            Click(Button(panel, CloudExperimentPanel::ID_GET_STARTED));
        }
        // The ready panel exists only once OpenExperimentDocument succeeded and ran ShowPanel's
        // callback.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; }))
            << "step " << panel->GetStepPage() << ": " << ErrorText(panel)->GetLabel() << "\n"
            << TestSupport::LogAsText();
        EXPECT_EQ(m_Script.closeRequests, 1) << "the untitled view closes once the experiment is open";
        ASSERT_EQ(m_Script.openedDocuments.size(), 1u);
        // The opened document lies inside the unpacked package, under its "Sample" folder.
        EXPECT_TRUE(m_Script.openedDocuments[0].EndsWith("/Sample/Sample.vt6"));
        EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepDownload);
        EXPECT_EQ(Button(ReadyPanel(), CloudExperimentPanel::ID_RUN_OR_CANCEL)->GetLabel(), "   Run Task   ");
        EXPECT_TRUE(ContainsLabel(ReadyPanel(), "The task is ready, click button below to proceed."));
    }

    void RunTask()
    {
        // Every outcome these tests reach ends on the exit button page, so the wait holds for
        // success and failure alike.
        Click(Button(ReadyPanel(), CloudExperimentPanel::ID_RUN_OR_CANCEL));
        ASSERT_TRUE(TestSupport::WaitUntil([&] {
            return ReadyPanel()->GetButtonPage() == CloudExperimentPanel::kButtonExit;
        })) << TestSupport::LogAsText();
    }

    // The file the panel names when it asks the host to run, inside the task folder.
    std::string DataFile() const { return TaskFolder() + "/Task Data.txt"; }
};

TEST_F(CloudPanelRoad, FromTaskCodeToThankYouWithTheDataAtTheService)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, true));
    // rt_info holds one run in group 5, and the script offers groups 5 and 9: group 9 has 0 runs
    // against 1, so balancing picks 9.
    m_Doubles.Service().WriteExperimentFile(kExperimentCode, "rt_info", "'group_id':'5'\n");
    m_Script.groups = {5, 9};
    GetToReadyPanel(true);
    EXPECT_EQ(m_Script.subjectName, "Ann (ann@example.test)");
    EXPECT_FALSE(fs::exists(TaskFolder() + ".tar.gz")) << "the package goes once unpacked";

    RunTask();
    ASSERT_EQ(m_Script.runs.size(), 1u);
    EXPECT_EQ(m_Script.runs[0].groupId, 9u) << "balanced assignment picks the group with fewer runs";
    EXPECT_TRUE(m_Script.runs[0].saveData);
    EXPECT_EQ(m_Script.runs[0].dataFile, wxString::FromUTF8(DataFile()));

    // The service stored exactly one result, and its bytes are the ones the run wrote.
    const auto results = m_Doubles.Service().Results(kExperimentCode);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second, m_Script.runBytes);
    const auto uploads = m_Doubles.Service().RequestsTo("/api/user/v1/upload-result");
    ASSERT_EQ(uploads.size(), 1u);
    bool codeSent = false;
    // The multipart field experiment_code must carry the code in decimal, "12345678".
    for (const auto& part : uploads[0].parts)
        if (part.name == "experiment_code") codeSent = part.data == std::to_string(kExperimentCode);
    EXPECT_TRUE(codeSent);
    // The upload appended one line for the chosen group 9 after the existing group 5 line.
    EXPECT_EQ(m_Doubles.Service().ReadExperimentFile(kExperimentCode, "rt_info"), "'group_id':'5'\n'group_id':'9'\n");
    // After a successful upload, last_exp_id holds the experiment's code; the run-once refusal
    // reads this setting.
    EXPECT_EQ(wxConfigBase::Get()->Read("/VTCloudSettings/last_exp_id"), "12345678");

    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "Thank you for participating in the study."));
    EXPECT_FALSE(fs::exists(TaskFolder()));
    EXPECT_FALSE(fs::exists(TaskFolder() + ".tar.gz"));
    EXPECT_FALSE(fs::exists(DesktopFolder() + "/Task Data.txt")) << "no desktop copy unless asked for";

    Click(Button(ReadyPanel(), CloudExperimentPanel::ID_EXIT));
    // The exit button goes through the host, which counts one exit request.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_Script.exitRequests == 1; }));
}

// A slow upload runs beside a responsive window that says what it is doing, with a
// button that says so too.
TEST_F(CloudPanelRoad, TheDataGoesBackWhileTheWindowKeepsHandlingEvents)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    GetToReadyPanel(false);
    // The answer waits twice as long as the stalls a busy machine may give the GUI thread.
    const long stallMs = long(TestSupport::kLateMs);
    // Integer division gives whole seconds: with kLateMs at 2500, 5000 / 1000 is 5 s, and less
    // than a second left over is dropped.
    m_Doubles.Service().SetSwitches(
        wxString::Format(R"({"delay_after_store_seconds": {"upload-result": %ld}})", 2 * stallMs / 1000).utf8_string());
    wxTimer ticker;
    auto last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration longestGap{};
    bool sawSending = false;
    std::vector<wxString> buttonLabels;
    // Each tick measures its gap from the last one and, while the sending text shows, records the
    // button's label and checks that it is disabled.
    ticker.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const auto now = std::chrono::steady_clock::now();
        longestGap = std::max(longestGap, now - last);
        last = now;
        if (ReadyPanel() && ContainsLabel(ReadyPanel(), "Sending the data file to the researcher...")) {
            sawSending = true;
            wxButton* button = Button(ReadyPanel(), CloudExperimentPanel::ID_RUN_OR_CANCEL);
            buttonLabels.push_back(button->GetLabel());
            EXPECT_FALSE(button->IsEnabled());
        }
    });
    Click(Button(ReadyPanel(), CloudExperimentPanel::ID_RUN_OR_CANCEL));
    last = std::chrono::steady_clock::now();
    // The measurement starts with the ticker, after Click's own waiting.
    ticker.Start(20);
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        return ReadyPanel()->GetButtonPage() == CloudExperimentPanel::kButtonExit;
    })) << TestSupport::LogAsText();
    ticker.Stop();
    EXPECT_TRUE(sawSending);
    // Waiting for the answer would stop the timer for the service's whole delay; a busy
    // machine's stalls are shorter than half of that.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longestGap).count(), stallMs);
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    ASSERT_FALSE(buttonLabels.empty());
    // Every label seen during sending is the sending label; the button never shows "Run Task"
    // while the upload runs.
    for (const wxString& label : buttonLabels) EXPECT_EQ(label, "   Sending Data...   ");
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 1);
    EXPECT_EQ(m_Doubles.Service().Results(kExperimentCode).size(), 1u);
    // Switches are cleared so TearDown's cleanup meets no delayed answers.
    m_Doubles.Service().ClearSwitches();
}

TEST_F(CloudPanelRoad, CommandLineCodeWithoutUploadSavesAndSendsNothing)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    CloudExperimentPanel* panel = ShowPanel();
    // The code comes as a number and fills the field; the flow goes on to the ready panel without
    // a click on Next.
    panel->InsertCmdLineTaskID(15386598, true);
    EXPECT_EQ(TaskField(panel)->GetValue(), kTaskCode);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ReadyPanel() != nullptr; })) << TestSupport::LogAsText();
    // A second call on the ready panel leaves its field empty.
    ReadyPanel()->InsertCmdLineTaskID(15386598, true);  // the re-created panel ignores it
    EXPECT_EQ(TaskField(ReadyPanel())->GetValue(), "");

    RunTask();
    ASSERT_EQ(m_Script.runs.size(), 1u);
    // The command-line flag passed as true leads to a run without saving, so nothing is uploaded,
    // rt_info is not updated and last_exp_id is never written.
    EXPECT_FALSE(m_Script.runs[0].saveData);
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 0);
    EXPECT_EQ(RequestCount("/api/user/v1/update-rtinfo-file"), 0);
    // The default "none" comes back only when the key is absent.
    EXPECT_EQ(wxConfigBase::Get()->Read("/VTCloudSettings/last_exp_id", "none"), "none");
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    EXPECT_FALSE(fs::exists(TaskFolder()));
}

TEST_F(CloudPanelRoad, FailedUploadsGoToTheResearcherByMailWithADesktopCopy)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    m_Doubles.Service().SetSwitches(R"({"fail": ["upload-result"]})");
    GetToReadyPanel(false);
    RunTask();

    // The service answered: it had the request, so it is not sent again (a service
    // may fail after storing). The run still counts once.
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 1);
    EXPECT_EQ(m_Doubles.Service().ReadExperimentFile(kExperimentCode, "rt_info"), "'group_id':'5'\n");
    EXPECT_FALSE(ContainsLabel(ReadyPanel(), "may or may not have arrived")) << "the service said it has nothing";
    // One message, addressed to the researcher named in the info file, with a part whose bytes
    // equal the run's data.
    const auto messages = m_Doubles.Relay().Messages();
    ASSERT_EQ(messages.size(), 1u) << TestSupport::LogAsText();
    EXPECT_EQ(messages[0].recipients, std::vector<std::string>{kResearcher});
    bool attached = false;
    for (const auto& part : messages[0].parts) attached = attached || part.data == m_Script.runBytes;
    EXPECT_TRUE(attached);
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    // A desktop copy is made even though the mail went out.
    EXPECT_EQ(TestSupport::ReadWholeFile(DesktopFolder() + "/Task Data.txt"), m_Script.runBytes);
    // The run counts as done for run-once purposes, although the service refused the data.
    EXPECT_EQ(wxConfigBase::Get()->Read("/VTCloudSettings/last_exp_id"), "12345678");
}

// A step page and a button page are built when first shown, and the panel's least
// size then grows to hold them, as if every page had been there from the start.
TEST_F(CloudPanelRoad, StepPagesAreBuiltWhenFirstShownAndThePanelHoldsThem)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, true));
    CloudExperimentPanel* panel = ShowPanel();
    // At first only the task-code page exists; the controls of every later page are still unbuilt.
    EXPECT_NE(panel->FindWindow(CloudExperimentPanel::ID_TASK_ID), nullptr);
    EXPECT_NE(panel->FindWindow(CloudExperimentPanel::ID_NEXT), nullptr);
    for (int later :
         {CloudExperimentPanel::ID_NAME, CloudExperimentPanel::ID_GAUGE, CloudExperimentPanel::ID_COPY_EMAIL,
          CloudExperimentPanel::ID_GET_STARTED, CloudExperimentPanel::ID_RUN_OR_CANCEL, CloudExperimentPanel::ID_EXIT})
        EXPECT_EQ(panel->FindWindow(later), nullptr) << later << " is on a page not shown yet";

    TypeInto(TaskField(panel), kTaskCode);
    Click(Button(panel, CloudExperimentPanel::ID_NEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return panel->GetStepPage() == CloudExperimentPanel::kStepDetails; }))
        << wxString(ErrorText(panel)->GetLabel());
    EXPECT_NE(panel->FindWindow(CloudExperimentPanel::ID_NAME), nullptr);
    EXPECT_NE(panel->FindWindow(CloudExperimentPanel::ID_EMAIL), nullptr);
    // The download page's gauge is not built yet: only the page being shown gets built.
    EXPECT_EQ(panel->FindWindow(CloudExperimentPanel::ID_GAUGE), nullptr);
    wxWindow* details = panel->FindWindow(CloudExperimentPanel::ID_STEP2_PAGE);
    ASSERT_NE(details, nullptr);
    // The panel's least size covers the details page's best size in both directions.
    EXPECT_GE(panel->GetMinSize().x, details->GetBestSize().x);
    EXPECT_GE(panel->GetMinSize().y, details->GetBestSize().y);
    // Its button came with it, whole and on screen; the later ones are still to come.
    wxButton* getStarted = Button(panel, CloudExperimentPanel::ID_GET_STARTED);
    ASSERT_NE(getStarted, nullptr);
    EXPECT_TRUE(getStarted->IsShownOnScreen());
    // The button is at least as wide as its best width, so its label is not cut off.
    EXPECT_GE(getStarted->GetSize().x, getStarted->GetBestSize().x);
    EXPECT_EQ(panel->FindWindow(CloudExperimentPanel::ID_RUN_OR_CANCEL), nullptr);
}

TEST_F(CloudPanelRoad, WhenMailFailsTooTheAddressIsShownAndTheDataStaysInTwoPlaces)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    m_Doubles.Service().SetSwitches(R"({"fail": ["upload-result"]})");
    GetToReadyPanel(false);
    // The relay stops after the panel is ready, so only the fallback mail fails.
    m_Doubles.Relay().Stop();
    RunTask();

    // With both service and mail failing, the upload-error page is shown instead of the thank-you
    // page.
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepUploadError);
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), wxString("We have placed the data file on the desktop. Please send it\n"
                                                     "to the researcher at ") +
                                                kResearcher + "."));
    EXPECT_EQ(TestSupport::ReadWholeFile(DesktopFolder() + "/Task Data.txt"), m_Script.runBytes);
    // The desktop gets a copy and the original stays in the task folder, so the data is in two
    // places.
    EXPECT_EQ(TestSupport::ReadWholeFile(DataFile()), m_Script.runBytes) << "the task folder keeps the original";

    Click(Button(ReadyPanel(), CloudExperimentPanel::ID_COPY_EMAIL));
    wxString copied;
    // Polled, because the copy may land after the click returns; the clipboard is locked and read
    // anew on each try.
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        wxClipboardLocker locker;
        wxTextDataObject text;
        if (!!locker && wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text))
            copied = text.GetText();
        return copied == kResearcher;
    })) << "clipboard holds '"
        << copied << "'";
}

// Data that could not reach the service nor go by e-mail is not stranded: the next
// start sends it in the background, and only then does it leave the outbox.
TEST_F(CloudPanelRoad, UnsentDataOfAnEarlierRunIsSentAtTheNextStart)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    GetToReadyPanel(false);
    // The refusal count is set high so the upload does not get through during this run.
    m_Doubles.Service().SetSwitches(R"({"refuse_connections": 1000})");
    m_Doubles.Relay().Stop();
    RunTask();
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepUploadError);
    // The unsent run waits in the outbox with its data file, and the service holds nothing yet.
    const auto waiting = Vantrel::ReadOutbox();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(TestSupport::ReadWholeFile(waiting[0].request.dataFile), m_Script.runBytes);
    EXPECT_TRUE(m_Doubles.Service().Results(kExperimentCode).empty());

    // The next start, with the service taking uploads again.
    m_Doubles.Service().ClearSwitches();
    // Resetting the outbox sender and forgetting the task make the next ShowPanel behave like a
    // fresh start.
    Vantrel::ResetOutboxSenderForTesting();
    CloudExperimentPanel::ForgetTaskForTesting();
    ShowPanel();
    // The outbox empties first; the sender is then awaited before the service's results are read.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Vantrel::ReadOutbox().empty(); }));
    ASSERT_TRUE(Vantrel::WaitForOutboxSender(int(TestSupport::kLostMs)));
    const auto results = m_Doubles.Service().Results(kExperimentCode);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second, m_Script.runBytes);
    // The background send stored the data and left rt_info with a single line, so the run counts
    // once.
    EXPECT_EQ(m_Doubles.Service().ReadExperimentFile(kExperimentCode, "rt_info"), "'group_id':'5'\n");
}

// The service stored the data but its answer never came: the data is not sent
// again, the run counts once, the researcher gets the e-mail, the desktop a copy,
// and the last page says plainly where the data may be.
TEST_F(CloudPanelRoad, AnUploadStoredButNeverAnsweredIsKeptOnceAndSaidPlainly)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    GetToReadyPanel(false);
    m_Doubles.Service().SetSwitches(R"({"hang_up_after_store": ["upload-result"]})");
    RunTask();

    // Exactly one request: an upload that may have been stored is not repeated.
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 1);
    const auto results = m_Doubles.Service().Results(kExperimentCode);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second, m_Script.runBytes);
    EXPECT_EQ(m_Doubles.Service().ReadExperimentFile(kExperimentCode, "rt_info"), "'group_id':'5'\n");
    const auto messages = m_Doubles.Relay().Messages();
    ASSERT_EQ(messages.size(), 1u) << TestSupport::LogAsText();
    EXPECT_EQ(messages[0].recipients, std::vector<std::string>{kResearcher});
    EXPECT_EQ(TestSupport::ReadWholeFile(DesktopFolder() + "/Task Data.txt"), m_Script.runBytes);
    // The mail went through, so nothing is kept for a later start.
    EXPECT_TRUE(Vantrel::ReadOutbox().empty()) << "the e-mail went: nothing is left to send";

    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "did not confirm that it received your data"));
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "may or may not have arrived there."));
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "A copy was e-mailed to the researcher."));
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "Another copy was kept on the desktop."));
    m_Doubles.Service().ClearSwitches();
}

// The same, with the e-mail failing too: the page asks for the desktop copy to be
// sent and says that the service may have the data already.
TEST_F(CloudPanelRoad, AnUnansweredUploadWithoutMailSaysTheDataMayHaveArrived)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    GetToReadyPanel(false);
    m_Doubles.Service().SetSwitches(R"({"hang_up_after_store": ["upload-result"]})");
    m_Doubles.Relay().Stop();
    RunTask();

    EXPECT_EQ(m_Doubles.Service().Results(kExperimentCode).size(), 1u);
    EXPECT_EQ(m_Doubles.Service().ReadExperimentFile(kExperimentCode, "rt_info"), "'group_id':'5'\n");
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepUploadError);
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "may or may not have arrived there."));
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), wxString("We have placed the data file on the desktop. Please send it\n"
                                                     "to the researcher at ") +
                                                kResearcher + "."));
    const auto waiting = Vantrel::ReadOutbox();
    ASSERT_EQ(waiting.size(), 1u);
    // Flagged so the next start will mail the outbox entry without uploading it again.
    EXPECT_TRUE(waiting[0].request.uploadMayHaveArrived) << "the next start will not upload it again";
    m_Doubles.Service().ClearSwitches();
}

// A connection refused before anything was sent cannot have reached the service:
// the upload is tried again and the data is stored once.
TEST_F(CloudPanelRoad, AConnectionRefusedBeforeSendingIsTriedAgainAndStoredOnce)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    GetToReadyPanel(false);
    m_Doubles.Service().SetSwitches(R"({"refuse_connections": 2})");
    RunTask();

    // Both refusals are used up before the request gets through, and it gets through once.
    EXPECT_EQ(m_Doubles.Service().RefusedConnections(), 2);
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 1);
    const auto results = m_Doubles.Service().Results(kExperimentCode);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].second, m_Script.runBytes);
    EXPECT_EQ(m_Doubles.Service().ReadExperimentFile(kExperimentCode, "rt_info"), "'group_id':'5'\n");
    EXPECT_TRUE(m_Doubles.Relay().Messages().empty());
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    EXPECT_FALSE(ContainsLabel(ReadyPanel(), "may or may not have arrived"));
    EXPECT_TRUE(Vantrel::ReadOutbox().empty());
}

TEST_F(CloudPanelRoad, ACancelledRunSendsNothingAndKeepsItsDataFile)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    // Set before the run, so the host reports a cancelled run afterwards.
    m_Script.runCancelled = true;
    GetToReadyPanel(false);
    RunTask();
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 0);
    // A cancelled run leaves last_exp_id unwritten, so the participant can run again.
    EXPECT_EQ(wxConfigBase::Get()->Read("/VTCloudSettings/last_exp_id", "none"), "none");
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    EXPECT_EQ(TestSupport::ReadWholeFile(DataFile()), m_Script.runBytes);
    EXPECT_FALSE(fs::exists(TaskFolder() + ".tar.gz"));
    // The thank-you page shows where the kept data file lies.
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), wxString::FromUTF8(DataFile())));
}

TEST_F(CloudPanelRoad, ARunWithoutDataFileIsAnErrorAndKeepsTheTaskFolder)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    // With no groups, the run still happens, and the host records it below.
    m_Script.groups = {};  // nothing to balance either: the run still takes place
    m_Script.writesData = false;
    GetToReadyPanel(false);
    RunTask();
    ASSERT_EQ(m_Script.runs.size(), 1u);
    // With no data file, nothing is uploaded and the task folder with its unpacked document stays.
    EXPECT_TRUE(TestSupport::LogContains("The task ended without a data file", 1)) << TestSupport::LogAsText();
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 0);
    EXPECT_TRUE(fs::exists(TaskFolder() + "/Sample/Sample.vt6"));
    EXPECT_FALSE(fs::exists(TaskFolder() + ".tar.gz"));
}

TEST_F(CloudPanelRoad, ARunWhoseDataCouldNotBeSavedSendsNothingAndSaysWhereTheFileIs)
{
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false));
    // A non-empty runFailure makes the host report a failed run with this reason.
    m_Script.runFailure = "The data file could not be written: No space left on device. The experiment was stopped.";
    GetToReadyPanel(false);
    RunTask();
    EXPECT_EQ(RequestCount("/api/user/v1/upload-result"), 0);
    EXPECT_EQ(m_Doubles.Service().Results(kExperimentCode).size(), 0u);
    EXPECT_EQ(wxConfigBase::Get()->Read("/VTCloudSettings/last_exp_id", "none"), "none");
    // A failed run shows the upload-error page and hides the run button.
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepUploadError) << "no thank-you page";
    EXPECT_FALSE(ReadyPanel()->FindWindow(CloudExperimentPanel::ID_RUN_OR_CANCEL)->IsShownOnScreen());
    // The page names the reason, the data file's path and the researcher's address.
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "No space left on device"));
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), wxString::FromUTF8(DataFile())));
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), kResearcher));
    EXPECT_EQ(TestSupport::ReadWholeFile(DataFile()), m_Script.runBytes)
        << "what was recorded stays in the task folder";
    // No desktop copy is made for a failed run.
    EXPECT_FALSE(fs::exists(DesktopFolder() + "/Task Data.txt"));
}

TEST_F(CloudPanelRoad, KeepRequestedByTheExperimentLeavesTheFolderAndSaysSo)
{
    // The extra InfoFileText flags ask the panel to keep the task folder and to copy the data to
    // the desktop.
    AddExperiment(TestDoubles::InfoFileText(kResearcher, 0, false, false, true, true));
    GetToReadyPanel(false);
    RunTask();
    EXPECT_EQ(ReadyPanel()->GetStepPage(), CloudExperimentPanel::kStepThanks);
    // The thank-you page mentions uninstalling, while the data file stays in the kept task folder.
    EXPECT_TRUE(ContainsLabel(ReadyPanel(), "You can uninstall this app if you want."));
    EXPECT_EQ(TestSupport::ReadWholeFile(DataFile()), m_Script.runBytes);
    EXPECT_EQ(TestSupport::ReadWholeFile(DesktopFolder() + "/Task Data.txt"), m_Script.runBytes)
        << "save_desktop asks for a copy";
    EXPECT_FALSE(fs::exists(TaskFolder() + ".tar.gz"));
}

}  // namespace
}  // namespace PanelTests
