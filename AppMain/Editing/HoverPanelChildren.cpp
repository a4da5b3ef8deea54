/*
 * Lets each part of a hover entry record whether the mouse is over it and pass left clicks up to
 * the entry, and gives the two text lines their look. Each part holds a HoverNote that its mouse
 * handler updates; the entry reads the notes when idle and clears those the pointer has left. The
 * parts never change their own look on hover: the entry calls NotifyGroupState on the first line
 * and swaps the two icons itself.
 */
#include "Editing/HoverPanelChildren.h"

#include <wx/settings.h>
#include <wx/utils.h>

// When the parent is not a HoverPartOwner the cast gives null: hover is still recorded, but clicks
// go nowhere.
HoverNote::HoverNote(wxWindow* parent) : m_Owner(dynamic_cast<HoverPartOwner*>(parent)) {}

void HoverNote::Note(wxMouseEvent& event, bool overPart)
{
    // Skipped so that the entry's own mouse handler and the default handling still see the event.
    event.Skip();
    m_Hover = overPart;
    if (m_Owner && (event.LeftUp() || event.LeftDClick())) m_Owner->OnNotifiedSomethingInPanelWasClicked();
}

void HoverNote::ForgetUnlessPointerIsOver(const wxWindow* part)
{
    // This only ever clears the hover. It does so when the part is hidden or the pointer, in
    // screen coordinates like the rectangle, is outside the part.
    if (m_Hover && !(part->IsShownOnScreen() && part->GetScreenRect().Contains(wxGetMousePosition()))) m_Hover = false;
}

wxIMPLEMENT_CLASS(StaticBitmapWithHoverNotification, wxStaticBitmap);
wxBEGIN_EVENT_TABLE(StaticBitmapWithHoverNotification, wxStaticBitmap)
    EVT_MOUSE_EVENTS(StaticBitmapWithHoverNotification::OnMouseEvent)
wxEND_EVENT_TABLE()

StaticBitmapWithHoverNotification::StaticBitmapWithHoverNotification(wxWindow* parent, int id, const wxBitmap& bitmap,
                                                                     const wxPoint& pos, const wxSize& size, long style)
    : m_Note(parent)
{
    // The base is built empty and then created here, after m_Note has taken its owner from the
    // parent.
    Create(parent, id, bitmap, pos, size, style, wxASCII_STR(wxStaticBitmapNameStr));
}

void StaticBitmapWithHoverNotification::OnMouseEvent(wxMouseEvent& event)
{
    // A hidden image keeps no hover: only the one on screen stands for the entry.
    m_Note.Note(event, !event.Leaving() && IsShownOnScreen());
}

wxBEGIN_EVENT_TABLE(HoverLabel, wxStaticText)
    EVT_MOUSE_EVENTS(HoverLabel::OnMouseEvent)
wxEND_EVENT_TABLE()

HoverLabel::HoverLabel(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size,
                       long style)
    : m_Note(parent)
{
    Create(parent, id, label, pos, size, style, wxASCII_STR(wxStaticTextNameStr));
}

// Unlike the image, a label does not check whether it is shown; the entry's idle pass clears a
// hidden label's hover.
void HoverLabel::OnMouseEvent(wxMouseEvent& event) { m_Note.Note(event, !event.Leaving()); }

wxIMPLEMENT_CLASS(LabelOne, wxStaticText);

void LabelOne::NotifyGroupState(bool hovered)
{
    // The colour follows the whole entry's state, not just this line's hover.
    SetForegroundColour(hovered ? wxColour(0, 0, 255) : wxColour(0, 0, 0));
}

wxIMPLEMENT_CLASS(LabelTwo, wxStaticText);

LabelTwo::LabelTwo(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size, long style)
    : HoverLabel(parent, id, label, pos, size, style)
{
    // The grey and the smaller font are set once here; NotifyGroupState does nothing, so they
    // never change.
    CreateControls();
}

wxFont LabelTwo::SmallFont()
{
    const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The size is truncated: a 9 point font gives 8.55 and so 8, a 10 point font gives 9.
    return wxFont(static_cast<int>(base.GetPointSize() * 0.95), base.GetFamily(), base.GetStyle(), base.GetWeight(),
                  base.GetUnderlined(), base.GetFaceName());
}

void LabelTwo::CreateControls()
{
    SetForegroundColour(wxColour(80, 80, 80));
    SetFont(SmallFont());
}
