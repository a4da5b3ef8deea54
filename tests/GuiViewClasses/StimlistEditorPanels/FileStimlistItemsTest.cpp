// The rules of file stimulus lists without windows: the path tree's chain, progress labels, import files read as UTF-8 within a size
// limit, imported path lines, and a folder's suitable files.

#include "TestSupport.h"

#include <StimlistEditorPanels/FileStimlistItems.h>
#include <StimlistEditorPanels/StimlistImportFiles.h>
#include <StimlistEditorPanels/StimlistTextItems.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>
#include <vector>

using namespace Vantrel;

namespace {

using Texts = std::vector<wxString>;

// Writes the bytes to folder/name and returns the path, decoded as UTF-8. The default single "x"
// gives an existing, non-empty file.
wxString MakeFile(const std::string& folder, const std::string& name, const std::string& bytes = "x")
{
    const std::string path = folder + "/" + name;
    EXPECT_TRUE(TestSupport::WriteWholeFile(path, bytes));
    return wxString::FromUTF8(path.c_str());
}

TEST(PathTree, RootIsShownAsSlashThenEachFolder)
{
    EXPECT_EQ(PathTreeChain("/home/me/pics"), (Texts{"/", "home", "me", "pics"}));
    EXPECT_EQ(PathTreeChain("/"), (Texts{"/"}));
    // An empty path gives no nodes, not even the root.
    EXPECT_EQ(PathTreeChain(""), Texts{});
}

TEST(FolderProgress, LongPathsShowTheirLast35Characters)
{
    const wxString p35(35, 'a');
    EXPECT_EQ(FolderProgressLabel(p35), p35);
    // 40 characters exceed the limit, so the first 5 are dropped and "..." is put before the last
    // 35.
    const wxString p40 = "01234" + wxString(35, 'b');
    EXPECT_EQ(FolderProgressLabel(p40), "..." + wxString(35, 'b'));
}

TEST(ImportFiles, ReadAsUtf8WithinTheSizeLimit)
{
    const std::string folder = TestSupport::MakeTempFolder("import");
    wxString text;
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "plain.txt", "a\nb\xc3\xa9\n"), text), ImportFileRead::Read);
    EXPECT_EQ(text, wxString::FromUTF8("a\nb\xc3\xa9\n"));
    // A leading byte order mark is dropped from the text that is returned.
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "bom.txt", "\xEF\xBB\xBFx"), text), ImportFileRead::Read);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "empty.txt", ""), text), ImportFileRead::Read);
    EXPECT_EQ(text, "");

    // Every refused read below must leave this value untouched, as checked after the last case.
    text = "kept";
    // Bytes that are not UTF-8, each refused alike; wx alone would decode some of them.
    const struct
    {
        const char* what;
        std::string bytes;
    } notUtf8[] = {
        {"Latin-1 bytes", "caf\xe9\n"},
        {"an invalid byte far beyond the first kilobyte", std::string(5000, 'a') + "\xff"},
        {"a zero byte", std::string("a\0b", 3)},
        {"the first surrogate", "a\xED\xA0\x80"
                                "b"},
        {"the last surrogate", "a\xED\xBF\xBF"},
        {"the code point after U+10FFFF", "a\xF4\x90\x80\x80"},
        {"a lead byte beyond U+10FFFF", "\xF5\x80\x80\x80"},
        {"an overlong slash", "\xC0\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF"},
        {"a sequence cut by the end of the file", "abc\xE2\x82"},
        {"a lone continuation byte", "abc\x80"},
    };
    int n = 0;
    // Each case gets a new file name so no earlier file is read again. SCOPED_TRACE names the case
    // in any failure.
    for (const auto& c : notUtf8) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "bad" + std::to_string(n++) + ".txt", c.bytes), text),
                  ImportFileRead::NotUtf8);
    }
    // One byte over kMaxStimlistImportFileBytes is enough to be refused as TooLarge.
    EXPECT_EQ(
        ReadStimlistImportFile(MakeFile(folder, "big.txt", std::string(kMaxStimlistImportFileBytes + 1, 'a')), text),
        ImportFileRead::TooLarge);
    EXPECT_EQ(ReadStimlistImportFile(wxString::FromUTF8((folder + "/missing.txt").c_str()), text),
              ImportFileRead::CannotOpen);
    // A folder cannot be opened as an import file either.
    EXPECT_EQ(ReadStimlistImportFile(wxString::FromUTF8(folder.c_str()), text), ImportFileRead::CannotOpen);
    EXPECT_EQ(text, "kept");
}

TEST(ImportFiles, TheLastCodePointsBesideTheRefusedOnesAreRead)
{
    const std::string folder = TestSupport::MakeTempFolder("import-edges");
    const struct
    {
        const char* what;
        std::string bytes;
        wxUniChar read;
    } edges[] = {
        {"the last before the surrogates", "\xED\x9F\xBF", wxUniChar(0xD7FF)},
        {"the first after the surrogates", "\xEE\x80\x80", wxUniChar(0xE000)},
        {"the first of four bytes", "\xF0\x90\x80\x80", wxUniChar(0x10000)},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", wxUniChar(0x10FFFF)},
    };
    int n = 0;
    for (const auto& c : edges) {
        SCOPED_TRACE(c.what);
        wxString text;
        // Each edge sequence must decode to exactly one character; ASSERT ends the loop at the
        // first failure.
        ASSERT_EQ(ReadStimlistImportFile(MakeFile(folder, "edge" + std::to_string(n++) + ".txt", c.bytes), text),
                  ImportFileRead::Read);
        EXPECT_EQ(text, wxString(c.read));
    }
}

