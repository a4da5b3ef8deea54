/*
 * Builds the change-log dialog: a header label, a read-only multi-line text box, and a button row,
 * laid out in nested flex-grid sizers. The two setters fill the header and the text after
 * CreateControls has made the controls. OK ends the modal loop with 0, and the download button
 * opens the update page in the default browser.
 */
#include "VersionCheck/VersionCheckChangeLogWindow.h"

#include "WebAddresses.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {
// Control IDs shared by the event table and the controls created below.
enum
{
    ID_CHANGELOG_TEXT = 10028,
    ID_CHANGELOG_HEADER = 10030,
    ID_DOWNLOAD_PAGE = 10031
};
}

wxIMPLEMENT_DYNAMIC_CLASS(VersionCheckChangeLogWindow, wxDialog);

wxBEGIN_EVENT_TABLE(VersionCheckChangeLogWindow, wxDialog)
    EVT_BUTTON(wxID_CANCEL, VersionCheckChangeLogWindow::OnOK)
    EVT_BUTTON(ID_DOWNLOAD_PAGE, VersionCheckChangeLogWindow::OnGoToDownloadPage)
wxEND_EVENT_TABLE()

void VersionCheckChangeLogWindow::CreateControls()
{
    auto* top = new wxFlexGridSizer(3, 1, 0, 0);
    SetSizer(top);

    m_Header = new wxStaticText(this, ID_CHANGELOG_HEADER, _("Changes in Vantrel"), wxDefaultPosition, wxDefaultSize, 0,
                                "Changelog Header");
    top->Add(m_Header, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);

    m_ChangeLogText =
        new wxTextCtrl(this, ID_CHANGELOG_TEXT, _("Changes to Vantrel in the latest release."), wxDefaultPosition,
                       wxSize(425, 450), wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "Changelog Text");
    top->Add(m_ChangeLogText, 0, wxGROW | wxALL, 5);

    // Three columns: the download button, a spacer and OK. The spacer column is made growable, so
    // OK is pushed to the right edge.
    auto* buttonRow = new wxFlexGridSizer(1, 3, 0, 0);
    top->Add(buttonRow, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* download = new wxButton(this, ID_DOWNLOAD_PAGE, _("Go to download page"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "Download Page Button");
    buttonRow->Add(download, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(5, 5, 0, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // OK carries wxID_CANCEL, so the event table routes its click to OnOK.
    auto* ok =
        new wxButton(this, wxID_CANCEL, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ok button");
    ok->SetDefault();
    buttonRow->Add(ok, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    buttonRow->AddGrowableCol(1);
    // Row 1 (the text box) and the single column take up any extra size when the dialog is
    // resized.
    top->AddGrowableRow(1);
    top->AddGrowableCol(0);
    download->SetFocus();
}

void VersionCheckChangeLogWindow::SetChangeLogHeaderContents(const wxString& version)
{
    // Does nothing if it is called before CreateControls has made the label.
    if (m_Header) m_Header->SetLabel(wxString::Format(_("Changes in Vantrel %s"), version));
}

void VersionCheckChangeLogWindow::SetChangeLogContents(const wxString& text)
{
    // ChangeValue, unlike SetValue, sends no text-changed event.
    if (m_ChangeLogText) m_ChangeLogText->ChangeValue(text);
}

void VersionCheckChangeLogWindow::OnOK(wxCommandEvent&) { EndModal(0); }

void VersionCheckChangeLogWindow::OnGoToDownloadPage(wxCommandEvent&)
{
    wxLaunchDefaultBrowser(Vantrel::kUpdatePageUrl);
}
