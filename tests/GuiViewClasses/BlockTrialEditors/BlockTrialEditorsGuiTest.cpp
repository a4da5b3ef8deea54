// The block and trial editors' shared frame, shown modally and worked by clicks,
// picks and typing: "When to Present", the rule-editing bar, the reuse of the one
// editor per class; and settings made in the editors, saved, reopened and run.

#include <BlockTrialEditors/VTEditBlockDlg.h>
#include <BlockTrialEditors/VTEditTrialDlg.h>
#include <RulesCriteriaActions/CriteriaExpressionPanel.h>
#include <RulesCriteriaActions/PanelForActionsRows.h>
#include <RulesCriteriaActions/RuleRowRHSChoiceBookWithHiddenCtrl.h>
#include <RulesCriteriaActions/RulesPanel.h>
#include <RulesCriteriaActions/SheetDialogObjectNameOrRename.h>
#include <UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTRule.h>
#include <VTPlugInCommon/VTListViews.h>

#include "DialogQueue.h"
#include "EditorLaunch.h"
#include "RuleRowEvents.h"
#include "RuleForms.h"
#include "FixtureExperiment.h"
#include "RunDriver.h"
#include "KeyboardDriver.h"
#include "WindowLayout.h"
#include "TestSupport.h"
#include "VTRuntime/VTCompiledExperiment.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <X11/keysym.h>

using namespace Vantrel;
using namespace RuleRows;
using EditorLaunch::Launcher;
using EditorLaunch::SavedReopenedAndRun;

namespace {}  // namespace

TEST(BlockTrialEditors, OneEditorPerClassReusedAndGoneWithItsExperiment)
{
    // Before any editor exists, asking for one with no experiment returns null.
    EXPECT_EQ(VTEditBlockDlg::GetSingletonBlockEditor(nullptr, nullptr, false, false, false), nullptr);
    Launcher launcher;
    VTEditTrialDlg* first = nullptr;
    {
        // The experiment lives only in this scope, so the scope's end checks that the editor goes
        // with it.
        Fixture::TwoBlocks f;
        launcher.Show(f.experiment, ElementType::Trial, 0);
        // Called with its last flag true, the editor comes back holding no element. The same call
        // again returns the same editor, and a call with the flag false returns it once more, now
        // holding P1, the trial the launcher shows.
        first = VTEditTrialDlg::GetSingletonEditor(&f.experiment, launcher.list, false, false, true);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->TheTempObject(), nullptr);  // a pre-created editor holds no element
        EXPECT_EQ(VTEditTrialDlg::GetSingletonEditor(&f.experiment, launcher.list, false, false, true), first);
        EXPECT_EQ(VTEditTrialDlg::GetSingletonEditor(&f.experiment, launcher.list, false, false, false), first);
        ASSERT_NE(first->TheTempObject(), nullptr);
        EXPECT_EQ(first->TheTempObject()->GetName(), "P1");
        // The persistence name is fixed for the trial editor class.
        EXPECT_EQ(first->GetPersistenceName(), "TrialEditDialog");
    }
    // The experiment went: so did its editor.
    EXPECT_EQ(VTEditTrialDlg::GetSingletonEditor(nullptr, nullptr, false, false, false), nullptr);
}

