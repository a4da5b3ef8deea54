/*
 * Builds an alert with the icon beside a text column that holds a bold message, an informative
 * text and one row of buttons. Empty labels become stretchable gaps. Each button's id is its
 * position among the created buttons, and the event table sends ids 0 to 3 to OnButtonClick, which
 * ends the alert with that id. The default button is chosen by the same count.
 */
#include "UserInterface/Dialogs/wxAlert.h"

#include "UserInterface/Dialogs/ModalSheetConstruction.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace {
const int kWrapWidth = 400;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxAlert, wxDialog);

// The range matches the button ids, which run from 0 to MaximumButtons - 1.
wxBEGIN_EVENT_TABLE(wxAlert, wxDialog)
    EVT_COMMAND_RANGE(0, wxAlert::MaximumButtons - 1, wxEVT_BUTTON, wxAlert::OnButtonClick)
wxEND_EVENT_TABLE()

wxAlert::wxAlert(wxWindow* parent, const wxString& message, const wxString& informativeText, const wxString& title,
                 unsigned int defaultButton, wxArrayString labels, int id, const wxBitmap& art, const wxPoint& pos)
    : m_Message(message),
      m_InformativeText(informativeText),
      m_Title(title),
      m_DefaultButton(defaultButton),
      m_Labels(std::move(labels)),
      m_Art(art)
{
    // Only a button answers an alert; Escape would give a code no caller expects.
    SetEscapeId(wxID_NONE);
    Create(parent, id, title, pos, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxTAB_TRAVERSAL);
}

wxAlert::~wxAlert()
{
    delete m_MessageLabel;
    delete m_InformativeLabel;
    delete m_Icon;
}

void wxAlert::CreateControls()
{
    const Orbisk::SheetIconRow body = Orbisk::NewIconBesideTexts(this, m_Art, Orbisk::SheetIconPlace::Top);
    SetSizer(body.row);
    m_Icon = body.icon;
    wxBoxSizer* textColumn = body.texts;

    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_MessageLabel = new wxStaticText(this, wxID_STATIC, m_Message, wxDefaultPosition, wxSize(kWrapWidth, -1),
                                      wxFULL_REPAINT_ON_RESIZE);
    // The size is truncated to a whole point, so a 12-point GUI font gives 13 points, but a
    // 9-point one stays at 9 and is only made bold.
    m_MessageLabel->SetFont(wxFont(static_cast<int>(gui.GetPointSize() * 1.1), gui.GetFamily(), gui.GetStyle(),
                                   wxFONTWEIGHT_BOLD, false, gui.GetFaceName()));
    m_MessageLabel->Wrap(kWrapWidth);
    textColumn->Add(m_MessageLabel, 0, wxEXPAND | wxALL, 5);

    m_InformativeLabel = new wxStaticText(this, wxID_STATIC, m_InformativeText, wxDefaultPosition, wxDefaultSize,
                                          wxFULL_REPAINT_ON_RESIZE);
    m_InformativeLabel->SetFont(
        wxFont(gui.GetPointSize(), gui.GetFamily(), gui.GetStyle(), wxFONTWEIGHT_NORMAL, false, gui.GetFaceName()));
    m_InformativeLabel->Wrap(kWrapWidth);
    textColumn->Add(m_InformativeLabel, 0, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    textColumn->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
    // Without gaps, this leading stretch pushes every button to the right. With gaps, the gaps
    // share the free space instead.
    if (!HasSpacers()) buttonRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);  // buttons to the right

    if (m_ButtonsCreated >= MaximumButtons) return;
    // Example: the labels {"Cancel", "", "OK"} give Cancel id 0, then a gap, then OK id 1, so a
    // default of 1 selects OK.
    for (size_t i = 0; i < m_Labels.size(); ++i) {
        if (m_Labels[i].empty()) {
            buttonRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        } else {
            auto* button = new wxButton(this, m_ButtonsCreated, m_Labels[i]);
            if (static_cast<unsigned int>(m_ButtonsCreated) == m_DefaultButton) {
                button->SetDefault();
                button->SetFocus();
                SetDefaultItem(button);
            }
            buttonRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            ++m_ButtonsCreated;
        }
        // Labels after the fourth created button are ignored, which keeps every id inside the
        // event table's range.
        if (m_ButtonsCreated >= MaximumButtons) break;
    }
}

bool wxAlert::HasSpacers() const
{
    for (const wxString& label : m_Labels)
        if (label.empty()) return true;
    return false;
}

// The button's id is the alert's return code.
void wxAlert::OnButtonClick(wxCommandEvent& event) { EndWithCode(event.GetId()); }
