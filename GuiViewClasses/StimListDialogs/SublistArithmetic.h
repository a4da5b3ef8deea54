#pragma once
// The numbers behind the "Sublists" page, without windows: how many sublists an
// entry of the count choice stands for, the equal share each gets, how a typed
// percentage becomes a fraction, the texts of a sublist's row and which warning
// the page shows for the sizes the list reports.

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace Vantrel {
namespace Sublists {

constexpr int MinCount = 2;
constexpr int MaxCount = 10;

// The count an entry of the count choice ("2" .. "10") stands for; false (count
// untouched) for an index outside the choice.
bool CountForChoiceIndex(int index, int& count);
// The entry showing `count`, -1 for a count the choice does not offer.
int ChoiceIndexForCount(int count);

// The fraction each of `count` equal sublists gets: 100 / count rounded to two
// decimals of a percent (3 sublists get 0.3333 each, 6 get 0.1667). 0 for a count
// outside MinCount..MaxCount.
double EqualFraction(int count);

// The fraction a percent field's text stands for: the text read as a decimal
// number (a dot or the locale's separator) and divided by 100. Empty, unreadable
// and negative text gives 0.
double FractionFromPercentText(const wxString& text);
// The percent field's text for a fraction: "%.2f" of the percent.
wxString PercentFieldText(double fraction);
// The sublist list's columns 1 and 2.
wxString ItemCountColumnText(int itemCount);
wxString PercentColumnText(double fraction);

// Which page of the warning book the page shows, with the number its label reads
// (items missing, or items unused; 0 where the page has no number).
struct Warning
{
    enum Page
    {
        OverFull = 0,
        RoundingOverflow = 1,
        ItemsUnused = 2,
        AllItemsUsed = 3
    };
    Page page;
    int count;
};
Warning ChooseWarning(bool sizesOk, int usedItems, int totalItems);

// The tags every given item carries, in the order of the first item's tags; empty
// for no items.
std::vector<std::uint32_t> TagsCommonToAll(const std::vector<std::vector<std::uint32_t>>& tagsPerItem);

}  // namespace Sublists
}  // namespace Vantrel
