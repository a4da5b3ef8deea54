// The rules of file stimulus lists without windows: the path tree's chain, progress labels, import files read as UTF-8 within a size
// limit, imported path lines, and a folder's suitable files.

#include "TestSupport.h"

#include <StimlistEditorPanels/FileStimlistItems.h>
#include <StimlistEditorPanels/StimlistImportFiles.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>
#include <vector>

using namespace Vantrel;

namespace {

using Texts = std::vector<wxString>;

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
    EXPECT_EQ(PathTreeChain(""), Texts{});
}

TEST(FolderProgress, LongPathsShowTheirLast35Characters)
{
    const wxString p35(35, 'a');
    EXPECT_EQ(FolderProgressLabel(p35), p35);
    const wxString p40 = "01234" + wxString(35, 'b');
    EXPECT_EQ(FolderProgressLabel(p40), "..." + wxString(35, 'b'));
}

TEST(ImportFiles, ReadAsUtf8WithinTheSizeLimit)
{
    const std::string folder = TestSupport::MakeTempFolder("import");
    wxString text;
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "plain.txt", "a\nb\xc3\xa9\n"), text), ImportFileRead::Read);
    EXPECT_EQ(text, wxString::FromUTF8("a\nb\xc3\xa9\n"));
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "bom.txt", "\xEF\xBB\xBFx"), text), ImportFileRead::Read);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "empty.txt", ""), text), ImportFileRead::Read);
    EXPECT_EQ(text, "");

    text = "kept";
    // Latin-1 bytes, and an invalid byte far beyond the first kilobyte.
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "latin1.txt", "caf\xe9\n"), text), ImportFileRead::NotUtf8);
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "late.txt", std::string(5000, 'a') + "\xff"), text),
              ImportFileRead::NotUtf8);
    EXPECT_EQ(ReadStimlistImportFile(MakeFile(folder, "zero.txt", std::string("a\0b", 3)), text),
              ImportFileRead::NotUtf8);
    EXPECT_EQ(
        ReadStimlistImportFile(MakeFile(folder, "big.txt", std::string(kMaxStimlistImportFileBytes + 1, 'a')), text),
        ImportFileRead::TooLarge);
    EXPECT_EQ(ReadStimlistImportFile(wxString::FromUTF8((folder + "/missing.txt").c_str()), text),
              ImportFileRead::CannotOpen);
    EXPECT_EQ(ReadStimlistImportFile(wxString::FromUTF8(folder.c_str()), text), ImportFileRead::CannotOpen);
    EXPECT_EQ(text, "kept");
}

TEST(ImportedPaths, TrimmedExistingFilesTakenBadLinesReportedAsRead)
{
    const std::string folder = TestSupport::MakeTempFolder("paths");
    const wxString a = MakeFile(folder, "a.png");
    const wxString b = MakeFile(folder, "b.png");
    ImportedPaths imported;
    CollectImportedPaths("  " + a + "  \r\n\n \t\n" + b + "\n", imported);
    EXPECT_EQ(imported.paths, (Texts{a, b}));
    EXPECT_TRUE(imported.badLines.empty());

    CollectImportedPaths(" missing.png\n" + a + "\nrelative/a.png\n" + wxString::FromUTF8(folder.c_str()), imported);
    EXPECT_EQ(imported.paths, (Texts{a, b, a}));
    EXPECT_EQ(imported.badLines, (Texts{" missing.png", "relative/a.png", wxString::FromUTF8(folder.c_str())}));
    EXPECT_FALSE(imported.tooMany);
}

TEST(Wildcards, ExtensionsOfTheFiltersAllFilesMeansNone)
{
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
    EXPECT_EQ(found.paths, (Texts{a, c}));
    EXPECT_FALSE(found.truncated);
    EXPECT_EQ(GetFileNamesInFolder(wxString::FromUTF8(folder.c_str()), {}).paths.size(), 3u);
    EXPECT_TRUE(GetFileNamesInFolder(wxString::FromUTF8((folder + "/none").c_str()), {}).unreadable);
    // A stop asked for ends the listing.
    const std::atomic<bool> stop{true};
    found = GetFileNamesInFolder(wxString::FromUTF8(folder.c_str()), {}, &stop);
    EXPECT_TRUE(found.stopped);
    EXPECT_TRUE(found.paths.empty());
}

}  // namespace
