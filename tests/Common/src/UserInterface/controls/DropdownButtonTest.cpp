/*
 * Tests DropdownButton, a bitmap button whose click pops up a menu that the test fills item by
 * item. The fixture hands the control a function returning a fixed 24×16 green bitmap. It records
 * every wxEVT_BUTTON command that reaches the panel, with its identifier, its integer value and
 * whether the menu had closed by then. The tests cover item numbering and lookup, enabling items,
 * a real mouse and keyboard pick, and enabling the inner button versus the whole control. They
 * also cover the button size and popup position.
 */
#include "SheetTestSupport.h"
#include "TestSupport.h"
#include "UserInterface/CustomizedButtonControls/DropdownButton.h"

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

namespace {

// Built once on first use and kept in a static, so every call returns a reference to the same live
// bitmap.
const wxBitmap& NormalLook()
{
    static const wxBitmap bitmap = [] {
        wxBitmap b(24, 16);
        wxMemoryDC dc(b);
        dc.SetBackground(*wxGREEN_BRUSH);
        dc.Clear();
        return b;
    }();
    return bitmap;
}

// menuClosed is sampled inside the handler, at the moment the command arrives.
struct Command
{
    int id;
    int value;
    bool menuClosed;
};

class DropdownButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Drop-down", wxPoint(60, 60), wxSize(300, 250));
        panel_ = new wxPanel(frame_);
        dropdown_ = new DropdownButton(&NormalLook, panel_, 321, wxPoint(30, 30));
        panel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            // A null invoking window means the popup was no longer open when the command was
            // handled.
            commands_.push_back({e.GetId(), e.GetInt(), dropdown_->GetMenu()->GetInvokingWindow() == nullptr});
        });
        frame_->Show();
        TestSupport::WaitUntil([this] { return dropdown_->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        frame_->Destroy();
        TestSupport::WaitForDestroyedWindows();
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    DropdownButton* dropdown_ = nullptr;
    std::vector<Command> commands_;
};

TEST_F(DropdownButtonTest, ItemsAreNumberedFromTheBaseAndAddressableByIndexIdentifierAndLabel)
{
    // Items are numbered upward from 17014 in the order they are added.
    EXPECT_EQ(dropdown_->AddDropdownMenuItem("New list"), 17014);
    dropdown_->AddSeparator();
    EXPECT_EQ(dropdown_->AddDropdownMenuItem("Import..."), 17015);
    // Indices count items only, so index 1 is the second item, not the separator.
    EXPECT_EQ(dropdown_->FindItemByIndex(1)->GetId(), 17015) << "separators are not counted";
    EXPECT_EQ(dropdown_->FindItemByName("Import...")->GetId(), 17015);
    EXPECT_EQ(dropdown_->FindItemById(17014)->GetItemLabelText(), "New list");
    EXPECT_EQ(dropdown_->FindItemByName("missing"), nullptr);
    EXPECT_EQ(dropdown_->FindItemByIndex(5), nullptr);

    dropdown_->EnableItemAtIndex(0, false);
    EXPECT_FALSE(dropdown_->FindItemById(17014)->IsEnabled());
    dropdown_->EnableItemByName("New list", true);
    EXPECT_TRUE(dropdown_->FindItemById(17014)->IsEnabled());
    dropdown_->EnableItemByName("missing", false);  // changes nothing
    // An index past the two items is likewise ignored.
    dropdown_->EnableItemAtIndex(9, false);
    dropdown_->DisableAllMenuItems();
    EXPECT_FALSE(dropdown_->FindItemById(17014)->IsEnabled());
    EXPECT_FALSE(dropdown_->FindItemById(17015)->IsEnabled());

    dropdown_->ClearDropdownMenu();
    EXPECT_EQ(dropdown_->GetMenu()->GetMenuItemCount(), 0u);
    dropdown_->DisableAllMenuItems();  // nothing to do on an empty menu
    // Clearing also resets the numbering, so the next item gets the first identifier again.
    EXPECT_EQ(dropdown_->AddDropdownMenuItem("Again"), 17014);
}

TEST_F(DropdownButtonTest, PickingAnItemSendsAButtonCommandWithTheItemIdentifierAfterTheMenuClosed)
{
    dropdown_->AddDropdownMenuItem("First");
    dropdown_->AddSeparator();
    // The command arrives under the control's identifier, 321, and carries this item identifier as
    // its integer value.
    const int second = dropdown_->AddDropdownMenuItem("Second");
    const auto picked = [this] {
        for (const auto& c : commands_)
            if (c.id == 321) return true;
        return false;
    };
    for (int attempt = 0; attempt < 2 && !picked(); ++attempt) {  // once more if the menu lost the keys
        // The first down highlights First, the second skips the separator to Second, and Return
        // picks it.
        SheetTest::KeyScript script(dropdown_, dropdown_->GetMenu(), {WXK_DOWN, WXK_DOWN, WXK_RETURN});
        TestSupport::ClickWindow(dropdown_->GetButton());
        TestSupport::WaitUntil([&] { return picked() || script.ClosedByForce(); });
        EXPECT_TRUE(script.MenuWasOpened());
        if (!picked()) TestSupport::PauseBetweenClicks();
    }
    ASSERT_TRUE(picked()) << "the pick did not arrive";
    TestSupport::DeliverInput();  // a second command, had one been sent, is in by now
    std::vector<Command> picks;
    for (const auto& c : commands_)
        if (c.id == 321) picks.push_back(c);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].value, second);
    // The command is sent only after the popup has closed.
    EXPECT_TRUE(picks[0].menuClosed);
}

TEST_F(DropdownButtonTest, EnableButtonGreysOnlyTheButtonAndEnableGreysBoth)
{
    dropdown_->EnableButton(false);
    EXPECT_TRUE(TestSupport::WaitUntil([this] { return !dropdown_->GetButton()->IsEnabled(); }));
    // EnableButton affects only the inner button; the DropdownButton itself stays enabled.
    EXPECT_TRUE(dropdown_->IsEnabled());
    dropdown_->EnableButton(true);
    EXPECT_TRUE(TestSupport::WaitUntil([this] { return dropdown_->GetButton()->IsEnabled(); }));

    // Disabling the whole control greys the inner button as well.
    dropdown_->Enable(false);
    EXPECT_TRUE(TestSupport::WaitUntil([this] { return !dropdown_->GetButton()->IsEnabled(); }));
    EXPECT_FALSE(dropdown_->IsEnabled());
    dropdown_->Enable(true);
    EXPECT_TRUE(TestSupport::WaitUntil([this] { return dropdown_->GetButton()->IsEnabled(); }));
}

TEST_F(DropdownButtonTest, ButtonTakesTheBitmapSizeAndTheMenuOpensBelowIt)
{
    // The button takes exactly the 24×16 bitmap size.
    EXPECT_EQ(dropdown_->GetButton()->GetSize(), wxSize(24, 16));
    // The popup position lies below the 16-pixel-high button.
    EXPECT_EQ(dropdown_->GetPopupPosition(), wxPoint(10, 16 + 11));
}

}  // namespace
