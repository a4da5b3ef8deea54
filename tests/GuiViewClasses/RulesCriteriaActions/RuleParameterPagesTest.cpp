// The operand pages that name parameters, on real rule rows: each stored parameter
// criterion and action shows its page with the lists filtered by type and its values
// in place; what the user then changes there with the controls' own events is what
// the row stores, and that stored form shown again on a fresh row comes back unchanged.

#include "RuleRowEvents.h"
#include "RuleRowsWorld.h"

#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "RuleRowRHSPanels.h"
#include "RuleSubmenus.h"

#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTPlugInCommon/VTSdkResponses.h>

#include "RuleForms.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <utility>
#include <vector>

using namespace Vantrel;
using namespace RuleRows;
using RuleForms::FromParameter;
using RuleForms::ParameterAction;
using RuleForms::ParameterCriterion;
using RuleForms::WithFlags;

namespace {

using Controls = std::vector<std::pair<const char*, wxString>>;

// A stored form, the page it shows, what that page's controls show then (by window
// name; "min" and "max" are the counter limits), what the user changes there and
// what that makes of the stored form.
template <class Form>
struct PageCase
{
    // Passed to SCOPED_TRACE, so a failing expectation names the case it came from.
    const char* name;
    // Placed onto a fresh row. A copy of it, changed by edited, is also what the row must give
    // back.
    Form stored;
    // Index that the row's operand book must show once the stored form is placed. Criterion cases
    // that compare two parameters expect page 0.
    int page;
    // Each entry pairs a window name with the text Seen must return for it. These are checked
    // after placing and before any edit.
    Controls shown;
    // Applied through Edit in the listed order, after every shown entry has been checked.
    Controls edits;
    // Run on a copy of stored. When empty, the row must give back exactly the stored form, as in
    // the refused-number cases.
    std::function<void(Form&)> edited;
    // Check expects the log message exactly when this is true, so each case that leaves it false
    // also requires the message to be absent.
    bool numberRefused = false;  // an edit that is no 32-bit number: named in the log, the earlier value kept
};

// Looks up a control on the page the row's operand book shows now, not on any other page. "min"
// and "max" are no window names: they map to the page's limit labels. Any other name is looked up
// by window name and may give null.
wxWindow* Control(RuleComponentRowPanel* row, const char* name)
{
    // Unchecked cast: the current page must be a RuleRowRHSPage, or the calls below are undefined.
    auto* page = static_cast<RuleRowRHSPage*>(row->OperandBook()->GetCurrentPage());
    if (wxString(name) == "min") return page->MinLabel();
    if (wxString(name) == "max") return page->MaxLabel();
    return page->FindWindow(name);
}

// What a user sees of a control: a choice's items and selection, a field's text, a
// label's text; "(hidden)" when it is not shown.
wxString Seen(wxWindow* window)
{
    // A missing control becomes "(none)" rather than a crash, so the expectation fails with a
    // readable value.
    if (!window) return "(none)";
    wxString seen;
    // Items are joined by '|' with no escape character, then " -> " and the selected text follow.
    // For example, items =, <, > with > chosen give "=|<|> -> >". An empty choice gives " -> ". A
    // window of any other kind contributes empty text.
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        seen = wxJoin(choice->GetStrings(), '|', '\0') + " -> " + choice->GetStringSelection();
    else if (auto* field = dynamic_cast<wxTextCtrl*>(window))
        seen = field->GetValue();
    else if (auto* label = dynamic_cast<wxStaticText*>(window))
        seen = label->GetLabel();
    // Hidden controls still report their text, with " (hidden)" appended. This lets the
    // start-timer case check that the hint exists but is not shown.
    return window->IsShown() ? seen : seen + " (hidden)";
}

// Changes a control the way a user would, so the row's own event handlers run and update what the
// row stores. Setting state directly would skip that.
void Edit(RuleComponentRowPanel* row, const char* name, const wxString& value)
{
    // A name that finds no window gives null, so neither cast matches and the failure branch
    // reports it.
    wxWindow* window = Control(row, name);
    // Choices go through Choose. Every other control kind, and a missing one, is reported as a
    // non-fatal failure, so the case continues and later mismatches show too.
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        Choose(choice, value);
    else if (auto* field = dynamic_cast<wxTextCtrl*>(window))
        field->SetValue(value);  // sends the field's text event, as typing does
    else
        ADD_FAILURE() << "no control to change named " << name;
}

// Comparing forms with == gives only a bool. This lists every compared field of a criterion form,
// so a failure shows which one differs.
std::string Summarise(const ExpressionFromGUI& f)
{
    // Converted to UTF-8 so the text streams into a gtest message.
    return wxString::Format("kind %d value %d op %d rhs %d value2 %d name '%s' text '%s' flags '%s'", f.kind, f.value,
                            f.operatorInContext, f.rhsKind, f.value2, f.name, f.text, f.flagText)
        .utf8_string();
}

// Does the same for action forms: it lists each field that the expectations compare.
std::string Summarise(const OrderFormForActionCreation& f)
{
    return wxString::Format("type %d op %d number %d param '%s' (%d) text '%s' flags '%s'", f.actionType, f.operation,
                            f.number, f.parameterName, f.parameterType, f.text, f.flagText)
        .utf8_string();
}

// gtest builds a new fixture for each test, so each test starts from a fresh World and Host.
// Parameters added in one test never reach another.
class ParameterPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops messages logged while the world was built, so log checks see only what the test
        // itself causes.
        TestSupport::ClearLog();
        // Beside the world's parameters: a counter without limits, a second timer and
        // a second bounded counter, so that every list offers a choice.
        auto* parameters = w.x.GetParameters().get();
        // Has no limits, so the random-number page, which lists only bounded counters, shows
        // "Score|Range" without it.
        parameters->AddNewItem(OrderFormForParameterCreation("Lives", ParameterType::Counter));
        // With this, the timer lists read "Clock|Lap", and comparing Clock with another timer has
        // one candidate.
        parameters->AddNewItem(OrderFormForParameterCreation("Lap", ParameterType::Timer));
        // A bounded counter. Choosing it on the random-number page changes the limit labels to -5
        // and 5.
        OrderFormForParameterCreation range("Range", ParameterType::Counter);
        // Both flags must be set, or the min and max values would not count as limits.
        range.hasMin = range.hasMax = true;
        range.min = -5;
        range.max = 5;
        parameters->AddNewItem(range);
    }

    // For each case, the stored form goes onto a new row. The test then checks the page and the
    // controls, applies the edits and reads the row back. A second new row must then show that
    // result and give it back unchanged, with nothing logged. The action flag picks action rows or
    // criterion rows.
    template <class Form>
    void Check(const std::vector<PageCase<Form>>& cases, bool action)
    {
        for (const PageCase<Form>& c : cases) {
            SCOPED_TRACE(c.name);
            // Cleared per case, so the refused-number check sees only this case's messages.
            TestSupport::ClearLog();
            // A new row per case, so no state left by an earlier case's edits is read back.
            RuleComponentRowPanel* row = host.NewRow(4, action, &w.x);
            row->PlaceFormStateOntoGUI(c.stored);
            EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), c.page);
            for (const auto& [name, expected] : c.shown) EXPECT_EQ(Seen(Control(row, name)), expected) << name;
            for (const auto& [name, value] : c.edits) Edit(row, name, value);

            Form back;
            row->PlaceRowGUIStateOntoThisForm(back);
            Form expected = c.stored;
            // Cases with no edits or with a refused number leave edited empty, so the expected
            // form is the stored one.
            if (c.edited) c.edited(expected);
            EXPECT_TRUE(back == expected) << "expected " << Summarise(expected) << "\nfrom row " << Summarise(back);
            // Checked both ways: the message must appear for a refused number and must be absent
            // everywhere else.
            EXPECT_EQ(TestSupport::LogContains("Non-numeric value found in number entry field."), c.numberRefused)
                << TestSupport::LogAsText();

            // Stored and shown again: nothing changes on the way.
            TestSupport::ClearLog();
            RuleComponentRowPanel* again = host.NewRow(4, action, &w.x);
            again->PlaceFormStateOntoGUI(back);
            Form twice;
            again->PlaceRowGUIStateOntoThisForm(twice);
            // A form the row produced must survive being shown and read again with no field
            // changed.
            EXPECT_TRUE(twice == back) << "stored   " << Summarise(back) << "\nshown as " << Summarise(twice);
            EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
        }
    }

    // w.x is the experiment the rows list from; w.left is one of its responses.
    World w;
    Host host;
};

