#include "EventFeedbackPanel.h"

#include "PanelForActionsRows.h"
#include "RuleRowCompleteness.h"

#include <DialogClasses/Interface_MasterVTObjectEditor.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTFeedback.h>
#include <VTPlugInCommon/VTSdkResponses.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/intl.h>
#include <wx/valtext.h>

wxIMPLEMENT_DYNAMIC_CLASS(Vantrel::EventFeedbackPanel, wxPanel);

namespace Vantrel {

namespace {

// More conditions in use than this and a selection keeps the rows above it in view.
constexpr int kConditionsShownWithoutScrolling = 6;

// The conditions offered to every event, in the order they are listed.
const std::pair<VTFeedback::Condition, const char*> kFixedConditions[] = {
    {VTFeedback::Correct, "The response is correct"},
    {VTFeedback::Incorrect, "The response is not correct"},
    {VTFeedback::NoResponseAfterTimeLimit, "There is no response after the event's time limit has elapsed"},
    {VTFeedback::TooSlow, "The reaction time is too slow"},
    {VTFeedback::TooQuick, "The reaction time is too quick"},
    {VTFeedback::Always, "Always, at the end of the event"},
    {VTFeedback::AnyResponse, "When there is a response"}};

std::unique_ptr<MasterConditionListItem> MakeItem(const wxString& name, int type, int responseID)
{
    auto item = std::make_unique<MasterConditionListItem>();
    item->m_Name = name;
    item->m_ConditionType = type;
    item->m_ResponseID = responseID;
    return item;
}

// The page's books move the focus into the page they turn to. While the user works
// the condition list from the keyboard, the focus stays in the list (the reaction-time
// field excepted, which takes it on purpose).
class KeepListFocus
{
public:
    KeepListFocus(wxWindow* list, wxWindow* allowed)
        : m_List(list), m_Allowed(allowed), m_Had(list && wxWindow::FindFocus() == list)
    {}
    ~KeepListFocus()
    {
        wxWindow* now = wxWindow::FindFocus();
        if (m_Had && now != m_List && now != m_Allowed) m_List->SetFocus();
    }
    KeepListFocus(const KeepListFocus&) = delete;
    KeepListFocus& operator=(const KeepListFocus&) = delete;

private:
    wxWindow* m_List;
    wxWindow* m_Allowed;
    bool m_Had;
};

}  // namespace

EventFeedbackPanel::EventFeedbackPanel(Interface_MasterVTObjectEditor* editor, VTExperiment* experiment,
                                       wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : m_Editor(editor), m_Experiment(experiment)
{
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, id, pos, size, style);
    FinishConstruction();
}

EventFeedbackPanel::~EventFeedbackPanel() = default;

void EventFeedbackPanel::FinishConstruction()
{
    Bind(wxEVT_LISTBOX, &EventFeedbackPanel::OnSelectCondition, this, ID_CONDITION_LIST);
    Bind(wxEVT_CHECKLISTBOX, &EventFeedbackPanel::OnClickConditionCheckbox, this, ID_CONDITION_LIST);
    Bind(wxEVT_UPDATE_UI, &EventFeedbackPanel::OnUpdateReorderButtons, this, ID_MOVE_UP);
    Bind(wxEVT_UPDATE_UI, &EventFeedbackPanel::OnUpdateReorderButtons, this, ID_MOVE_DOWN);
    Bind(wxEVT_BUTTON, &EventFeedbackPanel::OnConditionUp, this, ID_MOVE_UP);
    Bind(wxEVT_BUTTON, &EventFeedbackPanel::OnConditionDown, this, ID_MOVE_DOWN);
    Bind(wxEVT_CHECKBOX, &EventFeedbackPanel::OnClickedHideUnusedBox, this, ID_HIDE_UNUSED);
    Bind(wxEVT_TEXT, &EventFeedbackPanel::OnTimingValueChange, this, ID_REACTION_TIME);
    Bind(wxEVT_IDLE, &EventFeedbackPanel::OnIdle, this);

    m_ActionsPanel->PostDialogBlocksCreationLogic();
    m_ActionsPanel->SetOuterContainer(this);
    m_ActionsPanel->SetExperiment(m_Editor ? m_Editor->TheExperiment() : m_Experiment);
    m_ActionsPanel->m_ReportingEnabled = true;
    m_ActionsPanel->GotoNullState();
    m_ActionsPanel->PlayDeadAllRows(true);

    // Typed characters are tested one by one: only digits (and "E") get through.
    wxTextValidator digits(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_CHAR_LIST);
    digits.SetCharExcludes("-+e,.");
    m_ReactionTime->SetValidator(digits);
    PopulateControls();
}

// ---- What the page edits

VTEvent* EventFeedbackPanel::WorkingEvent() const
{
    return m_Editor ? dynamic_cast<VTEvent*>(m_Editor->TheTempObject()) : nullptr;
}

VTFeedbackSet* EventFeedbackPanel::FeedbackSet() const
{
    VTEvent* event = WorkingEvent();
    return event ? &event->GetFeedbackSet() : nullptr;
}

VTFeedback* EventFeedbackPanel::FeedbackOf(const MasterConditionListItem* item) const
{
    VTFeedbackSet* set = FeedbackSet();
    if (!item || !set) return nullptr;
    return set->GetFeedbackByConditionTypeAndResponseId_CanReturnNull(item->m_ConditionType, item->m_ResponseID);
}

MasterConditionListItem* EventFeedbackPanel::ItemAtRow(int row) const
{
    if (!m_ConditionList || row < 0 || unsigned(row) >= m_ConditionList->GetCount()) return nullptr;
    return static_cast<MasterConditionListItem*>(m_ConditionList->GetClientData(unsigned(row)));
}

int EventFeedbackPanel::CountFeedbacks() const
{
    VTFeedbackSet* set = FeedbackSet();
    return set ? int(set->Size()) : 0;
}

// ---- Filling the list

void EventFeedbackPanel::OnFocused() { PopulateControls(); }

void EventFeedbackPanel::PopulateControls()
{
    IfPossibleCommitActionListToSelectedFeedback();
    // Rows point at the items: the list lets go of them before they go.
    if (m_ConditionList) m_ConditionList->Clear();
    m_MasterList.clear();
    for (const auto& condition : kFixedConditions)
        m_MasterList.push_back(MakeItem(condition.second, condition.first, -1));
    VTExperiment* experiment = m_Editor ? m_Editor->TheExperiment() : m_Experiment;
    if (experiment)
        for (const auto& response : experiment->GetResponsesSummaryInfoList())
            m_MasterList.push_back(MakeItem(wxString::Format("%s \"%s\"", "When response is", response.name),
                                            VTFeedback::ParticularResponse, int(response.id)));
    RefreshConditionsControl(nullptr);
}

void EventFeedbackPanel::RefreshConditionsControl(MasterConditionListItem* select)
{
    VTFeedbackSet* set = FeedbackSet();
    m_ConditionList->Clear();
    for (auto& item : m_MasterList)
        item->m_InUse = set && set->IsConditionWithThisResponseIdUsed(item->m_ConditionType, item->m_ResponseID);

    // The feedbacks first, in the set's order: row i is feedback i.
    for (std::size_t i = 0; set && i < set->Size(); ++i) {
        VTFeedback* feedback = (*set)[i];
        const int type = int(feedback->GetConditionType());
        const int response = feedback->GetResponseID();
        MasterConditionListItem* item = nullptr;
        for (auto& candidate : m_MasterList)
            if (candidate->m_ConditionType == type && candidate->m_ResponseID == response) item = candidate.get();
        wxString text;
        feedback->BuildString(text);
        if (!item) {
            // Its response is gone: listed all the same, so it can be seen and removed.
            m_MasterList.push_back(MakeItem(text, type, response));
            item = m_MasterList.back().get();
            item->m_Orphan = true;
            item->m_InUse = true;
        }
        const int row = m_ConditionList->Append(text, item);
        m_ConditionList->Check(unsigned(row), true);
    }
    if (!(m_HideUnused->GetValue() && set && !set->IsEmpty()))
        for (auto& item : m_MasterList)
            if (!item->m_InUse && !item->m_Orphan) m_ConditionList->Append(item->m_Name, item.get());

    if (!m_ConditionList->IsEmpty()) {
        const int row = select ? GetControlIndexOfMasterListItem(select) : 0;
        if (row >= 0) m_ConditionList->SetSelection(row);
    }
    m_FeedbackBook->ChangeSelection(set && !set->IsEmpty() ? kHaveFeedbacksPage : kNoFeedbacksPage);
    VTEvent* event = WorkingEvent();
    m_DelayedNote->Show(event && event->GetWhenToPresentFeedback() != 0 &&
                        event->GetEndEventOption(EndEventOption::TimeLimit));
    // While the dialog is built, the notebook has not yet given this page its size: a
    // layout then would squeeze the actions' scroller below the height of its scroll
    // bar, and the toolkit would allocate it so when the dialog is shown. The page is
    // laid out when the notebook sizes it; once on screen, it is laid out at once.
    const wxSize page = GetSize();
    const wxSize needed = GetSizer() ? GetSizer()->GetMinSize() : wxSize();
    if ((page.x >= needed.x && page.y >= needed.y) || IsShownOnScreen()) Layout();
    wxCommandEvent none;
    OnSelectCondition(none);
}

int EventFeedbackPanel::GetControlIndexOfMasterListItem(const MasterConditionListItem* item) const
{
    for (unsigned row = 0; m_ConditionList && row < m_ConditionList->GetCount(); ++row)
        if (m_ConditionList->GetClientData(row) == item) return int(row);
    return -1;
}

int EventFeedbackPanel::NumberOfUserEnabledConditions() const
{
    int count = 0;
    for (const auto& item : m_MasterList)
        if (item->m_InUse) ++count;
    return count;
}

// ---- Selecting a condition

void EventFeedbackPanel::OnSelectCondition(wxCommandEvent&)
{
    KeepListFocus keep(m_ConditionList, m_ReactionTime);
    IfPossibleCommitActionListToSelectedFeedback();
    m_SelectedIndex = m_ConditionList->GetSelection();
    MasterConditionListItem* item = ItemAtRow(m_SelectedIndex);
    if (!m_MasterList.empty() && NumberOfUserEnabledConditions() > kConditionsShownWithoutScrolling &&
        m_SelectedIndex >= 0)
        m_ConditionList->EnsureVisible(std::max(0, m_SelectedIndex - 2));
    else if (!m_ConditionList->IsEmpty())
        m_ConditionList->EnsureVisible(0);

    VTFeedback* feedback = FeedbackOf(item);
    if (item) ManageConditionTypeChoice(item->m_ConditionType, feedback);
    if (feedback) {
        m_ActionsPanel->UseTheseActions(feedback->GetActionList().GetOrderFormsToShowActionsInGUI());
        m_ActionsPanel->PlayDeadAllRows(m_Editor && m_Editor->DialogIsLocked());
        m_NullState = false;
        m_ShownCondition = std::make_pair(item->m_ConditionType, item->m_ResponseID);
    } else {
        EnterNullState();
    }
    // Loading the rows is no edit of them.
    m_RowsChanged = false;
    m_ReorderBook->ChangeSelection(kArrowsPage);
}

void EventFeedbackPanel::EnterNullState()
{
    m_ShownCondition.reset();
    if (m_NullState) return;
    m_ActionsPanel->GotoNullState();
    m_ActionsPanel->PlayDeadAllRows(true);
    m_NullState = true;
}

void EventFeedbackPanel::ManageConditionTypeChoice(int conditionType, VTFeedback* feedback)
{
    m_ReactionTime->Enable(feedback != nullptr);
    VTEvent* event = WorkingEvent();
    switch (conditionType) {
        case VTFeedback::NoResponseAfterTimeLimit:
            m_ParameterBook->ChangeSelection(event && event->GetEndEventOption(EndEventOption::TimeLimit)
                                                 ? kNoParameterPage
                                                 : kTimeLimitWarningPage);
            break;
        case VTFeedback::TooSlow:
        case VTFeedback::TooQuick:
            // Shown without writing: only the user's typing changes the threshold.
            if (feedback) m_ReactionTime->ChangeValue(wxString::Format("%d", int(feedback->m_ReactionTimeThresholdMs)));
            m_ReactionTime->SetFocus();
            m_ReactionTime->SelectAll();
            m_ParameterBook->ChangeSelection(kReactionTimePage);
            m_ReactionTimeLabel->SetLabel("Reaction Time:");
            m_ReactionTimeRow->Layout();
            break;
        default: m_ParameterBook->ChangeSelection(kNoParameterPage); break;
    }
}

// ---- Switching conditions on and off, reordering

void EventFeedbackPanel::OnClickConditionCheckbox(wxCommandEvent& event)
{
    KeepListFocus keep(m_ConditionList, m_ReactionTime);
    IfPossibleCommitActionListToSelectedFeedback();
    VTFeedbackSet* set = FeedbackSet();
    MasterConditionListItem* item = ItemAtRow(event.GetInt());
    if (!set || !item) return;
    const bool wasInUse = item->m_InUse;
    if (wasInUse) {
        if (!set->DeleteFeedbackViaCondTypeAndRespID(item->m_ConditionType, item->m_ResponseID)) {
            // The row keeps showing what the set holds.
            m_ConditionList->Check(unsigned(event.GetInt()), true);
            return;
        }
    } else {
        set->AddFeedback(new VTFeedback(m_Editor ? m_Editor->TheExperiment() : m_Experiment,
                                        VTFeedback::Condition(item->m_ConditionType), 0, item->m_ResponseID));
    }
    RefreshConditionsControl(item);
    m_ReorderBook->ChangeSelection(set->Size() == 1 && !wasInUse ? kOnlyOneConditionPage : kArrowsPage);
    // The list goes on handling the click or key that toggled the box after this
    // handler, and selects the row under it, which now holds another condition:
    // once it is done, the condition just toggled is selected again.
    CallAfter([this, item] { ReselectCondition(item); });
}

void EventFeedbackPanel::ReselectCondition(const MasterConditionListItem* item)
{
    const int row = GetControlIndexOfMasterListItem(item);
    if (row < 0 || (m_ConditionList->GetSelection() == row && m_SelectedIndex == row)) return;
    KeepListFocus keep(m_ConditionList, m_ReactionTime);
    const int reorderPage = m_ReorderBook->GetSelection();
    m_ConditionList->SetSelection(row);
    wxCommandEvent none;
    OnSelectCondition(none);
    m_ReorderBook->ChangeSelection(size_t(reorderPage));
}

void EventFeedbackPanel::OnUpdateReorderButtons(wxUpdateUIEvent&)
{
    const int selection = m_ConditionList->GetSelection();
    const int count = CountFeedbacks();
    m_MoveUp->Enable(selection >= 1 && selection < count);
    m_MoveDown->Enable(selection >= 0 && selection < count - 1);
}

void EventFeedbackPanel::OnConditionUp(wxCommandEvent&)
{
    const int selection = m_ConditionList->GetSelection();
    if (selection >= 1 && selection < CountFeedbacks()) OnMoveCondition(-1);
}

void EventFeedbackPanel::OnConditionDown(wxCommandEvent&)
{
    const int selection = m_ConditionList->GetSelection();
    if (selection >= 0 && selection < CountFeedbacks() - 1) OnMoveCondition(+1);
}

void EventFeedbackPanel::OnMoveCondition(int delta)
{
    IfPossibleCommitActionListToSelectedFeedback();
    VTFeedbackSet* set = FeedbackSet();
    const int selection = m_ConditionList->GetSelection();
    MasterConditionListItem* item = ItemAtRow(selection);
    // The two feedbacks are found by what the rows stand for, not by row number.
    const VTFeedback* moving = FeedbackOf(item);
    const VTFeedback* other = FeedbackOf(ItemAtRow(selection + delta));
    if (!set || !moving || !other) return;
    std::size_t from = set->Size(), to = set->Size();
    for (std::size_t i = 0; i < set->Size(); ++i) {
        if ((*set)[i] == moving) from = i;
        if ((*set)[i] == other) to = i;
    }
    if (from == set->Size() || to == set->Size()) return;
    set->ExchangeFeedbacks(to, from);
    m_SelectedIndex = -1;
    RefreshConditionsControl(item);
}

void EventFeedbackPanel::OnClickedHideUnusedBox(wxCommandEvent&)
{
    IfPossibleCommitActionListToSelectedFeedback();
    RefreshConditionsControl(nullptr);
}

// ---- The threshold

VTFeedback* EventFeedbackPanel::CommitTimingValueToFeedback()
{
    if (m_SelectedIndex < 0 || unsigned(m_SelectedIndex) >= m_ConditionList->GetCount()) return nullptr;
    MasterConditionListItem* item = ItemAtRow(m_SelectedIndex);
    VTFeedback* feedback = FeedbackOf(item);
    if (!feedback || !VTFeedback::UsesThreshold(item->m_ConditionType)) return nullptr;
    feedback->m_ReactionTimeThresholdMs = ParseFeedbackThresholdText(m_ReactionTime->GetValue());
    return feedback;
}

void EventFeedbackPanel::OnTimingValueChange(wxCommandEvent&)
{
    VTFeedback* feedback = CommitTimingValueToFeedback();
    if (!feedback) return;
    wxString text;
    feedback->BuildString(text);
    const int row = m_ConditionList->GetSelection();
    if (row < 0) return;
    m_ConditionList->SetString(unsigned(row), text);
    m_ConditionList->Check(unsigned(row), true);
}

// ---- The action rows

void EventFeedbackPanel::OnPanelRowCountChanged(wxWindow*)
{
    m_RowCountChanged = true;
    // The scroller lays its contents out in its scrolled area whenever it is resized:
    // the area takes the rows' height at once, so no resize before the next idle time
    // squeezes them into the old one.
    if (m_ActionsScroller) m_ActionsScroller->FitInside();
}

void EventFeedbackPanel::OnSubpanelReportingAnyMinisculeChangeToAnyRow() { m_RowsChanged = true; }

void EventFeedbackPanel::OnEntryIntoDirtyState_EditsHaveBegun(wxString) {}

void EventFeedbackPanel::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_RowCountChanged && !m_RowsChanged) return;
    if (m_RowCountChanged) {
        m_ActionsSizer->Layout();
        m_ActionsScroller->FitInside();
    }
    IfPossibleCommitActionListToSelectedFeedback();
    m_RowCountChanged = false;
    m_RowsChanged = false;
}

