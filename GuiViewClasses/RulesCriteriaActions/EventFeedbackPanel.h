#pragma once
// The event editor's "Feedback" page: every condition an event's feedback can have
// in a check list (a checked condition is a feedback of the working copy's
// feedback set, listed first in the set's order), the reaction-time threshold of
// the conditions that measure it, and the action rows of the selected condition.
//
// Checking, unchecking, reordering and the threshold are written into the working
// copy at once. Action rows are written at the next idle time, and only after the
// user changed them: showing a condition never rewrites its actions. Rows are
// matched to feedbacks by (condition, response), never by position, and a feedback
// whose response no longer exists is still listed so it can be removed.

#include "Interface_OuterContainerForExpressions.h"
#include "MasterConditionListItem.h"

#include "ArtworkPanel.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxCheckBox;
class wxCheckListBox;
class wxIdleEvent;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

namespace Orbisk {
class OrbiskChoiceBookWithHiddenCtrl;
}

namespace Vantrel {

class Interface_MasterVTObjectEditor;
class PanelForActionsRows;
class VTEvent;
class VTExperiment;
class VTFeedback;
class VTFeedbackSet;

class EventFeedbackPanel : public ArtworkPanel, public Interface_OuterContainerForExpressions
{
    wxDECLARE_DYNAMIC_CLASS(EventFeedbackPanel);

public:
    enum
    {
        ID_CONDITION_LIST = 10008,
        ID_FEEDBACK_BOOK = 10141,
        ID_REORDER_BOOK = 10123,
        ID_MOVE_UP = 10022,
        ID_MOVE_DOWN = 10023,
        ID_PARAMETER_BOOK = 10148,
        ID_REACTION_TIME_LABEL = 10113,
        ID_REACTION_TIME = 10160,
        ID_HIDE_UNUSED = 10026,
        ID_DELAYED_NOTE = 10092,
        ID_ACTIONS_SCROLLER = 10164,
        ID_ACTIONS_BOOK = 10169,
        ID_ACTIONS = 10250
    };
    // The feedback book's pages, the reorder book's and the parameter book's.
    enum
    {
        kNoFeedbacksPage = 0,
        kHaveFeedbacksPage = 1
    };
    enum
    {
        kOnlyOneConditionPage = 0,
        kArrowsPage = 1
    };
    enum
    {
        kNoParameterPage = 0,
        kReactionTimePage = 1,
        kTimeLimitWarningPage = 2
    };

    EventFeedbackPanel() = default;
    EventFeedbackPanel(Interface_MasterVTObjectEditor* editor, VTExperiment* experiment, wxWindow* parent, int id,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(100, 80),
                       long style = wxTAB_TRAVERSAL);
    ~EventFeedbackPanel() override;

    // The host calls these when the page comes to the front and when it loads an event.
    void OnFocused();
    void PopulateControls();
    void SetExperiment(VTExperiment* experiment) { m_Experiment = experiment; }
    // Writes the action rows into the feedback whose actions they show, when there is
    // one and the user changed them (showing a condition never rewrites its actions);
    // the host's OK does not wait for idle time. The rows know their feedback by its
    // condition and response, not by a list row, so no row index is given.
    void IfPossibleCommitActionListToSelectedFeedback();
    // What keeps the feedbacks from being taken (the host's OK): the first action row of
    // a feedback that names nothing its item needs, naming the feedback, the row and what
    // it lacks; empty when none does. The rows are written first, and the condition of
    // the feedback refused is selected, so its rows are shown.
    wxString ProblemWithActions();

    // ---- Interface_OuterContainerForExpressions
    void OnPanelRowCountChanged(wxWindow* panel) override;
    void OnSubpanelReportingAnyMinisculeChangeToAnyRow() override;
    void OnEntryIntoDirtyState_EditsHaveBegun(wxString message) override;

    // For the host's tests and its own: what the page shows.
    wxCheckListBox* ConditionList() const { return m_ConditionList; }
    PanelForActionsRows* ActionsPanel() const { return m_ActionsPanel; }

private:
    void CreateControls() override;
    wxPanel* CreateNoFeedbacksPage(wxWindow* book);
    wxPanel* CreateHaveFeedbacksPage(wxWindow* book);
    void CreateReorderPages();
    void CreateParameterPages();
    void CreateActionsArea(wxBoxSizer* mainSizer);
    void FinishConstruction();

    VTEvent* WorkingEvent() const;
    VTFeedbackSet* FeedbackSet() const;
    VTFeedback* FeedbackOf(const MasterConditionListItem* item) const;
    MasterConditionListItem* ItemAtRow(int row) const;
    void RefreshConditionsControl(MasterConditionListItem* select);
    int GetControlIndexOfMasterListItem(const MasterConditionListItem* item) const;
    int NumberOfUserEnabledConditions() const;
    void ManageConditionTypeChoice(int conditionType, VTFeedback* feedback);
    VTFeedback* CommitTimingValueToFeedback();
    void EnterNullState();
    void OnMoveCondition(int delta);
    int CountFeedbacks() const;

    void OnSelectCondition(wxCommandEvent& event);
    void OnClickConditionCheckbox(wxCommandEvent& event);
    // Selects the row of `item` again (and shows its actions) when the list moved the selection away.
    void ReselectCondition(const MasterConditionListItem* item);
    void OnUpdateReorderButtons(wxUpdateUIEvent& event);
    void OnConditionUp(wxCommandEvent& event);
    void OnConditionDown(wxCommandEvent& event);
    void OnClickedHideUnusedBox(wxCommandEvent& event);
    void OnTimingValueChange(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxCheckListBox* m_ConditionList = nullptr;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_FeedbackBook = nullptr;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_ReorderBook = nullptr;
    wxBitmapButton* m_MoveUp = nullptr;
    wxBitmapButton* m_MoveDown = nullptr;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_ParameterBook = nullptr;
    wxBoxSizer* m_ReactionTimeRow = nullptr;
    wxStaticText* m_ReactionTimeLabel = nullptr;
    wxTextCtrl* m_ReactionTime = nullptr;
    wxStaticText* m_TimeLimitWarning = nullptr;
    wxCheckBox* m_HideUnused = nullptr;
    wxPanel* m_DelayedNote = nullptr;
    wxScrolledWindow* m_ActionsScroller = nullptr;
    wxBoxSizer* m_ActionsSizer = nullptr;
    PanelForActionsRows* m_ActionsPanel = nullptr;
    Interface_MasterVTObjectEditor* m_Editor = nullptr;
    VTExperiment* m_Experiment = nullptr;
    std::vector<std::unique_ptr<MasterConditionListItem>> m_MasterList;
    int m_SelectedIndex = -1;
    bool m_NullState = true;
    bool m_RowCountChanged = false;
    bool m_RowsChanged = false;
    // The (condition, response) whose actions the rows show; none in the null state.
    std::optional<std::pair<int, int>> m_ShownCondition;
};

}  // namespace Vantrel
