// What the block and trial editors tell the researcher is what the saved document
// stores and what a run does: settings made in the real editors by clicks, picks
// and typing, saved, reopened and run, the data file (or the refusal) checked.

#include <BlockTrialDialogs/VTBlockExtraActionsPage.h>
#include <BlockTrialDialogs/VTTrialListAccessPage.h>
#include <BlockTrialDialogs/VTTrialOptionsPage.h>
#include <BlockTrialEditors/VTEditBlockDlg.h>
#include <BlockTrialEditors/VTEditTrialDlg.h>
#include <RulesCriteriaActions/CriteriaExpressionPanel.h>
#include <RulesCriteriaActions/RuleMenuTables.h>
#include <RulesCriteriaActions/PanelForActionsRows.h>
#include <RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h>
#include <RulesCriteriaActions/RuleRowRHSPanels.h>
#include <RulesCriteriaActions/RulesPanel.h>
#include <RulesCriteriaActions/RuleSubmenus.h>
#include <RulesCriteriaActions/SheetDialogConfigureTIBSubset.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTRule.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTrial.h>

#include "DialogQueue.h"
#include "EditorLaunch.h"
#include "EveryoneRun.h"
#include "FixtureExperiment.h"
#include "KeyboardDriver.h"
#include "RuleForms.h"
#include "RuleRowEvents.h"
#include "RunDriver.h"
#include "TestSupport.h"
#include "VTRuntime/VTCompiledExperiment.h"
#include "WindowLayout.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace Vantrel;
using namespace RuleRows;
using EditorLaunch::Launcher;
using EditorLaunch::SavedReopenedAndRun;
using EditorLaunch::Settle;
using EditorLaunch::ShowPage;

namespace {

VTStimList* TextList(VTExperiment& x, const wxString& name, const std::vector<wxString>& items)
{
    auto* list = Fixture::Add<VTStimList>(x, ElementType::StimList, name);
    list->SetFilePlugInID(EventPlugIn::Text);
    for (const wxString& item : items) list->AddTextItem(item);
    return list;
}

// Every event of the experiment presents the list "Words": no event is left for a
// "Present event" row to list.
void MakeEveryEventAListEvent(VTExperiment& x)
{
    VTStimList* words = TextList(x, "Words", {"a", "b"});
    VTElementsList& events = x.GetElementsOfType(ElementType::Event);
    for (size_t i = 0; i < events.Size(); ++i) dynamic_cast<VTEvent*>(events[i])->SetStimListID(int(words->GetID()));
}

// Picks the action on a trial rule's row as a user does by keys.
void PickActionByKeys(RuleComponentRowPanel* row, int menuId)
{
    PickLeftSideByKeys(row, ContextNumber(RuleContext::TrialRules), menuId);
    Settle();
}

const VTRule* RuleNamed(VTExperiment& x, const wxString& name)
{
    VTElementsList& rules = x.GetElementsOfType(ElementType::Rule);
    for (size_t i = 0; i < rules.Size(); ++i)
        if (rules[i]->GetName() == name) return dynamic_cast<const VTRule*>(rules[i]);
    return nullptr;
}

// Each test starts from a clear log, the experiment of two blocks, the list its
// editors are opened from and the queue that works their dialogs. A table whose
// cases each need them untouched starts afresh before each case.
class EditorAgreesWithRun : public ::testing::Test
{
protected:
    EditorAgreesWithRun() { StartAfresh(); }

    void StartAfresh()
    {
        m_Desk.reset();  // the queue and the editors' list go before their experiment
        TestSupport::ClearLog();
        m_Desk = std::make_unique<Desk>();
    }

    Fixture::TwoBlocks& Blocks() { return m_Desk->m_Blocks; }
    VTExperiment& Experiment() { return m_Desk->m_Blocks.experiment; }
    DialogQueue& Dialogs() { return m_Desk->m_Dialogs; }
    // The editor of the first trial or block, as a double-click on its row opens it.
    VTEditTrialDlg* TrialEditor() { return m_Desk->m_Launcher.OpenTrialEditor(Experiment(), 0); }
    VTEditBlockDlg* BlockEditor() { return m_Desk->m_Launcher.OpenBlockEditor(Experiment(), 0); }

