#pragma once
// A sheet with an icon, a message and a clickable link, closed with OK.

#include "UserInterface/Dialogs/ModalSheet.h"

class wxButton;
class wxHyperlinkCtrl;
class wxStaticBitmap;
class wxStaticText;

class ModalSheetWHyperlink : public Orbisk::ModalSheet
{
    wxDECLARE_DYNAMIC_CLASS(ModalSheetWHyperlink);

public:
    static constexpr int MessageId = 10026;
    static constexpr int HyperlinkId = 10023;
    static constexpr int MessageWrapWidth = 500;

    ModalSheetWHyperlink() = default;
    ModalSheetWHyperlink(wxWindow* parent, int id = wxID_ANY, const wxString& caption = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(500, 100),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    void SetMessageLabel(const wxString& message);  // wrapped at 500 pixels
    void SetHyperlinkLabel(const wxString& label);
    void SetHyperlinkUrl(const wxString& url);
    void SetIconBitmap(const wxBitmap& bitmap);

    wxStaticBitmap* GetIcon() const { return m_Icon; }
    wxStaticText* GetMessage() const { return m_Message; }
    wxHyperlinkCtrl* GetHyperlink() const { return m_Link; }
    wxButton* GetOkButton() const { return m_OkButton; }

private:
    wxStaticBitmap* m_Icon = nullptr;
    wxStaticText* m_Message = nullptr;
    wxHyperlinkCtrl* m_Link = nullptr;
    wxButton* m_OkButton = nullptr;
};

// Shows the sheet window-modally and returns wxID_CANCEL; OK answers wxID_OK
// in wxEVT_WINDOW_MODAL_DIALOG_CLOSED. artId names a wxArtProvider bitmap.
int ModalSheetWHyperlinkBox(wxWindow* parent, wxString message, wxString linkLabel, wxString url, int id,
                            wxString artId);
