// The event editor's Feedback page, worked through its controls: the conditions
// offered (seven, then one per response), checking and unchecking, reordering,
// hiding unused conditions, the reaction-time threshold in the row text, the time-
// limit warning, action rows written at idle time only after the user edited them, a
// feedback whose response is gone, and a condition with more actions than rows; the
// conditions checked from the keyboard alone; an action naming an event a document
// no longer holds, and a feedback for a response it no longer holds, opened, shown,
// saved and run.

#include "EventEditorFixture.h"
#include "RuleRowEvents.h"

#include <RulesCriteriaActions/EventFeedbackPanel.h>
#include <RulesCriteriaActions/PanelForActionsRows.h>
#include <RulesCriteriaActions/RuleMenuTables.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTFeedback.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTParticipantGroup.h>

#include <wx/bmpbuttn.h>
#include <wx/checklst.h>
#include <wx/notebook.h>

#include "EveryoneRun.h"
#include "FixtureExperiment.h"
#include "KeyboardDriver.h"
#include "RuleForms.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <X11/keysym.h>

#include <climits>

namespace {

// "Skip remaining events in trial", offered to feedback actions.
constexpr int kSkipRemainingEventsMenuId = 15036;

// Fixture for the Feedback page tests. Each helper drives the page as a user would, by turning to
// the tab, selecting or toggling a row, or pressing an arrow button, and then calls
// EditorDriver::Settle, so the page's handlers have run before a test reads its state.
class FeedbackPage : public EventEditor
{
protected:
    // The page in front, as a user turns to it.
    static EventFeedbackPanel* Page(VTEditEventDlg& d)
    {
        // The page is expected to be shown on screen only once its tab is in front. EXPECT_TRUE
        // does not stop the test, so a null or hidden page is still returned to the caller.
        ShowTab(d, VTEditEventDlg::kFeedbackTab);
        EventFeedbackPanel* page = d.GetFeedbackPanel();
        EXPECT_TRUE(page && page->IsShownOnScreen());
        return page;
    }
    static std::vector<wxString> Rows(EventFeedbackPanel* page)
    {
        // Every row's text is read in list order, checked or not, so a test can compare the whole
        // list in one expectation.
        std::vector<wxString> rows;
        for (unsigned i = 0; i < page->ConditionList()->GetCount(); ++i)
            rows.push_back(page->ConditionList()->GetString(i));
        return rows;
    }
    static int RowNamed(EventFeedbackPanel* page, const wxString& text)
    {
        // The search is case-sensitive. It returns wxNOT_FOUND (-1) when no row has that text,
        // which Select and Toggle then reject with their ASSERT_GE.
        return page->ConditionList()->FindString(text, true);
    }
    // A row selected as the list reports a click on it.
    static void Select(EventFeedbackPanel* page, int row)
    {
        wxCheckListBox* list = page->ConditionList();
        ASSERT_GE(row, 0);
        // In wxWidgets, SetSelection does not send an event. The wxEVT_LISTBOX a click would
        // produce is therefore built and processed here by hand, so the page's selection handler
        // runs.
        list->SetSelection(row);
        wxCommandEvent picked(wxEVT_LISTBOX, list->GetId());
        picked.SetEventObject(list);
        picked.SetInt(row);
        list->ProcessWindowEvent(picked);
        EditorDriver::Settle();
    }
    // A row's box toggled as the list reports a click on it.
    static void Toggle(EventFeedbackPanel* page, int row)
    {
        wxCheckListBox* list = page->ConditionList();
        ASSERT_GE(row, 0);
        list->SetSelection(row);
        // The box is flipped before the event is sent, so the handler reads the new state, as it
        // would after a real click. Selecting the row first matches a click that lands on it.
        list->Check(unsigned(row), !list->IsChecked(unsigned(row)));
        wxCommandEvent toggled(wxEVT_CHECKLISTBOX, list->GetId());
        toggled.SetEventObject(list);
        toggled.SetInt(row);
        list->ProcessWindowEvent(toggled);
        EditorDriver::Settle();
    }
    template <class W>
    static W* Control(EventFeedbackPanel* page, int id)
    {
        // Returns null when no child window has that id, or when it is of another type.
        return dynamic_cast<W*>(page->FindWindow(id));
    }
    static int BookPage(EventFeedbackPanel* page, int id)
    {
        // Reports which page of the choice book with that id is in front. The book is dereferenced
        // unchecked, so the id must name one.
        return Control<Orbisk::OrbiskChoiceBookWithHiddenCtrl>(page, id)->GetSelection();
    }
    // The row of the focused condition list chosen with the arrow keys.
    static void SelectByArrows(wxCheckListBox* list, int row)
    {
        ASSERT_GE(row, 0);
        // Moves one row per press, down or up towards the target. The condition passed to
        // PressUntil holds at once. The loop gives up after 20 presses, and the assertion that
        // follows then reports that the arrows did not move.
        for (int i = 0; i < 20 && list->GetSelection() != row; ++i)
            Keyboard::PressUntil(list->GetSelection() < row ? XK_Down : XK_Up, Keyboard::Plain, [&] { return true; });
        ASSERT_EQ(list->GetSelection(), row) << "the arrows do not move in the conditions";
    }
    static void ClickArrow(EventFeedbackPanel* page, int id)
    {
        auto* button = Control<wxBitmapButton>(page, id);
        ASSERT_NE(button, nullptr);
        // The arrow buttons get their enabled state through update-UI handling, so the page's UI
        // is refreshed on every poll. Clicking a hidden or disabled button would test nothing.
        ASSERT_TRUE(TestSupport::WaitUntil([&] {
            page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
            return button->IsShownOnScreen() && button->IsEnabled();
        })) << "the arrow is not offered";
        TestSupport::ClickWindow(button);
        EditorDriver::Settle();
    }
    static bool ArrowEnabled(EventFeedbackPanel* page, int id)
    {
        // Refreshes the UI before reading, since the enabled state is only set during UI updates.
        page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return Control<wxBitmapButton>(page, id)->IsEnabled();
    }
    static std::vector<std::pair<int, int>> Conditions(const VTFeedbackSet& set)
    {
        std::vector<std::pair<int, int>> conditions;
        // Reduces a feedback set to (condition type, response id) pairs in stored order, which is
        // what each test compares after OK. The expectations use -1 as the response id of
        // conditions not tied to a response.
        for (std::size_t i = 0; i < set.Size(); ++i)
            conditions.emplace_back(int(set[i]->GetConditionType()), set[i]->GetResponseID());
        return conditions;
    }
    static const VTFeedback* Find(const VTEvent* event, int type, int response = -1)
    {
        // The default response of -1 matches how these tests store conditions not tied to a
        // response. The result is null when the event has no such feedback.
        return event->GetFeedbackSet().GetFeedbackByConditionTypeAndResponseId_CanReturnNull(type, response);
    }
};

// Row texts as the condition list shows them, used with RowNamed and in row comparisons.
const wxString kCorrect = "The response is correct";
const wxString kIncorrect = "The response is not correct";
const wxString kNoResponse = "There is no response after the event's time limit has elapsed";
const wxString kTooSlow = "The reaction time is too slow";
const wxString kAlways = "Always, at the end of the event";

}  // namespace

