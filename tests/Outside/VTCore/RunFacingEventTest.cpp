// What a run asks of an event: its stimulus, its time limit, and which responses
// end it and are correct.

#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include <gtest/gtest.h>

using namespace Vantrel;

namespace {

// Each test gets a fresh experiment holding three responses and one event, all with default
// settings; the tests then change only what they check.
class RunFacingEvent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The study path sets the experiment's folder, so relative stimulus paths resolve against
        // "/studies/exp", as "pics/cat.png" becoming "/studies/exp/pics/cat.png" shows.
        x.SetFilename("/studies/exp/study.vt6", false);
        for (const char* n : {"F", "J", "Space"}) {
            // The responses are created with new and added to the experiment's response
            // collection, while the fixture keeps raw pointers to them in creation order: F, J,
            // Space.
            auto* r = new VTResponse(&x);
            r->SetName(n);
            // A one-letter name is its own key code, because n[1] is the terminating zero; for
            // "Space" n[1] is 'p', so the code is ' '.
            r->SetKeyCode(n[1] ? ' ' : n[0]);
            x.GetElementsOfType(ElementType::Response).AddElement(r, -1);
            responses.push_back(r);
        }
        // The event starts with no stimulus, no used responses and no end or time settings, which
        // is the state the default expectations in each test rely on.
        event = new VTEvent(&x);
        x.GetElementsOfType(ElementType::Event).AddElement(event, -1);
    }

    // Builds a stimulus list of the given plug-in kind with one text item per entry and registers
    // it, so a test can pass its ID to SetStimListID and read item IDs back with GetItem.
    VTStimList* List(int kind, std::initializer_list<const char*> items)
    {
        auto* list = new VTStimList(&x);
        list->SetFilePlugInID(kind);
        for (const char* item : items) list->AddTextItem(item);
        x.GetElementsOfType(ElementType::StimList).AddElement(list, -1);
        return list;
    }

    VTExperiment x;
    std::vector<VTResponse*> responses;
    VTEvent* event = nullptr;
};

}  // namespace

TEST_F(RunFacingEvent, StimulusIsATextOrAResolvedFile)
{
    event->SetStimulusText("HOUSE");
    VTPresentableStimulus s = event->GetStimulusForPresentation();
    EXPECT_EQ(s.kind, VTPresentableStimulus::Kind::Text);
    EXPECT_EQ(s.text, "HOUSE");
    EXPECT_EQ(s.plugInID, EventPlugIn::Text);
    EXPECT_EQ(event->GetNumberOfStimulusItems(), 1u);

    // After the switch to pictures the typed text no longer counts, so the stimulus is None until
    // a file is added.
    event->SetPlugInID(EventPlugIn::Pictures);
    EXPECT_EQ(event->GetStimulusForPresentation().kind, VTPresentableStimulus::Kind::None);  // no file yet
    event->AddStimFile("pics/cat.png");
    s = event->GetStimulusForPresentation();
    EXPECT_EQ(s.kind, VTPresentableStimulus::Kind::File);
    EXPECT_EQ(s.path, "/studies/exp/pics/cat.png");

    // The three items cover the three path forms: a relative path, an absolute path and one
    // starting with the folder macro, traced below to "/studies/exp/a.png", unchanged
    // "/elsewhere/b.png" and "/studies/exp/c.png".
    VTStimList* pictures = List(EventPlugIn::Pictures, {"a.png", "/elsewhere/b.png", "$(ExperimentFolder)/c.png"});
    // Once a list is set, its items replace the event's own file, and the item count rises from 1
    // to 3.
    event->SetStimListID(int(pictures->GetID()));
    ASSERT_EQ(event->GetNumberOfStimulusItems(), 3u);
    EXPECT_EQ(event->GetStimulusForPresentation(0).path, "/studies/exp/a.png");
    EXPECT_EQ(event->GetStimulusForPresentation(1).path, "/elsewhere/b.png");
    EXPECT_EQ(event->GetStimulusForPresentation(2).path, "/studies/exp/c.png");
    // Each presented item also carries its list item ID, here that of the third item.
    EXPECT_EQ(event->GetStimulusForPresentation(2).listItemID, pictures->GetItem(2).id);
    // Index 3 is one past the last item, so nothing is presented.
    EXPECT_EQ(event->GetStimulusForPresentation(3).kind, VTPresentableStimulus::Kind::None);

    VTStimList* words = List(EventPlugIn::Text, {"one", "two"});
    // With the plug-in back to Text, list items are presented as text rather than resolved as
    // files.
    event->SetPlugInID(EventPlugIn::Text);
    event->SetStimListID(int(words->GetID()));
    s = event->GetStimulusForPresentation(1);
    EXPECT_EQ(s.kind, VTPresentableStimulus::Kind::Text);
    EXPECT_EQ(s.text, "two");

    event->SetStimListID(987);  // list gone
    // A list ID that names nothing gives zero items and None; it does not fall back to the event's
    // own file.
    EXPECT_EQ(event->GetNumberOfStimulusItems(), 0u);
    EXPECT_EQ(event->GetStimulusForPresentation().kind, VTPresentableStimulus::Kind::None);
}

