// The either-or logging helpers and the environment helpers. The obtrusive mode is
// decided once per process, so each environment runs in a child process of its own
// (this binary again, filtered to the probe below).
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The probe runs only when this variable is set, and its value names the probe case.
const char* const ProbeVariable = "ORBISK_TEST_LOG_PROBE";
const char* const PercentMessage = "done 100% %s %d";

// Reads the /proc/self/exe link to get the path of this binary, so the probe can run it again.
// readlink does not add a terminator, so the returned length is used, and a failed read gives an
// empty string.
std::string OwnExecutable()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// Runs the probe with the given environment settings (shell words for env) and
// returns the lines it printed that begin with "PROBE ".
std::vector<std::string> RunProbe(const std::string& environment, const std::string& probeCase)
{
    // env -u drops any obtrusive setting inherited from this process, so each case starts with
    // only its own words. The path is single-quoted so spaces in it survive, and stderr joins
    // stdout.
    const std::string command = "env -u ORBISK_OBTRUSIVE_DIAGNOSTIC_LOGGING " + environment + " " + ProbeVariable +
                                "=" + probeCase + " STUDYSTATION_TEST_QUIET_LOG=1 '" + OwnExecutable() +
                                "' --gtest_filter=ObtrusiveModeProbe.Report 2>&1";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    // Without a shell the result lacks the exit line, so the expectation still fails.
    if (pipe == nullptr) return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        // Only lines that start with "PROBE " are kept, with those six characters cut off. Other
        // output, such as gtest's own, is dropped.
        if (line.rfind("PROBE ", 0) == 0) lines.push_back(line.substr(6));
    }
    const int status = pclose(pipe);
    // The exit status comes last, or -1 if the child did not exit normally, so a crash in the
    // child fails the comparison.
    lines.push_back("exit=" + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    return lines;
}

struct ObtrusiveCase
{
    const char* name;
    const char* environment;  // extra VAR=value words for env
    const char* probeCase;    // "quiet", "verbose" or "late-verbose"
    std::vector<std::string> expected;
};

std::ostream& operator<<(std::ostream& out, const ObtrusiveCase& c) { return out << c.name; }

class ObtrusiveMode : public ::testing::TestWithParam<ObtrusiveCase>
{};

}  // namespace

// Runs only as a child of the ObtrusiveMode tests; prints what it observed.
TEST(ObtrusiveModeProbe, Report)
{
    const char* probeCase = std::getenv(ProbeVariable);
    if (probeCase == nullptr) GTEST_SKIP() << "runs only as a child process of the ObtrusiveMode tests";
    const std::string which = probeCase;
    // Verbose logging is set before the first query, because the first query fixes the mode for
    // the rest of the process.
    wxLog::SetVerbose(which == "verbose");
    const bool obtrusive = Orbisk::RunningInObtrusiveDiagnosticMode();
    // Here verbose is set after the decision: the mode stays off, yet the verbose records now
    // appear.
    if (which == "late-verbose") wxLog::SetVerbose(true);  // too late to change the decision

    TestSupport::ClearLog();
    // The message holds % signs with no arguments, and it must reach the log unchanged.
    Orbisk::EitherLogVerboseOrLogErrorBasedOnEnvironment(PercentMessage);
    Orbisk::EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment("note");

    std::printf("PROBE obtrusive=%d\n", obtrusive ? 1 : 0);
    // Each record is printed as level:text. Level 1 is wxLOG_Error, 3 is wxLOG_Message, and 5 is
    // wxLOG_Info, the level that verbose messages use.
    for (const auto& record : TestSupport::RecordedLog())
        std::printf("PROBE %lu:%s\n", record.level, record.text.utf8_str().data());
    // The shell form ${VAR-unset} prints "unset" only when the variable is missing, so an empty
    // value and a missing one can be told apart. This shows what the decision passes on to child
    // processes.
    FILE* child = popen("sh -c 'printf %s \"${ORBISK_OBTRUSIVE_DIAGNOSTIC_LOGGING-unset}\"'", "r");
    char inherited[64] = {};
    if (child != nullptr) {
        if (std::fgets(inherited, sizeof inherited, child) == nullptr) inherited[0] = '\0';
        pclose(child);
    }
    std::printf("PROBE child sees=%s\n", inherited);
    // Flushed so everything reaches the pipe before gtest ends the process.
    std::fflush(stdout);
}

