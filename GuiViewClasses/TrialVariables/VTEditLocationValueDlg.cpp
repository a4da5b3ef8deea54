/*
 * Builds the location level dialog: a name row, a box with X and Y fields in pixels and a note
 * about the origin, then the Cancel/OK row. The X and Y fields are tied to the public m_XText and
 * m_YText by numeric text validators. These filter the characters typed and copy the texts out
 * when the dialog ends. OwnFieldsAllowOK adds a stricter rule: OK is offered only when both texts
 * parse as whole 32-bit integers.
 */
#include "VTEditLocationValueDlg.h"

#include <VTCore/WholeNumberText.h>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(VTEditLocationValueDlg, wxDialog);

VTEditLocationValueDlg::VTEditLocationValueDlg(wxWindow* parent, const wxStringList& usedNames, int id,
                                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                                               long style)
{
    Create(parent, id, caption, pos, size, style);
    // m_X and m_Y must already exist here, so the validators follow Create. wxFILTER_NUMERIC still
    // lets through characters such as '.', which is why OwnFieldsAllowOK checks again.
    m_X->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &m_XText));
    m_Y->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &m_YText));
    // The used names let the base refuse a name that another level already has.
    TakeUsedNamesAndFocusName(usedNames);
}

void VTEditLocationValueDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, ID_NAME_LABEL, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_Name = new wxTextCtrl(this, ID_NAME);
    nameRow->Add(m_Name, 2, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(nameRow, 0, wxEXPAND | wxALL, 5);
    top->Add(5, 5, 0);

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Location:")), wxVERTICAL);
    top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    // Two rows of three cells (label, field, unit) with 5-pixel gaps; only the field column grows.
    auto* grid = new wxFlexGridSizer(2, 3, 5, 5);
    grid->AddGrowableCol(1);
    // Room for six digits, at the dialog's font.
    const wxSize numberSize(GetTextExtent("000000").x, -1);
    grid->Add(new wxStaticText(this, ID_X_LABEL, _("Horizontally (X):")), 0, wxALIGN_CENTER_VERTICAL);
    m_X = new wxTextCtrl(this, ID_X, wxString(), wxDefaultPosition, numberSize);
    grid->Add(m_X, 0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    grid->Add(new wxStaticText(this, ID_X_UNIT, _("pixels")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, ID_Y_LABEL, _("Vertically (Y):")), 0, wxALIGN_CENTER_VERTICAL);
    m_Y = new wxTextCtrl(this, ID_Y, wxString(), wxDefaultPosition, numberSize);
    grid->Add(m_Y, 0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
    grid->Add(new wxStaticText(this, ID_Y_UNIT, _("pixels")), 0, wxALIGN_CENTER_VERTICAL);
    box->Add(grid, 0, wxEXPAND | wxALL, 5);
    auto* origin = new wxStaticText(this, ID_ORIGIN_NOTE, _("The origin point (0,0) is the center of the screen."));
    origin->SetForegroundColour(wxColour(92, 92, 192));
    box->Add(origin, 0, wxALL, 5);

    AddCancelOkRow(top);
}

// Both values are parsed only to test them and then thrown away. The && stops early, so Y is not
// read when X fails. For example, "12" and "-40" allow OK.
bool VTEditLocationValueDlg::OwnFieldsAllowOK() const
{
    // The level stores nothing else, so "1.5" is refused here rather than stored as 0.
    std::int32_t x = 0, y = 0;
    return ParseWholeInt32(m_X->GetValue(), x) && ParseWholeInt32(m_Y->GetValue(), y);
}

}  // namespace Vantrel
