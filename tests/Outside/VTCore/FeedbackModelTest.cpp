// The feedback model of an event: the set's operations as the feedback page uses
// them, the text of each condition, the threshold as typed, and the set in the
// document (saved and loaded, carried by working copies, walked for references).

#include <VTCore/RuleCodes.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTFeedback.h>

#include "RuleTestSupport.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/log.h>

#include <climits>
#include <functional>
#include <memory>

using namespace Vantrel;
namespace RC = Vantrel::RuleCode;

namespace {

using RuleTests::Add;

using RuleTests::Action;

// Trial-flow actions with no target (-1) that restart the trial or skip its remaining events;
// since they name no other element, the deletion cases expect them to survive every removal.
const OrderFormForActionCreation kRestart = Action(RuleCode::ActionTrialFlow, -1, RuleCode::FlowRestartTrial);
const OrderFormForActionCreation kSkip = Action(RuleCode::ActionTrialFlow, -1, RuleCode::FlowSkipRemainingEvents);

// Wraps the forms in a shared action list with an empty wxString, the form SetActionList takes;
// passing an empty vector builds the empty list that SetActionList refuses.
boost::shared_ptr<VTActionList> Actions(std::vector<OrderFormForActionCreation> forms)
{
    return boost::make_shared<VTActionList>(std::move(forms), wxString());
}

// Lists the actionType of each stored form in list order, so tests compare the contents of an
// action list by type alone.
std::vector<int> ActionTypes(const VTFeedback& f)
{
    std::vector<int> types;
    // The forms are a copy the caller holds while it reads them.
    const auto forms = f.GetActionList().GetOrderFormsToShowActionsInGUI();
    for (const auto& form : *forms) types.push_back(form.actionType);
    return types;
}

// (condition, response id) of every feedback, in set order.
std::vector<std::pair<int, int>> Keys(const VTFeedbackSet& set)
{
    std::vector<std::pair<int, int>> keys;
    // Conditions other than a particular response hold -1 as their response id, so most pairs read
    // like {1, -1}.
    for (std::size_t i = 0; i < set.Size(); ++i) keys.emplace_back(set[i]->GetConditionType(), set[i]->GetResponseID());
    return keys;
}

// An event with a feedback of every kind of reference: a particular response, a
// "Present event" action, an action on a parameter.
struct FeedbackExperiment
{
    // Declared first so it is constructed before the members below, whose Add calls need it;
    // members initialize in declaration order, so moving x down would hand them an unconstructed
    // experiment.
    VTExperiment x;
    // Named by no feedback, so deleting it is the case that should change nothing.
    VTResponse* space = Add<VTResponse>(x, wxS("Space"));
    // The response the particular-response feedback at index 2 names.
    VTResponse* enter = Add<VTResponse>(x, wxS("Enter"));
    VTEvent* event = Add<VTEvent>(x, wxS("Stimulus"));
    // Presented by the Correct feedback's first action.
    VTEvent* correctScreen = Add<VTEvent>(x, wxS("Correct!"));
    // Presented by the TooSlow feedback's first action; deleting it should drop only that action.
    VTEvent* slowScreen = Add<VTEvent>(x, wxS("Too slow"));

    // Builds three feedbacks in this order: 0 Correct (present "Correct!", increment Score), 1
    // TooSlow at 800 ms (present "Too slow", restart), 2 particular response Enter (skip).
    FeedbackExperiment()
    {
        OrderFormForParameterCreation counter(wxS("Score"), ParameterType::Counter);
        // The counter "Score" is what the increment action names by name, and what the
        // parameter-deletion case removes.
        EXPECT_TRUE(x.GetParameters()->AddNewItem(counter));
        VTFeedbackSet& set = event->GetFeedbackSet();
        set.AddFeedback(new VTFeedback(&x, VTFeedback::Correct, 0, -1));
        OrderFormForActionCreation increment = Action(RC::ActionParameter);
        increment.operation = RC::ParamIncrementCounter;
        increment.parameterName = wxS("Score");
        // Indexes follow AddFeedback order, so set[0] is the Correct feedback just added; element
        // ids are cast because a form's target is an int.
        set[0]->SetActionList(Actions({Action(RC::ActionPresentEvent, int(correctScreen->GetID())), increment}));
        set.AddFeedback(new VTFeedback(&x, VTFeedback::TooSlow, 0, -1));
        // The threshold is a public field set directly; the copy and load tests look for this 800.
        set[1]->m_ReactionTimeThresholdMs = 800;
        set[1]->SetActionList(Actions({Action(RC::ActionPresentEvent, int(slowScreen->GetID())), kRestart}));
        set.AddFeedback(new VTFeedback(&x, VTFeedback::ParticularResponse, 0, int(enter->GetID())));
        set[2]->SetActionList(Actions({kSkip}));
    }
};

// Fixture for the tests that need log checks or a saved file.
class FeedbackModel : public ::testing::Test
{
protected:
    // Clearing the log first means each test's log assertions see only its own messages.
    void SetUp() override { TestSupport::ClearLog(); }
    // Resets the answerer the parameter-deletion case installs, so an always-yes answer does not
    // reach later tests.
    void TearDown() override { VTDeletionMgr::SetAnswerer(nullptr); }