TEST(ImportFiles, OnlyTheFilesOwnLeadingByteOrderMarkIsDropped)
{
    // Two files joined: the second's mark begins a line and stays part of its item.
    const std::string folder = TestSupport::MakeTempFolder("import-bom");
    wxString text;
    ASSERT_EQ(ReadStimlistImportFile(MakeFile(folder, "joined.txt",
                                              "\xEF\xBB\xBF"
                                              "a\n\xEF\xBB\xBF"
                                              "b\n"),
                                     text),
              ImportFileRead::Read);
    const wxString mark(wxUniChar(0xFEFF));
    EXPECT_EQ(text, "a\n" + mark + "b\n");
    // Cleaning and splitting into items keeps the inner mark at the start of the second item.
    EXPECT_EQ(StimlistItemTextsOfCleanedText(CleanStimlistText(text)), (Texts{"a", mark + "b"}));
    // A file that begins with two marks keeps the second.
    ASSERT_EQ(ReadStimlistImportFile(MakeFile(folder, "twice.txt",
                                              "\xEF\xBB\xBF\xEF\xBB\xBF"
                                              "c"),
                                     text),
              ImportFileRead::Read);
    EXPECT_EQ(text, mark + "c");
}

TEST(ImportedPaths, TrimmedExistingFilesTakenBadLinesReportedAsRead)
{
    const std::string folder = TestSupport::MakeTempFolder("paths");
    const wxString a = MakeFile(folder, "a.png");
    const wxString b = MakeFile(folder, "b.png");
    ImportedPaths imported;
    // Blank and whitespace-only lines are skipped, and the surrounding spaces and CR are trimmed
    // from each path.
    CollectImportedPaths("  " + a + "  \r\n\n \t\n" + b + "\n", imported);
    EXPECT_EQ(imported.paths, (Texts{a, b}));
    EXPECT_TRUE(imported.badLines.empty());

    // The same ImportedPaths is reused, so this call appends to the earlier a and b.
    CollectImportedPaths(" missing.png\n" + a + "\nrelative/a.png\n" + wxString::FromUTF8(folder.c_str()), imported);
    EXPECT_EQ(imported.paths, (Texts{a, b, a}));
    // Bad lines are kept as read, untrimmed. A missing file, a relative path and a folder are all
    // refused.
    EXPECT_EQ(imported.badLines, (Texts{" missing.png", "relative/a.png", wxString::FromUTF8(folder.c_str())}));
    EXPECT_FALSE(imported.tooMany);
}

TEST(Wildcards, ExtensionsOfTheFiltersAllFilesMeansNone)
{
    // Extensions are lowercased and keep the filter's order; the All Files entry adds none.
    EXPECT_EQ(ExtensionsOfWildcard("Images (*.png;*.JPG)|*.png;*.JPG|All Files (*.*)|*.*"), (Texts{"png", "jpg"}));
    EXPECT_EQ(ExtensionsOfWildcard("All Files (*.*)|*.*"), Texts{});
    EXPECT_EQ(ExtensionsOfWildcard(""), Texts{});
}

TEST(FolderFiles, SuitableFilesDirectlyInTheFolderSorted)
{
    const std::string folder = TestSupport::MakeTempFolder("folder");
    const wxString c = MakeFile(folder, "c.png");
    const wxString a = MakeFile(folder, "a.PNG");
    MakeFile(folder, "notes.txt");
    wxFileName::Mkdir(wxString::FromUTF8((folder + "/sub").c_str()));
    MakeFile(folder + "/sub", "deep.png");

    FolderFiles found = GetFileNamesInFolder(wxString::FromUTF8(folder.c_str()), {"png"});
    // a.PNG matches "png" regardless of case and sorts before c.png. Neither notes.txt nor
    // sub/deep.png is listed.
    EXPECT_EQ(found.paths, (Texts{a, c}));
    EXPECT_FALSE(found.truncated);
    // An empty extension list accepts every file directly in the folder: c.png, a.PNG and
    // notes.txt, but not the subfolder.
    EXPECT_EQ(GetFileNamesInFolder(wxString::FromUTF8(folder.c_str()), {}).paths.size(), 3u);
    EXPECT_TRUE(GetFileNamesInFolder(wxString::FromUTF8((folder + "/none").c_str()), {}).unreadable);
    // A stop asked for ends the listing.
    const std::atomic<bool> stop{true};
    // The stop flag is already set before the call, so nothing gets listed.
    found = GetFileNamesInFolder(wxString::FromUTF8(folder.c_str()), {}, &stop);
    EXPECT_TRUE(found.stopped);
    EXPECT_TRUE(found.paths.empty());
}

}  // namespace
