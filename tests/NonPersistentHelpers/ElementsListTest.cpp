/*
 * Exercises the concrete element list, which keeps each element reachable both by position and by
 * id, through insertion, deletion, swaps, id lookups, order restoration from sort keys, deep
 * copying and collision-free naming. The fixture owns an experiment and an empty trial list, and
 * each test builds trials with the Trial helper before handing them to the list. ExpectConsistent
 * is the shared invariant check and runs after every change. Names turns the list into a sequence,
 * so a whole expected order can be compared at once. Checks on the log rely on SetUp clearing the
 * recorded log before each test.
 */
#include <NonPersistentHelpers/MultiIndexVTElementsContainer.h>
#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <algorithm>

using namespace Vantrel;

namespace {

// Every position and every id lead to the same entries, and nothing is parked.
void ExpectConsistent(const VTElementsList_Concrete& list)
{
    // At each position, all three lookups (id to pointer, id to index, pointer to index) must
    // agree with the position itself, so a stale index in either map fails here.
    for (std::size_t i = 0; i < list.Size(); ++i) {
        Minimal_VTElement* el = list[i];
        ASSERT_NE(el, nullptr);
        // The waiting-zone pointer is the placeholder that swaps use, so finding it in the list
        // means an entry was left parked.
        ASSERT_NE(el, MultiIndexVTElementsContainer::WaitingZonePointer());
        EXPECT_EQ(list.LookupElementPtrByID(el->GetID()), el) << "position " << i;
        EXPECT_EQ(list.GetElementIndexByElementID(el->GetID()), int(i));
        EXPECT_EQ(list.GetElementIndex(el), int(i));
    }
}

// Collects the names in list order so that an entire ordering fits in one expectation.
std::vector<wxString> Names(const VTElementsList& list)
{
    std::vector<wxString> names;
    for (std::size_t i = 0; i < list.Size(); ++i) names.push_back(list[i]->GetName());
    return names;
}

// An element with only the minimal interface: no sort key.
class MinimalOnly : public Minimal_VTElement
{
public:
    // It is built as a trial so it fits a trial list, but its field table is only the base table.
    // Its clone copies the declared fields after base construction. The list cannot downcast it to
    // an element with a sort key.
    explicit MinimalOnly(VTExperiment* x) : Minimal_VTElement(ElementType::Trial, x) {}
    MinimalOnly(const MinimalOnly& o, VTExperiment* x) : Minimal_VTElement(o, x) { CopyDeclaredFields(o); }
    Minimal_VTElement* CloneIntoExperiment(VTExperiment* x) const override { return new MinimalOnly(*this, x); }
    const ElementFieldTable& GetFieldTable() const override { return BaseFieldTable(); }
};

class ElementsList : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ClearLog(); }

    // Creates a named trial in the fixture experiment; the list it is added to takes it over.
    VTTrial* Trial(const wxString& name)
    {
        auto* t = new VTTrial(&experiment);
        t->SetName(name);
        return t;
    }

    VTExperiment experiment;
    // It is declared after experiment, so it is destroyed first, while the trials' owning
    // experiment is still alive.
    VTElementsList_Concrete list{ElementType::Trial};
};

}  // namespace

