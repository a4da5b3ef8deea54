#pragma once
// Text typed or imported into a text-based stimulus list, turned into the list's
// items and back, without any window: the cleaning of the lines, the lone-dot rule
// that makes passages, the tokens, the reconciliation that keeps the ids and tags of
// unchanged items, and the digit-only rule of digital-output lists.
//
// One item per line; a line holding a lone "." (trailing blanks aside) separates the
// passages of a list whose items span several lines.

#include <VTCore/VTStimList.h>

#include <wx/string.h>

#include <vector>

namespace Vantrel {

struct CleanedStimlistText
{
    // Trailing blanks gone from every line, lone dots collapsed, leading separators
    // dropped, and with a lone dot the text ends with a separator line.
    wxString text;
    bool loneDotSeen = false;
    // The text held lone dots and nothing else (the cleaned text is then empty).
    bool onlyLoneDots = false;
};

CleanedStimlistText CleanStimlistText(const wxString& value);

// Splits at `separator`: empty tokens between two adjacent separators are kept,
// none is made after a final separator, and an empty text has no token.
std::vector<wxString> SplitStimlistTokens(const wxString& text, const wxString& separator);

// The items of a cleaned text: its passages when it holds a lone dot, else its lines.
std::vector<wxString> StimlistItemTextsOfCleanedText(const CleanedStimlistText& cleaned);

// The items as the text area shows them: each followed by a line break, or, when any
// item spans lines, each followed by a lone-dot line.
wxString StimlistItemsAsText(const std::vector<wxString>& itemTexts);

// True when the text holds a character other than the digits 0 to 9.
bool ContainsCharsInvalidForDigOut(const wxString& text);

// For every token, the position of the item whose text it keeps, or -1 for a new
// item. Tokens take the earliest unmatched item with the same text, so repeated
// texts keep their ids in order.
std::vector<int> MatchTokensToItems(const std::vector<VTStimListItem>& items, const std::vector<wxString>& tokens);

// Makes the list hold one item per token, in token order; items whose text is
// unchanged keep their ids and tags, new texts get fresh ids.
void ReconcileItemsAgainstTokens(VTStimList& list, const std::vector<wxString>& tokens);

// All items of a list, to put back when a change turns out to be invalid.
using StimlistCheckpoint = std::vector<VTStimListItem>;
StimlistCheckpoint TakeStimlistCheckpoint(const VTStimList& list);
void RestoreStimlistCheckpoint(VTStimList& list, const StimlistCheckpoint& checkpoint);

// Digital-output codes: reconciles the tokens, makes an empty code "0" and checks
// that every code holds digits only. Returns the codes that do not (every one of
// them, in list order); when there is any, the list is back as it was.
std::vector<wxString> PutDigOutTokensInList(VTStimList& list, const std::vector<wxString>& tokens);

}  // namespace Vantrel
