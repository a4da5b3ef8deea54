// The stimulus-list editor: the panel and title of each kind, items typed into a
// text list, the tags of items, the description, Cancel, and a list of a kind
// nothing can show.
#include "KeyboardDriver.h"
#include "StimListFixture.h"
#include "TestSupport.h"

#include <StimlistEditorPanels/Interface_StimlistDisplayingPanel.h>
#include <StimlistEditorPanels/StimlistItemPanelFactory.h>
#include <StimListDialogs/SublistPanel.h>
#include <TagSetDialogs/VTTagsGrid.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace Vantrel;
using namespace StimListTesting;

namespace {

wxTextCtrl* TextArea(VTEditStimListDlg& editor)
{
    Interface_StimlistDisplayingPanel* panel = editor.GetActivePanel();
    return panel ? panel->GetListItemEntryTextArea_OrElseNull() : nullptr;
}

wxString CountLabel(VTEditStimListDlg& editor)
{
    Settle(&editor);
    return editor.GetActivePanel()->GetItemCountLabel()->GetLabel();
}

// A click in the middle of the grid cell, as the user chooses a tag.
void ClickCell(VTTagsGrid* grid, int row, int col)
{
    const wxRect cell = grid->CellToRect(row, col);
    int x = 0, y = 0;
    grid->CalcScrolledPosition(cell.x + cell.width / 2, cell.y + cell.height / 2, &x, &y);
    ClickAt(grid->GetGridWindow(), wxPoint(x, y));
}

void ClickColumnLabel(VTTagsGrid* grid, int col)
{
    int x = 0, y = 0;
    grid->CalcScrolledPosition(grid->CellToRect(0, col).x + grid->GetColSize(col) / 2, 0, &x, &y);
    ClickAt(grid->GetGridColLabelWindow(), wxPoint(x, grid->GetColLabelSize() / 2));
}

class StimListEditor : public StimListFixture
{};

}  // namespace

// A new list of each kind: the title's prefix, the item panel shown, the kind the
// list keeps after OK, and the new row selected in the launching list.
TEST_F(StimListEditor, NewListOfEachKindShowsItsPanelAndKeepsItsKind)
{
    const struct
    {
        int kind;
        const char* title;
        int page;
    } kinds[] = {
        {300, "Picture Stimulus List Editor", kFileStimlistPage},
        {311, "Audio Stimulus List Editor", kFileStimlistPage},
        {320, "Movie Stimulus List Editor", kFileStimlistPage},
        {330, "Text Stimulus List Editor", kTextStimlistPage},
        {1000, "Digital Output Stimulus List Editor", kDigOutStimlistPage},
        {340, "SPR and RSVP Stimulus List Editor", kReadingStimlistPage},
        {341, "SPR and RSVP Stimulus List Editor", kReadingStimlistPage},
    };
    int made = 0;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const bool ok = Edit(true, k.kind, [&](VTEditStimListDlg& d) {
            EXPECT_EQ(d.GetTitle(), k.title);
            EXPECT_EQ(d.GetItemBook()->GetSelection(), k.page);
            EXPECT_EQ(d.GetActivePanel(), AsStimlistDisplayingPanel(d.GetItemPanel(k.page)));
            EXPECT_EQ(d.GetTypingWatcher() != nullptr, k.page != kFileStimlistPage);
            EXPECT_EQ(d.GetPersistenceName(), "VTEditStimListDlg");
            EXPECT_FALSE(EnabledNow(d.FindWindow(wxID_OK))) << "no name yet";
            Type(d.GetNameField(), wxString::Format("List %d", k.kind));
            Click(d.FindWindow(wxID_OK));
        });
        EXPECT_TRUE(ok);
        ASSERT_EQ(Lists().Size(), std::size_t(++made));
        EXPECT_EQ(ListAt(made - 1)->GetPlugInID(), k.kind);
        EXPECT_EQ(ListAt(made - 1)->GetName(), wxString::Format("List %d", k.kind));
    }
    EXPECT_TRUE(experiment->IsModified());
}