    // Each test passes its own file name, and the returned path is what OnOpenDocument and the
    // JSON edits read.
    wxString Save(VTExperiment& x, const char* name) { return RuleTests::SaveInNewFolder(x, "feedback", name); }
};

}  // namespace

// Parsing skips leading blanks, takes an optional sign, stops at the first non-digit (so "12E4" is
// 12, no exponent), gives 0 when no digit leads, and clamps to the int32 range instead of
// wrapping.
TEST(FeedbackThreshold, TypedTextGivesTheLeadingNumberWithinThe32BitRange)
{
    const struct
    {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"E", 0},
        {"-", 0},
        {"0", 0},
        {"750", 750},
        {"750ms", 750},
        {"12E4", 12},
        {"  42", 42},
        {"+15", 15},
        {"-15", -15},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {"\xd9\xa3", 0},  // a digit of another script is no decimal digit here
    };
    // The text is streamed into the failure message so a failing case names its input.
    for (const auto& c : cases)
        EXPECT_EQ(ParseFeedbackThresholdText(wxString::FromUTF8(c.text)), c.expected) << '"' << c.text << '"';
}

// Set order is insertion order, and at most one feedback exists per (condition, response id) pair.
TEST_F(FeedbackModel, TheSetKeepsOneFeedbackPerConditionAndResponseInItsOrder)
{
    VTExperiment x;
    VTResponse* r = Add<VTResponse>(x, wxS("Left"));
    VTFeedbackSet set;
    EXPECT_TRUE(set.IsEmpty());
    // Incorrect is condition 1, ParticularResponse 6 and Always 5, the first numbers in the
    // expected keys below.
    set.AddFeedback(new VTFeedback(&x, VTFeedback::Incorrect, 0, -1));
    set.AddFeedback(new VTFeedback(&x, VTFeedback::ParticularResponse, 0, int(r->GetID())));
    set.AddFeedback(new VTFeedback(&x, VTFeedback::Always, 0, -1));
    // A null feedback is ignored without a log entry, as the empty-log check on the next line
    // shows.
    set.AddFeedback(nullptr);
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    // A second feedback for a condition in use is refused (and freed).
    set.AddFeedback(new VTFeedback(&x, VTFeedback::Always, 0, -1));
    // The refusal is logged, and the expected keys show the duplicate Always was not added.
    EXPECT_TRUE(TestSupport::LogContains(wxS("already has the feedback"))) << TestSupport::LogAsText();
    const int rid = int(r->GetID());
    // Three entries in the order added; the refused second Always does not appear.
    EXPECT_EQ(Keys(set), (std::vector<std::pair<int, int>>{{1, -1}, {6, rid}, {5, -1}}));
    EXPECT_EQ(set.Size(), 3u);

    // Lookup matches condition and id together: a particular response with -1, or an unused
    // condition, is not found.
    EXPECT_TRUE(set.IsConditionWithThisResponseIdUsed(VTFeedback::ParticularResponse, rid));
    EXPECT_FALSE(set.IsConditionWithThisResponseIdUsed(VTFeedback::ParticularResponse, -1));
    EXPECT_FALSE(set.IsConditionWithThisResponseIdUsed(VTFeedback::Correct, -1));
    // The lookup returns the very pointer the set holds at index 2, not a copy.
    EXPECT_EQ(set.GetFeedbackByConditionTypeAndResponseId_CanReturnNull(VTFeedback::Always, -1), set[2]);
    EXPECT_EQ(set.GetFeedbackByConditionTypeAndResponseId_CanReturnNull(VTFeedback::Correct, -1), nullptr);

    // Swapping positions 0 and 2 turns {1, 6, 5} into {5, 6, 1}; the middle entry stays.
    set.ExchangeFeedbacks(0, 2);
    EXPECT_EQ(Keys(set), (std::vector<std::pair<int, int>>{{5, -1}, {6, rid}, {1, -1}}));
    set.ExchangeFeedbacks(1, 7);  // out of range: nothing
    EXPECT_EQ(Keys(set), (std::vector<std::pair<int, int>>{{5, -1}, {6, rid}, {1, -1}}));

    // Deleting returns false when nothing matches, including a used condition with the wrong id,
    // and true when it removes one; the rest keep their order.
    EXPECT_FALSE(set.DeleteFeedbackViaCondTypeAndRespID(VTFeedback::Correct, -1));
    EXPECT_FALSE(set.DeleteFeedbackViaCondTypeAndRespID(VTFeedback::ParticularResponse, rid + 1));
    EXPECT_TRUE(set.DeleteFeedbackViaCondTypeAndRespID(VTFeedback::ParticularResponse, rid));
    EXPECT_EQ(Keys(set), (std::vector<std::pair<int, int>>{{5, -1}, {1, -1}}));

    // Only a particular response carries a response id.
    VTFeedback anyResponse(&x, VTFeedback::AnyResponse, 0, rid);
    // Constructed with rid, an AnyResponse feedback still reports -1.
    EXPECT_EQ(anyResponse.GetResponseID(), -1);
}