TEST_F(RunFacingEvent, TimeLimitOrNone)
{
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), -1);
    // By the read-back at the end, the arguments are the record and reset flags, the limit kind,
    // the fixed milliseconds and the variable ID; here kind 0 with 1500 ms.
    event->AcceptInputSettingsForEditor(true, true, 0, 1500, -1);
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), -1);  // not switched on
    // The four end options read back as now, any response, correct response and time limit, so
    // only the fourth one, option 3, is switched on here.
    event->AcceptEndEventSettings(false, true, false, true);
    EXPECT_TRUE(event->GetEndEventOption(3));
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), 1500);

    auto* variable = new VTTrialVariable(&x);
    variable->SetLevels({"250", "500"});
    x.GetElementsOfType(ElementType::TrialVariable).AddElement(variable, -1);
    // Kind 1 takes the limit from the trial variable: its first level, "250", gives 250 ms in
    // place of the fixed 1500.
    event->AcceptInputSettingsForEditor(true, true, 1, 1500, int(variable->GetID()));
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), 250);
    variable->SetLevels({});
    // A variable with no levels gives no limit at all; it does not fall back to the fixed 1500 ms.
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), -1);  // no level
    variable->SetLevels({"300"});
    variable->SetVariableType(VariableType::Location);
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), -1);  // not a time
    event->AcceptInputSettingsForEditor(true, true, 1, 1500, 4321);
    // A variable ID that names no element also gives no limit.
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), -1);

    bool record, reset, now, any, correct, limit, delay;
    int kind, ms, var;
    // The settings come back exactly as they were accepted, including the variable ID 4321 that
    // names nothing.
    event->GetCopiedInputSettingsForEditor(record, reset, now, any, correct, limit, delay, kind, ms, var);
    EXPECT_TRUE(record && reset && !now && any && !correct && limit && !delay);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(ms, 1500);
    EXPECT_EQ(var, 4321);
}

TEST_F(RunFacingEvent, AcceptedEndingAndCorrectResponses)
{
    VTResponse* f = responses[0];
    VTResponse* j = responses[1];
    VTResponse* space = responses[2];
    // The accepted responses are the event's used responses, which come back here in the order f
    // then j.
    event->GetUsedResponses().AddChildElement(f, 0);
    event->GetUsedResponses().AddChildElement(j, 0);
    EXPECT_EQ(event->GetAcceptedResponses(), (std::vector<VTResponse*>{f, j}));
    // The responses basis identifies the pool that correct-response rows are keyed by: 2 for a
    // plain event, 8 once a list is set and 12 once a tag set is chosen, as the later tests show.
    EXPECT_EQ(event->GetResponsesBasis(), 2);

    // No setting: any accepted response counts as correct and ends the event.
    EXPECT_TRUE(event->IsResponseCorrect(j));
    EXPECT_TRUE(event->ResponseEndsEvent(j));
    // Space is not among the used responses, so it never ends the event, even with no settings.
    EXPECT_FALSE(event->ResponseEndsEvent(space));  // not accepted

    event->EditorRequestingSetResponseTypeInZeroethCollection(CorrectKind::Chosen);
    // A plain event's row is keyed by basis 2 and row ID -1; linking f twice still gives one row
    // with one chosen ID.
    event->LinkCorrectResponse(2, -1, f);
    event->LinkCorrectResponse(2, -1, f);
    EXPECT_EQ(event->GetCorrectResponseRows().size(), 1u);
    EXPECT_EQ(event->GetCorrectResponseRows()[0].chosenResponseIDs.size(), 1u);
    EXPECT_TRUE(event->IsResponseCorrect(f));
    EXPECT_FALSE(event->IsResponseCorrect(j));
    EXPECT_EQ(event->GetResponseType(2, -1), CorrectKind::Chosen);

    // With only "correct response" switched on, j, which is accepted but not chosen, no longer
    // ends the event.
    event->AcceptEndEventSettings(false, false, true, true);  // only a correct response ends it
    EXPECT_TRUE(event->ResponseEndsEvent(f));
    EXPECT_FALSE(event->ResponseEndsEvent(j));
    event->AcceptEndEventSettings(false, false, false, true);  // only the time limit ends it
    EXPECT_FALSE(event->ResponseEndsEvent(f));

    // Kind None makes no response correct, even though f is still linked.
    event->SetResponseType(2, -1, CorrectKind::None);
    EXPECT_FALSE(event->IsResponseCorrect(f));
    event->SetResponseType(2, -1, CorrectKind::Chosen);
    // Back to Chosen, removing f leaves the row with no chosen response, so f is no longer
    // correct.
    event->RemoveQualifyingCorrectResponse(2, -1, f);
    EXPECT_FALSE(event->IsResponseCorrect(f));
}

