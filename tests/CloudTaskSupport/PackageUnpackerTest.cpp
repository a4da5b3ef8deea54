/*
 * Tests the package unpacker against archives that a Python script makes once for the whole suite.
 * Good tar.gz and zip packages must unpack with their folders, names and bytes intact. Hostile,
 * oversized, damaged or reserved-name packages must fail with a specific message and leave nothing
 * behind, either in the task folder or outside it. UnpackPackage takes the package path, the task
 * folder and optional UnpackLimits, and the tests set its bounds, free-space function and cancel
 * flag to force each refusal. Each test gets a fresh area holding the task folder 12345678.
 */
#include "CloudTaskSupport/PackageUnpacker.h"

#include "CloudTaskSupport/ArchiveEntryCheck.h"

#include "TestSupport.h"
#include "TimeScale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Returns every path under root, made relative and sorted, so two listings compare equal whatever
// order the directory yields. A missing root lists as empty instead of letting the iterator throw.
std::vector<std::string> Listing(const fs::path& root)
{
    std::vector<std::string> names;
    if (!fs::exists(root)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

class PackageUnpackerTest : public ::testing::Test
{
protected:
    // Runs once for the suite. The script writes every package into s_packages and is given
    // s_outside, the folder that hostile entries aim at, so all tests share the same archives.
    static void SetUpTestSuite()
    {
        s_base = TestSupport::MakeTempFolder("packages");
        s_packages = s_base + "/made";
        s_outside = s_base + "/outside";
        const std::string script = TestSupport::SourceDir() + "/tests/CloudTaskSupport/make_packages.py";
        // Each path is wrapped in single quotes for the shell, so a temporary folder whose name
        // holds spaces still works.
        const std::string command = "/usr/bin/python3 '" + script + "' '" + s_packages + "' '" + s_outside + "'";
        // A non-zero exit from the script fails the suite's setup and prints the command that was
        // run.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    void SetUp() override
    {
        m_Area = TestSupport::MakeTempFolder("area");
        m_Task = m_Area + "/12345678";
        // The outside folder is made to exist before each test, so that ExpectNothingEscaped can
        // list it.
        fs::create_directories(s_outside);
        TestSupport::ClearLog();
    }

    static wxString Package(const std::string& name) { return wxString::FromUTF8(s_packages + "/" + name); }
    wxString Task() const { return wxString::FromUTF8(m_Task); }

    // The task folder's parent and the outside folder hold nothing but what the test made.
    void ExpectNothingEscaped() const
    {
        // rfind with a position of 0 acts as a starts-with test: every path in the area must lie
        // inside the task folder.
        for (const auto& name : Listing(m_Area)) EXPECT_EQ(name.rfind("12345678", 0), 0u) << name;
        EXPECT_TRUE(Listing(s_outside).empty());
        EXPECT_FALSE(fs::exists(fs::path(s_base) / "escaped.txt"));
    }

    static std::string s_base, s_packages, s_outside;
    std::string m_Area, m_Task;
};
std::string PackageUnpackerTest::s_base, PackageUnpackerTest::s_packages, PackageUnpackerTest::s_outside;

TEST_F(PackageUnpackerTest, UnpacksEveryGoodFormatWithFoldersNamesAndBytes)
{
    for (const char* name : {"good.tar.gz", "good-pax.tar.gz", "good.zip"}) {
        SCOPED_TRACE(name);
        fs::remove_all(m_Task);
        const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package(name), Task());
        ASSERT_TRUE(result.ok) << result.error << TestSupport::LogAsText();
        EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Experiment/task.vt6"), "{\"doc\": 1}\n");
        std::string binary;
        // The picture must hold the bytes 0 to 255 repeated 400 times, 102400 bytes in all, so any
        // byte translation or truncation shows up.
        for (int i = 0; i < 400; ++i)
            for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
        EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Experiment/images/picture.png"), binary);
        EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Experiment/caf\xc3\xa9.txt"), "accent\n");
        // This file's parent folders have no entries of their own in the archive, so the unpacker
        // must create them from the file's path.
        EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/loose/deeper/no-folder-entry.txt"),
                  "made without its folder entry\n");
    }
}

TEST_F(PackageUnpackerTest, LongNamesOfGnuTarAreKept)
{
    const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package("long-names.tar.gz"), Task());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Experiment/" + std::string(120, 'n') + "/" + std::string(120, 'm') +
                                         ".txt"),
              "long\n");
}