TEST(BlockTrialEditors, WhenToPresentAndTheRuleEditingBar)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    // Practice is shown only while it was presented fewer than 2 times, negated.
    f.practice->ReplaceWhenToPresentExpression(
        boost::make_shared<MetaTFPredicate>(std::vector<ExpressionFromGUI>{RuleForms::BuiltIn(
                                                RuleCode::BuiltInTrialPresentationCountWhen, RuleCode::OpLess, 2)},
                                            true, "p"));
    // The factory adds the rule to the experiment. Attached to Practice, it is used by exactly one
    // block, which the usage texts below report.
    VTRule* shared = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Shared", &x, VTRule::kKindBlocks,
                                                                                   {}, false, false);
    f.practice->AttachRule(shared);
    Launcher launcher;
    // Index 0 opens Practice.
    VTEditBlockDlg* editor = launcher.OpenBlockEditor(x, 0);
    ASSERT_NE(editor, nullptr);
    BlockTrialFrameParts& frame = editor->Frame();

    // The queued callback runs while the editor is modal, so every click happens inside ShowModal
    // below, and its last click decides the return code.
    DialogQueue dialogs;
    dialogs.Then([&](wxDialog&) {
        // Page 0 holds the When to Present controls.
        frame.m_Notebook->SetSelection(0);
        TestSupport::DeliverInput();
        // Loaded: "only if", "are not met", rows alive.
        EXPECT_TRUE(frame.m_OnlyIf->GetValue());
        EXPECT_EQ(frame.m_AreMet->GetLabel(), "are not met");
        EXPECT_TRUE(frame.m_Criteria->m_Rows[0]->LeftSide()->IsEnabled());
        // Choosing "always" disables the condition rows but keeps them.
        TestSupport::ClickWindow(frame.m_Always);
        EXPECT_FALSE(frame.m_Criteria->m_Rows[0]->LeftSide()->IsEnabled());
        // The link from "always": "only if" again, negation toggled each time.
        wxHyperlinkEvent click(frame.m_AreMet, frame.m_AreMet->GetId(), wxEmptyString);
        // The hyperlink event is built and processed directly rather than clicked. Each processing
        // selects "only if" and flips the negation.
        frame.m_AreMet->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(frame.m_OnlyIf->GetValue());
        EXPECT_EQ(frame.m_AreMet->GetLabel(), "are met");
        EXPECT_TRUE(frame.m_Criteria->m_Rows[0]->LeftSide()->IsEnabled());
        frame.m_AreMet->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(frame.m_AreMet->GetLabel(), "are not met");
        // The third flip leaves the condition not negated, which the checks after ShowModal
        // confirm.
        frame.m_AreMet->GetEventHandler()->ProcessEvent(click);
        // "When to Present" rows never show the rule-editing bar.
        PickLeftSide(frame.m_Criteria->m_Rows[0], 13091);
        TestSupport::DeliverInput();
        // The pick on a condition row leaves the bar hidden, unlike the rule change below.
        EXPECT_FALSE(frame.RuleEditingBarShown());

        // A change of the shared rule: the bar, its text, OK disabled; Apply ends it.
        frame.m_Notebook->SetSelection(size_t(frame.m_Notebook->FindPage(frame.m_Rules)));
        TestSupport::DeliverInput();
        EXPECT_EQ(frame.m_Rules->GetUsageText()->GetLabel(), "Rule is used only by this block.");
        // A change to the shared rule's action puts the editor into rule editing, with OK disabled
        // until Apply.
        PickLeftSide(frame.m_Rules->GetActionsPanel()->m_Rows[0], 15016);  // "Exit experiment"
        TestSupport::DeliverInput();
        EXPECT_TRUE(frame.RuleEditingBarShown());
        EXPECT_EQ(frame.m_RuleLabel->GetLabel(), "Changes made apply to all 1 blocks using this rule.");
        EXPECT_FALSE(frame.m_OK->IsEnabled());
        TestSupport::ClickWindow(frame.m_Apply);
        EXPECT_FALSE(frame.RuleEditingBarShown());
        EXPECT_TRUE(frame.m_OK->IsEnabled());
        // Apply writes the action into the shared rule at once, before OK is pressed.
        ASSERT_EQ(shared->GetActions().GetForms().size(), 1u);
        EXPECT_EQ(shared->GetActions().GetForms()[0].actionType, RuleCode::ActionExitExperiment);
        TestSupport::ClickWindow(frame.m_OK);
    });
    EXPECT_EQ(editor->ShowModal(), wxID_OK);
    // "Always" from the row set to "Always", not negated.
    ASSERT_NE(f.practice->GetWhenToPresent(), nullptr);
    EXPECT_FALSE(f.practice->GetWhenToPresent()->ExpressionSetToBeNegated());
    EXPECT_EQ(f.practice->GetWhenToPresent()->GetRows().at(0).kind, RuleCode::KindAlways);

    // Reused for a block without a condition: "always" and "are met", nothing negated.
    ASSERT_EQ(launcher.OpenBlockEditor(x, 1), editor);
    // The second opening returned the same editor, now loaded with Main, which has no condition.
    dialogs.Then([&](wxDialog&) {
        EXPECT_TRUE(frame.m_Always->GetValue());
        EXPECT_EQ(frame.m_AreMet->GetLabel(), "are met");
        EXPECT_EQ(frame.m_Criteria->CountVisibleInUseRows(), 1u);
        // A rule edit left open when the editor is put aside is dropped.
        frame.m_Notebook->SetSelection(size_t(frame.m_Notebook->FindPage(frame.m_Rules)));
        TestSupport::DeliverInput();
        TestSupport::ClickWindow(frame.m_Cancel);
    });
    EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
    // Cancel leaves Main with no condition.
    EXPECT_EQ(f.main->GetWhenToPresent(), nullptr);
    editor->SimulateDestruction();
    // After SimulateDestruction, the rule-editing bar is hidden.
    EXPECT_FALSE(frame.RuleEditingBarShown());
}

