// The block and trial editors' own pages inside the reused editors: what is set on
// them reaches the element on OK, the next element shows its own values, the
// heading's indicators follow the pages, and a run carries the settings out.

#include <BlockTrialDialogs/VTBlockExtraActionsPage.h>
#include <BlockTrialDialogs/VTBlockLoopingPage.h>
#include <BlockTrialDialogs/VTBlockRandomizePage.h>
#include <BlockTrialDialogs/VTTrialOptionsPage.h>
#include <BlockTrialDialogs/VTTrialTagsPage.h>
#include <BlockTrialEditors/VTEditBlockDlg.h>
#include <BlockTrialEditors/VTEditTrialDlg.h>
#include <DialogClasses/AtAGlancePanel.h>
#include <DialogClasses/BTEDlgHeadingPanelWithNote.h>
#include <RulesCriteriaActions/CriteriaExpressionPanel.h>
#include <RulesCriteriaActions/RuleComponentRowPanel.h>
#include <RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h>
#include <TagSetDialogs/VTTagsGrid.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTRule.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>

#include "DialogQueue.h"
#include "EditorLaunch.h"
#include "PageControls.h"
#include "RuleRowEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace Vantrel;
using EditorLaunch::Launcher;
using EditorLaunch::SavedReopenedAndRun;
using EditorLaunch::Settle;
using EditorLaunch::ShowPage;
using PageControls::Find;
using PageControls::On;

namespace {

// The word the heading's at-a-glance panel shows for one of its indicators.
wxString Indicator(BlockTrialFrameParts& frame, int id)
{
    // Settling first lets idle-time updates reach the heading before it is read. A missing id or a
    // window that is not a static text gives "?", so the comparison fails instead of dereferencing
    // null.
    Settle();
    auto* word = dynamic_cast<wxStaticText*>(frame.m_Heading->GetAtAGlancePanel()->FindWindow(id));
    return word ? word->GetLabel() : wxString("?");
}

// Clicks the control with this id, a checkbox or radio button on the shown page, then settles so
// its handlers have run before the next step reads or types anything.
void Tick(wxDialog& dialog, int id)
{
    TestSupport::ClickWindow(dialog.FindWindow(id));
    Settle();
}

// A real click in the middle of a cell of the tags grid.
void ClickCell(VTTagsGrid* grid, int row, int col)
{
    // CellToRect gives the cell in unscrolled grid coordinates. Its centre is moved into the grid
    // window's scrolled client coordinates, then to the screen for the simulator. For example, a
    // cell at (0, 0) of 80 by 20 with no scrolling is clicked at (40, 10) in the grid window.
    const wxRect rect = grid->CellToRect(row, col);
    int x = 0, y = 0;
    grid->CalcScrolledPosition(rect.x + rect.width / 2, rect.y + rect.height / 2, &x, &y);
    wxUIActionSimulator sim;
    sim.MouseMove(grid->GetGridWindow()->ClientToScreen(wxPoint(x, y)));
    TestSupport::DeliverInput();
    sim.MouseClick();
    TestSupport::DeliverInput();
}

// Count up, then down again on the keyboard: the spin ends where it began, and
// the change selects "Present trials in this block" while the Looping page shows.
void NudgeCount(wxSpinCtrl* spin)
{
    // Into its text, left of its two buttons.
    TestSupport::WaitUntil([&] { return spin->IsShownOnScreen(); });
    // The click goes at 10 pixels from the left edge, at half the height, which lands in the text
    // part. It gives the spin the focus, so the two key presses below reach it rather than another
    // control.
    wxUIActionSimulator sim;
    sim.MouseMove(spin->ClientToScreen(wxPoint(10, spin->GetSize().y / 2)));
    TestSupport::DeliverInput();
    sim.MouseClick();
    TestSupport::DeliverInput();
    wxUIActionSimulator().Char(WXK_UP);
    Settle();
    wxUIActionSimulator().Char(WXK_DOWN);
    Settle();
}

// Packs the three settings into one string, "on amount units", so one EXPECT checks them all. The
// units enum is printed as its integer value.
wxString TimeLimit(const VTBlock& b)
{
    bool on = false;
    unsigned amount = 0;
    VTBlock::TimeLimitExtraActionUnits units{};
    b.GetTimeLimitExtraActionSettings(on, amount, units);
    return wxString::Format("%d %u %d", int(on), amount, int(units));
}

// Formatted as "on count". For example, a trial limit turned on with 3 gives "1 3".
wxString TrialLimit(const VTBlock& b)
{
    bool on = false;
    unsigned count = 0;
    b.GetTrialLimitExtraActionSettings(on, count);
    return wxString::Format("%d %u", int(on), count);
}

// Makes a trials rule named "Again", already added to the experiment, whose action list holds only
// one repeat-trial action. The caller attaches it to a trial.
VTRule* RepeatRule(VTExperiment& x)
{
    VTRule* again = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Again", &x, VTRule::kKindTrials, {},
                                                                                  false, false);
    OrderFormForActionCreation repeat;
    repeat.actionType = RuleCode::ActionRepeatTrial;
    again->ReplaceActionsWithNewList(ActionFactory::MakeActionListFromOrderForms(&x, {repeat}, "Again", 1));
    return again;
}

}  // namespace

