// The trial editor's pages in a plain frame: the options and their enabling rules,
// every value loaded and written back (codes the controls cannot show included),
// entries that are no numbers, the tags page's empty state, and list access for
// zero, one and several lists with the presentations the page announces.

#include "FixtureExperiment.h"
#include "PageHost.h"

#include <BlockTrialDialogs/VTTrialListAccessPage.h>
#include <BlockTrialDialogs/VTTrialOptionsPage.h>
#include <BlockTrialDialogs/VTTrialTagsPage.h>
#include <GroupDialogs/VTParticipantGroupsDlg.h>
#include <TagSetDialogs/VTManageAllTagSetsDlg.h>
#include <TagSetDialogs/VTTagsGrid.h>
#include <VTCore/ListAccessHelper.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrial.h>
#include <NonPersistentHelpers/VTElementsList.h>

#include <wx/choice.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

using namespace Vantrel;

namespace {

// Writes the trial's stored options as one line in the same order as ShownOptions. Randomization
// appears as its flag and raw when-code joined by a slash, so a case can expect an unmatched code
// back as, say, "rnd 1/-1". The restart limit prints with %u, so 4000000000 reads back unchanged.
wxString Stored(const VTTrial& t)
{
    return wxString::Format("pace %d %d | rnd %d/%d first %d last %d | restarts %d %u | level %d", t.UsingTrialSync(),
                            t.GetStartPeriod(), t.GetRandomizeEvents(), t.GetRandomizeEventsWhen(),
                            t.m_ExcludeFirstEventFromRandomization, t.m_ExcludeLastEventFromRandomization,
                            t.GetLimitOfRepeatsDueToFeedbackFlag(), t.GetLimitOfRepeatsDueToFeedback(),
                            t.m_GetNewLevelOnRestart);
}

// Fixture over PageHost. Its helpers build trials inside the fixture's experiment and read the
// options page's controls back as one string that a case can compare.
class TrialPages : public PageHost
{
protected:
    VTTrial* NewTrial(const wxString& name = "T")
    {
        // Each call adds a new trial to the same experiment, so trials from earlier calls in a
        // test stay in it.
        return Fixture::Add<VTTrial>(*experiment, ElementType::Trial, name);
    }

    // A trial whose events use lists of these sizes.
    VTTrial* TrialWithLists(const std::vector<int>& sizes)
    {
        // Each size adds one stimulus list holding that many text items (i0, i1 and so on) and one
        // event bound to it, and attaches the event to the trial. {3, 4} gives two lists and two
        // events; an empty vector gives a trial with no events.
        VTTrial* trial = NewTrial();
        for (int size : sizes) {
            auto* list = Fixture::Add<VTStimList>(*experiment, ElementType::StimList, "L");
            for (int i = 0; i < size; ++i) list->AddTextItem(wxString::Format("i%d", i));
            auto* event = Fixture::Add<VTEvent>(*experiment, ElementType::Event, "E");
            // The event refers to its list only through the list's ID.
            event->SetStimListID(int(list->GetID()));
            trial->AddUsedEvent(event);
        }
        return trial;
    }

    wxString ShownOptions()
    {
        // Controls are found by ID inside the hosted frame. A when-choice with no selection prints
        // "none", which is how a code with no matching entry shows.
        auto* when = Find<wxChoice>(frame, VTTrialOptionsPage::ID_WHEN);
        return wxString::Format("pace %d %s | rnd %d %s first %d last %d | restarts %d %s | level %d", On(frame, 10257),
                                Find<wxTextCtrl>(frame, 10299)->GetValue(), On(frame, 10304),
                                when->GetSelection() == wxNOT_FOUND ? wxString("none") : when->GetStringSelection(),
                                On(frame, 10307), On(frame, 10308), On(frame, 10252),
                                Find<wxTextCtrl>(frame, 10255)->GetValue(), On(frame, 10256));
    }
};

}  // namespace

