/*
 * Checks the rule that decides when a finished task's folder may be deleted, and the file removal
 * that acts on it. The first test runs a table of data-safety facts through
 * TaskFolderMayBeRemoved. The fixture builds a task folder with its two package files beside it, a
 * data file, and a link to a folder outside it. CleanUpTaskFiles then either removes all of that
 * or strips only the packages.
 */
#include "CloudTaskSupport/TaskFolderCleanup.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(TaskFolderCleanup, TheFolderGoesOnlyWhenTheDataIsSafeElsewhere)
{
    struct Case
    {
        // The first five fields are the inputs and mayRemove is the expected answer. A keep
        // request wins even when every other fact allows removal, and without an upload both a
        // sent mail and a verified desktop copy are needed.
        bool dataFileExists, uploaded, emailSent, desktopCopyVerified, keepRequested, mayRemove;
    } cases[] = {
        {false, false, false, false, false, true},  // no data to lose (no-upload switch)
        {true, true, false, false, false, true},    // upload acknowledged
        {true, false, true, true, false, true},     // mailed to the researcher and a verified desktop copy
        {true, false, true, false, false, false},   // mailed, but the desktop copy failed
        {true, false, false, true, false, false},   // only the desktop copy: keep the original too
        {true, false, false, false, false, false},  // the folder holds the only copy
        {true, true, true, true, true, false},      // the experiment asks to keep it
        {false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        Vantrel::DataSafetyFacts facts;
        facts.dataFileExists = c.dataFileExists;
        facts.uploaded = c.uploaded;
        facts.emailSent = c.emailSent;
        facts.desktopCopyVerified = c.desktopCopyVerified;
        facts.keepRequested = c.keepRequested;
        // Bools stream as digits, so a failing row names its inputs, for example 10100 for mailed
        // with a failed desktop copy.
        EXPECT_EQ(Vantrel::TaskFolderMayBeRemoved(facts), c.mayRemove)
            << c.dataFileExists << c.uploaded << c.emailSent << c.desktopCopyVerified << c.keepRequested;
    }
}

class TaskFolderCleanupFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Root = TestSupport::MakeTempFolder("cleanup");
        m_Task = m_Root + "/12345678";
        fs::create_directories(m_Task + "/Experiment");
        std::ofstream(m_Task + "/Task Data.txt") << "data";
        // The packages sit beside the folder, named by the task path plus an extension, and
        // outside it.
        std::ofstream(m_Task + ".tar.gz") << "package";
        std::ofstream(m_Task + ".zip") << "package";
        fs::create_directories(m_Root + "/precious");
        std::ofstream(m_Root + "/precious/keep.txt") << "keep";
        // The link leads out of the task folder to precious, whose file the removal test requires
        // to survive.
        fs::create_directory_symlink(m_Root + "/precious", m_Task + "/Experiment/link");
    }
    std::string m_Root, m_Task;
};

TEST_F(TaskFolderCleanupFiles, RemovingTakesFolderAndPackagesButNeverFollowsALink)
{
    EXPECT_TRUE(Vantrel::CleanUpTaskFiles(wxString::FromUTF8(m_Task), true));
    EXPECT_FALSE(fs::exists(m_Task));
    EXPECT_FALSE(fs::exists(m_Task + ".tar.gz"));
    EXPECT_FALSE(fs::exists(m_Task + ".zip"));
    EXPECT_TRUE(fs::exists(m_Root + "/precious/keep.txt"));
}

TEST_F(TaskFolderCleanupFiles, KeepingTakesOnlyThePackages)
{
    // Passing false keeps the folder, so its data file stays while both packages go.
    EXPECT_TRUE(Vantrel::CleanUpTaskFiles(wxString::FromUTF8(m_Task), false));
    EXPECT_TRUE(fs::exists(m_Task + "/Task Data.txt"));
    EXPECT_FALSE(fs::exists(m_Task + ".tar.gz"));
    EXPECT_FALSE(fs::exists(m_Task + ".zip"));
}

}  // namespace
