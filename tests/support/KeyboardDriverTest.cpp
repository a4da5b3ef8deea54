// Proves the keyboard driver: real keys through the X server move the focus with
// Tab and Shift+Tab, press a focused button with Space, type into a text field and
// walk a popup menu while the menu's own loop runs, and choose in a choice; and the
// check for controls smaller than their best size.
#include "KeyboardDriver.h"
#include "TestSupport.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <X11/keysym.h>

namespace {

// A shown frame whose panel holds a text field and two buttons stacked vertically. They are
// created in the order text, First, Second, which is the order Tab walks them in the tests below.
struct Frame
{
    Frame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Keys", wxPoint(60, 60), wxSize(360, 220));
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        text = new wxTextCtrl(panel, wxID_ANY);
        first = new wxButton(panel, wxID_ANY, "First");
        second = new wxButton(panel, wxID_ANY, "Second");
        for (wxWindow* w :
             {static_cast<wxWindow*>(text), static_cast<wxWindow*>(first), static_cast<wxWindow*>(second)})
            sizer->Add(w, 0, wxALL, 4);
        panel->SetSizer(sizer);
        frame->Show();
    }
    // Destroy rather than delete, so wx removes the top-level frame in its own time. The child
    // controls go with it.
    ~Frame() { frame->Destroy(); }
    wxFrame* frame;
    wxTextCtrl* text;
    wxButton* first;
    wxButton* second;
};

}  // namespace

// The focus walks text, then First, then Second, and back with Shift+Tab. The count staying at 1
// after the last press shows that moving the focus never clicks a button.
TEST(KeyboardDriver, TabMovesTheFocusAndSpacePressesTheFocusedButton)
{
    Frame f;
    int pressed = 0;
    f.second->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++pressed; });
    ASSERT_TRUE(Keyboard::Focus(f.text));
    // PressUntil waits for the focus to land instead of checking straight after the key, because
    // the move is handled by the toolkit some time later.
    EXPECT_TRUE(Keyboard::PressUntil(XK_Tab, Keyboard::Plain, [&] { return Keyboard::Focused() == f.first; }));
    EXPECT_TRUE(Keyboard::PressUntil(XK_Tab, Keyboard::Plain, [&] { return Keyboard::Focused() == f.second; }));
    EXPECT_TRUE(Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return pressed == 1; }));
    EXPECT_TRUE(Keyboard::PressUntil(XK_Tab, Keyboard::Shift, [&] { return Keyboard::Focused() == f.first; }));
    EXPECT_EQ(pressed, 1);
}

// The capital A and the space check that Type sends shifted and plain characters alike.
TEST(KeyboardDriver, TypedTextReachesTheFocusedField)
{
    Frame f;
    ASSERT_TRUE(Keyboard::Focus(f.text));
    Keyboard::Type("Ab 1");
    // WaitUntil is needed because typed characters reach the control's value only after the
    // toolkit handles them. The message prints what actually arrived.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return f.text->GetValue() == "Ab 1"; })) << f.text->GetValue();
    // BackSpace removes only the last character: "Ab 1" becomes "Ab ".
    EXPECT_TRUE(Keyboard::PressUntil(XK_BackSpace, Keyboard::Plain, [&] { return f.text->GetValue() == "Ab "; }));
}

TEST(KeyboardDriver, AScriptWalksAPopupMenuWhileItsLoopRuns)
{
    Frame f;
    ASSERT_TRUE(Keyboard::Focus(f.first));
    wxMenu menu;
    menu.Append(1001, "One");
    menu.Append(1002, "Two");
    int picked = 0;
    f.frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { picked = e.GetId(); });
    bool open = false;
    // Skip keeps the frame's own menu-open handling running. The flag only tells the script that
    // the menu is up.
    f.frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        open = true;
        e.Skip();
    });
    // The script must exist before PopupMenu, because PopupMenu does not return until the menu
    // closes. The first Down waits for the open flag; the next two steps follow at once. The test
    // expects the two Downs to land on "Two", which Return then chooses.
    Keyboard::Script keys({{XK_Down, Keyboard::Plain, [&] { return open; }},
                           {XK_Down, Keyboard::Plain, {}},
                           {XK_Return, Keyboard::Plain, {}}});
    // Blocks in the menu's loop while the script's timer presses the keys.
    f.frame->PopupMenu(&menu, wxPoint(20, 20));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return picked != 0; }));
    EXPECT_FALSE(keys.Failed());
    EXPECT_EQ(picked, 1002);
}

// Two wxEVT_CHOICE events are expected. The first comes from Down on the closed choice (selection
// 0 to 1). The second comes from the list opened with Alt+Down, where Down moves to 2 and Return
// confirms it.
TEST(KeyboardDriver, AChoiceIsWorkedByItsKeys)
{
    Frame f;
    // Placed by position on the panel, outside the sizer. It is created after the frame is shown.
    auto* choice = new wxChoice(f.first->GetParent(), wxID_ANY, wxPoint(150, 10));
    for (const char* item : {"Zero", "One", "Two"}) choice->Append(item);
    choice->SetSelection(0);
    int picks = 0;
    choice->Bind(wxEVT_CHOICE, [&](wxCommandEvent&) { ++picks; });
    ASSERT_TRUE(Keyboard::Focus(choice));
    EXPECT_TRUE(Keyboard::HasFocusWithin(choice));
    EXPECT_TRUE(Keyboard::PressUntil(XK_Down, Keyboard::Plain, [&] { return choice->GetSelection() == 1; }));
    // Alt+Down opens its list; the keys that follow walk it from inside its loop.
    Keyboard::Script keys(
        {{XK_Down, Keyboard::Alt, {}}, {XK_Down, Keyboard::Plain, {}}, {XK_Return, Keyboard::Plain, {}}});
    // Nothing here blocks, so the script's timer presses the keys while WaitUntil waits.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return keys.Done() && choice->GetSelection() == 2; }));
    EXPECT_EQ(picks, 2);
}

// The kit's check for controls given less room than their text needs.
TEST(WindowLayout, AControlSmallerThanItsBestSizeIsReportedByName)
{
    Frame f;
    // A fresh frame must report nothing, so any later report comes from the label.
    EXPECT_EQ(TestSupport::CutOffControls(f.frame), "");
    // 40 pixels wide, far less than the text needs, so the label's best size is larger than its
    // real size.
    auto* label = new wxStaticText(f.first->GetParent(), wxID_ANY, "A label much longer than its room",
                                   wxPoint(150, 60), wxSize(40, -1));
    // Lets the toolkit process the new label before its size is checked.
    TestSupport::DeliverInput();
    const wxString faults = TestSupport::CutOffControls(f.frame);
    EXPECT_TRUE(faults.Contains("A label much longer")) << faults;
    // Hiding the label must clear the report, because hidden controls are skipped.
    label->Hide();
    EXPECT_EQ(TestSupport::CutOffControls(f.frame), "") << "a hidden control is not looked at";
}