    // In the first trial's editor, "Rules" page: a new rule of that name whose one
    // action row is the menu pick `action` (a RuleMenuId); `criterion` works the first
    // criteria row (nothing: "Always"). Returns the text the action's operand page shows.
    wxString NewTrialRule(const wxString& name, int action,
                          const std::function<void(RuleComponentRowPanel*)>& criterion = {});

    // In the first trial's editor, "Rules" page: a new rule of that name whose first
    // action row `pick` works, then Apply. Whether the edits stayed open after it; the
    // rule edits are then cancelled and the editor closed with OK.
    bool RefusedByApply(const wxString& name,
                        const std::function<void(wxDialog&, BlockTrialFrameParts&, RuleComponentRowPanel*)>& pick);

private:
    struct Desk
    {
        Fixture::TwoBlocks m_Blocks;
        Launcher m_Launcher;
        DialogQueue m_Dialogs;
    };
    std::unique_ptr<Desk> m_Desk;
};

wxString EditorAgreesWithRun::NewTrialRule(const wxString& name, int action,
                                           const std::function<void(RuleComponentRowPanel*)>& criterion)
{
    VTEditTrialDlg* editor = TrialEditor();
    wxString message;
    Dialogs().Then([&, action](wxDialog&) {
        BlockTrialFrameParts& frame = editor->Frame();
        ShowPage(frame, frame.m_Rules);
        Gears(frame.m_Rules, RulesPanel::MenuCreate);  // the name sheet is the next dialog
        TestSupport::DeliverInput();
        if (criterion) criterion(frame.m_Rules->GetCriteriaPanel()->m_Rows[0]);
        RuleComponentRowPanel* row = frame.m_Rules->GetActionsPanel()->m_Rows[0];
        PickLeftSide(row, action);
        TestSupport::DeliverInput();
        if (auto* page = dynamic_cast<RuleRowRHSPage*>(row->OperandBook()->GetCurrentPage()))
            if (page->Message()) message = page->Message()->GetLabel();
        ASSERT_TRUE(frame.RuleEditingBarShown());
        TestSupport::ClickWindow(frame.m_Apply);
        TestSupport::ClickWindow(frame.m_OK);
    });
    Dialogs().Then(NameSheet(name));
    EXPECT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    return message;
}

bool EditorAgreesWithRun::RefusedByApply(
    const wxString& name, const std::function<void(wxDialog&, BlockTrialFrameParts&, RuleComponentRowPanel*)>& pick)
{
    VTEditTrialDlg* editor = TrialEditor();
    bool stillEditing = false;
    Dialogs().Then([&](wxDialog& d) {
        BlockTrialFrameParts& frame = editor->Frame();
        ShowPage(frame, frame.m_Rules);
        Gears(frame.m_Rules, RulesPanel::MenuCreate);  // the name sheet is the next dialog
        TestSupport::DeliverInput();
        pick(d, frame, frame.m_Rules->GetActionsPanel()->m_Rows[0]);
        ASSERT_TRUE(frame.RuleEditingBarShown());
        TestSupport::ClickWindow(frame.m_Apply);
        Settle();
        stillEditing = frame.RuleEditingBarShown();
        TestSupport::ClickWindow(frame.m_CancelRules);
        TestSupport::ClickWindow(frame.m_OK);
    });
    Dialogs().Then(NameSheet(name));
    Dialogs().Answer(wxID_OK);
    EXPECT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    return stillEditing;
}

}  // namespace

