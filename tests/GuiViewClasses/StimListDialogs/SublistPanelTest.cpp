// The "Sublists" page of the stimulus-list editor: dividing a list, editing a
// sublist's name, size and tag, the warnings, the randomisation, and
// synchronising with another list, including the refusals.
#include "StimListFixture.h"
#include "TestSupport.h"

#include <StimListDialogs/SublistPanel.h>
#include <VTCore/VTDeletionMgr.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace Vantrel;
using namespace StimListTesting;
using Panel = SublistPanel;

namespace {

// "SubList 1|5 item(s)|50%": the rows of the sublist list, all three columns.
wxString SublistRows(wxWindow& d)
{
    auto* list = Child<VTSimpleListView>(&d, Panel::ID_SUBLIST_LIST);
    Settle(&d);
    wxString out;
    for (int row = 0; row < list->GetItemCount(); ++row)
        out << (row ? " / " : "") << list->GetItemText(row, 0) << "|" << list->GetItemText(row, 1) << "|"
            << list->GetItemText(row, 2) << (row == list->GetSelection() ? "*" : "");
    return out;
}

int WarningPage(wxWindow& d)
{
    Settle(&d);
    return Child<Orbisk::OrbiskChoiceBookWithHiddenCtrl>(&d, Panel::ID_WARNING_BOOK)->GetSelection();
}

wxString Label(wxWindow& d, int id) { return Child<wxStaticText>(&d, id)->GetLabel(); }
wxTextCtrl* Field(wxWindow& d, int id) { return Child<wxTextCtrl>(&d, id); }
wxCheckBox* Box(wxWindow& d, int id) { return Child<wxCheckBox>(&d, id); }
wxChoice* Choice(wxWindow& d, int id) { return Child<wxChoice>(&d, id); }

class SublistPage : public StimListFixture
{
protected:
    // A text list of that many items "w1" ... "wN".
    VTStimList* AddWords(const wxString& name, int count)
    {
        VTStimList* list = AddList(330, name);
        for (int i = 1; i <= count; ++i) list->AddTextItem(wxString::Format("w%d", i));
        return list;
    }
};

}  // namespace

// Ticking "Divide list into" makes two equal sublists; choosing 3 makes three of
// 33.33 %; choosing the count shown again changes nothing; unticking removes them.
TEST_F(SublistPage, DividingMakesEqualSublists)
{
    VTStimList* list = AddWords("Words", 9);
    Refill(0);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        EXPECT_EQ(SublistRows(d), "");
        EXPECT_FALSE(Field(d, Panel::ID_NAME)->IsEnabled());
        EXPECT_EQ(Label(d, Panel::ID_ITEM_COUNT), "Not applicable.");
        EXPECT_EQ(Choice(d, Panel::ID_COUNT_CHOICE)->GetStringSelection(), "2");

        Tick(Box(d, Panel::ID_DIVIDE_BOX), true);
        EXPECT_EQ(SublistRows(d), "SubList 1|5 item(s)|50%* / SubList 2|5 item(s)|50%");
        EXPECT_EQ(Field(d, Panel::ID_NAME)->GetValue(), "SubList 1");
        EXPECT_EQ(Field(d, Panel::ID_PERCENT)->GetValue(), "50.00");
        EXPECT_EQ(WarningPage(d), 1) << "two halves of 9 items need 10";
        EXPECT_EQ(Label(d, Panel::ID_OVERFLOW_COUNT), "1");

        Pick(Choice(d, Panel::ID_COUNT_CHOICE), 1);
        EXPECT_EQ(SublistRows(d),
                  "SubList 1|3 item(s)|33.33%* / SubList 2|3 item(s)|33.33% / SubList 3|3 item(s)|33.33%");
        EXPECT_EQ(Field(d, Panel::ID_PERCENT)->GetValue(), "33.33");
        EXPECT_EQ(Label(d, Panel::ID_ITEM_COUNT), "Contains 3 items");
        EXPECT_EQ(WarningPage(d), 3);

        // The third sublist renamed, then the same count again: nothing is remade.
        Child<VTSimpleListView>(&d, Panel::ID_SUBLIST_LIST)->SetSelection(2);
        Type(Field(d, Panel::ID_NAME), "Last");
        Pick(Choice(d, Panel::ID_COUNT_CHOICE), 1);
        EXPECT_EQ(SublistsOf(*d.TheTempObject()), "SubList 1=0.3333 SubList 2=0.3333 Last=0.3333");

        Tick(Box(d, Panel::ID_DIVIDE_BOX), false);
        EXPECT_EQ(SublistRows(d), "");
        EXPECT_EQ(SublistsOf(*d.TheTempObject()), "");
        Tick(Box(d, Panel::ID_DIVIDE_BOX), true);
        Pick(Choice(d, Panel::ID_COUNT_CHOICE), 4);
        EXPECT_EQ(d.TheTempObject()->GetAllSublists().size(), 6u);
        EXPECT_NEAR(d.TheTempObject()->GetAllSublists()[0].fraction, 0.1667, 1e-9);
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(list->GetAllSublists().size(), 6u);
}