TEST_F(ElementsList, PositionsAndIdsStayConsistentThroughAddsRemovalsAndSwaps)
{
    // Trace: A and B are appended (A B), C goes to the front (C A B), and D goes to index 2 (C A D
    // B).
    ASSERT_TRUE(list.AddElement(Trial("A"), -1));
    ASSERT_TRUE(list.AddElement(Trial("B"), -1));
    ASSERT_TRUE(list.AddElement(Trial("C"), 0));  // front
    ASSERT_TRUE(list.AddElement(Trial("D"), 2));  // before B
    ASSERT_TRUE(list.AddElement(Trial("E"), 4));  // index == Size() appends
    EXPECT_EQ(Names(list), (std::vector<wxString>{"C", "A", "D", "B", "E"}));
    ExpectConsistent(list);

    // Positions 0 and 4 hold C and E. Afterwards list[1] is A and list[3] is B, so the pointer
    // swap exchanges those two.
    ASSERT_TRUE(list.ExchangeElements(0, 4));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"E", "A", "D", "B", "C"}));
    ExpectConsistent(list);
    ASSERT_TRUE(list.ExchangeElementsByPointer(list[1], list[3]));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"E", "B", "D", "A", "C"}));
    ExpectConsistent(list);

    // Deleting position 2 removes D from E B D A C. A then sits at position 2 and is deleted by
    // pointer, leaving E B C.
    list.DeleteElement(std::size_t(2));
    Minimal_VTElement* a = list[2];
    list.DeleteElement(a);
    EXPECT_EQ(Names(list), (std::vector<wxString>{"E", "B", "C"}));
    ExpectConsistent(list);

    // E is wrapped before removal because this removal unlinks without deleting. The second call
    // fails because E is no longer present.
    std::unique_ptr<Minimal_VTElement> taken(list[0]);
    EXPECT_TRUE(list.RemoveElement_only_called_by_VTBlock(taken.get()));  // not deleted: we own it now
    EXPECT_FALSE(list.RemoveElement_only_called_by_VTBlock(taken.get()));
    EXPECT_EQ(list.LookupElementPtrByID(taken->GetID()), nullptr);
    EXPECT_EQ(Names(list), (std::vector<wxString>{"B", "C"}));
    ExpectConsistent(list);
    // Every step above was valid, so nothing may have been logged.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

TEST_F(ElementsList, IndexesOutsideTheListAppend)
{
    // Both -7 and 99 fall outside the list and append. After three adds, 3 equals Size and also
    // appends.
    list.AddElement(Trial("A"), -1);
    list.AddElement(Trial("B"), -7);  // below -1
    list.AddElement(Trial("C"), 99);  // beyond Size()
    list.AddElement(Trial("D"), 3);   // == Size()
    EXPECT_EQ(Names(list), (std::vector<wxString>{"A", "B", "C", "D"}));
    ExpectConsistent(list);
    // A null element is refused, and the size stays four.
    EXPECT_FALSE(list.AddElement(nullptr, 0));
    EXPECT_EQ(list.Size(), 4u);
}

TEST_F(ElementsList, DuplicateIdIsRefusedOnceAndStaysWithTheCaller)
{
    wxLog::SetVerbose(true);
    VTTrial* first = Trial("first");
    list.AddElement(first, -1);
    // The copy made within the same experiment carries first's id, so the list refuses it and twin
    // keeps ownership.
    std::unique_ptr<VTTrial> twin(new VTTrial(*first, &experiment));
    EXPECT_FALSE(list.AddElement(twin.get(), -1));
    wxLog::SetVerbose(false);
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.LookupElementPtrByID(first->GetID()), first);
    // Exactly one failure message is expected for the one refused add.
    EXPECT_EQ(TestSupport::CountLogged("Failed to add type 1 element. Element is not added to experiment."), 1);
}

TEST_F(ElementsList, LookupByIdAndDowncast)
{
    VTTrial* a = Trial("A");
    VTTrial* b = Trial("B");
    list.AddElement(a, -1);
    list.AddElement(b, -1);
    EXPECT_EQ(list.LookupElementPtrByID(b->GetID()), b);
    // An id the list does not hold yields a null pointer and index -1.
    EXPECT_EQ(list.LookupElementPtrByID(0xFFFFFFF0u), nullptr);
    EXPECT_EQ(list.GetElementIndexByElementID(0xFFFFFFF0u), -1);
    // Index 1 holds b, which downcasts to a trial; index 2 is past the end and yields null.
    EXPECT_EQ(list.GetDowncastOldschoolBTEElement_CALLER_CHECK_FOR_NULL_RETURN(1), b);
    EXPECT_EQ(list.GetDowncastOldschoolBTEElement_CALLER_CHECK_FOR_NULL_RETURN(2), nullptr);
    // The second argument is skipped during the search, so looking for "B" while excluding b finds
    // nothing.
    EXPECT_EQ(list.FindElement("B", nullptr), b);
    EXPECT_EQ(list.FindElement("B", b), nullptr);
    EXPECT_EQ(list.FindElement("b", nullptr), nullptr);  // case-sensitive
    EXPECT_EQ(list.GetStoredElementsType(), ElementType::Trial);
}

