#pragma once
// Draws a short text (typically a count) centred over a three-piece badge
// (left cap, stretchable middle, right cap), or a separate "zero" artwork when
// the text is "0". The artwork, of the kinds "Children" and "Rules", is the
// plug-in support library's badge artwork; other kinds have none and draw nothing.

#include <wx/bitmap.h>
#include <wx/panel.h>

class TextOverImagePanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(TextOverImagePanel);
    wxDECLARE_EVENT_TABLE();

public:
    TextOverImagePanel() = default;
    TextOverImagePanel(const wxString& kind, wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL);

    // Repaints at once when the text changed; nothing when it is the same.
    void SetString(wxString newText);
    const wxString& GetString() const { return m_Text; }

private:
    void PaintEvent(wxPaintEvent& event);

    wxBitmap m_LeftBitmap, m_MiddleBitmap, m_RightBitmap, m_ZeroBitmap;
    wxString m_Text;
};