TEST(BlockTrialEditors, AConditionOfMoreThanTwelveRowsIsKeptWhole)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    // Fourteen identical rows, two more than the twelve the editor shows as editable.
    std::vector<ExpressionFromGUI> rows(
        14, RuleForms::BuiltIn(RuleCode::BuiltInTrialPresentationCountWhen, RuleCode::OpLess, 9));
    f.main->ReplaceWhenToPresentExpression(boost::make_shared<MetaTFPredicate>(rows, false, "m"));
    Launcher launcher;
    VTEditBlockDlg* editor = launcher.OpenBlockEditor(f.experiment, 1);
    DialogQueue dialogs;
    dialogs.Then([&](wxDialog&) {
        // The rows load read-only. OK then leaves the condition with all 14 rows, not a shortened
        // copy.
        EXPECT_TRUE(editor->Frame().m_Criteria->IsReadOnlyOverflow());
        TestSupport::ClickWindow(editor->Frame().m_OK);
    });
    EXPECT_EQ(editor->ShowModal(), wxID_OK);
    EXPECT_TRUE(TestSupport::LogContains("shown read-only"));
    ASSERT_NE(f.main->GetWhenToPresent(), nullptr);
    EXPECT_EQ(f.main->GetWhenToPresent()->GetRows().size(), 14u);
}