// Every condition is built with threshold 250 and response "Space"; only the two reaction-time
// texts show the threshold and only the particular response shows the name.
TEST_F(FeedbackModel, EachConditionIsDescribedAndTheThresholdFollowsTyping)
{
    VTExperiment x;
    VTResponse* r = Add<VTResponse>(x, wxS("Space"));
    const struct
    {
        VTFeedback::Condition condition;
        const char* text;
    } cases[] = {
        {VTFeedback::Correct, "The response is correct"},
        {VTFeedback::Incorrect, "The response is not correct"},
        {VTFeedback::NoResponseAfterTimeLimit, "There is no response after the event's time limit has elapsed"},
        {VTFeedback::TooSlow, "The reaction time is too slow (more than 250 ms)"},
        {VTFeedback::TooQuick, "The reaction time is too quick (less than 250 ms)"},
        {VTFeedback::Always, "Always, at the end of the event"},
        {VTFeedback::ParticularResponse, "When response is \"Space\""},
        {VTFeedback::AnyResponse, "When there is a response"},
    };
    for (const auto& c : cases) {
        VTFeedback f(&x, c.condition, 250, int(r->GetID()));
        wxString text;
        // BuildString writes into the caller's string; the later reuse of text shows it replaces
        // earlier contents instead of appending.
        f.BuildString(text);
        EXPECT_EQ(text, wxString::FromUTF8(c.text));
        // A new feedback's action list can be read at once, without SetActionList.
        EXPECT_TRUE(f.GetActionList().IsEmpty());  // never null, empty when new
    }
    VTFeedback slow(&x, VTFeedback::TooSlow, 0, -1);
    // "99999999999" clamps to INT32_MAX, and the description prints that value whole.
    slow.m_ReactionTimeThresholdMs = ParseFeedbackThresholdText(wxS("99999999999"));
    wxString text;
    slow.BuildString(text);
    EXPECT_EQ(text, wxS("The reaction time is too slow (more than 2147483647 ms)"));
    // The feedback built after the rename is described with the current name.
    r->SetName(wxS("Return"));
    VTFeedback particular(&x, VTFeedback::ParticularResponse, 0, int(r->GetID()));
    particular.BuildString(text);
    EXPECT_EQ(text, wxS("When response is \"Return\""));
}

