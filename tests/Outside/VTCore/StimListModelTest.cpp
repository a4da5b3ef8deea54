// The stimulus list as its editors use it: sublists with their sizes, counts and
// synchronisation; typed text taken in without losing tags; checkpoints; repeated files.

#include <gtest/gtest.h>

#include <VTCore/DigitalOutputCode.h>
#include <VTCore/FileStimlistItem.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include "RuleTestSupport.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <memory>

using namespace Vantrel;
using RuleTests::Add;

namespace {

// Adds a Text list named name with items "w0" up to one below items, so ListOf(x, "L", 10) gives
// w0 to w9.
VTStimList* ListOf(VTExperiment& x, const wxString& name, int items)
{
    auto* list = Add<VTStimList>(x, name);
    list->SetFilePlugInID(EventPlugIn::Text);
    for (int i = 0; i < items; ++i) list->AddTextItem(wxString::Format("w%d", i));
    return list;
}

// Collects the item texts in list order, so a test can compare a whole list in one check.
std::vector<wxString> Texts(const VTStimList& list)
{
    std::vector<wxString> texts;
    for (const auto& item : list.GetItems()) texts.push_back(item.text);
    return texts;
}

}  // namespace

TEST(StimListSublists, CountsSizesAndWarningsFollowTheItems)
{
    VTExperiment x;
    VTStimList* list = ListOf(x, "L", 10);
    // Three sublists at 33.33 % fit; each takes 3 of 10 items and one is left over.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(list->CreateSublist(wxString::Format("SubList %d", i), 0.3333));
    EXPECT_TRUE(list->SublistSizesAreOk_FinalCountWins());
    EXPECT_EQ(list->NumOfListItemsUsedBySublists(), 9u);
    auto all = list->GetAllSublists();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_DOUBLE_EQ(all[1].fraction, 0.3333);
    EXPECT_EQ(all[1].itemCount, 3);
    EXPECT_EQ(all[2].name, "SubList 3");
    // The ranges follow one another: index 0 covers items 0 to 2, index 1 covers 3 to 5 and index
    // 2 covers 6 to 8.
    EXPECT_EQ(list->GetSublistItemRange(2).first, 6u);
    EXPECT_EQ(list->GetSublistItemRange(2).count, 3u);

    // Sizes over 100 % are reported; rounding past the item count is an overflow.
    EXPECT_TRUE(list->SetSublistInfoForIndex(0, "big", {0.5, 0}));
    EXPECT_FALSE(list->SublistSizesAreOk_FinalCountWins());
    EXPECT_TRUE(list->SetSublistInfoForIndex(0, "big", {0.3334, 0}));
    EXPECT_TRUE(list->SublistSizesAreOk_FinalCountWins());
    VTStimList* two = ListOf(x, "Two", 2);
    for (int i = 0; i < 3; ++i) two->CreateSublist("s", 0.3333);
    // With 2 items the shares sum to 0.9999, so the size check passes, yet the three sublists use
    // 3 items.
    EXPECT_TRUE(two->SublistSizesAreOk_FinalCountWins());
    EXPECT_EQ(two->NumOfListItemsUsedBySublists(), 3u);  // more than the two items

    // At most ten; an index past the end changes nothing.
    EXPECT_TRUE(list->RemoveAllSublists());
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(list->CreateSublist("s", 0.1));
    EXPECT_FALSE(list->CreateSublist("eleventh", 0.1));
    EXPECT_EQ(list->GetSublists().size(), 10u);
    EXPECT_FALSE(list->SetSublistInfoForIndex(10, "x", {0.1, 0}));
    // A count of 1 and a count of 11 are both refused.
    EXPECT_FALSE(VTStimList::SublistCountIsValid(1));
    EXPECT_FALSE(VTStimList::SublistCountIsValid(11));
    // Shares are kept in hundredths of a percent and clamped: -1 gives 0, 2 gives 10000, and the
    // 0.5 share below reads as 5000.
    EXPECT_EQ(VTStimList::HundredthsOfFraction(-1), 0u);
    EXPECT_EQ(VTStimList::HundredthsOfFraction(2), 10000u);
}