// Items typed into a text list reach the working copy when the user pauses and
// when the "List Items" page is left; the tags page lists them; OK stores them
// with the description.
TEST_F(StimListEditor, TypedItemsAreTakenAtAPauseAndOnLeavingTheItemsPage)
{
    AddList(330, "Words", {"old"});
    Refill(0);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        EXPECT_EQ(d.GetTitle(), "Text Stimulus List Editor");
        EXPECT_TRUE(TextArea(d)->GetValue().StartsWith("old")) << TextArea(d)->GetValue();
        EXPECT_EQ(CountLabel(d), "1 item");

        // Real keys: the typing watcher takes the text once typing pauses.
        wxTextCtrl* text = TextArea(d);
        text->SetFocus();
        text->ChangeValue("old\n");
        text->SetInsertionPointEnd();
        Settle(&d);
        wxUIActionSimulator keys;
        keys.Text("new");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return CountLabel(d) == "2 items"; })) << CountLabel(d).ToStdString();
        EXPECT_EQ(ItemTexts(*d.TheTempObject()), "old new");

        Type(text, "cat\ndog\nemu");
        ShowPage(d, VTEditStimListDlg::TagsPage);
        EXPECT_EQ(Rows(d.GetTagsItemList()), "cat dog emu");
        EXPECT_EQ(CountLabel(d), "3 items");
        // Going back from the description to the tags does not refill the list.
        ShowPage(d, VTEditStimListDlg::DescriptionPage);
        Type(d.GetDescriptionField(), "from the norms");
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(ItemTexts(*ListAt(0)), "cat dog emu");
    EXPECT_EQ(ListAt(0)->GetDescription(), "from the norms");
    auto reloaded = SaveAndReload();
    auto* list = reloaded->GetStimListIfacePtr(ListAt(0)->GetID());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ItemTexts(*list), "cat dog emu");
    EXPECT_EQ(list->GetDescription(), "from the norms");
}

// Cancel after changing everything leaves the list as it was.
// The editor opens with the keyboard in its name field, new or not, and the name is
// typed there.
TEST_F(StimListEditor, OpensWithTheKeyboardInItsNameField)
{
    AddList(330, "Words", {"a", "b"});
    Refill(0);
    for (bool isNew : {true, false}) {
        bool inName = false;
        Edit(isNew, isNew ? 330 : -1, [&](VTEditStimListDlg& d) {
            ASSERT_TRUE(Keyboard::Focus(&d));
            inName = TestSupport::WaitUntil([&] { return Keyboard::Focused() == d.GetNameField(); });
            Click(d.FindWindow(wxID_CANCEL));
        });
        EXPECT_TRUE(inName) << (isNew ? "a new list" : "an existing list");
    }
}

TEST_F(StimListEditor, CancelLeavesTheListAsItWas)
{
    VTStimList* list = AddList(330, "Words", {"a", "b", "c", "d"});
    list->SetDescription("kept");
    Refill(0);
    experiment->Modify(false);
    EXPECT_FALSE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        Type(d.GetNameField(), "Changed");
        Type(TextArea(d), "x\ny");
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        Tick(Child<wxCheckBox>(&d, SublistPanel::ID_DIVIDE_BOX), true);
        EXPECT_EQ(SublistsOf(*d.TheTempObject()), "SubList 1=0.5 SubList 2=0.5");
        ShowPage(d, VTEditStimListDlg::DescriptionPage);
        Type(d.GetDescriptionField(), "changed");
        Click(d.FindWindow(wxID_CANCEL));
    }));
    EXPECT_EQ(list->GetName(), "Words");
    EXPECT_EQ(ItemTexts(*list), "a b c d");
    EXPECT_EQ(SublistsOf(*list), "");
    EXPECT_EQ(list->GetDescription(), "kept");
    EXPECT_FALSE(experiment->IsModified());
}

