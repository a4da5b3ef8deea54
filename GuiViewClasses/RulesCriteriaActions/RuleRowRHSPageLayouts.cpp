/*
 * Builds the description of every operand page from small value-building helpers and serves it by
 * page index. Each helper takes an RhsControlLayout by value, sets a few fields and returns it, so
 * wrappers nest, as in Limits(Label(...)). RhsPageRows lists one row per page, and MakeLayouts
 * turns those rows into a map keyed by page, copying each row's label into its layout.
 * RhsPageLayoutFor builds that map once, on its first call, and answers every later call from it.
 */
#include "RuleRowRHSPageLayouts.h"

#include "RulesHelperMappings.h"

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/VTElementType.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>

#include <map>
#include <utility>

namespace Vantrel {

namespace {

using C = RhsControlLayout;
using K = RhsControlLayout::Kind;
using R = RhsControlLayout::Role;
using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;
namespace Id = RhsControl;

// The settings link always gets ID_SETTINGS_LINK, whatever its label, so the book's single link
// handler catches clicks from every page that holds one.
C Link(const char* label, int flags, int border, bool registered)
{
    C c{K::Link, Id::ID_SETTINGS_LINK, label};
    c.name = "settings_hyperlink";
    c.flags = flags;
    c.border = border;
    c.role = R::Link;
    c.registered = registered;
    return c;
}

// `selected` goes into `text`, the item shown at first. `registered` defaults to true, so every
// choice is greyed out with the page unless a caller passes false.
C Choice(int id, std::vector<const char*> items, const char* selected, const char* name, R role, int flags, int border,
         bool registered = true)
{
    C c{K::Choice, id, selected};
    c.items = std::move(items);
    c.name = name;
    c.role = role;
    c.flags = flags;
    c.border = border;
    c.registered = registered;
    return c;
}

// Every page's operator uses the same id, name and role (Choice1), so the row can bind one handler
// for all of them.
C Operator(std::vector<const char*> items, const char* selected, bool registered = true)
{
    return Choice(Id::ID_OPERATOR, std::move(items), selected, "rule_rhs_choice1", R::Choice1, wxRIGHT, 2, registered);
}

// A list of the experiment's content with its one placeholder item.
C List(int id, const char* placeholder, const char* name = "rule_rhs_choice1", R role = R::Choice1)
{
    // The placeholder is both the only item and the selection. For example, List(ID_COUNTER, "No
    // Counter Parameters") shows that text until the book refills the list from the experiment.
    return Choice(id, {placeholder}, placeholder, name, role, wxRIGHT, 2);
}

// `initial` becomes the field's starting text, as in "0" for number fields and "1" for increments.
// `width` is a fixed width, and -1 is passed for fields that stretch or take their default width.
C Field(int id, const char* initial, int width, int flags, int border, bool registered = true)
{
    C c{K::Field, id, initial};
    c.name = "rule_rhs_field1";
    c.width = width;
    c.flags = flags;
    c.border = border;
    c.role = R::Field;
    c.registered = registered;
    return c;
}

// Labels default to wxID_STATIC and to `registered` false, so they are not greyed out unless
// wrapped in Registered. Only labels the book fills (min, max, units, message) get a role or a
// real id.
C Label(const char* text, int flags, int border, R role = R::None, int id = wxID_STATIC, const char* name = "")
{
    C c{K::Label, id, text};
    c.flags = flags;
    c.border = border;
    c.role = role;
    c.name = name;
    return c;
}

// Marks the control as read-only grey text. This is separate from `registered`, which concerns the
// book's greying out of the whole page.
C Grey(C c)
{
    c.grey = true;
    return c;
}

// The counter limits: read-only grey text in a sizer of their own.
C Limits(C c)
{
    // Everything wrapped here is placed in the counter-limits sizer, so the book can hide or show
    // the limits as one group.
    c.inLimitsSizer = true;
    return Grey(c);
}

// A list of the experiment's elements of one type, each with its id.
C RhsElements(C c)
{
    // With this flag the choice lists elements by their ids. A stored element the experiment lacks
    // then still gets its own "missing" item, even while the list is empty.
    c.listsElements = true;
    return c;
}

C Registered(C c)
{
    // Opts in a control whose builder does not register it by default, such as the fixed
    // "milliseconds" label or the " %" label.
    c.registered = true;
    return c;
}

// Spacers have no id and no role. wxALL with a border of 0 adds no margin unless a border is
// given.
C Spacer(int width, int height, int border = 0)
{
    C c{K::Spacer};
    c.width = width;
    c.height = height;
    c.flags = wxALL;
    c.border = border;
    return c;
}

C RhsStretched(C c)
{
    // A proportion of 1 lets the control take the row's spare width in its sizer. Examples are the
    // text field on CompareToText and the trailing spacer after the counter limits.
    c.proportion = 1;
    return c;
}

// Replaces the flags outright rather than adding to them. StoreTypedText uses it with 0 to drop
// the shared text list's right border.
C RhsFlags(C c, int flags)
{
    c.flags = flags;
    return c;
}

// A null filler means the page has no operator choice for the book to prepare.
RhsPageLayout RhsLayout(std::vector<C> controls, void (*filler)(wxChoice*) = nullptr)
{
    RhsPageLayout s;
    s.controls = std::move(controls);
    s.filler = filler;
    return s;
}

// Only the refill kind and parameter type change; the controls and the filler are kept. A type of
// -1 with Refill::Parameters lists every parameter kind except collections.
RhsPageLayout RhsRefilled(RhsPageLayout s, RhsPageLayout::Refill refill, int parameterType = -1)
{
    s.refill = refill;
    s.parameterType = parameterType;
    return s;
}

// A page whose only control is a grey text that tells what the pick does.
RhsPageLayout RhsHint(const char* text, R role = R::None) { return RhsLayout({Grey(Label(text, wxRIGHT, 5, role))}); }

// A list of parameters (of parameterType; -1: every kind but collections), then `rest`.
RhsPageLayout ParameterList(C list, int type, std::vector<C> rest = {})
{
    // The list always comes first, and `rest` follows in its given order, because controls are
    // laid out left to right.
    std::vector<C> controls{std::move(list)};
    for (C& c : rest) controls.push_back(std::move(c));
    return RhsRefilled(RhsLayout(std::move(controls)), RhsPageLayout::Refill::Parameters, type);
}

RhsPageLayout ElementList(int id, const char* placeholder, int elementType)
{
    // RhsRefilled sets only the refill and the parameter type, so the element type is set
    // afterwards on the result.
    RhsPageLayout s = RhsRefilled(RhsLayout({RhsElements(List(id, placeholder))}), RhsPageLayout::Refill::Elements);
    s.elementType = elementType;
    return s;
}

// The parameter actions whose value is another parameter: target, word, source.
RhsPageLayout ParameterFromParameter(int targetId, const char* placeholder, const char* word, int sourceId, int type)
{
    // The source choice starts with no items and an empty selection. Under Refill::BothParameters
    // the book fills both lists with parameters of the same `type`.
    return RhsRefilled(RhsLayout({List(targetId, placeholder), Label(word, wxLEFT | wxRIGHT, 5),
                                  Choice(sourceId, {}, "", "rule_rhs_choice2", R::Choice2, wxRIGHT, 2)}),
                       RhsPageLayout::Refill::BothParameters, type);
}

RhsPageLayout TagAction(const char* placeholder, int tagPage)
{
    // Both the tag-set list and the tag list are element lists. `tagPage` is the page whose tags
    // the book fills after a set is picked, and each caller passes its own page.
    RhsPageLayout s =
        RhsRefilled(RhsLayout({Label("from set", wxRIGHT, 5), RhsElements(List(Id::ID_TAG_SET, placeholder)),
                               Label("to", wxLEFT | wxRIGHT, 5),
                               RhsElements(List(Id::ID_TAG, placeholder, "rule_rhs_choice2", R::Choice2))}),
                    RhsPageLayout::Refill::TagAction);
    s.tagPage = tagPage;
    return s;
}

RhsPageLayout Numeric(const char* link, std::vector<const char*> ops, const char* selected, int spacer, int width,
                      void (*filler)(wxChoice*), std::vector<C> rest = {})
{
    // Controls run in a fixed order: the registered link, the operator, a spacer of width
    // `spacer`, the number field starting at "0", then `rest`. The link is therefore always
    // controls[0].
    std::vector<C> controls{Link(link, wxRIGHT, 5, true), Operator(std::move(ops), selected), Spacer(spacer, 5),
                            Field(Id::ID_NUMBER, "0", width, wxLEFT | wxRIGHT, 1)};
    for (C& c : rest) controls.push_back(std::move(c));
    return RhsLayout(std::move(controls), filler);
}

C RhsColourPicker()
{
    // The picker has no item text. It is registered, so the book can grey it out.
    C picker{K::Picker, Id::ID_COLOUR};
    picker.name = "rule_color_picker";
    picker.flags = wxLEFT | wxRIGHT;
    picker.role = R::Picker;
    picker.registered = true;
    return picker;
}

// A row keeps the label apart from the layout, and MakeLayouts copies it into the layout's own
// label.
struct RhsPageRow
{
    int page;           // an RhsPage
    const char* label;  // the book's label of the page (untranslated)
    RhsPageLayout layout;
};

// Every page of the operand book, one row each: a new page is a new RhsPage name and
// its row here.
std::vector<RhsPageRow> RhsPageRows()
{
    namespace G = RhsPage;
    using P = RhsPageLayout::Refill;
    // These placeholders and the two lists below are shared by several rows. Each row gets its own
    // copy, because the table holds values.
    const char* noCounters = "No Counter Parameters";
    const char* noTexts = "No Text Parameters";
    const C counter = List(Id::ID_COUNTER, noCounters);
    const C textParameter = List(Id::ID_TEXT_PARAMETER, noTexts);
    RhsPageLayout randomCounter = RhsRefilled(
        RhsLayout({Label("to", wxRIGHT, 5), List(Id::ID_COUNTER, "No Bounded Counters"),
                   Limits(Label("(between ", wxLEFT, 5)),
                   Limits(Label("??min??", 0, 0, R::MinLabel, Id::ID_COUNTER_MIN)), Limits(Label(" and ", 0, 0)),
                   Limits(Label("??max??", 0, 0, R::MaxLabel, Id::ID_COUNTER_MAX)),
                   Limits(Label(")", wxTOP | wxBOTTOM, 5)), RhsStretched(Limits(Spacer(5, 5, 5)))}),
        P::BoundedCounters, ParameterType::Counter);
    // The same description serves ClearCollection and AddTrialToCollection.
    const RhsPageLayout collection =
        ParameterList(List(Id::ID_COLLECTION, "No Trial Collections"), ParameterType::Collection);
    // Shared by NextLevel and PreviousLevel: one element list of trial levels.
    const RhsPageLayout trialVariable =
        ElementList(Id::ID_TRIAL_VARIABLE, "No Trial Levels", ElementType::TrialVariable);
    // Built like the time page, but the units are a fixed " milliseconds" label with a name, and
    // there is no units choice.
    RhsPageLayout compareToCollection =
        Numeric("(view subset)", {"<", ">"}, "<", 5, 60, Mappings::PrepareChoiceControl_EqGtLt,
                {Label(" milliseconds", wxRIGHT, 5, R::None, wxID_ANY, "rule_rhs_units_label")});
    // controls[0] is the link that Numeric puts first. On this page alone it gets a left border as
    // well as a right one.
    compareToCollection.controls[0].flags = wxLEFT | wxRIGHT;
    // Rows may appear in any order because MakeLayouts keys them by page. Equal labels, such as
    // "Set text parameter" on SetText and SetTextFromParameter, do not clash.
    return {
        {G::CompareToParameter, "Compare to Parameter",
         RhsLayout({Operator({"="}, "="), Spacer(5, 5),
                    Choice(Id::ID_COMPARED_PARAMETER, {"No Parameters"}, "No Parameters", "rule_rhs_choice2",
                           R::Choice2, 0, 0)},
                   Mappings::PrepareChoiceControl_StringFunc)},
        {G::NoOperand, "No RHS Operand", RhsLayout({Link("configure", wxLEFT | wxRIGHT, 5, true), Spacer(5, 5, 5)})},
        {G::CompareToNumber, "Compare to Number",
         Numeric("(view subset)", {"=", "<", ">"}, "=", 7, 60, Mappings::PrepareChoiceControl_EqGtLt)},
        {G::CompareToTime, "Compare to Reaction Time",
         Numeric("(view subset)", {"<", ">"}, "<", 5, 60, Mappings::PrepareChoiceControl_GtLt,
                 {Spacer(5, 5),
                  Choice(Id::ID_UNITS, {"milliseconds", "seconds", "minutes"}, "milliseconds", "rule_rhs_choice2",
                         R::Choice2, wxLEFT | wxRIGHT, 2),
                  Registered(Label("milliseconds", wxRIGHT, 5, R::FixedUnits))})},
        {G::CompareToPercentage, "Compare to Percentage",
         Numeric("(view subset)", {"<", ">"}, "<", 5, 40, Mappings::PrepareChoiceControl_GtLt,
                 {Registered(Label(" %", wxRIGHT, 5))})},
        {G::CompareToText, "Compare to String",
         RhsLayout({Operator({"contains", "does not contain", "begins with", "ends with", "is equal to"}, "contains"),
                    Spacer(5, 5), RhsStretched(Field(Id::ID_TEXT, "", -1, wxLEFT | wxRIGHT, 1))},
                   Mappings::PrepareChoiceControl_StringFunc)},
        {G::CompareToTag, "Compare to Trial's Tag",
         RhsLayout({Operator({"is", "is not"}, "is"), Spacer(5, 5),
                    RhsElements(Choice(Id::ID_TAG, {"Same as That of Previous Trial", "------ [sep.]", "[List  tags]"},
                                       "Same as That of Previous Trial", "rule_rhs_choice2", R::Choice2, wxRIGHT, 2))},
                   Mappings::PrepareChoiceControl_SetNotSet)},
        {G::CompareToLevel, "Compare to Trial Variable Level",
         RhsLayout(
             {Operator({"is", "is not"}, "is"), Spacer(5, 5),
              Choice(Id::ID_LEVEL, {}, "", "rule_rhs_not_yet_using_autoname_feature_here", R::Choice2, wxRIGHT, 2)},
             Mappings::PrepareChoiceControl_IsIsNot)},
        {G::ResetParameter, "Reset parameter", ParameterList(List(Id::ID_ANY_PARAMETER, "No Parameters"), -1)},
        {G::StoreResponse, "Store participant's response",
         RhsRefilled(
             RhsLayout({Label("in parameter", wxRIGHT, 5), List(Id::ID_RESPONSE_PARAMETER, "No Response Parameters")}),
             P::Parameters, ParameterType::Response)},
        {G::StoreTypedText, "Store participant's typed text",
         RhsRefilled(RhsLayout({Label("in parameter", wxRIGHT, 5), RhsFlags(textParameter, 0)}), P::Parameters,
                     ParameterType::Text)},
        {G::SetText, "Set text parameter",
         ParameterList(textParameter, ParameterType::Text,
                       {Label("to", wxLEFT | wxRIGHT, 5), Field(Id::ID_TEXT, "", -1, wxLEFT, 1)})},
        {G::AppendText, "Append to text parameter",
         ParameterList(textParameter, ParameterType::Text,
                       {Label("this string:", wxLEFT | wxRIGHT, 5), Field(Id::ID_TEXT, "", -1, wxLEFT, 1)})},
        {G::SetCounter, "Set counter value",
         ParameterList(counter, ParameterType::Counter,
                       {Label("to", wxLEFT | wxRIGHT, 5), Field(Id::ID_NUMBER, "0", 50, wxLEFT, 1)})},
        {G::IncrementCounter, "Increment counter",
         ParameterList(counter, ParameterType::Counter,
                       {Label("by", wxLEFT | wxRIGHT, 5), Field(Id::ID_NUMBER, "1", 50, wxLEFT | wxTOP, 1)})},
        {G::DecrementCounter, "Decrement counter",
         ParameterList(counter, ParameterType::Counter,
                       {Label("by", wxLEFT | wxRIGHT, 5), Field(Id::ID_NUMBER, "1", 50, wxLEFT, 1)})},
        {G::RandomCounter, "Assign random number", randomCounter},
        {G::ClearCollection, "Clear collection", collection},
        {G::AddTrialToCollection, "Add trial to collection", collection},
        {G::ExitBlock, "Exit block", RhsHint("Skip remaining trials. Block rules determine next location.")},
        {G::PresentBlock, "Present block", ElementList(Id::ID_BLOCK, "No Blocks", ElementType::Block)},
        {G::PresentEvent, "Present event", ElementList(Id::ID_EVENT, "No Non-List Events", ElementType::Event)},
        {G::NextLevel, "Increment trial level", trialVariable},
        {G::PreviousLevel, "Decrement trial level", trialVariable},
        {G::SetLevel, "Set trial level",
         RhsRefilled(RhsLayout({Label("of", wxRIGHT, 5), RhsElements(List(Id::ID_TRIAL_VARIABLE, "No Trial Levels")),
                                Label("to", wxLEFT | wxRIGHT, 5),
                                List(Id::ID_LEVEL_SETTING, "Random level", "rule_rhs_choice2", R::Choice2)}),
                     P::LevelAction)},
        {G::BackgroundColour, "Change background color",
         RhsLayout({Label("to", wxLEFT | wxRIGHT, 5), RhsColourPicker()})},
        {G::SetTrialTag, "Set trial's tag (event level only)", TagAction("No Tags", G::SetTrialTag)},
        {G::SetTagOnAllTrialsInBlock, "Set tag on all trials in block",
         TagAction("No Trial Tags", G::SetTagOnAllTrialsInBlock)},
        {G::Message, "MULTI-Purpose Error Text panel",
         RhsHint("The selected LHS cannot be used, due to...", R::Message)},
        {G::CompareToResponse, "Compare to Response",
         RhsRefilled(RhsLayout({Operator({"is", "is not"}, "is"), Spacer(5, 5),
                                RhsElements(Choice(Id::ID_RESPONSE, {"No Responses", "--- [sep.]", "[List]"},
                                                   "No Responses", "rule_rhs_choice2", R::Choice2, wxRIGHT, 2))},
                               Mappings::PrepareChoiceControl_IsIsNot),
                     P::Responses)},
        {G::CompareToCollection, "RHS for Collections Parameters", compareToCollection},
        {G::SetTextFromParameter, "Set text parameter",
         ParameterFromParameter(Id::ID_TEXT_PARAMETER, noTexts, "to", Id::ID_SOURCE_TEXT_PARAMETER,
                                ParameterType::Text)},
        {G::AppendTextFromParameter, "Append to text parameter",
         ParameterFromParameter(Id::ID_TEXT_PARAMETER, noTexts, "this string:", Id::ID_SOURCE_TEXT_PARAMETER,
                                ParameterType::Text)},
        {G::SetCounterFromParameter, "Set counter value",
         ParameterFromParameter(Id::ID_COUNTER, noCounters, "to", Id::ID_SOURCE_COUNTER, ParameterType::Counter)},
        {G::IncrementCounterFromParameter, "Increment counter",
         ParameterFromParameter(Id::ID_COUNTER, noCounters, "by", Id::ID_SOURCE_COUNTER, ParameterType::Counter)},
        {G::DecrementCounterFromParameter, "Decrement counter",
         ParameterFromParameter(Id::ID_COUNTER, noCounters, "by", Id::ID_SOURCE_COUNTER, ParameterType::Counter)},
        {G::Timer, "Timer Parameter",
         ParameterList(List(Id::ID_TIMER, "No Timer Parameters"), ParameterType::Timer,
                       {Grey(Label("(Use \"Reset Parameter\" to zero the timer.)", wxLEFT | wxRIGHT, 5, R::None,
                                   Id::ID_ZERO_TIMER_HINT, "id_helptext_zero_timer"))})},
    };
}

// On a duplicate page, emplace keeps the first row and logs an error. The check after the loop
// then logs every index from 0 to Count-1 that no row described, so such a page falls back to the
// empty description.
std::map<int, RhsPageLayout> MakeLayouts()
{
    std::map<int, RhsPageLayout> layouts;
    // Iterating by non-const reference over the returned temporary is valid, because the range-for
    // keeps it alive. That also lets each layout be moved into the map.
    for (RhsPageRow& row : RhsPageRows()) {
        row.layout.label = row.label;
        if (!layouts.emplace(row.page, std::move(row.layout)).second)
            wxLogError("Operand page %d has two descriptions; the first is used.", row.page);
    }
    for (int page = 0; page < RhsPage::Count; ++page)
        if (!layouts.count(page)) wxLogError("Operand page %d has no description.", page);
    return layouts;
}

}  // namespace

const RhsPageLayout& RhsPageLayoutFor(int page)
{
    // Function-local statics are built once, on the first call, and that first build is
    // thread-safe under C++11. Later calls only look up the map.
    static const std::map<int, RhsPageLayout> layouts = MakeLayouts();
    // A default RhsPageLayout has no controls, an empty label and Refill::None. It is returned for
    // numbers outside the table, such as RhsPage::None.
    static const RhsPageLayout none;
    const auto found = layouts.find(page);
    return found == layouts.end() ? none : found->second;
}

}  // namespace Vantrel