// Each keystroke reaches the list and its row; the sizes decide the warning; the
// tag and the randomisation are stored with OK and survive saving.
TEST_F(SublistPage, EditsReachTheListAtOnceAndTheWarningFollows)
{
    VTTagSet* level = AddTagSet("Level", {"Easy", "Hard"});
    AddTagSet("Block kind", {"Odd"}, VTTagSet::TrialContext);
    VTStimList* list = AddWords("Words", 10);
    Refill(0);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        wxChoice* tags = Choice(d, Panel::ID_TAG_CHOICE);
        ASSERT_EQ(tags->GetCount(), 2u) << "only tag sets of list items";
        EXPECT_EQ(tags->GetString(0), "Level : Easy");
        EXPECT_EQ(tags->GetString(1), "Level : Hard");

        Tick(Box(d, Panel::ID_DIVIDE_BOX), true);
        EXPECT_EQ(WarningPage(d), 3);
        Type(Field(d, Panel::ID_NAME), "Practice");
        EXPECT_EQ(SublistRows(d), "Practice|5 item(s)|50%* / SubList 2|5 item(s)|50%");
        EXPECT_EQ(Field(d, Panel::ID_NAME)->GetValue(), "Practice");

        Type(Field(d, Panel::ID_PERCENT), "80");
        EXPECT_EQ(WarningPage(d), 0) << "80 % and 50 % are more than the list";
        EXPECT_EQ(Field(d, Panel::ID_PERCENT)->GetValue(), "80") << "the typed text stays";
        Type(Field(d, Panel::ID_PERCENT), "20");
        EXPECT_EQ(SublistRows(d), "Practice|2 item(s)|20%* / SubList 2|5 item(s)|50%");
        EXPECT_EQ(Label(d, Panel::ID_ITEM_COUNT), "Contains 2 items");
        EXPECT_EQ(WarningPage(d), 2);
        EXPECT_EQ(Label(d, Panel::ID_REMAINING_COUNT), "3");

        Pick(tags, 1);
        Tick(Box(d, Panel::ID_TAG_BOX), true);
        EXPECT_EQ(d.TheTempObject()->GetAllSublists()[0].tagID, TagOf(*level, 1)->GetID());
        Pick(Choice(d, Panel::ID_RANDOMIZATION_CHOICE), 1);
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(SublistsOf(*list), "Practice=0.2 SubList 2=0.5");
    EXPECT_EQ(list->GetAllSublists()[0].tagID, TagOf(*level, 1)->GetID());
    EXPECT_EQ(list->GetSublistRandomizationType(), 1);

    auto reloaded = SaveAndReload();
    VTStimList* again = reloaded->GetStimListIfacePtr(list->GetID());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(SublistsOf(*again), "Practice=0.2 SubList 2=0.5");
    EXPECT_EQ(again->GetSublistRandomizationType(), 1);

    // Opened again, the page shows what was stored.
    Refill(0);
    EXPECT_FALSE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        EXPECT_TRUE(Box(d, Panel::ID_DIVIDE_BOX)->GetValue());
        EXPECT_EQ(Choice(d, Panel::ID_COUNT_CHOICE)->GetStringSelection(), "2");
        EXPECT_EQ(Choice(d, Panel::ID_RANDOMIZATION_CHOICE)->GetSelection(), 1);
        EXPECT_TRUE(Box(d, Panel::ID_TAG_BOX)->GetValue());
        EXPECT_EQ(Choice(d, Panel::ID_TAG_CHOICE)->GetStringSelection(), "Level : Hard");
        Click(d.FindWindow(wxID_CANCEL));
    }));
}

