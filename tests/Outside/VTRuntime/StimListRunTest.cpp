// Stimulus lists in real runs: items in list order or shuffled, the sublist chosen
// per run or per group, synchronised lists at the same index, sublist and item tags
// as trial tags (data columns, rules), refusals naming the list, and digital-output
// codes written to a trigger interface on a pseudo-terminal. Each experiment is built
// through the data model, planned as the program plans it, run by the engine on a
// stepping clock with seeded random numbers, and read back from the data file.

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>

#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "FixtureExperiment.h"
#include "ScopedEnvironment.h"
#include "TriggerPty.h"
#include "SteppingClock.h"
#include "TestInputRun.h"
#include "TestSupport.h"
#include "VTPlugInCommon/RNG_Wrapper.h"
#include "VTRuntime/VTCompiledExperiment.h"
#include "VTRuntime/VTRunEngine.h"

using namespace Vantrel;

namespace {

// Adds a stimulus list named `name` whose kind is the EventPlugIn value `kind` (Text or
// DigitalOutput here), with one text item for each entry of `items`, kept in the given order.
VTStimList* List(VTExperiment& x, const wxString& name, int kind, const std::vector<wxString>& items)
{
    auto* list = Fixture::Add<VTStimList>(x, ElementType::StimList, name);
    list->SetFilePlugInID(kind);
    for (const wxString& item : items) list->AddTextItem(item);
    return list;
}

// Makes a text event and ties it to `list` by copying the list's plug-in ID and setting the list's
// ID on it, so the event's rows in the data file show the list's items.
VTEvent* ListEvent(VTExperiment& x, const wxString& name, const VTStimList* list)
{
    VTEvent* event = Fixture::TextEvent(x, name, wxString(), 5);
    event->SetPlugInID(list->GetPlugInID());
    event->SetStimListID(int(list->GetID()));
    return event;
}

// Splits the list into two sublists, each holding half of the items, and sets how one of them is
// chosen. With six items the tests below expect items 1 to 3 in "first" and 4 to 6 in "second".
void Halves(VTStimList* list, int randomization)
{
    list->CreateSublist("first", 0.5);
    list->CreateSublist("second", 0.5);
    list->SetSublistRandomizationType(randomization);
}

// One block, one trial with the given events, two participant groups.
struct Doc
{
    VTExperiment x;
    VTBlock* block;
    VTTrial* trial;
    VTParticipantGroup* first;
    VTParticipantGroup* second;
    Doc()
    {
        x.SetTitle("Lists");
        block = Fixture::Add<VTBlock>(x, ElementType::Block, "B");
        trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
        block->AddUsedTrial(trial);
        first = Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "First");
        second = Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "Second");
        // Both groups run every block, so a participant of either group goes through block B and
        // its one trial.
        first->m_RunAllBlocks = second->m_RunAllBlocks = true;
    }
};

class StimListRun : public TestInputRun
{
protected:
    void TearDown() override
    {
        TestInputRun::TearDown();
        // The stream is reset after the base teardown so that numbers seeded for this test do not
        // carry into the next one.
        Orbisk::RNG_Wrapper::ReplaceStreamForTesting(nullptr);
    }

    // The plan for a participant of `group` with the run's random numbers seeded;
    // empty with `why` when it is refused.
    VTRunPlan Plan(VTExperiment& x, VTParticipantGroup* group, unsigned seed, wxString& why)
    {
        // A null group is passed on as group ID -1. The group and the seed are both set before
        // BuildPlan, so the same group and seed give the same plan.
        x.GetRunOptions().SetGroupID(group ? int(group->GetID()) : -1);
        Orbisk::RNG_Wrapper::SeedForTesting(seed);
        return VTCompiledExperiment::BuildPlan(x, &why);
    }

