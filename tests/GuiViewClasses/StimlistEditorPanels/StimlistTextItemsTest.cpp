// Text typed into a text-based stimulus list becoming its items, without windows:
// cleaning, the lone-dot passages, the tokens the list reconciles against (unchanged
// items keep ids and tags), and the digit-only rule of digital-output lists with the
// restore of the list's checkpoint.

#include <StimlistEditorPanels/StimlistTextItems.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>

#include <gtest/gtest.h>

#include <vector>

using namespace Vantrel;

namespace {

using Texts = std::vector<wxString>;

// The item texts in list order.
Texts ItemTexts(const VTStimList& list)
{
    Texts texts;
    for (const auto& item : list.GetItems()) texts.push_back(item.text);
    return texts;
}

// The ids in list order, used to see which items survive a reconciliation.
std::vector<std::uint32_t> ItemIDs(const VTStimList& list)
{
    std::vector<std::uint32_t> ids;
    for (const auto& item : list.GetItems()) ids.push_back(item.id);
    return ids;
}

// One cleaning case: the typed text, its expected cleaned form, whether a lone dot was seen, and
// the items expected from it.
struct TextCase
{
    const char* name;
    wxString typed;
    wxString cleaned;
    bool loneDot;
    Texts items;
};

// gtest prints the case by its name.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class TextToItems : public ::testing::TestWithParam<TextCase>
{};

// No case here is made only of lone dots, so every case expects onlyLoneDots to be false.
TEST_P(TextToItems, CleansTheTextAndSplitsItIntoItems)
{
    const TextCase& c = GetParam();
    const CleanedStimlistText cleaned = CleanStimlistText(c.typed);
    EXPECT_EQ(cleaned.text, c.cleaned);
    EXPECT_EQ(cleaned.loneDotSeen, c.loneDot);
    EXPECT_FALSE(cleaned.onlyLoneDots);
    EXPECT_EQ(StimlistItemTextsOfCleanedText(cleaned), c.items);
}

// Example: in "a  \n.\nb" the trailing blanks of "a" go, and because a lone dot was seen the text
// is closed with "\n.\n", giving "a\n.\nb\n.\n" and the items "a" and "b". Without a lone dot,
// each line is one item.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToItems,
    ::testing::Values(
        TextCase{"PassagesWithTrailingBlanks", "a  \n.\nb", "a\n.\nb\n.\n", true, {"a", "b"}},
        TextCase{"LeadingSeparatorsDropped", ".\n.\nx", "x\n.\n", true, {"x"}},
        TextCase{"ConsecutiveDotsCollapse", "a\n.\n.\nb", "a\n.\nb\n.\n", true, {"a", "b"}},
        TextCase{"DotWithTrailingBlanksIsASeparator", "a\n. \t\r\nb\n.", "a\n.\nb\n.\n", true, {"a", "b"}},
        TextCase{"MultiLinePassagesKeepTheirLines", "l1\nl2\n.\nl3", "l1\nl2\n.\nl3\n.\n", true, {"l1\nl2", "l3"}},
        TextCase{"TwoLinesNoFinalBreak", "a\nb", "a\nb", false, {"a", "b"}},
        TextCase{"TwoLinesFinalBreakKept", "a\nb\n", "a\nb\n", false, {"a", "b"}},
        TextCase{"EmptyLineInTheMiddleIsAnEmptyItem", "a\n\nb", "a\n\nb", false, {"a", "", "b"}},
        TextCase{"LeadingBlanksStayTrailingGo", "  a  \n\tb\t", "  a\n\tb", false, {"  a", "\tb"}},
        TextCase{"CarriageReturnsOfPastedTextGo", "a\r\nb\r\n", "a\nb\n", false, {"a", "b"}},
        TextCase{"EmptyTextNoItems", "", "", false, {}},
        TextCase{"BlankPassageBetweenDots", "a\n.\n\n.\nb", "a\n.\n\n.\nb\n.\n", true, {"a", "", "b"}},
        TextCase{"DotInsideALineIsText", "end.\n.5", "end.\n.5", false, {"end.", ".5"}}));

TEST(TextToItems, TextOfLoneDotsOnlyIsMarkedAndHasNoItems)
{
    // Each text is only lone dots, some with trailing blanks, and each cleans to an empty text.
    for (const wxString& typed : Texts{".", ".\n", ".\n.\n. \n.  "}) {
        const CleanedStimlistText cleaned = CleanStimlistText(typed);
        EXPECT_TRUE(cleaned.onlyLoneDots) << typed;
        EXPECT_TRUE(cleaned.loneDotSeen);
        EXPECT_EQ(cleaned.text, "");
    }
    // A dot with a leading blank is text, not a separator.
    EXPECT_FALSE(CleanStimlistText(" .").loneDotSeen);
}

TEST(Tokenizer, KeepsInnerEmptyTokensButNoneAfterAFinalSeparator)
{
    // Empty tokens inside the text and at its start are kept, but a final separator adds no empty
    // token, so "\n\n" yields a single empty token.
    EXPECT_EQ(SplitStimlistTokens("a\n\nb", "\n"), (Texts{"a", "", "b"}));
    EXPECT_EQ(SplitStimlistTokens("a\nb\n", "\n"), (Texts{"a", "b"}));
    EXPECT_EQ(SplitStimlistTokens("\na", "\n"), (Texts{"", "a"}));
    EXPECT_EQ(SplitStimlistTokens("\n\n", "\n"), (Texts{""}));
    EXPECT_EQ(SplitStimlistTokens("", "\n"), Texts{});
}