// Practice is edited through the block editor and saved with OK. The same editor is then loaded
// with Main, which must show only Main's values.
TEST(BlockEditorPages, SetOnOKAndReloadedForTheNextBlock)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    // The nudge below leaves the count where it was but switches the mode, so Practice should end
    // in count mode still holding 7.
    f.practice->m_LoopCount = 7;
    // Main: its own values, and a trial that shuffles its list's items (a conflict).
    f.main->m_LoopMode = VTBlock::kLoopModeForever;
    f.main->m_LoopCount = 40;
    f.main->SetTimeLimitExtraActionSettings(true, 1500, VTBlock::TimeLimitMilliseconds);
    f.main->SetRandomizeTrials(true);
    f.main->SetJumbleStimListsTogether(true);
    auto* list = Fixture::Add<VTStimList>(x, ElementType::StimList, "L");
    list->AddTextItem("a");
    VTTrial* m1 = f.main->GetUsedTrial(0);
    m1->GetUsedEvent(0)->SetStimListID(int(list->GetID()));
    m1->SetListAccessConfiguration(62, 0);

    Launcher launcher;
    VTEditBlockDlg* editor = launcher.OpenBlockEditor(x, 0);
    // Stops here if no editor came back, since everything below dereferences it.
    ASSERT_NE(editor, nullptr);
    BlockTrialFrameParts& frame = editor->Frame();
    // The pages in their order, "Rules" last.
    ASSERT_EQ(frame.m_Notebook->GetPageCount(), 5u);
    const wxString tabs[] = {"When to Present", "Randomize", "Looping", "Extra Actions", "Rules"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(frame.m_Notebook->GetPageText(i), tabs[i]);

    // Each queued handler acts inside the dialog that the ShowModal call below shows. It must end
    // that dialog itself by clicking OK or Cancel, or ShowModal never returns.
    DialogQueue dialogs;
    dialogs.Then([&](wxDialog& dialog) {
        // Both indicators are read before and after each change, to show the heading follows the
        // pages while editing, not only on OK.
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_LOOPING_WORD), "OFF");
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_RANDOM_WORD), "OFF");
        EXPECT_TRUE(On(&dialog, VTBlockLoopingPage::ID_NO_LOOPING));
        ShowPage(frame, editor->LoopingPage());
        NudgeCount(Find<wxSpinCtrl>(&dialog, VTBlockLoopingPage::ID_COUNT));
        EXPECT_TRUE(On(&dialog, VTBlockLoopingPage::ID_N_TIMES));
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_LOOPING_WORD), "ON");
        ShowPage(frame, editor->ExtraActionsPage());
        Tick(dialog, 10070);  // "Stop presenting trials past"
        // Only the amount is typed; the units choice keeps whatever Practice loaded with, and that
        // shows in the third field checked after OK.
        RuleRows::TypeInto(Find<wxTextCtrl>(&dialog, 10071), "45");
        ShowPage(frame, editor->RandomizePage());
        Tick(dialog, VTBlockRandomizePage::ID_RANDOMIZE_TRIALS);
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_RANDOM_WORD), "ON");
        TestSupport::ClickWindow(frame.m_OK);
    });
    // On failure, the application's log is printed to show why the dialog did not end with OK.
    ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    EXPECT_EQ(f.practice->m_LoopMode, VTBlock::kLoopModeCount);
    EXPECT_EQ(f.practice->m_LoopCount, 7);
    // On, with the typed 45; the units are Practice's own, untouched by the editor.
    EXPECT_EQ(TimeLimit(*f.practice), "1 45 91");
    EXPECT_TRUE(f.practice->GetRandomizeTrials());

    // The same editor for Main: Main's values, none of Practice's.
    ASSERT_EQ(launcher.OpenBlockEditor(x, 1), editor);
    dialogs.Then([&](wxDialog& dialog) {
        EXPECT_TRUE(On(&dialog, VTBlockLoopingPage::ID_FOREVER));
        EXPECT_EQ(Find<wxSpinCtrl>(&dialog, VTBlockLoopingPage::ID_COUNT)->GetValue(), 40);
        EXPECT_EQ(Find<wxTextCtrl>(&dialog, 10071)->GetValue(), "1500");
        // The units choice reflects Main's milliseconds set above.
        EXPECT_EQ(Find<wxChoice>(&dialog, 10072)->GetSelection(), 1);
        EXPECT_FALSE(On(&dialog, 10073)) << "the trial limit is Main's: off";
        // The single conflict is M1, whose list access was configured above while Main jumbles its
        // lists together.
        ASSERT_EQ(editor->ListAccessConflicts().size(), 1u);
        EXPECT_EQ(editor->ListAccessConflicts()[0], "M1");
        EXPECT_EQ(editor->RandomizePage()->GetExplanationPage(), 3);
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_LOOPING_WORD), "ON");
        TestSupport::ClickWindow(frame.m_Cancel);
    });
    // Cancel must leave Main exactly as it was before the editor opened.
    EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(f.main->m_LoopMode, VTBlock::kLoopModeForever);
    // Put aside, the editor keeps no block's conflicting trials.
    editor->SimulateDestruction();
    EXPECT_TRUE(editor->ListAccessConflicts().empty());
}

