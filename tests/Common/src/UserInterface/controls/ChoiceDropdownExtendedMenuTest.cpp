/*
 * Tests ChoiceDropdownExtendedMenu, a control that shows one label and pops up one of several
 * menus that it copies from source menus. SetMenus builds two source menus, hands them over with
 * an identifier map and then lets them be deleted, so every later check shows the control working
 * on its own copies in ExtendedMenuImpl. Picks reach the control either as synthetic wxEVT_MENU
 * events from PickById or as a real click and keystrokes from PickWithKeyboard. The menu event
 * that propagates up to the panel is recorded in picks_, and tests compare it with the shown
 * value, the selected identifier and the error log.
 */
#include "SheetTestSupport.h"
#include "TestSupport.h"
#include "UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h"
#include "UserInterface/CustomizedButtonControls/ExtendedMenuImpl.h"

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>

namespace {

// Beta sits in both source menus, so lookups by identifier can show which copy answers.
enum
{
    Alpha = 101,
    Beta = 102,
    Gamma = 103,
    Delta = 104,
    Other = 201
};

// Menu 0: Alpha, ---, Beta, More > (Gamma, Deep > (Delta)).  Menu 1: Other, Beta named "Second Beta".
std::vector<std::unique_ptr<wxMenu>> SourceMenus()
{
    std::vector<std::unique_ptr<wxMenu>> menus;
    menus.emplace_back(new wxMenu);
    menus[0]->Append(Alpha, "&Alpha", "first");
    menus[0]->AppendSeparator();
    menus[0]->Append(Beta, "Beta");
    auto* more = new wxMenu;
    more->Append(Gamma, "Gamma");
    auto* deep = new wxMenu;
    deep->Append(Delta, "Delta\tCtrl-D");
    more->AppendSubMenu(deep, "Deep");
    menus[0]->AppendSubMenu(more, "More");
    menus.emplace_back(new wxMenu);
    menus[1]->Append(Other, "Other");
    menus[1]->Append(Beta, "Second Beta");
    return menus;
}

// One wxEVT_MENU event as it reached the panel.
struct Pick
{
    int id;
    wxString text;
};

class ExtendedMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cleared so a test's log checks see only messages produced during that test.
        TestSupport::ClearLog();
        frame_ = new wxFrame(nullptr, wxID_ANY, "Menus", wxPoint(50, 50), wxSize(400, 300));
        panel_ = new wxPanel(frame_);
        control_ = new ChoiceDropdownExtendedMenu(panel_, 4711, wxPoint(20, 20), wxSize(150, -1));
        // Records every menu event propagating up from the control, including those it sends after
        // translating a pick through the identifier map.
        panel_->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { picks_.push_back({e.GetId(), e.GetString()}); });
        frame_->Show();
        TestSupport::WaitUntil([this] { return control_->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        frame_->Destroy();
        TestSupport::WaitForDestroyedWindows();
    }

    // An empty map means picks are reported under their own identifiers.
    void SetMenus(std::map<int, int> idMap = {})
    {
        auto sources = SourceMenus();
        control_->SetExtendedMenus_MakesCopies_CallSitePleaseDeleteSourceMenus(
            {sources[0].get(), sources[1].get()}, boost::make_shared<const std::map<int, int>>(std::move(idMap)));
        // sources are deleted here: the control must work on its copies
    }

    // What the popped-up menu sends to the control when an item is picked.
    void PickById(int id)
    {
        // Sent straight to the control with no popup, so mapping and label logic run without
        // depending on a real menu.
        wxCommandEvent pick(wxEVT_MENU, id);
        pick.SetEventObject(control_);
        control_->ProcessWindowEvent(pick);
    }

    bool MenuIsOpen() const
    {
        // The copy at the current menu index is the one that pops up; a non-null invoking window
        // means it is still open.
        wxMenu* menu = control_->GetExtendedMenuImpl()->GetMenuCopy(control_->GetExtendedMenuImpl()->GetMenuIndex());
        return menu && menu->GetInvokingWindow() != nullptr;
    }

    // Opens the menu with a real click and walks it with the real keyboard;
    // tries once more when the menu lost the keys and had to be closed.
    void PickWithKeyboard(const std::vector<int>& keys)
    {
        // A second attempt runs only when the script had to close the menu by force; a normal pick
        // breaks out after the first.
        for (int attempt = 0; attempt < 2; ++attempt) {
            picks_.clear();
            ExtendedMenuImpl* impl = control_->GetExtendedMenuImpl();
            // Built before the click so it is ready to send keys once the copy at the current
            // index opens.
            SheetTest::KeyScript script(control_, impl->GetMenuCopy(impl->GetMenuIndex()), keys);
            TestSupport::ClickWindow(control_);
            // Returns on the first pick or when the script gives up and closes the menu.
            TestSupport::WaitUntil([&] { return !picks_.empty() || script.ClosedByForce(); });
            EXPECT_TRUE(script.MenuWasOpened());
            EXPECT_FALSE(MenuIsOpen());
            if (!script.ClosedByForce()) break;
            TestSupport::PauseBetweenClicks();
        }
        ASSERT_FALSE(picks_.empty()) << "the pick did not arrive";
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    ChoiceDropdownExtendedMenu* control_ = nullptr;
    std::vector<Pick> picks_;
};

TEST_F(ExtendedMenuTest, StartsWithTheFirstItemOfTheFirstMenuAndKeepsCopies)
{
    SetMenus();
    // With no map the first item of menu 0 is shown, its mnemonic & stripped from "&Alpha".
    EXPECT_EQ(control_->GetValue(), "Alpha");
    EXPECT_EQ(control_->GetTextOfSelectedMenuItem(), "Alpha");
    EXPECT_EQ(control_->GetIdOfSelectedMenuItem(), Alpha);
    EXPECT_EQ(control_->GetTextOfItemById(Delta), "Delta") << "labels without mnemonics or accelerators";
    EXPECT_EQ(control_->GetTextOfItemById(Beta), "Beta") << "the first menu that has the identifier";
    // An unknown identifier yields an empty string, not an error.
    EXPECT_EQ(control_->GetTextOfItemById(999), "");
    ASSERT_EQ(control_->GetExtendedMenuImpl()->GetMenuCount(), 2u);
    // Position 3 counts the separator: Alpha, separator, Beta, More. Deep is at 1 inside More and
    // Delta at 0 inside Deep, so the copy keeps both submenu levels.
    const wxMenuItem* more = control_->GetExtendedMenuImpl()->GetMenuCopy(0)->FindItemByPosition(3);
    ASSERT_TRUE(more->IsSubMenu());
    EXPECT_EQ(more->GetSubMenu()->FindItemByPosition(1)->GetSubMenu()->FindItemByPosition(0)->GetId(), Delta);
}

TEST_F(ExtendedMenuTest, PickingANestedItemWithTheRealMenuReportsItsIdentifierAndShowsItsLabel)
{
    SetMenus();
    // Alpha, Beta, More > Gamma, Deep > Delta
    PickWithKeyboard({WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_RIGHT, WXK_DOWN, WXK_RIGHT, WXK_RETURN});
    ASSERT_EQ(picks_.size(), 1u);
    EXPECT_EQ(picks_[0].id, Delta);
    EXPECT_EQ(picks_[0].text, "Delta");
    EXPECT_EQ(control_->GetValue(), "Delta");
    EXPECT_EQ(control_->GetIdOfSelectedMenuItem(), -1) << "no top-level item carries that label";

    // The menu opens again on the next click.
    TestSupport::PauseBetweenClicks();
    // A single down highlights Alpha, as the first down did in the longer script, so Return picks
    // it and Alpha becomes the selected identifier again.
    PickWithKeyboard({WXK_DOWN, WXK_RETURN});
    ASSERT_EQ(picks_.size(), 1u);
    EXPECT_EQ(picks_[0].id, Alpha);
    EXPECT_EQ(control_->GetIdOfSelectedMenuItem(), Alpha);
}

TEST_F(ExtendedMenuTest, IdentifierMapTranslatesPicksAndLabelsComeFromTheMenus)
{
    struct Case
    {
        const char* name;
        std::map<int, int> idMap;
        int picked;
        int reported;
        wxString eventText;
        wxString shown;
        bool errorLogged;
    } cases[] = {
        {"empty map", {}, Gamma, Gamma, "Gamma", "Gamma", false},
        {"mapped", {{Gamma, Other}}, Gamma, Other, "Gamma", "Other", false},
        {"same identifier in two menus", {}, Beta, Beta, "Beta", "Second Beta", false},
        {"reported identifier without item", {{Alpha, 999}}, Alpha, 999, "Alpha", "", true},
    };
    // Each case installs fresh copies with its own map and sends one pick. The event keeps the
    // picked item's text but carries the mapped identifier. The shown label can differ from that
    // text: Gamma mapped to Other shows "Other", and Beta, present in both menus, shows the second
    // menu's label. Alpha mapped to 999 finds no item, so it shows nothing and logs an error.
    for (const Case& c : cases) {
        SetMenus(c.idMap);
        // Cleared after SetMenus so only messages caused by the pick are checked.
        TestSupport::ClearLog();
        picks_.clear();
        PickById(c.picked);
        ASSERT_EQ(picks_.size(), 1u) << c.name;
        EXPECT_EQ(picks_[0].id, c.reported) << c.name;
        EXPECT_EQ(picks_[0].text, c.eventText) << c.name;
        EXPECT_EQ(control_->GetValue(), c.shown) << c.name;
        EXPECT_EQ(TestSupport::LogContains("Drop-down choice contains invalid empty text. Please cancel changes.",
                                           wxLOG_Error),
                  c.errorLogged)
            << c.name;
    }
}

TEST_F(ExtendedMenuTest, ChoosingByTextAndIndexWithErrorsForUnknownOnes)
{
    SetMenus();
    // Choosing by text reaches top-level items of any menu, here Other in menu 1, and sets both
    // the label and the selected identifier.
    control_->ChooseTheMenuItemLinkedToThisString("Other");
    EXPECT_EQ(control_->GetValue(), "Other");
    EXPECT_EQ(control_->GetIdOfSelectedMenuItem(), Other);

    control_->ChooseTheMenuItemLinkedToThisString("Gamma");  // only inside a submenu
    EXPECT_TRUE(TestSupport::LogContains("Cannot select Gamma from the extended menu.", wxLOG_Error));
    // A failed choice leaves the previous label on show.
    EXPECT_EQ(control_->GetValue(), "Other");

    control_->ChooseExtendedMenuIndex(1);
    EXPECT_EQ(control_->GetExtendedMenuImpl()->GetMenuIndex(), 1u);
    EXPECT_EQ(control_->GetValue(), "Other") << "choosing a menu does not change the text";
    // Only indices 0 and 1 exist, so 2 is rejected and the index stays 1.
    control_->ChooseExtendedMenuIndex(2);
    EXPECT_TRUE(TestSupport::LogContains("No such extended menu index!", wxLOG_Error));
    EXPECT_EQ(control_->GetExtendedMenuImpl()->GetMenuIndex(), 1u);
}

TEST_F(ExtendedMenuTest, AlteringAndDisablingItemsActsOnTheCopies)
{
    SetMenus();
    // The copies are renamed at once, but the label on show changes only when a later pick assigns
    // it.
    control_->AlterTextForMenuItem(Alpha, "Renamed");
    EXPECT_EQ(control_->GetValue(), "Alpha") << "shown text changes only at the next assignment";
    EXPECT_EQ(control_->GetTextOfItemById(Alpha), "Renamed");
    PickById(Alpha);
    EXPECT_EQ(control_->GetValue(), "Renamed");

    // Disabling by identifier reaches every copy that carries it: Beta in both menus, and Delta
    // two submenus deep.
    control_->SetEnablednessForMenuItem(Beta, false);
    EXPECT_FALSE(control_->GetExtendedMenuImpl()->GetMenuCopy(0)->FindItem(Beta)->IsEnabled());
    EXPECT_FALSE(control_->GetExtendedMenuImpl()->GetMenuCopy(1)->FindItem(Beta)->IsEnabled());
    control_->SetEnablednessForMenuItem(Delta, false);
    EXPECT_FALSE(control_->GetExtendedMenuImpl()->GetMenuCopy(0)->FindItem(Delta)->IsEnabled());
}

TEST_F(ExtendedMenuTest, EmptyMenusOrAFirstItemWithoutLabelLeaveAnEmptyText)
{
    // No menus and an empty map pointer leave nothing to show, with -1 as the no-selection
    // identifier.
    control_->SetExtendedMenus_MakesCopies_CallSitePleaseDeleteSourceMenus({}, {});
    EXPECT_EQ(control_->GetValue(), "");
    EXPECT_EQ(control_->GetExtendedMenuImpl()->GetMenuCount(), 0u);
    EXPECT_EQ(control_->GetIdOfSelectedMenuItem(), -1);
    control_->ShowPopup();  // nothing to pop up: returns at once

    wxMenu empty;
    control_->SetExtendedMenus_MakesCopies_CallSitePleaseDeleteSourceMenus({&empty}, {});
    EXPECT_EQ(control_->GetValue(), "");
    EXPECT_EQ(control_->GetExtendedMenuImpl()->GetMenuCount(), 1u);

    wxMenu startsWithSubmenu;
    auto* sub = new wxMenu;
    sub->Append(Gamma, "Gamma");
    startsWithSubmenu.AppendSubMenu(sub, "More");
    // A first item that is a submenu gives no label to show.
    control_->SetExtendedMenus_MakesCopies_CallSitePleaseDeleteSourceMenus({&startsWithSubmenu}, {});
    EXPECT_EQ(control_->GetValue(), "");

    // Replacing a set that showed a label: the old label must not stay on show.
    wxMenu plain;
    plain.Append(wxID_HIGHEST + 501, "Shown before");
    control_->SetExtendedMenus_MakesCopies_CallSitePleaseDeleteSourceMenus({&plain}, {});
    ASSERT_EQ(control_->GetValue(), "Shown before");
    // Replacing the menus must clear the earlier label, not merely fail to set a new one.
    control_->SetExtendedMenus_MakesCopies_CallSitePleaseDeleteSourceMenus({&startsWithSubmenu}, {});
    EXPECT_EQ(control_->GetValue(), "");
    EXPECT_EQ(control_->GetTextOfSelectedMenuItem(), "");
}

TEST_F(ExtendedMenuTest, ADisabledControlDoesNotPopUpItsMenu)
{
    SetMenus();
    control_->Disable();
    // Sends no keys and only watches; it closes the menu by force after its time limit, so the
    // test cannot hang if the menu does appear.
    SheetTest::KeyScript watchdog(control_, control_->GetExtendedMenuImpl()->GetMenuCopy(0), {}, 3000);
    control_->ShowPopup();  // returns at once, or when the watchdog closed the menu
    // A disabled control neither opens the menu nor needs the watchdog, and no pick arrives.
    EXPECT_FALSE(watchdog.MenuWasOpened());
    EXPECT_FALSE(watchdog.ClosedByForce());
    EXPECT_TRUE(picks_.empty());
}

}  // namespace
