/*
 * Edits a trial variable's colour levels: one dialog serves both adding (index -1) and changing a
 * level, and the list shows each level's name with its colour.
 */
#include "VTColorVariableEditor.h"

#include "VTEditColorValueDlg.h"

#include <VTCore/VTTrialVariable.h>

namespace Vantrel {

bool VTColorVariableEditor::LocEditItem(int index)
{
    Orbisk::Var::ColorSingleLevel* level = index == -1 ? nullptr : LevelAt(index);
    // An index with no level fails before any dialog opens.
    if (index != -1 && !level) return false;
    VTEditColorValueDlg dialog(m_Panel, GetValNames(level ? level->GetName() : wxString()), 10096, _("Enter New Color"),
                               wxDefaultPosition, wxSize(400, 300),
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (level) {
        dialog.m_NameText = level->GetName();
        dialog.SetColor(level->GetColour());
    }
    if (dialog.ShowModal() != wxID_OK) return false;
    // A new level is made and appended only after OK, so Cancel leaves the variable unchanged; its
    // name and colour are then set from the dialog like those of an existing level.
    if (!level) {
        level = new Orbisk::Var::ColorSingleLevel(0);
        AppendLevel(level);
    }
    level->SetName(dialog.m_NameText);
    level->SetColour(dialog.GetColor());
    return true;
}

void VTColorVariableEditor::LocFillList()
{
    FillRows([this](const Orbisk::Var::ColorSingleLevel& level) {
        m_List->AppendColor(level.GetName(), level.GetColour());
    });
}

}  // namespace Vantrel
