/*
 * Declares the change-log dialog with two constructors: a default one for wx dynamic creation, and
 * one that builds the window at once. The two control pointers stay null until CreateControls
 * runs, which is why the setters check them.
 */
#pragma once
// Shows the newest release's change log, filled in by its creator.

#include <UserInterface/Widgets/GeneratedWindow.h>

class wxStaticText;
class wxTextCtrl;

class VersionCheckChangeLogWindow : public Orbisk::CentredDialog
{
    wxDECLARE_DYNAMIC_CLASS(VersionCheckChangeLogWindow);
    wxDECLARE_EVENT_TABLE();

public:
    VersionCheckChangeLogWindow() = default;
    VersionCheckChangeLogWindow(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
    {
        // The extra style is set before Create so the window is made with it; blocking events
        // keeps this dialog's command events from travelling up to its parent.
        SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
        Create(parent, id, caption, pos, size, style);
    }

    void CreateControls() override;

    void SetChangeLogHeaderContents(const wxString& version);
    void SetChangeLogContents(const wxString& text);

    void OnOK(wxCommandEvent& event);
    void OnGoToDownloadPage(wxCommandEvent& event);

private:
    wxStaticText* m_Header = nullptr;
    wxTextCtrl* m_ChangeLogText = nullptr;
};
