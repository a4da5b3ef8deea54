// The experiment's options as a run with the run tool honours them: what the screen
// shows (background, light-sensor patch, read back from the X server) and what the
// data file holds (codes, columns, header) and where it goes (folder modes).

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "FixtureExperiment.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "ToolProcess.h"
#include "XPixelProbe.h"
#include "VTRuntime/VTDataFolder.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

using namespace Vantrel;

namespace {

constexpr long kPatchColour = XPixelProbe::Rgb(255, 0, 0);
const wxRect kPatch(0, 0, 20, 20);

std::vector<wxString> ReadLines(const wxString& path)
{
    std::vector<wxString> lines;
    std::ifstream in(path.utf8_string());
    for (std::string line; std::getline(in, line);) lines.push_back(wxString::FromUTF8(line));
    return lines;
}

std::string Joined(const std::vector<wxString>& lines)
{
    std::string all;
    for (const wxString& l : lines) all += l.utf8_string() + "|\n";
    return all;
}

// An experiment whose events ask for keys A (correct) and B (incorrect), each
// followed by a blank gap, so the sensor patch marks every question's onset:
//   Right: ends on any response; Wrong: the same; Fixed: ends only on a correct
//   response, so B then A is a self-correction; Silent: 300 ms, nobody answers.
// The questions answered wait for their answer however long it takes: the run never
// goes on without the participant, however slow the machine.
struct QuestionsExperiment
{
    VTExperiment experiment;
    VTResponse* a = nullptr;
    VTResponse* b = nullptr;
    static constexpr int kUntimed = -1;  // ends only on its answer

    QuestionsExperiment()
    {
        using namespace Fixture;
        experiment.SetTitle("Questions");
        a = KeyResponse(experiment, "A", 'A');
        b = KeyResponse(experiment, "B", 'B');
        VTBlock* block = Add<VTBlock>(experiment, ElementType::Block, "Only block");
        VTTrial* trial = Add<VTTrial>(experiment, ElementType::Trial, "Only trial");
        block->AddUsedTrial(trial);
        const struct
        {
            const char* name;
            const char* text;
            bool endsOnAny;
            int limitMs;
        } questions[] = {{"Right", "R?", true, kUntimed},
                         {"Wrong", "W?", true, kUntimed},
                         {"Fixed", "F?", false, kUntimed},
                         {"Silent", "S?", true, 300}};
        for (const auto& q : questions) {
            VTEvent* event = TextEvent(experiment, q.name, q.text, std::max(q.limitMs, 0));
            event->AcceptEndEventSettings(false, q.endsOnAny, !q.endsOnAny, q.limitMs != kUntimed);
            event->GetUsedResponses().AddChildElement(a);
            event->GetUsedResponses().AddChildElement(b);
            event->EditorRequestingSetResponseTypeInZeroethCollection(CorrectKind::Chosen);
            event->LinkCorrectResponse(2, -1, a);
            trial->AddUsedEvent(event);
            trial->AddUsedEvent(Gap(wxString("After ") + q.name, 250));
        }
        VTSensorPatch& patch = *experiment.GetSensorPatch();
        patch.SetSensorPatchDisable(false);
        patch.SetSensorPatchPosX(kPatch.x);
        patch.SetSensorPatchPosY(kPatch.y);
        patch.SetSensorPatchSize(kPatch.width);
        patch.SetSensorPatchColour(wxColour(255, 0, 0));
    }