TEST_F(PackageUnpackerTest, HostileEntriesAreRefusedAndNothingIsLeftAnywhere)
{
    // Every package here carries one kind of hostile entry: a parent step, a backslash, an
    // absolute or drive path, a link, a device or a FIFO. All of them must be refused under the
    // same message prefix.
    const char* packages[] = {"parent.tar.gz",
                              "parent.zip",
                              "nested-parent.tar.gz",
                              "nested-parent.zip",
                              "backslash-parent.tar.gz",
                              "backslash-parent.zip",
                              "absolute.tar.gz",
                              "absolute.zip",
                              "drive.tar.gz",
                              "drive.zip",
                              "drive-relative.tar.gz",
                              "drive-relative.zip",
                              "dot-drive.tar.gz",
                              "dot-drive.zip",
                              "symlink.tar.gz",
                              "symlink.zip",
                              "hardlink.tar.gz",
                              "device.tar.gz",
                              "fifo.tar.gz",
                              "through-link.tar.gz"};
    for (const char* name : packages) {
        SCOPED_TRACE(name);
        fs::remove_all(m_Task);
        TestSupport::ClearLog();
        const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package(name), Task());
        EXPECT_FALSE(result.ok);
        // The message names the offending entry with the zip prefix, even for the tar packages.
        EXPECT_TRUE(result.error.StartsWith("Couldn't read the zip entry '")) << result.error;
        // Shown once, by the caller: never a second error box.
        EXPECT_FALSE(TestSupport::LogContains(result.error, 2 /* warnings and errors */)) << TestSupport::LogAsText();
        EXPECT_TRUE(Listing(m_Task).empty()) << "the harmless first entry must be taken back too";
        ExpectNothingEscaped();
    }
}

TEST_F(PackageUnpackerTest, ZipNamesAreDecodedAsTheirFlagSays)
{
    // cp437.zip's names are read according to their flag and written to disk as UTF-8.
    const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package("cp437.zip"), Task());
    ASSERT_TRUE(result.ok) << result.error << TestSupport::LogAsText();
    EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/Experiment/caf\xc3\xa9 \xc2\xa3.txt"), "accent\n");  // "café £.txt"

    fs::remove_all(m_Task);
    const Vantrel::UnpackResult refused = Vantrel::UnpackPackage(Package("bad-utf8.zip"), Task());
    EXPECT_FALSE(refused.ok);
    // A name that holds invalid UTF-8 bytes is refused. The message shows each bad byte as an
    // escaped hex pair, so the error text itself stays readable.
    EXPECT_EQ(refused.error, "Couldn't read the zip entry 'Experiment/bad\\xFF\\xFE.txt'.");
    EXPECT_TRUE(Listing(m_Task).empty());
}

// A planted information file would redirect the fallback e-mail; a planted data
// file would be uploaded as the participant's.
TEST_F(PackageUnpackerTest, EntriesThatWouldReplaceTheTasksOwnFilesAreRefused)
{
    struct Case
    {
        const char* package;
        const char* name;
    } cases[] = {
        {"reserved-info", "exp_info"},
        {"reserved-data", "Task Data.txt"},
        {"reserved-runinfo", "rt_info"},
        {"reserved-earlier", "Task Data (earlier 1).txt"},
    };
    for (const Case& c : cases)
        for (const char* suffix : {".tar.gz", ".zip"}) {
            SCOPED_TRACE(std::string(c.package) + suffix);
            fs::remove_all(m_Task);
            fs::create_directories(m_Task);
            // An exp_info file is planted before each try. The test can then see that a refused
            // package neither changes it nor adds anything beside it.
            std::ofstream(m_Task + "/exp_info") << "researcher@example.test\n";
            const Vantrel::UnpackResult result =
                Vantrel::UnpackPackage(Package(std::string(c.package) + suffix), Task());
            EXPECT_FALSE(result.ok);
            // The refusal names the reserved file exactly, with the same wording for the tar and
            // zip forms.
            EXPECT_EQ(result.error, wxString::Format("The package holds a file named '%s', which would replace one of "
                                                     "the task's own files.",
                                                     c.name));
            EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/exp_info"), "researcher@example.test\n");
            EXPECT_EQ(Listing(m_Task), std::vector<std::string>{"exp_info"});
        }
    // Below the top level the names are ordinary.
    EXPECT_FALSE(Vantrel::NamesATaskFolderFile("Experiment/exp_info"));
}