TEST(TrialEditorPages, SetOnOKAndReloadedForTheNextTrial)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    // A tag set in the trial context, holding two tags, gives the Tags page a grid to show.
    auto* colour = new VTTagSet(&x);
    colour->SetName("Colour");
    colour->SetContext(VTTagSet::TrialContext);
    x.GetElementsOfType(ElementType::TagSet).AddElement(colour, -1);
    colour->AddTag("Red", -1);
    colour->AddTag("Green", -1);
    VTTrial* p1 = f.practice->GetUsedTrial(0);
    VTTrial* p2 = f.practice->GetUsedTrial(1);
    // P2's options are set unlike what is typed for P1 below: flag off, 8 restarts, events
    // randomized. A leftover from P1 would therefore be visible on reload.
    p2->SetLimitOfRepeatsDueToFeedbackFlag(false);
    p2->SetNumberOfRepeatsDueToFeedback(8);
    p2->SetRandomizeEvents(true);

    Launcher launcher;
    VTEditTrialDlg* editor = launcher.OpenTrialEditor(x, 0);
    ASSERT_NE(editor, nullptr);
    BlockTrialFrameParts& frame = editor->Frame();
    ASSERT_EQ(frame.m_Notebook->GetPageCount(), 5u);
    const wxString tabs[] = {"When to Present", "List Access", "Tags", "Rules", "Options"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(frame.m_Notebook->GetPageText(i), tabs[i]);

    DialogQueue dialogs;
    dialogs.Then([&](wxDialog& dialog) {
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_TAGS_WORD), "NO TAGS");
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_RANDOM_WORD), "OFF");
        ShowPage(frame, editor->TagsPage());
        VTTagsGrid* grid = editor->TagsPage()->GetGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(grid->IsShown());
        // The first row holds "Red", the first tag added; clicking it makes P1 use that tag, as
        // checked after OK.
        ClickCell(grid, 0, 0);
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_TAGS_WORD), "HAS TAGS");
        ShowPage(frame, editor->OptionsPage());
        Tick(dialog, 10252);  // "Limit the number of restarts to"
        RuleRows::TypeInto(Find<wxTextCtrl>(&dialog, 10255), "3");
        Tick(dialog, 10304);  // "Randomize events in this trial"
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_RANDOM_WORD), "ON");
        TestSupport::ClickWindow(frame.m_OK);
    });
    ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    // After OK, P1 carries the restart limit of 3, randomized events and the one tag.
    EXPECT_TRUE(p1->GetLimitOfRepeatsDueToFeedbackFlag());
    EXPECT_EQ(p1->GetLimitOfRepeatsDueToFeedback(), 3u);
    EXPECT_TRUE(p1->GetRandomizeEvents());
    ASSERT_EQ(p1->GetUsedTags().Size(), 1u);
    EXPECT_EQ(p1->GetUsedTags().GetUsedElementPtr(0)->GetName(), "Red");

    // The same editor for P2: its own options, no tag chosen.
    ASSERT_EQ(launcher.OpenTrialEditor(x, 1), editor);
    dialogs.Then([&](wxDialog& dialog) {
        EXPECT_FALSE(On(&dialog, 10252));
        EXPECT_EQ(Find<wxTextCtrl>(&dialog, 10255)->GetValue(), "8");
        EXPECT_TRUE(On(&dialog, 10304));
        ASSERT_NE(editor->TagsPage()->GetGrid(), nullptr);
        // P1's chosen tag must not show for P2.
        EXPECT_EQ(editor->TagsPage()->GetGrid()->GetNumberOfUsedTags(), 0);
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_TAGS_WORD), "NO TAGS");
        EXPECT_EQ(Indicator(frame, AtAGlancePanel::ID_RANDOM_WORD), "ON");
        TestSupport::ClickWindow(frame.m_Cancel);
    });
    EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
    // Cancel leaves P2 without tags.
    EXPECT_EQ(p2->GetUsedTags().Size(), 0u);
    // Put aside, the editor lets the tags grid go; the next load builds it again.
    editor->SimulateDestruction();
    EXPECT_EQ(editor->TagsPage()->GetGrid(), nullptr);
}