TEST_F(FeedbackPage, SevenConditionsAndOnePerResponseAreOfferedAndACheckedOneMovesToTheTop)
{
    // The event is added before any response exists, so only the seven fixed conditions are
    // listed, and the page starts on "No feedbacks".
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    EventEditorHook bare([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        EXPECT_EQ(Rows(page),
                  (std::vector<wxString>{kCorrect, kIncorrect, kNoResponse, kTooSlow, "The reaction time is too quick",
                                         kAlways, "When there is a response"}));
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::kNoFeedbacksPage);
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    // Launch reports whether the editor was closed with OK, so Cancel yields false.
    EXPECT_FALSE(Launch(false, bare));

    // With two responses, one row per response follows the seven fixed ones in response order,
    // which gives nine rows: "Left" at row 7 and "Right" at row 8.
    AddResponse("Left");
    VTResponse* right = AddResponse("Right");
    EventEditorHook edit([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        const std::vector<wxString> rows = Rows(page);
        ASSERT_EQ(rows.size(), 9u);
        EXPECT_EQ(rows[7], "When response is \"Left\"");
        EXPECT_EQ(rows[8], "When response is \"Right\"");
        // The first condition switched on goes to the top with the hint.
        Toggle(page, 8);
        EXPECT_TRUE(page->ConditionList()->IsChecked(0));
        EXPECT_EQ(page->ConditionList()->GetSelection(), 0);
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::kHaveFeedbacksPage);
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_REORDER_BOOK), EventFeedbackPanel::kOnlyOneConditionPage);
        // Row 3 is an unused condition, and selecting it brings the arrows page up.
        Select(page, 3);
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_REORDER_BOOK), EventFeedbackPanel::kArrowsPage);
        // Checking "Always" puts a second condition in use. The row count stays nine, because
        // checking reorders rows and never adds or removes any.
        Toggle(page, RowNamed(page, kAlways));
        EXPECT_EQ(page->ConditionList()->GetCount(), 9u);
        // Switching the last one off returns to "No feedbacks".
        Toggle(page, RowNamed(page, kAlways));
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::kHaveFeedbacksPage);
        Toggle(page, 0);
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::kNoFeedbacksPage);
        Toggle(page, RowNamed(page, "When response is \"Right\""));
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    // A particular-response feedback is stored with the response's id instead of -1.
    EXPECT_EQ(Conditions(event->GetFeedbackSet()),
              (std::vector<std::pair<int, int>>{{VTFeedback::ParticularResponse, int(right->GetID())}}));
}