TEST_F(ElementsList, SwapEdgeCases)
{
    list.AddElement(Trial("A"), -1);
    list.AddElement(Trial("B"), -1);
    EXPECT_TRUE(list.ExchangeElements(1, 1));
    EXPECT_TRUE(TestSupport::RecordedLog().empty());
    EXPECT_EQ(Names(list), (std::vector<wxString>{"A", "B"}));

    EXPECT_FALSE(list.ExchangeElements(0, 2));
    EXPECT_TRUE(TestSupport::LogContains("Cannot swap the elements at position 0 and 2."));
    std::unique_ptr<VTTrial> stranger(Trial("X"));
    EXPECT_FALSE(list.ExchangeElementsByPointer(list[0], stranger.get()));
    EXPECT_TRUE(TestSupport::LogContains("Unable to swap the requested element pointers."));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"A", "B"}));
    ExpectConsistent(list);
}

TEST_F(ElementsList, RefusedSwapRollsBackAndLeavesNoPlaceholder)
{
    list.AddElement(Trial("A"), -1);
    list.AddElement(Trial("B"), -1);
    // A corrupted list whose entry already holds the waiting-zone id: parking is refused.
    VTTrial* odd = Trial("odd");
    odd->ReplaceID_BeforeAddingToAList(MultiIndexVTElementsContainer::kWaitingZoneID);
    ASSERT_TRUE(list.AddElement(odd, -1));

    // Parking an entry fails because "odd" already holds the waiting-zone id, so the swap must
    // return false and leave the order and lookups as they were.
    EXPECT_FALSE(list.ExchangeElements(0, 1));
    EXPECT_TRUE(TestSupport::LogContains("Error during swap of elements of type 1."));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"A", "B", "odd"}));
    for (std::size_t i = 0; i < list.Size(); ++i)
        EXPECT_NE(list[i], MultiIndexVTElementsContainer::WaitingZonePointer());
    EXPECT_EQ(list.LookupElementPtrByID(list[0]->GetID()), list[0]);
    EXPECT_EQ(list.LookupElementPtrByID(list[1]->GetID()), list[1]);
}

TEST_F(ElementsList, StoredOrderIsRestoredFromSortKeys)
{
    for (const char* n : {"A", "B", "C", "D"}) list.AddElement(Trial(n), -1);
    // Saving numbers the keys by position, 0 to 3.
    list.OnSaveToDisk_AssignSequentialSortKeysToCollection();
    for (std::size_t i = 0; i < list.Size(); ++i)
        EXPECT_EQ(list.GetDowncastOldschoolBTEElement_CALLER_CHECK_FOR_NULL_RETURN(i)->GetSortKey(), int(i));

    // Loaded in another order, with the stored keys.
    const std::int32_t keys[] = {3, -2, 7, 0};  // A B C D -> B D A C
    // With keys A=3, B=-2, C=7, D=0, ascending order is B(-2), D(0), A(3), C(7). Negative keys
    // sort normally.
    for (std::size_t i = 0; i < list.Size(); ++i)
        list.GetDowncastOldschoolBTEElement_CALLER_CHECK_FOR_NULL_RETURN(i)->SetSortKey(keys[i]);
    list.OnFinishLoading_SortByStreamedInKeyNumbers();
    EXPECT_EQ(Names(list), (std::vector<wxString>{"B", "D", "A", "C"}));
    ExpectConsistent(list);
}

TEST_F(ElementsList, RestoringOrderSurvivesEntriesWithoutKeys)
{
    // The entries at i = 0, 3, …, 39 (14 of the 40) have no key. The other 26 get keys 40 - i,
    // which descend, so the sort really reorders them.
    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0) {
            auto* m = new MinimalOnly(&experiment);
            m->SetName("m");
            list.AddElement(m, -1);
        } else {
            VTTrial* t = Trial("t");
            t->SetSortKey(40 - i);
            list.AddElement(t, -1);
        }
    }
    EXPECT_EQ(list.GetDowncastOldschoolBTEElement_CALLER_CHECK_FOR_NULL_RETURN(0), nullptr);  // minimal only
    // Sorting must keep all 40 entries and consistent indexes even though some entries cannot be
    // downcast.
    list.OnFinishLoading_SortByStreamedInKeyNumbers();
    EXPECT_EQ(list.Size(), 40u);
    ExpectConsistent(list);
    // Because skipped entries still advance the counter, each trial's key equals its own position.
    list.OnSaveToDisk_AssignSequentialSortKeysToCollection();  // skips the minimal ones, counting them
    for (std::size_t i = 0; i < list.Size(); ++i)
        if (auto* e = list.GetDowncastOldschoolBTEElement_CALLER_CHECK_FOR_NULL_RETURN(i)) {
            EXPECT_EQ(e->GetSortKey(), int(i));
        }
}