TEST_P(ObtrusiveMode, IsChosenByTheEnvironmentAndDecidesTheLevel)
{
    EXPECT_EQ(RunProbe(GetParam().environment, GetParam().probeCase), GetParam().expected);
}

// With the mode off, verbose records are dropped unless verbose logging is on. With the mode on,
// the helpers log at error and message level with the [OBTRUSIVE] prefix. Any value of the
// variable, even an empty one, turns the mode on. Verbose logging turns it on as well and passes
// "1" on to child processes.
INSTANTIATE_TEST_SUITE_P(
    Environments, ObtrusiveMode,
    ::testing::Values(
        ObtrusiveCase{"Unset", "", "quiet", {"obtrusive=0", "child sees=unset", "exit=0"}},
        ObtrusiveCase{"UnsetWithVerboseLoggingLater",
                      "",
                      "late-verbose",
                      {"obtrusive=0", "5:done 100% %s %d", "5:note", "child sees=unset", "exit=0"}},
        ObtrusiveCase{"EmptyValueCountsAsSet",
                      "ORBISK_OBTRUSIVE_DIAGNOSTIC_LOGGING=",
                      "quiet",
                      {"obtrusive=1", "1:[OBTRUSIVE] done 100% %s %d", "3:[OBTRUSIVE] note", "child sees=", "exit=0"}},
        ObtrusiveCase{"AnyValueCountsAsSet",
                      "ORBISK_OBTRUSIVE_DIAGNOSTIC_LOGGING=0",
                      "quiet",
                      {"obtrusive=1", "1:[OBTRUSIVE] done 100% %s %d", "3:[OBTRUSIVE] note", "child sees=0", "exit=0"}},
        ObtrusiveCase{
            "VerboseLoggingSwitchesItOnForChildrenToo",
            "",
            "verbose",
            {"obtrusive=1", "1:[OBTRUSIVE] done 100% %s %d", "3:[OBTRUSIVE] note", "child sees=1", "exit=0"}}),
    [](const ::testing::TestParamInfo<ObtrusiveCase>& info) { return std::string(info.param.name); });

TEST(LogHelpers, ErrorPopupLogsAtErrorLevelWithPercentSignsUnchanged)
{
    TestSupport::ClearLog();
    Orbisk::EitherLogErrorPopup_ElseForAutoTestsFailFatally(PercentMessage);
    ASSERT_EQ(TestSupport::RecordedLog().size(), 1u);
    // Exactly one record at wxLOG_Error, with the % signs kept as they were written.
    EXPECT_EQ(TestSupport::RecordedLog()[0].level, static_cast<unsigned long>(wxLOG_Error));
    EXPECT_EQ(TestSupport::RecordedLog()[0].text, PercentMessage);
}

namespace {

struct IntegerCase
{
    const char* name;
    const char* value;  // null: the variable is missing
    int expected;
};

std::ostream& operator<<(std::ostream& out, const IntegerCase& c) { return out << c.name; }

class IntegerFromEnvironment : public ::testing::TestWithParam<IntegerCase>
{};

}  // namespace

TEST_P(IntegerFromEnvironment, GivesTheWholeValueElseTheFallback)
{
    const wxString name = "ORBISK_TEST_INTEGER_SETTING";
    // The variable is set for this test only, or removed when value is null, and put back when the
    // test ends.
    const TestSupport::ScopedEnvironmentVariable setting(name.utf8_str(), GetParam().value);
    // Both settings of the last argument must give the same answer for every value in the table.
    EXPECT_EQ(Orbisk::GetIntegerSettingFromUserEnvironment_ElseReturn(-5, name, false), GetParam().expected);
    EXPECT_EQ(Orbisk::GetIntegerSettingFromUserEnvironment_ElseReturn(-5, name, true), GetParam().expected);
}

