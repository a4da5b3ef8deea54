/*
 * Implements the shared part of a level selection page: loading shows scope and flag, committing
 * writes method, scope and flag, and each page's overrides decide how its scope is shown and read.
 */
#include "TLSPBase.h"

#include "LevelSelectionLayout.h"

#include <VTCore/OrbiskVar.h>

#include <wx/checkbox.h>
#include <wx/sizer.h>

void TLSPBase::SetGuiBasedOnVariable(Orbisk::Var::Variable* variable)
{
    ShowScope(variable->GetScope());
    if (m_Flag) m_Flag->SetValue(variable->GetFlag());
}

void TLSPBase::CommitGuiStateToVariable(Orbisk::Var::Variable* variable)
{
    variable->SetMethod(m_Method);
    variable->SetScope(ChosenScope());
    if (m_Flag) variable->SetFlag(m_Flag->GetValue());
}

wxBoxSizer* TLSPBase::StartPage(int descriptionId, const wxString& description, int gap)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    LevelSelectionLayout::AddDescription(this, top, descriptionId, description, gap);
    return top;
}