TEST(ItemsToText, OneLinePerItemOrPassagesWhenAnItemSpansLines)
{
    // Each item is ended by a newline. Once any item spans lines, every item is closed by a
    // lone-dot line instead.
    EXPECT_EQ(StimlistItemsAsText({"a", "b"}), "a\nb\n");
    EXPECT_EQ(StimlistItemsAsText({"a\nb", "c"}), "a\nb\n.\nc\n.\n");
    EXPECT_EQ(StimlistItemsAsText({}), "");
    // What is shown reads back as the same items.
    const Texts items{"first line\nsecond", "", "third"};
    // An empty item survives the round trip too.
    EXPECT_EQ(StimlistItemTextsOfCleanedText(CleanStimlistText(StimlistItemsAsText(items))), items);
}

// What the panels hand the list: the tokens of the text, reconciled by the list.
void Reconcile(VTStimList& list, const wxString& text)
{
    // The panels clean the text before tokenizing it; the list then matches the tokens against its
    // items.
    wxStringTokenizer tokens = ItemTokenizerOfCleanedText(CleanStimlistText(text));
    list.ReconcileItemsAgainstTokenSequence(tokens);
}

// The messages of the refused codes.
std::vector<wxString> PutCodes(VTStimList& list, const wxString& text)
{
    // Codes are split on "\n" without cleaning, so blanks and "\r" stay and are refused as
    // non-digits.
    wxStringTokenizer tokens = StimlistTokenizer(text, "\n");
    std::vector<wxString> messages;
    for (const RefusedDigOutCode& refused : PutDigOutTokensInList(list, tokens)) messages.push_back(refused.Message());
    return messages;
}

TEST(Reconciliation, UnchangedTextsKeepTheirIdsAndTagsNewTextsGetFreshIds)
{
    VTStimList list(nullptr);
    const auto a = list.AddTextItem("a");
    const auto b = list.AddTextItem("b\nc");
    // Index 1 is "b\nc" at this point, so the tags belong to that item.
    list.SetItemTagIDs(1, {7, 9});

    // The passages reorder the items: "b\nc" moves first, "new" is inserted, and "a" goes last.
    Reconcile(list, "b\nc\n.\nnew\n.\na\n.\n");

    EXPECT_EQ(ItemTexts(list), (Texts{"b\nc", "new", "a"}));
    const auto ids = ItemIDs(list);
    EXPECT_EQ(ids[0], b);
    EXPECT_EQ(list.GetItem(0).tagIDs, (std::vector<std::uint32_t>{7, 9}));
    EXPECT_EQ(ids[2], a);
    // The new item's id is greater than any id the list already had.
    EXPECT_GT(ids[1], b);
    EXPECT_TRUE(list.GetItem(1).tagIDs.empty());
}

TEST(DigitalOutputCodes, DigitsOnlyEmptyCodesBecomeZero)
{
    EXPECT_FALSE(ContainsCharsInvalidForDigOut("0123456789"));
    EXPECT_FALSE(ContainsCharsInvalidForDigOut(""));
    // Each bad text has at least one character other than 0 to 9.
    for (const wxString& bad : Texts{"1a", "-1", "1.5", "1 ", "1\r", "+2", "1e3", ".", wxString::FromUTF8("\xd9\xa3")})
        EXPECT_TRUE(ContainsCharsInvalidForDigOut(bad)) << bad;

    VTStimList list(nullptr);
    list.SetFilePlugInID(EventPlugIn::DigitalOutput);
    // An empty line becomes the code "0" and is not refused.
    EXPECT_TRUE(PutCodes(list, "7\n\n31\n").empty());
    EXPECT_EQ(ItemTexts(list), (Texts{"7", "0", "31"}));
    // An empty text leaves the list empty.
    EXPECT_TRUE(PutCodes(list, "").empty());
    EXPECT_EQ(list.GetItemCount(), 0u);
}

TEST(DigitalOutputCodes, AnInvalidCodeRestoresTheCheckpointAndEveryBadCodeIsNamed)
{
    VTStimList list(nullptr);
    list.SetFilePlugInID(EventPlugIn::DigitalOutput);
    list.AddTextItem("5");
    list.AddTextItem("6");
    list.SetItemTagIDs(1, {3});
    const std::vector<VTStimListItem> before = list.GetItems();

    const std::vector<wxString> invalid = PutCodes(list, "5\nx1\n\n2.5\n256\n6");

    const wxString byte = "is invalid: an event code is a whole number from 0 to 255 (at most three digits).";
    EXPECT_EQ(invalid,
              (Texts{"Line 2: \"x1\" is invalid as it contains non-numeric characters.",
                     "Line 4: \"2.5\" is invalid as it contains non-numeric characters.", "Line 5: \"256\" " + byte}));
    // A single refused code restores the whole checkpoint, tags included.
    EXPECT_EQ(list.GetItems(), before);
    // After the restore, a valid text reconciles as usual: "6" keeps its tag and "8" is added.
    EXPECT_TRUE(PutCodes(list, "5\n6\n8").empty());
    EXPECT_EQ(list.GetItem(1).tagIDs, (std::vector<std::uint32_t>{3}));
    EXPECT_EQ(list.GetItem(2).text, "8");
}

}  // namespace