TEST(BlockTrialEditors, ConditionAndRuleSetInTheEditorsAreSavedReopenedAndRun)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    // P1 asks to be presented again after every presentation.
    VTTrial* p1 = f.practice->GetUsedTrial(0);
    VTRule* again = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Again", &x, VTRule::kKindTrials, {},
                                                                                  false, false);
    OrderFormForActionCreation repeat;
    repeat.actionType = RuleCode::ActionRepeatTrial;
    again->ReplaceActionsWithNewList(ActionFactory::MakeActionListFromOrderForms(&x, {repeat}, "Again", 1));
    p1->AttachRule(again);
    Launcher launcher;
    DialogQueue dialogs;

    // ---- Trial editor: P1 only while it was presented fewer than 2 times.
    VTEditTrialDlg* trialEditor = launcher.OpenTrialEditor(x, 0);
    dialogs.Then([&](wxDialog&) {
        BlockTrialFrameParts& frame = trialEditor->Frame();
        frame.m_Notebook->SetSelection(0);
        TestSupport::DeliverInput();
        // Ticking "only if" makes row 0 the active condition.
        TestSupport::ClickWindow(frame.m_OnlyIf);
        RuleComponentRowPanel* row = frame.m_Criteria->m_Rows[0];
        PickLeftSide(row, 13095);  // "Number of times this trial has been presented"
        Choose(dynamic_cast<wxChoice*>(OnPage(row, "rule_rhs_choice1")), "<");
        // Together these read "presented fewer than 2 times". With the repeat rule, P1 runs twice
        // and its third presentation is skipped.
        TypeInto(dynamic_cast<wxTextCtrl*>(OnPage(row, "rule_rhs_field1")), "2");
        TestSupport::ClickWindow(frame.m_OK);
    });
    ASSERT_EQ(trialEditor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    ASSERT_NE(p1->GetWhenToPresent(), nullptr);

    // ---- Block editor: a new rule on Practice, "Exit experiment".
    VTEditBlockDlg* blockEditor = launcher.OpenBlockEditor(x, 0);
    dialogs.Then([&](wxDialog&) {
        BlockTrialFrameParts& frame = blockEditor->Frame();
        frame.m_Notebook->SetSelection(size_t(frame.m_Notebook->FindPage(frame.m_Rules)));
        TestSupport::DeliverInput();
        // Creating a rule opens the name sheet as a nested modal dialog, answered by the second
        // queued callback.
        Gears(frame.m_Rules, RulesPanel::MenuCreate);  // the name sheet is the next dialog
        TestSupport::DeliverInput();
        PickLeftSide(frame.m_Rules->GetActionsPanel()->m_Rows[0], 15016);  // "Exit experiment"
        TestSupport::DeliverInput();
        ASSERT_TRUE(frame.RuleEditingBarShown());
        TestSupport::ClickWindow(frame.m_Apply);
        TestSupport::ClickWindow(frame.m_OK);
    });
    // Queued after the editor's callback, so it answers the sheet opened by the Gears pick.
    dialogs.Then(NameSheet("Stop after practice"));
    ASSERT_EQ(blockEditor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    ASSERT_EQ(f.practice->GetNumberOfUsedRules(), 1u);

    // ---- Saved, reopened and run: P1 twice (its third presentation skipped), P2,
    // then the run ends before Main.
    const std::vector<wxString> expected = {"Practice/P1/Fixation P1", "Practice/P1/Word P1",
                                            "Practice/P1/Fixation P1", "Practice/P1/Word P1",
                                            "Practice/P2/Fixation P2", "Practice/P2/Word P2"};
    // The exit action on Practice's new rule ends the run after Practice, so no event of Main
    // appears.
    EXPECT_EQ(SavedReopenedAndRun(x), expected) << TestSupport::LogAsText();
}

TEST(BlockTrialEditors, RulesRunInTheOrderOfThePool)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    // Each rule is created already in the experiment's pool, in call order, with one action.
    const auto blockRule = [&x](const char* name, OrderFormForActionCreation action) {
        VTRule* rule = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5(name, &x, VTRule::kKindBlocks, {},
                                                                                     false, false);
        rule->ReplaceActionsWithNewList(ActionFactory::MakeActionListFromOrderForms(&x, {action}, name, 1));
        return rule;
    };
    OrderFormForActionCreation present;
    present.actionType = RuleCode::ActionPresentBlock;
    present.target = int(f.practice->GetID());
    OrderFormForActionCreation exit;
    exit.actionType = RuleCode::ActionExitExperiment;
    // "Practice again" joins the pool before "Stop", so the pool runs it first.
    VTRule* again = blockRule("Practice again", present);
    VTRule* stop = blockRule("Stop", exit);
    // Attached in the other order: the pool's order decides, so "Stop" acts last and wins.
    f.practice->AttachRule(stop);
    f.practice->AttachRule(again);
    const std::vector<wxString> practiceOnce = {"Practice/P1/Fixation P1", "Practice/P1/Word P1",
                                                "Practice/P2/Fixation P2", "Practice/P2/Word P2"};
    // Practice runs once: the exit in "Stop" acts after the present action, and the run ends.
    EXPECT_EQ(SavedReopenedAndRun(x), practiceOnce) << TestSupport::LogAsText();
}

TEST(BlockTrialEditors, AnEditorMadeForRunTimeCreationGoesQuietly)
{
    // wxCreateDynamicObject builds the dialog by class name through its default constructor, and
    // unique_ptr deletes it without its ever being shown.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("VTEditBlockDlg"));
    EXPECT_NE(dynamic_cast<VTEditBlockDlg*>(made.get()), nullptr);
}

