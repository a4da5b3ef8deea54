/*
 * Builds the sequential page: a scope choice whose item index is the stored scope number, and the
 * restart box standing for the variable's flag.
 */
#include "TLSPSequential.h"

#include "LevelSelectionLayout.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(TLSPSequential, wxPanel);

TLSPSequential::TLSPSequential(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TLSPSequential()
{
    Create(parent, id, pos, size, style);
}

void TLSPSequential::CreateControls()
{
    wxBoxSizer* top =
        StartPage(ID_DESCRIPTION,
                  _("Levels are chosen sequentially, in the\nsame order as they appear in the \"Levels\" tab."), 15);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_STATIC, _("Restart sequence before start of:")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_Scope = new wxChoice(this, ID_SCOPE, wxDefaultPosition, wxDefaultSize, LevelSelectionLayout::ScopeItems());
    // Trial is preselected until a variable's scope is shown.
    m_Scope->SetSelection(LevelSelection::Trial);
    row->Add(m_Scope, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // Restarting at the first level is the variable's flag.
    m_Flag = new wxCheckBox(this, ID_RESTART, _("Restart at first level when all levels have been picked"));
    // Starts checked, unlike the flag boxes of the manual and without-replacement pages; loading a
    // variable overwrites it.
    m_Flag->SetValue(true);
    top->Add(m_Flag, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
}

void TLSPSequential::ShowScope(int scope)
{
    // A scope this page never writes (beyond "Each trial") leaves the choice as it is.
    if (scope >= 0 && unsigned(scope) < m_Scope->GetCount()) m_Scope->SetSelection(scope);
}

// The item index is the scope written, so this page writes only scopes the choice lists.
int TLSPSequential::ChosenScope() const { return m_Scope->GetSelection(); }
