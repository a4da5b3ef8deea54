/*
 * Tests that copying the task's data file into a desktop folder picks the first free name and
 * writes the bytes exactly. The copy also creates missing folders, skips names taken by folders or
 * links, and reports failure through the result's verified flag and error text. The fixture gives
 * each test a fresh temporary root. In it, the data file's folder exists but the desktop folder
 * does not yet.
 */
#include "CloudTaskSupport/DesktopDataCopy.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class DesktopDataCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = TestSupport::MakeTempFolder("desk");
        m_Data = m_Root + "/task/Task Data.txt";
        fs::create_directories(m_Root + "/task");
        m_Desktop = m_Root + "/Desktop";
    }
    std::string m_Root, m_Data, m_Desktop;
};

TEST_F(DesktopDataCopyTest, EachCopyTakesTheFirstFreeNameAndNothingEarlierIsTouched)
{
    fs::create_directories(m_Desktop);
    // Name 1 is already taken by another file, so the copies take the plain name, then 2, then 3,
    // and never overwrite it.
    TestSupport::WriteWholeFile(m_Desktop + "/Task Data 1.txt", "someone else's file");

    const char* expectedNames[] = {"Task Data.txt", "Task Data 2.txt", "Task Data 3.txt"};
    for (int run = 0; run < 3; ++run) {
        // The "\0end" literal stops at its NUL when it becomes a std::string, so run 0 writes
        // exactly "run 0\r\n". Runs 1 and 2 add 100000 and 200000 tabs to test larger copies.
        const std::string bytes = "run " + std::to_string(run) + std::string(100000 * run, '\t') + "\r\n\0end";
        TestSupport::WriteWholeFile(m_Data, bytes);
        const Vantrel::DesktopCopyResult copy =
            Vantrel::CopyDataFileToFolder(wxString::FromUTF8(m_Data), wxString::FromUTF8(m_Desktop));
        ASSERT_TRUE(copy.verified) << copy.error;
        EXPECT_EQ(copy.path, wxString::FromUTF8(m_Desktop + "/" + expectedNames[run]));
        EXPECT_EQ(TestSupport::ReadWholeFile(copy.path.utf8_str().data()), bytes);
    }
    EXPECT_EQ(TestSupport::ReadWholeFile(m_Desktop + "/Task Data 1.txt"), "someone else's file");
    EXPECT_EQ(TestSupport::ReadWholeFile(m_Desktop + "/Task Data.txt"), std::string("run 0\r\n"));
    // Four entries are expected: the other file and the three copies. A name starting with a dot
    // would be a temporary file that the copy left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_Desktop)) {
        ++files;
        EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left: " << entry.path();
    }
    EXPECT_EQ(files, 4);
}

TEST_F(DesktopDataCopyTest, AMissingDesktopFolderIsCreated)
{
    TestSupport::WriteWholeFile(m_Data, "data");
    const std::string deeper = m_Desktop + "/not/yet";
    const Vantrel::DesktopCopyResult copy =
        Vantrel::CopyDataFileToFolder(wxString::FromUTF8(m_Data), wxString::FromUTF8(deeper));
    ASSERT_TRUE(copy.verified) << copy.error;
    EXPECT_EQ(TestSupport::ReadWholeFile(deeper + "/Task Data.txt"), "data");
}

TEST_F(DesktopDataCopyTest, AMissingDataFileGivesAnErrorAndNoFile)
{
    const Vantrel::DesktopCopyResult copy =
        Vantrel::CopyDataFileToFolder(wxString::FromUTF8(m_Data), wxString::FromUTF8(m_Desktop));
    EXPECT_FALSE(copy.verified);
    EXPECT_FALSE(copy.error.empty());
    EXPECT_FALSE(fs::exists(m_Desktop + "/Task Data.txt"));
}

TEST_F(DesktopDataCopyTest, ADesktopNameTakenByAFolderOrALinkIsSkipped)
{
    fs::create_directories(m_Desktop + "/Task Data.txt");
    // Name 1 is a dangling link to a path that does not exist. The copy must skip it rather than
    // write through it, so the link's target is still absent afterwards.
    fs::create_symlink(m_Root + "/nowhere", m_Desktop + "/Task Data 1.txt");
    TestSupport::WriteWholeFile(m_Data, "data");
    const Vantrel::DesktopCopyResult copy =
        Vantrel::CopyDataFileToFolder(wxString::FromUTF8(m_Data), wxString::FromUTF8(m_Desktop));
    ASSERT_TRUE(copy.verified) << copy.error;
    EXPECT_EQ(copy.path, wxString::FromUTF8(m_Desktop + "/Task Data 2.txt"));
    EXPECT_FALSE(fs::exists(m_Root + "/nowhere"));
}

TEST_F(DesktopDataCopyTest, WithoutADesktopOfItsOwnTheHomeDesktopFolderIsUsed)
{
    // In the test environment no desktop location of its own is set, so the home folder's Desktop
    // is expected.
    EXPECT_EQ(Vantrel::DesktopFolder(), wxString::FromUTF8(TestSupport::HomeFolder() + "/Desktop"));
}

}  // namespace
