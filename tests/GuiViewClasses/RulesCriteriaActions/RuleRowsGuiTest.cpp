// Rule rows on screen: every stored criterion and action shown on a row and read
// back gives the stored form again (up to the documented normalisations), and the
// row's own controls (numbers, the gear menu, the left side) behave as a user
// expects.

#include "RuleRowsWorld.h"

#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "RuleRowRHSPanels.h"

#include <UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/CustomizedButtonControls/ExtendedMenuImpl.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/RuleVocabulary.h>
#include <VTPlugInCommon/VTSdkResponses.h>

#include "RuleForms.h"
#include "TestSupport.h"
#include "WindowLayout.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <functional>

using namespace Vantrel;
using namespace RuleRows;
using RuleForms::Action;
using RuleForms::BuiltIn;
using RuleForms::Criterion;
using RuleForms::ParameterAction;

namespace {

// Builds a one-line text of the criterion form's compared fields, so a failed round trip prints
// the stored and the read-back forms side by side; isAnd is cast to int because the %d format
// needs an int.
std::string Describe(const ExpressionFromGUI& f)
{
    // The wxString is turned into UTF-8 std::string so it can be streamed straight into a gtest
    // failure message.
    return wxString::Format("kind %d builtIn %d value %d op %d rhs %d value2 %d name '%s' text '%s' flags '%s' and %d",
                            f.kind, f.builtIn, f.value, f.operatorInContext, f.rhsKind, f.value2, f.name, f.text,
                            f.flagText, int(f.isAnd))
        .utf8_string();
}

// Same as the criterion Describe, for action forms; the colour is printed in HTML syntax, so
// wxColour(12, 200, 34) shows as "#0CC822".
std::string Describe(const OrderFormForActionCreation& f)
{
    return wxString::Format("type %d op %d target %d/%d number %d param '%s' (%d) text '%s' flags '%s' colour %s",
                            f.actionType, f.operation, f.target, f.target2, f.number, f.parameterName, f.parameterType,
                            f.text, f.flagText, f.colour.GetAsString(wxC2S_HTML_SYNTAX))
        .utf8_string();
}

// Fixture: each test gets its own World and Host, and rows are always made through the host with a
// pointer into the world.
class RuleRowsGui : public ::testing::Test
{
protected:
    // The log is shared through TestSupport, so clearing it first keeps the "log is empty" and
    // "log contains" checks about this test's messages only.
    void SetUp() override { TestSupport::ClearLog(); }
    // Supplies the experiment items (colours, tags, levels, responses, blocks, events) whose
    // runtime IDs the cases store, and the w.x every row is built with.
    World w;
    // Makes rows with NewRow and records what rows ask of it (calls, reports), and owns the frame
    // the layout test measures.
    Host host;
};

}  // namespace

