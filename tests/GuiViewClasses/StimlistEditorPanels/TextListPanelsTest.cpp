// The text, reading and digital-output panels in a shown window: typed with the real
// keyboard, written into the list as the editor asks, and text files imported with
// the "Import..." button.

#include "DialogQueue.h"
#include "EditorDriver.h"
#include "StimlistPanelsFixture.h"
#include "TestSupport.h"

#include <StimlistEditorPanels/Interface_StimlistDisplayingPanel.h>
#include <StimlistEditorPanels/StimlistImportFiles.h>
#include <StimlistEditorPanels/StimlistItemPanelFactory.h>
#include <StimlistEditorPanels/TextListPanels.h>
#include <VTCore/VTEvent.h>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using namespace Vantrel;

namespace {

// One text-based kind: its panel's text area ID, the starting items, the keys typed, and the items
// and text expected afterwards.
struct TextKind
{
    const char* name;
    int kind;
    int textAreaID;
    std::vector<wxString> items;
    wxString typed;
    std::vector<wxString> itemsAfter;
    wxString textAfter;
};

void PrintTo(const TextKind& c, std::ostream* os) { *os << c.name; }

class TextPanelKinds : public StimlistPanels, public ::testing::WithParamInterface<TextKind>
{};

// Each kind starts with two one-line items, so the text area shows one item per line with a final
// newline.
TEST_P(TextPanelKinds, TypedLinesBecomeItemsAndUnchangedItemsKeepTheirIds)
{
    const TextKind& c = GetParam();
    wxPanel* panel = ShowPanelFor(c.kind, c.items);
    ASSERT_NE(panel, nullptr);
    Interface_StimlistDisplayingPanel* items = AsStimlistDisplayingPanel(panel);
    wxTextCtrl* text = items->GetListItemEntryTextArea_OrElseNull();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetId(), c.textAreaID);
    // The label text expected from the panel once it is shown.
    EXPECT_EQ(items->GetItemCountLabel()->GetLabel(), "_ items");
    EXPECT_NE(dynamic_cast<wxButton*>(panel->FindWindow(EditTextBasedList::ID_IMPORT_TEXT)), nullptr);
    EXPECT_EQ(text->GetValue(), c.items[0] + "\n" + c.items[1] + "\n");
    // The ids are taken now to check that the write keeps both unchanged items.
    const std::uint32_t firstID = m_List->GetItem(0).id;
    const std::uint32_t secondID = m_List->GetItem(1).id;

    text->SetInsertionPointEnd();
    Type(text, c.typed);
    // While the user types, the list follows but the text stays as typed.
    ASSERT_TRUE(items->PutItemsInProvidedList(m_List.get(), true));
    EXPECT_EQ(ItemTexts(), c.itemsAfter);
    EXPECT_EQ(text->GetValue(), c.items[0] + "\n" + c.items[1] + "\n" + c.typed);

    // Passing false rewrites the text in its cleaned form: "new  " becomes "new" and, as nothing
    // final was typed, no newline is added.
    ASSERT_TRUE(items->PutItemsInProvidedList(m_List.get(), false));
    EXPECT_EQ(ItemTexts(), c.itemsAfter);
    EXPECT_EQ(text->GetValue(), c.textAfter);
    EXPECT_EQ(m_List->GetItem(0).id, firstID);
    EXPECT_EQ(m_List->GetItem(1).id, secondID);
}

// The reading and rapid-serial kinds share one text area ID, and the backslashes in their items
// are kept as they are.
INSTANTIATE_TEST_SUITE_P(Kinds, TextPanelKinds,
                         ::testing::Values(TextKind{"Text",
                                                    EventPlugIn::Text,
                                                    EditTextStimlist::ID_TEXT_AREA,
                                                    {"old", "keep"},
                                                    "new  ",
                                                    {"old", "keep", "new"},
                                                    "old\nkeep\nnew"},
                                           TextKind{"SelfPacedReading",
                                                    EventPlugIn::Reading,
                                                    EditSPRStimlist::ID_TEXT_AREA,
                                                    {"one\\two", "keep"},
                                                    "x\\y",
                                                    {"one\\two", "keep", "x\\y"},
                                                    "one\\two\nkeep\nx\\y"},
                                           TextKind{"RapidSerial",
                                                    EventPlugIn::RSVP,
                                                    EditSPRStimlist::ID_TEXT_AREA,
                                                    {"a", "b"},
                                                    "c\n",
                                                    {"a", "b", "c"},
                                                    "a\nb\nc\n"}));