// An existing trial opened from the list shows the count its lists give, and the
// run presents that many.
TEST_F(EditorAgreesWithRun, ListAccessCountOfAnExistingTrialIsWhatTheRunPresents)
{
    VTStimList* colours = TextList(Experiment(), "Colours", {"red", "green", "blue"});
    VTStimList* sizes = TextList(Experiment(), "Sizes", {"small", "large"});
    VTTrial* p1 = Blocks().practice->GetUsedTrial(0);
    p1->GetUsedEvent(0)->SetStimListID(int(colours->GetID()));
    p1->GetUsedEvent(1)->SetStimListID(int(sizes->GetID()));

    VTEditTrialDlg* editor = TrialEditor();
    ASSERT_NE(editor, nullptr);
    wxString paired, crossed;
    Dialogs().Then([&](wxDialog& dialog) {
        ShowPage(editor->Frame(), editor->ListAccessPage());
        paired = editor->ListAccessPage()->GetShownCount();
        TestSupport::ClickWindow(dialog.FindWindow(VTTrialListAccessPage::ID_MANY_CROSSED));
        Settle();
        crossed = editor->ListAccessPage()->GetShownCount();
        TestSupport::ClickWindow(editor->Frame().m_OK);
    });
    ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    EXPECT_EQ(paired, "3");
    EXPECT_EQ(crossed, "6");
    EXPECT_EQ(p1->GetReadOnlyReferenceToListAccess().ListAccessType(), ListAccessHelper::kCrossed);

    const std::vector<wxString> rows = SavedReopenedAndRun(Experiment());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Practice/P1/Fixation P1"), 6) << TestSupport::LogAsText();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Practice/P1/Word P1"), 6);
}

// "Repeat current block" in a trial rule does what its page says: the block's
// remaining trials are skipped and the block starts again.
TEST_F(EditorAgreesWithRun, RepeatCurrentBlockInATrialRuleSkipsTheRemainingTrialsAndRestarts)
{
    const wxString said = NewTrialRule("Again", RuleMenuId::RepeatBlock, [](RuleComponentRowPanel* row) {
        PickLeftSide(row, RuleMenuId::TrialPresentationCount);  // "Number of times this trial has been presented"
        Choose(dynamic_cast<wxChoice*>(OnPage(row, "rule_rhs_choice1")), "=");
        // A click first: the keyboard comes back to the editor once the name sheet is gone.
        auto* count = dynamic_cast<wxTextCtrl*>(OnPage(row, "rule_rhs_field1"));
        TestSupport::ClickWindow(count);
        TypeInto(count, "1");
    });
    EXPECT_EQ(said, "Skips remaining trials in this block and restarts.");
    ASSERT_EQ(Blocks().practice->GetUsedTrial(0)->GetNumberOfUsedRules(), 1u);

    // P1's first presentation ends Practice at once (P2 not presented), then
    // Practice is presented again in full; Main follows.
    const std::vector<wxString> expected = {
        "Practice/P1/Fixation P1", "Practice/P1/Word P1", "Practice/P1/Fixation P1", "Practice/P1/Word P1",
        "Practice/P2/Fixation P2", "Practice/P2/Word P2", "Main/M1/Fixation M1",     "Main/M1/Word M1"};
    EXPECT_EQ(SavedReopenedAndRun(Experiment()), expected) << TestSupport::LogAsText();
}

// "Go back to previous block" in a trial rule of the first block does nothing: the
// block's remaining trials are still presented.
TEST_F(EditorAgreesWithRun, GoBackInATrialRuleOfTheFirstBlockDoesNothing)
{
    NewTrialRule("Back", RuleMenuId::GoBackToPreviousBlock);
    ASSERT_EQ(Blocks().practice->GetUsedTrial(0)->GetNumberOfUsedRules(), 1u);

    const std::vector<wxString> expected = {"Practice/P1/Fixation P1", "Practice/P1/Word P1", "Practice/P2/Fixation P2",
                                            "Practice/P2/Word P2",     "Main/M1/Fixation M1", "Main/M1/Word M1"};
    EXPECT_EQ(SavedReopenedAndRun(Experiment()), expected) << TestSupport::LogAsText();
}

