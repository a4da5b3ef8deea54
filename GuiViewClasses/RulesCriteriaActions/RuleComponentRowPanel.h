#pragma once
// One line of a rule editor: a criterion (joiner, left side, operator and operand)
// or an action (left side and operand), with a gear menu to add, duplicate and
// delete rows and to switch the operand between a typed value and a parameter.
// What the user picks is kept in the row state, which becomes an order form on
// commit; a stored form is shown again through the same state.

#include "ArtworkPanel.h"
#include "GUIDataNeededByRulesHelper.h"
#include "RulesHelperMappings.h"

#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/OrderFormForExpressionCreation.h>

#include <boost/shared_ptr.hpp>

class ChoiceDropdownExtendedMenu;
class DropdownButton;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxColourPickerEvent;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
namespace Orbisk {
class OrbiskChoiceBookWithHiddenCtrl;
}

namespace Vantrel {

class Interface_MultiRowManager;
class RuleRowRHSChoiceBookWithHiddenCtrl;
class RulesSubmenusMadnessHelper;
class VTExperiment;

class RuleComponentRowPanel : public ArtworkPanel
{
public:
    static constexpr int kAndOrLinkId = 10101;
    static constexpr int kLeftSideId = 10105;
    static constexpr int kOperandBookId = 10106;
    static constexpr int kRowMenuId = 10244;
    // The row's own panels around the joiner and the left side.
    enum
    {
        ID_JOINER_WORDS_PAGE = 10000,
        ID_JOINER_LINK_PAGE = 10100,
        ID_JOINER_SIZE_PAGE = 10102,
        ID_MIDDLE = 10103,
        ID_ALIGNMENT = 10104
    };

