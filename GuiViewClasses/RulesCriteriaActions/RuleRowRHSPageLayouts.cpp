#include "RuleRowRHSPageLayouts.h"

#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "RuleRowRHSPanels.h"
#include "RuleRowRHSPages.h"
#include "RulesHelperMappings.h"

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/VTElementType.h>

#include <wx/intl.h>
#include <wx/sizer.h>

#include <map>
#include <utility>

namespace Vantrel {

namespace {

using C = RhsControlLayout;
using K = RhsControlLayout::Kind;
using R = RhsControlLayout::Role;
using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;
using Id = RuleRowRHSPageBase;

constexpr int kCentre = wxALIGN_CENTER_VERTICAL;

C Link(const char* label, int flags, int border, bool registered)
{
    C c{K::Link, RuleRowRHSChoiceBookWithHiddenCtrl::kSettingsLinkId, label};
    c.name = "settings_hyperlink";
    c.flags = flags;
    c.border = border;
    c.role = R::Link;
    c.registered = registered;
    return c;
}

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

C Operator(std::vector<const char*> items, const char* selected, bool registered = true)
{
    return Choice(Id::ID_OPERATOR, std::move(items), selected, "rule_rhs_choice1", R::Choice1, wxRIGHT, 2, registered);
}

// A list of the experiment's content with its one placeholder item.
C List(int id, const char* placeholder, const char* name = "rule_rhs_choice1", R role = R::Choice1)
{
    return Choice(id, {placeholder}, placeholder, name, role, wxRIGHT, 2);
}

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

C Label(const char* text, int flags, int border, R role = R::None, int id = wxID_STATIC, const char* name = "")
{
    C c{K::Label, id, text};
    c.flags = flags;
    c.border = border;
    c.role = role;
    c.name = name;
    return c;
}

C Grey(C c)
{
    c.grey = true;
    return c;
}

// The counter limits: read-only grey text in a sizer of their own.
C Limits(C c)
{
    c.inLimitsSizer = true;
    return Grey(c);
}

C Registered(C c)
{
    c.registered = true;
    return c;
}

C Spacer(int width, int height, int border = 0)
{
    C c{K::Spacer};
    c.width = width;
    c.height = height;
    c.flags = wxALL;
    c.border = border;
    return c;
}

// A page whose only control is a hint that tells where to begin.
RhsPageLayout Hint(const char* text, bool grey, int flags)
{
    RhsPageLayout s;
    C label = Label(text, flags, 5);
    label.grey = grey;
    s.controls = {label};
    return s;
}

RhsPageLayout ParameterList(int id, const char* placeholder, int type, std::vector<C> rest = {})
{
    RhsPageLayout s;
    s.controls = {List(id, placeholder)};
    for (C& c : rest) s.controls.push_back(c);
    s.refill = RhsPageLayout::Refill::Parameters;
    s.parameterType = type;
    return s;
}

RhsPageLayout ElementList(int id, const char* placeholder, int elementType)
{
    RhsPageLayout s;
    s.controls = {List(id, placeholder)};
    s.refill = RhsPageLayout::Refill::Elements;
    s.elementType = elementType;
    return s;
}

// The parameter actions whose value is another parameter: target, word, source.
RhsPageLayout ParameterFromParameter(int targetId, const char* placeholder, const char* word, int sourceId, int type)
{
    RhsPageLayout s;
    s.controls = {List(targetId, placeholder), Label(word, wxLEFT | wxRIGHT, 5),
                  Choice(sourceId, {}, "", "rule_rhs_choice2", R::Choice2, wxRIGHT, 2)};
    s.refill = RhsPageLayout::Refill::BothParameters;
    s.parameterType = type;
    return s;
}

RhsPageLayout TagAction(const char* placeholder, int tagPage)
{
    RhsPageLayout s;
    s.controls = {Label("from set", wxRIGHT, 5), List(Id::ID_TAG_SET, placeholder), Label("to", wxLEFT | wxRIGHT, 5),
                  List(Id::ID_TAG, placeholder, "rule_rhs_choice2", R::Choice2)};
    s.refill = RhsPageLayout::Refill::TagAction;
    s.tagPage = tagPage;
    return s;
}

RhsPageLayout Numeric(const char* link, std::vector<const char*> ops, const char* selected, int spacer, int width,
                      void (*filler)(wxChoice*), std::vector<C> rest = {})
{
    RhsPageLayout s;
    s.controls = {Link(link, wxRIGHT, 5, true), Operator(std::move(ops), selected), Spacer(spacer, 5),
                  Field(Id::ID_NUMBER, "0", width, wxLEFT | wxRIGHT, 1)};
    for (C& c : rest) s.controls.push_back(c);
    s.filler = filler;
    return s;
}

std::map<int, RhsPageLayout> MakeLayouts()
{
    std::map<int, RhsPageLayout> m;
    using P = RhsPageLayout;
    namespace G = RhsPage;
    const char* noCounters = "No Counter Parameters";
    const char* noTexts = "No Text Parameters";

    m[G::CompareToParameter].controls = {
        Operator({"="}, "="), Spacer(5, 5),
        Choice(Id::ID_COMPARED_PARAMETER, {"No Parameters"}, "No Parameters", "rule_rhs_choice2", R::Choice2, 0, 0)};
    m[G::CompareToParameter].filler = Mappings::PrepareChoiceControl_StringFunc;
    m[G::NoOperand].controls = {Link("configure", wxLEFT | wxRIGHT, 5, true), Spacer(5, 5, 5)};
    m[G::CompareToNumber] =
        Numeric("(view subset)", {"=", "<", ">"}, "=", 7, 60, Mappings::PrepareChoiceControl_EqGtLt);
    m[G::CompareToTime] = Numeric("(view subset)", {"<", ">"}, "<", 5, 60, Mappings::PrepareChoiceControl_GtLt,
                                  {Spacer(5, 5),
                                   Choice(Id::ID_UNITS, {"milliseconds", "seconds", "minutes"}, "milliseconds",
                                          "rule_rhs_choice2", R::Choice2, wxLEFT | wxRIGHT, 2),
                                   Registered(Label("milliseconds", wxRIGHT, 5, R::FixedUnits))});
    m[G::CompareToPercentage] = Numeric("(view subset)", {"<", ">"}, "<", 5, 40, Mappings::PrepareChoiceControl_GtLt,
                                        {Registered(Label(" %", wxRIGHT, 5))});
    m[G::CompareToText].controls = {
        Operator({"contains", "does not contain", "begins with", "ends with", "is equal to"}, "contains"), Spacer(5, 5),
        Field(Id::ID_TEXT, "", -1, wxLEFT | wxRIGHT, 1)};
    m[G::CompareToText].controls.back().proportion = 1;
    m[G::CompareToText].filler = Mappings::PrepareChoiceControl_StringFunc;
    m[G::CompareToTag].controls = {
        Operator({"is", "is not"}, "is"), Spacer(5, 5),
        Choice(Id::ID_TAG, {"Same as That of Previous Trial", "------ [sep.]", "[List  tags]"},
               "Same as That of Previous Trial", "rule_rhs_choice2", R::Choice2, wxRIGHT, 2)};
    m[G::CompareToTag].filler = Mappings::PrepareChoiceControl_SetNotSet;
    m[G::CompareToLevel].controls = {
        Operator({"is", "is not"}, "is"), Spacer(5, 5),
        Choice(Id::ID_LEVEL, {}, "", "rule_rhs_not_yet_using_autoname_feature_here", R::Choice2, wxRIGHT, 2)};
    m[G::CompareToLevel].filler = Mappings::PrepareChoiceControl_IsIsNot;
    m[G::ResetParameter] = ParameterList(Id::ID_ANY_PARAMETER, "No Parameters", -1);
    m[G::StoreResponse] = ParameterList(Id::ID_RESPONSE_PARAMETER, "No Response Parameters", ParameterType::Response);
    m[G::StoreResponse].controls.insert(m[G::StoreResponse].controls.begin(), Label("in parameter", wxRIGHT, 5));
    m[G::StoreTypedText] = ParameterList(Id::ID_TEXT_PARAMETER, noTexts, ParameterType::Text);
    m[G::StoreTypedText].controls.insert(m[G::StoreTypedText].controls.begin(), Label("in parameter", wxRIGHT, 5));
    m[G::StoreTypedText].controls.back().flags = 0;
    for (int page : {G::SetText, G::AppendText}) {
        C text = Field(Id::ID_TEXT, "", -1, wxLEFT, 1);
        m[page] = ParameterList(Id::ID_TEXT_PARAMETER, noTexts, ParameterType::Text,
                                {Label(page == G::SetText ? "to" : "this string:", wxLEFT | wxRIGHT, 5), text});
    }
    m[G::SetCounter] = ParameterList(Id::ID_COUNTER, noCounters, ParameterType::Counter,
                                     {Label("to", wxLEFT | wxRIGHT, 5), Field(Id::ID_NUMBER, "0", 50, wxLEFT, 1)});
    m[G::IncrementCounter] =
        ParameterList(Id::ID_COUNTER, noCounters, ParameterType::Counter,
                      {Label("by", wxLEFT | wxRIGHT, 5), Field(Id::ID_NUMBER, "1", 50, wxLEFT | wxTOP, 1)});
    m[G::DecrementCounter] =
        ParameterList(Id::ID_COUNTER, noCounters, ParameterType::Counter,
                      {Label("by", wxLEFT | wxRIGHT, 5), Field(Id::ID_NUMBER, "1", 50, wxLEFT, 1)});
    m[G::RandomCounter].controls = {Label("to", wxRIGHT, 5),
                                    List(Id::ID_COUNTER, "No Bounded Counters"),
                                    Limits(Label("(between ", wxLEFT, 5)),
                                    Limits(Label("??min??", 0, 0, R::MinLabel, Id::ID_COUNTER_MIN)),
                                    Limits(Label(" and ", 0, 0)),
                                    Limits(Label("??max??", 0, 0, R::MaxLabel, Id::ID_COUNTER_MAX)),
                                    Limits(Label(")", wxTOP | wxBOTTOM, 5)),
                                    Limits(Spacer(5, 5, 5))};
    m[G::RandomCounter].controls.back().proportion = 1;
    m[G::RandomCounter].refill = P::Refill::BoundedCounters;
    m[G::RandomCounter].parameterType = ParameterType::Counter;
    m[G::ClearCollection] = ParameterList(Id::ID_COLLECTION, "No Trial Collections", ParameterType::Collection);
    m[G::AddTrialToCollection] = m[G::ClearCollection];
    m[G::ExitBlock] = Hint("Skip remaining trials. Block rules determine next location.", true, wxRIGHT);
    m[G::PresentBlock] = ElementList(Id::ID_BLOCK, "No Blocks", ElementType::Block);
    m[G::PresentEvent] = ElementList(Id::ID_EVENT, "No Non-List Events", ElementType::Event);
    m[G::NextLevel] = ElementList(Id::ID_TRIAL_VARIABLE, "No Trial Levels", ElementType::TrialVariable);
    m[G::PreviousLevel] = m[G::NextLevel];
    m[G::SetLevel].controls = {Label("of", wxRIGHT, 5), List(Id::ID_TRIAL_VARIABLE, "No Trial Levels"),
                               Label("to", wxLEFT | wxRIGHT, 5),
                               List(Id::ID_LEVEL_SETTING, "Random level", "rule_rhs_choice2", R::Choice2)};
    m[G::SetLevel].refill = P::Refill::LevelAction;
    {
        C picker{K::Picker, Id::ID_COLOUR};
        picker.name = "rule_color_picker";
        picker.flags = wxLEFT | wxRIGHT;
        picker.role = R::Picker;
        picker.registered = true;
        m[G::BackgroundColour].controls = {Label("to", wxLEFT | wxRIGHT, 5), picker};
    }
    m[G::SetTrialTag] = TagAction("No Tags", G::SetTrialTag);
    m[G::SetTagOnAllTrialsInBlock] = TagAction("No Trial Tags", G::SetTagOnAllTrialsInBlock);
    m[G::Message] = Hint("The selected LHS cannot be used, due to...", true, wxRIGHT);
    m[G::Message].controls[0].role = R::Message;
    m[G::CompareToResponse].controls = {Operator({"is", "is not"}, "is"), Spacer(5, 5),
                                        Choice(Id::ID_RESPONSE, {"No Responses", "--- [sep.]", "[List]"},
                                               "No Responses", "rule_rhs_choice2", R::Choice2, wxRIGHT, 2)};
    m[G::CompareToResponse].refill = P::Refill::Responses;
    m[G::CompareToResponse].filler = Mappings::PrepareChoiceControl_IsIsNot;
    m[G::CompareToCollection] =
        Numeric("(view subset)", {"<", ">"}, "<", 5, 60, Mappings::PrepareChoiceControl_EqGtLt,
                {Label(" milliseconds", wxRIGHT, 5, R::None, wxID_ANY, "rule_rhs_units_label")});
    m[G::CompareToCollection].controls[0].flags = wxLEFT | wxRIGHT;
    m[G::SetTextFromParameter] =
        ParameterFromParameter(Id::ID_TEXT_PARAMETER, noTexts, "to", Id::ID_SOURCE_TEXT_PARAMETER, ParameterType::Text);
    m[G::AppendTextFromParameter] = ParameterFromParameter(
        Id::ID_TEXT_PARAMETER, noTexts, "this string:", Id::ID_SOURCE_TEXT_PARAMETER, ParameterType::Text);
    for (const auto& [page, word] : {std::make_pair(int(G::SetCounterFromParameter), "to"),
                                     std::make_pair(int(G::IncrementCounterFromParameter), "by"),
                                     std::make_pair(int(G::DecrementCounterFromParameter), "by")})
        m[page] =
            ParameterFromParameter(Id::ID_COUNTER, noCounters, word, Id::ID_SOURCE_COUNTER, ParameterType::Counter);
    m[G::Timer] = ParameterList(Id::ID_TIMER, "No Timer Parameters", ParameterType::Timer,
                                {Grey(Label("(Use \"Reset Parameter\" to zero the timer.)", wxLEFT | wxRIGHT, 5,
                                            R::None, Id::ID_ZERO_TIMER_HINT, "id_helptext_zero_timer"))});
    return m;
}

}  // namespace

const RhsPageLayout& RhsPageLayoutFor(int page)
{
    static const std::map<int, RhsPageLayout> layouts = MakeLayouts();
    static const RhsPageLayout none;
    const auto found = layouts.find(page);
    return found == layouts.end() ? none : found->second;
}

}  // namespace Vantrel