TEST(StimListSublists, SynchronisationFollowsThePartnerAndRefusesWhatItCannotFollow)
{
    VTExperiment x;
    auto* set = Add<VTTagSet>(x, "Half");
    set->SetContext(VTTagSet::EventOrListItemContext);
    VTTag* first = set->AddTag("first");
    VTStimList* leader = ListOf(x, "Leader", 4);
    leader->CreateSublist("A", 0.5);
    leader->CreateSublist("B", 0.5);
    VTStimList* follower = ListOf(x, "Follower", 4);
    VTStimList* empty = ListOf(x, "NoSublists", 4);

    // Syncing to a list without sublists, or a list to itself, fails; a sensei ID of 0 means the
    // list follows no partner.
    EXPECT_FALSE(follower->SyncSublistsToGivenStimList(empty));
    EXPECT_FALSE(leader->SyncSublistsToGivenStimList(leader));
    EXPECT_EQ(follower->GetSyncSenseiID(), 0u);

    follower->CreateSublist("own", 0.2);
    follower->CreateSublist("own2", 0.2);
    follower->SetSublistInfoForIndex(0, "own", {0.2, first->GetID()});
    // The follower takes the partner's count, names and shares (0.5 becomes 5000) but keeps the
    // tag of its own first sublist.
    ASSERT_TRUE(follower->SyncSublistsToGivenStimList(leader));
    EXPECT_EQ(follower->GetSyncSenseiID(), leader->GetID());
    ASSERT_EQ(follower->GetSublists().size(), 2u);
    EXPECT_EQ(follower->GetSublists()[0].name, "A");
    EXPECT_EQ(follower->GetSublists()[0].shareHundredths, 5000u);
    EXPECT_EQ(follower->GetSublists()[0].tagID, first->GetID());  // its own tag stays

    // A list that follows cannot be followed, and its sizes stay the partner's.
    EXPECT_FALSE(empty->SyncSublistsToGivenStimList(follower));
    EXPECT_FALSE(follower->RemoveAllSublists());
    EXPECT_FALSE(follower->CreateSublist("more", 0.1));
    // A follower's rename is kept, but its share stays the partner's 5000 and the 0.9 is ignored.
    EXPECT_TRUE(follower->SetSublistInfoForIndex(1, "renamed", {0.9, 0}));
    EXPECT_EQ(follower->GetSublists()[1].shareHundredths, 5000u);
    EXPECT_EQ(follower->GetSublists()[1].name, "renamed");

    // An edit of the partner is taken again; a partner that is gone fails, unchanged.
    leader->SetSublistInfoForIndex(0, "A", {0.25, 0});
    EXPECT_TRUE(follower->ClearSublistLinksAndResyncIfNeeded());
    EXPECT_EQ(follower->GetSublists()[0].shareHundredths, 2500u);
    // Committing the partner brings its followers up to date.
    std::unique_ptr<VTStimList> copy(VTStimList::CreateTemporary_CallerMustDelete(leader, nullptr));
    copy->SetSublistInfoForIndex(0, "A", {0.75, 0});
    copy->SetSublistInfoForIndex(1, "B", {0.25, 0});
    // Committing the copy into the leader updates the follower without a separate resync call, to
    // 7500.
    leader->CopySettingsFrom(*copy);
    EXPECT_EQ(follower->GetSublists()[0].shareHundredths, 7500u);
    leader->RemoveAllSublists();
    // A partner with no sublists cannot be followed, so the resync fails and the follower keeps
    // its two sublists.
    EXPECT_FALSE(follower->ClearSublistLinksAndResyncIfNeeded());
    EXPECT_EQ(follower->GetSublists().size(), 2u);

    // Deleting the partner ends the synchronisation; the sublists stay.
    EXPECT_TRUE(x.DeleteElementAndItsLinks(leader));
    EXPECT_EQ(follower->GetSyncSenseiID(), 0u);
    EXPECT_EQ(follower->GetSublists().size(), 2u);
    // Deleting a tag clears it from the sublists.
    EXPECT_TRUE(x.DeleteElementAndItsLinks(first));
    EXPECT_EQ(follower->GetSublists()[0].tagID, 0u);
    // With the partner gone, syncing to nullptr succeeds.
    EXPECT_TRUE(follower->SyncSublistsToGivenStimList(nullptr));
}