void EventFeedbackPanel::IfPossibleCommitActionListToSelectedFeedback()
{
    // Only what the user changed is written: rows merely shown stay as stored.
    if (!m_ShownCondition || !m_ActionsPanel || (!m_RowsChanged && !m_ActionsPanel->IsDirty())) return;
    m_RowsChanged = false;
    VTFeedbackSet* set = FeedbackSet();
    VTFeedback* feedback = set ? set->GetFeedbackByConditionTypeAndResponseId_CanReturnNull(m_ShownCondition->first,
                                                                                            m_ShownCondition->second)
                               : nullptr;
    if (!feedback) return;
    m_ActionsPanel->m_EditsBegun = false;
    m_ActionsPanel->CommitAll();
    if (VTExperiment* experiment = m_Editor ? m_Editor->TheExperiment() : m_Experiment) experiment->Modify(true);
    // The feedback keeps its stored actions (and says so) when the list is null or empty.
    feedback->SetActionList(m_ActionsPanel->GetActionList(wxString()));
}

}  // namespace Vantrel

namespace Vantrel {

wxString EventFeedbackPanel::ProblemWithActions()
{
    IfPossibleCommitActionListToSelectedFeedback();
    VTFeedbackSet* set = FeedbackSet();
    if (!set) return wxString();
    // What the event held when the editor opened it keeps what it names, missing or not.
    const auto* original = m_Editor ? dynamic_cast<const VTEvent*>(m_Editor->TheOriginalObject()) : nullptr;
    if (original == WorkingEvent()) original = nullptr;
    const VTExperiment* experiment = m_Editor ? m_Editor->TheExperiment() : m_Experiment;
    for (std::size_t i = 0; i < set->Size(); ++i) {
        VTFeedback* feedback = (*set)[i];
        RowCheck<OrderFormForActionCreation> check{experiment, {}};
        if (original)
            if (const VTFeedback* stored =
                    original->GetFeedbackSet().GetFeedbackByConditionTypeAndResponseId_CanReturnNull(
                        int(feedback->GetConditionType()), feedback->GetResponseID()))
                check.stored = stored->GetActionList().GetForms();
        const wxString problem = FirstIncompleteAction(feedback->GetActionList().GetForms(), check);
        if (problem.empty()) continue;
        // Row i is feedback i: its rows come to the front to be put right.
        if (int(i) < int(m_ConditionList->GetCount()) && m_ConditionList->GetSelection() != int(i)) {
            m_ConditionList->SetSelection(int(i));
            wxCommandEvent none;
            OnSelectCondition(none);
        }
        wxString condition;
        feedback->BuildString(condition);
        return wxString::Format(_("Feedback \"%s\": %s"), condition, problem);
    }
    return wxString();
}

}  // namespace Vantrel