    // Runs the plan on the stepping clock; the data file's rows.
    std::vector<Fixture::Row> Run(const VTRunPlan& plan, VTRunOutcome expected = VTRunOutcome::Completed,
                                  VTRunReport* reportOut = nullptr)
    {
        VTRunSettings settings;
        settings.saveData = true;
        // Each run writes to run.txt in a temporary folder made with the prefix "lists", and the
        // rows are read back from that file.
        settings.dataFile = wxFileName(TestSupport::MakeTempFolder("lists"), "run.txt").GetFullPath();
        settings.subjectName = "p";
        settings.inputPlugins = VTRunEngine::AllLoadedInputPlugins();
        VTRunReport report;
        {
            // The clock exists only inside this block. It replaces the timer's clock for the
            // engine's run alone (1000 µs per reading, any thread) and is gone before the data
            // file is read.
            SteppingClock clock;
            // On a wrong outcome the failure message includes the log as text, so the reason for
            // the outcome shows up in the failure.
            EXPECT_EQ(VTRunEngine::Run(plan, settings, &report), expected) << TestSupport::LogAsText();
        }
        if (reportOut) *reportOut = report;
        // Rows are read only when the run is expected to complete. For any other expected outcome
        // the file is not read and the result is empty.
        return expected == VTRunOutcome::Completed ? Fixture::ReadRows(settings.dataFile) : std::vector<Fixture::Row>();
    }

    // Plans and runs in one step. If planning refuses the experiment, `why` is printed with the
    // failure.
    std::vector<Fixture::Row> Run(VTExperiment& x, VTParticipantGroup* group, unsigned seed)
    {
        wxString why;
        const VTRunPlan plan = Plan(x, group, seed, why);
        EXPECT_FALSE(plan.IsEmpty()) << why;
        return Run(plan);
    }
};

}  // namespace