// Each bound on what a package may unpack to is refused with its own message, and
// the refusal takes back everything the unpacking wrote.
TEST_F(PackageUnpackerTest, PackagesBeyondTheUnpackingLimitsAreRefusedWithTheirMessage)
{
    // Each UnpackLimits starts from the defaults and changes one bound, so each refusal can be
    // traced to that bound alone.
    Vantrel::UnpackLimits tooSmall;
    // 50000 bytes is below the 102400-byte picture alone, so both good packages exceed the total.
    tooSmall.maxTotalBytes = 50000;
    Vantrel::UnpackLimits fewEntries;
    // The good packages hold at least the four files that the first test reads, which is more than
    // three.
    fewEntries.maxEntries = 3;
    Vantrel::UnpackLimits smallDisk;
    // Free space of 64 MiB plus 20000 bytes, against 64 MiB of headroom, leaves 20000 bytes, which
    // the 102400-byte picture alone exceeds. roomyDisk leaves 1 MiB instead, and both good
    // packages pass with it.
    smallDisk.headroomBytes = 64u << 20;
    smallDisk.freeBytes = [](const std::string&) -> std::uint64_t { return (64u << 20) + 20000; };
    Vantrel::UnpackLimits roomyDisk = smallDisk;
    roomyDisk.freeBytes = [](const std::string&) -> std::uint64_t { return (64u << 20) + (1u << 20); };
    Vantrel::UnpackLimits ample;  // the defaults

    struct Case
    {
        const char* package;
        // The limits are held by reference. That is fine because they are locals of this test and
        // outlive the table.
        const Vantrel::UnpackLimits& limits;
        const char* messageStart;
    } cases[] = {
        {"good.tar.gz", tooSmall, "The experiment package unpacks to more than "},
        {"good.zip", tooSmall, "The experiment package unpacks to more than "},
        {"good.tar.gz", fewEntries, "The experiment package holds more than 3 files."},
        {"good.zip", fewEntries, "The experiment package holds more than 3 files."},
        {"bomb-ratio.tar.gz", ample,
         "The experiment package holds a file that expands far beyond its packed size "
         "('Experiment/zeros.bin')."},
        {"bomb-ratio.zip", ample,
         "The experiment package holds a file that expands far beyond its packed size "
         "('Experiment/zeros.bin')."},
        {"good.tar.gz", smallDisk, "There is not enough free disk space to unpack the experiment."},
        {"good.zip", smallDisk, "There is not enough free disk space to unpack the experiment."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        fs::remove_all(m_Task);
        const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package(c.package), Task(), c.limits);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.StartsWith(c.messageStart)) << result.error;
        EXPECT_TRUE(Listing(m_Task).empty()) << "nothing may be left of a refused package";
        ExpectNothingEscaped();
    }
    // A cancel from another thread stops the unpacking and takes it back.
    std::atomic<bool> cancel{true};
    Vantrel::UnpackLimits cancelled;
    // The flag is already set when the unpacking starts, so it must stop and take back anything it
    // wrote.
    cancelled.cancel = &cancel;
    fs::remove_all(m_Task);
    EXPECT_FALSE(Vantrel::UnpackPackage(Package("good.tar.gz"), Task(), cancelled).ok);
    EXPECT_TRUE(Listing(m_Task).empty());

    // The same packages pass where there is room and no bound is reached.
    for (const char* package : {"good.tar.gz", "good.zip"}) {
        fs::remove_all(m_Task);
        EXPECT_TRUE(Vantrel::UnpackPackage(Package(package), Task(), roomyDisk).ok) << package;
    }
}

TEST_F(PackageUnpackerTest, EntriesTooDeepOrNamedTooLongAreRefusedNamingThem)
{
    const std::string deep = [] {
        std::string name;
        // 64 levels of "d/" take the file past the depth bound. The message cuts the name after
        // 120 bytes.
        for (int i = 0; i < 64; ++i) name += "d/";
        return name + "deep.txt";
    }();
    const struct
    {
        const char* package;
        std::string message;
    } cases[] = {
        {"too-deep.tar.gz", "The experiment package holds an entry nested more than 64 folders deep ('" +
                                deep.substr(0, 120) + "\xE2\x80\xA6'). Contact the researcher."},
        {"too-deep.zip", "The experiment package holds an entry nested more than 64 folders deep ('" +
                             deep.substr(0, 120) + "\xE2\x80\xA6'). Contact the researcher."},
        {"too-long.tar.gz", "The experiment package holds an entry whose name is longer than 1024 characters ('"
                            "Experiment/" +
                                std::string(109, 'l') + "\xE2\x80\xA6'). Contact the researcher."},
        {"too-long.zip", "The experiment package holds an entry whose name is longer than 1024 characters ('"
                         "Experiment/" +
                             std::string(109, 'l') + "\xE2\x80\xA6'). Contact the researcher."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        fs::remove_all(m_Task);
        const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package(c.package), Task());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, wxString::FromUTF8(c.message));
        EXPECT_TRUE(Listing(m_Task).empty()) << "nothing may be left of a refused package";
        ExpectNothingEscaped();
    }
}

