/*
 * Builds the About dialog's controls: the picture on the left and, on the right, a column holding
 * the two-part heading, description, credits, version line, grey status line and notice, with an
 * OK button below. Both heading labels use a blue font 1.8 times the system GUI font's size; the
 * name is bold and the second label keeps the system weight. The second heading, version, status
 * and notice labels are kept in members so other code can change their text once CreateControls
 * has run.
 */
#include "AboutVantrelPopup.h"

#include <Resources/BitmapRsrc.h>

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
// Control identifiers for the dialog's labels; ID_SHARED is given to the picture, the second
// heading and the notice alike.
enum
{
    ID_VERSION = 10000,
    ID_STATUS = 10001,
    ID_CREDITS = 10002,
    ID_DESCRIPTION = 10004,
    ID_NAME = 10005,
    ID_SHARED = 10009
};
}

wxIMPLEMENT_DYNAMIC_CLASS(AboutVantrelPopup, wxDialog);

void AboutVantrelPopup::CreateControls()
{
    SetBackgroundColour(wxColour(255, 255, 255));
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    // The picture has a fixed 313 by 384 size and proportion 0, so it keeps its width while the
    // right column (proportion 1) takes any extra width.
    auto* picture =
        new wxStaticBitmap(this, ID_SHARED, GetBitmapResource("vt4_about.gif"), wxDefaultPosition, wxSize(313, 384), 0);
    top->Add(picture, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 1, wxGROW | wxALL, 10);
    auto* column = new wxBoxSizer(wxVERTICAL);
    right->Add(column, 1, wxGROW | wxALL, 5);
    auto* heading = new wxBoxSizer(wxHORIZONTAL);
    column->Add(heading, 0, wxLEFT | wxRIGHT, 7);

    const wxFont system = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // A 9-point system font gives static_cast<int>(16.2) = 16 points; the fraction is dropped, not
    // rounded.
    const int points = static_cast<int>(system.GetPointSize() * 1.8);
    const wxColour blue(0, 33, 255);

    auto* name = new wxStaticText(this, ID_NAME, _("Vantrel"));
    name->SetForegroundColour(blue);
    name->SetFont(wxFont(points, system.GetFamily(), system.GetStyle(), wxFONTWEIGHT_BOLD, system.GetUnderlined(),
                         system.GetFaceName()));
    heading->Add(name, 0, wxALL, 3);

    m_SecondHeading = new wxStaticText(this, ID_SHARED, _("6"));
    m_SecondHeading->SetForegroundColour(blue);
    m_SecondHeading->SetFont(wxFont(points, system.GetFamily(), system.GetStyle(), system.GetWeight(),
                                    system.GetUnderlined(), system.GetFaceName()));
    heading->Add(m_SecondHeading, 0, wxTOP | wxBOTTOM, 3);

    column->Add(new wxStaticText(this, ID_DESCRIPTION, _("Stimulus Presentation Software")), 0,
                wxLEFT | wxRIGHT | wxBOTTOM, 10);
    column->Add(new wxStaticText(this, ID_CREDITS, _("Developed by\nThe Study Station team")), 0, wxGROW | wxALL, 10);

    // This placeholder is what the version line shows until other code replaces it through
    // m_VersionText.
    m_VersionText = new wxStaticText(this, ID_VERSION, _("(looking up detailed version...)"));
    column->Add(m_VersionText, 0, wxGROW | wxALL, 10);
    m_StatusText = new wxStaticText(this, ID_STATUS, wxEmptyString);
    m_StatusText->SetForegroundColour(wxColour(100, 100, 100));
    column->Add(m_StatusText, 0, wxGROW | wxALL, 10);
    m_NoticeText = new wxStaticText(this, ID_SHARED, _("Notice"));
    // Proportion 1 gives the notice all of the column's spare height, so the labels above it stay
    // at their natural size.
    column->Add(m_NoticeText, 1, wxGROW | wxALL, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // wxID_OK lets the standard dialog handling end the dialog with that code, and SetDefault
    // makes Enter press this button.
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 10);

    m_SecondHeading->SetLabel(wxString::Format("%s", wxString()));
}

wxBitmap AboutVantrelPopup::GetBitmapResource(const wxString& name) { return Vantrel::GetBitmapRsrc(name); }