TEST_F(FeedbackPage, ConditionsCheckedByKeysAreSelectedWithTheirActionsAndStored)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    EventEditorHook edit([&](VTEditEventDlg& d) {
        // Every step of this test uses keys only, from turning to the tab to pressing OK.
        TurnToTabByKeys(d, VTEditEventDlg::kFeedbackTab);
        EventFeedbackPanel* page = d.GetFeedbackPanel();
        wxCheckListBox* list = page->ConditionList();
        ASSERT_TRUE(Keyboard::TabTo(list)) << "the conditions are out of the Tab order";
        // The first action row's left side is expected to be enabled while the selected row is a
        // checked condition, and greyed otherwise.
        auto actionsEnabled = [&] { return page->ActionsPanel()->m_Rows[0]->LeftSide()->IsEnabled(); };
        // Arrows move, Space checks: the condition goes to the top and stays selected.
        auto checkByKeys = [&](const wxString& name, int rowAfter) {
            SelectByArrows(list, RowNamed(page, name));
            ASSERT_TRUE(
                Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return RowNamed(page, name) == rowAfter; }));
            EditorDriver::Settle();
            EXPECT_TRUE(list->IsChecked(unsigned(rowAfter)));
            EXPECT_EQ(list->GetSelection(), rowAfter) << "the highlight left the condition just checked";
            EXPECT_TRUE(actionsEnabled()) << "the actions of the condition just checked stay greyed";
        };
        checkByKeys(kIncorrect, 0);
        checkByKeys(kAlways, 1);
        wxWindow* ok = EditorDriver::Find(d, "wxID_OK");
        ASSERT_TRUE(Keyboard::TabTo(ok));
        // Space on the focused OK button closes the dialog, and the loop waits until it is hidden.
        Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return !d.IsShown(); });
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    // The stored order is the order in which the conditions were checked.
    EXPECT_EQ(Conditions(event->GetFeedbackSet()),
              (std::vector<std::pair<int, int>>{{VTFeedback::Incorrect, -1}, {VTFeedback::Always, -1}}));
}

TEST_F(FeedbackPage, ReorderingMovesTheSelectedFeedbackAndTheArrowsStopAtTheEnds)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    EventEditorHook edit([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        // Checking in this order places the three conditions at rows 0, 1 and 2 in the same order,
        // as the assertion below confirms.
        for (const wxString& name : {kCorrect, kIncorrect, kAlways}) Toggle(page, RowNamed(page, name));
        std::vector<wxString> rows = Rows(page);
        ASSERT_EQ(std::vector<wxString>(rows.begin(), rows.begin() + 3),
                  (std::vector<wxString>{kCorrect, kIncorrect, kAlways}));
        // Row 0 cannot move up. Row 2 is the last condition in use, so it cannot move down. Row 4
        // is unused, so neither arrow is enabled for it.
        Select(page, 0);
        EXPECT_FALSE(ArrowEnabled(page, EventFeedbackPanel::ID_MOVE_UP));
        EXPECT_TRUE(ArrowEnabled(page, EventFeedbackPanel::ID_MOVE_DOWN));
        Select(page, 2);
        EXPECT_FALSE(ArrowEnabled(page, EventFeedbackPanel::ID_MOVE_DOWN)) << "the last condition in use";
        Select(page, 4);
        EXPECT_FALSE(ArrowEnabled(page, EventFeedbackPanel::ID_MOVE_UP)) << "an unused condition";
        EXPECT_FALSE(ArrowEnabled(page, EventFeedbackPanel::ID_MOVE_DOWN));

        // Trace: the order is [Correct, Incorrect, Always]. Moving row 2 up gives [Correct,
        // Always, Incorrect] with row 1 selected. Moving up again gives [Always, Correct,
        // Incorrect].
        Select(page, 2);
        ClickArrow(page, EventFeedbackPanel::ID_MOVE_UP);
        EXPECT_EQ(page->ConditionList()->GetSelection(), 1) << "the moved condition stays selected";
        ClickArrow(page, EventFeedbackPanel::ID_MOVE_UP);
        EXPECT_EQ(page->ConditionList()->GetStringSelection(), kAlways);
        rows = Rows(page);
        EXPECT_EQ(std::vector<wxString>(rows.begin(), rows.begin() + 3),
                  (std::vector<wxString>{kAlways, kCorrect, kIncorrect}));
        // Moving "Always" down from row 0 gives [Correct, Always, Incorrect], which is the order
        // OK stores.
        ClickArrow(page, EventFeedbackPanel::ID_MOVE_DOWN);
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    EXPECT_EQ(Conditions(event->GetFeedbackSet()),
              (std::vector<std::pair<int, int>>{
                  {VTFeedback::Correct, -1}, {VTFeedback::Always, -1}, {VTFeedback::Incorrect, -1}}));
}

TEST_F(FeedbackPage, HidingUnusedConditionsListsOnlyThoseInUseUnlessNoneIs)
{
    AddEvent("Probe", EventPlugIn::Text);
    EventEditorHook edit([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        // With "The response is not correct" in use, hiding unused conditions leaves only its row.
        Toggle(page, RowNamed(page, kIncorrect));
        EditorDriver::Click(d, "Hide unused conditions checkbox");
        EXPECT_EQ(Rows(page), std::vector<wxString>{kIncorrect});
        // Unchecking the only condition in use leaves none. All seven conditions are listed again
        // even though hiding stays on, and the page returns to "No feedbacks".
        Toggle(page, 0);
        EXPECT_EQ(page->ConditionList()->GetCount(), 7u) << "with none in use every condition is listed";
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_FEEDBACK_BOOK), EventFeedbackPanel::kNoFeedbacksPage);
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, edit));
}