TEST_F(RunFacingEvent, ListEventsScoreEachItemByItsRowOrTag)
{
    VTResponse* f = responses[0];
    VTResponse* j = responses[1];
    VTStimList* words = List(EventPlugIn::Text, {"left", "right"});
    event->SetStimListID(int(words->GetID()));
    event->GetUsedResponses().AddChildElement(f, 0);
    event->GetUsedResponses().AddChildElement(j, 0);
    // Setting a list switches the basis from 2 to 8, and its rows are keyed by list item ID.
    EXPECT_EQ(event->GetResponsesBasis(), 8);
    event->LinkCorrectResponse(8, int(words->GetItem(0).id), f);
    event->LinkCorrectResponse(8, int(words->GetItem(1).id), j);
    // The second argument is the item's index in the list; index 0 is "left", whose row chose f.
    EXPECT_TRUE(event->IsResponseCorrect(f, 0));
    EXPECT_FALSE(event->IsResponseCorrect(f, 1));
    EXPECT_TRUE(event->IsResponseCorrect(j, 1));

    // Tag mode: items carry tags of a set, rows are those tags.
    auto* set = new VTTagSet(&x);
    x.GetElementsOfType(ElementType::TagSet).AddElement(set, -1);
    VTTag* leftTag = set->AddTag("left side");
    VTTag* rightTag = set->AddTag("right side");
    VTStimList* tagged = List(EventPlugIn::Text, {});
    // The items are tagged right, left, right; their IDs are the item count plus one, so 1, 2 and
    // 3.
    for (VTTag* tag : {rightTag, leftTag, rightTag}) {
        VTStimListItem item;
        item.id = std::uint32_t(tagged->GetItemCount() + 1);
        item.text = tag->GetName();
        item.tagIDs = {tag->GetID()};
        tagged->AddItemWithID(item);
    }
    event->SetStimListID(int(tagged->GetID()));
    // Choosing a tag set for correct responses switches the basis to 12, and rows are keyed by tag
    // ID instead of item ID.
    event->SetTagSetID_ForCorrectResponses(int(set->GetID()));
    EXPECT_EQ(event->GetResponsesBasis(), 12);
    event->LinkCorrectResponse(12, int(leftTag->GetID()), f);
    event->LinkCorrectResponse(12, int(rightTag->GetID()), j);
    // Item 0 carries the right tag, whose row chose j; item 2 also carries right, so f is not
    // correct there.
    EXPECT_TRUE(event->IsResponseCorrect(j, 0));
    EXPECT_TRUE(event->IsResponseCorrect(f, 1));
    EXPECT_FALSE(event->IsResponseCorrect(f, 2));
}

