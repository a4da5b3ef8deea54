/*
 * A panel holding one bitmap button and a menu it owns. Clicking the button pops the menu up at a
 * point fixed when the controls were made. A pick comes back to OnMenuClick and is re-sent to the
 * parent as a queued button command. Item identifiers are counted up from FirstItemId and start
 * again at FirstItemId after a clear, so lookup by index, by identifier and by label all end up as
 * an identifier lookup in the menu. Enabling the inner button goes through m_Enabled, which the
 * update-UI handler applies.
 */
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"

#include "UserInterface/CustomizedButtonControls/PictureButtonFocus.h"

#include <wx/bmpbuttn.h>
#include <wx/menu.h>
#include <wx/sizer.h>

// Every menu command is taken, whatever its identifier, because the popup's picks are sent to this
// panel, which popped it up.
wxBEGIN_EVENT_TABLE(DropdownButton, wxPanel)
    EVT_BUTTON(DropdownButton::ButtonId, DropdownButton::OnButtonClick)
    EVT_UPDATE_UI(DropdownButton::ButtonId, DropdownButton::OnUpdateButton)
    EVT_MENU(wxID_ANY, DropdownButton::OnMenuClick)
wxEND_EVENT_TABLE()

DropdownButton::DropdownButton(BitmapFunctor normal, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, BitmapFunctor disabled, BitmapFunctor hover,
                               BitmapFunctor focused)
    : m_Id(id),
      m_Normal(std::move(normal)),
      m_Disabled(std::move(disabled)),
      m_Hover(std::move(hover)),
      m_Focused(std::move(focused))
{
    Create(parent, id, pos, size, style);
    m_Menu = new wxMenu;
}

// The menu is held by pointer and is not a child window, so the panel deletes it itself.
DropdownButton::~DropdownButton() { delete m_Menu; }

void DropdownButton::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // The normal look must be set; the button is sized exactly to it.
    const wxBitmap& normal = m_Normal();
    m_Button =
        new wxBitmapButton(this, ButtonId, normal, wxDefaultPosition, wxSize(normal.GetWidth(), normal.GetHeight()),
                           wxBORDER_NONE, wxDefaultValidator, wxASCII_STR(wxButtonNameStr));
    if (m_Disabled) m_Button->SetBitmapDisabled(m_Disabled());
    if (m_Hover) m_Button->SetBitmapCurrent(m_Hover());
    Orbisk::ShowFocusRing(m_Button, m_Focused ? m_Focused() : normal);
    sizer->Add(m_Button, 0, wxALIGN_LEFT, 0);  // a vertical box cannot centre vertically
    // Taken once, before any later layout moves the button.
    const wxPoint at = m_Button->GetPosition();
    const wxSize buttonSize = m_Button->GetSize();
    // Example: a button at (0, 0) that is 24 pixels tall opens its menu at (10, 35).
    m_PopupPosition = wxPoint(at.x + 10, at.y + buttonSize.GetHeight() + 11);
}

int DropdownButton::AddDropdownMenuItem(wxString label)
{
    // Each item takes the next number: the first gets 17014, the second 17015; a separator takes
    // none.
    const int id = m_NextItemId++;
    m_Menu->Append(id, label, wxEmptyString);
    return id;
}

void DropdownButton::AddSeparator() { m_Menu->AppendSeparator(); }

void DropdownButton::ClearDropdownMenu()
{
    while (m_Menu->GetMenuItemCount() > 0) m_Menu->Destroy(m_Menu->FindItemByPosition(0));
    m_NextItemId = FirstItemId;
}

void DropdownButton::DisableAllMenuItems()
{
    // Every identifier handed out since the last clear is visited.
    for (int id = FirstItemId; id < m_NextItemId; ++id) EnableItemById(id, false);
}

void DropdownButton::EnableItemById(int id, bool enable)
{
    // wxMenu::Enable asserts on an unknown identifier; nothing changes either way.
    if (wxMenuItem* item = m_Menu->FindItem(id)) item->Enable(enable);
}

// An index counts items only, since separators take no identifier: with items A, separator, B,
// index 1 is B.
void DropdownButton::EnableItemAtIndex(int index, bool enable) { EnableItemById(FirstItemId + index, enable); }

void DropdownButton::EnableItemByName(wxString label, bool enable) { EnableItemById(m_Menu->FindItem(label), enable); }

wxMenuItem* DropdownButton::FindItemById(int id) { return m_Menu->FindItem(id); }

wxMenuItem* DropdownButton::FindItemByIndex(int index) { return m_Menu->FindItem(FirstItemId + index); }

wxMenuItem* DropdownButton::FindItemByName(wxString label) { return m_Menu->FindItem(m_Menu->FindItem(label)); }

// Only the flag changes; the panel itself stays enabled.
void DropdownButton::EnableButton(bool enable) { m_Enabled = enable; }

bool DropdownButton::Enable(bool enable)
{
    m_Enabled = enable;
    return wxPanel::Enable(enable);
}

void DropdownButton::OnButtonClick(wxCommandEvent& event)
{
    // The click still propagates with ButtonId before the menu opens.
    event.Skip();
    // Returns only when the menu closes; a pick meanwhile arrives in OnMenuClick.
    PopupMenu(m_Menu, m_PopupPosition);  // returns when the menu closes
}

// Runs on each update-UI cycle, so EnableButton takes effect at the next one.
void DropdownButton::OnUpdateButton(wxUpdateUIEvent&) { m_Button->Enable(m_Enabled); }

void DropdownButton::OnMenuClick(wxCommandEvent& event)
{
    // Queued, so the parent hears of the pick from the event loop, after the menu closed.
    auto* pick = new wxCommandEvent(wxEVT_BUTTON, m_Id);
    // The event's identifier is the panel's; the picked item's identifier travels as the integer.
    pick->SetInt(event.GetId());
    pick->SetEventObject(this);
    GetEventHandler()->QueueEvent(pick);
}
