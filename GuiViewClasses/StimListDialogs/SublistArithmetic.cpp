/*
 * Provides the pure arithmetic behind the sublist editor. It maps choice indices to counts offset
 * by MinCount, converts shares to and from percent text at two decimals, picks which warning to
 * show, and intersects the tag lists of items.
 */
#include "SublistArithmetic.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace Vantrel {
namespace Sublists {

bool CountForChoiceIndex(int index, int& count)
{
    if (index < 0 || index > MaxCount - MinCount) return false;
    // Index 0 is MinCount, and each later index adds one.
    count = index + MinCount;
    return true;
}

int ChoiceIndexForCount(int count)
{
    if (count < MinCount || count > MaxCount) return -1;
    return count - MinCount;
}

double EqualFraction(int count)
{
    if (count < MinCount || count > MaxCount) return 0.0;
    // Through the two-decimal text, so that the stored share is exactly what the
    // percent field will show.
    double percent = 0.0;
    // For a count of 3: 100/3 is formatted as "33.33", parsed back as 33.33, and 0.3333 is
    // returned.
    wxString::Format("%.2f", 100.0 / count).ToCDouble(&percent);
    return percent / 100.0;
}

double FractionFromPercentText(const wxString& text)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    double percent = 0.0;
    // The C-locale parse is tried first, then the current locale, so "12,5" can still parse where
    // the comma is the decimal mark. Empty or unparsable text gives 0.
    if (trimmed.empty() || !(trimmed.ToCDouble(&percent) || trimmed.ToDouble(&percent))) return 0.0;
    // NaN, infinities and negative percents all give 0.
    if (!std::isfinite(percent) || percent < 0.0) return 0.0;
    return percent / 100.0;
}

wxString PercentFieldText(double fraction) { return wxString::Format("%.2f", fraction * 100.0); }

wxString ItemCountColumnText(int itemCount) { return wxString::Format(_("%d item(s)"), itemCount); }

// %g drops trailing zeros, so 0.25 shows as "25%".
wxString PercentColumnText(double fraction) { return wxString::Format("%g%%", fraction * 100.0); }

Warning ChooseWarning(bool sizesOk, int usedItems, int totalItems)
{
    // The order matters: oversized sublists win over every count check. Otherwise, using 12 of 10
    // items gives RoundingOverflow with 2.
    if (!sizesOk) return {Warning::OverFull, 0};
    if (usedItems > totalItems) return {Warning::RoundingOverflow, usedItems - totalItems};
    if (usedItems == totalItems) return {Warning::AllItemsUsed, 0};
    return {Warning::ItemsUnused, totalItems - usedItems};
}

std::vector<std::uint32_t> TagsCommonToAll(const std::vector<std::vector<std::uint32_t>>& tagsPerItem)
{
    if (tagsPerItem.empty()) return {};
    // The result keeps the first item's order and any duplicates in it. Each later item removes
    // the tags it lacks.
    std::vector<std::uint32_t> common = tagsPerItem.front();
    for (std::size_t i = 1; i < tagsPerItem.size(); ++i) {
        const std::vector<std::uint32_t>& other = tagsPerItem[i];
        common.erase(std::remove_if(
                         common.begin(), common.end(),
                         [&](std::uint32_t tag) { return std::find(other.begin(), other.end(), tag) == other.end(); }),
                     common.end());
    }
    return common;
}

}  // namespace Sublists
}  // namespace Vantrel