TEST_F(TrialPages, EveryValueLoadsAndWritesBackWithItsCodes)
{
    // One trial setup per case: the values set on the trial, the control states expected after
    // loading, and the stored state expected after writing back.
    struct Case
    {
        const char* name;
        bool sync;
        int period;
        bool randomize;
        int when;
        bool first, last, limit;
        unsigned restarts;
        bool level;
        std::vector<int> lists;  // the item counts of the trial's lists
        // Raw codes passed to SetListAccessConfiguration, the when first and then the type.
        int listWhen, listType;
        bool tagged;
        // Expected text of ShownOptions, shownList and the grid's used-tag count, joined with " |
        // ".
        const char* shown;
        // Expected text of Stored plus writtenListAndTags after all three pages have written back.
        const char* written;
    };
    // In the first case the lists hold 3 and 4 items and type 2 is the crossed one, so the shown
    // count is 3 × 4 = 12. The third case's 4000000000 fits an unsigned but not an int, so it
    // checks that the restart limit passes through both ways without being narrowed or capped.
    const std::vector<Case> cases = {
        {"per group, two lists crossed, tagged",
         true,
         2000,
         true,
         61,
         true,
         false,
         true,
         3,
         true,
         {3, 4},
         62,
         2,
         true,
         "pace 1 2000 | rnd 1 Once per group of participants first 1 last 0 | restarts 1 3 | level 1 | list 2 10212 "
         "10210 12 | tags 1",
         "pace 1 2000 | rnd 1/61 first 1 last 0 | restarts 1 3 | level 1 | list 62/2 | tags Red"},
        // Without lists the list settings are neither shown nor written.
        {"every presentation, no lists",
         false,
         0,
         true,
         63,
         false,
         true,
         false,
         0,
         false,
         {},
         63,
         1,
         false,
         "pace 0 0 | rnd 1 Every time the trial is presented first 0 last 1 | restarts 0 0 | level 0 | list 0 - - - | "
         "tags 0",
         "pace 0 0 | rnd 1/63 first 0 last 1 | restarts 0 0 | level 0 | list 63/1 | tags -"},
        // Unticked boxes keep their numbers; one list keeps its stored combination.
        {"once per run, values kept while off, one list",
         false,
         750,
         false,
         62,
         false,
         false,
         false,
         4000000000u,
         false,
         {5},
         0,
         1,
         true,
         "pace 0 750 | rnd 0 Only once per experiment run first 0 last 0 | restarts 0 4000000000 | level 0 | list 1 "
         "10003 10008 5 | tags 1",
         "pace 0 750 | rnd 0/62 first 0 last 0 | restarts 0 4000000000 | level 0 | list 0/1 | tags Red"},
        // Codes no control stands for: nothing on, never the previous trial's; the
        // event choice is written as none, the list codes as never and paired.
        {"unknown codes",
         true,
         5,
         true,
         70,
         false,
         false,
         true,
         1,
         false,
         {2, 2},
         5,
         9,
         false,
         "pace 1 5 | rnd 1 none first 0 last 0 | restarts 1 1 | level 0 | list 2 none none 2 | tags 0",
         "pace 1 5 | rnd 1/-1 first 0 last 0 | restarts 1 1 | level 0 | list 0/0 | tags -"},
    };
    // One tag set with two tags. Only Red is attached to tagged trials, so their written tags read
    // "Red" and Green never appears.
    auto* set = new VTTagSet(experiment.get());
    set->SetName("Colour");
    experiment->GetElementsOfType(ElementType::TagSet).AddElement(set, -1);
    VTElement* red = set->AddTag("Red", -1);
    set->AddTag("Green", -1);
    // The three pages are made once and reused for every case. Each case therefore also checks
    // that loading overwrites whatever the previous case left in the controls.
    auto* options = Host(new VTTrialOptionsPage(Parent(), experiment.get()));
    auto* access = Host(new VTTrialListAccessPage(Parent()));
    auto* tags = Host(new VTTrialTagsPage(Parent(), experiment.get()));
    using P = VTTrialListAccessPage;
    auto shownList = [&] {
        // The page index decides which radio group is read. With no lists, the radios and the
        // count are not read at all, and dashes are printed instead.
        const int page = access->GetListAccessPage();
        if (page == P::kNoListsPage) return wxString("list 0 - - -");
        const bool one = page == P::kOneListPage;
        // Yields the first ID, in the given order, whose control is on, or "none" when no control
        // in the group is on. This makes an empty selection visible in the expected text.
        auto on = [&](std::initializer_list<int> ids) {
            for (int id : ids)
                if (On(access, id)) return wxString::Format("%d", id);
            return wxString("none");
        };
        return wxString::Format(
            "list %d %s %s %s", page,
            one ? on({P::ID_ONE_NEVER, P::ID_ONE_PER_RUN, P::ID_ONE_PER_GROUP, P::ID_ONE_EVERY})
                : on({P::ID_MANY_NEVER, P::ID_MANY_PER_RUN, P::ID_MANY_PER_GROUP, P::ID_MANY_EVERY}),
            one ? on({P::ID_ONE_PAIRED, P::ID_ONE_UNPAIRED, P::ID_ONE_CROSSED})
                : on({P::ID_MANY_PAIRED, P::ID_MANY_UNPAIRED, P::ID_MANY_CROSSED}),
            access->GetShownCount());
    };
    // Reads what the pages wrote: the list access helper's when and type codes, and the used tags'
    // names in order separated by spaces, or "-" when the trial uses no tags.
    auto writtenListAndTags = [](const VTTrial& t) {
        const ListAccessHelper list = t.GetReadOnlyReferenceToListAccess();
        const VTUsedElements& used = t.GetUsedTags();
        wxString names;
        for (unsigned i = 0; i < used.Size(); ++i)
            names << (i ? " " : "") << const_cast<VTUsedElements&>(used).GetUsedElementPtr(i)->GetName();
        return wxString::Format(" | list %d/%d | tags %s", list.WhenToShuffle(), list.ListAccessType(),
                                names.empty() ? wxString("-") : names);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new trial per case, built with its own lists, so the list count the access page sees
        // is exactly the case's.
        VTTrial* t = TrialWithLists(c.lists);
        t->SetTrialSyncEnabledness(c.sync);
        t->SetStartPeriod(c.period);
        t->SetRandomizeEvents(c.randomize);
        t->SetRandomizeEventsWhen(c.when);
        t->m_ExcludeFirstEventFromRandomization = c.first;
        t->m_ExcludeLastEventFromRandomization = c.last;
        t->SetLimitOfRepeatsDueToFeedbackFlag(c.limit);
        t->SetNumberOfRepeatsDueToFeedback(c.restarts);
        t->m_GetNewLevelOnRestart = c.level;
        t->SetListAccessConfiguration(c.listWhen, c.listType);
        // Red goes in at position 0 of the trial's used tags.
        if (c.tagged) t->GetUsedTags().AddChildElement(red, 0);
        // The pages work on the editor's working copy.
        VTTrial working(*t, experiment.get());
        // All three pages load the same working copy before anything is read, and later write to
        // that copy, so the trial built above keeps the values it was given.
        options->LoadFrom(working);
        access->AssignListAccessGuiControlStatesFromTrial(working);
        tags->LoadFrom(working);
        Settle();
        // The shown text is the options line, the list line and the grid's used-tag count, with
        // the same separators as the expected strings.
        EXPECT_EQ(ShownOptions() + " | " + shownList() +
                      wxString::Format(" | tags %d", tags->GetGrid()->GetNumberOfUsedTags()),
                  c.shown);
        // Written back in the same order as loaded and into the same copy, so Stored reads exactly
        // what the pages produced.
        options->WriteTo(working);
        access->PropagateListAccessSettingsOntoTrial(working);
        tags->WriteTo(working);
        EXPECT_EQ(Stored(working) + writtenListAndTags(working), c.written);
    }
}