    // A blank event that records nothing; an untimed one ends on A.
    VTEvent* Gap(const wxString& name, int ms)
    {
        VTEvent* gap = Fixture::Add<VTEvent>(experiment, ElementType::Event, name);
        gap->SetPlugInID(EventPlugIn::Pictures);  // no picture: nothing is drawn
        gap->AcceptInputSettingsForEditor(false, true, 0, std::max(ms, 0), -1);
        gap->AcceptEndEventSettings(false, ms == kUntimed, false, ms != kUntimed);
        if (ms == kUntimed) gap->GetUsedResponses().AddChildElement(a);
        return gap;
    }
};

class ToolRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ClearLog();
        ASSERT_TRUE(m_Probe.IsOpen());
    }

    // Saves the experiment in a folder of its own and returns the file.
    wxString Save(VTExperiment& experiment, const std::string& folder = "experiment")
    {
        const wxString file = wxFileName(TestSupport::MakeTempFolder(folder), "options.vt6").GetFullPath();
        EXPECT_TRUE(experiment.OnSaveDocument(file)) << TestSupport::LogAsText();
        return file;
    }

    // Starts the tool, plays the test's part in the run (`participant`, every wait in it
    // bounded) and waits for the tool to end: a tool that does not end fails the test
    // with its output (ToolProcess::WaitForExit). A test that gave up on the run (a
    // fatal failure) ends the tool, which would wait for its participant for ever.
    int RunTool(const wxString& experimentFile, std::vector<std::string> extra,
                const std::function<void()>& participant = {})
    {
        std::vector<std::string> args = {VT_RUN_TOOL_PATH, experimentFile.utf8_string(), "--plugins",
                                         TestSupport::MakeTempFolder("no-plugins")};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_TRUE(m_Tool.Start(args, TestSupport::MakeTempFolder("log") + "/tool.log"));
        if (participant) participant();
        return HasFatalFailure() ? m_Tool.Kill() : m_Tool.WaitForExit();
    }

    bool PatchShown()
    {
        return m_Probe.PixelAt(kPatch.x + kPatch.width / 2, kPatch.y + kPatch.height / 2) == kPatchColour;
    }

    // Waits until `condition` holds; false when it never did, or the tool ended first.
    bool WhileRunningWaitFor(const std::function<bool()>& condition)
    {
        bool held = false;
        TestSupport::WaitUntil([&] { return (held = condition()) || !m_Tool.Running(); });
        return held;
    }

    // Waits until the data file holds `count` lines: the rows of the events that ended.
    bool WaitForLines(const wxString& data, size_t count)
    {
        return WhileRunningWaitFor([&] { return ReadLines(data).size() >= count; });
    }

    // Answers the questions of QuestionsExperiment, each after its onset: A, B, B then A,
    // nothing. A question's onset is the patch that comes up once the rows of the
    // question and the gap before it are in the data file (`headerLines` before them):
    // the patch alone may still be the last question's, or a gap may pass unseen.
    std::function<void()> Participant(long* backgroundSeen, const wxString& data, size_t headerLines)
    {
        return [this, backgroundSeen, data, headerLines] {
            const std::vector<std::vector<char>> answers = {{'a'}, {'b'}, {'b', 'a'}};
            for (size_t i = 0; i < answers.size(); ++i) {
                ASSERT_TRUE(WaitForLines(data, headerLines + 2 * i)) << "question " << i << "\n" << m_Tool.Output();
                ASSERT_TRUE(WhileRunningWaitFor([&] { return PatchShown(); })) << "question " << i << "\n"
                                                                               << m_Tool.Output();
                if (i == 0) {
                    *backgroundSeen = m_Probe.PixelAt(m_Probe.ScreenWidth() - 3, m_Probe.ScreenHeight() - 3);
                    ClickAt(m_Probe.ScreenWidth() / 2, m_Probe.ScreenHeight() / 2);
                }
                for (char key : answers[i]) Press(key);
            }
        };
    }

    // The pointer and the keys worked on the X server itself (XTest): this process
    // has no window, and wx's simulated input asks a window of it for its scale.
    static void ClickAt(int x, int y)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
    }
    static void Press(char key)
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        const KeyCode code = XKeysymToKeycode(display, KeySym(key));
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
    }

    XPixelProbe m_Probe;
    ToolProcess m_Tool;
};

// A row pattern: fields separated by tabs; "<time>" is a time in ms with three
// decimals, "<n>" a whole number, anything else must match exactly.
bool RowMatches(const wxString& row, const wxString& pattern)
{
    const wxArrayString got = wxSplit(row, '\t', 0), want = wxSplit(pattern, '\t', 0);
    if (got.size() != want.size()) return false;
    static wxRegEx time("^[0-9]+\\.[0-9]{3}$"), number("^-?[0-9]+$");
    for (size_t i = 0; i < got.size(); ++i) {
        if (want[i] == "<time>" ? !time.Matches(got[i])
            : want[i] == "<n>"  ? !number.Matches(got[i])
                                : got[i] != want[i])
            return false;
    }
    return true;
}

}  // namespace