// "Pause experiment every 0 trials" would never pause: the block editor refuses it
// naming the field and stays open; a 0 stored all the same refuses the run naming
// the block.
TEST_F(EditorAgreesWithRun, APauseEveryZeroTrialsIsRefusedByTheEditorAndByTheRun)
{
    VTEditBlockDlg* editor = BlockEditor();
    ASSERT_NE(editor, nullptr);
    bool openAfterRefusal = false;
    wxWindow* focusAfterRefusal = nullptr;
    Dialogs().Then([&](wxDialog& dialog) {
        ShowPage(editor->Frame(), editor->ExtraActionsPage());
        TestSupport::ClickWindow(dialog.FindWindow(VTBlockExtraActionsPage::ID_PAUSE_ON));
        auto* every = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(VTBlockExtraActionsPage::ID_PAUSE_INTERVAL));
        TypeInto(every, "0");
        ShowPage(editor->Frame(), editor->Frame().m_Rules);
        TestSupport::ClickWindow(editor->Frame().m_OK);
        Settle();
        openAfterRefusal = dialog.IsShown();
        focusAfterRefusal = wxWindow::FindFocus();
        TypeInto(every, "2");
        TestSupport::ClickWindow(editor->Frame().m_OK);
    });
    Dialogs().Answer(wxID_OK);
    ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(Dialogs().Messages().size(), 1u);
    EXPECT_EQ(Dialogs().Messages()[0], "\"Pause experiment every\" must be a whole number of trials from 1 to "
                                       "4294967295; \"0\" is not. | Block Editor");
    // The refusal turns to the field.
    EXPECT_EQ(focusAfterRefusal, editor->FindWindow(VTBlockExtraActionsPage::ID_PAUSE_INTERVAL));
    bool on = false;
    unsigned every = 0;
    wxString message;
    Blocks().practice->GetPauseExtraActionSettings(on, every, message);
    EXPECT_TRUE(on);
    EXPECT_EQ(every, 2u);

    // A document made elsewhere with 0 stored.
    Blocks().practice->SetPauseExtraActionSettings(true, 0, message);
    TestSupport::ClearLog();
    EXPECT_EQ(SavedReopenedAndRun(Experiment()), std::vector<wxString>{"not built"});
    EXPECT_TRUE(TestSupport::LogContains(
        "the block \"Practice\" pauses the experiment every 0 trials, which a run cannot carry out."))
        << TestSupport::LogAsText();
}

// A trial pacing period that is no whole number of milliseconds is refused on OK,
// naming the field, and the editor stays open; the period taken paces the run.
TEST_F(EditorAgreesWithRun, ATrialPacingPeriodThatIsNoWholeNumberIsRefusedAndTheOneTakenPacesTheRun)
{
    VTEditTrialDlg* editor = TrialEditor();
    ASSERT_NE(editor, nullptr);
    std::vector<bool> openAfterRefusal;
    Dialogs().Then([&](wxDialog& dialog) {
        ShowPage(editor->Frame(), editor->OptionsPage());
        TestSupport::ClickWindow(dialog.FindWindow(VTTrialOptionsPage::ID_PACING));
        auto* period = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(VTTrialOptionsPage::ID_START_PERIOD));
        for (const char* refused : {"1.5s", "-100"}) {
            TypeInto(period, refused);
            TestSupport::ClickWindow(editor->Frame().m_OK);
            Settle();
            openAfterRefusal.push_back(dialog.IsShown());
        }
        TypeInto(period, "250");
        // The limit of restarts beside it is held to the same.
        TestSupport::ClickWindow(dialog.FindWindow(VTTrialOptionsPage::ID_LIMIT_RESTARTS));
        auto* restarts = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(VTTrialOptionsPage::ID_RESTART_LIMIT));
        // Emptied (the field takes digits only as they are typed).
        restarts->SetFocus();
        restarts->SelectAll();
        wxUIActionSimulator().Char(WXK_BACK);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return restarts->GetValue().empty(); }));
        TestSupport::ClickWindow(editor->Frame().m_OK);
        Settle();
        openAfterRefusal.push_back(dialog.IsShown());
        TypeInto(restarts, "2");
        TestSupport::ClickWindow(editor->Frame().m_OK);
    });
    Dialogs().Answer(wxID_OK).Answer(wxID_OK).Answer(wxID_OK);
    ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    EXPECT_EQ(openAfterRefusal, (std::vector<bool>{true, true, true}));
    const std::vector<wxString> said = {
        "The trial pacing period must be a whole number of milliseconds from 0 to 2147483647; \"1.5s\" is not. | "
        "Trial Editor",
        "The trial pacing period must be a whole number of milliseconds from 0 to 2147483647; \"-100\" is not. | "
        "Trial Editor",
        "The limit of restarts must be a whole number from 0 to 4294967295; \"\" is not. | Trial Editor"};
    EXPECT_EQ(Dialogs().Messages(), said);
    VTTrial* p1 = Blocks().practice->GetUsedTrial(0);
    EXPECT_TRUE(p1->UsingTrialSync());
    EXPECT_EQ(p1->GetStartPeriod(), 250);
    EXPECT_TRUE(p1->GetLimitOfRepeatsDueToFeedbackFlag());
    EXPECT_EQ(p1->GetLimitOfRepeatsDueToFeedback(), 2u);

    // P2's first stimulus comes no sooner than 250 ms after P1's.
    const wxString folder = TestSupport::MakeTempFolder("pacing");
    const wxString document = wxFileName(folder, "paced.vt6").GetFullPath();
    ASSERT_TRUE(Experiment().OnSaveDocument(document));
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(document));
    EXPECT_EQ(dynamic_cast<VTTrial*>(reopened.GetElementsOfType(ElementType::Trial)[0])->GetStartPeriod(), 250);
    const wxString data = wxFileName(folder, "run.txt").GetFullPath();
    VTCompiledExperiment compiled({});
    ASSERT_TRUE(Fixture::BuildRunOfEveryone(reopened, data, compiled)) << TestSupport::LogAsText();
    RunDriver driver;
    driver.FocusPresentation();
    driver.Begin();
    ASSERT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
    driver.Stop();
    const std::vector<Fixture::Row> rows = Fixture::ReadRows(data);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(Fixture::Column(rows, "Trial").substr(0, 8), "P1|P1|P2");
    double p1Onset = 0, p2Onset = 0;
    ASSERT_TRUE(rows[0].at("Onset_ms").ToCDouble(&p1Onset));
    ASSERT_TRUE(rows[2].at("Onset_ms").ToCDouble(&p2Onset));
    EXPECT_GE(p2Onset - p1Onset, 250.0);
}