TEST_F(StimlistPanels, DigitalOutputKeysOtherThanDigitsAreRefusedAndPastedDecimalsRejected)
{
    wxPanel* panel = ShowPanelFor(EventPlugIn::DigitalOutput, {"7", "31"});
    ASSERT_NE(panel, nullptr);
    auto* items = AsStimlistDisplayingPanel(panel);
    wxTextCtrl* text = items->GetListItemEntryTextArea_OrElseNull();
    EXPECT_EQ(text->GetId(), EditDigOutStimlist::ID_TEXT_AREA);
    text->SetInsertionPointEnd();
    // The keys "-", "+", "e", ",", "." and "E" are refused by the control, so only "18\n\n4"
    // appears.
    Type(text, "-+e,.E18\n\n4", "18\n\n4");
    EXPECT_EQ(text->GetValue(), "7\n31\n18\n\n4");
    ASSERT_TRUE(items->PutItemsInProvidedList(m_List.get(), false));
    // The empty line became the code "0".
    EXPECT_EQ(ItemTexts(), (std::vector<wxString>{"7", "31", "18", "0", "4"}));

    // Pasted text is not filtered; the codes are checked when the list is written.
    const auto before = m_List->GetItems();
    // SetValue bypasses the key filter, just as a paste does.
    text->SetValue("7\n1.5\nx \n31");
    // The write made while typing refuses silently; only the final write logs each refused line as
    // an error, and neither write changes the list.
    EXPECT_FALSE(items->PutItemsInProvidedList(m_List.get(), true));
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    EXPECT_FALSE(items->PutItemsInProvidedList(m_List.get(), false));
    EXPECT_EQ(m_List->GetItems(), before);
    EXPECT_TRUE(
        TestSupport::LogContains("Line 2: \"1.5\" is invalid as it contains non-numeric characters.", wxLOG_Error));
    EXPECT_TRUE(
        TestSupport::LogContains("Line 3: \"x \" is invalid as it contains non-numeric characters.", wxLOG_Error));
    // A lone dot is an ordinary, invalid code here.
    text->SetValue("7\n.");
    // For digital output a lone dot is not a separator but an ordinary code, and it is refused.
    EXPECT_FALSE(items->PutItemsInProvidedList(m_List.get(), false));
    EXPECT_EQ(m_List->GetItems(), before);
}

TEST_F(StimlistPanels, PassagesAreSeparatedByLoneDotsAndShownAsTyped)
{
    wxPanel* panel = ShowPanelFor(EventPlugIn::Text, {"first line\nsecond line", "other"});
    auto* items = AsStimlistDisplayingPanel(panel);
    wxTextCtrl* text = items->GetListItemEntryTextArea_OrElseNull();
    // The first item spans lines, so every item is shown as a passage closed by a lone dot.
    EXPECT_EQ(text->GetValue(), "first line\nsecond line\n.\nother\n.\n");
    text->SetInsertionPointEnd();
    // The trailing blanks and the doubled dot collapse when the text is written.
    Type(text, "a  \n.\n.\nb");
    ASSERT_TRUE(items->PutItemsInProvidedList(m_List.get(), false));
    EXPECT_EQ(ItemTexts(), (std::vector<wxString>{"first line\nsecond line", "other", "a", "b"}));
    EXPECT_EQ(text->GetValue(), "first line\nsecond line\n.\nother\n.\na\n.\nb\n.\n");
}