// Every text, button, check box and spin control of every page of both editors
// shows whole, with no rules yet and with one, and when the editor opens again.
TEST(BlockTrialEditors, EveryPageShowsItsControlsWhole)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    Launcher launcher;
    DialogQueue dialogs;
    // Each opening names the editor type and an action run just before it, so the list also covers
    // reopening and a rule being added.
    struct Opening
    {
        const char* what;
        VTElementType type;
        std::function<void()> before;
    };
    const Opening openings[] = {
        {"trial editor, no rules", ElementType::Trial, [] {}},
        {"trial editor, again", ElementType::Trial, [] {}},
        {"trial editor, a rule", ElementType::Trial,
         [&] {
             // The rule is created before the third opening and stays for the block openings after
             // it.
             VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Again", &x, VTRule::kKindTrials, {}, false,
                                                                           false);
         }},
        {"block editor, no rules", ElementType::Block, [] {}},
        {"block editor, again", ElementType::Block, [] {}},
    };
    for (const Opening& opening : openings) {
        opening.before();
        // The launcher shows the list for this type, and the singleton for that type is fetched
        // and loaded from it.
        launcher.Show(x, opening.type, 0);
        wxDialog* editor = nullptr;
        BlockTrialFrameParts* frame = nullptr;
        if (opening.type == ElementType::Trial) {
            VTEditTrialDlg* trials = VTEditTrialDlg::GetSingletonEditor(&x, launcher.list, false, false, false);
            editor = trials;
            frame = &trials->Frame();
        } else {
            VTEditBlockDlg* blocks = VTEditBlockDlg::GetSingletonBlockEditor(&x, launcher.list, false, false, false);
            editor = blocks;
            frame = &blocks->Frame();
        }
        ASSERT_NE(editor, nullptr) << opening.what;
        std::vector<std::string> faults;
        dialogs.Then([&](wxDialog&) {
            for (size_t page = 0; page < frame->m_Notebook->GetPageCount(); ++page) {
                frame->m_Notebook->SetSelection(page);
                TestSupport::DeliverInput();
                // CutOffControls returns text naming the controls that do not show whole. Empty
                // text means none, and one entry is recorded per page.
                faults.push_back(TestSupport::CutOffControls(editor).utf8_string());
                // When window 10043 is on screen, the size, minimum size and best size of it and
                // each of its parents are printed to stderr. This adds output only and affects no
                // check.
                if (wxWindow* h = editor->FindWindow(10043))
                    if (h->IsShownOnScreen())
                        for (wxWindow* w = h; w; w = w->GetParent())
                            fprintf(stderr, "CHAIN %s size %dx%d min %dx%d best %dx%d\n",
                                    (const char*)wxString(w->GetClassInfo()->GetClassName()).utf8_str(), w->GetSize().x,
                                    w->GetSize().y, w->GetEffectiveMinSize().x, w->GetEffectiveMinSize().y,
                                    w->GetBestSize().x, w->GetBestSize().y);
            }
            TestSupport::ClickWindow(frame->m_Cancel);
        });
        EXPECT_EQ(editor->ShowModal(), wxID_CANCEL) << opening.what;
        // Checked after ShowModal returns, one expectation per page, so a failure names its page.
        for (size_t page = 0; page < faults.size(); ++page)
            EXPECT_EQ(faults[page], "") << opening.what << ", page " << page;
    }
}