// Picking a collection parameter opens its sheet a moment later; an editor closed
// within that moment opens none afterwards, hidden, on nothing.
TEST_F(EditorAgreesWithRun, ACollectionSheetOpensOnlyWhileItsEditorIsShown)
{
    ASSERT_TRUE(
        Experiment().GetParameters()->AddNewItem(OrderFormForParameterCreation("Pool", ParameterType::Collection)));
    for (const bool closeAtOnce : {false, true}) {
        SCOPED_TRACE(closeAtOnce ? "closed at once" : "left open");
        VTEditTrialDlg* editor = TrialEditor();
        ASSERT_NE(editor, nullptr);
        wxString sheetTitle;
        const int openedBefore = Dialogs().Opened();
        Dialogs().Then([&](wxDialog&) {
            BlockTrialFrameParts& frame = editor->Frame();
            ShowPage(frame, frame.m_Notebook->GetPage(0));
            TestSupport::ClickWindow(frame.m_OnlyIf);
            PickLeftSide(frame.m_Criteria->m_Rows[0], SubmenuFirstId::CollectionParameters);  // "Pool"
            wxTheApp->ProcessIdle();  // the pick's page is in place: the sheet is due
            if (closeAtOnce) {
                // Cancel pressed before the sheet is due (what its click sends).
                wxCommandEvent pressed(wxEVT_BUTTON, frame.m_Cancel->GetId());
                pressed.SetEventObject(frame.m_Cancel);
                frame.m_Cancel->ProcessWindowEvent(pressed);
                return;
            }
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return !sheetTitle.empty(); }));
            TestSupport::ClickWindow(frame.m_Cancel);
        });
        if (!closeAtOnce)
            Dialogs().Then([&](wxDialog& sheet) {
                sheetTitle = sheet.GetTitle();
                TestSupport::ClickWindow(sheet.FindWindow(wxID_CANCEL));
            });
        EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
        // Time for a sheet that was still due.
        TestSupport::PumpFor(600);
        EXPECT_EQ(Dialogs().Opened() - openedBefore, closeAtOnce ? 1 : 2);
        if (!closeAtOnce) {
            EXPECT_FALSE(sheetTitle.empty());
        }
    }
}

