// Input settings made in the event editor, saved, reopened and run: what the data
// file holds and how the event behaves are what the editor's words say.

#include "EventEditorFixture.h"

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTFeedback.h>

#include "EveryoneRun.h"
#include "FixtureExperiment.h"
#include "RunDriver.h"

#include <wx/uiaction.h>

// "Record response in data file" off keeps the response out of the data file only:
// the event still ends on the key, and its feedback still sees the response.
TEST_F(EventEditor, ARecordedResponseLeftOutOfTheDataFileStillEndsTheEventAndReachesItsFeedback)
{
    VTExperiment& x = *experiment;
    OrderFormForParameterCreation presses("Presses", ParameterType::Counter);
    presses.saveToDataFile = true;
    ASSERT_TRUE(x.GetParameters()->AddNewItem(presses));
    VTEvent* prompt = AddEvent("Prompt", 330);
    prompt->SetStimulusText("press a key");
    // Ends after any response, or after 20 s should the key not end it.
    prompt->AcceptInputSettingsForEditor(true, true, 0, 20000, -1);
    prompt->AcceptEndEventSettings(false, true, false, true);
    auto* counted = new VTFeedback(&x, VTFeedback::AnyResponse, 0, -1);
    counted->SetActionList(ActionFactory::MakeActionListFromOrderForms(
        &x, {RuleForms::ParameterAction("Presses", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1)}, "",
        1));
    prompt->GetFeedbackSet().AddFeedback(counted);
    VTEvent* after = Fixture::TextEvent(x, "After", "done", 40);
    VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
    trial->AddUsedEvent(prompt);
    trial->AddUsedEvent(after);
    Fixture::Add<VTBlock>(x, ElementType::Block, "B")->AddUsedTrial(trial);
    auto* everyone = Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "Everyone");
    everyone->m_RunAllBlocks = true;

    SelectRowOf(prompt);
    EventEditorHook hook([&](VTEditEventDlg& d) {
        ShowTab(d, 1);
        EXPECT_TRUE(Checked(d, "check_record"));
        EditorDriver::Click(d, "check_record");
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, hook)) << TestSupport::LogAsText();
    EXPECT_FALSE(prompt->RecordsResponses());

    const wxString document = wxFileName(folder, "record.vt6").GetFullPath();
    ASSERT_TRUE(x.OnSaveDocument(document)) << TestSupport::LogAsText();
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(document)) << TestSupport::LogAsText();
    const wxString data = wxFileName(folder, "record.txt").GetFullPath();
    VTCompiledExperiment compiled({});
    ASSERT_TRUE(Fixture::BuildRunOfEveryone(reopened, data, compiled)) << TestSupport::LogAsText();
    // The key once Prompt is on screen (the report counts the onsets as the run goes).
    RunDriver driver;
    driver.FocusPresentation();
    driver.Then(
        0, [] { wxUIActionSimulator().Char('f'); }, [&] { return compiled.GetLastReport().onsets >= 1; });
    driver.Begin();
    ASSERT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
    driver.Stop();

    const std::vector<Fixture::Row> rows = Fixture::ReadRows(data);
    ASSERT_EQ(rows.size(), 2u) << TestSupport::LogAsText();
    EXPECT_EQ(Fixture::Column(rows, "Event"), "Prompt|After");
    EXPECT_EQ(Fixture::Column(rows, "Response"), "|");
    EXPECT_EQ(Fixture::Column(rows, "RT_ms"), "|");
    EXPECT_EQ(Fixture::Column(rows, "Correctness"), "|");
    // The feedback counted the press (from the next row on); the key, not the time limit, ended Prompt.
    EXPECT_EQ(Fixture::Column(rows, "Presses"), "0|1");
    double promptOnset = 0, afterOnset = 0;
    ASSERT_TRUE(rows[0].at("Onset_ms").ToCDouble(&promptOnset));
    ASSERT_TRUE(rows[1].at("Onset_ms").ToCDouble(&afterOnset));
    EXPECT_LT(afterOnset - promptOnset, 20000.0);
}