// Round trip for criteria: a stored form placed on a fresh criteria row and read back must equal
// the stored form, after the case's normalisation if it has one.
TEST_F(RuleRowsGui, EveryStoredCriterionComesBackFromARow)
{
    // IDs are read from the world's items rather than written as numbers, so each case refers to
    // an item the row can really find.
    const int red = int(w.red->GetID()), colours = int(w.colours->GetID()), levels = int(w.difficulty->GetID());
    const int left = int(w.left->GetID());
    // A trial subset of the last 5 trials, captured by reference in the percentage case so it
    // becomes part of the stored form.
    TrialSubsetDescription lastFive;
    lastFive.rangeMode = TrialSubsetDescription::kLastTrials;
    lastFive.count = 5;
    // One case: a name for SCOPED_TRACE, the form to store and an optional edit turning a copy of
    // it into the expected read-back.
    struct Case
    {
        const char* name;
        ExpressionFromGUI stored;
        std::function<void(ExpressionFromGUI&)> normalised = {};  // what showing it makes of it
    };
    // Cases with no normalisation must come back field for field; only the trial-level "last" and
    // "none stored" cases are expected to change.
    const std::vector<Case> cases = {
        {"always", Criterion([](auto& f) { f.kind = RuleCode::KindAlways; })},
        {"last response", BuiltIn(RuleCode::BuiltInLastResponse, RuleCode::OpEqual, left)},
        {"last response unset", BuiltIn(RuleCode::BuiltInLastResponse, RuleCode::OpNotEqual, -2)},
        {"typed text", BuiltIn(RuleCode::BuiltInLastTypedText, RuleCode::OpBeginsWith, -1,
                               [](auto& f) { f.rhsKind = RuleCode::RhsText, f.text = "ab c"; })},
        {"typed text against a parameter",
         BuiltIn(RuleCode::BuiltInLastTypedText, RuleCode::OpContains, -1,
                 [](auto& f) { f.rhsKind = RuleCode::RhsParameter, f.text = "Other"; })},
        {"reaction time, joined by or",
         BuiltIn(RuleCode::BuiltInTrialReactionTime, RuleCode::OpGreater, 800, [](auto& f) { f.isAnd = false; })},
        {"presentations", BuiltIn(RuleCode::BuiltInTrialPresentationCountRule, RuleCode::OpLess, 3)},
        {"participant name",
         BuiltIn(RuleCode::BuiltInParticipantName, RuleCode::OpNotEqual, -1, [](auto& f) { f.text = "p07"; })},
        {"percentage of the last five",
         BuiltIn(RuleCode::BuiltInBlockTrialStatistic, RuleCode::OpLess, 75,
                 [&](auto& f) { f.rhsKind = RuleCode::RhsPercentageCorrect, f.trialSubset = lastFive; })},
        {"trials presented", BuiltIn(RuleCode::BuiltInBlockTrialStatistic, RuleCode::OpEqual, 10,
                                     [](auto& f) { f.rhsKind = RuleCode::RhsNumberOfTrialsPresented; })},
        {"average RT", BuiltIn(RuleCode::BuiltInBlockTrialStatistic, RuleCode::OpGreater, 450,
                               [](auto& f) { f.rhsKind = RuleCode::RhsAverageRT; })},
        {"time since block start in seconds", BuiltIn(RuleCode::BuiltInTimeSinceBlockStart, RuleCode::OpGreater, 30,
                                                      [](auto& f) { f.flagText = TIMEUNITS_SECS; })},
        {"time since experiment start", BuiltIn(RuleCode::BuiltInTimeSinceExperimentStart, RuleCode::OpLess, 2,
                                                [](auto& f) { f.flagText = TIMEUNITS_MILLIS; })},
        {"trial's tag", BuiltIn(RuleCode::BuiltInTrialTagSetRuleContext, RuleCode::OpEqual, colours,
                                [&](auto& f) { f.value2 = red; })},
        {"previous trial's tag", BuiltIn(RuleCode::BuiltInTrialTagSetRuleContext, RuleCode::OpNotEqual, colours,
                                         [](auto& f) { f.value2 = RuleCode::SameTagAsPreviousTrial; })},
        {"trial level", Criterion([&](auto& f) {
             // The comma operator lets one statement in the lambda set several fields.
             f.kind = RuleCode::KindTrialLevel, f.operatorInContext = RuleCode::OpNotEqual;
             f.value2 = levels, f.value = 2;
         })},
        {"trial level: the last", Criterion([&](auto& f) {
             f.kind = RuleCode::KindTrialLevel, f.operatorInContext = RuleCode::OpEqual;
             // The stored LevelLast is expected back as the plain number 3, as the normaliser
             // below states.
             f.value2 = levels, f.value = RuleCode::LevelLast;
         }),
         [](auto& f) { f.value = 3; }},
        {"trial level: none stored", Criterion([&](auto& f) {
             f.kind = RuleCode::KindTrialLevel, f.operatorInContext = RuleCode::OpEqual;
             // A stored -1 is expected back as 0.
             f.value2 = levels, f.value = -1;
         }),
         [](auto& f) { f.value = 0; }},
        {"counter", Criterion([](auto& f) {
             // For scalar parameters value2 holds the parameter type, and rhsKind decides whether
             // the right side is a number, a text or another parameter.
             f.kind = RuleCode::KindScalarParameter, f.name = "Score", f.value2 = ParameterType::Counter;
             f.rhsKind = RuleCode::RhsNumber, f.operatorInContext = RuleCode::OpGreater, f.value = 5;
         })},
        {"counter against a counter", Criterion([](auto& f) {
             f.kind = RuleCode::KindScalarParameter, f.name = "Score", f.value2 = ParameterType::Counter;
             f.rhsKind = RuleCode::RhsParameter, f.text = "Bonus", f.operatorInContext = RuleCode::OpLess;
             // With a parameter on the right, the parameter's name goes in text and value is set
             // to 0.
             f.value = 0;
         })},
        {"timer in minutes", Criterion([](auto& f) {
             f.kind = RuleCode::KindScalarParameter, f.name = "Clock", f.value2 = ParameterType::Timer;
             f.rhsKind = RuleCode::RhsNumber, f.operatorInContext = RuleCode::OpLess, f.value = 3;
             // The timer's flag text joins the minutes unit with the timer expression marker.
             f.flagText = wxString(TIMEUNITS_MIN) + TIMER_EXPR_503;
         })},
        {"response parameter", Criterion([&](auto& f) {
             // Here value2 is the response item's ID instead of a ParameterType, and value
             // compares against the same ID.
             f.kind = RuleCode::KindScalarParameter, f.name = "Answer", f.value2 = left;
             f.rhsKind = RuleCode::RhsNumber, f.operatorInContext = RuleCode::OpEqual, f.value = left;
         })},
        {"text parameter", Criterion([](auto& f) {
             f.kind = RuleCode::KindScalarParameter, f.name = "Note", f.value2 = ParameterType::Text;
             f.rhsKind = RuleCode::RhsText, f.text = "x", f.operatorInContext = RuleCode::OpEndsWith, f.value = 0;
         })},
        {"collection: percentage incorrect", Criterion([](auto& f) {
             // For collections rhsKind holds the collection function; builtIn, value2 and flagText
             // vary with it across the five cases below.
             f.kind = RuleCode::KindCollection, f.name = "Pool", f.rhsKind = CollectionFunctionInfo::kPercentCorrect;
             f.builtIn = 0, f.value2 = -1, f.flagText = COLLFUNC_YES_CONT;
             f.operatorInContext = RuleCode::OpGreater, f.value = 20;
         })},
        {"collection: number tagged red", Criterion([&](auto& f) {
             f.kind = RuleCode::KindCollection, f.name = "Pool", f.rhsKind = CollectionFunctionInfo::kNumberTagged;
             f.builtIn = 1, f.value2 = red, f.flagText = COLLFUNC_YES_CONT;
             f.operatorInContext = RuleCode::OpEqual, f.value = 3;
         })},
        {"collection: percentage tagged red", Criterion([&](auto& f) {
             f.kind = RuleCode::KindCollection, f.name = "Pool", f.rhsKind = CollectionFunctionInfo::kPercentTagged;
             f.builtIn = 1, f.value2 = red, f.flagText = COLLFUNC_YES_CONT;
             f.operatorInContext = RuleCode::OpGreater, f.value = 60;
         })},
        {"collection: full", Criterion([](auto& f) {
             f.kind = RuleCode::KindCollection, f.name = "Pool", f.rhsKind = CollectionFunctionInfo::kIsFull;
             f.builtIn = 1, f.value2 = -1, f.flagText = COLLFUNC_YES_CONT;
             f.operatorInContext = RuleCode::OpGreater, f.value = 0;
         })},
        {"collection: lacks this trial", Criterion([](auto& f) {
             // The "lacks this trial" case differs from the others by its COLLFUNC_NOT_CONT flag
             // and its OpLess operator.
             f.kind = RuleCode::KindCollection, f.name = "Pool", f.rhsKind = CollectionFunctionInfo::kContainsTrial;
             f.builtIn = 1, f.value2 = -1, f.flagText = COLLFUNC_NOT_CONT;
             f.operatorInContext = RuleCode::OpLess, f.value = 0;
         })},
    };
    // Every case gets a brand-new row, so nothing shown by an earlier case can leak into the next
    // read-back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ClearLog();
        // Context 4 and false make a criteria row; the action test passes true for an action row.
        RuleComponentRowPanel* row = host.NewRow(4, false, &w.x);
        row->PlaceFormStateOntoGUI(c.stored);
        // A default form, so a field the row does not write keeps its default and shows up as a
        // mismatch.
        ExpressionFromGUI back;
        row->PlaceRowGUIStateOntoThisForm(back);
        ExpressionFromGUI expected = c.stored;
        // The normaliser edits the expected copy, never the stored case.
        if (c.normalised) c.normalised(expected);
        // isAnd is checked explicitly next to ==, so a lost and/or joiner fails whatever the
        // form's == compares.
        EXPECT_TRUE(back == expected && back.isAnd == expected.isAnd)
            << "stored   " << Describe(expected) << "\nfrom row " << Describe(back);
        // Showing and reading a valid form must log nothing; on failure the whole log is printed.
        EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    }
}

