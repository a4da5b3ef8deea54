/*
 * One editable row of a rule's criteria or actions. Each row has an and/or joiner book, a
 * left-side drop-down whose pick chooses a page of the operand book, and a gear menu to add,
 * duplicate, delete or toggle the kind of right side. The row's values live in m_RowState: the
 * choice, colour and text handlers keep it current, and it is written to or read from expression
 * and action forms through the mappings. Setup is put off until LastChanceToDoDelayedSetup; before
 * that, resetting, repopulating and placing a form do nothing. Changes reach the manager through
 * Report, which stays silent while m_ReportsHeld is non-zero, so refills that fire events partway
 * through send no partial state.
 */
#include "RuleComponentRowPanel.h"

#include "Interface_MultiRowManager.h"
#include "RuleMenuTables.h"
#include "RuleRowColours.h"
#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "RuleRowRHSPageLayouts.h"
#include "RulesSubmenusMadnessHelper.h"

#include <UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <vector>

namespace Vantrel {

namespace {

using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;
namespace Page = RhsControl;
// The placeholder item of the extended menu; any submenu pick is shown through it.
constexpr int kDynamicElementId = RuleMenuId::PickedElement;

// Translated on each call. The label comparisons in OnClickAndOr and the form writer depend on
// these matching the text SetLabel was given.
wxString And() { return _("and"); }
wxString Or() { return _("or"); }

// A page of the and/or book: it holds at most the link, and is never a stop of the
// keyboard focus itself, also while it shows nothing to work.
class JoinerPanel : public wxPanel
{
public:
    JoinerPanel(wxWindow* parent, int id, long style) : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, style)
    {
        m_container.DisableSelfFocus();
    }
};

// Every joiner page has the row background, so a switch between pages shows no change of colour.
wxPanel* JoinerPage(wxWindow* parent, int id, long style = wxTAB_TRAVERSAL | wxNO_BORDER)
{
    auto* page = new JoinerPanel(parent, id, style);
    page->SetBackgroundColour(kRuleRowBackground);
    return page;
}

// The operand pages' choices, by what a pick in them sets in the row's state.
struct ChoiceHandlers
{
    void (RuleComponentRowPanel::*handler)(wxCommandEvent&);
    std::vector<int> ids;
};

// A pick in the first group sets choiceString, in the second secondChoiceString, in the third
// elementIdOne, and in the fourth elementIdTwo. A new operand choice takes part only once its id
// is added to one of these groups.
const ChoiceHandlers kChoiceHandlers[] = {
    {&RuleComponentRowPanel::OnChoiceEventNoClientDataJustString,
     {Page::ID_TEXT_PARAMETER, Page::ID_RESPONSE_PARAMETER, Page::ID_ANY_PARAMETER, Page::ID_COLLECTION,
      Page::ID_COUNTER, Page::ID_OPERATOR, Page::ID_TIMER}},
    {&RuleComponentRowPanel::OnChoice_2_EventNoClientDataJustString,
     {Page::ID_COMPARED_PARAMETER, Page::ID_SOURCE_TEXT_PARAMETER, Page::ID_SOURCE_COUNTER, Page::ID_UNITS}},
    {&RuleComponentRowPanel::OnChoiceElementOne,
     {Page::ID_BLOCK, Page::ID_EVENT, Page::ID_TAG_SET, Page::ID_TRIAL_VARIABLE}},
    {&RuleComponentRowPanel::OnChoiceElementTwo, {Page::ID_TAG, Page::ID_RESPONSE}},
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RuleComponentRowPanel, wxPanel);

wxBEGIN_EVENT_TABLE(RuleComponentRowPanel, wxPanel)
    EVT_HYPERLINK(RuleComponentRowPanel::kAndOrLinkId, RuleComponentRowPanel::OnClickAndOr)
    EVT_MENU(wxID_ANY, RuleComponentRowPanel::On_LHS_DropdownSelection_DO_NOT_HIJACK_READ_COMMENTS)
    EVT_BUTTON(RuleComponentRowPanel::kRowMenuId, RuleComponentRowPanel::OnRowMenuButton)
    EVT_COLOURPICKER_CHANGED(RhsControl::ID_COLOUR, RuleComponentRowPanel::OnBGColorChange)
    EVT_CHOICE(RhsControl::ID_LEVEL_SETTING, RuleComponentRowPanel::OnChoiceTrialLevelSetting)
    EVT_CHOICE(RhsControl::ID_LEVEL, RuleComponentRowPanel::OnChoiceTrialLevelExprComparand)
    EVT_TEXT(RhsControl::ID_NUMBER, RuleComponentRowPanel::OnNumericText)
    EVT_TEXT(RhsControl::ID_TEXT, RuleComponentRowPanel::OnAlphabeticText)
wxEND_EVENT_TABLE()

RuleComponentRowPanel::RuleComponentRowPanel() : m_RowState(boost::make_shared<GUIDataNeededByRulesHelper>()) {}

// Each table id is bound to its handler on the row itself, so choice events from the operand
// pages, which travel up to the row, reach it.
RuleComponentRowPanel::RuleComponentRowPanel(Interface_MultiRowManager* manager, int editingContext, bool isActionRow,
                                             wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : m_Manager(manager),
      m_EditingContext(editingContext),
      m_IsActionRow(isActionRow),
      m_RowState(boost::make_shared<GUIDataNeededByRulesHelper>())
{
    for (const ChoiceHandlers& choices : kChoiceHandlers)
        for (int choiceId : choices.ids) Bind(wxEVT_CHOICE, choices.handler, this, choiceId);
    Create(parent, id, pos, size, style);
}

RuleComponentRowPanel::~RuleComponentRowPanel() = default;

// The and/or book has three pages in this order: 0 is the link for criteria, 1 sizes the book, and
// 2 holds the joiner words for actions. LastChanceToDoDelayedSetup selects page 2 by index. After
// the book come the middle panel, with the left side and the operand book, a stretch spacer, and
// the gear button.
void RuleComponentRowPanel::CreateControls()
{
    SetBackgroundColour(kRuleRowBackground);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(rowSizer);

    m_AndOrBook = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, true);
    rowSizer->Add(m_AndOrBook, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);

    wxPanel* linkPage = JoinerPage(m_AndOrBook, ID_JOINER_LINK_PAGE);
    m_LinkPageSizer = new wxBoxSizer(wxHORIZONTAL);
    linkPage->SetSizer(m_LinkPageSizer);
    m_LinkPageSizer->Add(5, 2, 1, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_AndOrLink = new wxHyperlinkCtrl(linkPage, kAndOrLinkId, And(), wxString(), wxDefaultPosition, wxDefaultSize,
                                      wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxNO_BORDER);
    m_AndOrLink->SetNormalColour(kRuleRowLinkBlue);
    m_AndOrLink->SetHoverColour(kRuleRowLinkBlue);
    m_AndOrLink->SetVisitedColour(kRuleRowLinkBlue);
    m_LinkPageSizer->Add(m_AndOrLink, 0, wxALIGN_CENTER_VERTICAL);
    m_AndOrBook->AddPage(linkPage, _("criteria"), false);

    // Never selected in this file. Its sunken "and_" text makes the book at least that wide.
    wxPanel* sizeHack = JoinerPage(m_AndOrBook, ID_JOINER_SIZE_PAGE, wxTAB_TRAVERSAL | wxBORDER_SUNKEN);
    auto* hackSizer = new wxBoxSizer(wxHORIZONTAL);
    sizeHack->SetSizer(hackSizer);
    hackSizer->Add(new wxStaticText(sizeHack, wxID_STATIC, _("and_")));
    m_AndOrBook->AddPage(sizeHack, _("size-hack"), false);

    wxPanel* joinerPage = JoinerPage(m_AndOrBook, ID_JOINER_WORDS_PAGE);
    m_JoinerPageSizer = new wxBoxSizer(wxHORIZONTAL);
    joinerPage->SetSizer(m_JoinerPageSizer);
    m_JoinerPageSizer->AddStretchSpacer();
    m_ActionJoiner = new wxStaticText(joinerPage, wxID_ANY, And());
    m_ActionJoiner->SetForegroundColour(wxColour(80, 80, 80));
    m_JoinerPageSizer->Add(m_ActionJoiner, 0, wxALL, 0);
    m_JoinerPageSizer->AddStretchSpacer();
    m_AndOrBook->AddPage(joinerPage, _("actions"), false);
    // Rows start on the criteria link page; action rows switch to page 2 during delayed setup.
    m_AndOrBook->ChangeSelection(0);

    auto* middle = new wxPanel(this, ID_MIDDLE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    middle->SetBackgroundColour(kRuleRowBackground);
    m_MiddleSizer = new wxBoxSizer(wxHORIZONTAL);
    middle->SetSizer(m_MiddleSizer);
    auto* alignment =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(middle, ID_ALIGNMENT, wxDefaultPosition, wxDefaultSize, 0, true);
    alignment->SetName(wxS("alignment trick!"));
    auto* leftPage = JoinerPage(alignment, wxID_ANY);
    auto* leftSizer = new wxBoxSizer(wxHORIZONTAL);
    leftPage->SetSizer(leftSizer);
    // These three items are what the drop-down starts with; the real menus come later from
    // SetupExtendedChoiceMenus.
    const wxString sizing[] = {_("Always"), _("Number of correct trials in block"), _("My counter")};
    m_LeftSide = new ChoiceDropdownExtendedMenu(leftPage, kLeftSideId, wxDefaultPosition, wxDefaultSize, 3, sizing, 0,
                                                wxDefaultValidator, wxS("ChoiceDropdownExtendedMenu"));
    // The "Dynamic Element" placeholder is no pick: stopped before the drop-down
    // would show its text.
    m_LeftSide->Bind(
        wxEVT_MENU, [](wxCommandEvent&) {}, kDynamicElementId);
    leftSizer->Add(m_LeftSide, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 2);
    alignment->AddPage(leftPage, wxS("alignment trick!"), true);
    m_MiddleSizer->Add(alignment, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
    m_OperandBook = new RuleRowRHSChoiceBookWithHiddenCtrl(m_EditingContext, middle, kOperandBookId, wxDefaultPosition,
                                                           wxDefaultSize, 0);
    m_MiddleSizer->Add(m_OperandBook, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    rowSizer->Add(middle, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);

    // The stretch spacer pushes the gear button to the right end of the row.
    rowSizer->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    using Art = Orbisk::OrbiskImagesArtworkEtc;
    m_RowMenu = new DropdownButton(&DropdownButton::Kept<&Art::GetGearsArrowButton_Standard>, this, kRowMenuId,
                                   wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                   &DropdownButton::Kept<&Art::GetGearsArrowButton_Disabled>,
                                   &DropdownButton::Kept<&Art::GetGearsArrowButton_Hover>,
                                   &DropdownButton::Kept<&Art::GetGearsArrowButton_Clicked>);
    rowSizer->Add(m_RowMenu, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Runs its body once. The flag is cleared first because ResetToDefaultState and
// RepopulateAllShownDropDowns return at once while it is set. Action rows end up with an empty,
// disabled link and page 2 of the joiner book. With a null experiment the drop-downs are left
// unfilled.
void RuleComponentRowPanel::LastChanceToDoDelayedSetup(VTExperiment* experiment)
{
    if (!m_DelayedSetupPending) return;
    m_DelayedSetupPending = false;
    SetupExtendedChoiceMenus();
    ResetToDefaultState();
    if (m_IsActionRow) {
        HideThe_AndOr();
        m_AndOrBook->ChangeSelection(2);
    }
    ConfigureTheRowsInsertionMenu(false);
    // From here on, a change inside the operand book reports the row to its manager.
    m_OperandBook->SetNotificationFunctor(boost::bind(&RuleComponentRowPanel::ForceReportChanges, this));
    if (experiment) RepopulateAllShownDropDowns(experiment);
}

void RuleComponentRowPanel::RepopulateAllShownDropDowns(VTExperiment* experiment)
{
    if (m_DelayedSetupPending) return;
    // Stored first, because SetupExtendedChoiceMenus builds its menus from m_Experiment.
    m_Experiment = experiment;
    m_OperandBook->RepopulateAllShownDropDowns(experiment);
    SetupExtendedChoiceMenus();
}

void RuleComponentRowPanel::SetupExtendedChoiceMenus()
{
    // New menus show nothing picked: the row's pick is shown again in them.
    const wxString shown = m_LeftSide->GetTextOfSelectedMenuItem();
    const auto helper = Mappings::GetExtendedMenu(m_Experiment, m_EditingContext, m_IsActionRow);
    // Keeping the helper lets later lookups of names, element ids and the experiment use the same
    // menus the drop-down shows.
    m_Submenus = helper;
    std::vector<const wxMenu*> menus(helper->GetMenus().begin(), helper->GetMenus().end());
    m_LeftSide->SetExtendedMenus_MakesCopies_CallSitePleaseDeleteSourceMenus(
        menus, boost::make_shared<const std::map<int, int>>());
    // A row with a submenu pick switches to extended menu 1 and relabels the placeholder with the
    // text saved above. For example, a tag-set pick shown before the refresh reads the same
    // afterwards.
    if (m_RowState->submenuId > 0) {
        m_LeftSide->ChooseExtendedMenuIndex(1);
        m_LeftSide->AlterTextForMenuItem(kDynamicElementId, shown);
        m_LeftSide->SetEnablednessForMenuItem(kDynamicElementId, true);
    }
    if (!shown.empty()) m_LeftSide->ChooseTheMenuItemLinkedToThisString(shown);
}

void RuleComponentRowPanel::ResetToDefaultState()
{
    if (m_DelayedSetupPending) return;
    // With no manager, the row counts as not the first one.
    ResetRowToDefaultStartingState(m_Manager && m_Manager->IsVeryFirstLeadingSubrow(this));
    m_ParameterOnRightSide = false;
}

void RuleComponentRowPanel::ResetRowToDefaultStartingState(bool isFirstRow)
{
    const int menuId = Mappings::DefaultMenuId(m_IsActionRow, isFirstRow);
    // Only criteria rows after the first one get help text here.
    if (!m_IsActionRow && !isFirstRow) m_OperandBook->SetHelpTextById(menuId);
    m_LeftSide->ChooseTheMenuItemLinkedToThisString(m_IsActionRow ? FindActionMenuLabelByMenuId(menuId)
                                                                  : FindExpressionMenuLabelByMenuId(menuId));
    // A reused row starts from nothing: what it held before is no value of the new pick.
    m_RowState->ForgetOperandValues();
    m_RowState->submenuId = -1;
    m_OperandBook->ShowFirstElementsOnEveryPage();
    // The page is captured before the switch so that ReadValuesOfUnchangedPage can tell whether it
    // changed.
    const wxWindow* before = m_OperandBook->GetCurrentPage();
    m_OperandBook->ChooseBookPanelByMenuId(menuId, m_IsActionRow);
    ReadValuesOfUnchangedPage(before);
}

void RuleComponentRowPanel::ReadValuesOfUnchangedPage(const wxWindow* pageBefore)
{
    // A page that comes to the front sends its values to the row; one that stays in
    // front is asked for them.
    if (m_OperandBook->GetCurrentPage() == pageBefore) m_OperandBook->RefreshCurrentPage();
}

int RuleComponentRowPanel::GetIdOfSelectedLHS() const { return m_LeftSide->GetIdOfSelectedMenuItem(); }

// silently is true when a stored form is being shown. The guard scope ends before Report, so a
// user pick sends exactly one report, made after the row shows it in full.
void RuleComponentRowPanel::ReactToLatestLeftHandID(int menuId, bool silently)
{
    {
        // The pages refilled for the pick send their values on the way, before the left
        // side and the submenu id are the pick's: a row read then is neither the former
        // pick nor the new one. The row tells its list once it shows the pick whole.
        const HeldReports held(m_ReportsHeld);
        TakeInLeftHandID(menuId, silently);
    }
    if (!silently) Report();
}

void RuleComponentRowPanel::TakeInLeftHandID(int menuId, bool silently)
{
    // A pick of the user's own keeps nothing of the operand the row showed: an element,
    // name or number of another item would be stored under the new one while its page
    // shows none. Silently, the row shows a stored form whose values the state holds.
    const wxWindow* pageBefore = m_OperandBook->GetCurrentPage();
    if (!silently) {
        m_RowState->ForgetOperandValues();
        m_OperandBook->ShowFirstElementsOnEveryPage();
    }
    wxString label;
    // Empty when no menus are built yet.
    const wxString name = m_Submenus ? m_Submenus->ElNameByMenuId(menuId) : wxString();
    const bool inSubmenu = TheIdBelongsToSomeSubmenu(name, menuId, label, silently);
    // The kind of right side always follows the current toggle, whatever the pick.
    m_RowState->rhsDirective = m_ParameterOnRightSide ? RhsDirective::Parameter : RhsDirective::Value;
    int bookId = menuId;
    // For a submenu pick, the state holds the real submenu id while the drop-down and the book go
    // through the placeholder. Any other pick clears the submenu id and disables the placeholder.
    if (inSubmenu) {
        m_LeftSide->ChooseExtendedMenuIndex(1);
        m_LeftSide->AlterTextForMenuItem(kDynamicElementId, label);
        m_LeftSide->SetEnablednessForMenuItem(kDynamicElementId, true);
        m_LeftSide->ChooseTheMenuItemLinkedToThisString(label);
        m_RowState->submenuId = menuId;
        bookId = kDynamicElementId;
        m_OperandBook->ChooseBookPanelByMenuIdAndSubmenuId(kDynamicElementId, m_IsActionRow, menuId,
                                                           m_ParameterOnRightSide, m_Submenus);
    } else {
        m_LeftSide->ChooseExtendedMenuIndex(0);
        m_LeftSide->SetEnablednessForMenuItem(kDynamicElementId, false);
        m_RowState->submenuId = -1;
        // Ids that allow a parameter on the right go through the submenu-aware call with -1 as the
        // submenu, so the toggle is taken into account.
        if (LHS_MenuIdBelongsToSetThatAllowsParameterOnRHS(menuId))
            m_OperandBook->ChooseBookPanelByMenuIdAndSubmenuId(menuId, m_IsActionRow, -1, m_ParameterOnRightSide,
                                                               m_Submenus);
        else
            m_OperandBook->ChooseBookPanelByMenuId(menuId, m_IsActionRow);
    }
    // For submenu picks the help text is looked up by the placeholder id, not the real one.
    m_OperandBook->SetHelpTextById(bookId);
    if (!silently) ReadValuesOfUnchangedPage(pageBefore);
}

// Returns true only for a positive id whose element type is known; for other ids the label is left
// untouched. Whatever the id, the gear menu is rebuilt, with the toggle item only when the pick
// allows a parameter on the right. Scalar parameters always allow it.
bool RuleComponentRowPanel::TheIdBelongsToSomeSubmenu(const wxString& name, int submenuId, wxString& label,
                                                      bool populateOnly)
{
    bool result = false;
    bool allowsParameter = LHS_MenuIdBelongsToSetThatAllowsParameterOnRHS(submenuId);
    if (submenuId > 0) {
        const int type = Mappings::GetElementTypeFromSubmenuId(submenuId);
        label = Mappings::SubmenuLabel(submenuId, name);
        result = type != -1;
        if (type == SubmenuKey::TagSets && m_Submenus) {
            const int tagSet = m_Submenus->ElemIdByTypeAndSubmenuId(SubmenuKey::TagSets, submenuId);
            // populateOnly comes from silently: a stored form only fills the tag list, while a
            // user's pick also updates the row state.
            if (populateOnly)
                m_OperandBook->PopulateParticularFineGrainedTagsForGivenTagSet(tagSet);
            else
                m_OperandBook->RespondToSelectionForTagBasedCriteria(tagSet, *m_RowState);
        } else if (type == SubmenuKey::ScalarParameters) {
            allowsParameter = true;
        } else if (type == SubmenuKey::TrialLevels && m_Submenus) {
            const int trialLevel = m_Submenus->ElemIdByTypeAndSubmenuId(SubmenuKey::TrialLevels, submenuId);
            // The state holds the submenu id before the book responds to the level.
            m_RowState->submenuId = submenuId;
            m_OperandBook->RespondToSelectionForLevelBasedCriteria(trialLevel, *m_RowState);
        }
    }
    ConfigureTheRowsInsertionMenu(allowsParameter);
    return result;
}

// Relabels and lays out only when the text changes. It also sets the action joiner words, which
// SetLabelTo_Or leaves alone.
void RuleComponentRowPanel::SetLabelTo_And()
{
    if (m_AndOrLink->GetLabel() != And()) {
        m_AndOrLink->SetLabel(And());
        m_LinkPageSizer->Layout();
    }
    m_AndOrLink->Enable(true);
    ShowLinkOnlyWithWords();
    Orbisk::HelperFunctionChangeStaticTextIfNew(m_ActionJoiner, m_JoinerPageSizer, nullptr, And(), -999);
}

void RuleComponentRowPanel::SetLabelTo_Or()
{
    // Action rows keep their label here.
    if (!m_IsActionRow && m_AndOrLink->GetLabel() != Or()) {
        m_AndOrLink->SetLabel(Or());
        m_LinkPageSizer->Layout();
    }
    m_AndOrLink->Enable(true);
    ShowLinkOnlyWithWords();
}

// The empty label makes ShowLinkOnlyWithWords hide the link; the action words are cleared too.
void RuleComponentRowPanel::HideThe_AndOr()
{
    m_AndOrLink->SetLabel(wxString());
    m_AndOrLink->Enable(false);
    ShowLinkOnlyWithWords();
    Orbisk::HelperFunctionChangeStaticTextIfNew(m_ActionJoiner, m_JoinerPageSizer, nullptr, wxString(), -999);
}

void RuleComponentRowPanel::ShowLinkOnlyWithWords()
{
    // An empty link (the first row's) is no stop of the keyboard focus: hidden, it
    // is none. The book keeps its width from its widest page.
    const bool words = !m_AndOrLink->GetLabel().empty();
    // Skips the layout when visibility already matches the label.
    if (m_AndOrLink->IsShown() == words) return;
    m_AndOrLink->Show(words);
    m_LinkPageSizer->Layout();
}

// Pass false to enable the controls again; the operand book is switched along with them.
void RuleComponentRowPanel::PlayDead(bool dead)
{
    m_AndOrLink->Enable(!dead);
    m_LeftSide->Enable(!dead);
    m_RowMenu->Enable(!dead);
    m_OperandBook->PlayDead(dead);
}

// The menu is rebuilt on every call, and the ids returned are what OnRowMenuButton compares
// against. The toggle offers the opposite of the current kind: for example, a criterion comparing
// to a parameter shows "Compare to Fixed Value".
void RuleComponentRowPanel::ConfigureTheRowsInsertionMenu(bool withToggle)
{
    m_RowMenu->ClearDropdownMenu();
    m_AddId = m_RowMenu->AddDropdownMenuItem(m_IsActionRow ? _("Add Action") : _("Add Criterion"));
    m_DuplicateId = m_RowMenu->AddDropdownMenuItem(_("Duplicate"));
    m_DeleteId = m_RowMenu->AddDropdownMenuItem(_("Delete"));
    if (!withToggle) return;
    m_RowMenu->AddSeparator();
    const wxString text = m_IsActionRow
                              ? (m_ParameterOnRightSide ? _("Enter a Fixed Value") : _("Enter a Parameter"))
                              : (m_ParameterOnRightSide ? _("Compare to Fixed Value") : _("Compare to Parameter"));
    m_ToggleId = m_RowMenu->AddDropdownMenuItem(text);
}

void RuleComponentRowPanel::SetRHSDirective_OnlyCallThis_if_YourExpressionSupportsTogglingRHS(int directive)
{
    // Any directive other than Parameter, None included, means a fixed value. The menu always gets
    // the toggle.
    m_ParameterOnRightSide = directive == RhsDirective::Parameter;
    ConfigureTheRowsInsertionMenu(true);
}

void RuleComponentRowPanel::PlaceRowGUIStateOntoThisForm(OrderFormForActionCreation& form) const
{
    Mappings::PlaceRowGUIStateOntoThisActionForm(GetIdOfSelectedLHS(), *m_RowState, form);
}

void RuleComponentRowPanel::PlaceRowGUIStateOntoThisForm(ExpressionFromGUI& form) const
{
    Mappings::PlaceRowGUIStateOntoThisExpressionForm(GetIdOfSelectedLHS(), *m_RowState, form, m_EditingContext,
                                                     m_Submenus);
    // The first row's link has an empty label, so its form gets isAnd false; the same happens
    // after "or".
    form.isAnd = m_AndOrLink->GetLabel() == And();
    form.trialSubset = m_OperandBook->ConstRefToSubset();
    // The collection function is written only while its page is showing.
    if (m_OperandBook->NowShowingCollectionFunction())
        m_OperandBook->ConstRefToCollFunc().TranslateInfoOntoExpressionForm(form);
}

void RuleComponentRowPanel::PlaceFormStateOntoGUI(const OrderFormForActionCreation& form)
{
    // While setup is pending the form is logged and dropped; the row stays as it was.
    if (m_DelayedSetupPending) {
        // The caller's form would be lost without a trace.
        wxLogError("An action was given to a rule row before the row was set up; it is not shown.");
        return;
    }
    PlaceActionFormStateOntoGUI(form);
    FollowUpTasksAfterPuttingFormOntoGUI();
}

void RuleComponentRowPanel::PlaceFormStateOntoGUI(const ExpressionFromGUI& form)
{
    if (m_DelayedSetupPending) {
        wxLogError("A criterion was given to a rule row before the row was set up; it is not shown.");
        return;
    }
    // Only a warning: the form is still placed.
    if (m_Submenus && m_Submenus->GetExperiment() != m_Experiment)
        wxLogError("Parts of the user interface may be editing the wrong experiment.  Please report this to Orbisk "
                   "Corp.");
    // The joiner and the subset are set before the rest of the form is placed.
    if (form.isAnd)
        SetLabelTo_And();
    else
        SetLabelTo_Or();
    m_OperandBook->AcceptNewSubsetSettings(form.trialSubset);
    PlaceExpressionFormStateOntoGUI(form);
    FollowUpTasksAfterPuttingFormOntoGUI();
}

void RuleComponentRowPanel::PlaceActionFormStateOntoGUI(const OrderFormForActionCreation& form)
{
    ApplyPlacement(Mappings::PlacementForActionForm(form));
}

void RuleComponentRowPanel::PlaceExpressionFormStateOntoGUI(const ExpressionFromGUI& form)
{
    const VTExperiment* experiment = m_Submenus ? m_Submenus->GetExperiment() : nullptr;
    ApplyPlacement(Mappings::PlacementForExpressionForm(form, m_Submenus, experiment));
}

// The state is replaced as a whole. An empty label leaves the drop-down's pick as it is, and a
// zero directive leaves the toggle as it is.
void RuleComponentRowPanel::ApplyPlacement(const RowPlacement& placement)
{
    *m_RowState = placement.state;
    if (!placement.selectLabel.empty()) m_LeftSide->ChooseTheMenuItemLinkedToThisString(placement.selectLabel);
    if (placement.rhsDirectiveForRow)
        SetRHSDirective_OnlyCallThis_if_YourExpressionSupportsTogglingRHS(placement.rhsDirectiveForRow);
    m_OperandBook->TakePlacementStep(placement, *m_RowState);
}

// Forced events stay off while the pick is taken in again silently, using the submenu id when it
// is 1 or more and otherwise the drop-down's id, and while the stored strings are filled in. The
// second refresh runs with forced events back on. The row then reports once.
void RuleComponentRowPanel::FollowUpTasksAfterPuttingFormOntoGUI()
{
    m_OperandBook->SetEnablednessForAutomaticForcedEvents(false);
    int menuId = m_RowState->submenuId;
    if (menuId < 1) menuId = GetIdOfSelectedLHS();
    ReactToLatestLeftHandID(menuId, true);
    m_OperandBook->PutLatestStringsIntoFieldsAndChoices(*m_RowState);
    if (m_OperandBook->GetSelection() != wxNOT_FOUND) m_OperandBook->RefreshCurrentPage();
    m_OperandBook->SetEnablednessForAutomaticForcedEvents(true);
    m_OperandBook->RefreshCurrentPage();
    Report();
}

void RuleComponentRowPanel::FillThisFormWithExpressionFormDefaults(ExpressionFromGUI& form) const
{
    form = Mappings::GetFormForExpressionRowDefaults(m_Manager && m_Manager->IsVeryFirstLeadingSubrow(this));
}

void RuleComponentRowPanel::FillThisFormWithActionFormDefaults(OrderFormForActionCreation& form) const
{
    form = Mappings::GetFormForActionRowDefaults();
    // The defaults are overlaid with what the row currently holds.
    form.target = m_RowState->elementIdOne;
    form.target2 = m_RowState->elementIdTwo;
    form.parameterName = m_RowState->choiceString;
    form.text = m_RowState->textFieldContent;
    form.colour = m_RowState->colour;
    std::int32_t number = 1;
    // Example: "42" gives 42, "0" gives 0, and "abc" or "" gives 1.
    form.number = ParseRuleNumber(m_RowState->textFieldContent, number) ? number : 1;
}

void RuleComponentRowPanel::ForceReportChanges() { Report(); }

void RuleComponentRowPanel::Report()
{
    if (m_Manager && m_ReportsHeld == 0) m_Manager->OnSubrowReportingChanges(this);
}

int RuleComponentRowPanel::ClientDataOf(const wxCommandEvent& event)
{
    // The choice item's client data holds an int stored in the pointer, read back through
    // intptr_t.
    return int(std::intptr_t(event.GetClientData()));
}

// ---- Events.

void RuleComponentRowPanel::OnClickAndOr(wxHyperlinkEvent& event)
{
    // Action rows and a disabled link, such as the first row's, ignore clicks.
    if (m_IsActionRow || !m_AndOrLink->IsEnabled()) return;
    // Any label other than "and" becomes "and", so repeated clicks alternate between the two.
    if (m_AndOrLink->GetLabel() != And())
        SetLabelTo_And();
    else
        SetLabelTo_Or();
    Report();
    (void)event;
}

void RuleComponentRowPanel::On_LHS_DropdownSelection_DO_NOT_HIJACK_READ_COMMENTS(wxCommandEvent& event)
{
    // Only the left side's own items are picks: a context menu of a link on the row
    // (its "Copy URL") sends menu commands too, which are no business of the row.
    if (m_LeftSide->GetTextOfItemById(event.GetId()).empty()) {
        event.Skip();
        return;
    }
    // Even a click on the placeholder tells the book a person clicked, before that click returns
    // without a pick.
    m_OperandBook->NotifyRealHumanClick();
    if (event.GetId() == kDynamicElementId) return;
    ReactToLatestLeftHandID(event.GetId(), false);
}

void RuleComponentRowPanel::OnRowMenuButton(wxCommandEvent& event)
{
    m_OperandBook->NotifyRealHumanClick();
    // Skipped first, so the command also travels on whatever happens below.
    event.Skip();
    const int id = event.GetInt();
    if (!m_Manager) return;
    // The item id arrives in the event's int and is matched against the ids from the last menu
    // rebuild.
    if (id == m_AddId) {
        m_Manager->InsertRowFollowing(this);
    } else if (id == m_DuplicateId) {
        m_Manager->InsertDuplicateRowFollowing(this);
    } else if (id == m_DeleteId) {
        m_Manager->RemoveRow(this);
    } else if (id == m_ToggleId) {
        m_ParameterOnRightSide = !m_ParameterOnRightSide;
        m_RowState->rhsDirective = m_ParameterOnRightSide ? RhsDirective::Parameter : RhsDirective::Value;
        ConfigureTheRowsInsertionMenu(true);
        // The pick is taken in again under the new kind: the submenu id when there is one, else
        // the left-side id if it allows a parameter. Otherwise the -1 left in the state is passed
        // on.
        int menuId = m_RowState->submenuId;
        if (menuId < 0 && LHS_MenuIdBelongsToSetThatAllowsParameterOnRHS(GetIdOfSelectedLHS()))
            menuId = GetIdOfSelectedLHS();
        ReactToLatestLeftHandID(menuId, false);
    } else {
        wxLogError("Row drop-down button produced a command id that we do not recognize.");
    }
}

void RuleComponentRowPanel::OnBGColorChange(wxColourPickerEvent& event)
{
    m_RowState->colour = event.GetColour();
    Report();
}

void RuleComponentRowPanel::OnChoiceEventNoClientDataJustString(wxCommandEvent& event)
{
    // The item of a missing name stands for the name itself.
    if (event.GetString() != RuleRowRHSChoiceBookWithHiddenCtrl::MissingNameLabel(m_RowState->choiceString))
        m_RowState->choiceString = event.GetString();
    Report();
    m_OperandBook->AdjustRandomCounterMinMaxText(m_RowState->choiceString, false);
}

void RuleComponentRowPanel::OnChoice_2_EventNoClientDataJustString(wxCommandEvent& event)
{
    if (event.GetString() != RuleRowRHSChoiceBookWithHiddenCtrl::MissingNameLabel(m_RowState->secondChoiceString))
        m_RowState->secondChoiceString = event.GetString();
    Report();
}

void RuleComponentRowPanel::OnChoiceElementOne(wxCommandEvent& event)
{
    const int id = ClientDataOf(event);
    {
        // The second list (the tags of the set, the levels of the variable) refilled
        // for the new element sends its value before the row holds the element.
        const HeldReports held(m_ReportsHeld);
        // elementIdOne is set first, then both the tag-set and trial-variable lists are refilled
        // for the id. Forcing the second list's event lets its handler set elementIdTwo without
        // reporting.
        m_RowState->elementIdOne = id;
        m_OperandBook->RespondToTagSetSelection(id);
        m_OperandBook->RespondToTrialVariableSelection(id);
        m_OperandBook->ForceEventFromSecondDropDownChoice();
    }
    Report();
}

void RuleComponentRowPanel::OnChoiceElementTwo(wxCommandEvent& event)
{
    m_RowState->elementIdTwo = ClientDataOf(event);
    Report();
}

void RuleComponentRowPanel::OnChoiceTrialLevelSetting(wxCommandEvent& event)
{
    const int selection = event.GetInt();
    if (selection >= 0) {
        // Selection 0 gives 3020 and any later item gives 3021. Without a selection (-1) the state
        // is left alone, but the row still reports.
        m_RowState->levelSetting = selection == 0 ? 3020 : 3021;
        m_RowState->elementIdTwo = ClientDataOf(event);
    }
    Report();
}

void RuleComponentRowPanel::OnChoiceTrialLevelExprComparand(wxCommandEvent& event)
{
    m_RowState->elementIdTwo = ClientDataOf(event);
    Report();
}

wxTextCtrl* RuleComponentRowPanel::TextSource(const wxCommandEvent& event)
{
    // Null when the event came from anything but a text control.
    auto* field = dynamic_cast<wxTextCtrl*>(event.GetEventObject());
    if (!field) wxLogError("Null window object for text event.");
    return field;
}

void RuleComponentRowPanel::OnNumericText(wxCommandEvent& event)
{
    wxTextCtrl* field = TextSource(event);
    if (!field) return;
    // Validated on a trimmed copy. Example: " 12 " stores "12".
    const wxString text = wxString(field->GetValue()).Trim(true).Trim(false);
    std::int32_t number = 0;
    if (ParseRuleNumber(text, number)) {
        m_RowState->SetTextFieldContent(text);
    } else {
        // Also a number beyond 32 bits: stored, it would come back as another number.
        if (!text.empty() && text != wxS("-")) wxLogError("Non-numeric value found in number entry field.");
        m_RowState->textFieldContent = m_RowState->GetOriginalValueOrElseThis(wxS("1"));
    }
    Report();
}

void RuleComponentRowPanel::OnAlphabeticText(wxCommandEvent& event)
{
    wxTextCtrl* field = TextSource(event);
    if (!field) return;
    // Any text is taken as it is, untrimmed.
    m_RowState->SetTextFieldContent(field->GetValue());
    Report();
}

}  // namespace Vantrel