// In the trial editor, the rules page's list and its gears button are stops of Tab,
// and Space on a rule attaches and detaches it as a click does.
TEST(BlockTrialEditors, TheRulesPageIsWorkedByKeysInTheTrialEditor)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    VTTrial* p1 = f.practice->GetUsedTrial(0);
    VTRule* again = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Again", &x, VTRule::kKindTrials, {},
                                                                                  false, false);
    Launcher launcher;
    DialogQueue dialogs;
    VTEditTrialDlg* editor = launcher.OpenTrialEditor(x, 0);
    ASSERT_NE(editor, nullptr);
    dialogs.Then([&](wxDialog&) {
        BlockTrialFrameParts& frame = editor->Frame();
        // Focus goes to the notebook first, so Ctrl+Page Down changes its page.
        ASSERT_TRUE(Keyboard::Focus(frame.m_Notebook));
        const int rulesPage = frame.m_Notebook->FindPage(frame.m_Rules);
        // Up to six presses, each repeated until the page changes, stopping once the rules page is
        // selected.
        for (int press = 0; press < 6 && frame.m_Notebook->GetSelection() != rulesPage; ++press) {
            const int before = frame.m_Notebook->GetSelection();
            Keyboard::PressUntil(XK_Page_Down, Keyboard::Control,
                                 [&] { return frame.m_Notebook->GetSelection() != before; });
        }
        ASSERT_EQ(frame.m_Notebook->GetSelection(), rulesPage);
        EXPECT_TRUE(Keyboard::TabTo(frame.m_Rules->GetGears())) << "the gears button is out of the Tab order";
        VTListCtrlCheckableSimple* list = frame.m_Rules->GetList();
        ASSERT_TRUE(Keyboard::TabTo(list)) << "the rule list is out of the Tab order";
        // The first rule's mark before Space, to see it flip.
        const bool was = list->IsChecked(0);
        EXPECT_TRUE(Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return list->IsChecked(0) != was; }));
        // The trial changes on the keypress itself, before OK.
        EXPECT_EQ(p1->UsesRule(again), !was) << "the trial follows the mark at once";
        TestSupport::ClickWindow(frame.m_OK);
    });
    ASSERT_EQ(editor->ShowModal(), wxID_OK) << TestSupport::LogAsText();
    // This holds only if the first row started unmarked, so that Space attached the rule and OK
    // kept it.
    EXPECT_TRUE(p1->UsesRule(again));
}

// Tab walks every page of the block and the trial editor and stops only at controls
// that do something: not at the heading's panels, the at-a-glance strip or the List
// Access page's illustration.
TEST(BlockTrialEditors, TabStopsOnlyAtControlsThatDoSomething)
{
    TestSupport::ClearLog();
    Fixture::TwoBlocks f;
    VTExperiment& x = f.experiment;
    Launcher launcher;
    // Both editor types are tested, each with its own dialog queue and modal run.
    for (VTElementType type : {ElementType::Block, ElementType::Trial}) {
        DialogQueue dialogs;
        wxDialog* editor = nullptr;
        BlockTrialFrameParts* frame = nullptr;
        if (type == ElementType::Trial) {
            VTEditTrialDlg* trials = launcher.OpenTrialEditor(x, 0);
            editor = trials;
            frame = &trials->Frame();
        } else {
            VTEditBlockDlg* blocks = launcher.OpenBlockEditor(x, 0);
            editor = blocks;
            frame = &blocks->Frame();
        }
        ASSERT_NE(editor, nullptr);
        std::vector<std::string> idle;
        dialogs.Then([&](wxDialog&) {
            for (size_t page = 0; page < frame->m_Notebook->GetPageCount(); ++page) {
                frame->m_Notebook->SetSelection(page);
                // Layout settles before the notebook is focused, so the page's Tab stops can be
                // walked.
                EditorLaunch::Settle();
                ASSERT_TRUE(Keyboard::Focus(frame->m_Notebook));
                // IdleStops keeps only the stops that do nothing; an empty string for a page is a
                // pass.
                idle.push_back(Keyboard::IdleStops(Keyboard::TabStops()).utf8_string());
            }
            TestSupport::ClickWindow(frame->m_Cancel);
        });
        EXPECT_EQ(editor->ShowModal(), wxID_CANCEL);
        for (size_t page = 0; page < idle.size(); ++page)
            EXPECT_EQ(idle[page], "") << (type == ElementType::Block ? "block" : "trial") << " editor, page " << page;
    }
}
