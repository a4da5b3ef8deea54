/*
 * Lets the user choose which elements of a parent list hold one rule. The constructor runs Create,
 * which builds the controls, and then adds one row per list index, checked where that element
 * already uses the rule. Checking a row that is part of a multi-row selection spreads its new
 * state to the whole selection, and Select All only selects rows. OK compares each row with the
 * element's current link, attaches or detaches only where they differ, runs the owner's callback
 * and ends the sheet; Cancel ends it with no change.
 */
#include "MultipleParentRuleLinkDlg.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <UserInterface/Dialogs/ModalSheetConstruction.h>
#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <VTCore/Interface_UsesRules.h>
#include <VTCore/VTElement.h>
#include <VTCore/VTRule.h>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(MultipleParentRuleLinkDlg, wxDialog);

wxBEGIN_EVENT_TABLE(MultipleParentRuleLinkDlg, wxDialog)
    EVT_CHECKLISTBOX(MultipleParentRuleLinkDlg::ID_LIST,
                     MultipleParentRuleLinkDlg::CheckMultipleBoxesAccordingToSelection)
    EVT_BUTTON(wxID_OK, MultipleParentRuleLinkDlg::OnCommitLinks)
    EVT_BUTTON(wxID_CANCEL, MultipleParentRuleLinkDlg::OnCancel)
    EVT_BUTTON(MultipleParentRuleLinkDlg::ID_SELECT_ALL, MultipleParentRuleLinkDlg::OnSelectAll)
wxEND_EVENT_TABLE()

namespace {
// Returns null for an element that does not take rules; each caller skips or unchecks such rows.
Interface_UsesRules* RulesOf(VTElementsList& list, size_t i) { return dynamic_cast<Interface_UsesRules*>(list[i]); }
}  // namespace

MultipleParentRuleLinkDlg::MultipleParentRuleLinkDlg(VTElementsList* parents, VTRule* rule,
                                                     boost::function<void()> onCommit, wxWindow* parent, wxWindowID id,
                                                     const wxString& caption, const wxPoint& pos, const wxSize& size,
                                                     long style)
    : m_Parents(parents), m_Rule(rule), m_OnCommit(std::move(onCommit))
{
    // This has to come first, because m_List only exists once CreateControls has run inside
    // Create.
    Create(parent, id, caption, pos, size, style);
    for (size_t i = 0; m_Parents && i < m_Parents->Size(); ++i) {
        Minimal_VTElement* element = (*m_Parents)[i];
        // A null element still gets an empty row, so row i always stands for list index i.
        // OnCommitLinks depends on this.
        m_List->Append(element ? element->GetName() : wxString());
        Interface_UsesRules* rules = RulesOf(*m_Parents, i);
        // An element without the rules interface is shown unchecked.
        m_List->Check(unsigned(i), rules && rules->UsesRule(m_Rule));
    }
    Layout();
}

void MultipleParentRuleLinkDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_Prompt = new wxStaticText(this, wxID_STATIC, _("Check the trials that you want to apply this rule to:"));
    top->Add(m_Prompt, 0, wxLEFT | wxRIGHT | wxTOP, 18);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 12, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // Extended selection lets several rows be selected at once, which
    // CheckMultipleBoxesAccordingToSelection depends on.
    m_List = new wxCheckListBox(this, ID_LIST, wxDefaultPosition, wxSize(-1, 200), 0, nullptr,
                                wxLB_EXTENDED | wxBORDER_NONE);
    column->Add(m_List, 1, wxEXPAND | wxALL, 5);
    column->Add(new wxButton(this, ID_SELECT_ALL, _("Select All")), 0, wxLEFT, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 1, wxALL, 10);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 1, wxALL, 10);
    // This runs inside Create, after the initializer list has set m_Parents, so the element type
    // is already known here.
    if (m_Parents && m_Parents->GetStoredElementsType() == ElementType::Block)
        Orbisk::HelperFunctionChangeStaticTextIfNew(m_Prompt, top, nullptr,
                                                    _("Check the blocks that you want to apply this rule to:"), -999);
}

// Example: with rows 1, 3 and 5 selected, checking row 3 checks rows 1 and 5 too. Clicking the box
// of a row that is not selected is skipped, so only that row changes.
void MultipleParentRuleLinkDlg::CheckMultipleBoxesAccordingToSelection(wxCommandEvent& event)
{
    const int row = event.GetInt();
    // Ignores an event index that lies outside the list.
    if (row < 0 || unsigned(row) >= m_List->GetCount()) return;
    if (!m_List->IsSelected(row)) {
        event.Skip();
        return;
    }
    const bool checked = m_List->IsChecked(unsigned(row));
    wxArrayInt selected;
    m_List->GetSelections(selected);
    for (int i : selected) m_List->Check(unsigned(i), checked);
}

void MultipleParentRuleLinkDlg::OnSelectAll(wxCommandEvent&)
{
    // Selects every row but checks none; a box toggled afterwards then spreads to all of them.
    for (unsigned i = 0; i < m_List->GetCount(); ++i) m_List->SetSelection(int(i));
}

void MultipleParentRuleLinkDlg::OnCommitLinks(wxCommandEvent&)
{
    // Bounded by both the list and the rows, so a shorter list box never gets an out-of-range
    // index.
    for (size_t i = 0; m_Parents && i < m_Parents->Size() && i < m_List->GetCount(); ++i) {
        Interface_UsesRules* rules = RulesOf(*m_Parents, i);
        if (!rules) continue;
        const bool holds = rules->UsesRule(m_Rule);
        // Only a change is written: an element that holds the rule keeps its link as it is.
        if (m_List->IsChecked(unsigned(i)) && !holds)
            rules->AttachRule(m_Rule);
        else if (!m_List->IsChecked(unsigned(i)) && holds)
            rules->DetachRule(m_Rule);
    }
    // The callback runs after every link is written and before the sheet closes.
    if (m_OnCommit) m_OnCommit();
    Orbisk::EndSheetWithCode(*this, wxID_OK);
}

void MultipleParentRuleLinkDlg::OnCancel(wxCommandEvent&) { Orbisk::EndSheetWithCode(*this, wxID_CANCEL); }

}  // namespace Vantrel
