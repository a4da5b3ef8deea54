// The event-type plug-ins as the plug-in manager loads them: ids, strings, exports,
// and the file checks that keep a run with a bad stimulus from starting.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <memory>

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <VTCore/Interface_ExpandedRunnableExperiment.h>

#include "FixtureExperiment.h"
#include "MediaTestSupport.h"
#include "TestSupport.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTPresenter.h"
#include "VTPlugInCommon/VTSdkEventInstance.h"
#include "VTPlugInCommon/VTSdkEventPlugin.h"
#include "VTPlugInCommon/VTSdkPicturePreviewControl.h"
#include "VTPlugInCommon/VTSdkPresentationSurface.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/VTCompiledExperiment.h"
#include "VTRuntime/VTPlugIn.h"

using namespace Vantrel;
using VantrelSDK::VTSdkEventPlugin;

namespace {

struct PlugInCase
{
    const char* fileName;
    int id;
    const char* name;
    bool fileBased;
    bool visual;
    const char* wildcardPattern;  // "" when the type takes no files
};

const PlugInCase kPlugIns[] = {
    {"ev-pictures Event", 300, "Picture", true, true, "*.png"},
    {"ev-audio Event", 311, "Sound", true, false, "*.wav"},
    {"ev-movies Event", 320, "Movie", true, true, "*.webm"},
    {"ev-text Event", 330, "Text", false, true, ""},
    {"ev-spr Event", 340, "Self-Paced Reading", false, true, ""},
    {"ev-rsvp Event", 341, "RSVP", false, true, ""},
};

class EventPlugIns : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        MediaTest::Init();
        ASSERT_TRUE(VTPlugIn::LocateAllInFolder(STUDYSTATION_PLUGIN_DIR, nullptr)) << TestSupport::LogAsText();
    }
    static void TearDownTestSuite() { VTPlugIn::DeleteAllObjects(); }
    void SetUp() override { TestSupport::ClearLog(); }

    static VTSdkEventPlugin* PlugIn(int id) { return VTPlugIn::GetSdkBaseEventPtr(id); }
    static wxString Path(const wxString& folder, const char* name) { return wxFileName(folder, name).GetFullPath(); }
    static void WriteBytes(const wxString& path, const char* bytes)
    {
        wxFFile file(path, "wb");
        file.Write(bytes, strlen(bytes));
    }
};

}  // namespace