TEST_F(TrialPages, AStartPeriodOrRestartLimitThatIsNoNumberKeepsTheStoredValueAndSaysSo)
{
    auto* page = Host(new VTTrialOptionsPage(Parent(), experiment.get()));
    VTTrial* t = NewTrial();
    t->SetStartPeriod(1200);
    t->SetNumberOfRepeatsDueToFeedback(4);
    // The page loads 1200 and 4 only once; every case then types over both fields.
    page->LoadFrom(*t);
    // Typed period and restart text, the values expected in the written trial, and whether a
    // warning containing "keeps" is logged.
    struct Case
    {
        const char* period;
        const char* restarts;
        int storedPeriod;
        unsigned storedRestarts;
        bool warned;
    } cases[] = {
        {"", "", 1200, 4, true},
        {"fast", "3", 1200, 3, true},
        {"99999999999", "99999999999", INT_MAX, UINT_MAX, false},
        {"-40", "7", 0, 7, false},
        {" 300 ", "0", 300, 0, false},
    };
    // Empty or non-numeric text keeps the loaded value and warns, field by field: "fast" with "3"
    // keeps 1200 but stores 3. Out-of-range numbers clamp without a warning: 99999999999 becomes
    // INT_MAX and UINT_MAX, and -40 becomes 0. Surrounding spaces are accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        // The log is cleared per case, so the warning check sees only this case's WriteTo.
        TestSupport::ClearLog();
        // ChangeValue sets the text without sending a text-changed event, so the text reaches the
        // trial only through WriteTo.
        Find<wxTextCtrl>(frame, 10299)->ChangeValue(c.period);
        Find<wxTextCtrl>(frame, 10255)->ChangeValue(c.restarts);
        // Each case writes into a fresh copy of t, so a kept value is always t's, never an earlier
        // case's result.
        VTTrial written(*t, experiment.get());
        page->WriteTo(written);
        EXPECT_EQ(written.GetStartPeriod(), c.storedPeriod);
        EXPECT_EQ(written.GetLimitOfRepeatsDueToFeedback(), c.storedRestarts);
        // On failure, the whole log is printed with the message.
        EXPECT_EQ(TestSupport::LogContains("keeps", wxLOG_Warning), c.warned) << TestSupport::LogAsText();
    }
}

