#pragma once
// Text typed or imported into a text-based stimulus list, turned into the list's
// items and back, without any window: the cleaning of the lines, the lone-dot rule
// that makes passages, the tokens the list reconciles its items against, and the
// digit-only rule of digital-output lists.
//
// One item per line; a line holding a lone "." (trailing blanks aside) separates the
// passages of a list whose items span several lines.

#include <VTCore/VTStimList.h>

#include <wx/string.h>
#include <wx/tokenzr.h>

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

// The tokenizer that splits text into items: empty tokens between two adjacent
// separators are kept, none is made after a final separator, and an empty text has
// no token.
wxStringTokenizer StimlistTokenizer(const wxString& text, const wxString& separator);
std::vector<wxString> SplitStimlistTokens(const wxString& text, const wxString& separator);

// The items of a cleaned text: its passages when it holds a lone dot, else its lines.
wxStringTokenizer ItemTokenizerOfCleanedText(const CleanedStimlistText& cleaned);
std::vector<wxString> StimlistItemTextsOfCleanedText(const CleanedStimlistText& cleaned);

// The items as the text area shows them: each followed by a line break, or, when any
// item spans lines, each followed by a lone-dot line.
wxString StimlistItemsAsText(const std::vector<wxString>& itemTexts);

// A document holds at most kMaxDocumentListEntries items of a list: true when
// `count` items fit; else `message` says how many there would be and the limit.
bool StimlistItemCountFits(std::size_t count, wxString& message);

// True when the text holds a character other than the digits 0 to 9.
bool ContainsCharsInvalidForDigOut(const wxString& text);

// A code a digital-output list refuses: the line it stands on (from 1) and why.
struct RefusedDigOutCode
{
    wxString code;
    std::size_t line = 0;
    // The code holds other characters than digits; else it is no byte.
    bool notDigits = false;

    // "Line 3: "1.5" is invalid: ..."
    wxString Message() const;
};

// Digital-output codes: the list takes the tokens (unchanged codes keep their ids
// and tags), an empty code becomes "0", and every code must be one a run writes
// (DigitalOutputCodeOf: a whole number from 0 to 255). Returns the codes that are not (every one of them, in list order);
// when there is any, the list is back as it was.
std::vector<RefusedDigOutCode> PutDigOutTokensInList(VTStimList& list, wxStringTokenizer& tokens);

}  // namespace Vantrel
