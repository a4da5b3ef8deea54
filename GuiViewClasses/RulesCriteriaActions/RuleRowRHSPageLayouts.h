#pragma once
// The operand pages of a rule row's operand book, each described in one place: its
// name (RhsPage) and the ids of its controls here, and its row in the table of pages
// (RhsPageRows in RuleRowRHSPageLayouts.cpp): its label in the book, its controls left
// to right, which of them the book greys out, its operator filler and what it lists
// from the experiment. The one page class (RuleRowRHSPage) and the book are made from
// these; the menu rows name the page of their item (RuleMenuTables.cpp), and a pick in
// a submenu names its own.

#include <wx/defs.h>

#include <vector>

class wxChoice;

namespace Vantrel {

// The pages by what they hold. The names number themselves in this order: they are
// the book's page indexes, which live as long as the book and are stored nowhere.
namespace RhsPage {
enum : int
{
    CompareToParameter,  // a parameter compared with another parameter
    NoOperand,           // nothing, or the trial subset's settings link
    CompareToNumber,
    CompareToTime,  // a number of milliseconds (or seconds, minutes)
    CompareToPercentage,
    CompareToText,
    CompareToTag,
    CompareToLevel,
    ResetParameter,
    StoreResponse,
    StoreTypedText,
    SetText,
    AppendText,
    SetCounter,
    IncrementCounter,
    DecrementCounter,
    RandomCounter,
    ClearCollection,
    AddTrialToCollection,
    ExitBlock,
    PresentBlock,
    PresentEvent,
    NextLevel,
    PreviousLevel,
    SetLevel,
    BackgroundColour,
    SetTrialTag,
    SetTagOnAllTrialsInBlock,
    Message,  // a text that tells what the pick does or why it cannot be used
    CompareToResponse,
    CompareToCollection,
    SetTextFromParameter,
    AppendTextFromParameter,
    SetCounterFromParameter,
    IncrementCounterFromParameter,
    DecrementCounterFromParameter,
    Timer,
    Count,        // how many pages there are
    None = 99999  // what a menu id without a page asks for: the book shows NoOperand
};
}  // namespace RhsPage

// The ids of the pages' controls: the row binds its handlers to them, the book its
// handler of the settings link. A control of the same meaning has the same id on every
// page that holds it. Window ids, clear of the row's own (RuleComponentRowPanel).
namespace RhsControl {
enum : int
{
    ID_OPERATOR = 10114,
    ID_NUMBER = 10157,
    ID_TEXT = 10142,
    ID_COMPARED_PARAMETER = 10110,  // the parameter a parameter is compared with
    ID_SETTINGS_LINK = 10120,       // the trial subset's or the collection function's settings
    ID_UNITS = 10122,
    ID_LEVEL = 10132,
    ID_ANY_PARAMETER = 10135,
    ID_RESPONSE_PARAMETER = 10137,
    ID_TEXT_PARAMETER = 10139,
    ID_COUNTER = 10152,
    ID_COUNTER_MIN = 10170,
    ID_COUNTER_MAX = 10171,
    ID_COLLECTION = 10173,
    ID_BLOCK = 10178,
    ID_EVENT = 10180,
    ID_TRIAL_VARIABLE = 10186,
    ID_LEVEL_SETTING = 10223,
    ID_COLOUR = 10043,
    ID_RESPONSE = 10126,
    ID_TAG_SET = 10228,
    ID_TAG = 10229,
    ID_SOURCE_TEXT_PARAMETER = 10539,  // the parameter a text parameter takes its value from
    ID_SOURCE_COUNTER = 10552,         // the counter a counter takes its value from
    ID_TIMER = 11000,
    ID_ZERO_TIMER_HINT = 10125
};
}  // namespace RhsControl

struct RhsControlLayout
{
    enum class Kind
    {
        Link,
        Choice,
        Field,
        Label,
        Spacer,
        Picker
    };
    // Which member of the page the control becomes.
    enum class Role
    {
        None,
        Choice1,
        Choice2,
        Field,
        Link,
        Picker,
        Message,
        FixedUnits,
        MinLabel,
        MaxLabel
    };
    explicit RhsControlLayout(Kind kind_, int id_ = wxID_ANY, const char* text_ = "")
        : kind(kind_), id(id_), text(text_)
    {}

    Kind kind;
    int id = wxID_ANY;
    const char* text = "";  // label, initial value, or the selected item
    std::vector<const char*> items;
    const char* name = "";
    int flags = 0;  // sizer sides
    int border = 0;
    int width = -1;  // fields and spacers
    int height = -1;
    int proportion = 0;
    Role role = Role::None;
    bool registered = false;
    bool grey = false;
    bool inLimitsSizer = false;
    bool listsElements = false;  // a choice of the experiment's elements, by their ids
};

struct RhsPageLayout
{
    enum class Refill
    {
        None,
        Parameters,       // of parameterType; -1: every kind but collections
        BoundedCounters,  // counters with both limits
        Elements,         // of elementType (events: non-list ones only)
        LevelAction,      // trial levels, then the book fills the levels
        TagAction,        // tag sets, then the book fills the tags of page tagPage (an RhsPage)
        Responses,        // responses, then "unset (no stored response)"
        BothParameters    // both lists: of parameterType
    };
    const char* label = "";  // the book's label of the page, untranslated
    std::vector<RhsControlLayout> controls;
    void (*filler)(wxChoice*) = nullptr;
    Refill refill = Refill::None;
    int parameterType = -1;
    int elementType = -1;
    int tagPage = -1;
};

// The description of a page of the operand book (RhsPage), from the one table of
// pages; an empty one for a number that names no page.
const RhsPageLayout& RhsPageLayoutFor(int page);

}  // namespace Vantrel