// SetActionList refuses a null or empty list, keeps what it stored, and logs why.
TEST_F(FeedbackModel, ANullOrEmptyActionListKeepsTheStoredActionsAndIsLogged)
{
    VTExperiment x;
    VTFeedback f(&x, VTFeedback::Correct, 0, -1);
    // A two-action list is accepted without a log entry.
    f.SetActionList(Actions({kRestart, kSkip}));
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    const std::vector<int> stored{RC::ActionTrialFlow, RC::ActionTrialFlow};
    EXPECT_EQ(ActionTypes(f), stored);

    // Null is refused, and the message reports how many actions are kept, here 2.
    f.SetActionList(nullptr);
    EXPECT_EQ(ActionTypes(f), stored);
    EXPECT_TRUE(TestSupport::LogContains(wxS("keeps its 2 stored action(s)"))) << TestSupport::LogAsText();
    // Clearing here lets the next check see only the empty-list message.
    TestSupport::ClearLog();
    // An empty list is refused too, and the message quotes the feedback's condition text.
    f.SetActionList(Actions({}));
    EXPECT_EQ(ActionTypes(f), stored);
    EXPECT_TRUE(TestSupport::LogContains(wxS("\"The response is correct\" was given no actions")))
        << TestSupport::LogAsText();

    // A non-empty list replaces the stored one whole: only ExitBlock remains, nothing is appended.
    f.SetActionList(Actions({Action(RC::ActionExitBlock)}));
    EXPECT_EQ(ActionTypes(f), std::vector<int>{RC::ActionExitBlock});
}

TEST_F(FeedbackModel, AWorkingCopyCarriesItsOwnSetAndCommitsItBack)
{
    FeedbackExperiment f;
    // The unique_ptr takes the temporary event the name says the caller must delete.
    std::unique_ptr<VTEvent> copy(VTEvent::CreateTemporary_CallerMustDelete(f.event, nullptr));
    VTFeedbackSet& working = copy->GetFeedbackSet();
    ASSERT_EQ(working.Size(), 3u);
    // The copy holds feedback objects of its own, so its pointers differ from the original's.
    EXPECT_NE(working[0], f.event->GetFeedbackSet()[0]);
    EXPECT_EQ(working[1]->m_ReactionTimeThresholdMs, 800);
    // What the feedback page does to the copy stays in the copy ...
    working[1]->m_ReactionTimeThresholdMs = 650;
    // Swapping 0 and 2 gives particular response, TooSlow, Correct; the NoResponseAfterTimeLimit
    // added next becomes index 3.
    working.ExchangeFeedbacks(0, 2);
    working.AddFeedback(new VTFeedback(&f.x, VTFeedback::NoResponseAfterTimeLimit, 0, -1));
    working[3]->SetActionList(Actions({kRestart}));
    // The original keeps its 800 and its three feedbacks while only the copy has changed.
    EXPECT_EQ(f.event->GetFeedbackSet()[1]->m_ReactionTimeThresholdMs, 800);
    EXPECT_EQ(f.event->GetFeedbackSet().Size(), 3u);
    // ... until OK commits it.
    ASSERT_TRUE(f.event->CopySettingsFrom(*copy));
    // Destroying the copy before the checks means the event's set must hold feedbacks of its own
    // afterward.
    copy.reset();
    const VTFeedbackSet& stored = f.event->GetFeedbackSet();
    const int enter = int(f.enter->GetID());
    // Numbers: ParticularResponse 6, TooSlow 3, Correct 0, NoResponseAfterTimeLimit 2, the order
    // the working copy was left in.
    EXPECT_EQ(Keys(stored), (std::vector<std::pair<int, int>>{{6, enter}, {3, -1}, {0, -1}, {2, -1}}));
    EXPECT_EQ(stored[1]->m_ReactionTimeThresholdMs, 650);
    // Index 3 is the added NoResponseAfterTimeLimit feedback with its single restart action.
    EXPECT_EQ(ActionTypes(*stored[3]), std::vector<int>{RC::ActionTrialFlow});
    wxString text;
    stored[0]->BuildString(text);
    // The committed particular-response feedback still names "Enter".
    EXPECT_EQ(text, wxS("When response is \"Enter\""));
}