// Only a whole decimal integer that fits in an int is taken. Trailing letters, a fraction, an
// empty value, a missing variable or a value past the int range all give the fallback -5.
INSTANTIATE_TEST_SUITE_P(
    Values, IntegerFromEnvironment,
    ::testing::Values(IntegerCase{"Positive", "1000", 1000}, IntegerCase{"Negative", "-42", -42},
                      IntegerCase{"Zero", "0", 0}, IntegerCase{"Missing", nullptr, -5}, IntegerCase{"Empty", "", -5},
                      IntegerCase{"Letters", "abc", -5}, IntegerCase{"DigitsThenLetters", "250ms", -5},
                      IntegerCase{"Fraction", "2.5", -5}, IntegerCase{"BeyondInt", "99999999999", -5}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return std::string(info.param.name); });

namespace {

// Returns the file's lines, or none if the file cannot be opened.
std::vector<wxString> LinesOf(const wxString& path)
{
    std::vector<wxString> lines;
    wxTextFile file;
    if (!file.Open(path)) return lines;
    for (size_t i = 0; i < file.GetLineCount(); ++i) lines.push_back(file.GetLine(i));
    return lines;
}

}  // namespace

TEST(LogHelpers, WriteOneStringAppendsOrReplacesAndReportsAnUnusablePath)
{
    const wxString path = wxString::FromUTF8(TestSupport::MakeTempFolder("write").c_str()) + "/notes.txt";
    // With false each call adds one line, so the two calls give two lines, and non-ASCII text
    // comes back as it was written.
    Orbisk::WriteOneStringToSimpleFileThenClose(false, path, wxString::FromUTF8("first – straße"));
    Orbisk::WriteOneStringToSimpleFileThenClose(false, path, "second");
    EXPECT_EQ(LinesOf(path), (std::vector<wxString>{wxString::FromUTF8("first – straße"), "second"}));

    // With true the file is replaced by the single new line.
    Orbisk::WriteOneStringToSimpleFileThenClose(true, path, "only");
    EXPECT_EQ(LinesOf(path), std::vector<wxString>{"only"});

    TestSupport::ClearLog();
    // The path runs through a file as if it were a folder, so nothing can be created there. An
    // error naming the quoted path is logged and no file appears.
    const wxString unusable = path + "/no/such/folder/file.txt";
    Orbisk::WriteOneStringToSimpleFileThenClose(false, unusable, "lost");
    EXPECT_TRUE(TestSupport::LogContains("We could neither open nor create \"" + unusable + "\".", wxLOG_Error))
        << TestSupport::LogAsText();
    EXPECT_FALSE(wxFileName::FileExists(unusable));
}

TEST(LogHelpers, TimingMessageGoesToStandardErrorAndRestoresTheLogTarget)
{
    wxLog* before = wxLog::GetActiveTarget();
    TestSupport::ClearLog();
    // The timing line must bypass the recorded log and leave the same log target active
    // afterwards.
    Orbisk::StdoutTimingMessageWithMilliseconds("step");
    EXPECT_EQ(wxLog::GetActiveTarget(), before);
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << "the timing line went to the normal log";
}

TEST(LogHelpersDeathTest, FatalErrorIsLoggedAsAnErrorThenEndsTheProcess)
{
    // The "threadsafe" style runs the death statement in a fresh run of this binary, rather than
    // in a fork of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The recorded log echoes each record on stderr.
    const TestSupport::ScopedEnvironmentVariable loudLog("STUDYSTATION_TEST_QUIET_LOG", nullptr);
    // The pattern escapes the brackets. It requires the error to be logged, with its % sign
    // unchanged, before the process ends.
    EXPECT_DEATH(Orbisk::FatalErrorWithMaximumAttemptAtOnScreenDisplay("disk gone 100%"), "\\[log 1\\] disk gone 100%");
}
