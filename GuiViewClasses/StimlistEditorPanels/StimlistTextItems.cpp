#include "StimlistTextItems.h"

#include <wx/tokenzr.h>

#include <map>

namespace Vantrel {

namespace {

const wxString kLineSeparator = "\n";
const wxString kPassageSeparator = ".";
// Stands for a separator line while passages are split; no one types it.
const wxString kPassageBreak = wxString(wxUniChar(0x05));

}  // namespace

CleanedStimlistText CleanStimlistText(const wxString& value)
{
    CleanedStimlistText cleaned;
    bool previousWasDot = false;
    wxString result;
    for (wxString line : SplitStimlistTokens(value, kLineSeparator)) {
        line.Trim(true);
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

std::vector<wxString> SplitStimlistTokens(const wxString& text, const wxString& separator)
{
    std::vector<wxString> tokens;
    wxStringTokenizer tokenizer(text, separator, wxTOKEN_RET_EMPTY);
    while (tokenizer.HasMoreTokens()) tokens.push_back(tokenizer.GetNextToken());
    return tokens;
}

std::vector<wxString> StimlistItemTextsOfCleanedText(const CleanedStimlistText& cleaned)
{
    if (!cleaned.loneDotSeen) return SplitStimlistTokens(cleaned.text, kLineSeparator);
    wxString passages = cleaned.text;
    passages.Replace(kLineSeparator + kPassageSeparator + kLineSeparator, kPassageBreak);
    return SplitStimlistTokens(passages, kPassageBreak);
}

wxString StimlistItemsAsText(const std::vector<wxString>& itemTexts)
{
    bool passages = false;
    for (const auto& text : itemTexts) passages = passages || text.Contains(kLineSeparator);
    const wxString after = passages ? kLineSeparator + kPassageSeparator + kLineSeparator : kLineSeparator;
    wxString shown;
    for (const auto& text : itemTexts) shown << text << after;
    return shown;
}

bool ContainsCharsInvalidForDigOut(const wxString& text)
{
    for (const wxUniChar c : text)
        if (c < '0' || c > '9') return true;
    return false;
}

std::vector<int> MatchTokensToItems(const std::vector<VTStimListItem>& items, const std::vector<wxString>& tokens)
{
    // Positions of the unmatched items of each text, earliest first.
    std::map<wxString, std::vector<int>> unmatched;
    for (int i = int(items.size()) - 1; i >= 0; --i) unmatched[items[std::size_t(i)].text].push_back(i);
    std::vector<int> match;
    match.reserve(tokens.size());
    for (const auto& token : tokens) {
        auto found = unmatched.find(token);
        if (found == unmatched.end() || found->second.empty()) {
            match.push_back(-1);
            continue;
        }
        match.push_back(found->second.back());
        found->second.pop_back();
    }
    return match;
}

void ReconcileItemsAgainstTokens(VTStimList& list, const std::vector<wxString>& tokens)
{
    const std::vector<VTStimListItem> before = list.GetItems();
    const std::vector<int> match = MatchTokensToItems(before, tokens);
    std::vector<VTStimListItem> after;
    after.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (match[i] >= 0) {
            after.push_back(before[std::size_t(match[i])]);
            continue;
        }
        // The list hands out the fresh id; the item itself is placed below.
        VTStimListItem fresh;
        fresh.id = list.AddTextItem(tokens[i]);
        fresh.text = tokens[i];
        after.push_back(fresh);
    }
    list.SetItems(after);
}

StimlistCheckpoint TakeStimlistCheckpoint(const VTStimList& list) { return list.GetItems(); }

void RestoreStimlistCheckpoint(VTStimList& list, const StimlistCheckpoint& checkpoint) { list.SetItems(checkpoint); }

std::vector<wxString> PutDigOutTokensInList(VTStimList& list, const std::vector<wxString>& tokens)
{
    const StimlistCheckpoint checkpoint = TakeStimlistCheckpoint(list);
    ReconcileItemsAgainstTokens(list, tokens);
    std::vector<wxString> invalid;
    for (std::size_t i = 0; i < list.GetItemCount(); ++i) {
        const wxString& code = list.GetItem(i).text;
        if (code.empty())
            list.ChangeTextItemAtPosition(i, "0");
        else if (ContainsCharsInvalidForDigOut(code))
            invalid.push_back(code);
    }
    if (!invalid.empty()) RestoreStimlistCheckpoint(list, checkpoint);
    return invalid;
}

}  // namespace Vantrel
