/*
 * Converts between the text area's text and a list's items. CleanStimlistText normalizes the lines
 * first; ItemTokenizerOfCleanedText then splits the cleaned text into lines or passages, and
 * StimlistItemsAsText goes back the other way. PutDigOutTokensInList reconciles the list with the
 * tokens, checks every code, and restores a checkpoint when any fails.
 */
#include "StimlistTextItems.h"

#include <VTCore/DigitalOutputCode.h>
#include <VTCore/ElementDocumentText.h>

#include <wx/intl.h>

namespace Vantrel {

namespace {

const wxString kLineSeparator = "\n";
const wxString kPassageSeparator = ".";
// Stands for a separator line while passages are split; no one types it.
const wxString kPassageBreak = wxString(wxUniChar(0x05));

}  // namespace

// E.g. a blank, ., ., b: trailing blanks go, the second dot collapses, giving a, ., b with a line
// break after each; a lone dot was seen, so a final separator line is added.
CleanedStimlistText CleanStimlistText(const wxString& value)
{
    CleanedStimlistText cleaned;
    bool previousWasDot = false;
    wxString result;
    for (wxString line : SplitStimlistTokens(value, kLineSeparator)) {
        line.Trim(true);
        // Only trailing blanks are trimmed, so a dot with leading blanks is an ordinary item.
        if (line == kPassageSeparator) {
            cleaned.loneDotSeen = true;
            // Consecutive separators are one separator.
            if (previousWasDot) continue;
            previousWasDot = true;
        } else {
            previousWasDot = false;
        }
        result << line << kLineSeparator;
    }
    if (!cleaned.loneDotSeen) {
        // A final line break survives only when the user typed one.
        if (!value.EndsWith(kLineSeparator) && result.EndsWith(kLineSeparator)) result.RemoveLast();
        cleaned.text = result;
        return cleaned;
    }
    const wxString leadingSeparator = kPassageSeparator + kLineSeparator;
    while (result.StartsWith(leadingSeparator)) result.erase(0, leadingSeparator.length());
    // E.g. two lone-dot lines leave one separator, which the stripping above removes, so nothing
    // remains.
    if (result.empty()) {
        cleaned.onlyLoneDots = true;
    } else if (result.EndsWith(kLineSeparator + kPassageSeparator)) {
        result << kLineSeparator;
    } else if (!result.EndsWith(leadingSeparator)) {
        result << leadingSeparator;
    }
    cleaned.text = result;
    return cleaned;
}

wxStringTokenizer StimlistTokenizer(const wxString& text, const wxString& separator)
{
    return wxStringTokenizer(text, separator, wxTOKEN_RET_EMPTY);
}

namespace {

std::vector<wxString> AllTokens(wxStringTokenizer tokenizer)
{
    std::vector<wxString> tokens;
    while (tokenizer.HasMoreTokens()) tokens.push_back(tokenizer.GetNextToken());
    return tokens;
}

}  // namespace

std::vector<wxString> SplitStimlistTokens(const wxString& text, const wxString& separator)
{
    return AllTokens(StimlistTokenizer(text, separator));
}

wxStringTokenizer ItemTokenizerOfCleanedText(const CleanedStimlistText& cleaned)
{
    if (!cleaned.loneDotSeen) return StimlistTokenizer(cleaned.text, kLineSeparator);
    wxString passages = cleaned.text;
    // The marker replaces only whole separator lines, so line breaks inside a passage stay; the
    // example above becomes a, marker, b, marker, tokenized as a and b.
    passages.Replace(kLineSeparator + kPassageSeparator + kLineSeparator, kPassageBreak);
    return StimlistTokenizer(passages, kPassageBreak);
}

std::vector<wxString> StimlistItemTextsOfCleanedText(const CleanedStimlistText& cleaned)
{
    return AllTokens(ItemTokenizerOfCleanedText(cleaned));
}

wxString StimlistItemsAsText(const std::vector<wxString>& itemTexts)
{
    bool passages = false;
    // One multi-line item switches every item to passage form: a and b-newline-c show as a, ., b,
    // c, . on separate lines.
    for (const auto& text : itemTexts) passages = passages || text.Contains(kLineSeparator);
    const wxString after = passages ? kLineSeparator + kPassageSeparator + kLineSeparator : kLineSeparator;
    wxString shown;
    for (const auto& text : itemTexts) shown << text << after;
    return shown;
}

bool StimlistItemCountFits(std::size_t count, wxString& message)
{
    if (count <= std::size_t(kMaxDocumentListEntries)) return true;
    message =
        wxString::Format(_("The list would hold %zu items; a list holds at most %d."), count, kMaxDocumentListEntries);
    return false;
}

bool ContainsCharsInvalidForDigOut(const wxString& text)
{
    // Compares code points, so digits of other scripts count as invalid; an empty text has none
    // and passes.
    for (const wxUniChar c : text)
        if (c < '0' || c > '9') return true;
    return false;
}

wxString RefusedDigOutCode::Message() const
{
    return notDigits
               ? wxString::Format(_("Line %zu: \"%s\" is invalid as it contains non-numeric characters."), line, code)
               : wxString::Format(_("Line %zu: \"%s\" is invalid: an event code is a whole number from 0 to 255 "
                                    "(at most three digits)."),
                                  line, code);
}

std::vector<RefusedDigOutCode> PutDigOutTokensInList(VTStimList& list, wxStringTokenizer& tokens)
{
    // Taken before reconciling, so the restore also undoes the ids, tags and 0 replacements made
    // below.
    const auto checkpoint = list.GetOpaqueCheckpointForPossibleLaterRestoration();
    list.ReconcileItemsAgainstTokenSequence(tokens);
    std::vector<RefusedDigOutCode> invalid;
    // One code per line as typed: item i stands on line i + 1.
    for (std::size_t i = 0; i < list.GetItemCount(); ++i) {
        const wxString& code = list.GetItem(i).text;
        if (code.empty())
            list.ChangeTextItemAtPosition(i, "0");
        else if (ContainsCharsInvalidForDigOut(code))
            invalid.push_back({code, i + 1, true});
        else if (DigitalOutputCodeOf(code) == kNoDigitalOutputCode)
            invalid.push_back({code, i + 1, false});
    }
    // All codes are checked first, so every refused one is returned before the list goes back.
    if (!invalid.empty()) list.RestoreListContentToPriorCheckpoint(*checkpoint);
    return invalid;
}

}  // namespace Vantrel