// In an experiment without tags, the subset sheet's tag filter is not offered and
// says why; ticking it shows no error.
TEST_F(EditorAgreesWithRun, TheSubsetSheetOffersNoTagFilterWithoutTags)
{
    VTEditBlockDlg* editor = BlockEditor();
    BlockTrialFrameParts& frame = editor->Frame();
    bool boxEnabled = true, noteShown = false;
    wxString note;
    Dialogs().Then([&](wxDialog&) {
        TestSupport::ClickWindow(frame.m_OnlyIf);
        // "Percentage of trials presented in block"
        PickLeftSide(frame.m_Criteria->m_Rows[0], RuleMenuId::BlockPercentCorrect);
        RuleRowRHSChoiceBookWithHiddenCtrl* book = frame.m_Criteria->m_Rows[0]->OperandBook();
        wxHyperlinkEvent click(book, RuleRowRHSChoiceBookWithHiddenCtrl::kSettingsLinkId, wxEmptyString);
        book->GetEventHandler()->ProcessEvent(click);
        TestSupport::DeliverInput();
        TestSupport::ClickWindow(frame.m_Cancel);
    });
    Dialogs().Then([&](wxDialog& sheet) {
        wxWindow* box = sheet.FindWindow(SheetDialogConfigureTIBSubset::ID_USE_TAG);
        boxEnabled = box->IsEnabled();
        TestSupport::ClickWindow(box);
        auto* text = dynamic_cast<wxStaticText*>(sheet.FindWindow(SheetDialogConfigureTIBSubset::ID_NO_TAGS));
        noteShown = text && text->IsShownOnScreen();
        if (text) note = text->GetLabel();
        TestSupport::ClickWindow(sheet.FindWindow(wxID_OK));
    });
    EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(boxEnabled);
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(note, "The experiment has no tags yet: add a tag set to filter by tag.");
    EXPECT_FALSE(TestSupport::LogContains("Selection error on tag list.")) << TestSupport::LogAsText();
}

// "Set trial level" with no trial variable chosen is refused by Apply, naming the
// row; the rule keeps what it held and the edits stay open to be put right.
TEST_F(EditorAgreesWithRun, ASetTrialLevelRowWithoutAVariableIsRefusedByApply)
{
    EXPECT_TRUE(RefusedByApply("Level", [](wxDialog&, BlockTrialFrameParts&, RuleComponentRowPanel* row) {
        PickLeftSide(row, RuleMenuId::SetLevel);  // "Set trial level"
        TestSupport::DeliverInput();
    }));
    ASSERT_EQ(Dialogs().Messages().size(), 1u);
    EXPECT_EQ(Dialogs().Messages()[0], "Action row 1, \"Set trial level\", has no trial variable chosen: choose the "
                                       "variable whose level it sets. | Trial Editor");
    const VTRule* rule = dynamic_cast<const VTRule*>(Experiment().GetElementsOfType(ElementType::Rule)[0]);
    ASSERT_NE(rule, nullptr);
    for (const OrderFormForActionCreation& form : rule->GetActions().GetForms())
        EXPECT_NE(form.actionType, RuleCode::ActionTrialLevel);
}