TEST_F(StimListRun, ItemsComeInListOrderOrShuffledAsTheTrialSays)
{
    struct Case
    {
        int when;
        // Column joins a column's values with '|', one value per row, so "a|b|c|d|e|f" means the
        // six items were shown in list order.
        const char* stimuli;  // empty: shuffled, checked below
    } cases[] = {{ListAccessHelper::kShuffleNever, "a|b|c|d|e|f"},
                 {ListAccessHelper::kShufflePerRun, ""},
                 {ListAccessHelper::kShufflePerGroup, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        Doc doc;
        const VTStimList* list = List(doc.x, "Words", EventPlugIn::Text, {"a", "b", "c", "d", "e", "f"});
        doc.trial->AddUsedEvent(ListEvent(doc.x, "W", list));
        // Only the shuffle setting changes between cases. The second argument stays kPaired in all
        // three.
        doc.trial->SetListAccessConfiguration(c.when, ListAccessHelper::kPaired);
        const std::string one = Fixture::Column(Run(doc.x, doc.first, 3), "Stimulus");
        if (*c.stimuli) {
            EXPECT_EQ(one, c.stimuli);
            continue;
        }
        // A shuffled run must show each of the six items once, in an order other than the list's.
        // This relies on seed 3 not happening to produce the list order, which a shuffle of six
        // items can do by chance.
        const wxArrayString shown = wxSplit(one, '|', '\0');
        EXPECT_EQ(std::set<wxString>(shown.begin(), shown.end()), (std::set<wxString>{"a", "b", "c", "d", "e", "f"}));
        EXPECT_NE(one, "a|b|c|d|e|f");
        // Once per group: another participant of the group sees the same order.
        const std::string again = Fixture::Column(Run(doc.x, doc.first, 4), "Stimulus");
        if (c.when == ListAccessHelper::kShufflePerGroup) {
            EXPECT_EQ(again, one);
        }
    }
}

TEST_F(StimListRun, TheSublistIsChosenPerRunOrPerGroupAndSynchronisedListsFollow)
{
    Doc doc;
    auto* half = Fixture::Add<VTTagSet>(doc.x, ElementType::TagSet, "Half");
    // Both tag sets take the EventOrListItemContext context, so their tags can be set on sublists
    // and on list items and then read as trial tags.
    half->SetContext(VTTagSet::EventOrListItemContext);
    VTTag* early = half->AddTag("early");
    VTTag* late = half->AddTag("late");
    auto* colour = Fixture::Add<VTTagSet>(doc.x, ElementType::TagSet, "Colour");
    colour->SetContext(VTTagSet::EventOrListItemContext);
    VTTag* red = colour->AddTag("red");
    VTStimList* a = List(doc.x, "A", EventPlugIn::Text, {"a1", "a2", "a3", "a4", "a5", "a6"});
    VTStimList* b = List(doc.x, "B", EventPlugIn::Text, {"b1", "b2", "b3", "b4", "b5", "b6"});
    Halves(a, VTStimList::SublistPerRun);
    // B copies A's sublists, so both lists use the same half in a run. B's sublist entries then
    // take the tags early and late while keeping the 0.5 share.
    ASSERT_TRUE(b->SyncSublistsToGivenStimList(a));
    b->SetSublistInfoForIndex(0, "first", {0.5, early->GetID()});
    b->SetSublistInfoForIndex(1, "second", {0.5, late->GetID()});
    // Items 0 and 4 of A, a1 and a5, are red. Rows come in pairs, one from EA and one from EB per
    // trial, and both rows of a trial carry its tags. So the first half gives red on trial 1
    // ("red|red||||") and the second half on trial 2 ("||red|red||").
    a->SetItemTagIDs(0, {red->GetID()});
    a->SetItemTagIDs(4, {red->GetID()});
    doc.trial->AddUsedEvent(ListEvent(doc.x, "EA", a));
    doc.trial->AddUsedEvent(ListEvent(doc.x, "EB", b));

    // Each trial shows A's item and then B's item at the same index, so the two lists' rows
    // alternate across three trials.
    const std::string firstHalf = "a1|b1|a2|b2|a3|b3";
    const std::string secondHalf = "a4|b4|a5|b5|a6|b6";
    std::set<std::string> seen;
    // Eight seeds must each give one whole half, and together they must give both halves.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const std::vector<Fixture::Row> rows = Run(doc.x, doc.first, seed);
        const std::string shown = Fixture::Column(rows, "Stimulus");
        ASSERT_TRUE(shown == firstHalf || shown == secondHalf) << shown;
        seen.insert(shown);
        // The sublist's tag and the items' tags are the trial's while the item is shown.
        EXPECT_EQ(Fixture::Column(rows, "Half"),
                  shown == firstHalf ? "early|early|early|early|early|early" : "late|late|late|late|late|late");
        EXPECT_EQ(Fixture::Column(rows, "Colour"), shown == firstHalf ? "red|red||||" : "||red|red||");
    }
    EXPECT_EQ(seen.size(), 2u) << "drawn anew for each run";

    // Per group: every participant of the group presents the same sublist.
    a->SetSublistRandomizationType(VTStimList::SublistPerGroup);
    std::set<std::string> ofFirst, ofSecond;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        ofFirst.insert(Fixture::Column(Run(doc.x, doc.first, seed), "Stimulus"));
        ofSecond.insert(Fixture::Column(Run(doc.x, doc.second, seed), "Stimulus"));
    }
    EXPECT_EQ(ofFirst.size(), 1u);
    EXPECT_EQ(ofSecond.size(), 1u);
}

