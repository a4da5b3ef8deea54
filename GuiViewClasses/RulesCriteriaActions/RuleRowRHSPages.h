#pragma once
// The pages of a rule row's operand book, by what they hold: the menu rows name the
// page of their item (RuleMenuTables.cpp), a pick in a submenu names its own, and the
// book makes each page when it is first shown from its description
// (RuleRowRHSPageLayouts.cpp). The numbers are the book's page indexes.

namespace Vantrel {

namespace RhsPage {
enum : int
{
    CompareToParameter = 0,  // a parameter compared with another parameter
    NoOperand = 1,           // nothing, or the trial subset's settings link
    CompareToNumber = 2,
    CompareToTime = 3,  // a number of milliseconds (or seconds, minutes)
    CompareToPercentage = 4,
    CompareToText = 5,
    CompareToTag = 6,
    CompareToLevel = 7,
    ResetParameter = 8,
    StoreResponse = 9,
    StoreTypedText = 10,
    SetText = 11,
    AppendText = 12,
    SetCounter = 13,
    IncrementCounter = 14,
    DecrementCounter = 15,
    RandomCounter = 16,
    ClearCollection = 17,
    AddTrialToCollection = 18,
    ExitBlock = 19,
    PresentBlock = 20,
    PresentEvent = 21,
    NextLevel = 22,
    PreviousLevel = 23,
    SetLevel = 24,
    BackgroundColour = 25,
    SetTrialTag = 26,
    SetTagOnAllTrialsInBlock = 27,
    Message = 28,  // a text that tells what the pick does or why it cannot be used
    CompareToResponse = 29,
    CompareToCollection = 30,
    SetTextFromParameter = 31,
    AppendTextFromParameter = 32,
    SetCounterFromParameter = 33,
    IncrementCounterFromParameter = 34,
    DecrementCounterFromParameter = 35,
    Timer = 36,
    Count = 37,
    None = 99999  // what a menu id without a page asks for: the book shows NoOperand
};
}  // namespace RhsPage

}  // namespace Vantrel