TEST_F(TrialPages, EventShufflingControlsFollowTheirBoxAndChoice)
{
    auto* page = Host(new VTTrialOptionsPage(Parent(), experiment.get()));
    VTTrial* t = NewTrial();
    // The trial gets when-code 61, but randomization is never switched on, and all four dependent
    // controls load disabled.
    t->SetRandomizeEventsWhen(61);
    page->LoadFrom(*t);
    for (int id : {10305, 10306, 10307, 10308}) EXPECT_FALSE(Enabled(frame, id)) << id;
    // The pacing and restart fields stay editable with their boxes off.
    EXPECT_TRUE(Enabled(frame, 10299));
    EXPECT_TRUE(Enabled(frame, 10255));
    // 10304 is the box ShownOptions reports as "rnd"; ticking it enables the four controls.
    Click(frame, 10304);
    for (int id : {10305, 10306, 10307, 10308}) EXPECT_TRUE(Enabled(frame, id)) << id;
    auto* when = Find<wxChoice>(frame, 10305);
    // SetSelection sends no event, so a choice event is built and processed by hand to make the
    // page react as it would to a user's pick.
    when->SetSelection(0);
    wxCommandEvent chosen(wxEVT_CHOICE, 10305);
    chosen.SetEventObject(when);
    when->ProcessWindowEvent(chosen);
    EXPECT_FALSE(Enabled(frame, 10306)) << "Groups... only for once per group";
    // 10307 and 10308 are the boxes ShownOptions reports as "first" and "last". The last box's
    // label follows the first box: each click on 10307 switches the label.
    EXPECT_EQ(Find<wxCheckBox>(frame, 10308)->GetLabel(), "Except the last one");
    Click(frame, 10307);
    EXPECT_EQ(Find<wxCheckBox>(frame, 10308)->GetLabel(), "...and the last one");
    Click(frame, 10307);
    EXPECT_EQ(Find<wxCheckBox>(frame, 10308)->GetLabel(), "Except the last one");

    // "Groups..." for once per group opens the groups list, which marks the experiment
    // changed as each change is made (its own suite): closed with nothing changed, by its
    // Done (wxID_CANCEL) or any other way, it leaves the experiment unchanged.
    when->SetSelection(2);
    // The same event object is processed again to apply the new selection.
    when->ProcessWindowEvent(chosen);
    // The modified flag is cleared first, so IsModified afterwards reflects only what the groups
    // dialog did.
    experiment->Modify(false);
    for (int closedWith : {wxID_CANCEL, wxID_OK}) {
        // wxTEST_DIALOG runs the click, expects a modal VTParticipantGroupsDlg and dismisses it
        // with the given code. The loop covers both codes.
        wxTEST_DIALOG(Click(frame, 10306), wxExpectDismissableModal<VTParticipantGroupsDlg>(closedWith));
        EXPECT_FALSE(experiment->IsModified()) << closedWith;
    }
}