TEST_F(FeedbackModel, SavingAndLoadingKeepsTheSetVerbatim)
{
    FeedbackExperiment f;
    // Saves the fixture's three feedbacks with their actions and the 800 ms threshold.
    const wxString file = Save(f.x, "feedback.vt6");
    VTExperiment loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(file)) << TestSupport::LogAsText();
    // An empty log shows the load raised no warnings for these feedbacks.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    // The event is found by the original's id, so loading keeps element ids.
    auto* event = dynamic_cast<VTEvent*>(loaded.LookupElementByTypeAndID(ElementType::Event, f.event->GetID()));
    ASSERT_NE(event, nullptr);
    // IsVerbatimEqual compares the loaded set with the original one in memory.
    EXPECT_TRUE(event->GetFeedbackSet().IsVerbatimEqual(f.event->GetFeedbackSet()));
    // The loaded feedbacks name responses of the loaded experiment.
    wxString text;
    // Renaming in the original after the load leaves the loaded description as "Enter", so the
    // loaded feedback resolves against the loaded experiment.
    f.enter->SetName(wxS("changed in the original only"));
    event->GetFeedbackSet()[2]->BuildString(text);
    EXPECT_EQ(text, wxS("When response is \"Enter\""));
}

// Deleting the named response removes its whole feedback; deleting a presented event or a
// parameter removes only the action naming it; deleting an unnamed response changes nothing.
TEST_F(FeedbackModel, DeletingWhatAFeedbackNamesRemovesThatFeedbackOrAction)
{
    const struct
    {
        const char* what;
        std::function<void(FeedbackExperiment&)> remove;
        std::vector<std::pair<int, int>> keys;
        std::vector<int> correctActions, slowActions;
    } cases[] = {
        {"the particular response",
         [](FeedbackExperiment& f) { f.x.DeleteElementAndItsLinks(f.enter); },
         {{0, -1}, {3, -1}},
         {RC::ActionPresentEvent, RC::ActionParameter},
         {RC::ActionPresentEvent, RC::ActionTrialFlow}},
        {"another response",
         [](FeedbackExperiment& f) { f.x.DeleteElementAndItsLinks(f.space); },
         {{0, -1}, {3, -1}, {6, -1}},
         {RC::ActionPresentEvent, RC::ActionParameter},
         {RC::ActionPresentEvent, RC::ActionTrialFlow}},
        {"the presented event",
         [](FeedbackExperiment& f) { f.x.DeleteElementAndItsLinks(f.slowScreen); },
         {{0, -1}, {3, -1}, {6, -1}},
         {RC::ActionPresentEvent, RC::ActionParameter},
         {RC::ActionTrialFlow}},
        {"the parameter",
         [](FeedbackExperiment& f) {
             // The answerer confirms the deletion prompt with true, so no window is shown.
             VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
             // A null window, the experiment and the parameter's name; the call must report the
             // deletion done.
             ASSERT_TRUE(VTDeletionMgr(nullptr, &f.x, wxS("Score")).HandleDeletionOfParameter());
         },
         {{0, -1}, {3, -1}, {6, -1}},
         {RC::ActionPresentEvent},
         {RC::ActionPresentEvent, RC::ActionTrialFlow}},
    };
    // A fresh fixture per case keeps one deletion from affecting the next.
    for (const auto& c : cases) {
        FeedbackExperiment f;
        c.remove(f);
        const VTFeedbackSet& set = f.event->GetFeedbackSet();
        // The particular response's expected id is taken from this case's fixture, since ids exist
        // only once it is built.
        std::vector<std::pair<int, int>> keys = c.keys;
        for (auto& k : keys)
            if (k.first == VTFeedback::ParticularResponse) k.second = int(f.enter->GetID());
        EXPECT_EQ(Keys(set), keys) << c.what;
        // Stops the case before set[1] is read when fewer than two feedbacks remain.
        ASSERT_GE(set.Size(), 2u) << c.what;
        EXPECT_EQ(ActionTypes(*set[0]), c.correctActions) << c.what;
        EXPECT_EQ(ActionTypes(*set[1]), c.slowActions) << c.what;
    }
}