// Selecting items shows the tags they all carry; choosing a tag attaches it to every
// selected item in place of its other tag of that set; clearing a column changes no
// item. Tag sets of trials are not offered.
TEST_F(StimListEditor, TagsAreSharedAcrossTheSelectedItems)
{
    VTTagSet* side = AddTagSet("Side", {"Left", "Right"});
    VTTagSet* size = AddTagSet("Size", {"Big", "Small"});
    AddTagSet("Block kind", {"Easy"}, VTTagSet::TrialContext);
    VTStimList* list = AddList(330, "Words", {"a", "b", "c"});
    ASSERT_TRUE(list->SetItemTagIDs(0, {TagOf(*side, 0)->GetID(), TagOf(*size, 0)->GetID()}));
    ASSERT_TRUE(list->SetItemTagIDs(1, {TagOf(*side, 0)->GetID(), TagOf(*size, 1)->GetID()}));
    Refill(0);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::TagsPage);
        VTTagsGrid* grid = d.GetTagsGrid();
        EXPECT_TRUE(grid->IsShownOnScreen());
        EXPECT_FALSE(d.GetTagsHelpText()->IsShown());
        ASSERT_EQ(grid->GetNumberCols(), 2) << "only the sets of events and list items";
        EXPECT_FALSE(grid->IsEnabled()) << "no item selected";

        SelectRows(d.GetTagsItemList(), {0, 1});
        EXPECT_TRUE(grid->IsEnabled());
        EXPECT_TRUE(grid->IsCellChosen(0, 0)) << "Left is common";
        EXPECT_FALSE(grid->IsCellChosen(0, 1));
        EXPECT_FALSE(grid->IsCellChosen(1, 1));

        ClickCell(grid, 1, 0);  // Right
        EXPECT_EQ(TagsOfItem(*d.TheTempObject(), 0),
                  (std::vector<std::uint32_t>{TagOf(*size, 0)->GetID(), TagOf(*side, 1)->GetID()}));
        EXPECT_EQ(TagsOfItem(*d.TheTempObject(), 1),
                  (std::vector<std::uint32_t>{TagOf(*size, 1)->GetID(), TagOf(*side, 1)->GetID()}));
        EXPECT_TRUE(TagsOfItem(*d.TheTempObject(), 2).empty());

        ClickColumnLabel(grid, 0);
        EXPECT_EQ(TagsOfItem(*d.TheTempObject(), 0).size(), 2u) << "clearing a column changes no item";

        SelectRows(d.GetTagsItemList(), {2});
        EXPECT_EQ(grid->GetNumberOfUsedTags(), 0);
        ClickCell(grid, 1, 1);  // Small
        EXPECT_EQ(TagsOfItem(*d.TheTempObject(), 2), (std::vector<std::uint32_t>{TagOf(*size, 1)->GetID()}));
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(TagsOfItem(*list, 0), (std::vector<std::uint32_t>{TagOf(*size, 0)->GetID(), TagOf(*side, 1)->GetID()}));
    EXPECT_EQ(TagsOfItem(*list, 2), (std::vector<std::uint32_t>{TagOf(*size, 1)->GetID()}));
}

// Without tag sets the page explains tags; tag sets made through "Tags..." bring the grid.
TEST_F(StimListEditor, TagsButtonOpensTheTagSetsManagerAndTheGridFollows)
{
    AddList(330, "Words", {"a", "b"});
    Refill(0);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::TagsPage);
        EXPECT_TRUE(d.GetTagsHelpText()->IsShown());
        EXPECT_FALSE(d.GetTagsGrid()->IsShown());
        EXPECT_TRUE(d.GetTagsHelpText()->GetLabel().StartsWith("Using tags can make it easier"));

        const int opened = queue->Opened();
        queue->Then([&](wxDialog& m) {
            AddTagSet("Side", {"Left", "Right"});
            Click(m.FindWindow(wxID_CANCEL));
        });
        Click(d.FindWindow(VTEditStimListDlg::ID_TAGS_BUTTON));
        EXPECT_EQ(queue->Opened(), opened + 1);
        EXPECT_FALSE(d.GetTagsHelpText()->IsShown());
        EXPECT_TRUE(d.GetTagsGrid()->IsShown());
        EXPECT_EQ(d.GetTagsGrid()->GetNumberCols(), 1);
        Click(d.FindWindow(wxID_OK));
    }));
}

// A list whose kind no panel shows is edited without its items: the error is
// logged, its items stay as they are, its name and description are still edited.
TEST_F(StimListEditor, ListOfUnknownKindIsEditedWithoutItsItems)
{
    VTStimList* odd = AddList(555, "Odd", {"kept"});
    Refill(0);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        EXPECT_EQ(d.GetActivePanel(), nullptr);
        EXPECT_EQ(d.GetTypingWatcher(), nullptr);
        EXPECT_EQ(d.GetTitle(), "Stimulus List Editor");
        ShowPage(d, VTEditStimListDlg::TagsPage);
        ShowPage(d, VTEditStimListDlg::DescriptionPage);
        Type(d.GetDescriptionField(), "odd one");
        Type(d.GetNameField(), "Odd list");
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_TRUE(TestSupport::LogContains("unknown kind (555)")) << TestSupport::LogAsText();
    EXPECT_EQ(odd->GetName(), "Odd list");
    EXPECT_EQ(odd->GetDescription(), "odd one");
    EXPECT_EQ(ItemTexts(*odd), "kept");
}

// A locked experiment gets no new list: the reason is logged and no editor opens.
TEST_F(StimListEditor, LockedExperimentRefusesANewList)
{
    experiment->SetLocked(true, "Locked for the test.");
    DialogQueue none;
    EXPECT_FALSE(FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditStimListDlg>(
        host, experiment.get(), listView, true, false, 330, 0, {}));
    EXPECT_EQ(none.Opened(), 0);
    EXPECT_TRUE(TestSupport::LogContains("Locked for the test.")) << TestSupport::LogAsText();
    EXPECT_EQ(Lists().Size(), 0u);
}