TEST_F(TrialPages, TheTagsPageShowsItsEmptyStateUntilATrialTagSetExists)
{
    auto* page = Host(new VTTrialTagsPage(Parent(), experiment.get()));
    VTTrial* t = NewTrial();
    // The trial is loaded with no tag set made by this test: the grid exists but is hidden, the
    // empty state is shown, and the button is enabled.
    page->LoadFrom(*t);
    Settle();
    ASSERT_NE(page->GetGrid(), nullptr);
    EXPECT_TRUE(page->GetEmptyState()->IsShown());
    EXPECT_FALSE(page->GetGrid()->IsShown());
    EXPECT_FALSE(page->HasTags());
    EXPECT_TRUE(Enabled(page, VTTrialTagsPage::ID_TAGS_BUTTON)) << "Tags... in the empty state";

    // "Tags..." opens the manager; a trial tag set made there replaces the empty state.
    class MakesATagSet : public wxExpectModalBase<VTManageAllTagSetsDlg>
    {
    public:
        explicit MakesATagSet(VTExperiment& x) : m_X(x) {}

    protected:
        // Acts for the user inside the manager. When the dialog appears, this adds a trial-context
        // set "Colour" with one tag and returns wxID_OK as the dialog's result, without touching
        // the dialog itself.
        int OnInvoked(VTManageAllTagSetsDlg*) const override
        {
            auto* set = new VTTagSet(&m_X);
            set->SetName("Colour");
            set->SetContext(VTTagSet::TrialContext);
            m_X.GetElementsOfType(ElementType::TagSet).AddElement(set, -1);
            set->AddTag("Red", -1);
            return wxID_OK;
        }

    private:
        // Held by reference, so the experiment must outlive the expectation object.
        VTExperiment& m_X;
    };
    wxTEST_DIALOG(Click(page, VTTrialTagsPage::ID_TAGS_BUTTON), MakesATagSet(*experiment));
    Settle();
    EXPECT_FALSE(page->GetEmptyState()->IsShown());
    EXPECT_TRUE(page->GetGrid()->IsShown());
    EXPECT_TRUE(Enabled(page, VTTrialTagsPage::ID_TAGS_BUTTON));

    // The trial's tag comes and goes with the grid's choice.
    auto* red = dynamic_cast<VTElement*>(experiment->GetElementsOfType(ElementType::Tag)[0]);
    ASSERT_NE(red, nullptr);
    // Element 0 of the experiment's tags is attached to the trial directly, and the page is
    // reloaded, so HasTags reflects the trial rather than a grid click.
    t->GetUsedTags().AddChildElement(red, 0);
    page->LoadFrom(*t);
    EXPECT_TRUE(page->HasTags());
    // Taking the grid down leaves no grid and brings back the empty state.
    page->TakeDownCodeGrid();
    EXPECT_EQ(page->GetGrid(), nullptr);
    EXPECT_TRUE(page->GetEmptyState()->IsShown());
}