// Settings made through both editors must survive a save and reopen and take effect in a run.
TEST(EditorPages, LoopingTrialLimitAndRestartLimitSetInTheEditorsAreSavedReopenedAndRun)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    // Practice gets two passes; the nudge below keeps this count while selecting count mode.
    f.practice->m_LoopCount = 2;
    // P2 asks to be repeated after every presentation; the trial editor limits that.
    VTTrial* p2 = f.practice->GetUsedTrial(1);
    // Without a limit, this rule would have P2 repeated after every presentation. The restart
    // limit of 1 set below allows one repeat.
    p2->AttachRule(RepeatRule(x));
    Launcher launcher;
    DialogQueue dialogs;

    VTEditTrialDlg* trialEditor = launcher.OpenTrialEditor(x, 1);
    dialogs.Then([&](wxDialog& dialog) {
        ShowPage(trialEditor->Frame(), trialEditor->OptionsPage());
        Tick(dialog, 10252);
        RuleRows::TypeInto(Find<wxTextCtrl>(&dialog, 10255), "1");
        TestSupport::ClickWindow(trialEditor->Frame().m_OK);
    });
    ASSERT_EQ(trialEditor->ShowModal(), wxID_OK) << TestSupport::LogAsText();

    // Practice: two passes, at most 4 counted trials (the repeats are not counted).
    VTEditBlockDlg* blockEditor = launcher.OpenBlockEditor(x, 0);
    dialogs.Then([&](wxDialog& dialog) {
        ShowPage(blockEditor->Frame(), blockEditor->LoopingPage());
        NudgeCount(Find<wxSpinCtrl>(&dialog, VTBlockLoopingPage::ID_COUNT));
        ShowPage(blockEditor->Frame(), blockEditor->ExtraActionsPage());
        // Turns on the trial limit and types 3, so Practice ends after its third counted trial.
        Tick(dialog, 10073);  // "Present a maximum of"
        RuleRows::TypeInto(Find<wxTextCtrl>(&dialog, 10074), "3");
        TestSupport::ClickWindow(blockEditor->Frame().m_OK);
    });
    ASSERT_EQ(blockEditor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    ASSERT_EQ(f.practice->m_LoopMode, VTBlock::kLoopModeCount);
    // The limit is on and set to 3.
    EXPECT_EQ(TrialLimit(*f.practice), "1 3");

    // P1, P2 and its one repeat, then the second pass's P1 is the third counted
    // trial and ends the block; Main follows.
    const std::vector<wxString> expected = {
        "Practice/P1/Fixation P1", "Practice/P1/Word P1", "Practice/P2/Fixation P2", "Practice/P2/Word P2",
        "Practice/P2/Fixation P2", "Practice/P2/Word P2", "Practice/P1/Fixation P1", "Practice/P1/Word P1",
        "Main/M1/Fixation M1",     "Main/M1/Word M1"};
    // Each failed step returns a one-word reason instead of rows, so a mismatch here also shows
    // where the chain stopped.
    EXPECT_EQ(SavedReopenedAndRun(x), expected) << TestSupport::LogAsText();
}