TEST(StimListItems, TypedTextKeepsTheIdsAndTagsOfUnchangedItems)
{
    VTExperiment x;
    auto* set = Add<VTTagSet>(x, "Colour");
    VTTag* red = set->AddTag("red");
    VTTag* green = set->AddTag("green");
    auto* other = Add<VTTagSet>(x, "Size");
    VTTag* big = other->AddTag("big");
    VTStimList* list = ListOf(x, "L", 0);
    // AddTextItem returns the new item's ID: cat gets 1 and dog 2, and cow gets 3.
    const std::uint32_t cat = list->AddTextItem("cat");
    const std::uint32_t dog = list->AddTextItem("dog");
    list->AddTextItem("cow");

    EXPECT_TRUE(list->TagListItemWithThisTag(cat, red));
    EXPECT_TRUE(list->TagListItemWithThisTag(cat, big));
    // Green is in the same set as red, so it replaces red; big, from another set, stays, and green
    // comes after it.
    EXPECT_TRUE(list->TagListItemWithThisTag(cat, green));  // green takes red's place
    EXPECT_EQ(list->GetItem(0).tagIDs, (std::vector<std::uint32_t>{big->GetID(), green->GetID()}));
    EXPECT_EQ(list->GetTagsOfItem(cat).Size(), 2u);
    EXPECT_FALSE(list->TagListItemWithThisTag(999, red));
    // Passing a tag set rather than a tag, or an item ID that names no item (999 above), tags
    // nothing and returns false.
    EXPECT_FALSE(list->TagListItemWithThisTag(cat, set));

    // wxTOKEN_RET_EMPTY keeps the empty line, so there are five tokens, including "".
    wxStringTokenizer tokens("dog\nhen\ncat\n\ncat", "\n", wxTOKEN_RET_EMPTY);
    // Tokens that match existing texts keep their items: dog keeps ID 2, and the first "cat" keeps
    // ID 1 with its tags, while cow, absent from the text, is dropped.
    list->ReconcileItemsAgainstTokenSequence(tokens);
    EXPECT_EQ(Texts(*list), (std::vector<wxString>{"dog", "hen", "cat", "", "cat"}));
    EXPECT_EQ(list->GetItem(0).id, dog);
    EXPECT_EQ(list->GetItem(2).id, cat);
    EXPECT_EQ(list->GetItem(2).tagIDs.size(), 2u);
    // New items get ids never used before (cow's id 3 is not given out again).
    EXPECT_EQ(list->GetItem(1).id, 4u);
    EXPECT_EQ(list->GetItem(3).id, 5u);
    EXPECT_EQ(list->GetItem(4).id, 6u);

    // A checkpoint puts back the items, ids and counter.
    auto checkpoint = list->GetOpaqueCheckpointForPossibleLaterRestoration();
    wxStringTokenizer other2("x", "\n", wxTOKEN_RET_EMPTY);
    // The single token leaves one item, "x", which takes ID 7.
    list->ReconcileItemsAgainstTokenSequence(other2);
    EXPECT_EQ(list->GetItemCount(), 1u);
    list->RestoreListContentToPriorCheckpoint(*checkpoint);
    EXPECT_EQ(Texts(*list), (std::vector<wxString>{"dog", "hen", "cat", "", "cat"}));
    // After the restore, a new item gets 8, so ID 7, used by "x", is not given out again.
    EXPECT_EQ(list->AddTextItem("next"), 8u);  // "x" took 7

    std::vector<PublicDataSummaryForListItem> summaries;
    list->ChangeTextItemAtPosition(1, "two\nlines");
    list->GetItemSummaries(summaries);
    ASSERT_EQ(summaries.size(), list->GetItemCount());
    // The display text shows the line break as a space, while the second text keeps the break.
    EXPECT_EQ(summaries[1].displayText, "two lines");
    EXPECT_EQ(summaries[1].secondText, "two\nlines");
    // The summary's item value is the item's ID, 2 for dog.
    EXPECT_EQ(summaries[0].itemValue, dog);
}