// Round trip for actions: each stored action form placed on a fresh action row must read back
// equal, after the case's normalisation if it has one.
TEST_F(RuleRowsGui, EveryStoredActionComesBackFromARow)
{
    const int block = int(w.block->GetID()), event = int(w.event->GetID()), levels = int(w.difficulty->GetID());
    const int colours = int(w.colours->GetID()), blue = int(w.blue->GetID());
    struct Case
    {
        const char* name;
        OrderFormForActionCreation stored;
        // Empty by default: most actions are expected back exactly as stored.
        std::function<void(OrderFormForActionCreation&)> normalised = {};
    };
    // Makes a parameter action whose operand is another parameter, named by source in text, by
    // overriding the action type.
    const auto fromParameter = [](const char* name, int type, int operation, const char* source) {
        return ParameterAction(name, type, operation, [&](auto& f) {
            f.actionType = RuleCode::ActionParameterFromParameter;
            f.text = source;
        });
    };
    // Makes a trial-level action on the difficulty levels with the given operation and number.
    const auto level = [&](int operation, int number) {
        return Action(RuleCode::ActionTrialLevel,
                      [&](auto& f) { f.target = levels, f.operation = operation, f.number = number; });
    };
    // The "set the last level" and "set the first level" cases are expected back as operation 3021
    // with number 4 and 1, as their normalisers state.
    const std::vector<Case> cases = {
        {"reset", ParameterAction("Bonus", 0, RuleCode::ParamReset)},
        {"store response", ParameterAction("Answer", ParameterType::Response, RuleCode::ParamStoreResponse)},
        {"store typed text", ParameterAction("Other", ParameterType::Text, RuleCode::ParamStoreTypedText)},
        {"set text",
         ParameterAction("Note", ParameterType::Text, RuleCode::ParamSetText, [](auto& f) { f.text = "hi"; })},
        {"append text",
         ParameterAction("Other", ParameterType::Text, RuleCode::ParamAppendText, [](auto& f) { f.text = " there"; })},
        {"set counter",
         ParameterAction("Score", ParameterType::Counter, RuleCode::ParamSetCounter, [](auto& f) { f.number = 12; })},
        {"increment counter", ParameterAction("Bonus", ParameterType::Counter, RuleCode::ParamIncrementCounter,
                                              [](auto& f) { f.number = -3; })},
        {"decrement counter", ParameterAction("Score", ParameterType::Counter, RuleCode::ParamDecrementCounter,
                                              [](auto& f) { f.number = 2; })},
        {"set text from a parameter", fromParameter("Note", ParameterType::Text, RuleCode::ParamSetText, "Other")},
        {"append from a parameter", fromParameter("Other", ParameterType::Text, RuleCode::ParamAppendText, "Note")},
        {"set counter from a parameter",
         fromParameter("Score", ParameterType::Counter, RuleCode::ParamSetCounter, "Bonus")},
        {"increment from a parameter",
         fromParameter("Bonus", ParameterType::Counter, RuleCode::ParamIncrementCounter, "Score")},
        {"decrement from a parameter",
         fromParameter("Score", ParameterType::Counter, RuleCode::ParamDecrementCounter, "Bonus")},
        {"random counter", ParameterAction("Score", ParameterType::Counter, RuleCode::ParamRandomCounter)},
        {"start timer", ParameterAction("Clock", ParameterType::Timer, RuleCode::ParamStartTimer,
                                        [](auto& f) { f.flagText = TIMER_FEATURES_503; })},
        {"pause timer", ParameterAction("Clock", ParameterType::Timer, RuleCode::ParamPauseTimer,
                                        [](auto& f) { f.flagText = TIMER_FEATURES_503; })},
        {"clear collection", ParameterAction("Pool", ParameterType::Collection, RuleCode::ParamReset)},
        {"add trial to collection",
         ParameterAction("Pool", ParameterType::Collection, RuleCode::ParamAddTrialToCollection)},
        {"clear built-in collection", Action(RuleCode::ActionClearBuiltInCollection)},
        {"exit experiment", Action(RuleCode::ActionExitExperiment)},
        {"exit block", Action(RuleCode::ActionExitBlock)},
        {"go back", Action(RuleCode::ActionGoBackToPreviousBlock)},
        {"present block", Action(RuleCode::ActionPresentBlock, [&](auto& f) { f.target = block; })},
        {"repeat block", Action(RuleCode::ActionRepeatBlock)},
        {"present event", Action(RuleCode::ActionPresentEvent, [&](auto& f) { f.target = event; })},
        {"repeat trial", Action(RuleCode::ActionRepeatTrial)},
        {"skip next trial", Action(RuleCode::ActionSkipNextTrial)},
        {"restart trial", Action(RuleCode::ActionTrialFlow, [](auto& f) { f.operation = 0; })},
        {"skip remaining events", Action(RuleCode::ActionTrialFlow, [](auto& f) { f.operation = 2; })},
        {"next level", Action(RuleCode::ActionTrialLevel, [&](auto& f) { f.target = levels, f.operation = 3016; })},
        {"previous level", Action(RuleCode::ActionTrialLevel, [&](auto& f) { f.target = levels, f.operation = 3017; })},
        {"set level 2", level(RuleCode::LevelSetNumber, 2)},
        {"set a random level", level(RuleCode::LevelSetRandom, -3344)},
        {"set the last level", level(RuleCode::LevelSetLast, -1), [](auto& f) { f.operation = 3021, f.number = 4; }},
        {"set the first level", level(RuleCode::LevelSetFirst, -1), [](auto& f) { f.operation = 3021, f.number = 1; }},
        {"background colour",
         Action(RuleCode::ActionParameter, [](auto& f) { f.operation = 1001, f.colour = wxColour(12, 200, 34); })},
        {"set trial's tag",
         Action(RuleCode::ActionSetTrialTag, [&](auto& f) { f.target = colours, f.target2 = blue; })},
        {"tag all trials",
         Action(RuleCode::ActionSetTagOnAllTrialsInBlock, [&](auto& f) { f.target = colours, f.target2 = blue; })},
    };
    // Each case is traced by name so a failure says which action broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ClearLog();
        // The trial-flow actions belong to event feedback.
        const int context = c.stored.actionType == RuleCode::ActionTrialFlow ? 5 : 4;
        // The context picked above decides which actions the new action row offers.
        RuleComponentRowPanel* row = host.NewRow(context, true, &w.x);
        row->PlaceFormStateOntoGUI(c.stored);
        OrderFormForActionCreation back;
        // Reads into a default form so any field the row leaves out stays default and fails the
        // comparison.
        row->PlaceRowGUIStateOntoThisForm(back);
        OrderFormForActionCreation expected = c.stored;
        if (c.normalised) c.normalised(expected);
        // Both forms are printed on failure to show which field changed.
        EXPECT_TRUE(back == expected) << "stored   " << Describe(expected) << "\nfrom row " << Describe(back);
        // A valid round trip must log nothing.
        EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    }
}