TEST_F(ElementsList, DeepCopyKeepsIdsAndReservesThemInTheTarget)
{
    for (const char* n : {"A", "B"}) list.AddElement(Trial(n), -1);
    VTExperiment target;
    VTElementsList_Concrete copy(ElementType::Trial);
    copy.AddElement(new VTTrial(&target), -1);  // replaced by the copy
    // The copy replaces the target's single trial with clones that belong to target but keep the
    // source ids.
    copy.DeepCopyFromRHS_AndPreventNewObjectsFromGettingUniqueIDs(list, &target);
    ASSERT_EQ(copy.Size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy[i], list[i]);
        EXPECT_EQ(copy[i]->GetID(), list[i]->GetID());
        EXPECT_EQ(copy[i]->GetName(), list[i]->GetName());
        EXPECT_EQ(copy[i]->GetOwningExperiment(), &target);
    }
    // A fresh id in target must exceed both copied ids, so later elements cannot collide with the
    // copies.
    const std::uint32_t fresh = target.AllocateNewElementID(ElementType::Trial);
    EXPECT_GT(fresh, std::max(list[0]->GetID(), list[1]->GetID()));
}

TEST(ElementNames, FreeNamesFollowTheTrailingNumberRule)
{
    // Names already in the list, the requested name, an extra name treated as taken, and the
    // expected answer.
    struct Case
    {
        std::vector<wxString> taken;
        wxString name;
        wxString exclude;
        wxString expected;
    };
    // As the cases show, a free name that is not the excluded one is returned unchanged. Otherwise
    // a trailing digit run that fits an int is split off as n, or n is 1 when there is none, and
    // stem+n, stem+n+1 and so on are tried until one is free. Example: Block007 gives stem Block
    // and n=7, and Block7 is free, so it is returned.
    const Case cases[] = {
        {{"Trial"}, "Trial", "", "Trial1"},
        {{"Trial", "Trial1"}, "Trial", "", "Trial2"},
        {{"Trial3"}, "Trial3", "", "Trial4"},
        {{"Trial3", "Trial4"}, "Trial3", "", "Trial5"},
        {{"Trial1"}, "Trial3", "", "Trial3"},  // free: kept
        {{"Block007"}, "Block007", "", "Block7"},
        {{"Block007", "Block7"}, "Block007", "", "Block8"},
        {{}, "Free", "Free", "Free1"},  // exclude alone makes it taken
        {{"Event"}, "Event", "Event1", "Event2"},
        {{"12"}, "12", "", "13"},  // all digits: empty stem
        {{}, "", "", "1"},         // the empty exclude is taken too
        // A trailing run too long for an int stays part of the stem.
        {{"T99999999999999999999"}, "T99999999999999999999", "", "T999999999999999999991"},
        {{"T2147483648"}, "T2147483648", "", "T21474836481"},
        // The largest int still counts, and the counter does not overflow.
        {{"T2147483647"}, "T2147483647", "", "T2147483648"},
        {{"trial"}, "Trial", "", "Trial"},  // case-sensitive
    };
    for (const Case& c : cases) {
        VTExperiment experiment;
        // A fresh experiment and list for each case keep taken names from leaking between cases.
        VTElementsList_Concrete list(ElementType::Trial);
        for (const wxString& n : c.taken) {
            auto* t = new VTTrial(&experiment);
            t->SetName(n);
            list.AddElement(t, -1);
        }
        EXPECT_EQ(list.GetNextAvailableElementNameCollisionFree(c.name, c.exclude), c.expected)
            << "name " << c.name << " exclude " << c.exclude;
    }
}