// Six event plug-ins are expected, one per row of kPlugIns, and each row is checked against what
// the manager loaded under its id.
TEST_F(EventPlugIns, EachLoadsThroughTheManagerAndAnswersItsIdStringsAndRoles)
{
    std::vector<VTPlugIn*> events;
    // GetPlugInsList fills the vector with the event-kind plug-ins and returns their count; six
    // matches the rows of kPlugIns, so a seventh or a missing one fails here.
    EXPECT_EQ(VTPlugIn::GetPlugInsList(events, VantrelSDK::VT_PLUGIN_KIND_EVENT), 6u);
    for (const PlugInCase& c : kPlugIns) {
        SCOPED_TRACE(c.fileName);
        // Lookup goes through the manager by id; a null result means no library answered that id,
        // and the ASSERT ends this row before the null is used.
        VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(c.id);
        ASSERT_NE(plugin, nullptr);
        // The library file name without extension must equal the table's fileName, so each id
        // comes from the library the table names.
        EXPECT_EQ(wxFileName(plugin->GetLibraryPath()).GetName(), c.fileName);
        EXPECT_EQ(plugin->GetKind(), VantrelSDK::VT_PLUGIN_KIND_EVENT);
        EXPECT_EQ(plugin->GetName(), c.name);
        VTSdkEventPlugin* event = plugin->GetSdkBaseEventPtr();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->GetPlugInID(), c.id);
        wxString key, wildcard, title;
        // String 5001 is the key string, expected to equal the display name for every type.
        EXPECT_TRUE(event->GetString(5001, key));
        EXPECT_EQ(key, c.name);
        // Strings 101 and 102 exist only for file-based types: the call's return value must equal
        // fileBased, so text-only types must refuse them.
        EXPECT_EQ(event->GetString(101, wildcard), c.fileBased);
        EXPECT_EQ(event->GetString(102, title), c.fileBased);
        if (c.fileBased) {
            // The file-dialog wildcard must offer the type's own pattern somewhere in the list,
            // e.g. "*.wav" for the sound type.
            EXPECT_TRUE(wildcard.Contains(c.wildcardPattern)) << wildcard;
            // Descriptions and patterns alternate; the last pair takes every file.
            EXPECT_EQ(wxStringTokenize(wildcard, "|", wxTOKEN_RET_EMPTY_ALL).size() % 2, 0u);
            // Together with the even token count, this makes the final description and pattern
            // pair the catch-all "*.*".
            EXPECT_TRUE(wildcard.EndsWith("|*.*"));
            EXPECT_FALSE(title.empty());
        }
        // An id no plug-in defines must be refused, so GetString does not answer every id.
        EXPECT_FALSE(event->GetString(4242, title));
        EXPECT_EQ(event->IsFileBased(), c.fileBased);
        EXPECT_EQ(event->TakesStimulusFiles(), c.fileBased);
        EXPECT_EQ(event->PresentsVisually(), c.visual);
        // Each type declares its own id as its list kind, except RSVP (341), which declares the
        // self-paced reading kind 340 so the two share one list.
        EXPECT_EQ(event->GetDeclaredListKind(), c.id == 341 ? 340 : c.id);

        // The instance must report the same id and point back to the very plug-in object that made
        // it; it is returned to that plug-in's DeleteEventInstance, not deleted directly.
        VantrelSDK::VTSdkEventInstance* instance = event->NewEventInstance_CallerMustDelete();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->GetPlugInID(), c.id);
        EXPECT_EQ(&instance->GetOwningPlugIn(), event);
        event->DeleteEventInstance(instance);
    }
}

// Runs the nm tool on each library so that any extra exported symbol shows up, not just a missing
// entry point.
TEST_F(EventPlugIns, EachLibraryExportsOnlyItsEntryPoint)
{
    for (const PlugInCase& c : kPlugIns) {
        SCOPED_TRACE(c.fileName);
        // Library paths are rebuilt from the table's fileName plus ".so" in the plug-in folder the
        // suite loaded from.
        const wxString library = wxFileName(STUDYSTATION_PLUGIN_DIR, wxString(c.fileName) + ".so").GetFullPath();
        wxArrayString output, errors;
        // nm -D --defined-only lists the dynamic symbols the library defines; a nonzero exit
        // status, such as a missing file or tool, fails the row.
        ASSERT_EQ(wxExecute("nm -D --defined-only \"" + library + "\"", output, errors, wxEXEC_SYNC | wxEXEC_NOEVENTS),
                  0);
        std::vector<wxString> symbols;
        // Each nm line ends with the symbol name, so the text after the last space is kept.
        for (const wxString& line : output) symbols.push_back(line.AfterLast(' '));
        // The vector comparison requires exactly one symbol, so any additional export fails even
        // when the entry point is present.
        EXPECT_EQ(symbols, std::vector<wxString>{"VTSdkGetObjectPtr"});
    }
}