// A count the choice does not offer (one sublist, from elsewhere) shows no entry;
// unticking still removes the sublists, and ticking with no count makes none.
TEST_F(SublistPage, CountOutsideTheChoiceIsShownAsNoneAndNotUsed)
{
    VTStimList* list = AddWords("Words", 4);
    ASSERT_TRUE(list->CreateSublist("Only", 0.5));
    Refill(0);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        EXPECT_TRUE(Box(d, Panel::ID_DIVIDE_BOX)->GetValue());
        EXPECT_EQ(Choice(d, Panel::ID_COUNT_CHOICE)->GetSelection(), wxNOT_FOUND);
        Tick(Box(d, Panel::ID_DIVIDE_BOX), false);
        EXPECT_EQ(SublistsOf(*d.TheTempObject()), "");
        Tick(Box(d, Panel::ID_DIVIDE_BOX), true);
        EXPECT_EQ(SublistsOf(*d.TheTempObject()), "") << "no count chosen: nothing made";
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(SublistsOf(*list), "");
}

// Only other lists with sublists that follow no list are offered; following one
// takes its sublists and locks the division and the sizes; unticking ends it.
TEST_F(SublistPage, SynchronisingFollowsAnotherList)
{
    VTStimList* leader = AddWords("Leader", 6);
    ASSERT_TRUE(leader->CreateSublist("Front", 0.5));
    ASSERT_TRUE(leader->CreateSublist("Back", 0.5));
    VTStimList* follower = AddWords("Follower", 6);
    ASSERT_TRUE(follower->SyncSublistsToGivenStimList(leader));
    AddWords("Plain", 6);
    VTStimList* edited = AddWords("Edited", 6);
    ASSERT_TRUE(edited->CreateSublist("Mine 1", 0.5));
    ASSERT_TRUE(edited->CreateSublist("Mine 2", 0.5));
    Refill(3);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        wxChoice* partners = Choice(d, Panel::ID_SYNC_CHOICE);
        ASSERT_EQ(partners->GetCount(), 1u);
        EXPECT_EQ(partners->GetString(0), "Leader");
        EXPECT_FALSE(Box(d, Panel::ID_SYNC_BOX)->GetValue());

        Tick(Box(d, Panel::ID_SYNC_BOX), true);
        EXPECT_EQ(d.TheTempObject()->GetSyncSenseiID(), leader->GetID());
        EXPECT_EQ(SublistsOf(*d.TheTempObject()), "Front=0.5 Back=0.5");
        EXPECT_FALSE(EnabledNow(d.FindWindow(Panel::ID_DIVIDE_GROUP)));
        EXPECT_FALSE(Field(d, Panel::ID_PERCENT)->IsEnabled());
        EXPECT_TRUE(Field(d, Panel::ID_NAME)->IsEnabled());
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(edited->GetSyncSenseiID(), leader->GetID());
    EXPECT_EQ(SublistsOf(*edited), "Front=0.5 Back=0.5");

    Refill(3);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        EXPECT_TRUE(Box(d, Panel::ID_SYNC_BOX)->GetValue());
        Tick(Box(d, Panel::ID_SYNC_BOX), false);
        EXPECT_EQ(d.TheTempObject()->GetSyncSenseiID(), 0u);
        EXPECT_TRUE(EnabledNow(d.FindWindow(Panel::ID_DIVIDE_GROUP)));
        EXPECT_TRUE(Field(d, Panel::ID_PERCENT)->IsEnabled());
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(edited->GetSyncSenseiID(), 0u);
}

