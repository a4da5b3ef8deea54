#pragma once
// The toolkit's alert dialog: an icon, a bold message, a smaller informative
// text and up to four buttons with the caller's labels. Button N (counted over
// the buttons created, empty labels being gaps) ends the dialog with code N.

#include "UserInterface/Dialogs/ModalSheet.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>

class wxStaticBitmap;
class wxStaticText;

class wxAlert : public Orbisk::ModalSheet
{
    wxDECLARE_DYNAMIC_CLASS(wxAlert);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int MaximumButtons = 4;

    wxAlert() = default;
    wxAlert(wxWindow* parent, const wxString& message, const wxString& informativeText, const wxString& title,
            unsigned int defaultButton, wxArrayString labels, int id, const wxBitmap& art,
            const wxPoint& pos = wxDefaultPosition);
    ~wxAlert() override;

    void CreateControls() override;

    // True when some label is empty (a gap between buttons).
    bool HasSpacers() const;

    int GetButtonsCreated() const { return m_ButtonsCreated; }
    wxStaticText* GetMessageLabel() const { return m_MessageLabel; }
    wxStaticText* GetInformativeLabel() const { return m_InformativeLabel; }
    wxStaticBitmap* GetIcon() const { return m_Icon; }

private:
    // Button N ends the alert with code N.
    void OnButtonClick(wxCommandEvent& event);

    wxStaticText* m_MessageLabel = nullptr;
    wxStaticBitmap* m_Icon = nullptr;
    wxStaticText* m_InformativeLabel = nullptr;
    wxString m_Message;
    wxString m_InformativeText;
    wxString m_Title;
    unsigned int m_DefaultButton = 0;
    wxArrayString m_Labels;
    wxBitmap m_Art;
    int m_ButtonsCreated = 0;
};
