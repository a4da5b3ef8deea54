// The doubles themselves: they report where they listen, point the
// environment at themselves only while they live, and end with their starter.

#include "CloudDoubles.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Gone, or a zombie nobody has reaped yet.
bool ProcessEnded(int pid)
{
    // An empty read is taken as the process having ended, so a pid whose stat file cannot be read
    // counts as gone.
    const std::string stat = TestSupport::ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return true;
    // The state letter sits two places after the last ')' and rfind keeps a ')' inside the command
    // name from misleading the parse; for "123 (py) S ..." close is 7 and stat[9] is 'S', so the
    // process still runs.
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

TEST(Doubles, EnvironmentPointsAtTheDoublesOnlyWhileTheyRun)
{
    // Gives the host variable a value beforehand, so the test sees the doubles replace it while
    // they live and put it back when they end.
    TestSupport::ScopedEnvironmentVariable before("VANTREL_CLOUD_HOST", "before.example.test");
    {
        TestDoubles::CloudDoublesEnvironment doubles;
        std::string error;
        ASSERT_TRUE(doubles.Start(&error)) << error;
        // While the doubles run, each variable names one of them: the host of the HTTPS double,
        // the relay's host and port, and the bundle the client must trust.
        EXPECT_EQ(std::string(std::getenv("VANTREL_CLOUD_HOST")), doubles.Service().Host());
        EXPECT_EQ(std::string(std::getenv("VANTREL_MAIL_RELAY")), doubles.Relay().HostAndPort());
        EXPECT_EQ(std::string(std::getenv("VANTREL_CA_BUNDLE")), doubles.TrustedBundle());
        EXPECT_NE(doubles.Service().Port(), doubles.Relay().Port());
        EXPECT_GT(doubles.Service().Port(), 0);
    }
    // Once the doubles' scope closes, the earlier host value returns, and the relay variable,
    // unset before, is unset again.
    EXPECT_EQ(std::string(std::getenv("VANTREL_CLOUD_HOST")), "before.example.test");
    EXPECT_EQ(std::getenv("VANTREL_MAIL_RELAY"), nullptr);
}

TEST(Doubles, EndWhenTheProcessThatStartedThemEnds)
{
    const std::string state = TestDoubles::MakeStateFolder("orphan-check");
    const std::string scripts = TestSupport::SourceDir() + "/tests/doubles";
    // A shell stands in for a test process: it starts both doubles and dies.
    const std::string flag = " --remove-state-when-orphaned";
    // Both scripts get the orphan flag and run in the background while the shell waits on them, so
    // stopping the shell leaves them without the process that started them.
    const std::string command = "/usr/bin/python3 " + scripts + "/cloud_service_double.py --state " + state + "/cloud" +
                                flag + " & /usr/bin/python3 " + scripts + "/smtp_relay_double.py --state " + state +
                                "/smtp" + flag + " & wait";
    TestDoubles::ChildProcess starter;
    ASSERT_TRUE(starter.Start({"/bin/sh", "-c", command}, state + "/starter.out"));
    int pids[2] = {0, 0};
    // Each double writes its ready file once it listens; the loop waits for the file and reads the
    // pid from its JSON, where a missing key reads as 0 and fails the ASSERT_GT.
    const std::string readyFiles[2] = {state + "/cloud/cloud.ready.json", state + "/smtp/smtp.ready.json"};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return std::filesystem::exists(readyFiles[i]); }))
            << TestSupport::ReadWholeFile(state + "/starter.out");
        pids[i] = QJsonDocument::fromJson(QByteArray::fromStdString(TestSupport::ReadWholeFile(readyFiles[i])))
                      .object()
                      .value("pid")
                      .toInt();
        ASSERT_GT(pids[i], 0);
        EXPECT_FALSE(ProcessEnded(pids[i]));
    }
    // Stopping the starter is the only step that can make the doubles end; nothing signals them
    // directly.
    starter.Stop();
    // ProcessEnded also accepts a zombie, because an orphan's exit may not be reaped by the time
    // the wait polls.
    for (int pid : pids) EXPECT_TRUE(TestSupport::WaitUntil([&] { return ProcessEnded(pid); })) << pid;
    // Nobody is left to clean up after them, so they did it themselves.
    EXPECT_FALSE(std::filesystem::exists(state + "/cloud"));
    EXPECT_FALSE(std::filesystem::exists(state + "/smtp"));
    std::error_code ignored;
    // The error_code overload keeps a failed cleanup from throwing.
    std::filesystem::remove_all(state, ignored);
}

}  // namespace

namespace {

TEST(Doubles, PackedFoldersUnpackToTheSameFiles)
{
    const std::string source = TestDoubles::MakeStateFolder("pack-source");
    std::filesystem::create_directories(source + "/sub");
    std::ofstream(source + "/Study.vt6") << "{\"version\": 6}";
    std::ofstream(source + "/sub/picture.txt") << "pixels";
    // Runs once for each format, unpacks with the system's own tools and compares each file with
    // the bytes written above.
    for (const bool zip : {false, true}) {
        SCOPED_TRACE(zip ? "zip" : "tar.gz");
        const std::string bytes = TestDoubles::PackFolder(source, zip);
        ASSERT_FALSE(bytes.empty());
        const std::string target = TestDoubles::MakeStateFolder("pack-target");
        const std::string archive = target + (zip ? "/p.zip" : "/p.tar.gz");
        // Binary mode keeps the archive bytes unchanged on the way to disk.
        std::ofstream(archive, std::ios::binary) << bytes;
        const std::string command =
            zip ? "cd " + target + " && unzip -q p.zip" : "tar -xzf " + archive + " -C " + target;
        // std::system gives 0 only when the shell command exits with status 0.
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(TestSupport::ReadWholeFile(target + "/Study.vt6"), "{\"version\": 6}");
        EXPECT_EQ(TestSupport::ReadWholeFile(target + "/sub/picture.txt"), "pixels");
        std::filesystem::remove_all(target);
    }
    std::filesystem::remove_all(source);
}

}  // namespace