// A rule from a file may name what the experiment lacks: its row shows the item as
// missing (never another one in its place) and gives it back unchanged.
TEST_F(RuleRowsGui, WhatARuleNamesAndTheExperimentLacksIsShownMissingAndKept)
{
    // Each case has a stored action naming an ID or a parameter the world lacks, and the text the
    // operand choice must show for it.
    const struct
    {
        const char* name;
        OrderFormForActionCreation stored;
        const char* shown;
    } cases[] = {
        {"block 99", Action(RuleCode::ActionPresentBlock, [](auto& f) { f.target = 99; }), "(missing: id 99)"},
        {"event 99", Action(RuleCode::ActionPresentEvent, [](auto& f) { f.target = 99; }), "(missing: id 99)"},
        {"parameter \"Ghost\"",
         ParameterAction("Ghost", ParameterType::Counter, RuleCode::ParamIncrementCounter,
                         [](auto& f) { f.number = 2; }),
         "(missing: \"Ghost\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::ClearLog();
        RuleComponentRowPanel* row = host.NewRow(4, true, &w.x);
        row->PlaceFormStateOntoGUI(c.stored);
        // The operand choice is found by its window name on the operand book's current page;
        // dynamic_cast gives null if it is missing or of another type, and the ASSERT then ends
        // the test.
        auto* choice = dynamic_cast<wxChoice*>(row->OperandBook()->GetCurrentPage()->FindWindow("rule_rhs_choice1"));
        ASSERT_NE(choice, nullptr);
        // The choice must show the missing marker, not some existing item put in its place.
        EXPECT_EQ(choice->GetStringSelection(), c.shown);
        OrderFormForActionCreation back;
        row->PlaceRowGUIStateOntoThisForm(back);
        // Compared with the stored form itself, with no normalisation, so the missing ID or name
        // must come back unchanged.
        EXPECT_TRUE(back == c.stored) << "stored   " << Describe(c.stored) << "\nfrom row " << Describe(back);
        // A missing item is shown without logging anything.
        EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    }
}

TEST_F(RuleRowsGui, TypedNumbersThatAreNoNumberStoreTheFirstValueOrOne)
{
    RuleComponentRowPanel* row = host.NewRow(4, false, &w.x);
    // Choosing this left side puts a number field on the operand page.
    row->ReactToLatestLeftHandID(13094, false);  // "Trial's reaction time"
    // The number field is found by name; a null result stops the test.
    auto* field = dynamic_cast<wxTextCtrl*>(row->OperandBook()->GetCurrentPage()->FindWindow("rule_rhs_field1"));
    ASSERT_NE(field, nullptr);
    // What is typed, what the row must store, and whether the bad-entry message must be logged.
    struct Case
    {
        const char* typed;
        const char* stored;
        bool logged;
    };
    // The page's own "0" reached the row first: that is the value a bad entry falls back to.
    ASSERT_EQ(row->RowState().firstTextFieldContent, "0");
    // Traced: " 42 " is stored trimmed as "42"; "" and "-" quietly give "0"; "4x" gives "0" and
    // logs; 4294967297 (2^32 + 1) and 2147483648 (one above the int maximum) give "0" and log;
    // -2147483648, the int minimum, is kept as typed.
    const Case cases[] = {{" 42 ", "42", false},
                          {"", "0", false},
                          {"-", "0", false},
                          {"4x", "0", true},
                          {"4294967297", "0", true},
                          {"2147483648", "0", true},
                          {"-2147483648", "-2147483648", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestSupport::ClearLog();
        // SetValue sends a text-changed event, which is how the row's state gets updated here
        // without any user typing.
        field->SetValue(c.typed);
        EXPECT_EQ(row->RowState().textFieldContent, c.stored);
        EXPECT_EQ(TestSupport::LogContains("Non-numeric value found in number entry field."), c.logged);
        EXPECT_EQ(field->GetValue(), c.typed);  // the field keeps what was typed
    }
}

// The gear menu's items reach the host in order; an unknown ID only logs; the toggle flips the
// right side between a fixed value and a parameter.
TEST_F(RuleRowsGui, GearMenuAddsDuplicatesDeletesAndTogglesTheRightSide)
{
    RuleComponentRowPanel* row = host.NewRow(4, true, &w.x);
    // Sends the row menu button the command it would send on a real pick, with the chosen item ID
    // in the event's int, so the row's own handler runs.
    const auto pick = [row](int id) {
        wxCommandEvent event(wxEVT_BUTTON, RuleComponentRowPanel::kRowMenuId);
        event.SetInt(id);
        event.SetEventObject(row->RowMenuButton());
        row->RowMenuButton()->GetEventHandler()->ProcessEvent(event);
    };
    EXPECT_EQ(row->AddId(), 17014);
    EXPECT_EQ(row->DeleteId(), 17016);
    // 17015 lies between the add and delete IDs and is expected to duplicate, as the host's
    // recorded calls show.
    pick(17014);
    pick(17015);
    pick(17016);
    // The host records one call per pick, in order.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"insert", "duplicate", "remove"}));
    TestSupport::ClearLog();
    // An ID outside the row's menu is logged and adds no host call.
    pick(17099);
    EXPECT_TRUE(TestSupport::LogContains("Row drop-down button produced a command id that we do not recognize."));

    // "Set counter value" allows a parameter on the right: the toggle switches its page.
    wxCommandEvent lhs(wxEVT_MENU, 15008);
    // Sent to the left-side control's handler, as a pick from its menu would be.
    row->LeftSide()->GetEventHandler()->ProcessEvent(lhs);
    // Page 13 is the fixed-value page for this left side; the toggle below must move to 33 and
    // back.
    EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), 13);
    ASSERT_EQ(row->ToggleId(), 17017);
    // The toggle's label names what it switches to, so it changes after each pick.
    EXPECT_EQ(row->RowMenuButton()->FindItemById(17017)->GetItemLabelText(), "Enter a Parameter");
    pick(17017);
    EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), 33);
    // The row's state keeps the right-side choice in step with the shown page.
    EXPECT_EQ(row->RowState().rhsDirective, RhsDirective::Parameter);
    EXPECT_EQ(row->RowMenuButton()->FindItemById(17017)->GetItemLabelText(), "Enter a Fixed Value");
    pick(17017);
    EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), 13);
    EXPECT_EQ(row->RowState().rhsDirective, RhsDirective::Value);
}

