/*
 * A panel that shows a text over a badge. The constructor picks its four bitmaps by kind and sizes
 * the panel to the left, middle and right pieces side by side. Each paint draws either the zero
 * artwork or the three pieces, with the middle widened for long text and the text centred on it.
 * It then resets the panel's initial size to what it drew. SetString triggers an immediate repaint
 * when the text changes.
 */
#include "UserInterface/Widgets/TextOverImagePanel.h"

#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <wx/dcclient.h>
#include <wx/image.h>

wxIMPLEMENT_DYNAMIC_CLASS(TextOverImagePanel, wxPanel);

wxBEGIN_EVENT_TABLE(TextOverImagePanel, wxPanel)
    EVT_PAINT(TextOverImagePanel::PaintEvent)
wxEND_EVENT_TABLE()

TextOverImagePanel::TextOverImagePanel(const wxString& kind, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    using Artwork = Orbisk::OrbiskImagesArtworkEtc;
    if (kind == "Children") {
        m_LeftBitmap = Artwork::GetIcon_AaGChildrenLeft();
        m_MiddleBitmap = Artwork::GetIcon_AaGChildrenMid();
        m_RightBitmap = Artwork::GetIcon_AaGChildrenRight();
        m_ZeroBitmap = Artwork::GetIcon_AaGChildrenZero();
    } else if (kind == "Rules") {
        m_LeftBitmap = Artwork::GetIcon_AaGRulesLeft();
        m_MiddleBitmap = Artwork::GetIcon_AaGRulesMid();
        m_RightBitmap = Artwork::GetIcon_AaGRulesRight();
        m_ZeroBitmap = Artwork::GetIcon_AaGRulesZero();
    }
    const int width = (m_LeftBitmap.IsOk() ? m_LeftBitmap.GetWidth() : 0) +
                      (m_MiddleBitmap.IsOk() ? m_MiddleBitmap.GetWidth() : 0) +
                      (m_RightBitmap.IsOk() ? m_RightBitmap.GetWidth() : 0);
    // The height comes from the left cap alone, and an unknown kind gets a size of 0 by 0.
    SetInitialSize(wxSize(width, m_LeftBitmap.IsOk() ? m_LeftBitmap.GetHeight() : 0));
}

void TextOverImagePanel::SetString(wxString newText)
{
    if (newText == m_Text) return;
    m_Text = newText;
    // Update after Refresh paints now instead of at the next paint event.
    Refresh(true);
    Update();
}

void TextOverImagePanel::PaintEvent(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);
    // A panel of an unknown kind has no artwork and draws nothing.
    if (!m_LeftBitmap.IsOk() || !m_MiddleBitmap.IsOk() || !m_RightBitmap.IsOk() || !m_ZeroBitmap.IsOk()) return;

    if (m_Text == "0") {
        dc.DrawBitmap(m_ZeroBitmap, 0, 0, true);
        // The panel resizes itself to what it just drew; the parent's layout is not redone here.
        SetInitialSize(m_ZeroBitmap.GetSize());
        return;
    }
    int mw = m_MiddleBitmap.GetWidth();
    const int lw = m_LeftBitmap.GetWidth();
    wxCoord tw = 0, th = 0;
    dc.GetTextExtent(m_Text, &tw, &th);
    dc.DrawBitmap(m_LeftBitmap, 0, 0, true);
    // Example: with a 10 px middle, a 30 px text gives k 3 and a 34 px middle, while a 15 px text
    // gives k 1 and the original middle.
    const int k = mw > 0 ? tw / mw : 0;
    if (k >= 2) {
        wxImage widened = m_MiddleBitmap.ConvertToImage();
        widened.Rescale(static_cast<int>(k * mw + 4.0), m_MiddleBitmap.GetHeight());
        const wxBitmap middle(widened);
        // mw takes the widened width so the right cap and the text centre follow the wider middle.
        mw = middle.GetWidth();
        dc.DrawBitmap(middle, lw, 0, true);
    } else {
        dc.DrawBitmap(m_MiddleBitmap, lw, 0, true);
    }
    dc.DrawBitmap(m_RightBitmap, lw + mw, 0, true);
    SetInitialSize(wxSize(lw + mw + m_RightBitmap.GetWidth(), m_LeftBitmap.GetHeight()));
    // Example: lw 8, mw 34 and tw 30 give x = 8 + 17 - 15 + 1 = 11; a height of 20 with th 14
    // gives y = 10 - 7 - 1 = 2.
    const int x = lw + mw / 2 - tw / 2 + 1;
    const int y = m_MiddleBitmap.GetHeight() / 2 - th / 2 - 1;
    // A transparent background mode keeps DrawText from filling a box behind the text over the
    // artwork.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLUE);
    dc.DrawText(m_Text, x, y);
}