TEST(StimListItems, RepeatedFilesAreCountedAndFound)
{
    VTExperiment x;
    auto* list = Add<VTStimList>(x, "Pictures");
    list->SetFilePlugInID(EventPlugIn::Pictures);
    list->AddFileItem("/p/a.png");
    list->AddFileItem("/p/b.png");
    list->AddFileItem("/p/a.png");
    std::size_t calls = 0;
    // The callback gets the total, 3, on each call, and returning true each time lets the count
    // reach one call per item.
    list->RecalculateDuplicationCountsOnEachItem(nullptr, [&](std::size_t, std::size_t total) {
        EXPECT_EQ(total, 3u);
        return ++calls > 0;
    });
    EXPECT_EQ(calls, 3u);
    std::vector<PublicDataSummaryForListItem> summaries;
    list->GetItemSummaries(summaries);
    // The first a.png has a duplicate value of 1 because the same path appears later; b.png, which
    // appears once, has 0.
    EXPECT_EQ(summaries[0].duplicateValue, 1u);
    EXPECT_EQ(summaries[1].duplicateValue, 0u);
    EXPECT_EQ(summaries[0].displayText, "a.png");
    EXPECT_EQ(summaries[0].folderText, "/p");
    EXPECT_EQ(summaries[0].pathText, "/p/a.png");
    // Indices 0 and 2 name paths already in the list; c.png at index 1 does not.
    EXPECT_EQ(list->WhichIndicesInTheGivenArrayDuplicateCurrentListContent({"/p/b.png", "/p/c.png", "/p/a.png"}),
              (std::set<std::size_t>{0, 2}));
    // Only the internal list code is accepted; 0 is refused.
    EXPECT_TRUE(list->CreateNewListInternally(VTStimList::kInternalListCode));
    EXPECT_FALSE(list->CreateNewListInternally(0));
}

TEST(StimListItems, AFoldersFilesAreTheOnesOfTheListsKindInNameOrder)
{
    const wxString folder = wxString::FromUTF8(TestSupport::MakeTempFolder("folder-files"));
    // The folder mixes picture files, one with an upper-case extension, with a text file and a
    // file with no extension.
    for (const char* name : {"b.jpg", "a.PNG", "notes.txt", "noext"})
        TestSupport::WriteWholeFile(folder + "/" + name, "x");
    // A folder named like a picture, with a picture inside it, checks that folders are neither
    // listed nor entered.
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/sub.png"));
    TestSupport::WriteWholeFile(folder + "/sub.png/c.png", "x");
    // Only a.PNG and b.jpg are returned, in name order, so the extension match ignores case.
    EXPECT_EQ(FileStimlistItem::GetFileNamesTraversingDirectory(folder, EventPlugIn::Pictures),
              (std::vector<wxString>{folder + "/a.PNG", folder + "/b.jpg"}));
    EXPECT_TRUE(FileStimlistItem::GetFileNamesTraversingDirectory(folder, EventPlugIn::Text).empty());
    // A folder that does not exist gives an empty result rather than a failure.
    EXPECT_TRUE(FileStimlistItem::GetFileNamesTraversingDirectory(folder + "/missing", EventPlugIn::Pictures).empty());
}

// One byte as the run writes it, the rule the list editor refuses codes by: a whole number
// from 0 to 255 of at most three digits and nothing else.
TEST(DigitalOutputCode, IsAWholeNumberFrom0To255OfAtMostThreeDigits)
{
    // Each case pairs an input text with the code expected for it, where -2 marks a refused text.
    const struct
    {
        const char* text;
        int code;
    } cases[] = {{"0", 0},    {"7", 7},    {"00", 0},   {"007", 7},   {"99", 99},        {"255", 255}, {"", -2},
                 {"256", -2}, {"300", -2}, {"999", -2}, {"0255", -2}, {"0007", -2},      {"+7", -2},   {"-1", -2},
                 {" 7", -2},  {"7\r", -2}, {"1.5", -2}, {"1e2", -2},  {"4294967296", -2}};
    // Each failure is reported with its input text.
    for (const auto& c : cases) EXPECT_EQ(DigitalOutputCodeOf(c.text), c.code) << c.text;
    // A non-ASCII digit is refused as well, and the result is compared with kNoDigitalOutputCode
    // rather than with -2.
    EXPECT_EQ(DigitalOutputCodeOf(wxString::FromUTF8("\xd9\xa3")), kNoDigitalOutputCode) << "an Arabic-Indic three";
}
