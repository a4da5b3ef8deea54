/*
 * A window-modal message sheet with an icon, a wrapped message, a hyperlink and an OK button.
 * CreateControls builds the layout with the shared icon-beside-texts row, and the setters fill it
 * afterwards. ModalSheetWHyperlinkBox makes, fills, fits and shows one.
 */
#include "UserInterface/Dialogs/ModalSheetWHyperlink.h"

#include "UserInterface/Dialogs/ModalSheetConstruction.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(ModalSheetWHyperlink, wxDialog);

ModalSheetWHyperlink::ModalSheetWHyperlink(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                           const wxSize& size, long style)
{
    // Create builds the sheet, and the controls are made during it.
    Create(parent, id, caption, pos, size, style);
}

void ModalSheetWHyperlink::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The icon starts empty; SetIconBitmap gives it its picture later.
    const Orbisk::SheetIconRow body = Orbisk::NewIconBesideTexts(this, wxNullBitmap, Orbisk::SheetIconPlace::Centred);
    inner->Add(body.row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_Icon = body.icon;
    wxBoxSizer* column = body.texts;
    m_Message = new wxStaticText(this, MessageId, _("Default message text"), wxDefaultPosition, wxDefaultSize, 0,
                                 "Description Label");
    column->Add(m_Message, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxTOP, 5);
    // The link starts with a placeholder label and no URL; the setters below replace both.
    m_Link = new wxHyperlinkCtrl(this, HyperlinkId, _("link"), wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxHL_CONTEXTMENU | wxBORDER_NONE | wxHL_ALIGN_LEFT, "Hyperlink");
    column->Add(m_Link, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // OK closes through the dialog's standard handling of wxID_OK.
    m_OkButton = Orbisk::NewSheetOkButton(this);
    buttons->Add(m_OkButton, 0, wxALIGN_CENTER_VERTICAL, 0);
}

void ModalSheetWHyperlink::SetMessageLabel(const wxString& message)
{
    m_Message->SetLabel(message);
    // The message is re-wrapped each time it is set, so long text breaks into lines of at most
    // MessageWrapWidth pixels.
    m_Message->Wrap(MessageWrapWidth);
}

void ModalSheetWHyperlink::SetHyperlinkLabel(const wxString& label) { m_Link->SetLabel(label); }
void ModalSheetWHyperlink::SetHyperlinkUrl(const wxString& url) { m_Link->SetURL(url); }
void ModalSheetWHyperlink::SetIconBitmap(const wxBitmap& bitmap) { m_Icon->SetBitmap(bitmap); }

int ModalSheetWHyperlinkBox(wxWindow* parent, wxString message, wxString linkLabel, wxString url, int id,
                            wxString artId)
{
    auto* sheet = new ModalSheetWHyperlink(parent, id, wxEmptyString, wxDefaultPosition, wxSize(500, 100),
                                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    sheet->SetMessageLabel(message);
    sheet->SetHyperlinkLabel(linkLabel);
    sheet->SetHyperlinkUrl(url);
    // The icon is looked up from the art provider by artId, at its default size.
    sheet->SetIconBitmap(wxArtProvider::GetBitmap(artId, wxASCII_STR(wxART_OTHER), wxDefaultSize));
    // Fitted again after the texts and icon changed, so the sheet matches the wrapped message and
    // the link.
    sheet->Fit();
    // Returns at once without waiting for an answer; OK ends the sheet later.
    sheet->ShowWindowModal();
    // Always wxID_CANCEL, whatever the user does.
    return wxID_CANCEL;
}
