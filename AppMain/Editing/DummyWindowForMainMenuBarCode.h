#pragma once
// Holds the one operation that builds the editing configuration's menu bar
// (File, Edit, Experiment, Help). The frame class itself is never shown; it
// exists so generated code has a home for CreateMenuBar, and it cannot be
// created by class name.

#include <UserInterface/Widgets/GeneratedWindow.h>

#include <wx/mdi.h>

class wxMenuBar;

class DummyWindowForMainMenuBarCode : public Orbisk::GeneratedWindowT<wxMDIParentFrame>
{
    wxDECLARE_CLASS(DummyWindowForMainMenuBarCode);
    wxDECLARE_EVENT_TABLE();

public:
    DummyWindowForMainMenuBarCode() = default;
    DummyWindowForMainMenuBarCode(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                  const wxSize& size, long style);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    // The frame has no controls: its one job is the menu bar below.
    void CreateControls() override {}

    // A new menu bar; the caller owns it until a frame takes it with SetMenuBar.
    static wxMenuBar* CreateMenuBar();

protected:
    // Without controls there is nothing to fit to; the frame stands centred on its parent.
    void FitToControls() override { CentreOnParent(wxBOTH); }
};