TEST_F(ToolRuns, OptionSetsDecideCodesColumnsHeaderAndBackground)
{
    struct Case
    {
        const char* what;
        std::function<void(VTExperiment&)> set;
        long background;
        std::vector<wxString> columns;  // empty: no header at all
        std::vector<wxString> rows;
    };
    auto codes = [](VTExperiment& x, const char* c, const char* e, const char* sc, const char* nr) {
        VTErrorCodes& codes = x.GetErrorCodes();
        codes.SetCodeWithString(VTErrorCodes::VTCorrectness(0), c);
        codes.SetCodeWithString(VTErrorCodes::VTCorrectness(1), e);
        codes.SetCodeWithString(VTErrorCodes::VTCorrectness(2), sc);
        codes.SetCodeWithString(VTErrorCodes::VTCorrectness(3), nr);
    };
    auto columns = [](VTExperiment& x, std::initializer_list<int> on) {
        for (int i = 0; i < VTSaveDataOptions::kCount; ++i)
            if (i != VTSaveDataOptions::Header) x.GetSaveDataOptions().SetSaveOption(i, false);
        for (int i : on) x.GetSaveDataOptions().SetSaveOption(i, true);
    };
    const Case cases[] = {
        {"a new experiment's options",
         [](VTExperiment&) {},
         XPixelProbe::Rgb(0, 0, 0),
         {"Block\tTrial\tEvent\tStimulus\tResponse\tRT_ms\tCorrectness\tOnset_ms"},
         {"Only block\tOnly trial\tRight\tR?\tA\t<time>\tC\t<time>",
          "Only block\tOnly trial\tAfter Right\t\t\t\t\t<time>",
          "Only block\tOnly trial\tWrong\tW?\tB\t<time>\tE\t<time>",
          "Only block\tOnly trial\tAfter Wrong\t\t\t\t\t<time>",
          "Only block\tOnly trial\tFixed\tF?\tA\t<time>\tSC\t<time>",
          "Only block\tOnly trial\tAfter Fixed\t\t\t\t\t<time>", "Only block\tOnly trial\tSilent\tS?\t\t\tNR\t<time>",
          "Only block\tOnly trial\tAfter Silent\t\t\t\t\t<time>"}},
        {"grey, own codes, every column",
         [&](VTExperiment& x) {
             x.m_BackgroundColour = wxColour(128, 128, 128);
             codes(x, "yes", "no", "fixed", "");
             for (int i = 0; i < VTSaveDataOptions::kCount; ++i) x.GetSaveDataOptions().SetSaveOption(i, true);
         },
         XPixelProbe::Rgb(128, 128, 128),
         {"Participant\tGroup\tSession\tBlock\tBlockNumber\tTrial\tTrialNumber\tEvent\tEventNumber\tStimulus\t"
          "StimulusX\tStimulusY\tStimulusWidth\tStimulusHeight\tResponse\tRT_ms\tCorrectness\tOnset_ms\t"
          "CorrectResponse"},
         {"p7\t\ts9\tOnly block\t1\tOnly trial\t1\tRight\t1\tR?\t<n>\t<n>\t<n>\t<n>\tA\t<time>\tyes\t<time>\tA",
          "p7\t\ts9\tOnly block\t1\tOnly trial\t1\tAfter Right\t2\t\t\t\t\t\t\t\t\t<time>\t",
          "p7\t\ts9\tOnly block\t1\tOnly trial\t1\tWrong\t3\tW?\t<n>\t<n>\t<n>\t<n>\tB\t<time>\tno\t<time>\tA",
          "p7\t\ts9\tOnly block\t1\tOnly trial\t1\tAfter Wrong\t4\t\t\t\t\t\t\t\t\t<time>\t",
          "p7\t\ts9\tOnly block\t1\tOnly trial\t1\tFixed\t5\tF?\t<n>\t<n>\t<n>\t<n>\tA\t<time>\tfixed\t<time>\tA",
          "p7\t\ts9\tOnly block\t1\tOnly trial\t1\tAfter Fixed\t6\t\t\t\t\t\t\t\t\t<time>\t",
          "p7\t\ts9\tOnly block\t1\tOnly trial\t1\tSilent\t7\tS?\t<n>\t<n>\t<n>\t<n>\t\t\t\t<time>\tA",
          "p7\t\ts9\tOnly block\t1\tOnly trial\t1\tAfter Silent\t8\t\t\t\t\t\t\t\t\t<time>\t"}},
        {"a reduced column set",
         [&](VTExperiment& x) {
             x.m_BackgroundColour = wxColour(255, 255, 255);
             codes(x, "1", "0", "2", "9");
             columns(x, {VTSaveDataOptions::TrialNumberColumn, VTSaveDataOptions::EventNameColumn});
         },
         XPixelProbe::Rgb(255, 255, 255),
         {"TrialNumber\tEvent\tStimulus\tResponse\tRT_ms\tCorrectness"},
         {"1\tRight\tR?\tA\t<time>\t1", "1\tAfter Right\t\t\t\t", "1\tWrong\tW?\tB\t<time>\t0",
          "1\tAfter Wrong\t\t\t\t", "1\tFixed\tF?\tA\t<time>\t2", "1\tAfter Fixed\t\t\t\t", "1\tSilent\tS?\t\t\t9",
          "1\tAfter Silent\t\t\t\t"}},
        {"no header",
         [&](VTExperiment& x) {
             columns(x, {VTSaveDataOptions::EventNameColumn});
             x.GetSaveDataOptions().SetSaveOption(VTSaveDataOptions::Header, false);
         },
         XPixelProbe::Rgb(0, 0, 0),
         {},
         {"Right\tR?\tA\t<time>\tC", "After Right\t\t\t\t", "Wrong\tW?\tB\t<time>\tE", "After Wrong\t\t\t\t",
          "Fixed\tF?\tA\t<time>\tSC", "After Fixed\t\t\t\t", "Silent\tS?\t\t\tNR", "After Silent\t\t\t\t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuestionsExperiment q;
        c.set(q.experiment);
        const wxString file = Save(q.experiment);
        const wxString data = wxFileName(TestSupport::MakeTempFolder("data"), "p7.txt").GetFullPath();
        long background = -1;
        const size_t headerLines = c.columns.empty() ? 0 : 9;
        ASSERT_EQ(RunTool(file, {"--data", data.utf8_string(), "--subject", "p7", "--session", "s9"},
                          Participant(&background, data, headerLines)),
                  0)
            << m_Tool.Output();
        EXPECT_EQ(background, c.background) << m_Tool.Output();

        const std::vector<wxString> lines = ReadLines(data);
        ASSERT_EQ(lines.size(), headerLines + c.rows.size()) << Joined(lines);
        if (!c.columns.empty()) {
            EXPECT_EQ(lines[0], "Study Station data file");
            EXPECT_EQ(lines[2], "Subject\tp7");
            EXPECT_EQ(lines[8], c.columns[0]);
        }
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_TRUE(RowMatches(lines[headerLines + i], c.rows[i]))
                << "row " << i << ": " << lines[headerLines + i] << "\nwanted: " << c.rows[i];
    }
}

TEST_F(ToolRuns, SensorPatchMarksEveryOnsetAtItsPlaceAndColourAndNothingWhenDisabled)
{
    const wxRect patch(100, 50, 30, 30);
    const long green = XPixelProbe::Rgb(0, 255, 0), blue = XPixelProbe::Rgb(0, 0, 255);
    constexpr size_t kHeaderLines = 9;
    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled ? "disabled" : "enabled");
        QuestionsExperiment q;
        // Each word and each blank gap after it waits for its key, so the test sees
        // every one of them however slow the machine.
        VTTrial* trial = Fixture::Add<VTTrial>(q.experiment, ElementType::Trial, "Flashes");
        for (int i = 0; i < 4; ++i) {
            VTEvent* word = Fixture::TextEvent(q.experiment, "Word", "word", 0);
            word->AcceptEndEventSettings(false, true, false, false);
            word->GetUsedResponses().AddChildElement(q.a);
            trial->AddUsedEvent(word);
            trial->AddUsedEvent(q.Gap("Gap", QuestionsExperiment::kUntimed));
        }
        dynamic_cast<VTBlock*>(q.experiment.GetElementsOfType(ElementType::Block)[0])
            ->GetUsedTrials()
            .RemoveAllElements();
        dynamic_cast<VTBlock*>(q.experiment.GetElementsOfType(ElementType::Block)[0])->AddUsedTrial(trial);
        q.experiment.m_BackgroundColour = wxColour(0, 0, 255);
        VTSensorPatch& sensor = *q.experiment.GetSensorPatch();
        sensor.SetSensorPatchPosX(patch.x);
        sensor.SetSensorPatchPosY(patch.y);
        sensor.SetSensorPatchSize(patch.width);
        sensor.SetSensorPatchColour(wxColour(0, 255, 0));
        sensor.SetSensorPatchDisable(disabled);
        const wxString file = Save(q.experiment);
        const wxString data = wxFileName(TestSupport::MakeTempFolder("data"), "flashes.txt").GetFullPath();

        // The run's background in the corner, and in the middle a word (something else)
        // or a gap (the background all over).
        auto middleShows = [&](bool word) {
            if (m_Probe.PixelAt(m_Probe.ScreenWidth() - 3, m_Probe.ScreenHeight() - 3) != blue) return false;
            const int w = 300, h = 100;
            const std::vector<long> middle =
                m_Probe.Pixels((m_Probe.ScreenWidth() - w) / 2, (m_Probe.ScreenHeight() - h) / 2, w, h);
            return word == std::any_of(middle.begin(), middle.end(), [&](long pixel) { return pixel != blue; });
        };
        // The patch's area with a one-pixel frame around it, read at once: `inside`
        // within, the background around.
        auto patchArea = [&](long inside) {
            const int w = patch.width + 2, h = patch.height + 2;
            const std::vector<long> pixels = m_Probe.Pixels(patch.x - 1, patch.y - 1, w, h);
            if (pixels.size() != size_t(w * h)) return false;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                    if (pixels[size_t(y * w + x)] != (frame ? blue : inside)) return false;
                }
            return true;
        };
        auto participant = [&] {
            for (size_t word = 0; word < 4; ++word) {
                // The rows of the words and gaps before it: what is up now is this word.
                const size_t rowsBefore = kHeaderLines + 2 * word;
                ASSERT_TRUE(WaitForLines(data, rowsBefore)) << "word " << word << "\n" << m_Tool.Output();
                ASSERT_TRUE(WhileRunningWaitFor([&] { return middleShows(true); })) << "word " << word << "\n"
                                                                                    << m_Tool.Output();
                EXPECT_TRUE(patchArea(disabled ? blue : green))
                    << "word " << word << (disabled ? ": no patch" : ": the patch at the onset, in its place");
                if (word == 0) ClickAt(m_Probe.ScreenWidth() / 2, m_Probe.ScreenHeight() / 2);
                Press('a');
                // The word's row too: what is up now is its gap, which takes keys before its
                // blank screen is drawn.
                ASSERT_TRUE(WaitForLines(data, rowsBefore + 1)) << "gap " << word << "\n" << m_Tool.Output();
                ASSERT_TRUE(WhileRunningWaitFor([&] { return middleShows(false); })) << "gap " << word << "\n"
                                                                                     << m_Tool.Output();
                EXPECT_TRUE(patchArea(blue)) << "gap " << word << ": a blank event leaves the patch off";
                Press('a');
            }
        };
        ASSERT_EQ(RunTool(file, {"--data", data.utf8_string()}, participant), 0) << m_Tool.Output();
    }
}

