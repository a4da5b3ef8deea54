/*
 * Shows one clickable entry: a numbered icon beside a file-name line and a folder line. There are
 * two icons, a normal and a lit one, and only one is shown at a time. Each part and the panel
 * itself record whether the mouse is over them. OnIdle combines those states, drops the ones the
 * pointer has left, and swaps the icons and the first line's colour when the combined state
 * changes. A left click on any of them becomes a button event with the panel's id. All other
 * methods use the parts made in CreateControls, so it must run first.
 */
#include "Editing/PanelWithHoverActions.h"

#include "Editing/HoverPanelChildren.h"

#include <Resources/BitmapRsrc.h>

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <utility>

wxIMPLEMENT_DYNAMIC_CLASS(PanelWithHoverActions, wxPanel);

wxBEGIN_EVENT_TABLE(PanelWithHoverActions, wxPanel)
    EVT_IDLE(PanelWithHoverActions::OnIdle)
    EVT_MOUSE_EVENTS(PanelWithHoverActions::OnMouseEvent)
wxEND_EVENT_TABLE()

PanelWithHoverActions::PanelWithHoverActions(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                             long style)
    : m_Id(id)
{
    // m_Id is kept because it becomes the id of the posted button event.
    Create(parent, id, pos, size, style);
}

void PanelWithHoverActions::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    m_IconSizer = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_IconSizer, 0, wxALIGN_CENTER_VERTICAL, 0);

    // Both icons start with the first recent-file pictures; SetBitmapsAccordingToFileNumber
    // replaces them.
    m_NormalImage = new StaticBitmapWithHoverNotification(this, wxID_ANY, GetBitmapResource("icon_mru1_std.png"),
                                                          wxDefaultPosition, wxSize(28, 28), 0);
    m_IconSizer->Add(m_NormalImage, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    m_HoverImage = new StaticBitmapWithHoverNotification(this, wxID_ANY, GetBitmapResource("icon_mru1_hover.png"),
                                                         wxDefaultPosition, wxSize(28, 28), 0);
    m_IconSizer->Add(m_HoverImage, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);

    auto* text = new wxBoxSizer(wxVERTICAL);
    top->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_FirstLabel = new LabelOne(this, 10012, _("Letter Rotation.vt4   %s"));
    text->Add(m_FirstLabel, 0, wxLEFT | wxRIGHT, 5);
    // A 2 pixel gap between the two lines.
    text->Add(5, 2, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    m_SecondLabel = new LabelTwo(this, 10013, _("In \"My Documents/Vantrel Experiments/\" \"%s\""));
    text->Add(m_SecondLabel, 0, wxLEFT | wxRIGHT, 5);

    // The entry starts unlit: only the normal icon shows.
    m_HoverImage->Hide();
    m_NormalImage->Show();
    m_IconSizer->Layout();
}

void PanelWithHoverActions::SetTextLabelsAndTooltip(wxString first, wxString second, wxString tooltip)
{
    // File and folder names are shown as they are: an ampersand is no mnemonic here.
    m_FirstLabel->SetLabelText(first);
    m_FullFilename = tooltip;
    // An empty second line is hidden, so it takes no room and LimitTextWidth and GetTextWidth skip
    // it.
    if (!second.empty())
        m_SecondLabel->SetLabelText(second);
    else
        m_SecondLabel->Hide();
    SetToolTip(tooltip);
    // The labels' sizes have changed, so the sizer holding the panel is laid out again.
    if (wxSizer* containing = GetContainingSizer()) containing->Layout();
}

void PanelWithHoverActions::LimitTextWidth(int width)
{
    // The file name loses its end, and the folder path its middle, so both ends of the path stay
    // visible.
    const std::pair<wxStaticText*, wxEllipsizeMode> lines[] = {{m_FirstLabel, wxELLIPSIZE_END},
                                                               {m_SecondLabel, wxELLIPSIZE_MIDDLE}};
    for (const auto& [label, mode] : lines) {
        if (!label->IsShown()) continue;
        const wxString full = label->GetLabelText();
        wxClientDC dc(label);
        dc.SetFont(label->GetFont());
        // The toolkit's text may come out wider than the drawing context measures
        // it: cut again, by what is still too much, until the label fits.
        int measure = width;
        // Each pass cuts the full text again. Example: for a width of 200 and a best width of 230,
        // the first pass cuts to 200. If that still measures 210, the next pass cuts to 190. It
        // stops after 8 passes, or once the width to cut to reaches 0.
        for (int tries = 0; tries < 8 && measure > 0; ++tries) {
            const int excess = label->GetBestSize().x - width;
            if (excess <= 0) break;
            measure -= tries == 0 ? 0 : excess;
            label->SetLabelText(wxControl::Ellipsize(full, dc, mode, std::max(measure, 1)));
        }
    }
    // The panel shrinks to its shortened lines before its container is laid out again.
    if (GetSizer()) GetSizer()->Fit(this);
    if (wxSizer* containing = GetContainingSizer()) containing->Layout();
}

int PanelWithHoverActions::GetTextWidth() const
{
    int width = 0;
    for (const wxStaticText* label :
         {static_cast<const wxStaticText*>(m_FirstLabel), static_cast<const wxStaticText*>(m_SecondLabel)})
        if (label->IsShown()) width = std::max(width, label->GetBestSize().x);
    return width;
}

void PanelWithHoverActions::SetBitmapsAccordingToFileNumber(unsigned int number)
{
    static const char* const kPictures[][2] = {{"icon_mru1_std.png", "icon_mru1_hover.png"},
                                               {"icon_mru2_std.png", "icon_mru2_hover.png"},
                                               {"icon_mru3_std.png", "icon_mru3_hover.png"},
                                               {"icon_mru4_std.png", "icon_mru4_hover.png"},
                                               {"icon_open_file_std.png", "icon_open_file_hover.png"}};
    // Numbers 1 to 4 pick the recent-file pictures and 5 the open-file pictures; the table is
    // indexed with number - 1 only for those.
    const bool known = number >= 1 && number <= 5;
    m_NormalImage->SetBitmap(GetBitmapResource(known ? kPictures[number - 1][0] : ""));
    m_HoverImage->SetBitmap(GetBitmapResource(known ? kPictures[number - 1][1] : ""));
}

void PanelWithHoverActions::OverrideHoverState(bool on)
{
    m_OwnHover = on;
    wxIdleEvent idle;
    // The idle check runs now, so the forced state shows at once instead of at the next idle
    // event.
    OnIdle(idle);
}

void PanelWithHoverActions::OnNotifiedSomethingInPanelWasClicked()
{
    // Posted, so the click is handled after the mouse event that caused it.
    auto* click = new wxCommandEvent(wxEVT_BUTTON, m_Id);
    // Any handler for wxEVT_BUTTON with the panel's id receives this as though a button had been
    // pressed.
    click->SetEventObject(this);
    wxQueueEvent(this, click);
}

void PanelWithHoverActions::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // Hovers the pointer has left are dropped before the states are combined, so a stale one
    // cannot keep the entry lit.
    m_NormalImage->ForgetHoverUnlessPointerIsOver();
    m_HoverImage->ForgetHoverUnlessPointerIsOver();
    m_FirstLabel->ForgetHoverUnlessPointerIsOver();
    m_SecondLabel->ForgetHoverUnlessPointerIsOver();
    // The entry is lit if the mouse is over any part or the panel, or if the state was forced.
    const bool hovered = m_NormalImage->HasOurHover() || m_HoverImage->HasOurHover() || m_FirstLabel->HasOurHover() ||
                         m_SecondLabel->HasOurHover() || m_OwnHover;
    // The icons are swapped and repainted only when the lit state changes, not on every idle
    // event.
    if (hovered != m_GroupHover) {
        m_FirstLabel->NotifyGroupState(hovered);
        if (hovered) {
            // The icon being hidden loses its hover, so it cannot keep the entry lit while unseen.
            m_NormalImage->SetHover(false);
            m_NormalImage->Hide();
            m_HoverImage->Show();
        } else {
            m_HoverImage->SetHover(false);
            m_HoverImage->Hide();
            m_NormalImage->Show();
        }
        m_IconSizer->Layout();
        // Repainting immediately shows the swap without waiting for the next paint.
        Refresh(true);
        Update();
    }
    m_GroupHover = hovered;
}

void PanelWithHoverActions::OnMouseEvent(wxMouseEvent& event)
{
    event.Skip();
    // Any mouse event on the panel except leaving marks it as under the mouse; this also replaces
    // a state forced by OverrideHoverState.
    m_OwnHover = !event.Leaving();
    if (event.LeftUp() || event.LeftDClick()) OnNotifiedSomethingInPanelWasClicked();
}

// Every picture for the entry is looked up through this one function.
wxBitmap PanelWithHoverActions::GetBitmapResource(const wxString& name) { return Vantrel::GetBitmapRsrc(name); }