TEST_F(FeedbackPage, TheThresholdIsWrittenAsTypedIntoTheRowTextAndNeverOverflows)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    EventEditorHook edit([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        // The checked condition moves to row 0, and the parameter book shows the reaction-time
        // field for it.
        Toggle(page, RowNamed(page, kTooSlow));
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_PARAMETER_BOOK), EventFeedbackPanel::kReactionTimePage);
        auto* field = Control<wxTextCtrl>(page, EventFeedbackPanel::ID_REACTION_TIME);
        ASSERT_TRUE(field && field->IsEnabled());
        // The row text is kept from before typing, to show that typing changes it.
        const wxString before = page->ConditionList()->GetString(0);
        RuleRows::TypeInto(field, "350");
        // WorkingEvent is the editor's working copy. Its first feedback is the one just checked,
        // since checked conditions lead the list.
        const VTFeedback* slow = d.WorkingEvent().GetFeedbackSet()[0];
        EXPECT_EQ(slow->m_ReactionTimeThresholdMs, 350);
        wxString expected;
        // The expected text is built by the feedback itself, so the test checks that the row
        // follows the threshold without spelling out the format.
        slow->BuildString(expected);
        EXPECT_NE(page->ConditionList()->GetString(0), before);
        EXPECT_EQ(page->ConditionList()->GetString(0), expected);
        EXPECT_TRUE(page->ConditionList()->IsChecked(0));
        // Characters other than digits are not taken.
        RuleRows::TypeInto(field, "99999999999");
        EXPECT_EQ(slow->m_ReactionTimeThresholdMs, INT32_MAX);
        field->SetFocus();
        field->SetInsertionPointEnd();
        // The minus sign and the point are typed at the end of the text, which is left unchanged.
        wxUIActionSimulator().Text("-.");
        TestSupport::DeliverInput();
        EXPECT_EQ(field->GetValue(), "99999999999");
        // 420 is the last value typed, and it is the one checked after OK.
        RuleRows::TypeInto(field, "420");

        // The time-limit condition warns while the event has no time limit.
        Toggle(page, RowNamed(page, kNoResponse));
        // The no-response condition is now checked as well, so it is stored along with "too slow"
        // on OK.
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_PARAMETER_BOOK), EventFeedbackPanel::kTimeLimitWarningPage);
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    ASSERT_NE(Find(event, VTFeedback::TooSlow), nullptr);
    // The stored threshold is the last one typed, not an earlier one.
    EXPECT_EQ(Find(event, VTFeedback::TooSlow)->m_ReactionTimeThresholdMs, 420);

    // With the event's end and presentation settings changed, the same condition is expected to
    // show no parameter page, and the delayed note is expected to be shown.
    event->AcceptEndEventSettings(false, true, false, true);
    event->SetWhenToPresentFeedback(true);
    EventEditorHook withLimit([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        Select(page, RowNamed(page, kNoResponse));
        EXPECT_EQ(BookPage(page, EventFeedbackPanel::ID_PARAMETER_BOOK), EventFeedbackPanel::kNoParameterPage);
        EXPECT_TRUE(page->FindWindow(EventFeedbackPanel::ID_DELAYED_NOTE)->IsShown());
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, withLimit));
}