TEST_F(TrialPages, ListAccessForNoOneOrSeveralListsShowsItsPageCountAndPicture)
{
    auto* page = Host(new VTTrialListAccessPage(Parent()));
    using P = VTTrialListAccessPage;

    // No list: page 0; its write-back leaves the stored settings alone.
    VTTrial* none = TrialWithLists({});
    none->SetListAccessConfiguration(63, 2);
    VTTrial copy(*none, experiment.get());
    page->AssignListAccessGuiControlStatesFromTrial(copy);
    Settle();
    EXPECT_EQ(page->GetListAccessPage(), P::kNoListsPage);
    EXPECT_EQ(page->GetPicturePage(), P::kBlankPicture);
    page->PropagateListAccessSettingsOntoTrial(copy);
    EXPECT_EQ(copy.GetReadOnlyReferenceToListAccess().WhenToShuffle(), 63);
    EXPECT_EQ(copy.GetReadOnlyReferenceToListAccess().ListAccessType(), 2);

    // One list of 3: page 1, its combination radios greyed but showing the stored type.
    VTTrial* one = TrialWithLists({3});
    // Stored when 62 and type 2 load as the per-run radio and the crossed radio, even though the
    // crossed radio is disabled. After the "every" click, writing back gives when 63 with type 2
    // unchanged.
    one->SetListAccessConfiguration(62, 2);
    VTTrial oneCopy(*one, experiment.get());
    page->AssignListAccessGuiControlStatesFromTrial(oneCopy);
    Settle();
    EXPECT_EQ(page->GetListAccessPage(), P::kOneListPage);
    // For one list, the shown count is that list's own item count.
    EXPECT_EQ(page->GetShownCount(), "3");
    EXPECT_EQ(page->GetPicturePage(), P::kBlankPicture);
    EXPECT_TRUE(On(page, P::ID_ONE_PER_RUN));
    EXPECT_TRUE(On(page, P::ID_ONE_CROSSED));
    for (int id : {P::ID_ONE_PAIRED, P::ID_ONE_UNPAIRED, P::ID_ONE_CROSSED}) EXPECT_FALSE(Enabled(page, id)) << id;
    Click(page, P::ID_ONE_EVERY);
    page->PropagateListAccessSettingsOntoTrial(oneCopy);
    EXPECT_EQ(oneCopy.GetReadOnlyReferenceToListAccess().WhenToShuffle(), 63);
    EXPECT_EQ(oneCopy.GetReadOnlyReferenceToListAccess().ListAccessType(), 2) << "the stored type carried through";

    // Two lists of 3 and 4: 4 paired, 4 unpaired, 12 crossed, as each click shows.
    VTTrial* two = TrialWithLists({3, 4});
    // No configuration is set on this trial, and the page loads it as never shuffled and paired.
    VTTrial twoCopy(*two, experiment.get());
    page->AssignListAccessGuiControlStatesFromTrial(twoCopy);
    Settle();
    EXPECT_EQ(page->GetListAccessPage(), P::kManyListsPage);
    EXPECT_EQ(page->GetTypeBoxLabel(), "The trial is linked to events that use 2 stimulus lists. List access is:");
    EXPECT_TRUE(On(page, P::ID_MANY_NEVER));
    EXPECT_TRUE(On(page, P::ID_MANY_PAIRED));
    EXPECT_EQ(page->GetShownCount(), "4");
    EXPECT_EQ(page->GetPicturePage(), P::kPairedNoShuffle);
    // Each click updates the count and the picture at once. Each shuffled picture sits one after
    // its unshuffled one: after the per-group click, crossed shows kCrossedNoShuffle + 1, and the
    // later paired click lands on kPairedNoShuffle + 1 because the shuffle choice stays.
    struct Step
    {
        int click;
        const char* count;
        int picture;
    } steps[] = {
        {P::ID_MANY_UNPAIRED, "4", P::kUnpairedNoShuffle},
        {P::ID_MANY_CROSSED, "12", P::kCrossedNoShuffle},
        {P::ID_MANY_PER_GROUP, "12", P::kCrossedNoShuffle + 1},
        {P::ID_MANY_PAIRED, "4", P::kPairedNoShuffle + 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.click);
        Click(page, step.click);
        EXPECT_EQ(page->GetShownCount(), step.count);
        EXPECT_EQ(page->GetPicturePage(), step.picture);
    }
    // Per group was the last when-choice clicked, and the copy already holds 61 without
    // PropagateListAccessSettingsOntoTrial being called.
    EXPECT_EQ(twoCopy.GetReadOnlyReferenceToListAccess().WhenToShuffle(), 61) << "the working copy follows each click";
    EXPECT_TRUE(page->ShufflesListItems());

    // Three lists: the box names them.
    VTTrial* three = TrialWithLists({2, 2, 5});
    // Stored type 2, the crossed one as above, over lists of 2, 2 and 5 shows 2 × 2 × 5 = 20.
    three->SetListAccessConfiguration(0, 2);
    VTTrial threeCopy(*three, experiment.get());
    page->AssignListAccessGuiControlStatesFromTrial(threeCopy);
    Settle();
    EXPECT_EQ(page->GetTypeBoxLabel(), "The trial is linked to events that use 3 stimulus lists. List access is:");
    EXPECT_EQ(page->GetShownCount(), "20");
}

