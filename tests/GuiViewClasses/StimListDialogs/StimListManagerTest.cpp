// The stimulus-list manager: lists of every kind created from the New menu, edited,
// tagged, divided, synchronised and deleted, with the selection and description
// that each action leaves.
#include "KeyboardDriver.h"
#include "StimListFixture.h"
#include "TestSupport.h"
#include "XPixelProbe.h"

#include <StimListDialogs/SublistPanel.h>
#include <StimListDialogs/VTManageAllStimListsDlg.h>
#include <StimlistEditorPanels/Interface_StimlistDisplayingPanel.h>
#include <TagSetDialogs/VTTagsGrid.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTEvent.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <X11/keysym.h>

#include <cstdlib>

using namespace Vantrel;
using namespace StimListTesting;
using Mgr = VTManageAllStimListsDlg;

namespace {

// Picks an item of the New button's menu as a user's pick arrives.
void PickNew(Mgr& m, int position)
{
    wxCommandEvent pick(wxEVT_MENU, DropdownButton::FirstItemId + position);
    pick.SetEventObject(m.GetNewButton());
    m.GetNewButton()->GetEventHandler()->ProcessEvent(pick);
    Settle(&m);
}

void DoubleClickRow(Mgr& m, int row)
{
    wxListEvent activate(wxEVT_LIST_ITEM_ACTIVATED, Mgr::ID_LIST);
    activate.SetEventObject(m.GetListView());
    activate.m_itemIndex = row;
    m.GetListView()->GetEventHandler()->ProcessEvent(activate);
    Settle(&m);
}

void ClickRow(Mgr& m, int row)
{
    wxRect rect;
    ASSERT_TRUE(m.GetListView()->GetItemRect(row, rect));
    ClickAt(m.GetListView(), wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// Names a new list and confirms, after checking the editor's title.
std::function<void(wxDialog&)> CreateNamed(const wxString& title, const wxString& name,
                                           std::function<void(VTEditStimListDlg&)> more = {})
{
    return [=](wxDialog& dialog) {
        auto& d = static_cast<VTEditStimListDlg&>(dialog);
        EXPECT_EQ(d.GetTitle(), title);
        Type(d.GetNameField(), name);
        if (more) more(d);
        Click(d.FindWindow(wxID_OK));
    };
}

// How many of the pixels the screen shows for the window are in the colour that marks
// the keyboard focus.
int FocusColouredPixels(XPixelProbe& screen, wxWindow* window)
{
    const wxPoint at = window->GetScreenPosition();
    const wxSize size = window->GetSize();
    const wxColour mark = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    int count = 0;
    for (long pixel : screen.Pixels(at.x, at.y, size.x, size.y)) {
        const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
        if (std::abs(r - mark.Red()) <= 8 && std::abs(g - mark.Green()) <= 8 && std::abs(b - mark.Blue()) <= 8) ++count;
    }
    return count;
}

wxTextCtrl* ActiveTextArea(VTEditStimListDlg& d) { return d.GetActivePanel()->GetListItemEntryTextArea_OrElseNull(); }

class StimListManager : public StimListFixture
{};

}  // namespace

// An empty experiment shows nothing; each entry of the New menu makes a list of its
// kind, which is then the selected last row; the heading is offered to no one.
TEST_F(StimListManager, NewMenuCreatesEveryKind)
{
    RunManager([&](Mgr& m, DialogQueue& editors) {
        EXPECT_EQ(m.GetPersistenceName(), "VTManageAllStimListsDlg");
        EXPECT_EQ(Rows(m.GetListView()), "");
        EXPECT_EQ(m.GetDescriptionCtrl()->GetValue(), "");
        EXPECT_FALSE(EnabledNow(m.FindWindow(Mgr::ID_EDIT)));
        EXPECT_FALSE(EnabledNow(m.FindWindow(Mgr::ID_DELETE)));
        EXPECT_FALSE(m.GetNewButton()->FindItemById(DropdownButton::FirstItemId)->IsEnabled());
        EXPECT_EQ(m.GetNewButton()->FindItemById(DropdownButton::FirstItemId + 5)->GetItemLabelText(),
                  "   Self Paced Reading or RSVP");

        // The heading opens nothing (a dialog would fail the queue).
        PickNew(m, 0);
        const char* titles[] = {"Audio ", "Digital Output ", "Movie ", "Picture ", "SPR and RSVP ", "Text "};
        wxString expected;
        for (int position = 1; position <= 6; ++position) {
            const wxString name = wxString::Format("L%d", position);
            editors.Then(CreateNamed(wxString(titles[position - 1]) + "Stimulus List Editor", name));
            PickNew(m, position);
            expected = expected.empty() ? name : expected.Before('*') + " " + name;
            expected += "*";
            EXPECT_EQ(Rows(m.GetListView()), expected);
        }
        EXPECT_TRUE(EnabledNow(m.FindWindow(Mgr::ID_EDIT)));
        Click(m.FindWindow(wxID_CANCEL));
    });
    const int kinds[] = {311, 1000, 320, 300, 340, 330};
    ASSERT_EQ(Lists().Size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(ListAt(i)->GetPlugInID(), kinds[i]) << i;
    EXPECT_TRUE(experiment->IsModified());
}

// The picture buttons, reached with Tab, show that they have the focus: a ring round
// the picture appears on screen and goes again when the focus moves on. The New
// button stays exactly its picture's size.
TEST_F(StimListManager, PictureButtonsShowTheKeyboardFocus)
{
    AddList(330, "First", {"a"});
    XPixelProbe screen;
    ASSERT_TRUE(screen.IsOpen());
    RunManager([&](Mgr& m, DialogQueue&) {
        wxBitmapButton* newButton = m.GetNewButton()->GetButton();
        const wxBitmap picture = newButton->GetBitmapLabel();
        EXPECT_EQ(newButton->GetSize(), picture.GetSize());
        ASSERT_TRUE(Keyboard::Focus(&m));
        const struct
        {
            const char* name;
            wxWindow* button;
        } buttons[] = {
            {"New", newButton}, {"Delete", m.FindWindow(Mgr::ID_DELETE)}, {"Edit", m.FindWindow(Mgr::ID_EDIT)}};
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.name);
            ASSERT_TRUE(b.button->IsEnabled());
            if (Keyboard::HasFocusWithin(b.button)) Keyboard::Press(XK_Tab, Keyboard::Shift);
            Settle(&m);
            const int unfocused = FocusColouredPixels(screen, b.button);
            const wxSize size = static_cast<wxBitmapButton*>(b.button)->GetBitmapLabel().GetSize();
            // The ring runs round the whole picture.
            const int ring = 2 * (size.x + size.y) - 4;
            ASSERT_TRUE(Keyboard::TabTo(b.button));
            EXPECT_TRUE(TestSupport::WaitUntil([&] {
                return FocusColouredPixels(screen, b.button) >= unfocused + ring;
            })) << FocusColouredPixels(screen, b.button)
                << " marked pixels focused, " << unfocused << " not";
            Keyboard::Press(XK_Tab);
            EXPECT_TRUE(TestSupport::WaitUntil([&] {
                return FocusColouredPixels(screen, b.button) < unfocused + ring;
            })) << "the ring stays after the focus left";
        }
        EXPECT_EQ(newButton->GetSize(), picture.GetSize());
        Click(m.FindWindow(wxID_CANCEL));
    });
}

// Edit and a double click open the selected list and keep its row selected; the
// description follows the selection; a list of a kind the program cannot show is
// marked and not opened; Cancel changes nothing.
TEST_F(StimListManager, EditKeepsTheRowAndShowsTheDescription)
{
    AddList(330, "First", {"a"})->SetDescription("one");
    AddList(330, "Second", {"b"})->SetDescription("two");
    AddList(330, "Third", {"c"})->SetDescription("three");
    AddList(0, "Broken");
    experiment->Modify(false);
    RunManager([&](Mgr& m, DialogQueue& editors) {
        EXPECT_EQ(Rows(m.GetListView()), "First* Second Third ##~ERROR~## Broken");
        EXPECT_EQ(m.GetDescriptionCtrl()->GetValue(), "one");
        ClickRow(m, 2);
        EXPECT_EQ(m.GetDescriptionCtrl()->GetValue(), "three");

        editors.Then([](wxDialog& dialog) {
            auto& d = static_cast<VTEditStimListDlg&>(dialog);
            EXPECT_EQ(d.GetNameField()->GetValue(), "Third");
            Type(d.GetNameField(), "Changed");
            Click(d.FindWindow(wxID_CANCEL));
        });
        Click(m.FindWindow(Mgr::ID_EDIT));
        EXPECT_EQ(Rows(m.GetListView()), "First Second Third* ##~ERROR~## Broken");
        EXPECT_FALSE(experiment->IsModified());

        editors.Then([](wxDialog& dialog) {
            auto& d = static_cast<VTEditStimListDlg&>(dialog);
            ShowPage(d, VTEditStimListDlg::DescriptionPage);
            Type(d.GetDescriptionField(), "renewed");
            Click(d.FindWindow(wxID_OK));
        });
        DoubleClickRow(m, 2);
        EXPECT_EQ(Rows(m.GetListView()), "First Second Third* ##~ERROR~## Broken");
        EXPECT_TRUE(experiment->IsModified());

        ClickRow(m, 3);
        TestSupport::ClearLog();
        Click(m.FindWindow(Mgr::ID_EDIT));
        EXPECT_TRUE(TestSupport::LogContains("Unable to display stimulus list. Try updating Vantrel."))
            << TestSupport::LogAsText();
        EXPECT_EQ(Rows(m.GetListView()), "First Second Third ##~ERROR~## Broken*");

        // Clicking below the rows deselects: no description, no Edit or Delete.
        ClickAt(m.GetListView(), wxPoint(20, m.GetListView()->GetClientSize().y - 5));
        EXPECT_EQ(m.GetDescriptionCtrl()->GetValue(), "");
        EXPECT_FALSE(EnabledNow(m.FindWindow(Mgr::ID_EDIT)));
        EXPECT_FALSE(EnabledNow(m.FindWindow(Mgr::ID_DELETE)));
        Click(m.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(ListAt(2)->GetName(), "Third");
    EXPECT_EQ(ListAt(2)->GetDescription(), "renewed");
}

// Deleting asks through the deletion manager; a refusal keeps the list; deleting the
// last row selects the new last row, deleting the only row leaves no selection.
TEST_F(StimListManager, DeleteKeepsASensibleSelection)
{
    AddList(330, "A");
    AddList(330, "B");
    AddList(330, "C");
    bool agree = false;
    VTDeletionMgr::SetAnswerer([&](wxWindow*, const wxString&) { return agree; });
    RunManager([&](Mgr& m, DialogQueue&) {
        ClickRow(m, 2);
        Click(m.FindWindow(Mgr::ID_DELETE));
        EXPECT_EQ(Rows(m.GetListView()), "A B C*") << "refused";
        agree = true;
        Click(m.FindWindow(Mgr::ID_DELETE));
        EXPECT_EQ(Rows(m.GetListView()), "A B*");
        EXPECT_EQ(m.GetDescriptionCtrl()->GetValue(), "");
        ClickRow(m, 0);
        Click(m.FindWindow(Mgr::ID_DELETE));
        EXPECT_EQ(Rows(m.GetListView()), "B*");
        Click(m.FindWindow(Mgr::ID_DELETE));
        EXPECT_EQ(Rows(m.GetListView()), "");
        EXPECT_FALSE(EnabledNow(m.FindWindow(Mgr::ID_DELETE)));
        Click(m.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(Lists().Size(), 0u);
}

// The whole road from the manager: a text list typed, tagged and divided; a second
// list synchronised with it, then deleted. The document keeps the rest.
TEST_F(StimListManager, ListsAreCreatedTaggedDividedSynchronisedAndDeleted)
{
    VTTagSet* side = AddTagSet("Side", {"Left", "Right"});
    RunManager([&](Mgr& m, DialogQueue& editors) {
        editors.Then(CreateNamed("Text Stimulus List Editor", "Words", [&](VTEditStimListDlg& d) {
            Type(ActiveTextArea(d), "north\neast\nsouth\nwest");
            ShowPage(d, VTEditStimListDlg::TagsPage);
            EXPECT_EQ(Rows(d.GetTagsItemList()), "north east south west");
            SelectRows(d.GetTagsItemList(), {1, 3});
            VTTagsGrid* grid = d.GetTagsGrid();
            const wxRect cell = grid->CellToRect(1, 0);
            ClickAt(grid->GetGridWindow(), wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
            ShowPage(d, VTEditStimListDlg::SublistsPage);
            Tick(Child<wxCheckBox>(&d, SublistPanel::ID_DIVIDE_BOX), true);
        }));
        PickNew(m, 6);
        editors.Then(CreateNamed("Text Stimulus List Editor", "Echo", [&](VTEditStimListDlg& d) {
            Type(ActiveTextArea(d), "n\ne\ns\nw");
            ShowPage(d, VTEditStimListDlg::SublistsPage);
            Tick(Child<wxCheckBox>(&d, SublistPanel::ID_SYNC_BOX), true);
        }));
        PickNew(m, 6);
        EXPECT_EQ(Rows(m.GetListView()), "Words Echo*");

        VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
        Click(m.FindWindow(Mgr::ID_DELETE));
        EXPECT_EQ(Rows(m.GetListView()), "Words*");
        Click(m.FindWindow(wxID_CANCEL));
    });
    ASSERT_EQ(Lists().Size(), 1u);
    VTStimList* words = ListAt(0);
    EXPECT_EQ(ItemTexts(*words), "north east south west");
    EXPECT_EQ(SublistsOf(*words), "SubList 1=0.5 SubList 2=0.5");
    const std::uint32_t right = TagOf(*side, 1)->GetID();
    EXPECT_EQ(TagsOfItem(*words, 1), (std::vector<std::uint32_t>{right}));
    EXPECT_TRUE(TagsOfItem(*words, 0).empty());
    EXPECT_EQ(TagsOfItem(*words, 3), (std::vector<std::uint32_t>{right}));

    auto reloaded = SaveAndReload();
    VTStimList* again = reloaded->GetStimListIfacePtr(words->GetID());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ItemTexts(*again), "north east south west");
    EXPECT_EQ(SublistsOf(*again), "SubList 1=0.5 SubList 2=0.5");
    EXPECT_EQ(TagsOfItem(*again, 3), (std::vector<std::uint32_t>{right}));
}