TEST_F(StimlistPanels, TextOfLoneDotsOnlyLeavesTheListAlone)
{
    wxPanel* panel = ShowPanelFor(EventPlugIn::Text, {"x", "y"});
    auto* items = AsStimlistDisplayingPanel(panel);
    wxTextCtrl* text = items->GetListItemEntryTextArea_OrElseNull();
    const auto before = m_List->GetItems();
    // Both writes return false and leave the list and text alone; the warning comes only from the
    // final write.
    text->SetValue(".\n.\n");
    EXPECT_FALSE(items->PutItemsInProvidedList(m_List.get(), true));
    EXPECT_TRUE(TestSupport::RecordedLog().empty());
    EXPECT_FALSE(items->PutItemsInProvidedList(m_List.get(), false));
    EXPECT_EQ(m_List->GetItems(), before);
    EXPECT_EQ(text->GetValue(), ".\n.\n");
    EXPECT_TRUE(TestSupport::LogContains("The single dot \".\" is a stim list paragraph separator.", wxLOG_Warning));
}

TEST_F(StimlistPanels, ImportFillsTheTextAreaWithTheFilesInPathOrder)
{
    wxPanel* panel = ShowPanelFor(EventPlugIn::Text, {"x"});
    auto* items = AsStimlistDisplayingPanel(panel);
    wxTextCtrl* text = items->GetListItemEntryTextArea_OrElseNull();
    const wxString second = MakeFile("b.txt", "third\n");
    const wxString first = MakeFile("a.txt", "first\nsecond\xc3\xa9\n");
    // The chooser returns b.txt before a.txt, yet a.txt's lines come first in the text, so the
    // files are read in path order.
    NextFilesChosen({second, first});
    TestSupport::ClickWindow(panel->FindWindow(EditTextBasedList::ID_IMPORT_TEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 1; }));
    EXPECT_EQ(m_FilesRequests[0].title, "Select One or More Text Files");
    EXPECT_EQ(m_FilesRequests[0].wildcard, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    // The import replaces what the text area held before ("x\n").
    EXPECT_EQ(text->GetValue(), wxString::FromUTF8("first\nsecond\xc3\xa9\nthird\n"));
    // The list changes only when the editor next asks.
    EXPECT_EQ(ItemTexts(), std::vector<wxString>{"x"});
    ASSERT_TRUE(items->PutItemsInProvidedList(m_List.get(), false));
    EXPECT_EQ(ItemTexts(), (std::vector<wxString>{"first", wxString::FromUTF8("second\xc3\xa9"), "third"}));
}

TEST_F(StimlistPanels, ImportOfAFileThatIsNotUtf8SaysItCannotReadItAndChangesNothing)
{
    wxPanel* panel = ShowPanelFor(EventPlugIn::Text, {"x"});
    wxTextCtrl* text = AsStimlistDisplayingPanel(panel)->GetListItemEntryTextArea_OrElseNull();
    const wxString good = MakeFile("a.txt", "fine\n");
    // Latin-1, an encoded surrogate and a code point beyond U+10FFFF (which wx alone
    // would decode): each refused with the same words.
    const std::vector<wxString> bad = {MakeFile("b.txt", "caf\xe9\n"), MakeFile("c.txt", "\xED\xA0\x80\n"),
                                       MakeFile("d.txt", "\xF4\x90\x80\x80\n")};
    // DialogQueue answers each message box with OK and records its message.
    DialogQueue boxes;
    int opened = 0;
    // Every bad file is paired with a good one, and the bad file stops the whole import, so the
    // text keeps "x\n".
    for (const wxString& file : bad) {
        boxes.Answer(wxID_OK);
        NextFilesChosen({file, good});
        TestSupport::ClickWindow(panel->FindWindow(EditTextBasedList::ID_IMPORT_TEXT));
        ++opened;
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.Opened() == opened; }));
        // The message and the caption of the box are joined by " | ".
        EXPECT_EQ(boxes.Messages().back(), "Can't read file \"" + file + "\". | Import error");
        EXPECT_EQ(text->GetValue(), "x\n");
    }

    // Files that are each within the limit but together beyond it: the one that goes
    // over is named.
    const std::string half(kMaxStimlistImportFileBytes / 2 + 1, 'a');
    const wxString big1 = MakeFile("big1.txt", half);
    const wxString big2 = MakeFile("big2.txt", half);
    boxes.Answer(wxID_OK);
    NextFilesChosen({big2, big1});
    TestSupport::ClickWindow(panel->FindWindow(EditTextBasedList::ID_IMPORT_TEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.Opened() == opened + 1; }));
    EXPECT_EQ(boxes.Messages().back(), "Can't read file \"" + big2 + "\". | Import error");
    EXPECT_EQ(text->GetValue(), "x\n");

    // Cancelling the chooser changes nothing either.
    NextFilesChosen({});
    TestSupport::ClickWindow(panel->FindWindow(EditTextBasedList::ID_IMPORT_TEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == bad.size() + 2; }));
    EXPECT_EQ(text->GetValue(), "x\n");
}