TEST_F(FeedbackPage, ActionRowsAreStoredAtIdleTimeOnlyAfterTheUserEditsThem)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    // The modified flag is cleared so that any later change to it can only come from the editor.
    experiment->Modify(false);
    // Each flag starts at the opposite of what the test expects, so a hook that stops early fails
    // the checks below.
    bool modifiedBeforeEdit = true, storedBeforeEdit = true, storedAfterIdle = false;
    EventEditorHook edit([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        Toggle(page, RowNamed(page, kCorrect));
        const VTFeedback* correct = d.WorkingEvent().GetFeedbackSet()[0];
        TestSupport::DeliverInput();
        // After "correct" is checked and pending input has run, the document is still unmodified
        // and no actions are stored.
        modifiedBeforeEdit = experiment->IsModified();
        storedBeforeEdit = correct->GetActionList().Size() != 0;
        // The first action row's left side is set from the menu, using the skip-remaining-events
        // item id declared at the top.
        RuleRows::PickLeftSide(page->ActionsPanel()->m_Rows[0], kSkipRemainingEventsMenuId);
        // No further event: the next idle time writes the rows.
        storedAfterIdle = TestSupport::WaitUntil([&] { return correct->GetActionList().Size() == 1; });
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    EXPECT_FALSE(modifiedBeforeEdit) << "switching a condition on writes no actions";
    EXPECT_FALSE(storedBeforeEdit);
    EXPECT_TRUE(storedAfterIdle);
    const VTFeedback* correct = Find(event, VTFeedback::Correct);
    ASSERT_NE(correct, nullptr);
    ASSERT_EQ(correct->GetActionList().Size(), 1u);
    // That menu item is stored as a trial-flow action whose operation skips the remaining events.
    EXPECT_EQ(correct->GetActionList().GetForms()[0].actionType, RuleCode::ActionTrialFlow);
    EXPECT_EQ(correct->GetActionList().GetForms()[0].operation, RuleCode::FlowSkipRemainingEvents);

    // Looking at the stored condition rewrites nothing and leaves the document unmodified.
    experiment->Modify(false);
    // The address of the stored action list is kept, so after Cancel the test can check that the
    // list object itself was not replaced.
    const VTActionList* before = &Find(event, VTFeedback::Correct)->GetActionList();
    bool modifiedByLooking = true, sameList = false;
    EventEditorHook look([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        const VTFeedback* shown = d.WorkingEvent().GetFeedbackSet()[0];
        // The working copy's list address is compared after the condition is selected and the tab
        // is turned away and back, to check that showing the rows does not replace the list.
        const VTActionList* original = &shown->GetActionList();
        Select(page, 0);
        TestSupport::DeliverInput();
        ShowTab(d, 0);
        ShowTab(d, VTEditEventDlg::kFeedbackTab);
        TestSupport::DeliverInput();
        modifiedByLooking = experiment->IsModified();
        sameList = &shown->GetActionList() == original;
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, look));
    EXPECT_FALSE(modifiedByLooking);
    EXPECT_TRUE(sameList) << "the shown condition's actions were replaced";
    EXPECT_EQ(&Find(event, VTFeedback::Correct)->GetActionList(), before);
}

TEST_F(FeedbackPage, AFeedbackWhoseResponseIsGoneIsListedAndCanBeRemoved)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    VTResponse* gone = AddResponse("Gone");
    // The three feedbacks are stored in the order Correct, the response about to be removed,
    // Always.
    event->GetFeedbackSet().AddFeedback(new VTFeedback(experiment.get(), VTFeedback::Correct, 0, -1));
    event->GetFeedbackSet().AddFeedback(
        new VTFeedback(experiment.get(), VTFeedback::ParticularResponse, 0, int(gone->GetID())));
    event->GetFeedbackSet().AddFeedback(new VTFeedback(experiment.get(), VTFeedback::Always, 0, -1));
    // The id is read before the response is removed.
    const int goneID = int(gone->GetID());
    // Gone without its links cleaned up, as in a document written elsewhere.
    dynamic_cast<VTElementsList_Concrete&>(experiment->GetElementsOfType(ElementType::Response)).DeleteElement(gone);
    EventEditorHook edit([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        const std::vector<wxString> rows = Rows(page);
        ASSERT_GE(rows.size(), 3u);
        wxString orphanText;
        // The text expected for the orphaned feedback is built by the feedback itself, since the
        // response it names can no longer supply a name.
        d.WorkingEvent().GetFeedbackSet()[1]->BuildString(orphanText);
        EXPECT_EQ(rows[1], orphanText);
        EXPECT_TRUE(page->ConditionList()->IsChecked(1));
        EXPECT_EQ(rows[2], kAlways) << "rows and feedbacks stay matched after it";
        // Moving the last one up exchanges it with the one whose response is gone.
        Select(page, 2);
        ClickArrow(page, EventFeedbackPanel::ID_MOVE_UP);
        EXPECT_EQ(Rows(page)[1], kAlways);
        // Unchecking the orphan at row 2 removes it. With no response left in the document, only
        // the seven fixed rows remain.
        Toggle(page, 2);
        EXPECT_EQ(Rows(page).size(), 7u) << "removed and not offered again";
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    EXPECT_EQ(Conditions(event->GetFeedbackSet()),
              (std::vector<std::pair<int, int>>{{VTFeedback::Correct, -1}, {VTFeedback::Always, -1}}));
    // The removed feedback is looked up by its old response id to confirm it is gone.
    EXPECT_EQ(Find(event, VTFeedback::ParticularResponse, goneID), nullptr);
}

// OK checks the feedbacks' action rows: "Set trial level", picked by keys in an
// experiment without trial variables, names no variable; OK is refused naming the
// feedback, the row and what it lacks, the editor stays on the Feedback page, and the
// event keeps no such action.
TEST_F(FeedbackPage, AnActionWithoutATrialVariableIsRefusedByOK)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    bool stillOpen = false;
    int tab = -1;
    EventEditorHook edit([&](VTEditEventDlg& d) {
        TurnToTabByKeys(d, VTEditEventDlg::kFeedbackTab);
        EventFeedbackPanel* page = Page(d);
        Toggle(page, RowNamed(page, kAlways));
        // The dialog is focused first so that the key presses below reach the action row.
        ASSERT_TRUE(Keyboard::Focus(&d));
        RuleRows::PickLeftSideByKeys(page->ActionsPanel()->m_Rows[0], 5, RuleMenuId::SetLevel);
        wxWindow* ok = EditorDriver::Find(d, "wxID_OK");
        ASSERT_TRUE(Keyboard::TabTo(ok));
        Keyboard::Press(XK_space);
        // Waits until the editor has reported a message. The hook's messages collect what the
        // editor reports while it is open.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !edit.messages.empty(); }));
        EditorDriver::Settle();
        // The dialog's state is read before Cancel, since the refusal is expected to leave it
        // open. The tab index is -1 if no notebook is found.
        stillOpen = d.IsShown();
        auto* book = dynamic_cast<wxNotebook*>(EditorDriver::Find(d, "notebook"));
        tab = book ? book->GetSelection() : -1;
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, edit)) << TestSupport::LogAsText();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(tab, VTEditEventDlg::kFeedbackTab);
    // Exactly one message is expected, naming the feedback by its row text and the action row
    // counted from 1.
    ASSERT_EQ(edit.messages.size(), 1u);
    EXPECT_EQ(edit.messages[0], "Feedback \"Always, at the end of the event\": Action row 1, \"Set trial level\", has "
                                "no trial variable chosen: choose the variable whose level it sets.");
    // OK was refused and the editor was then cancelled, so the event keeps no "Always" feedback at
    // all.
    EXPECT_EQ(Find(event, VTFeedback::Always), nullptr) << "Cancel left the event as it was";
}

TEST_F(FeedbackPage, AConditionWithMoreActionsThanRowsIsShownReadOnlyAndKeptWhole)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    // Thirteen "exit experiment" forms make one action list, longer than the page's action rows in
    // this test's setup.
    std::vector<OrderFormForActionCreation> forms(13);
    for (auto& form : forms) form.actionType = RuleCode::ActionExitExperiment;
    auto* always = new VTFeedback(experiment.get(), VTFeedback::Always, 0, -1);
    always->SetActionList(ActionFactory::MakeActionListFromOrderForms(experiment.get(), forms, "", int(forms.size())));
    event->GetFeedbackSet().AddFeedback(always);
    experiment->Modify(false);
    EventEditorHook look([&](VTEditEventDlg& d) {
        EventFeedbackPanel* page = Page(d);
        Select(page, 0);
        PanelForActionsRows* rows = page->ActionsPanel();
        // The rows panel reports the overflow and shows the actions read-only, so the left side of
        // the first row is disabled.
        EXPECT_TRUE(rows->IsReadOnlyOverflow());
        EXPECT_FALSE(rows->m_Rows[0]->LeftSide()->IsEnabled()) << "the rows are read-only";
        TestSupport::DeliverInput();
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, look)) << TestSupport::LogAsText();
    // OK stores the list with all thirteen actions, not just those that fit the rows.
    EXPECT_EQ(Find(event, VTFeedback::Always)->GetActionList().Size(), 13u) << "nothing was cut";
}

