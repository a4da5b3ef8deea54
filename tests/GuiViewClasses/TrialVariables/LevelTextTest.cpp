// Reading typed level numbers: the time-limit text as one table of cases.
#include <TrialVariables/LevelText.h>

#include <gtest/gtest.h>

using namespace Vantrel::LevelText;

TEST(LevelText, TimeLimitPiecesAreSkippedAcceptedOrRefusedAsTheTableSays)
{
    // Each row pairs an input with either the full list of values or the refused piece. Blank
    // pieces between commas are skipped, and spaces around a piece and a leading sign are
    // accepted. Out-of-range, fractional, hex, exponent and space-split numbers are refused, and
    // the refused piece is reported as typed.
    const struct
    {
        const char* text;
        bool ok;
        std::vector<std::int32_t> values;  // when ok
        const char* badPiece;              // when refused
    } cases[] = {
        {"", true, {}, ""},
        {",,,", true, {}, ""},
        {"10, 20,, 30", true, {10, 20, 30}, ""},
        {" 7 ,8, ", true, {7, 8}, ""},
        {"10,20,", true, {10, 20}, ""},
        {"+5,-3", true, {5, -3}, ""},
        {"007", true, {7}, ""},
        {"2147483647,-2147483648", true, {2147483647, INT32_MIN}, ""},
        {"10, 20,,abc, 30", false, {}, "abc"},
        {"1.5", false, {}, "1.5"},
        {"0x10", false, {}, "0x10"},
        {"1 2", false, {}, "1 2"},
        {"2147483648", false, {}, "2147483648"},
        {"-2147483649", false, {}, "-2147483649"},
        {"99999999999", false, {}, "99999999999"},
        {"+", false, {}, "+"},
        {"5,-,6", false, {}, "-"},
        {"1e3", false, {}, "1e3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TimeLimitLevels parsed = ParseTimeLimitLevels(c.text);
        EXPECT_EQ(parsed.ok, c.ok);
        // Values are compared only on success and badPiece only on refusal, so the placeholder in
        // the unchecked field never matters.
        if (c.ok)
            EXPECT_EQ(parsed.values, c.values);
        else
            EXPECT_EQ(parsed.badPiece, c.badPiece);
    }
}

TEST(LevelText, LevelTextsJoinWithoutBlanks)
{
    // Joined texts have no space after each comma, and an empty list joins to an empty string.
    EXPECT_EQ(JoinLevelTexts({"10", "20", "30"}), "10,20,30");
    EXPECT_EQ(JoinLevelTexts({}), "");
}
