#pragma once
// A borderless bitmap button that pops up a text menu below itself. A pick
// reaches the parent as a button command with the panel's identifier whose
// integer value is the picked item's identifier. Items get consecutive
// identifiers from FirstItemId (separators use none), so callers can address
// them by position, identifier or label.

#include <boost/function.hpp>

#include "UserInterface/Widgets/GeneratedWindow.h"

class wxBitmapButton;
class wxMenu;
class wxMenuItem;

class DropdownButton : public Orbisk::GeneratedPanel
{
    wxDECLARE_EVENT_TABLE();

public:
    using BitmapFunctor = boost::function<const wxBitmap&()>;
    // A look made once by Get and kept: the button asks for its looks by reference,
    // more than once.
    template <wxBitmap (*Get)()>
    static const wxBitmap& Kept()
    {
        static const wxBitmap bitmap = Get();
        return bitmap;
    }

    static constexpr int ButtonId = 17013;
    static constexpr int FirstItemId = 17014;

    // normal is required; the other looks may be empty (the library's default look).
    // Whichever look shows the focus gets a ring drawn inside its edge.
    DropdownButton(BitmapFunctor normal, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                   BitmapFunctor disabled = BitmapFunctor(), BitmapFunctor hover = BitmapFunctor(),
                   BitmapFunctor focused = BitmapFunctor());
    ~DropdownButton() override;

    void CreateControls() override;

    // Returns the new item's identifier.
    int AddDropdownMenuItem(wxString label);
    void AddSeparator();
    void ClearDropdownMenu();
    void DisableAllMenuItems();
    // Unknown identifiers, indices and labels change nothing.
    void EnableItemById(int id, bool enable);
    void EnableItemAtIndex(int index, bool enable);
    void EnableItemByName(wxString label, bool enable);
    wxMenuItem* FindItemById(int id);
    wxMenuItem* FindItemByIndex(int index);
    wxMenuItem* FindItemByName(wxString label);

    // The inner button follows at the next update-UI cycle; the panel stays enabled.
    void EnableButton(bool enable);
    bool Enable(bool enable = true) override;

    wxBitmapButton* GetButton() const { return m_Button; }
    wxMenu* GetMenu() const { return m_Menu; }
    wxPoint GetPopupPosition() const { return m_PopupPosition; }

private:
    void OnButtonClick(wxCommandEvent& event);
    void OnUpdateButton(wxUpdateUIEvent& event);
    void OnMenuClick(wxCommandEvent& event);

    int m_Id;
    wxMenu* m_Menu = nullptr;
    wxBitmapButton* m_Button = nullptr;
    int m_NextItemId = FirstItemId;
    BitmapFunctor m_Normal, m_Disabled, m_Hover, m_Focused;
    bool m_Enabled = true;
    wxPoint m_PopupPosition;
};