// Opening a document that lacks what its feedbacks name (another program removed it):
// the actions keep it, as a rule's do, and so does a feedback for a response that no
// longer exists, each with a warning.
TEST_F(FeedbackModel, AnOpenedDocumentKeepsWhatTheFeedbacksAndTheirActionsName)
{
    // The saved document is edited as JSON to drop the "Too slow" event and the "Enter" response
    // while their feedback and action still name them.
    FeedbackExperiment f;
    const wxString file = Save(f.x, "dangling.vt6");
    QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(TestSupport::ReadWholeFile(file))).object();
    QJsonArray elements;
    // Every other element is copied into the new array unchanged.
    for (const QJsonValue& el : root["elements"].toArray())
        if (el.toObject()["name"].toString() != "Too slow" && el.toObject()["name"].toString() != "Enter")
            elements.append(el);
    root["elements"] = elements;
    // Writing the edited JSON over the same file makes the next open read a document missing both
    // elements.
    ASSERT_TRUE(TestSupport::WriteWholeFile(file, QJsonDocument(root).toJson().toStdString()));

    VTExperiment loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(file)) << TestSupport::LogAsText();
    auto* event = dynamic_cast<VTEvent*>(loaded.LookupElementByTypeAndID(ElementType::Event, f.event->GetID()));
    ASSERT_NE(event, nullptr);
    const VTFeedbackSet& set = event->GetFeedbackSet();
    const int enter = int(f.enter->GetID());
    // All three feedbacks remain, and the particular response keeps the id of the removed
    // response.
    EXPECT_EQ(Keys(set),
              (std::vector<std::pair<int, int>>{
                  {VTFeedback::Correct, -1}, {VTFeedback::TooSlow, -1}, {VTFeedback::ParticularResponse, enter}}));
    ASSERT_EQ(set.Size(), 3u);
    EXPECT_EQ(ActionTypes(*set[1]), (std::vector<int>{RC::ActionPresentEvent, RC::ActionTrialFlow}));
    // The Present event action still targets the removed event's id.
    EXPECT_EQ(set[1]->GetActionList().GetForms()[0].target, int(f.slowScreen->GetID()));
    EXPECT_EQ(ActionTypes(*set[2]), std::vector<int>{RC::ActionTrialFlow});
    wxString text;
    set[2]->BuildString(text);
    // The description states the response is missing and gives its id instead of a name.
    EXPECT_EQ(text, wxString::Format("When response is (missing: id %d)", enter));
    // Each warning starts by naming the owning event by name and id.
    const wxString named = wxString::Format("The event \"Stimulus\" (id %u) ", unsigned(f.event->GetID()));
    // One warning is expected for the missing event and one for the missing response.
    for (const auto& [kind, id] :
         {std::make_pair("event", f.slowScreen->GetID()), std::make_pair("response", f.enter->GetID())})
        EXPECT_TRUE(TestSupport::LogContains(
            named + wxString::Format("names the %s with id %u, which does not exist; it is kept, marked as missing, "
                                     "and a run refuses it until it is changed.",
                                     kind, unsigned(id)),
            wxLOG_Warning))
            << kind << "\n"
            << TestSupport::LogAsText();
}

// A feedback for a particular response, 77, that the document does not hold, with an
// "Increment counter" action: opened, it is kept whole with a warning naming the event
// and the id, and saved again it is written as it was read.
TEST_F(FeedbackModel, AFeedbackForAMissingResponseIsKeptWithItsActionsAndSavedAsItWas)
{
    // A document with one event whose only feedback names response 77, which is never added.
    VTExperiment x;
    VTEvent* probe = Add<VTEvent>(x, wxS("Probe"));
    OrderFormForParameterCreation counter(wxS("Score"), ParameterType::Counter);
    ASSERT_TRUE(x.GetParameters()->AddNewItem(counter));
    OrderFormForActionCreation increment = Action(RC::ActionParameter);
    increment.operation = RC::ParamIncrementCounter;
    increment.parameterName = wxS("Score");
    // Confirms no response with id 77 exists, so the feedback truly names a missing one.
    ASSERT_EQ(x.LookupElementByTypeAndID(ElementType::Response, 77), nullptr);
    probe->GetFeedbackSet().AddFeedback(new VTFeedback(&x, VTFeedback::ParticularResponse, 0, 77));
    // The increment action names "Score" by name and must survive alongside the missing response.
    probe->GetFeedbackSet()[0]->SetActionList(Actions({increment}));
    const wxString file = Save(x, "missing-response.vt6");

    // Checks the set matches the one in memory and the warning was logged, then clears the log so
    // the reopen check sees only its own warning.
    const auto expectKept = [&](VTExperiment& doc, const char* when) {
        auto* event = dynamic_cast<VTEvent*>(doc.LookupElementByTypeAndID(ElementType::Event, probe->GetID()));
        ASSERT_NE(event, nullptr) << when;
        EXPECT_TRUE(event->GetFeedbackSet().IsVerbatimEqual(probe->GetFeedbackSet())) << when;
        EXPECT_TRUE(TestSupport::LogContains(
            wxString::Format("The event \"Probe\" (id %u) names the response with id 77, which does not exist; it is "
                             "kept, marked as missing, and a run refuses it until it is changed.",
                             unsigned(probe->GetID())),
            wxLOG_Warning))
            << when << "\n"
            << TestSupport::LogAsText();
        TestSupport::ClearLog();
    };
    VTExperiment opened;
    ASSERT_TRUE(opened.OnOpenDocument(file)) << TestSupport::LogAsText();
    expectKept(opened, "opened");
    // Saving the opened document writes the feedback for 77 back unchanged.
    const wxString again = Save(opened, "saved-again.vt6");
    // The file written after loading must equal the first save byte for byte.
    EXPECT_EQ(TestSupport::ReadWholeFile(again), TestSupport::ReadWholeFile(file)) << "saving changed the document";
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(again)) << TestSupport::LogAsText();
    expectKept(reopened, "reopened");
}