// Each string lists a type's parameters in experiment order: the world's first, then those SetUp
// adds.
const wxString kCounters = "Score|Bonus|Lives|Range";
const wxString kTexts = "Note|Other";
const wxString kTimers = "Clock|Lap";

}  // namespace

// Criterion rows: each parameter type on its number, text or response page, or on page 0 when
// compared with another parameter.
TEST_F(ParameterPages, CriteriaShowTheirPageAndStoreWhatTheUserChanges)
{
    namespace RC = RuleCode;
    // A response's id, stored both as the compared value and as value2.
    const int left = int(w.left->GetID());
    // The second response of the experiment, which the list shows as "Right".
    const int right = int(w.x.GetReadOnlyElementsOfType(ElementType::Response)[1]->GetID());
    // The id stored when no response is chosen. Choosing "unset (no stored response)" must store
    // it in value and value2.
    const int unset = VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined();
    // A timer's flag text is a unit marker followed by this marker. Changing the unit choice
    // changes only the prefix.
    const wxString timer = TIMER_EXPR_503;
    // Notes on the cases: 4294967296 is 2^32, one past the 32-bit range, so the field keeps 4. The
    // list of counters to compare with leaves out Score, the left side, and the timer and text
    // lists likewise offer only the other one. Text typed with markup characters is stored
    // verbatim.
    const std::vector<PageCase<ExpressionFromGUI>> cases = {
        {"counter against a number",
         ParameterCriterion("Score", ParameterType::Counter, RC::OpGreater, RC::RhsNumber, 5),
         2,
         {{"rule_rhs_choice1", "=|<|> -> >"}, {"rule_rhs_field1", "5"}},
         {{"rule_rhs_choice1", "="}, {"rule_rhs_field1", "-7"}},
         [](auto& f) { f.operatorInContext = RC::OpEqual, f.value = -7; }},
        {"counter: a number beyond 32 bits is refused",
         ParameterCriterion("Score", ParameterType::Counter, RC::OpLess, RC::RhsNumber, 4),
         2,
         {{"rule_rhs_field1", "4"}},
         {{"rule_rhs_field1", "4294967296"}},
         {},
         true},
        {"counter against another counter",
         ParameterCriterion("Score", ParameterType::Counter, RC::OpLess, RC::RhsParameter, 0, "Bonus"),
         0,
         {{"rule_rhs_choice1", "=|<|> -> <"}, {"rule_rhs_choice2", "Bonus|Lives|Range -> Bonus"}},
         {{"rule_rhs_choice1", ">"}, {"rule_rhs_choice2", "Range"}},
         [](auto& f) { f.operatorInContext = RC::OpGreater, f.text = "Range"; }},
        {"timer in minutes, changed to seconds",
         WithFlags(ParameterCriterion("Clock", ParameterType::Timer, RC::OpLess, RC::RhsNumber, 3),
                   wxString(TIMEUNITS_MIN) + timer),
         3,
         {{"rule_rhs_choice1", "<|> -> <"},
          {"rule_rhs_field1", "3"},
          {"rule_rhs_choice2", "milliseconds|seconds|minutes -> minutes"}},
         {{"rule_rhs_choice2", "seconds"}, {"rule_rhs_field1", "90"}, {"rule_rhs_choice1", ">"}},
         [&](auto& f) {
             // The number is stored as typed: switching minutes to seconds does not convert 3 into
             // another amount, so 90 stays 90.
             f.value = 90, f.operatorInContext = RC::OpGreater;
             // Only the unit prefix changes; the timer marker after it stays.
             f.flagText = wxString(TIMEUNITS_SECS) + timer;
         }},
        {"timer in milliseconds",
         WithFlags(ParameterCriterion("Clock", ParameterType::Timer, RC::OpGreater, RC::RhsNumber, 250),
                   wxString(TIMEUNITS_MILLIS) + timer),
         3,
         {{"rule_rhs_choice2", "milliseconds|seconds|minutes -> milliseconds"}},
         {{"rule_rhs_choice2", "minutes"}},
         [&](auto& f) { f.flagText = wxString(TIMEUNITS_MIN) + timer; }},
        {"timer against another timer",
         WithFlags(ParameterCriterion("Clock", ParameterType::Timer, RC::OpGreater, RC::RhsParameter, 0, "Lap"), timer),
         0,
         {{"rule_rhs_choice1", "<|> -> >"}, {"rule_rhs_choice2", "Lap -> Lap"}},
         {{"rule_rhs_choice1", "<"}},
         [](auto& f) { f.operatorInContext = RC::OpLess; }},
        {"stored response, changed to unset",
         ParameterCriterion("Answer", left, RC::OpEqual, RC::RhsNumber, left),
         29,
         {{"rule_rhs_choice1", "is|is not -> is"},
          {"rule_rhs_choice2", "Left|Right|unset (no stored response) -> Left"}},
         {{"rule_rhs_choice1", "is not"}, {"rule_rhs_choice2", "unset (no stored response)"}},
         [&](auto& f) { f.operatorInContext = RC::OpNotEqual, f.value = f.value2 = unset; }},
        {"stored response unset, changed to a response",
         ParameterCriterion("Answer", unset, RC::OpEqual, RC::RhsNumber, unset),
         29,
         {{"rule_rhs_choice2", "Left|Right|unset (no stored response) -> unset (no stored response)"}},
         {{"rule_rhs_choice2", "Right"}},
         [&](auto& f) { f.value = f.value2 = right; }},
        {"text, typed text with markup characters",
         ParameterCriterion("Note", ParameterType::Text, RC::OpEndsWith, RC::RhsText, 0, "x"),
         5,
         {{"rule_rhs_choice1",
           "contains|does not contain|begins with|ends with|is equal to|is not equal to -> ends with"},
          {"rule_rhs_field1", "x"}},
         {{"rule_rhs_choice1", "is not equal to"}, {"rule_rhs_field1", "<b>R&D</b>"}},
         [](auto& f) { f.operatorInContext = RC::OpNotEqual, f.text = "<b>R&D</b>"; }},
        {"text against another text",
         ParameterCriterion("Note", ParameterType::Text, RC::OpContains, RC::RhsParameter, 0, "Other"),
         0,
         {{"rule_rhs_choice1", "contains|does not contain|begins with|ends with|is equal to|is not equal to -> "
                               "contains"},
          {"rule_rhs_choice2", "Other -> Other"}},
         {{"rule_rhs_choice1", "begins with"}},
         [](auto& f) { f.operatorInContext = RC::OpBeginsWith; }},
    };
    // false gives criterion rows, which store an ExpressionFromGUI.
    Check(cases, false);
}

