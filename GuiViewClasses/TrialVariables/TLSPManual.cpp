/*
 * Builds the manual selection page: a description, the run-or-group box whose scope handling comes
 * from TLSPRunOrGroupPage, and the Wraparound box standing for the variable's flag, with two
 * indented grey notes explaining it.
 */
#include "TLSPManual.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(TLSPManual, wxPanel);

TLSPManual::TLSPManual(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TLSPManual()
{
    Create(parent, id, pos, size, style);
}

void TLSPManual::CreateControls()
{
    wxBoxSizer* top = StartPage(ID_DESCRIPTION,
                                _("Level selection is under your control: use Rules or feedback actions\nto "
                                  "pick a level or to move current level to the next or previous one."),
                                10);
    AddRunOrGroupBox(top, _("When an Action Chooses a Level at Random, Do So:"), ID_RUN, ID_GROUP, ID_GROUP_NOTE);

    auto* wrap = new wxBoxSizer(wxVERTICAL);
    // "Wraparound" is the variable's flag.
    m_Flag = new wxCheckBox(this, ID_WRAPAROUND, _("Wraparound"));
    // Unchecked until SetGuiBasedOnVariable shows the stored flag.
    m_Flag->SetValue(false);
    wrap->Add(m_Flag);
    // A 3-pixel spacer below the box; the 23-pixel spacer in the row below indents the notes under
    // it.
    wrap->Add(5, 3, 0);
    auto* indented = new wxBoxSizer(wxHORIZONTAL);
    indented->Add(23, 5, 0);
    auto* notes = new wxBoxSizer(wxVERTICAL);
    LevelSelectionLayout::AddGreyNote(
        this, notes, ID_WRAP_NEXT_NOTE,
        _("When current level is the last one and an action is used to move it to the\nnext one, enabling this option "
          "will make Vantrel go back to the first level."));
    LevelSelectionLayout::AddGreyNote(
        this, notes, ID_WRAP_PREVIOUS_NOTE,
        _("The same applies for when current level is the first one and an action is used\nto move it to the previous "
          "one: enabling this option will make Vantrel go to\nthe last level."));
    indented->Add(notes);
    wrap->Add(indented);
    top->Add(wrap, 0, wxALL, 10);
}