// An action row that names nothing its item needs is refused by Apply, naming the row
// and the item: "Present event", picked by keys in an experiment whose events are all
// list events, has no event to present. With an event to choose, the same pick is
// accepted, and the document saved and reopened keeps the event.
TEST_F(EditorAgreesWithRun, APresentEventRowWithoutAnEventIsRefusedByApplyAndKeptWithOne)
{
    MakeEveryEventAListEvent(Experiment());
    VTElementsList& events = Experiment().GetElementsOfType(ElementType::Event);

    // Every event a list event: the row has no event to name, and Apply says so.
    EXPECT_TRUE(RefusedByApply("Present", [](wxDialog& d, BlockTrialFrameParts&, RuleComponentRowPanel* row) {
        ASSERT_TRUE(Keyboard::Focus(&d));
        PickActionByKeys(row, RuleMenuId::PresentEvent);
    }));
    ASSERT_EQ(Dialogs().Messages().size(), 1u);
    EXPECT_EQ(Dialogs().Messages()[0],
              "Action row 1, \"Present event\", has no event chosen: choose the event it presents. | Trial Editor");
    const VTRule* rule = RuleNamed(Experiment(), "Present");
    ASSERT_NE(rule, nullptr);
    for (const OrderFormForActionCreation& form : rule->GetActions().GetForms())
        EXPECT_NE(form.actionType, RuleCode::ActionPresentEvent);

    // One event that is no list event: the row shows it and names it, and Apply takes it.
    auto* fixation = dynamic_cast<VTEvent*>(events[0]);
    fixation->SetStimListID(-1);
    VTEditTrialDlg* editor = TrialEditor();
    wxString shown;
    bool stillEditing = true;
    Dialogs().Then([&](wxDialog& d) {
        BlockTrialFrameParts& frame = editor->Frame();
        ShowPage(frame, frame.m_Rules);
        ASSERT_TRUE(Keyboard::Focus(&d));
        RuleComponentRowPanel* row = frame.m_Rules->GetActionsPanel()->m_Rows[0];
        PickActionByKeys(row, RuleMenuId::PresentEvent);
        if (auto* page = dynamic_cast<RuleRowRHSPage*>(row->OperandBook()->GetCurrentPage()))
            shown = page->FirstChoice()->GetStringSelection();
        TestSupport::ClickWindow(frame.m_Apply);
        Settle();
        stillEditing = frame.RuleEditingBarShown();
        TestSupport::ClickWindow(frame.m_OK);
    });
    ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    EXPECT_FALSE(stillEditing);
    EXPECT_EQ(shown, fixation->GetName());
    EXPECT_EQ(Dialogs().Messages().size(), 1u) << Dialogs().Messages().back();

    const wxString document = wxFileName(TestSupport::MakeTempFolder("editors"), "present.vt6").GetFullPath();
    ASSERT_TRUE(Experiment().OnSaveDocument(document));
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(document));
    const VTRule* kept = RuleNamed(reopened, "Present");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->GetActions().GetForms().size(), 1u);
    EXPECT_EQ(kept->GetActions().GetForms()[0].actionType, RuleCode::ActionPresentEvent);
    EXPECT_EQ(kept->GetActions().GetForms()[0].target, int(fixation->GetID()));
}