// Action rows: each parameter action's page lists only parameters of the kind it acts on, and
// shows the number or text it was given.
TEST_F(ParameterPages, ActionsShowTheirPageAndStoreWhatTheUserChanges)
{
    namespace RC = RuleCode;
    // All listed parameters in experiment order. The reset page offers every one of them.
    const wxString everyKind = "Score|Bonus|Clock|Answer|Note|Other|Lives|Lap|Range";
    // Builds an edited function that sets only the acted-on parameter. The literal is captured by
    // pointer and lives for the whole program.
    const auto name = [](const char* n) { return [n](auto& f) { f.parameterName = n; }; };
    // For forms built with FromParameter, text holds the source parameter's name, so changing the
    // second list changes only text.
    const auto source = [](const char* n) { return [n](auto& f) { f.text = n; }; };
    // Notes on the cases: 2147483647 is INT_MAX and is accepted, while -2147483649 is one below
    // INT_MIN and is refused. The random page's limits show Score's 1 and 9. Unlike criterion
    // comparisons, the from-parameter source lists include the chosen counter itself. Start and
    // pause share page 36; only pause shows the hint.
    const std::vector<PageCase<OrderFormForActionCreation>> cases = {
        {"reset: every kind but collections",
         ParameterAction("Bonus", 0, RC::ParamReset),
         8,
         {{"rule_rhs_choice1", everyKind + " -> Bonus"}},
         {{"rule_rhs_choice1", "Lap"}},
         name("Lap")},
        {"store response",
         ParameterAction("Answer", ParameterType::Response, RC::ParamStoreResponse),
         9,
         {{"rule_rhs_choice1", "Answer -> Answer"}},
         {},
         {}},
        {"store typed text",
         ParameterAction("Other", ParameterType::Text, RC::ParamStoreTypedText),
         10,
         {{"rule_rhs_choice1", kTexts + " -> Other"}},
         {{"rule_rhs_choice1", "Note"}},
         name("Note")},
        {"set text",
         ParameterAction("Note", ParameterType::Text, RC::ParamSetText, -1, "hi"),
         11,
         {{"rule_rhs_choice1", kTexts + " -> Note"}, {"rule_rhs_field1", "hi"}},
         {{"rule_rhs_field1", "<i>a & b</i>"}},
         [](auto& f) { f.text = "<i>a & b</i>"; }},
        {"append text",
         ParameterAction("Other", ParameterType::Text, RC::ParamAppendText, -1, " there"),
         12,
         {{"rule_rhs_choice1", kTexts + " -> Other"}, {"rule_rhs_field1", " there"}},
         {{"rule_rhs_choice1", "Note"}},
         name("Note")},
        {"set counter",
         ParameterAction("Score", ParameterType::Counter, RC::ParamSetCounter, 12),
         13,
         {{"rule_rhs_choice1", kCounters + " -> Score"}, {"rule_rhs_field1", "12"}},
         {{"rule_rhs_choice1", "Lives"}, {"rule_rhs_field1", "-4"}},
         [](auto& f) { f.parameterName = "Lives", f.number = -4; }},
        {"increment counter to the 32-bit end",
         ParameterAction("Bonus", ParameterType::Counter, RC::ParamIncrementCounter, -3),
         14,
         {{"rule_rhs_choice1", kCounters + " -> Bonus"}, {"rule_rhs_field1", "-3"}},
         {{"rule_rhs_field1", "2147483647"}},
         [](auto& f) { f.number = 2147483647; }},
        {"decrement counter: a number beyond 32 bits is refused",
         ParameterAction("Score", ParameterType::Counter, RC::ParamDecrementCounter, 2),
         15,
         {{"rule_rhs_choice1", kCounters + " -> Score"}, {"rule_rhs_field1", "2"}},
         {{"rule_rhs_field1", "-2147483649"}},
         {},
         true},
        {"random number within the chosen counter's limits",
         ParameterAction("Score", ParameterType::Counter, RC::ParamRandomCounter),
         16,
         {{"rule_rhs_choice1", "Score|Range -> Score"}, {"min", "1"}, {"max", "9"}},
         {{"rule_rhs_choice1", "Range"}},
         name("Range")},
        {"set text from a parameter",
         FromParameter("Note", ParameterType::Text, RC::ParamSetText, "Other"),
         31,
         {{"rule_rhs_choice1", kTexts + " -> Note"}, {"rule_rhs_choice2", kTexts + " -> Other"}},
         {{"rule_rhs_choice2", "Note"}},
         source("Note")},
        {"append from a parameter",
         FromParameter("Other", ParameterType::Text, RC::ParamAppendText, "Note"),
         32,
         {{"rule_rhs_choice1", kTexts + " -> Other"}, {"rule_rhs_choice2", kTexts + " -> Note"}},
         {{"rule_rhs_choice1", "Note"}},
         name("Note")},
        {"set counter from a parameter",
         FromParameter("Score", ParameterType::Counter, RC::ParamSetCounter, "Bonus"),
         33,
         {{"rule_rhs_choice1", kCounters + " -> Score"}, {"rule_rhs_choice2", kCounters + " -> Bonus"}},
         {{"rule_rhs_choice2", "Range"}},
         source("Range")},
        {"increment from a parameter",
         FromParameter("Bonus", ParameterType::Counter, RC::ParamIncrementCounter, "Score"),
         34,
         {{"rule_rhs_choice1", kCounters + " -> Bonus"}, {"rule_rhs_choice2", kCounters + " -> Score"}},
         {{"rule_rhs_choice1", "Lives"}, {"rule_rhs_choice2", "Lives"}},
         [](auto& f) { f.parameterName = "Lives", f.text = "Lives"; }},
        {"decrement from a parameter",
         FromParameter("Score", ParameterType::Counter, RC::ParamDecrementCounter, "Bonus"),
         35,
         {{"rule_rhs_choice1", kCounters + " -> Score"}, {"rule_rhs_choice2", kCounters + " -> Bonus"}},
         {{"rule_rhs_choice2", "Score"}},
         source("Score")},
        {"start timer: no hint",
         ParameterAction("Clock", ParameterType::Timer, RC::ParamStartTimer),
         36,
         {{"rule_rhs_choice1", kTimers + " -> Clock"},
          {"id_helptext_zero_timer", "(Use \"Reset Parameter\" to zero the timer.) (hidden)"}},
         {{"rule_rhs_choice1", "Lap"}},
         name("Lap")},
        {"pause timer: the hint",
         ParameterAction("Lap", ParameterType::Timer, RC::ParamPauseTimer),
         36,
         {{"rule_rhs_choice1", kTimers + " -> Lap"},
          {"id_helptext_zero_timer", "(Use \"Reset Parameter\" to zero the timer.)"}},
         {{"rule_rhs_choice1", "Clock"}},
         name("Clock")},
    };
    // true gives action rows, which store an OrderFormForActionCreation.
    Check(cases, true);
}