// A document whose feedback presents an event it no longer holds (removed by another
// program): opening keeps the action with a warning, the Feedback page shows the event
// as missing and OK gives the action back unchanged; saved and reopened it is still
// there, and the run is refused naming the feedback and the event, as a rule's would be.
TEST_F(FeedbackPage, AnActionNamingAMissingEventIsKeptShownMissingAndRefusedByTheRun)
{
    VTExperiment& x = *experiment;
    // Builds a runnable document. "Target" has an "Always" feedback presenting "Shown". Trial T
    // uses "Target", block B uses T, and the "Everyone" group runs all blocks.
    VTEvent* target = Fixture::TextEvent(x, "Target", "look", 200);
    VTEvent* shown = Fixture::TextEvent(x, "Shown", "seen", 40);
    const int shownID = int(shown->GetID());
    auto* always = new VTFeedback(&x, VTFeedback::Always, 0, -1);
    always->SetActionList(ActionFactory::MakeActionListFromOrderForms(
        &x, {RuleForms::Action(RuleCode::ActionPresentEvent, shownID)}, "", 1));
    target->GetFeedbackSet().AddFeedback(always);
    VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
    trial->AddUsedEvent(target);
    Fixture::Add<VTBlock>(x, ElementType::Block, "B")->AddUsedTrial(trial);
    Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "Everyone")->m_RunAllBlocks = true;
    const wxString file = wxFileName(folder, "missing.vt6").GetFullPath();
    ASSERT_TRUE(x.OnSaveDocument(file)) << TestSupport::LogAsText();
    // Another program removed "Shown" without touching the feedback.
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(TestSupport::ReadWholeFile(file))).object();
    QJsonArray elements;
    for (const QJsonValue& el : root["elements"].toArray())
        if (el.toObject()["name"].toString() != "Shown") elements.append(el);
    root["elements"] = elements;
    ASSERT_TRUE(TestSupport::WriteWholeFile(file, QJsonDocument(root).toJson().toStdString()));

    // The list's items carry event pointers as data (see AppendWithData below), so it is emptied
    // before the old experiment is destroyed by the new assignment.
    list->DeleteAllItems();
    experiment = std::make_unique<VTExperiment>();
    // The log is cleared so that the warning looked for can only come from opening the file.
    TestSupport::ClearLog();
    ASSERT_TRUE(experiment->OnOpenDocument(file)) << TestSupport::LogAsText();
    // "Target" is the only event left in the document, hence index 0.
    VTEvent* opened = dynamic_cast<VTEvent*>(experiment->GetElementsOfType(ElementType::Event)[0]);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(TestSupport::LogContains(
        wxString::Format("The event \"Target\" (id %u) names the event with id %d, which does not exist; it is kept, "
                         "marked as missing, and a run refuses it until it is changed.",
                         unsigned(opened->GetID()), shownID),
        wxLOG_Warning))
        << TestSupport::LogAsText();
    // Returns the target id of the "Always" feedback's single action. It returns -2 when there is
    // no such feedback or it holds other than one action, a value that matches no id and not -1.
    auto presented = [&](const VTEvent& event) {
        const VTFeedback* f = Find(&event, VTFeedback::Always);
        return f && f->GetActionList().Size() == 1 ? f->GetActionList().GetForms()[0].target : -2;
    };
    EXPECT_EQ(presented(*opened), shownID);
    // The opened event is listed and selected for the editor to work on.
    list->AppendWithData("Target", reinterpret_cast<wxUIntPtr>(opened));
    list->SetSelection(0);

    wxString shownOperand;
    EventEditorHook look([&](VTEditEventDlg& d) {
        TurnToTabByKeys(d, VTEditEventDlg::kFeedbackTab);
        EventFeedbackPanel* page = d.GetFeedbackPanel();
        wxCheckListBox* conditions = page->ConditionList();
        ASSERT_TRUE(Keyboard::TabTo(conditions));
        // The stored feedback is the only condition in use, so it leads the list.
        ASSERT_EQ(RowNamed(page, kAlways), 0) << "the stored feedback is listed first";
        SelectByArrows(conditions, 0);
        EditorDriver::Settle();
        RuleComponentRowPanel* action = page->ActionsPanel()->m_Rows[0];
        // The row's operand choice is found by its window name inside the operand page currently
        // shown.
        auto* operand =
            dynamic_cast<wxChoice*>(action->OperandBook()->GetCurrentPage()->FindWindow("rule_rhs_choice1"));
        ASSERT_NE(operand, nullptr);
        shownOperand = operand->GetStringSelection();
        wxWindow* ok = EditorDriver::Find(d, "wxID_OK");
        ASSERT_TRUE(Keyboard::TabTo(ok));
        Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return !d.IsShown(); });
    });
    ASSERT_TRUE(Launch(false, look)) << TestSupport::LogAsText();
    // The missing event is shown by its id rather than by a name.
    EXPECT_EQ(shownOperand, wxString::Format("(missing: id %d)", shownID));
    EXPECT_EQ(presented(*opened), shownID) << "OK changed the missing event";

    // Saving again and reopening into a fresh experiment shows that the missing id survives a
    // second save.
    const wxString again = wxFileName(folder, "missing-again.vt6").GetFullPath();
    ASSERT_TRUE(experiment->OnSaveDocument(again)) << TestSupport::LogAsText();
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(again)) << TestSupport::LogAsText();
    EXPECT_EQ(presented(*dynamic_cast<VTEvent*>(reopened.GetElementsOfType(ElementType::Event)[0])), shownID);
    TestSupport::ClearLog();
    // The run is built from the reopened document. It fails, and the error names the feedback by
    // its row text and the event that holds it.
    VTCompiledExperiment compiled({});
    EXPECT_FALSE(Fixture::BuildRunOfEveryone(reopened, wxFileName(folder, "missing.txt").GetFullPath(), compiled));
    EXPECT_TRUE(TestSupport::LogContains(
        wxString::Format("cannot run: the feedback \"Always, at the end of the event\" of the event \"Target\" "
                         "presents the event with id %d, which no longer exists.",
                         shownID),
        wxLOG_Error))
        << TestSupport::LogAsText();
}