TEST_F(StimListRun, ARuleReadsTheSublistsTagAsTheTrialsTag)
{
    Doc doc;
    // Part gets no SetContext call, unlike the tag sets in the other tests. Its tags still reach
    // the data file and the rule through the sublists.
    auto* part = Fixture::Add<VTTagSet>(doc.x, ElementType::TagSet, "Part");
    VTTag* one = part->AddTag("one");
    VTTag* two = part->AddTag("two");
    VTStimList* list = List(doc.x, "L", EventPlugIn::Text, {"x1", "x2", "x3", "x4"});
    Halves(list, VTStimList::SublistPerRun);
    list->SetSublistInfoForIndex(0, "first", {0.5, one->GetID()});
    list->SetSublistInfoForIndex(1, "second", {0.5, two->GetID()});
    doc.trial->AddUsedEvent(ListEvent(doc.x, "E", list));
    // Probe is the counter the rule increments. The test reads it as a column of the data file.
    EXPECT_TRUE(doc.x.GetParameters()->AddNewItem(OrderFormForParameterCreation("Probe", ParameterType::Counter)));
    ExpressionFromGUI row;
    row.kind = RuleCode::KindBuiltIn;
    // The rule's condition is that the trial's tag from tag set `value` (Part) equals tag `value2`
    // (two). It holds only on trials that show an item of the second sublist.
    row.builtIn = RuleCode::BuiltInTrialTagSetRuleContext;
    row.operatorInContext = RuleCode::OpEqual;
    row.value = int(part->GetID());
    row.value2 = int(two->GetID());
    doc.trial->AttachRule(Fixture::MakeRule(
        doc.x, "second part", VTRule::kKindTrials, {row},
        {RuleForms::ParameterAction("Probe", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1)}));
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        const std::vector<Fixture::Row> rows = Run(doc.x, doc.first, seed);
        const std::string shown = Fixture::Column(rows, "Stimulus");
        seen.insert(shown);
        // The rule runs after each trial; the row shows the counter before it.
        EXPECT_EQ(Fixture::Column(rows, "Probe"), shown == "x3|x4" ? "0|1" : "0|0") << shown;
        EXPECT_EQ(Fixture::Column(rows, "Part"), shown == "x3|x4" ? "two|two" : "one|one");
    }
    // Six seeds must draw both sublists at least once, and no row may mix items of the two.
    EXPECT_EQ(seen, (std::set<std::string>{"x1|x2", "x3|x4"}));
}

TEST_F(StimListRun, ACollectionCountsTheItemTagsEachPresentationShowed)
{
    Doc doc;
    auto* colour = Fixture::Add<VTTagSet>(doc.x, ElementType::TagSet, "Colour");
    colour->SetContext(VTTagSet::EventOrListItemContext);
    VTTag* red = colour->AddTag("red");
    VTStimList* list = List(doc.x, "L", EventPlugIn::Text, {"a", "b", "c", "d", "e"});
    // Items a and c are red, so the Colour column reads "red||red||" over the five trials.
    list->SetItemTagIDs(0, {red->GetID()});
    list->SetItemTagIDs(2, {red->GetID()});
    doc.trial->AddUsedEvent(ListEvent(doc.x, "E", list));
    // Set is a collection parameter. The "collect" rule adds every trial to it, and its column
    // counts the trials collected before each row: "0|1|2|3|4".
    EXPECT_TRUE(doc.x.GetParameters()->AddNewItem(OrderFormForParameterCreation("Probe", ParameterType::Counter)));
    EXPECT_TRUE(doc.x.GetParameters()->AddNewItem(OrderFormForParameterCreation("Set", ParameterType::Collection)));
    ExpressionFromGUI always;
    always.kind = RuleCode::KindAlways;
    ExpressionFromGUI twoRed;
    twoRed.kind = RuleCode::KindCollection;
    twoRed.name = "Set";
    twoRed.rhsKind = 0;  // how many collected trials have the tag
    twoRed.operatorInContext = RuleCode::OpEqual;
    // The condition holds when exactly 2 collected trials carry tag `value2`, the red tag.
    twoRed.value = 2;
    twoRed.value2 = int(red->GetID());
    twoRed.builtIn = 1;
    twoRed.flagText = COLLFUNC_YES_CONT;
    doc.trial->AttachRule(Fixture::MakeRule(
        doc.x, "collect", VTRule::kKindTrials, {always},
        {RuleForms::ParameterAction("Set", ParameterType::Collection, RuleCode::ParamAddTrialToCollection, 1)}));
    doc.trial->AttachRule(Fixture::MakeRule(
        doc.x, "two red", VTRule::kKindTrials, {twoRed},
        {RuleForms::ParameterAction("Probe", ParameterType::Counter, RuleCode::ParamIncrementCounter, 1)}));
    const std::vector<Fixture::Row> rows = Run(doc.x, doc.first, 1);
    EXPECT_EQ(Fixture::Column(rows, "Stimulus"), "a|b|c|d|e");
    EXPECT_EQ(Fixture::Column(rows, "Colour"), "red||red||");
    EXPECT_EQ(Fixture::Column(rows, "Set"), "0|1|2|3|4");
    // Each collected presentation keeps the tags it showed: after d the rules find a
    // and c among a, b, c (while d itself, the trial's presentation now, shows none).
    EXPECT_EQ(Fixture::Column(rows, "Probe"), "0|0|0|0|1");
}