TEST_F(ParameterPages, NamesAreShownAsTheTextTheyAre)
{
    // A document from elsewhere may hold names the parameters dialog would refuse.
    auto* parameters = w.x.GetParameters().get();
    // A name with tags and an entity must show as these exact characters, not as markup and not
    // decoded.
    parameters->AddNewItem(OrderFormForParameterCreation("<b>A&amp;B</b>", ParameterType::Counter));
    parameters->AddNewItem(OrderFormForParameterCreation("R&D", ParameterType::Counter));
    RuleComponentRowPanel* row = host.NewRow(4, true, &w.x);
    // The ampersand must survive into the choice's text.
    row->PlaceFormStateOntoGUI(ParameterAction("R&D", ParameterType::Counter, RuleCode::ParamSetCounter, 3));
    // Both added names come after the four counters, in the order they were added.
    EXPECT_EQ(Seen(Control(row, "rule_rhs_choice1")), kCounters + "|<b>A&amp;B</b>|R&D -> R&D");
    Edit(row, "rule_rhs_choice1", "<b>A&amp;B</b>");
    OrderFormForActionCreation back;
    row->PlaceRowGUIStateOntoThisForm(back);
    // The entity comes back undecoded, just as it was listed.
    EXPECT_EQ(back.parameterName, "<b>A&amp;B</b>");

    // Picked from the left side's parameters submenu, the name is no menu mnemonic.
    RuleComponentRowPanel* criterion = host.NewRow(4, false, &w.x);
    // This offset into the submenu selects "R&D", as the next check shows.
    PickLeftSide(criterion, SubmenuFirstId::ScalarParameters + 11);
    // The '&' appears as itself in the menu text and is not taken as a mnemonic marker.
    EXPECT_EQ(criterion->LeftSide()->GetTextOfSelectedMenuItem(), "Parameter \"R&D\"");
    ExpressionFromGUI picked;
    criterion->PlaceRowGUIStateOntoThisForm(picked);
    // The form stores the bare name, without the wording and quotes the menu item shows.
    EXPECT_EQ(picked.name, "R&D");
    RuleComponentRowPanel* shownAgain = host.NewRow(4, false, &w.x);
    // Placing the picked form must select the same menu item again.
    shownAgain->PlaceFormStateOntoGUI(picked);
    EXPECT_EQ(shownAgain->LeftSide()->GetTextOfSelectedMenuItem(), "Parameter \"R&D\"");
    ExpressionFromGUI back2;
    shownAgain->PlaceRowGUIStateOntoThisForm(back2);
    EXPECT_TRUE(back2 == picked) << Summarise(back2);
    // The log was last cleared in SetUp, so this covers the whole test.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

// Pages built with no experiment show a placeholder in each list and a default in each field.
TEST_F(ParameterPages, WithoutAnExperimentThePagesHoldTheirPlaceholders)
{
    // Needed only for its operand book, which serves as the parent of each page built below.
    RuleComponentRowPanel* row = host.NewRow(4, true, &w.x);
    const wxString hint = "(Use \"Reset Parameter\" to zero the timer.)";
    const std::vector<std::pair<int, Controls>> pages = {
        {RhsPage::ResetParameter, {{"rule_rhs_choice1", "No Parameters -> No Parameters"}}},
        {RhsPage::StoreResponse, {{"rule_rhs_choice1", "No Response Parameters -> No Response Parameters"}}},
        {RhsPage::StoreTypedText, {{"rule_rhs_choice1", "No Text Parameters -> No Text Parameters"}}},
        {RhsPage::SetText, {{"rule_rhs_choice1", "No Text Parameters -> No Text Parameters"}, {"rule_rhs_field1", ""}}},
        {RhsPage::AppendText,
         {{"rule_rhs_choice1", "No Text Parameters -> No Text Parameters"}, {"rule_rhs_field1", ""}}},
        {RhsPage::SetCounter,
         {{"rule_rhs_choice1", "No Counter Parameters -> No Counter Parameters"}, {"rule_rhs_field1", "0"}}},
        {RhsPage::IncrementCounter,
         {{"rule_rhs_choice1", "No Counter Parameters -> No Counter Parameters"}, {"rule_rhs_field1", "1"}}},
        {RhsPage::RandomCounter,
         {{"rule_rhs_choice1", "No Bounded Counters -> No Bounded Counters"}, {"min", "??min??"}, {"max", "??max??"}}},
        {RhsPage::CompareToResponse,
         {{"rule_rhs_choice1", "is|is not -> is"},
          {"rule_rhs_choice2", "No Responses|--- [sep.]|[List] -> No Responses"}}},
        {RhsPage::SetTextFromParameter,
         {{"rule_rhs_choice1", "No Text Parameters -> No Text Parameters"}, {"rule_rhs_choice2", " -> "}}},
        {RhsPage::AppendTextFromParameter,
         {{"rule_rhs_choice1", "No Text Parameters -> No Text Parameters"}, {"rule_rhs_choice2", " -> "}}},
        {RhsPage::SetCounterFromParameter,
         {{"rule_rhs_choice1", "No Counter Parameters -> No Counter Parameters"}, {"rule_rhs_choice2", " -> "}}},
        {RhsPage::Timer,
         {{"rule_rhs_choice1", "No Timer Parameters -> No Timer Parameters"}, {"id_helptext_zero_timer", hint}}},
    };
    for (const auto& [index, shown] : pages) {
        SCOPED_TRACE(index);
        // The null experiment is what leaves the lists to their placeholders.
        auto* page = new RuleRowRHSPage(index, nullptr, row->OperandBook());
        for (const auto& [name, expected] : shown) {
            // Same name mapping as Control, but applied to this page, which is not the book's
            // current page.
            wxWindow* control = wxString(name) == "min"   ? page->MinLabel()
                                : wxString(name) == "max" ? page->MaxLabel()
                                                          : page->FindWindow(name);
            EXPECT_EQ(Seen(control), expected) << name;
        }
        // Removed after checking, so the next page is the only one built at a time.
        page->Destroy();
    }
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

// Refilling the lists from an experiment keeps a chosen name that is still listed. Otherwise the
// first listed name becomes chosen.
TEST_F(ParameterPages, RefillsKeepTheChosenNamesThatStillExist)
{
    RuleComponentRowPanel* row = host.NewRow(4, true, &w.x);
    // Range is the counter acted on; Bonus is the source.
    row->PlaceFormStateOntoGUI(FromParameter("Range", ParameterType::Counter, RuleCode::ParamSetCounter, "Bonus"));
    auto* page = static_cast<RuleRowRHSPage*>(row->OperandBook()->GetCurrentPage());

    // "Bonus" gone, "Range" still there, a new counter at the front.
    VTExperiment changed;
    auto* parameters = changed.GetParameters().get();
    parameters->AddNewItem(OrderFormForParameterCreation("Fresh", ParameterType::Counter));
    parameters->AddNewItem(OrderFormForParameterCreation("Range", ParameterType::Counter));
    parameters->AddNewItem(OrderFormForParameterCreation("Note", ParameterType::Text));
    // The new list holds Fresh and Range. The text parameter Note is left out of both counter
    // lists.
    row->OperandBook()->RepopulateAllShownDropDowns(&changed);
    // Range still exists, so it stays chosen.
    EXPECT_EQ(Seen(page->FirstChoice()), "Fresh|Range -> Range");
    // Bonus is gone, so the first item, Fresh, becomes chosen.
    EXPECT_EQ(Seen(page->SecondChoice()), "Fresh|Range -> Fresh");

    // A response compared on its page still shows after the responses are listed again.
    RuleComponentRowPanel* response = host.NewRow(4, false, &w.x);
    const int left = int(w.left->GetID());
    response->PlaceFormStateOntoGUI(ParameterCriterion("Answer", left, RuleCode::OpEqual, RuleCode::RhsNumber, left));
    // The responses are listed again from the same experiment.
    response->RepopulateAllShownDropDowns(&w.x);
    EXPECT_EQ(Seen(Control(response, "rule_rhs_choice2")), "Left|Right|unset (no stored response) -> Left");
    ExpressionFromGUI kept;
    response->PlaceRowGUIStateOntoThisForm(kept);
    // The stored id survives the refill, not just the shown text.
    EXPECT_EQ(kept.value, left);

    // No counter left: both lists empty, nothing chosen.
    VTExperiment textsOnly;
    textsOnly.GetParameters()->AddNewItem(OrderFormForParameterCreation("Note", ParameterType::Text));
    // With no counters, both lists empty, and no placeholder is put in.
    row->OperandBook()->RepopulateAllShownDropDowns(&textsOnly);
    EXPECT_EQ(Seen(page->FirstChoice()), " -> ");
    EXPECT_EQ(Seen(page->SecondChoice()), " -> ");
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

// Page 0 compares the left parameter with another one. Its operators and candidates depend on the
// left side's type.
TEST_F(ParameterPages, TheParameterComparisonPageFollowsTheLeftSidesType)
{
    RuleComponentRowPanel* row = host.NewRow(4, false, &w.x);
    RuleRowRHSChoiceBookWithHiddenCtrl* book = row->OperandBook();
    // With no other response parameter, the candidate list shows a placeholder and is disabled.
    book->AdjustParamRHS(ParameterType::Response, "Answer");  // the only response parameter
    auto* page = static_cast<RuleRowRHSPage*>(book->PageAtIndex(0));
    EXPECT_EQ(Seen(page->FirstChoice()), "is|is not -> is");
    EXPECT_EQ(Seen(page->SecondChoice()), "(No comparable parameters) -> (No comparable parameters)");
    EXPECT_FALSE(page->SecondChoice()->IsThisEnabled());
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();

    // Collections cannot be compared: an error is logged and the operator list is left empty.
    book->AdjustParamRHS(ParameterType::Collection, "Pool");
    EXPECT_TRUE(TestSupport::LogContains("Unrecognized value for parameter type. Please cancel all edits."));
    EXPECT_EQ(page->FirstChoice()->GetCount(), 0u);

    // The timer page's hint is no operand: greying the row out leaves it as it is.
    TestSupport::ClearLog();
    RuleComponentRowPanel* pause = host.NewRow(4, true, &w.x);
    pause->PlaceFormStateOntoGUI(ParameterAction("Clock", ParameterType::Timer, RuleCode::ParamPauseTimer));
    ASSERT_EQ(pause->OperandBook()->CurrentPageIndex(), 36);
    auto* timers = static_cast<RuleRowRHSPage*>(pause->OperandBook()->GetCurrentPage());
    // Greying the book disables the operand controls but not the hint text.
    pause->OperandBook()->PlayDead(true);
    EXPECT_FALSE(timers->FirstChoice()->IsThisEnabled());
    EXPECT_TRUE(timers->FindWindow("id_helptext_zero_timer")->IsThisEnabled());
    // The page supplies no bitmaps: any name gives the null bitmap.
    EXPECT_TRUE(timers->GetBitmapResource("anything").IsSameAs(wxNullBitmap));

    // Another counter chosen for a random number: its limits are shown.
    RuleComponentRowPanel* random = host.NewRow(4, true, &w.x);
    random->PlaceFormStateOntoGUI(ParameterAction("Score", ParameterType::Counter, RuleCode::ParamRandomCounter));
    // The limit labels follow the chosen counter and change from Score's 1 and 9 to Range's -5 and
    // 5.
    Edit(random, "rule_rhs_choice1", "Range");
    EXPECT_EQ(Seen(Control(random, "min")), "-5");
    EXPECT_EQ(Seen(Control(random, "max")), "5");
}

// Picking a left-side parameter shows the page of its type. The row's toggle then switches to page
// 0, which compares with another parameter of that type.
TEST_F(ParameterPages, APickedParameterShowsThePageOfItsTypeAndTheToggleTheComparableOnes)
{
    struct Pick
    {
        // Offset from SubmenuFirstId::ScalarParameters for the pick. Here 0 is Score, 2 Clock, 3
        // Answer and 4 Note.
        int index;  // in the experiment's parameters
        // Page expected right after the pick: counter number, timer, response or text.
        int page;
        Controls shown;
        // Page expected after the toggle.
        int comparisonPage;  // with another parameter on the right side
        // Controls checked on the comparison page. The timer keeps "<|>" as its operators there.
        Controls comparable;
    };
    const std::vector<Pick> picks = {
        {0, 2, {{"rule_rhs_choice1", "=|<|> -> ="}}, 0, {{"rule_rhs_choice2", "Bonus|Lives|Range -> Bonus"}}},
        {2,
         3,
         {{"rule_rhs_choice1", "<|> -> <"}, {"rule_rhs_choice2", "milliseconds|seconds|minutes -> milliseconds"}},
         0,
         {{"rule_rhs_choice1", "<|> -> <"}, {"rule_rhs_choice2", "Lap -> Lap"}}},
        {3,
         29,
         {{"rule_rhs_choice1", "is|is not -> is"}},
         0,
         {{"rule_rhs_choice2", "(No comparable parameters) -> (No comparable parameters)"}}},
        {4,
         5,
         {{"rule_rhs_field1", ""}},
         0,
         {{"rule_rhs_choice1",
           "contains|does not contain|begins with|ends with|is equal to|is not equal to -> contains"},
          {"rule_rhs_choice2", "Other -> Other"}}},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.index);
        TestSupport::ClearLog();
        RuleComponentRowPanel* row = host.NewRow(4, false, &w.x);
        // A pick alone must log nothing, just as the toggle must not.
        PickLeftSide(row, SubmenuFirstId::ScalarParameters + p.index);
        EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), p.page);
        for (const auto& [name, expected] : p.shown) EXPECT_EQ(Seen(Control(row, name)), expected) << name;

        // The toggle switches the right side to another parameter.
        PickRowMenu(row, row->ToggleId());
        EXPECT_EQ(row->OperandBook()->CurrentPageIndex(), p.comparisonPage);
        for (const auto& [name, expected] : p.comparable) EXPECT_EQ(Seen(Control(row, name)), expected) << name;
        EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    }

    // With another parameter on the right: a left side without comparable ones greys
    // the list out, the next one with some lists them, usable, the first one chosen.
    RuleComponentRowPanel* compared = host.NewRow(4, false, &w.x);
    PickLeftSide(compared, SubmenuFirstId::ScalarParameters + 3);  // "Answer"
    PickRowMenu(compared, compared->ToggleId());
    // The same control is checked again after the next pick, so the page must keep it rather than
    // build a new one.
    auto* others = dynamic_cast<wxChoice*>(Control(compared, "rule_rhs_choice2"));
    ASSERT_NE(others, nullptr);
    // Answer is the only response parameter, so there is nothing to compare it with.
    EXPECT_FALSE(others->IsThisEnabled());
    // Picking Score while on the comparison page keeps page 0 and fills the list with the other
    // counters.
    PickLeftSide(compared, SubmenuFirstId::ScalarParameters + 0);  // "Score"
    ASSERT_EQ(compared->OperandBook()->CurrentPageIndex(), 0);
    EXPECT_TRUE(others->IsThisEnabled());
    // The list is usable again, with its first item chosen.
    EXPECT_EQ(Seen(others), "Bonus|Lives|Range -> Bonus");
    ExpressionFromGUI againstBonus;
    compared->PlaceRowGUIStateOntoThisForm(againstBonus);
    // name holds the left parameter and text the one compared with.
    EXPECT_EQ(againstBonus.name, "Score");
    EXPECT_EQ(againstBonus.text, "Bonus");

    // A timer picked by hand, its unit and number chosen: what the row stores.
    RuleComponentRowPanel* row = host.NewRow(4, false, &w.x);
    // Offset 2 is Clock, which opens the timer page with milliseconds chosen.
    PickLeftSide(row, SubmenuFirstId::ScalarParameters + 2);
    Edit(row, "rule_rhs_choice1", ">");
    Edit(row, "rule_rhs_choice2", "seconds");
    TypeInto(row, "rule_rhs_field1", "45");
    ExpressionFromGUI stored;
    row->PlaceRowGUIStateOntoThisForm(stored);
    // The typed 45 is stored unconverted, and only the seconds prefix marks its unit.
    ExpressionFromGUI expected =
        WithFlags(ParameterCriterion("Clock", ParameterType::Timer, RuleCode::OpGreater, RuleCode::RhsNumber, 45),
                  wxString(TIMEUNITS_SECS) + TIMER_EXPR_503);
    EXPECT_TRUE(stored == expected) << "expected " << Summarise(expected) << "\nfrom row " << Summarise(stored);
}