// A row whose action changes keeps no element of the action it showed before. "Present
// block" shows its first block (id 1); picked anew as "Present event" in a document
// whose events are all list events, the row shows no event and names none, and Apply
// says so; "Present event" showing its first event (id 1), picked anew as "Set trial
// level" with no trial variable, likewise. All picks by keys.
TEST_F(EditorAgreesWithRun, AnActionPickedAnewKeepsNoElementOfTheActionBefore)
{
    const struct
    {
        const char* name;
        int before;
        int after;
        bool listEventsOnly;
        const char* refusal;
    } cases[] = {
        {"block, then event", RuleMenuId::PresentBlock, RuleMenuId::PresentEvent, true,
         "Action row 1, \"Present event\", has no event chosen: choose the event it presents. | Trial Editor"},
        {"event, then level", RuleMenuId::PresentEvent, RuleMenuId::SetLevel, false,
         "Action row 1, \"Set trial level\", has no trial variable chosen: choose the variable whose level it sets. "
         "| Trial Editor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        if (c.listEventsOnly) MakeEveryEventAListEvent(Experiment());
        int shownBefore = -2, keptAfter = -2;
        wxString shownAfter = "(not read)";
        EXPECT_TRUE(RefusedByApply("Anew", [&](wxDialog& d, BlockTrialFrameParts&, RuleComponentRowPanel* row) {
            ASSERT_TRUE(Keyboard::Focus(&d));
            PickActionByKeys(row, c.before);
            shownBefore = row->RowState().elementIdOne;
            PickActionByKeys(row, c.after);
            keptAfter = row->RowState().elementIdOne;
            if (auto* page = dynamic_cast<RuleRowRHSPage*>(row->OperandBook()->GetCurrentPage()))
                shownAfter = page->FirstChoice()->GetStringSelection();
        }));
        EXPECT_EQ(shownBefore, 1) << "the first element of the action before";
        EXPECT_EQ(keptAfter, -1) << "the row kept the element of the action before";
        EXPECT_EQ(shownAfter, "");
        ASSERT_EQ(Dialogs().Messages().size(), 1u);
        EXPECT_EQ(Dialogs().Messages()[0], c.refusal);
        const VTRule* rule = RuleNamed(Experiment(), "Anew");
        ASSERT_NE(rule, nullptr);
        for (const OrderFormForActionCreation& form : rule->GetActions().GetForms())
            EXPECT_FALSE(form.actionType == RuleCode::ActionPresentEvent ||
                         form.actionType == RuleCode::ActionTrialLevel)
                << "stored " << form.actionType << " with target " << form.target;
    }
}

// Apply checks the criteria rows too: "Last participant response", picked by keys
// with no response chosen, is refused naming the row and what it lacks, and the rule
// keeps its criteria.
TEST_F(EditorAgreesWithRun, ACriterionWithoutAResponseIsRefusedByApply)
{
    EXPECT_TRUE(RefusedByApply("Response", [](wxDialog& d, BlockTrialFrameParts& frame, RuleComponentRowPanel*) {
        ASSERT_TRUE(Keyboard::Focus(&d));
        RuleComponentRowPanel* criterion = frame.m_Rules->GetCriteriaPanel()->m_Rows[0];
        PickLeftSideByKeys(criterion, ContextNumber(RuleContext::TrialRules), RuleMenuId::LastResponse);
        Settle();
    }));
    ASSERT_EQ(Dialogs().Messages().size(), 1u);
    EXPECT_EQ(Dialogs().Messages()[0], "Criterion row 1, \"Last participant response\", has no response chosen: choose "
                                       "the response it compares with. | Trial Editor");
    const VTRule* rule = RuleNamed(Experiment(), "Response");
    ASSERT_NE(rule, nullptr);
    std::vector<ExpressionFromGUI> kept;
    rule->GetCopyOfExpression()->RetrieveSafeCopyOfExpression(kept);
    for (const ExpressionFromGUI& form : kept) EXPECT_NE(form.builtIn, RuleCode::BuiltInLastResponse);
}

// A rule that names an event the document lacks shows "(missing: id 99)" whole, also
// when the document holds no event the row could list.
TEST_F(EditorAgreesWithRun, AMissingEventIsShownWholeAlsoWithoutAnyEventToList)
{
    for (const bool listEventsOnly : {false, true}) {
        SCOPED_TRACE(listEventsOnly ? "no event to list" : "events to list");
        StartAfresh();
        if (listEventsOnly) MakeEveryEventAListEvent(Experiment());
        VTRule* rule = Fixture::MakeRule(Experiment(), "Ghost", VTRule::kKindTrials, {RuleForms::Always()},
                                         {RuleForms::Action(RuleCode::ActionPresentEvent, 99)});
        dynamic_cast<VTTrial*>(Experiment().GetElementsOfType(ElementType::Trial)[0])->AttachRule(rule);
        VTEditTrialDlg* editor = TrialEditor();
        editor->SetSize(1280, 800);
        wxString shown, cutOff = "(not read)";
        wxSize size, best;
        Dialogs().Then([&](wxDialog&) {
            BlockTrialFrameParts& frame = editor->Frame();
            ShowPage(frame, frame.m_Rules);
            Settle();
            RuleComponentRowPanel* row = frame.m_Rules->GetActionsPanel()->m_Rows[0];
            if (auto* page = dynamic_cast<RuleRowRHSPage*>(row->OperandBook()->GetCurrentPage())) {
                shown = page->FirstChoice()->GetStringSelection();
                size = page->FirstChoice()->GetSize();
                best = page->FirstChoice()->GetBestSize();
            }
            cutOff = TestSupport::CutOffControls(row);
            TestSupport::ClickWindow(frame.m_OK);
        });
        ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
        EXPECT_EQ(shown, "(missing: id 99)");
        EXPECT_GE(size.x, best.x) << "the missing event's label is cut off";
        EXPECT_EQ(cutOff, "");
        ASSERT_EQ(rule->GetActions().GetForms().size(), 1u);
        EXPECT_EQ(rule->GetActions().GetForms()[0].target, 99) << "kept as the document names it";
    }
}