TEST_F(StimlistPanels, AListOfUnknownKindHasNoPanel)
{
    // An unknown kind gets no panel, and the error names the kind.
    EXPECT_EQ(ShowPanelFor(999, {}), nullptr);
    EXPECT_TRUE(TestSupport::LogContains("kind 999", wxLOG_Error));
    // Pictures lists use the file page and rapid-serial lists use the reading page.
    EXPECT_EQ(StimlistItemBookPageForKind(EventPlugIn::Pictures), kFileStimlistPage);
    EXPECT_EQ(StimlistItemBookPageForKind(EventPlugIn::RSVP), kReadingStimlistPage);
    EXPECT_EQ(StimlistItemPanelWindowID(kDigOutStimlistPage), 10153);
    EXPECT_EQ(RunSanityCheckOnEachPanelButtonID(EditTextBasedList::ID_IMPORT_TEXT), 0);
}

}  // namespace

TEST_F(StimlistPanels, AListTakesAtMostTheItemsADocumentHoldsFromAnImportOrTheTextArea)
{
    // A document refuses a list of more than 100000 items, so the panel never makes one.
    wxPanel* panel = ShowPanelFor(EventPlugIn::Text, {"x"});
    auto* items = AsStimlistDisplayingPanel(panel);
    wxTextCtrl* text = items->GetListItemEntryTextArea_OrElseNull();
    std::string lines;
    // Lines "0" to "99999" make exactly 100000 items, and tooMany adds one more line.
    for (int i = 0; i < 100000; ++i) lines += std::to_string(i) + "\n";
    const wxString most = MakeFile("most.txt", lines);
    const wxString tooMany = MakeFile("too-many.txt", lines + "one more\n");

    DialogQueue boxes;
    boxes.Answer(wxID_OK);
    NextFilesChosen({tooMany});
    TestSupport::ClickWindow(panel->FindWindow(EditTextBasedList::ID_IMPORT_TEXT));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.Opened() == 1; }));
    // The import is refused before the text area changes.
    EXPECT_EQ(boxes.Messages()[0], "The list would hold 100001 items; a list holds at most 100000. | Import error");
    EXPECT_EQ(text->GetValue(), "x\n");

    NextFilesChosen({most});
    TestSupport::ClickWindow(panel->FindWindow(EditTextBasedList::ID_IMPORT_TEXT));
    // Within the limit no box opens, so the test waits for the second chooser request instead.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 2; }));
    ASSERT_TRUE(items->PutItemsInProvidedList(m_List.get(), false));
    ASSERT_EQ(m_List->GetItemCount(), 100000u);
    // The lines count from 0, so the last item is "99999".
    EXPECT_EQ(m_List->GetItem(99999).text, "99999");

    // One more line typed: the list stays as it was and the error says why.
    text->AppendText("one more\n");
    TestSupport::ClearLog();
    // The write made while typing refuses silently; the final write logs the error and leaves the
    // list at 100000 items.
    EXPECT_FALSE(items->PutItemsInProvidedList(m_List.get(), true));
    EXPECT_TRUE(TestSupport::RecordedLog().empty());
    EXPECT_FALSE(items->PutItemsInProvidedList(m_List.get(), false));
    EXPECT_TRUE(
        TestSupport::LogContains("The list would hold 100001 items; a list holds at most 100000.", wxLOG_Error));
    EXPECT_EQ(m_List->GetItemCount(), 100000u);
}