TEST_F(PackageUnpackerTest, CancelDuringADeepUnpackingEndsItAtTheNextEntry)
{
    // 4000 empty files 63 folders deep: no data chunk between them, so only the check
    // of each entry can see the cancel.
    std::atomic<bool> cancel{false};
    std::atomic<int> entriesSeen{0};
    Vantrel::UnpackLimits limits;
    limits.cancel = &cancel;
    // freeBytes is called as each entry is checked, so the counter shows how many entries the
    // unpacking has reached. The returned 2^40 bytes keeps free space from ever being what stops
    // it.
    limits.freeBytes = [&](const std::string&) -> std::uint64_t {
        ++entriesSeen;
        return std::uint64_t(1) << 40;
    };
    // Running on another thread lets the test set cancel while the unpacking is still going on.
    auto unpacking = std::async(std::launch::async,
                                [&] { return Vantrel::UnpackPackage(Package("many-deep.tar.gz"), Task(), limits); });
    // Waiting for more than 20 entries makes sure the cancel lands in the middle of the archive,
    // not before the first entry.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return entriesSeen.load() > 20; }));
    // Counted in entries, not time: the entry in hand may finish, no further one begins.
    const int seenAtCancel = entriesSeen.load();
    cancel = true;
    ASSERT_EQ(unpacking.wait_for(std::chrono::milliseconds(long(TestSupport::kLostMs))), std::future_status::ready)
        << "the unpacking went on after the cancel";
    const Vantrel::UnpackResult result = unpacking.get();
    // At most two further checks may follow the flag. Staying far below 4000 shows the unpacking
    // did not run to the end.
    EXPECT_LE(entriesSeen.load() - seenAtCancel, 2);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "The unpacking was cancelled.");
    EXPECT_LT(entriesSeen.load(), 4000);
    EXPECT_TRUE(Listing(m_Task).empty());

    // Uncancelled, the same package unpacks whole.
    cancel = false;
    fs::remove_all(m_Task);
    const Vantrel::UnpackResult whole = Vantrel::UnpackPackage(Package("many-deep.tar.gz"), Task());
    ASSERT_TRUE(whole.ok) << whole.error;
    std::string deepest = m_Task;
    for (int i = 0; i < 63; ++i) deepest += "/d";
    // f03999 is the last of the 4000 files, numbered from 0, so finding it shows that the whole
    // archive was unpacked.
    EXPECT_TRUE(fs::exists(deepest + "/f03999"));
}

TEST_F(PackageUnpackerTest, NeverWritesThroughALinkAlreadyInTheTaskFolder)
{
    fs::create_directories(m_Task);
    // Experiment in the task folder is made a link to the outside folder before unpacking, so
    // writing through it would put the package's files outside.
    fs::create_directory_symlink(s_outside, m_Task + "/Experiment");
    const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package("good.tar.gz"), Task());
    EXPECT_FALSE(result.ok);
    // The refusal comes when the first file under the link would be created. The missing loose
    // folder shows that the rest of the unpacking is taken back too.
    EXPECT_TRUE(result.error.StartsWith("Couldn't create the file '")) << result.error;
    EXPECT_TRUE(Listing(s_outside).empty());
    EXPECT_FALSE(fs::exists(m_Task + "/loose"));
}

TEST_F(PackageUnpackerTest, DamagedOrMissingPackagesFailAndLeaveNoHalfExperiment)
{
    struct Case
    {
        const char* name;
        const char* errorStart;
    } cases[] = {{"truncated.tar.gz", ""},
                 {"truncated.zip", ""},
                 {"not-a-package.tar.gz", "Can't open '"},
                 {"missing.tar.gz", "Can't open '"},
                 {"good.rar", "Can't open '"}};
    // good.rar is a byte-for-byte copy of good.zip under another extension. Its failure to open
    // shows that the extension decides whether a package is opened.
    fs::copy_file(s_packages + "/good.zip", s_packages + "/good.rar", fs::copy_options::overwrite_existing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_Task);
        const Vantrel::UnpackResult result = Vantrel::UnpackPackage(Package(c.name), Task());
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.error.StartsWith(c.errorStart)) << result.error;
        // A damaged package may fail partway, but none of the good package's files may be left
        // behind.
        EXPECT_FALSE(fs::exists(m_Task + "/Experiment/task.vt6"));
        EXPECT_FALSE(fs::exists(m_Task + "/Experiment/images/picture.png"));
    }
}

TEST_F(PackageUnpackerTest, ExistingFilesOfTheTaskFolderSurviveAFailedUnpacking)
{
    fs::create_directories(m_Task);
    std::ofstream(m_Task + "/exp_info") << "vt_ver=6.5.3\n";
    // ExtractZip is given a tar.gz that holds a parent-step entry. It must fail and leave the
    // planted exp_info untouched.
    EXPECT_FALSE(Vantrel::ExtractZip(Package("parent.tar.gz"), Task()));
    EXPECT_EQ(TestSupport::ReadWholeFile(m_Task + "/exp_info"), "vt_ver=6.5.3\n");
}

}  // namespace