TEST_F(ToolRuns, DataFileGoesToTheFolderItsModeDesignates)
{
    // The tool shares the program's configuration file (XDG layout, "Study Station").
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxString configFile = wxFileConfig::GetLocalFileName("Study Station");
    auto previousFolder = [&] {
        wxFileConfig config("Study Station", "Orbisk", configFile, "", wxCONFIG_USE_LOCAL_FILE);
        return config.Read(VTDataFolder::kPreviousFolderKey, "");
    };
    auto onlyFileIn = [](const wxString& folder) {
        wxArrayString files;
        if (wxDir::Exists(folder)) wxDir::GetAllFiles(folder, &files, "*.txt", wxDIR_FILES);
        return files.size() == 1 ? files[0] : wxString::Format("%zu files", files.size());
    };

    VTExperiment experiment;
    experiment.SetTitle("Folders");
    VTBlock* block = Fixture::Add<VTBlock>(experiment, ElementType::Block, "B");
    VTTrial* trial = Fixture::Add<VTTrial>(experiment, ElementType::Trial, "T");
    trial->AddUsedEvent(Fixture::TextEvent(experiment, "E", "e", 30));
    block->AddUsedTrial(trial);
    VTSaveDataOptions& options = experiment.GetSaveDataOptions();

    // Mode 3 before any run has recorded a folder: the default folder.
    {
        options.m_FolderMode = VTSaveDataOptions::PreviousFolder;
        const wxString file = Save(experiment, "mode3-first");
        ASSERT_EQ(RunTool(file, {"--subject", "first"}), 0) << m_Tool.Output();
        const wxString written = onlyFileIn(VTDataFolder::DefaultFolder());
        EXPECT_TRUE(written.Contains("first")) << written;
        EXPECT_EQ(previousFolder(), wxFileName(VTDataFolder::DefaultFolder(), "").GetPathWithSep());
    }
    const wxString other = TestSupport::MakeTempFolder("chosen folder");
    struct Case
    {
        const char* what;
        int mode;
        wxString folderString, subFolder;
        std::function<wxString(const wxString& experimentFolder)> expected;
    };
    const Case cases[] = {
        {"the experiment's folder", VTSaveDataOptions::ExperimentFolder, "$(ExperimentFolder)", "",
         [](const wxString& f) { return f; }},
        {"a folder inside it", VTSaveDataOptions::SubFolderOfExperiment, "$(ExperimentFolder)/Results", "Results",
         [](const wxString& f) { return f + "/Results"; }},
        {"another folder", VTSaveDataOptions::AnotherFolder, other, "", [&](const wxString&) { return other; }},
        {"the previous run's folder", VTSaveDataOptions::PreviousFolder, "", "",
         [&](const wxString&) { return other; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.m_FolderMode = c.mode;
        options.m_Folder = wxFileName(c.folderString);
        options.m_SubFolderName = wxFileName(c.subFolder);
        const wxString file = Save(experiment, "mode");
        const wxString folder = c.expected(wxFileName(file).GetPath());
        const wxString subject = wxString::Format("mode%d", c.mode);
        ASSERT_EQ(RunTool(file, {"--subject", subject.utf8_string()}), 0) << m_Tool.Output();
        const wxString written = onlyFileIn(folder);
        EXPECT_EQ(wxFileName(written).GetPath(), folder) << written;
        EXPECT_TRUE(wxFileName(written).GetName().Contains(subject)) << written;
        // Each run remembers its folder for the next "previous time" run.
        EXPECT_EQ(previousFolder(), wxFileName(folder, "").GetPathWithSep());
        wxRemoveFile(written);
    }

    // A named data file in another place is written there and changes nothing remembered.
    const wxString named = wxFileName(TestSupport::MakeTempFolder("named"), "exact.txt").GetFullPath();
    ASSERT_EQ(RunTool(Save(experiment, "named-run"), {"--data", named.utf8_string()}), 0) << m_Tool.Output();
    EXPECT_TRUE(wxFileExists(named));
    EXPECT_EQ(previousFolder(), wxFileName(other, "").GetPathWithSep());
}

TEST(DataFolder, AnExperimentNeverSavedUsesTheDefaultFolderInEveryExperimentFolderMode)
{
    VTExperiment experiment;
    for (int mode : {VTSaveDataOptions::ExperimentFolder, VTSaveDataOptions::SubFolderOfExperiment}) {
        experiment.GetSaveDataOptions().m_FolderMode = mode;
        experiment.GetSaveDataOptions().m_Folder = wxFileName("$(ExperimentFolder)/Results");
        experiment.GetSaveDataOptions().m_SubFolderName = wxFileName("Results");
        EXPECT_EQ(VTDataFolder::PreferredFolder(experiment), VTDataFolder::DefaultFolder()) << mode;
    }
    // A relative folder string in mode 2 has nothing to be relative to either.
    experiment.GetSaveDataOptions().m_FolderMode = VTSaveDataOptions::AnotherFolder;
    experiment.GetSaveDataOptions().m_Folder = wxFileName("relative/folder");
    EXPECT_EQ(VTDataFolder::PreferredFolder(experiment), VTDataFolder::DefaultFolder());
}

TEST_F(ToolRuns, AStimulusThatFailsDuringTheRunEndsItAsFailedWithTheReasonInTheDataFile)
{
    // A sound file with a header and no samples passes the check before the run; it
    // fails when it is prepared, while the first event is up.
    VTExperiment experiment;
    experiment.SetTitle("Silence");
    VTBlock* block = Fixture::Add<VTBlock>(experiment, ElementType::Block, "B");
    VTTrial* trial = Fixture::Add<VTTrial>(experiment, ElementType::Trial, "T");
    trial->AddUsedEvent(Fixture::TextEvent(experiment, "First", "first", 200));
    VTEvent* sound = Fixture::Add<VTEvent>(experiment, ElementType::Event, "Silence");
    sound->SetPlugInID(EventPlugIn::Audio);
    sound->AddStimFile("empty.wav");
    sound->AcceptInputSettingsForEditor(false, true, 0, 500, -1);
    sound->AcceptEndEventSettings(false, false, false, true);
    trial->AddUsedEvent(sound);
    block->AddUsedTrial(trial);
    const wxString file = Save(experiment, "silence");
    const wxString folder = wxFileName(file).GetPath();
    {
        auto le32 = [](unsigned long v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
        auto le16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
        const std::string wav = "RIFF" + le32(36) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(44100) +
                                le32(88200) + le16(2) + le16(16) + "data" + le32(0);
        std::ofstream(wxFileName(folder, "empty.wav").GetFullPath().utf8_string(), std::ios::binary) << wav;
    }
    const wxString data = wxFileName(folder, "p01.txt").GetFullPath();
    int status = 0;
    {
        // The tool's sound output: one that needs no sound card.
        const TestSupport::ScopedEnvironmentVariable sink("VANTREL_AUDIO_SINK", "fakesink sync=true");
        status = RunTool(file, {"--data", data.utf8_string(), "--subject", "p01"});
    }

    EXPECT_EQ(status, 2) << m_Tool.Output();
    EXPECT_NE(m_Tool.Output().find("Stopped, a stimulus could not be presented; 1 events presented"), std::string::npos)
        << m_Tool.Output();
    const std::vector<wxString> lines = ReadLines(data);
    ASSERT_GE(lines.size(), 11u) << Joined(lines);
    EXPECT_TRUE(RowMatches(lines[9], "B\tT\tFirst\tfirst\t\t\t\t<time>")) << lines[9];
    EXPECT_TRUE(lines.back().StartsWith("Stopped\tThe stimulus \"")) << lines.back();
    EXPECT_TRUE(lines.back().Contains("empty.wav")) << lines.back();
    EXPECT_TRUE(lines.back().Contains("\"Silence\"")) << lines.back();
    EXPECT_TRUE(lines.back().EndsWith("The experiment was stopped.")) << lines.back();
}

// The default folder is "Study Station Data" in the documents folder the XDG user
// folders name (a folder that exists), and in ~/Documents when they name none or
// the home folder itself.
TEST(DataFolder, TheDefaultFolderIsInTheDocumentsFolderAlsoWithoutXdgUserFolders)
{
    const wxString home = wxFileName::GetHomeDir();
    wxString configHome;
    if (!wxGetEnv("XDG_CONFIG_HOME", &configHome) || configHome.empty()) configHome = home + "/.config";
    const wxString userDirs = configHome + "/user-dirs.dirs";
    ASSERT_FALSE(wxFileExists(userDirs)) << "the test's home starts without user folders";
    ASSERT_TRUE(wxFileName::Mkdir(home + "/Papers", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const struct
    {
        const char* what;
        const char* file;  // user-dirs.dirs, or null for none
        wxString expected;
    } cases[] = {
        {"no user folders", nullptr, home + "/Documents/Study Station Data"},
        {"documents named", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home + "/Papers/Study Station Data"},
        {"documents set to the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home + "/Documents/Study Station Data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) {
            wxFileName::Mkdir(wxFileName(userDirs).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            ASSERT_TRUE(TestSupport::WriteWholeFile(userDirs, c.file));
        }
        EXPECT_EQ(VTDataFolder::DefaultFolder(), c.expected);
        wxRemoveFile(userDirs);
    }
}

TEST_F(ToolRuns, ARunTheGuardStopsSaysSoInItsSummary)
{
    // An empty block that repeats itself presents nothing, round and round.
    VTExperiment experiment;
    experiment.SetTitle("Round");
    VTBlock* block = Fixture::Add<VTBlock>(experiment, ElementType::Block, "Empty");
    ExpressionFromGUI always;
    always.kind = RuleCode::KindAlways;
    block->AttachRule(Fixture::MakeRule(experiment, "Again", VTRule::kKindBlocks, {always},
                                        {RuleForms::Action(RuleCode::ActionRepeatBlock)}));
    const wxString file = Save(experiment, "round");
    const wxString data = wxFileName(wxFileName(file).GetPath(), "p01.txt").GetFullPath();
    EXPECT_EQ(RunTool(file, {"--data", data.utf8_string(), "--subject", "p01"}), 2) << m_Tool.Output();
    EXPECT_NE(m_Tool.Output().find("Stopped by the run guard; 0 events presented"), std::string::npos)
        << m_Tool.Output();
    const std::vector<wxString> lines = ReadLines(data);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().StartsWith("Stopped\tThe run was stopped before presenting the block \"Empty\" again"))
        << lines.back();
}