    RuleComponentRowPanel();
    RuleComponentRowPanel(Interface_MultiRowManager* manager, int editingContext, bool isActionRow, wxWindow* parent,
                          int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~RuleComponentRowPanel() override;

    void LastChanceToDoDelayedSetup(VTExperiment* experiment);
    void RepopulateAllShownDropDowns(VTExperiment* experiment);
    void SetupExtendedChoiceMenus();
    void ResetToDefaultState();
    void ReactToLatestLeftHandID(int menuId, bool silently);
    int GetIdOfSelectedLHS() const;

    void SetLabelTo_And();
    void SetLabelTo_Or();
    void HideThe_AndOr();
    void PlayDead(bool dead);
    void ConfigureTheRowsInsertionMenu(bool withToggle);
    void SetRHSDirective_OnlyCallThis_if_YourExpressionSupportsTogglingRHS(int directive);

    void PlaceRowGUIStateOntoThisForm(OrderFormForActionCreation& form) const;
    void PlaceRowGUIStateOntoThisForm(ExpressionFromGUI& form) const;
    void PlaceFormStateOntoGUI(const OrderFormForActionCreation& form);
    void PlaceFormStateOntoGUI(const ExpressionFromGUI& form);
    void FillThisFormWithActionFormDefaults(OrderFormForActionCreation& form) const;
    void FillThisFormWithExpressionFormDefaults(ExpressionFromGUI& form) const;
    void ForceReportChanges();

    // For the panel that holds the row and for tests.
    bool IsActionRow() const { return m_IsActionRow; }
    bool DelayedSetupPending() const { return m_DelayedSetupPending; }
    bool ParameterOnRightSide() const { return m_ParameterOnRightSide; }
    const GUIDataNeededByRulesHelper& RowState() const { return *m_RowState; }
    ChoiceDropdownExtendedMenu* LeftSide() const { return m_LeftSide; }
    RuleRowRHSChoiceBookWithHiddenCtrl* OperandBook() const { return m_OperandBook; }
    DropdownButton* RowMenuButton() const { return m_RowMenu; }
    wxHyperlinkCtrl* AndOrLink() const { return m_AndOrLink; }
    wxStaticText* ActionJoiner() const { return m_ActionJoiner; }
    int AddId() const { return m_AddId; }
    int DuplicateId() const { return m_DuplicateId; }
    int DeleteId() const { return m_DeleteId; }
    int ToggleId() const { return m_ToggleId; }

    void OnClickAndOr(wxHyperlinkEvent& event);
    void On_LHS_DropdownSelection_DO_NOT_HIJACK_READ_COMMENTS(wxCommandEvent& event);
    void OnRowMenuButton(wxCommandEvent& event);
    void OnBGColorChange(wxColourPickerEvent& event);
    void OnChoiceEventNoClientDataJustString(wxCommandEvent& event);
    void OnChoice_2_EventNoClientDataJustString(wxCommandEvent& event);
    void OnChoiceElementOne(wxCommandEvent& event);
    void OnChoiceElementTwo(wxCommandEvent& event);
    void OnChoiceTrialLevelSetting(wxCommandEvent& event);
    void OnChoiceTrialLevelExprComparand(wxCommandEvent& event);
    void OnNumericText(wxCommandEvent& event);
    void OnAlphabeticText(wxCommandEvent& event);

private:
    // Shows the and/or link only while it has a word to show.
    void ShowLinkOnlyWithWords();
    void CreateControls() override;
    // Tells the list the row's state, unless the row is taking in a change that its
    // pages answer on the way (HeldReports).
    void Report();
    // Holds the row's reports while it lives.
    class HeldReports
    {
    public:
        explicit HeldReports(int& count) : m_Count(count) { ++m_Count; }
        ~HeldReports() { --m_Count; }
        HeldReports(const HeldReports&) = delete;
        HeldReports& operator=(const HeldReports&) = delete;

    private:
        int& m_Count;
    };
    // The left side, the state and the operand page of a pick (ReactToLatestLeftHandID).
    void TakeInLeftHandID(int menuId, bool silently);
    void FollowUpTasksAfterPuttingFormOntoGUI();
    // A stored form onto the row: the row state, the left-side item and what the operand
    // book fills for it, worked out by the mappings (PlacementForActionForm,
    // PlacementForExpressionForm) and carried out here, so the mappings know no row.
    void PlaceActionFormStateOntoGUI(const OrderFormForActionCreation& form);
    void PlaceExpressionFormStateOntoGUI(const ExpressionFromGUI& form);
    // Shows a stored form's placement: the state, the left-side pick, the right side's
    // kind and what the operand book must fill.
    void ApplyPlacement(const RowPlacement& placement);
    // For a pick in a left-side submenu: its row label (in `label`) and what the book
    // fills for it; false for an id of no submenu. Also sets the row menu's toggle.
    // The row's own (it fills the row state and the book), with the row and the book
    // no arguments.
    bool TheIdBelongsToSomeSubmenu(const wxString& name, int submenuId, wxString& label, bool populateOnly);
    // The left side and operand of a fresh row (the first criteria row: "Always"),
    // with nothing of what the row held before; the mappings name its pick
    // (DefaultMenuId).
    void ResetRowToDefaultStartingState(bool isFirstRow);
    // The operand page's values read into the row state when the page in front did
    // not change (a page that comes to the front sends them itself).
    void ReadValuesOfUnchangedPage(const wxWindow* pageBefore);
    static int ClientDataOf(const wxCommandEvent& event);
    // The text control that sent the event; null (logged) for anything else.
    static wxTextCtrl* TextSource(const wxCommandEvent& event);

    Interface_MultiRowManager* m_Manager = nullptr;
    int m_EditingContext = -1;
    bool m_IsActionRow = false;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_AndOrBook = nullptr;
    wxHyperlinkCtrl* m_AndOrLink = nullptr;
    wxStaticText* m_ActionJoiner = nullptr;
    ChoiceDropdownExtendedMenu* m_LeftSide = nullptr;
    RuleRowRHSChoiceBookWithHiddenCtrl* m_OperandBook = nullptr;
    DropdownButton* m_RowMenu = nullptr;
    wxSizer* m_LinkPageSizer = nullptr;
    wxSizer* m_JoinerPageSizer = nullptr;
    wxSizer* m_MiddleSizer = nullptr;
    boost::shared_ptr<GUIDataNeededByRulesHelper> m_RowState;
    VTExperiment* m_Experiment = nullptr;
    boost::shared_ptr<const RulesSubmenusMadnessHelper> m_Submenus;
    bool m_DelayedSetupPending = true;
    bool m_ParameterOnRightSide = false;
    int m_ReportsHeld = 0;
    int m_AddId = -999, m_DuplicateId = -999, m_DeleteId = -999, m_ToggleId = -999;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(RuleComponentRowPanel);
};

}  // namespace Vantrel