// Each case spoils the saved JSON one way and expects the open to fail with a message naming the
// event and the fault.
TEST_F(FeedbackModel, MalformedFeedbacksRefuseTheDocumentNamingTheEvent)
{
    FeedbackExperiment f;
    // The fixture's feedbacks are 0 Correct, 1 TooSlow and 2 particular response, the indexes the
    // cases edit.
    const wxString file = Save(f.x, "malformed.vt6");
    // Kept const so every case spoils its own copy of the same saved document.
    const QJsonObject saved =
        QJsonDocument::fromJson(QByteArray::fromStdString(TestSupport::ReadWholeFile(file))).object();
    // Replaces one key in the feedback at index; each value is written back because toArray and
    // toObject return copies.
    const auto edit = [](QJsonObject& event, int index, const char* key, const QJsonValue& value) {
        QJsonArray feedbacks = event["feedbacks"].toArray();
        QJsonObject one = feedbacks[index].toObject();
        one[key] = value;
        feedbacks[index] = one;
        event["feedbacks"] = feedbacks;
    };
    // Each case pairs a spoiling edit with a fragment the refusal message must contain.
    const struct
    {
        const char* what;
        std::function<void(QJsonObject& event)> spoil;
        const char* message;
    } cases[] = {
        {"not a list", [](QJsonObject& e) { e["feedbacks"] = 3; }, "\"feedbacks\" must be a list"},
        {"entry not an object", [](QJsonObject& e) { e["feedbacks"] = QJsonArray{1}; }, "a feedback must be an object"},
        {"unknown condition", [&](QJsonObject& e) { edit(e, 0, "condition", 8); },
         "\"condition\" must be a whole number from 0 to 7"},
        {"particular response without one", [&](QJsonObject& e) { edit(e, 2, "responseID", -1); },
         "\"responseID\" must be a whole number from 1"},
        {"response id on another condition", [&](QJsonObject& e) { edit(e, 0, "responseID", 5); },
         "\"responseID\" must be a whole number from -1 to -1"},
        {"threshold beyond 32 bits", [&](QJsonObject& e) { edit(e, 1, "thresholdMs", 4294967296.0); },
         "\"thresholdMs\" must be a whole number"},
        {"two of one condition", [&](QJsonObject& e) { edit(e, 1, "condition", 0); },
         "two feedbacks share one condition"},
        {"actions not an object", [&](QJsonObject& e) { edit(e, 0, "actions", 2); }, "\"actions\""},
    };
    // Cases run in table order, each reopening the file spoiled from the same saved JSON.
    for (const auto& c : cases)
        RuleTests::ExpectSpoiledDocumentRefused(
            file, saved,
            [](const QJsonObject& el) {
                // Only the "Stimulus" event has a non-empty feedback list in the fixture, so this
                // picks the element each case spoils.
                return el["type"].toInt() == ElementType::Event && !el["feedbacks"].toArray().isEmpty();
            },
            c.spoil, wxS("(event, id"), c.message, c.what);
}
