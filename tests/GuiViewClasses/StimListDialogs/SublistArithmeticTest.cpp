// The numbers of the "Sublists" page and the kinds of list, without windows: the
// count choice, equal shares, typed percentages, row texts, the warning for the
// sizes a list reports, the tags common to selected items and the kind table.

#include <StimListDialogs/StimListKinds.h>
#include <StimListDialogs/SublistArithmetic.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Vantrel;
using namespace Vantrel::Sublists;

TEST(SublistArithmetic, CountChoiceOffersTwoToTenAndRefusesTheRest)
{
    // Index i gives count i + 2, so index 0 is 2 sublists and index 8 is 10; starting at -7 shows
    // that the call writes the count.
    for (int index = 0; index <= 8; ++index) {
        int count = -7;
        ASSERT_TRUE(CountForChoiceIndex(index, count)) << index;
        EXPECT_EQ(count, index + 2);
        EXPECT_EQ(ChoiceIndexForCount(count), index);
    }
    for (int index : {-1, 9, 100}) {
        int count = -7;
        EXPECT_FALSE(CountForChoiceIndex(index, count)) << index;
        EXPECT_EQ(count, -7) << "a refused index leaves the count alone";
    }
    // Counts outside 2 to 10 map to index -1.
    for (int count : {-1, 0, 1, 11, 40}) EXPECT_EQ(ChoiceIndexForCount(count), -1) << count;
}