// Left-side commands that are not picks change nothing, a tag set picked from the submenu is
// shown, the and/or link toggles, and a row not yet set up logs when given a form.
TEST_F(RuleRowsGui, TheLeftSideJoinerAndFormsBeforeSetUp)
{
    RuleComponentRowPanel* row = host.NewRow(4, false, &w.x);
    EXPECT_EQ(row->GetIdOfSelectedLHS(), 14101);  // a later row starts as "Time since start of block"
    const int reports = host.reports;
    // A menu command with this ID must not change the selection or add a report to the host.
    wxCommandEvent dynamic(wxEVT_MENU, 14103);
    row->LeftSide()->GetEventHandler()->ProcessEvent(dynamic);
    EXPECT_EQ(row->GetIdOfSelectedLHS(), 14101);
    EXPECT_EQ(host.reports, reports);
    // A link's context menu command is no left-side pick.
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    // The link's own context-menu command is sent to the link; the operand page must stay at 3 and
    // no report is made.
    row->AndOrLink()->GetEventHandler()->ProcessEvent(copy);
    EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), 3);
    EXPECT_EQ(host.reports, reports);

    // A tag set from the submenu: the row reads "Tag "Colour"" and shows the tags.
    wxCommandEvent tagSet(wxEVT_MENU, 25000);
    row->LeftSide()->GetEventHandler()->ProcessEvent(tagSet);
    EXPECT_EQ(row->LeftSide()->GetValue(), "Tag \"Colour\"");
    EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), 6);
    // Picking a tag set also stores -5432 in the row's second element ID.
    EXPECT_EQ(row->RowState().elementIdTwo, -5432);

    // The click event is built for the link's own ID, as a real click on it would be.
    wxHyperlinkEvent click(row->AndOrLink(), RuleComponentRowPanel::kAndOrLinkId, wxString());
    row->AndOrLink()->GetEventHandler()->ProcessEvent(click);
    ExpressionFromGUI form;
    row->PlaceRowGUIStateOntoThisForm(form);
    // One click turns the joiner from and to or.
    EXPECT_FALSE(form.isAnd);
    row->AndOrLink()->GetEventHandler()->ProcessEvent(click);
    // The form is reused; the second click turns the joiner back to and.
    row->PlaceRowGUIStateOntoThisForm(form);
    EXPECT_TRUE(form.isAnd);

    // The last argument false gives a row that is not set up yet.
    RuleComponentRowPanel* pending = host.NewRow(4, false, &w.x, false);
    TestSupport::ClearLog();
    pending->PlaceFormStateOntoGUI(form);
    // Placing a form onto it is logged instead of being shown.
    EXPECT_TRUE(TestSupport::LogContains("before the row was set up")) << TestSupport::LogAsText();
}