TEST_F(TrialPages, AnUnknownListCodeShowsNoRadioNotThePreviousTrialsAndIsReported)
{
    auto* page = Host(new VTTrialListAccessPage(Parent()));
    using P = VTTrialListAccessPage;
    VTTrial* first = TrialWithLists({2, 2});
    // A valid trial is loaded first: 63 and 1 show "every" on, so the next load has a ticked radio
    // to clear.
    first->SetListAccessConfiguration(63, 1);
    VTTrial firstCopy(*first, experiment.get());
    page->AssignListAccessGuiControlStatesFromTrial(firstCopy);
    EXPECT_TRUE(On(page, P::ID_MANY_EVERY));

    VTTrial* odd = TrialWithLists({2, 3});
    // Codes 5 and 9 match no radio. Loading logs one message for each and leaves every radio of
    // the many-lists page off.
    odd->SetListAccessConfiguration(5, 9);
    VTTrial oddCopy(*odd, experiment.get());
    TestSupport::ClearLog();
    page->AssignListAccessGuiControlStatesFromTrial(oddCopy);
    EXPECT_TRUE(TestSupport::LogContains("Trial contained an invalid setting for when to randomize lists."));
    EXPECT_TRUE(TestSupport::LogContains("Trial contained an invalid setting for List Access."));
    for (int id : {P::ID_MANY_NEVER, P::ID_MANY_PER_RUN, P::ID_MANY_PER_GROUP, P::ID_MANY_EVERY, P::ID_MANY_PAIRED,
                   P::ID_MANY_UNPAIRED, P::ID_MANY_CROSSED})
        EXPECT_FALSE(On(page, id)) << id;
    TestSupport::ClearLog();
    // Writing back with no radio on logs an error for each setting and stores 0 for both.
    page->PropagateListAccessSettingsOntoTrial(oddCopy);
    EXPECT_TRUE(TestSupport::LogContains("Error while processing randomization of Stimulus Lists."));
    EXPECT_TRUE(TestSupport::LogContains("Error while processing List Access type."));
    EXPECT_EQ(oddCopy.GetReadOnlyReferenceToListAccess().WhenToShuffle(), 0);
    EXPECT_EQ(oddCopy.GetReadOnlyReferenceToListAccess().ListAccessType(), 0);
}