TEST(SublistArithmetic, EqualSharesAreRoundedToHundredthsOfAPercent)
{
    const struct
    {
        int count;
        double fraction;
        const char* field;
        const char* column;
    } cases[] = {
        {2, 0.5, "50.00", "50%"},       {3, 0.3333, "33.33", "33.33%"}, {4, 0.25, "25.00", "25%"},
        {6, 0.1667, "16.67", "16.67%"}, {7, 0.1429, "14.29", "14.29%"}, {10, 0.1, "10.00", "10%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // One seventh is 0.142857…, which is kept as 0.1429, a fraction rounded to hundredths of a
        // percent.
        const double fraction = EqualFraction(c.count);
        EXPECT_NEAR(fraction, c.fraction, 1e-12);
        // The field always shows two decimals, while the column drops ".00" from whole
        // percentages: 0.25 gives "25.00" and "25%", but 0.1667 gives "16.67" in both.
        EXPECT_EQ(PercentFieldText(fraction), c.field);
        EXPECT_EQ(PercentColumnText(fraction), c.column);
    }
    // Three shares of a third stay within the whole list.
    EXPECT_NEAR(3 * EqualFraction(3), 0.9999, 1e-12);
    // Counts outside 2 to 10 give a share of 0.
    for (int count : {0, 1, 11, -3}) EXPECT_EQ(EqualFraction(count), 0.0) << count;
}

TEST(SublistArithmetic, TypedPercentagesBecomeFractions)
{
    const struct
    {
        const char* text;
        double fraction;
    } cases[] = {
        {"25", 0.25}, {"33.33", 0.3333}, {" 12.5 ", 0.125}, {"", 0.0},    {"abc", 0.0},
        {"-20", 0.0}, {"150", 1.5},      {"nan", 0.0},      {"inf", 0.0},
    };
    // Spaces are trimmed, and empty, non-numeric, negative, nan and inf texts all read as 0;
    // values above 100 are not capped, so "150" gives 1.5.
    for (const auto& c : cases) EXPECT_NEAR(FractionFromPercentText(c.text), c.fraction, 1e-12) << c.text;
    EXPECT_EQ(ItemCountColumnText(7), "7 item(s)");
}

TEST(SublistArithmetic, WarningFollowsTheSizesAndTheItemsUsed)
{
    const struct
    {
        bool sizesOk;
        int used, total;
        Warning::Page page;
        int count;
    } cases[] = {
        {false, 10, 10, Warning::OverFull, 0},        {false, 3, 10, Warning::OverFull, 0},
        {true, 11, 10, Warning::RoundingOverflow, 1}, {true, 10, 10, Warning::AllItemsUsed, 0},
        {true, 0, 0, Warning::AllItemsUsed, 0},       {true, 7, 10, Warning::ItemsUnused, 3},
        {true, 0, 5, Warning::ItemsUnused, 5},
    };
    for (const auto& c : cases) {
        // Bad sizes give OverFull with count 0 whatever the numbers; otherwise used above total
        // gives RoundingOverflow with the excess (11 of 10 gives 1), equal gives AllItemsUsed (0
        // of 0 too), and fewer gives ItemsUnused with the rest (7 of 10 gives 3).
        const Warning w = ChooseWarning(c.sizesOk, c.used, c.total);
        EXPECT_EQ(w.page, c.page) << c.used << "/" << c.total;
        EXPECT_EQ(w.count, c.count) << c.used << "/" << c.total;
    }
}

TEST(SublistArithmetic, CommonTagsKeepTheFirstItemsOrder)
{
    EXPECT_TRUE(TagsCommonToAll({}).empty());
    EXPECT_EQ(TagsCommonToAll({{5, 3, 9}}), (std::vector<std::uint32_t>{5, 3, 9}));
    // 3 is missing from {9, 5}, so the result is 5 and 9 in the first item's order, not the
    // second's.
    EXPECT_EQ(TagsCommonToAll({{5, 3, 9}, {9, 5}, {1, 5, 9, 3}}), (std::vector<std::uint32_t>{5, 9}));
    EXPECT_TRUE(TagsCommonToAll({{5, 3}, {}}).empty());
    // Removals next to each other are all seen.
    EXPECT_EQ(TagsCommonToAll({{1, 2, 3, 4}, {4}}), (std::vector<std::uint32_t>{4}));
}

TEST(StimListKinds, TableAndNewListMenu)
{
    const struct
    {
        int kind;
        const char* prefix;
        bool holdsItems;
    } kinds[] = {
        {300, "Picture ", false},     {311, "Audio ", false},          {320, "Movie ", false},
        {330, "Text ", true},         {1000, "Digital Output ", true}, {340, "SPR and RSVP ", true},
        {341, "SPR and RSVP ", true},
    };
    // 340 and 341 share the same prefix, and only text, digital output and the two SPR kinds hold
    // their own items.
    for (const auto& k : kinds) {
        const StimListKindInfo* info = FindStimListKind(k.kind);
        ASSERT_NE(info, nullptr) << k.kind;
        EXPECT_EQ(StimListTitlePrefix(k.kind), k.prefix);
        EXPECT_EQ(info->holdsItsItems, k.holdsItems);
    }
    // Unknown kinds give a null entry and an empty prefix.
    for (int kind : {-1, 0, 2002, 350}) {
        EXPECT_EQ(FindStimListKind(kind), nullptr) << kind;
        EXPECT_EQ(StimListTitlePrefix(kind), "");
    }

    const int first = 17014;
    // Position 0 is the heading, and positions 1 to NewListMenuEntryCount are the kinds.
    EXPECT_STREQ(NewListMenuLabel(0), "Create a Stimulus List of Type:");
    const struct
    {
        const char* label;
        int kind;
    } menu[] = {{"   Audio", 311},
                {"   Digital Output", 1000},
                {"   Movie", 320},
                {"   Picture", 300},
                {"   Self Paced Reading or RSVP", 340},
                {"   Text", 330}};
    for (int position = 1; position <= NewListMenuEntryCount; ++position) {
        EXPECT_STREQ(NewListMenuLabel(position), menu[position - 1].label);
        // Menu ids are first plus the position, so position 5 is id first + 5 and gives kind 340.
        EXPECT_EQ(KindForNewListMenuItem(first + position, first), menu[position - 1].kind);
    }
    EXPECT_STREQ(NewListMenuLabel(NewListMenuEntryCount + 1), "");
    // The heading's own id, ids below it, ids past the last entry and unrelated ids all give -1.
    for (int id : {first, first - 1, first + NewListMenuEntryCount + 1, -1, 0})
        EXPECT_EQ(KindForNewListMenuItem(id, first), -1) << id;
}
