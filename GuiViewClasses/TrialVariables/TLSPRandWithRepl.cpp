/*
 * Builds the with-replacement page: a description and the run-or-group box, whose scope showing
 * and reading come from TLSPRunOrGroupPage.
 */
#include "TLSPRandWithRepl.h"

#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(TLSPRandWithRepl, wxPanel);

TLSPRandWithRepl::TLSPRandWithRepl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TLSPRandWithRepl()
{
    Create(parent, id, pos, size, style);
}

void TLSPRandWithRepl::CreateControls()
{
    wxBoxSizer* top = StartPage(ID_DESCRIPTION,
                                _("A level is picked at random. It is possible for some levels\nto be "
                                  "picked several times while others are never picked."),
                                15);
    // The run and group buttons take wxID_ANY; only the note gets a fixed id.
    AddRunOrGroupBox(top, _("Randomize Levels Before Start of:"), wxID_ANY, wxID_ANY, ID_GROUP_NOTE);
}