// A partner that is gone by the time the box is ticked, or that no longer has
// sublists, is a failed synchronisation: reported, the box unticked, nothing changed.
TEST_F(SublistPage, FailedSynchronisationIsReportedAndChangesNothing)
{
    VTStimList* leader = AddWords("Leader", 4);
    ASSERT_TRUE(leader->CreateSublist("Front", 0.5));
    ASSERT_TRUE(leader->CreateSublist("Back", 0.5));
    VTStimList* edited = AddWords("Edited", 4);
    Refill(1);
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        ASSERT_EQ(Choice(d, Panel::ID_SYNC_CHOICE)->GetCount(), 1u);

        ASSERT_TRUE(leader->RemoveAllSublists());
        TestSupport::ClearLog();
        Click(Box(d, Panel::ID_SYNC_BOX));
        EXPECT_FALSE(Box(d, Panel::ID_SYNC_BOX)->GetValue());
        EXPECT_TRUE(TestSupport::LogContains("could not be synchronized")) << TestSupport::LogAsText();
        EXPECT_EQ(d.TheTempObject()->GetSyncSenseiID(), 0u);

        // The leader leaves the experiment: the look-up fails.
        ASSERT_TRUE(leader->CreateSublist("Front", 0.5));
        VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
        ASSERT_TRUE(VTDeletionMgr(host, experiment.get(), leader).HandleDeletion(0, false, true));
        TestSupport::ClearLog();
        Click(Box(d, Panel::ID_SYNC_BOX));
        EXPECT_FALSE(Box(d, Panel::ID_SYNC_BOX)->GetValue());
        EXPECT_TRUE(TestSupport::LogContains("could not be synchronized")) << TestSupport::LogAsText();
        EXPECT_EQ(d.TheTempObject()->GetSyncSenseiID(), 0u);
        EXPECT_TRUE(EnabledNow(d.FindWindow(Panel::ID_DIVIDE_GROUP)));
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(edited->GetSyncSenseiID(), 0u);
    EXPECT_EQ(SublistsOf(*edited), "");
}

// A sublist whose tag is gone shows the tag box unticked, logs why, and stores no
// tag with OK; a renamed tag set shows its new name after a page change.
TEST_F(SublistPage, TagChoiceFollowsTheTagSets)
{
    VTTagSet* level = AddTagSet("Level", {"Easy"});
    VTStimList* list = AddWords("Words", 4);
    ASSERT_TRUE(list->CreateSublist("A", 0.5));
    ASSERT_TRUE(list->CreateSublist("B", 0.5));
    ASSERT_TRUE(list->SetSublistInfoForIndex(0, "A", GuiInfoForSublist{0.5, 987654}));
    Refill(0);
    TestSupport::ClearLog();
    EXPECT_TRUE(Edit(false, -1, [&](VTEditStimListDlg& d) {
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        EXPECT_TRUE(TestSupport::LogContains("Couldn't locate tag for Sublist \"A\". Tag settings for it have been "
                                             "cleared."))
            << TestSupport::LogAsText();
        EXPECT_FALSE(Box(d, Panel::ID_TAG_BOX)->GetValue());
        EXPECT_EQ(Choice(d, Panel::ID_TAG_CHOICE)->GetString(0), "Level : Easy");

        level->SetName("Difficulty");
        ShowPage(d, VTEditStimListDlg::DescriptionPage);
        ShowPage(d, VTEditStimListDlg::SublistsPage);
        EXPECT_EQ(Choice(d, Panel::ID_TAG_CHOICE)->GetString(0), "Difficulty : Easy");
        Click(d.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(list->GetAllSublists()[0].tagID, 0u);
}