TEST_F(StimListRun, SublistsOrCodesARunCannotCarryOutRefuseItNamingTheList)
{
    struct Case
    {
        const char* what;
        std::function<void(Doc&, VTStimList*, VTStimList*)> damage;
        const char* message;
    };
    // Each case breaks a fresh experiment in one way. Its message is a piece that must appear
    // somewhere in the refusal's text.
    const Case cases[] = {
        {"one sublist", [](Doc&, VTStimList* l, VTStimList*) { l->CreateSublist("only", 1.0); },
         "\"L\" has 1 sublists; a list is divided into 2 to 10"},
        {"over 100 %",
         [](Doc&, VTStimList* l, VTStimList*) {
             l->CreateSublist("a", 0.6);
             l->CreateSublist("b", 0.6);
         },
         "sublists of the stimulus list \"L\" add up to more than 100%"},
        {"rounded past the items",
         [](Doc&, VTStimList* l, VTStimList*) {
             // Three sublists of 0.3333 each ask for three items. Removing two of the four items
             // leaves two.
             for (int i = 0; i < 3; ++i) l->CreateSublist("t", 0.3333);
             l->RemoveAndDestroyItemAtPosition(0);
             l->RemoveAndDestroyItemAtPosition(0);
         },
         "sublists of the stimulus list \"L\" need 3 items; it has 2"},
        {"an empty sublist",
         [](Doc&, VTStimList* l, VTStimList*) {
             // A 0.01 share of four items comes to 0.04 of an item, so "tiny" holds none while the
             // shares stay under 100%.
             l->CreateSublist("big", 0.9);
             l->CreateSublist("tiny", 0.01);
         },
         "the sublist \"tiny\" of the stimulus list \"L\" holds no items"},
        {"unknown choice",
         [](Doc&, VTStimList* l, VTStimList*) {
             Halves(l, 0);
             // The randomization type is set to 7, which the refusal prints in parentheses.
             l->SetSublistRandomizationType(7);
         },
         "chooses its sublist in a way (7)"},
        {"partner lost its sublists",
         [](Doc&, VTStimList* l, VTStimList* p) {
             // L is synchronised with P while P has sublists. Then P's sublists are removed.
             Halves(p, 0);
             l->SyncSublistsToGivenStimList(p);
             p->RemoveAllSublists();
         },
         "\"L\" is synchronised with a list (id"},
        {"partner of another length",
         [](Doc&, VTStimList* l, VTStimList* p) {
             // After the sync, P gains a fifth item while L keeps four.
             Halves(p, 0);
             l->SyncSublistsToGivenStimList(p);
             p->AddTextItem("extra");
         },
         "\"L\" is synchronised with \"P\" but has 4 items where it has 5"},
        {"code past 255",
         [](Doc& d, VTStimList*, VTStimList*) {
             // A digital-output list is refused if any one code is out of range. Here "1" is fine
             // and "256" is past 255.
             VTStimList* codes = List(d.x, "Codes", EventPlugIn::DigitalOutput, {"1", "256"});
             d.trial->AddUsedEvent(ListEvent(d.x, "Send", codes));
         },
         "the digital-output list \"Codes\" holds the code \"256\""},
        {"code not a number",
         [](Doc& d, VTStimList*, VTStimList*) {
             VTStimList* codes = List(d.x, "Codes", EventPlugIn::DigitalOutput, {"-1"});
             d.trial->AddUsedEvent(ListEvent(d.x, "Send", codes));
         },
         "holds the code \"-1\", which is not a whole number from 0 to 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Doc doc;
        // Both lists start with four text items, but only L is used by an event. P matters only to
        // the cases that sync L with it.
        VTStimList* list = List(doc.x, "L", EventPlugIn::Text, {"1", "2", "3", "4"});
        VTStimList* partner = List(doc.x, "P", EventPlugIn::Text, {"5", "6", "7", "8"});
        doc.trial->AddUsedEvent(ListEvent(doc.x, "E", list));
        c.damage(doc, list, partner);
        wxString why;
        EXPECT_TRUE(Plan(doc.x, doc.first, 1, why).IsEmpty());
        // The messages are UTF-8 literals, so they are converted with FromUTF8 before being
        // searched for in `why`.
        EXPECT_NE(why.Find(wxString::FromUTF8(c.message)), wxNOT_FOUND) << why;
    }
}

TEST_F(StimListRun, DigitalOutputCodesReachTheTriggerInterfaceInOrder)
{
    Doc doc;
    // The codes cover 0, 255 and two values in between. They must arrive as the same numbers in
    // list order.
    VTStimList* codes = List(doc.x, "Codes", EventPlugIn::DigitalOutput, {"7", "31", "0", "255"});
    doc.trial->AddUsedEvent(ListEvent(doc.x, "Send", codes));
    wxString why;
    const VTRunPlan plan = Plan(doc.x, doc.first, 1, why);
    ASSERT_FALSE(plan.IsEmpty()) << why;

    // Without a trigger interface, or with one that is not there, the run does not start.
    {
        // Passing nullptr leaves the variable unset for this block. The run does not start, so Run
        // returns no rows and only the log is checked.
        const TestSupport::ScopedEnvironmentVariable noPort("VANTREL_TRIGGER_PORT", nullptr);
        Run(plan, VTRunOutcome::NotStarted);
        EXPECT_TRUE(TestSupport::LogContains("the digital-output list \"Codes\" sends codes to a trigger interface, "
                                             "but none is set (VANTREL_TRIGGER_PORT)"))
            << TestSupport::LogAsText();
    }
    {
        // The port names a path that does not exist, and the log must name that path.
        const TestSupport::ScopedEnvironmentVariable missingPort("VANTREL_TRIGGER_PORT", "/dev/no-such-trigger");
        Run(plan, VTRunOutcome::NotStarted);
        EXPECT_TRUE(TestSupport::LogContains("/dev/no-such-trigger")) << TestSupport::LogAsText();
    }

    TriggerPty pty;
    ASSERT_FALSE(pty.path.empty());
    // From here to the end of the test the trigger port is the pseudo-terminal's path.
    const TestSupport::ScopedEnvironmentVariable port("VANTREL_TRIGGER_PORT", pty.path.c_str());
    VTRunReport report;
    const std::vector<Fixture::Row> rows = Run(plan, VTRunOutcome::Completed, &report);
    // Four reads from the terminal must give the four codes in list order.
    EXPECT_EQ(pty.Read(4), (std::vector<int>{7, 31, 0, 255}));
    EXPECT_EQ(Fixture::Column(rows, "Stimulus"), "7|31|0|255");
    // The report must hold one trigger delay for each code sent.
    EXPECT_EQ(report.triggerDelaysMicroseconds.size(), 4u);
}