// GStreamer's part is opened by the first check or preparation of a sound or film,
// not when the plug-ins are found at start-up.
TEST_F(EventPlugIns, TheMediaLibraryOpensWithTheFirstSoundOrFilmCheck)
{
    const auto loaded = [] {
        // RTLD_NOLOAD returns a handle only if the library is already in the process and never
        // loads it; dlclose drops the reference this probe added.
        void* handle = dlopen("libVTMediaGStreamer.so", RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    // After SetUpTestSuite has located every plug-in, the media library must still be absent.
    EXPECT_FALSE(loaded()) << "found plug-ins only";

    const wxString folder = TestSupport::MakeTempFolder("media");
    wxString problem;
    // The sound type must reject a file that does not exist before anything opens the media
    // library.
    EXPECT_FALSE(PlugIn(311)->CanPresentFile(Path(folder, "missing.wav"), problem));
    EXPECT_FALSE(loaded()) << "a missing file is refused before any decoding";

    ASSERT_TRUE(MediaTest::MakeTone(Path(folder, "tone.wav"), 200, "wav"));
    EXPECT_TRUE(PlugIn(311)->CanPresentFile(Path(folder, "tone.wav"), problem)) << problem;
    // A real tone passing the check is what brings the library in.
    EXPECT_TRUE(loaded());
}

// Builds one good and one unreadable file per media type, then checks each type's verdict and
// problem text against every file.
TEST_F(EventPlugIns, FileChecksNameWhatCannotBePresented)
{
    const wxString folder = TestSupport::MakeTempFolder("media");
    wxImage picture(40, 30);
    picture.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
    ASSERT_TRUE(picture.SaveFile(Path(folder, "red.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(MediaTest::MakeTone(Path(folder, "tone.wav"), 200, "wav"));
    ASSERT_TRUE(MediaTest::MakeTone(Path(folder, "tone.ogg"), 200, "ogg"));
    ASSERT_TRUE(MediaTest::MakeFilm(Path(folder, "film.webm"), {"red"}, 5, 64, 48, 25));
    // The three broken files hold the same line of text under picture, sound and film extensions,
    // so only decoding can tell they are not media.
    for (const char* name : {"broken.png", "broken.wav", "broken.webm"})
        WriteBytes(Path(folder, name), "these bytes are no picture, sound or film at all\n");

    struct Case
    {
        int id;
        const char* file;
        const char* problem;  // "" = presentable
    } cases[] = {
        {300, "red.png", ""},
        {300, "missing.png", "does not exist"},
        {300, "broken.png", "cannot be read as a picture"},
        {311, "tone.wav", ""},
        {311, "tone.ogg", ""},
        {311, "film.webm", "holds no sound"},
        {311, "missing.wav", "does not exist"},
        {311, "broken.wav", "cannot be decoded"},
        {320, "film.webm", ""},
        {320, "tone.ogg", "holds no film"},
        {320, "red.png", "holds no film"},
        {320, "broken.webm", "cannot be decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d %s", c.id, c.file));
        wxString problem;
        // The expected result is true exactly when the case lists no problem text.
        EXPECT_EQ(PlugIn(c.id)->CanPresentFile(Path(folder, c.file), problem), *c.problem == 0);
        EXPECT_TRUE(problem.Contains(c.problem)) << problem;
    }

    // The list check names each file it cannot present, and only those.
    std::vector<wxString> problems;
    // A true result means at least one file failed; problems are filled in input order, one per
    // failing file, each prefixed by its full path and ": ", and the good tone.wav adds no entry.
    EXPECT_TRUE(VTSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(
        PlugIn(311), {Path(folder, "tone.wav"), Path(folder, "broken.wav"), Path(folder, "missing.wav")}, true,
        &problems));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(problems[0].StartsWith(Path(folder, "broken.wav") + ": "));
    EXPECT_TRUE(problems[1].StartsWith(Path(folder, "missing.wav") + ": "));
    // SetUp cleared the log, so any record here came from the list check above.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << "quiet checks log nothing";
    // A list holding only a presentable file reports no problem, without a problems vector being
    // passed.
    EXPECT_FALSE(
        VTSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(PlugIn(311), {Path(folder, "tone.ogg")}, false));
}

TEST_F(EventPlugIns, PicturePreviewShowsTheFileAndClears)
{
    const wxString folder = TestSupport::MakeTempFolder("preview");
    wxImage picture(80, 60);
    ASSERT_TRUE(picture.SaveFile(Path(folder, "black.png"), wxBITMAP_TYPE_PNG));
    // A real shown frame is needed so the preview control is created inside a live window.
    wxFrame frame(nullptr, wxID_ANY, "Preview");
    auto* panel = new wxPanel(&frame);
    // A 40 by 40 control with an 80 by 60 picture: scaling to fit gives 40 by 30, and 40 * 3 == 30
    // * 4 checks the kept 4:3 aspect.
    auto* control = new VantrelSDK::VTSdkPicturePreviewControl(panel, wxID_ANY, wxDefaultPosition, wxSize(40, 40));
    frame.Show();
    VTSdkEventPlugin* pictures = PlugIn(300);
    ASSERT_TRUE(pictures->OffersPreviews());
    EXPECT_TRUE(pictures->PreviewFileIntoControl(Path(folder, "black.png"), *control));
    ASSERT_TRUE(control->HasPreview());
    EXPECT_LE(control->GetPreviewBitmap().GetWidth(), 40);  // scaled into the control, aspect kept
    EXPECT_EQ(control->GetPreviewBitmap().GetWidth() * 3, control->GetPreviewBitmap().GetHeight() * 4);
    // Clearing must drop the bitmap so HasPreview turns false.
    pictures->ClearPreviewControl(*control);
    EXPECT_FALSE(control->HasPreview());
    // A failed preview leaves no bitmap but puts the reason into the control's text instead.
    EXPECT_FALSE(pictures->PreviewFileIntoControl(Path(folder, "missing.png"), *control));
    EXPECT_FALSE(control->HasPreview());
    EXPECT_TRUE(control->GetPreviewText().Contains("does not exist"));
}

// Two stimulus problems, a missing picture and an unreadable sound, must stop the run before its
// window appears or its data file is written.
TEST_F(EventPlugIns, AMissingAndACorruptFileAreNamedBeforeTheRunWhichDoesNotStart)
{
    const wxString folder = TestSupport::MakeTempFolder("study");
    // A line of text written under an .ogg name stands in for a sound that cannot be decoded.
    WriteBytes(Path(folder, "corrupt.ogg"), "OggS but nothing after it\n");
    VTExperiment experiment;
    experiment.SetTitle("Broken Stimuli");
    VTTrial* trial = Fixture::Add<VTTrial>(experiment, ElementType::Trial, "T1");
    trial->AddUsedEvent(Fixture::TextEvent(experiment, "Ready", "Ready?", 50));
    const struct
    {
        const char* name;
        int type;
        wxString file;
    } events[] = {{"Picture", 300, Path(folder, "gone.png")}, {"Sound", 311, Path(folder, "corrupt.ogg")}};
    for (const auto& e : events) {
        VTEvent* event = Fixture::Add<VTEvent>(experiment, ElementType::Event, e.name);
        event->SetPlugInID(e.type);
        event->AddStimFile(e.file);
        event->AcceptInputSettingsForEditor(true, true, 0, 50, -1);
        event->AcceptEndEventSettings(false, true, false, true);
        trial->AddUsedEvent(event);
    }
    Fixture::Add<VTBlock>(experiment, ElementType::Block, "B1")->AddUsedTrial(trial);
    const wxString data = Path(folder, "data.txt");
    experiment.GetRunOptions().SetSaveCollectedDataFlag(true, data);

    // The build must succeed; the stimulus files are only refused when the run is asked to start.
    VTCompiledExperiment compiled({});
    ASSERT_NE(experiment.InstructCompiledExperimentBuilderToBuild(compiled, false), nullptr);
    bool windowShown = false;
    // The queued call records whether the presenter window is visible at the point the event loop
    // runs it; a run that starts before that would leave windowShown true.
    wxTheApp->CallAfter([&] { windowShown = VantrelSDK::GetPresenter()->IsVisible(); });
    // Run returns false and the outcome is NotStarted, not a failure part-way through.
    EXPECT_FALSE(compiled.Run(false, false));
    EXPECT_EQ(compiled.GetLastOutcome(), VTRunOutcome::NotStarted);
    EXPECT_TRUE(VantrelSDK::GetPresenter()->WasLastRunCanceled());
    EXPECT_FALSE(windowShown);
    EXPECT_FALSE(wxFileName::FileExists(data));
    // One message names both files and why.
    size_t messages = 0;
    // Every log record mentioning "cannot be presented" is counted; exactly one may exist, and it
    // must name both files with their reasons.
    for (const TestSupport::LoggedRecord& record : TestSupport::RecordedLog()) {
        if (!record.text.Contains("cannot be presented")) continue;
        ++messages;
        EXPECT_TRUE(record.text.Contains(Path(folder, "gone.png") + ": the file does not exist")) << record.text;
        EXPECT_TRUE(record.text.Contains(Path(folder, "corrupt.ogg") + ": it cannot be decoded")) << record.text;
    }
    EXPECT_EQ(messages, 1u) << TestSupport::LogAsText();
}

namespace {
// A surface that draws nothing: the reading instance only needs somewhere to show words.
class BlankSurface : public VantrelSDK::Interface_PresentationSurface
{
public:
    // A fixed 800 by 600 size gives the reading instance an area to lay words out in; every
    // drawing call does nothing.
    wxSize GetSurfaceSize() const override { return wxSize(800, 600); }
    void ShowBlank() override {}
    void ShowText(const wxString&) override {}
    void ShowBitmap(const wxBitmap&) override {}
    void PaintNow() override {}
};
}  // namespace

// Checks that a press stamped earlier than the word's onset neither answers that word nor advances
// the reading.
TEST_F(EventPlugIns, APressMadeBeforeAWordWasShownIsNotItsReadingTime)
{
    VTSdkEventPlugin* reading = PlugIn(340);
    ASSERT_NE(reading, nullptr);
    // The custom deleter hands the instance back to the plug-in that made it, also when an ASSERT
    // returns early.
    std::unique_ptr<VantrelSDK::VTSdkEventInstance, std::function<void(VantrelSDK::VTSdkEventInstance*)>> instance(
        reading->NewEventInstance_CallerMustDelete(),
        [reading](VantrelSDK::VTSdkEventInstance* p) { reading->DeleteEventInstance(p); });
    ASSERT_TRUE(instance);
    // The words are stamped by the run's clock: start it at zero and let it stand at 5 s.
    VTTimer& timer = VTTimer::GetTimer();
    unsigned long long clockNow = 0;
    // The lambda captures clockNow by reference, so setting clockNow moves the run's clock;
    // clockNow is declared before restore and so outlives it.
    timer.SetMicrosecondClockForTesting([&clockNow] { return clockNow; });
    clockNow = 5000000;
    struct RestoreClock
    {
        // Resetting with an empty function at scope exit, also on a failed ASSERT, puts the real
        // clock back for later tests.
        ~RestoreClock() { VTTimer::GetTimer().SetMicrosecondClockForTesting({}); }
    } restore;
    BlankSurface surface;
    VantrelSDK::VTSdkStimulus stimulus;
    stimulus.text = "one two";
    wxString problem;
    ASSERT_TRUE(instance->PrepareStimulus(stimulus, surface, problem)) << problem;
    // The onset is the fake clock's value when presentation starts, 5,000,000 microseconds.
    const unsigned long long onset = instance->StartPresentation(surface);
    ASSERT_EQ(onset, 5000000u);

    // Stamped while the first word was still being drawn: ignored, the word stays.
    instance->OnStepResponse(surface, onset - 1000, "early", true);
    std::vector<VantrelSDK::VTSdkSegmentTime> times = instance->GetSegmentTimes();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_FALSE(times[0].answered);

    // 5,300,000 microseconds answers "one" 300 ms after its onset and shows "two", giving a second
    // segment; "two" is still open, so the instance is not finished.
    instance->OnStepResponse(surface, onset + 300000, "press", true);
    times = instance->GetSegmentTimes();
    ASSERT_EQ(times.size(), 2u);
    EXPECT_TRUE(times[0].answered);
    EXPECT_EQ(times[0].responseName, "press");
    EXPECT_EQ(times[0].onsetMicroseconds, onset);
    EXPECT_EQ(times[0].responseMicroseconds, onset + 300000);
    EXPECT_FALSE(instance->IsFinished());
}

namespace {

// Encodes the low 32 bits of value high byte first, e.g. 13 becomes bytes 0, 0, 0, 13.
std::string Big32(unsigned long value)
{
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// A PNG of a few bytes whose header declares `width` x `height` pixels (CRCs left
// zero: the header is all a size check may read).
std::string PngDeclaring(unsigned long width, unsigned long height)
{
    // The header chunk's length 13 equals its data: 4 bytes of width, 4 of height and the 5
    // literal bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Big32(13) + "IHDR" + Big32(width) + Big32(height) +
           std::string("\x08\x02\x00\x00\x00", 5) + Big32(0) + Big32(0) + "IEND" + Big32(0);
}

}  // namespace

TEST_F(EventPlugIns, PictureSizesComeFromTheHeaderAndTooLargeOnesAreRefusedUndecoded)
{
    const wxString folder = TestSupport::MakeTempFolder("pictures");
    // Every format the picture type offers is read, and its size found in its header.
    wxImage picture(37, 23);
    picture.SetRGB(wxRect(0, 0, 37, 23), 10, 120, 200);
    const struct
    {
        const char* file;
        wxBitmapType type;
    } formats[] = {{"p.png", wxBITMAP_TYPE_PNG},
                   {"p.jpg", wxBITMAP_TYPE_JPEG},
                   {"p.bmp", wxBITMAP_TYPE_BMP},
                   {"p.tif", wxBITMAP_TYPE_TIFF}};
    for (const auto& f : formats) {
        SCOPED_TRACE(f.file);
        ASSERT_TRUE(picture.SaveFile(Path(folder, f.file), f.type));
        wxString problem;
        EXPECT_TRUE(PlugIn(300)->CanPresentFile(Path(folder, f.file), problem)) << problem;
    }

    // Sizes at and around the limit of 64 megapixels; the bodies are empty, so only a
    // check made before decoding can say "too large".
    const struct
    {
        unsigned long width, height;
        const char* problem;
    } sizes[] = {
        {8000, 8000, "cannot be read as a picture"},  // at the limit: decoding is tried, and fails
        {8001, 8000, "the picture is too large"},
        {64000001, 1, "the picture is too large"},
        {4000000000UL, 4000000000UL, "the picture is too large"},  // would overflow a careless product
    };
    // A GIF's header is read as well (wx cannot write one to try the readable side).
    {
        const wxString path = Path(folder, "declared.gif");
        wxFFile file(path, "wb");
        // Thirteen bytes of header alone; the check must say "too large" without any image data
        // following.
        file.Write(std::string("GIF89a\xff\xff\xff\xff\0\0\0", 13).data(), 13);
        file.Close();
        wxString problem;
        EXPECT_FALSE(PlugIn(300)->CanPresentFile(path, problem));
        EXPECT_TRUE(problem.Contains("the picture is too large")) << problem;
    }
    for (const auto& s : sizes) {
        SCOPED_TRACE(wxString::Format("%lu x %lu", s.width, s.height));
        // One path serves every size: "wb" truncates the file and the close before the check makes
        // sure the bytes are written.
        const wxString path = Path(folder, "declared.png");
        wxFFile file(path, "wb");
        const std::string bytes = PngDeclaring(s.width, s.height);
        file.Write(bytes.data(), bytes.size());
        file.Close();
        wxString problem;
        EXPECT_FALSE(PlugIn(300)->CanPresentFile(path, problem));
        EXPECT_TRUE(problem.Contains(s.problem)) << problem;
    }
}
