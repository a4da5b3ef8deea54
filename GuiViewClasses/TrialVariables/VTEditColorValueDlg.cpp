/*
 * Builds the colour level dialog: a two-column grid holding the name field and a colour picker
 * with its own text entry, then the base's Cancel/OK row. The constructor creates the window and
 * then hands the base the names of the other levels. SetColor and GetColor go straight to the
 * picker, which is null until CreateControls has run.
 */
#include "VTEditColorValueDlg.h"

#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(VTEditColorValueDlg, wxDialog);

VTEditColorValueDlg::VTEditColorValueDlg(wxWindow* parent, const wxStringList& usedNames, int id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
{
    // Validation and data transfer then also reach the children of child windows, not only the
    // dialog's direct children.
    SetExtraStyle(wxWS_EX_VALIDATE_RECURSIVELY);
    Create(parent, id, caption, pos, size, style);
    TakeUsedNamesAndFocusName(usedNames);
}

void VTEditColorValueDlg::FitToControls()
{
    LevelValueDialog::FitToControls();
    // The base fits the dialog first; it is then centred on the screen rather than over its
    // parent.
    Centre(wxBOTH | wxCENTRE_ON_SCREEN);
}

void VTEditColorValueDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    // Only column 1, which holds the fields, takes extra width, so the labels keep their natural
    // width.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, ID_NAME_LABEL, _("Color Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_Name = new wxTextCtrl(this, ID_NAME);
    grid->Add(m_Name, 1, wxEXPAND | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Select Color:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Starts black until SetColor is called; wxCLRP_USE_TEXTCTRL adds a text field beside the
    // colour button.
    m_Picker = new wxColourPickerCtrl(this, ID_PICKER, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                      wxCLRP_DEFAULT_STYLE | wxCLRP_USE_TEXTCTRL);
    grid->Add(m_Picker, 1, wxEXPAND | wxALL, 5);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);

    AddCancelOkRow(top);
}

void VTEditColorValueDlg::SetColor(const wxColour& colour) { m_Picker->SetColour(colour); }

wxColour VTEditColorValueDlg::GetColor() const { return m_Picker->GetColour(); }

}  // namespace Vantrel