// A document whose event has a feedback for response 77, which it does not hold, with an
// "Increment counter" action: opening keeps the feedback with a warning, the Feedback
// page lists it with its response shown missing and OK gives it back whole; saved and
// reopened it is still there, and the run is refused naming the event, the feedback and
// the response's id.
TEST_F(FeedbackPage, AFeedbackForAMissingResponseIsKeptShownMissingAndRefusedByTheRun)
{
    VTExperiment& x = *experiment;
    VTEvent* probe = Fixture::TextEvent(x, "Probe", "look", 200);
    // A counter parameter is added so the action's target exists, leaving the response as the only
    // missing reference.
    OrderFormForParameterCreation score("Score", ParameterType::Counter);
    ASSERT_TRUE(x.GetParameters()->AddNewItem(score));
    // Precondition: the document holds no response 77, so the feedback refers to nothing from the
    // start.
    ASSERT_EQ(x.LookupElementByTypeAndID(ElementType::Response, 77), nullptr);
    auto* particular = new VTFeedback(&x, VTFeedback::ParticularResponse, 0, 77);
    particular->SetActionList(ActionFactory::MakeActionListFromOrderForms(
        &x, {RuleForms::ParameterAction("Score", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1)}, "", 1));
    probe->GetFeedbackSet().AddFeedback(particular);
    VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
    trial->AddUsedEvent(probe);
    Fixture::Add<VTBlock>(x, ElementType::Block, "B")->AddUsedTrial(trial);
    Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "Everyone")->m_RunAllBlocks = true;
    // A copy of the set as written is kept. Opening, OK and reopening are each compared against it
    // verbatim.
    const VTFeedbackSet written = probe->GetFeedbackSet();
    const wxString file = wxFileName(folder, "missing-response.vt6").GetFullPath();
    ASSERT_TRUE(x.OnSaveDocument(file)) << TestSupport::LogAsText();

    list->DeleteAllItems();
    experiment = std::make_unique<VTExperiment>();
    TestSupport::ClearLog();
    ASSERT_TRUE(experiment->OnOpenDocument(file)) << TestSupport::LogAsText();
    VTEvent* opened = dynamic_cast<VTEvent*>(experiment->GetElementsOfType(ElementType::Event)[0]);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(TestSupport::LogContains(
        wxString::Format("The event \"Probe\" (id %u) names the response with id 77, which does not exist; it is kept, "
                         "marked as missing, and a run refuses it until it is changed.",
                         unsigned(opened->GetID())),
        wxLOG_Warning))
        << TestSupport::LogAsText();
    // Opening must keep the feedback exactly as written even though its response does not exist.
    ASSERT_TRUE(opened->GetFeedbackSet().IsVerbatimEqual(written)) << "opening changed the feedback";
    list->AppendWithData("Probe", reinterpret_cast<wxUIntPtr>(opened));
    list->SetSelection(0);

    wxString shownRow;
    EventEditorHook look([&](VTEditEventDlg& d) {
        TurnToTabByKeys(d, VTEditEventDlg::kFeedbackTab);
        EventFeedbackPanel* page = d.GetFeedbackPanel();
        wxCheckListBox* conditions = page->ConditionList();
        ASSERT_TRUE(Keyboard::TabTo(conditions));
        SelectByArrows(conditions, 0);
        EditorDriver::Settle();
        shownRow = conditions->GetString(0);
        EXPECT_TRUE(conditions->IsChecked(0));
        // The first action row is expected to be enabled for this checked condition, which shows
        // that its actions are loaded.
        EXPECT_TRUE(page->ActionsPanel()->m_Rows[0]->LeftSide()->IsEnabled()) << "its actions are not shown";
        wxWindow* ok = EditorDriver::Find(d, "wxID_OK");
        ASSERT_TRUE(Keyboard::TabTo(ok));
        Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return !d.IsShown(); });
    });
    ASSERT_TRUE(Launch(false, look)) << TestSupport::LogAsText();
    // The missing response is named by its id in the row text, and the same text is used in the
    // run's error.
    EXPECT_EQ(shownRow, "When response is (missing: id 77)");
    EXPECT_TRUE(opened->GetFeedbackSet().IsVerbatimEqual(written)) << "OK changed the feedback";

    const wxString again = wxFileName(folder, "missing-response-again.vt6").GetFullPath();
    ASSERT_TRUE(experiment->OnSaveDocument(again)) << TestSupport::LogAsText();
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(again)) << TestSupport::LogAsText();
    const auto* kept = dynamic_cast<VTEvent*>(reopened.GetElementsOfType(ElementType::Event)[0]);
    ASSERT_NE(kept, nullptr);
    // The reopened document keeps the feedback and its action exactly as first written.
    EXPECT_TRUE(kept->GetFeedbackSet().IsVerbatimEqual(written)) << "saving lost the feedback";
    TestSupport::ClearLog();
    VTCompiledExperiment compiled({});
    // Building the run fails, and the logged error names the feedback, the event and response 77.
    EXPECT_FALSE(
        Fixture::BuildRunOfEveryone(reopened, wxFileName(folder, "missing-response.txt").GetFullPath(), compiled));
    EXPECT_TRUE(TestSupport::LogContains("cannot run: the feedback \"When response is (missing: id 77)\" of the event "
                                         "\"Probe\" is for the response with id 77, which no longer exists.",
                                         wxLOG_Error))
        << TestSupport::LogAsText();
}