// A subset link in the heading's criteria row must open its sheet from inside the block editor.
TEST(BlockEditorPages, ARowsSubsetLinkOpensItsSheetFromTheEditor)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    Launcher launcher;
    VTEditBlockDlg* editor = launcher.OpenBlockEditor(f.experiment, 0);
    BlockTrialFrameParts& frame = editor->Frame();
    wxString sheetTitle;
    DialogQueue dialogs;
    dialogs.Then([&](wxDialog&) {
        // Choosing "only if" shows the criteria rows, so row 0 and its operand book exist for the
        // link event.
        TestSupport::ClickWindow(frame.m_OnlyIf);
        RuleRowRHSChoiceBookWithHiddenCtrl* book = frame.m_Criteria->m_Rows[0]->OperandBook();
        // The link event is built with the settings link's id and given straight to the book's
        // handler, rather than found and clicked on screen.
        wxHyperlinkEvent click(book, RuleRowRHSChoiceBookWithHiddenCtrl::kSettingsLinkId, wxEmptyString);
        book->GetEventHandler()->ProcessEvent(click);
        TestSupport::DeliverInput();
        TestSupport::ClickWindow(frame.m_Cancel);
    });
    // The sheet opens modally inside the first handler, so this second queued handler meets it.
    // Only after it cancels does the first handler go on to cancel the editor.
    dialogs.Then([&](wxDialog& sheet) {
        sheetTitle = sheet.GetTitle();
        TestSupport::ClickWindow(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(sheetTitle, "Subset of Trials");
    // The sheet must have opened without the log reporting it unavailable.
    EXPECT_FALSE(TestSupport::LogContains("sheet is not available")) << TestSupport::LogAsText();
}