TEST_F(RunFacingEvent, TheEditorsSummaryCoversThePoolAndRowsWhereNoResponseCanBeCorrectRevertToAny)
{
    VTResponse* f = responses[0];
    VTResponse* j = responses[1];
    // A plain event: one entry, "any response" until set.
    auto summary = event->GetSummaryInformationForEventEditorGUI();
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]->poolRowID, -1);
    EXPECT_EQ(summary[0]->kind, CorrectKind::Any);
    wxString message = "untouched";
    EXPECT_FALSE(event->CorrectResponseProblemsExistThatMeritWarningTheUser(message));
    event->EditorRequestingSetResponseTypeInZeroethCollection(CorrectKind::Chosen);
    // Chosen with nothing chosen is reported, and the message is set to empty, replacing
    // "untouched".
    EXPECT_TRUE(event->CorrectResponseProblemsExistThatMeritWarningTheUser(message));
    EXPECT_TRUE(message.empty()) << "the editor's own text says it for a plain event";

    // A list event: one entry per item in the list's order, settings or not; a row
    // whose only chosen response no longer exists accepts nothing either.
    VTStimList* words = List(EventPlugIn::Text, {"one", "two", "three"});
    event->SetStimListID(int(words->GetID()));
    const int one = int(words->GetItem(0).id), two = int(words->GetItem(1).id), three = int(words->GetItem(2).id);
    // Correct responses are accepted ones.
    event->GetUsedResponses().AddChildElement(f);
    event->GetUsedResponses().AddChildElement(j);
    // The list rows are keyed by item ID under basis 8: one chose f, two chose j, and three was
    // set to None.
    event->LinkCorrectResponse(8, one, f);
    event->LinkCorrectResponse(8, two, j);
    event->SetResponseType(8, three, CorrectKind::None);
    summary = event->GetSummaryInformationForEventEditorGUI();
    // The summary has one entry per item, in the list's order.
    ASSERT_EQ(summary.size(), 3u);
    EXPECT_EQ(summary[0]->poolRowID, one);
    EXPECT_EQ(summary[0]->chosenResponseIDs, std::vector<std::int32_t>{std::int32_t(f->GetID())});
    EXPECT_EQ(summary[2]->kind, CorrectKind::None);
    // A row of kind None is a setting, not a problem, so nothing is reported while f and j exist.
    EXPECT_FALSE(event->CorrectResponseProblemsExistThatMeritWarningTheUser(message));
    // Deleting j also removes its link, which leaves row two Chosen with no response, and the
    // message counts that one row.
    ASSERT_TRUE(x.DeleteElementAndItsLinks(j));
    ASSERT_TRUE(event->CorrectResponseProblemsExistThatMeritWarningTheUser(message));
    EXPECT_EQ(message, "No response is selected for 1 of the list items whose correct response is \"One or more of "
                       "the following:\".");

    // The cleanup turns only row two, which can no longer be met, back to Any.
    event->CleanUpResponseSettingsToPreventFreezingAtRuntime();
    EXPECT_FALSE(event->CorrectResponseProblemsExistThatMeritWarningTheUser(message));
    EXPECT_EQ(event->GetResponseType(8, two), CorrectKind::Any);
    EXPECT_EQ(event->GetResponseType(8, one), CorrectKind::Chosen) << "rows that can be met stay";
    EXPECT_EQ(event->GetResponseType(8, three), CorrectKind::None);
    // The plain row set to Chosen at the start keeps its kind, because the cleanup covers only the
    // pool of basis 8.
    EXPECT_EQ(event->GetResponseType(2, -1), CorrectKind::Chosen) << "the plain row is not this pool's";
}

TEST_F(RunFacingEvent, APlainEventInTagModeIsScoredByItsOwnTagOfTheChosenSet)
{
    VTResponse* f = responses[0];
    VTResponse* j = responses[1];
    event->GetUsedResponses().AddChildElement(f, 0);
    event->GetUsedResponses().AddChildElement(j, 0);
    auto* set = new VTTagSet(&x);
    // The set is given the event-or-list-item context, the kind of set whose tags can be placed on
    // the event itself below.
    set->SetContext(VTTagSet::EventOrListItemContext);
    x.GetElementsOfType(ElementType::TagSet).AddElement(set, -1);
    VTTag* left = set->AddTag("left");
    VTTag* right = set->AddTag("right");
    event->SetTagSetID_ForCorrectResponses(int(set->GetID()));
    // On a plain event in tag mode the rows are still keyed by basis 12 and tag ID.
    event->LinkCorrectResponse(12, int(left->GetID()), f);
    event->LinkCorrectResponse(12, int(right->GetID()), j);
    EXPECT_TRUE(event->IsResponseCorrect(j)) << "an untagged event has no row: any response is correct";
    // Giving the event the right tag puts it under the right row, so only j is correct.
    event->GetNonConstAccessToCodeValues().AddChildElement(right);
    EXPECT_TRUE(event->IsResponseCorrect(j));
    EXPECT_FALSE(event->IsResponseCorrect(f));
    // A VTEventResponseJudge built from this event also reports the first result of Judge(0) as
    // not correct.
    EXPECT_FALSE(VTEventResponseJudge(*event).Judge(0)[0].correct);
}
