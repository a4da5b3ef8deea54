/*
 * Exercises placing a downloaded task package into a task folder, refusing a bad one and
 * discarding a placed one. The packages are built once per suite by a Python script. Each test
 * works in a fresh task folder seeded with two of the task's own files, which every operation must
 * leave byte for byte. Completeness is read through TaskPackageIsComplete, and no .unpacking entry
 * may remain after any operation.
 */
#include "CloudTaskSupport/TaskPackagePlacement.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class TaskPackagePlacement : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_packages = TestSupport::MakeTempFolder("placement-packages");
        const std::string script = TestSupport::SourceDir() + "/tests/CloudTaskSupport/make_packages.py";
        const std::string command = "/usr/bin/python3 '" + script + "' '" + s_packages + "' '" + s_packages + "/out'";
        // The script is given the package folder and an out folder under it. A nonzero exit fails
        // the suite's setup, so no test runs against missing packages.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    void SetUp() override
    {
        m_Task = TestSupport::MakeTempFolder("placement") + "/12345678";
        fs::create_directories(m_Task);
        // The task's own files, which no placement or discard may touch.
        std::ofstream(m_Task + "/exp_info") << "researcher@example.test\n";
        std::ofstream(m_Task + "/Task Data.txt") << "unsent rows\n";
    }

    wxString Task() const { return wxString::FromUTF8(m_Task); }
    static wxString Package(const char* name) { return wxString::FromUTF8(s_packages + "/" + name); }

    void ExpectOwnFilesKept() const
    {
        EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/exp_info"), "researcher@example.test\n");
        EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Task Data.txt"), "unsent rows\n");
    }

    static std::string s_packages;
    std::string m_Task;
};
// The static member is declared in the class and still needs this definition outside it.
std::string TaskPackagePlacement::s_packages;

TEST_F(TaskPackagePlacement, AWholePackageIsMovedIntoPlaceAndMarked)
{
    const Vantrel::UnpackResult result = Vantrel::PlaceTaskPackage(Package("good.tar.gz"), Task());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(Vantrel::TaskPackageIsComplete(Task()));
    EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Experiment/task.vt6"), "{\"doc\": 1}\n");
    EXPECT_FALSE(fs::exists(m_Task + "/.unpacking"));
    ExpectOwnFilesKept();
}

TEST_F(TaskPackagePlacement, ARefusedPackageLeavesNeitherContentNorMarker)
{
    // A good package goes in first, so the refusal must also clear the earlier content and leave
    // the folder reading as incomplete.
    ASSERT_TRUE(Vantrel::PlaceTaskPackage(Package("good.tar.gz"), Task()).ok);
    EXPECT_FALSE(Vantrel::PlaceTaskPackage(Package("parent.tar.gz"), Task()).ok);
    EXPECT_FALSE(Vantrel::TaskPackageIsComplete(Task()));
    EXPECT_FALSE(fs::exists(m_Task + "/Experiment"));
    EXPECT_FALSE(fs::exists(m_Task + "/.unpacking"));
    ExpectOwnFilesKept();
}

// The program killed in the middle of unpacking: the folder does not read as
// complete, and the next placement discards the leftovers and unpacks it whole.
TEST_F(TaskPackagePlacement, AnUnpackingKilledHalfWayIsNeverTakenForAWholeOne)
{
    // Both kill points use the same task folder, so the second one starts from the state the first
    // left after its discard.
    for (int killAt : {2, 4}) {
        SCOPED_TRACE(killAt);
        // SIGKILL ends only the forked child in the middle of unpacking; the parent then inspects
        // what it left.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The free-space probe runs once per entry and chunk: it marks the point to die.
            Vantrel::UnpackLimits limits;
            int calls = 0;
            // Counts probe calls by reference and never reports a space limit. With killAt 2 the
            // child dies on the second call, and with 4 it dies later in the same package.
            limits.freeBytes = [&calls, killAt](const std::string&) -> std::uint64_t {
                if (++calls == killAt) ::raise(SIGKILL);
                return UINT64_MAX;
            };
            Vantrel::PlaceTaskPackage(Package("good.tar.gz"), Task(), limits);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // If the child reached _exit instead, the unpack finished before the count was reached and
        // nothing about a kill is shown.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have been killed while unpacking";
        EXPECT_FALSE(Vantrel::TaskPackageIsComplete(Task()));
        // Fails only when files from two different parts of the package both exist, which would
        // mean the whole package was placed.
        EXPECT_FALSE(fs::exists(m_Task + "/Experiment/images/picture.png") &&
                     fs::exists(m_Task + "/loose/deeper/no-folder-entry.txt"))
            << "a killed unpacking must not have placed the whole package";

        ASSERT_TRUE(Vantrel::PlaceTaskPackage(Package("good.tar.gz"), Task()).ok);
        EXPECT_TRUE(Vantrel::TaskPackageIsComplete(Task()));
        // The full size shows that the rerun replaced any partial file left by the killed child.
        EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Experiment/images/picture.png").size(), 256u * 400u);
        EXPECT_FALSE(fs::exists(m_Task + "/.unpacking"));
        ExpectOwnFilesKept();
        // Discarding removes the placed content again, so the next killAt starts from the task's
        // own files only.
        Vantrel::DiscardTaskPackage(Task());
        EXPECT_FALSE(fs::exists(m_Task + "/Experiment"));
        ExpectOwnFilesKept();
    }
}

}  // namespace