// The left side is as wide as its longest label: every criterion and action a
// context offers is shown whole when picked, and the rows of one kind line up.
TEST_F(RuleRowsGui, TheLeftSideShowsEveryLabelWholeAndTheRowsLineUp)
{
    // A label is shown whole when its text width plus the left margin fits the text area: a
    // 180-pixel label with a 4-pixel margin fits a 190-pixel area, since 184 ≤ 190.
    const auto shownWhole = [](ChoiceDropdownExtendedMenu* leftSide, const wxString& label) {
        return leftSide->GetTextExtent(label).x + leftSide->GetMargins().x <= leftSide->GetTextRect().width;
    };
    // Every context 1 to 5 is tried with criteria rows and with action rows.
    for (int context = 1; context <= 5; ++context) {
        for (bool action : {false, true}) {
            std::vector<wxString> labels;
            // Action rows offer both the actions and the parameter operations the context allows,
            // so both lists are gathered.
            if (action) {
                for (const auto& row : RuleActions())
                    if (row.contexts.AllowsNumber(context)) labels.push_back(row.Label());
                for (const auto& row : RuleParameterOperations())
                    if (row.contexts.AllowsNumber(context)) labels.push_back(row.Label());
            } else {
                for (const auto& row : RuleCriteria())
                    if (row.contexts.AllowsNumber(context)) labels.push_back(row.Label());
            }
            // A context that offers nothing of this kind gets no rows and no checks.
            if (labels.empty()) continue;
            SCOPED_TRACE(
                wxString::Format("context %d, %s rows", context, action ? "action" : "criteria").utf8_string());
            // Two rows of the same context and kind, so their left sides can be compared.
            RuleComponentRowPanel* first = host.NewRow(context, action, &w.x);
            RuleComponentRowPanel* second = host.NewRow(context, action, &w.x);
            TestSupport::DeliverInput();
            ChoiceDropdownExtendedMenu* leftSide = second->LeftSide();
            // Both left sides must start at the same screen x and have the same width, so the rows
            // line up.
            EXPECT_EQ(leftSide->GetScreenRect().GetLeft(), first->LeftSide()->GetScreenRect().GetLeft());
            EXPECT_EQ(leftSide->GetSize().x, first->LeftSide()->GetSize().x);
            for (const wxString& label : labels) {
                EXPECT_TRUE(shownWhole(leftSide, label))
                    << "\"" << label << "\" needs " << leftSide->GetTextExtent(label).x << " pixels from "
                    << leftSide->GetMargins().x << ", the text area is " << leftSide->GetTextRect().width;
                // A label of the menu itself (not of a submenu) is also picked and shown.
                if (leftSide->GetExtendedMenuImpl()->FindItem(label)) {
                    // Picking the label must make the control show that exact text.
                    leftSide->ChooseTheMenuItemLinkedToThisString(label);
                    EXPECT_EQ(leftSide->GetValue(), label);
                }
            }
            // No control in the frame may be cut off.
            EXPECT_EQ(TestSupport::CutOffControls(host.frame), "");
            // Both rows are removed and the frame laid out again, so the next context is measured
            // without rows left over from this one.
            first->Destroy();
            second->Destroy();
            host.frame->Layout();
        }
    }
}
