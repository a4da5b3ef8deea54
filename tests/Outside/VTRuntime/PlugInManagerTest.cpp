// The plug-in manager over real shared libraries in a plug-in folder.

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "ScopedEnvironment.h"
#include "TestPlugInAccess.h"
#include "TestSupport.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTPlugInCommon/VTTimer.h"
#include "VTRuntime/PlugInLibraryPrefetch.h"
#include "VTRuntime/VTCompiledExperiment.h"
#include "VTRuntime/VTPlugIn.h"

#include <VTCore/RuntimeHooks.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <NonPersistentHelpers/VTElementsList.h>

#include <dlfcn.h>

using Vantrel::VTPlugIn;

namespace {

// Copies a built library into the plug-in folder under a chosen file name, so each test decides
// which file names the manager sees. A failed copy is recorded as a test failure naming the
// source, but the target path is returned anyway.
wxString CopyInto(const wxString& folder, const wxString& source, const wxString& name)
{
    const wxString target = wxFileName(folder, name).GetFullPath();
    EXPECT_TRUE(wxCopyFile(source, target)) << source;
    return target;
}

// Progress display that keeps every text it is shown, in order, so a test can count and read the
// messages the manager gives while it tries the files of a folder.
struct RecordingProgress : Vantrel::IPlugInLoadProgressDisplay
{
    std::vector<wxString> texts;
    void ShowText(const wxString& text) override { texts.push_back(text); }
};

// TearDown calls DeleteAllObjects after every test, so plug-ins located by one test never appear
// in the lists or id lookups of the next.
class PlugInManager : public ::testing::Test
{
protected:
    void TearDown() override { VTPlugIn::DeleteAllObjects(); }
};

}  // namespace

// The folder holds one good plug-in, two libraries the manager must turn away, a text file, and an
// .xrc file sharing the good library's base name. Only the good library may load, and each of the
// other three must be reported with its reason.
TEST_F(PlugInManager, LoadsTheTestPlugInAndReportsEveryOtherFileByNameAndReason)
{
    const wxString folder = TestSupport::MakeTempFolder("plugins");
    CopyInto(folder, VT_TEST_INPUT_PLUGIN_PATH, "libTestInput.so");
    CopyInto(folder, VT_TEST_NO_ENTRY_PLUGIN_PATH, "libNoEntry.so");
    CopyInto(folder, VT_TEST_WRONG_KIND_PLUGIN_PATH, "libWrongKind.so");
    wxFFile(wxFileName(folder, "readme.txt").GetFullPath(), "w").Write("not a library\n");
    // This file has the same base name as the good library, and the test expects it to be absent
    // from the failures.
    wxFFile(wxFileName(folder, "libTestInput.xrc").GetFullPath(), "w").Write("<resource/>\n");

    RecordingProgress progress;
    TestSupport::ClearLog();
    // The call returns false because some files failed, even though the good plug-in still loaded.
    // The environment-variable test shows true when nothing fails.
    EXPECT_FALSE(VTPlugIn::LocateAllInFolder(folder, &progress));

    std::vector<VTPlugIn*> inputs;
    // The ASSERT stops the test before inputs[0] is read, so a wrong count cannot index an empty
    // vector.
    ASSERT_EQ(VTPlugIn::GetPlugInsList(inputs, VantrelSDK::VT_PLUGIN_KIND_INPUT), 1u);
    EXPECT_EQ(inputs[0]->GetPlugInID(), VTTEST_INPUT_PLUGIN_ID);
    EXPECT_EQ(inputs[0]->GetName(), "Test Input");
    // The input plug-in exposes an input interface but no event interface, and it is not counted
    // among event plug-ins.
    EXPECT_NE(inputs[0]->GetSdkBaseInputPtr(), nullptr);
    EXPECT_EQ(inputs[0]->GetSdkBaseEventPtr(), nullptr);
    std::vector<VTPlugIn*> events;
    EXPECT_EQ(VTPlugIn::GetPlugInsList(events, VantrelSDK::VT_PLUGIN_KIND_EVENT), 0u);

    // The layout file beside a library is a resource, not a failed library.
    const auto& failures = VTPlugIn::GetLoadFailures();
    ASSERT_EQ(failures.size(), 3u) << TestSupport::LogAsText();
    // The loop below compares by position, so the test expects failures in this order, which is
    // alphabetical by file name.
    struct Expected
    {
        const char* file;
        const char* reason;
    } expected[] = {{"libNoEntry.so", "no entry point"},
                    {"libWrongKind.so", "not a plug-in of a known kind"},
                    {"readme.txt", "not a loadable library"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(wxFileName(failures[i].path).GetFullName(), expected[i].file);
        // The reason only has to contain the expected phrase, so the manager may add detail around
        // it.
        EXPECT_NE(failures[i].reason.Find(expected[i].reason), wxNOT_FOUND) << failures[i].reason;
        EXPECT_TRUE(TestSupport::LogContains(expected[i].file, wxLOG_Error + 0)) << TestSupport::LogAsText();
    }
    // One progress text per file tried, naming it.
    ASSERT_EQ(progress.texts.size(), 4u);
    // Four texts means the three failing files plus the good library; the .xrc file is not tried.
    // The first text names libNoEntry.so, which sorts first because 'N' comes before 'T' and 'W'.
    EXPECT_NE(progress.texts[0].Find("libNoEntry.so"), wxNOT_FOUND);
}

// A worker loads the folder's libraries ahead of time. The manager must still report exactly what
// it would without the worker, and once the worker lets go, only the libraries the manager kept
// may stay loaded.
TEST_F(PlugInManager, LibrariesLoadedAheadOnAWorkerAreTakenAsUsualAndLetGoAfterwards)
{
    const wxString folder = TestSupport::MakeTempFolder("plugins");
    const wxString input = CopyInto(folder, VT_TEST_INPUT_PLUGIN_PATH, "libTestInput.so");
    const wxString noEntry = CopyInto(folder, VT_TEST_NO_ENTRY_PLUGIN_PATH, "libNoEntry.so");
    wxFFile(wxFileName(folder, "readme.txt").GetFullPath(), "w").Write("not a library\n");
    // With RTLD_NOLOAD, dlopen returns a handle only if the library is already in the process and
    // never loads it. The extra reference this takes is dropped at once by dlclose, so the check
    // itself keeps nothing loaded.
    auto isLoaded = [](const wxString& path) {
        void* handle = dlopen(path.fn_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    {
        // The worker is scoped to this block, so its hold on the libraries ends at the closing
        // brace.
        Vantrel::PlugInLibraryPrefetch ahead(folder);
        ahead.Wait();
        // Both .so files count as loaded; readme.txt does not.
        EXPECT_EQ(ahead.GetLoadedCount(), 2u);
        EXPECT_TRUE(isLoaded(input));
        EXPECT_TRUE(isLoaded(noEntry));

        // The manager finds, takes and turns away what it would without the worker.
        TestSupport::ClearLog();
        // A null progress display is accepted, and the manager then reports no progress.
        EXPECT_FALSE(VTPlugIn::LocateAllInFolder(folder, nullptr));
        std::vector<VTPlugIn*> inputs;
        ASSERT_EQ(VTPlugIn::GetPlugInsList(inputs, VantrelSDK::VT_PLUGIN_KIND_INPUT), 1u);
        EXPECT_EQ(inputs[0]->GetPlugInID(), VTTEST_INPUT_PLUGIN_ID);
        const auto& failures = VTPlugIn::GetLoadFailures();
        // These are the same failures, in the same order, as the first test gives for the matching
        // files.
        ASSERT_EQ(failures.size(), 2u) << TestSupport::LogAsText();
        EXPECT_EQ(wxFileName(failures[0].path).GetFullName(), "libNoEntry.so");
        EXPECT_EQ(wxFileName(failures[1].path).GetFullName(), "readme.txt");
    }
    // Its own hold given up, the library the manager turned away is unloaded; the
    // one it took stays.
    EXPECT_FALSE(isLoaded(noEntry));
    EXPECT_TRUE(isLoaded(input));

    // A folder that does not exist gives a prefetch that loads nothing, and it still completes
    // when waited on.
    Vantrel::PlugInLibraryPrefetch none(folder + "/missing");
    none.Wait();
    EXPECT_EQ(none.GetLoadedCount(), 0u);
}

TEST_F(PlugInManager, SameObjectOnEveryLoadAndLookUpById)
{
    const wxString folder = TestSupport::MakeTempFolder("plugins");
    CopyInto(folder, VT_TEST_INPUT_PLUGIN_PATH, "libTestInput.so");
    ASSERT_TRUE(VTPlugIn::LocateAllInFolder(folder, nullptr)) << TestSupport::LogAsText();
    // This lookup returns null for an id no located plug-in has, as the 12345 check below shows.
    VTPlugIn* first = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(VTTEST_INPUT_PLUGIN_ID);
    ASSERT_NE(first, nullptr);
    VantrelSDK::VTSdkBase* object = first->GetSdkBasePtr();
    ASSERT_NE(object->GetPlugInInfoObject(), nullptr);
    // The plug-in's info object carries the same library path the manager recorded.
    EXPECT_EQ(object->GetPlugInInfoObject()->libraryPath, first->GetLibraryPath());
    EXPECT_EQ(VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(12345), nullptr);
    EXPECT_EQ(VTPlugIn::GetPlugInID(first), VTTEST_INPUT_PLUGIN_ID);
    // GetPlugInID accepts null and gives -1 for it.
    EXPECT_EQ(VTPlugIn::GetPlugInID(nullptr), -1);

    // Locating again finds the same library object, and the manager never deleted it.
    ASSERT_TRUE(VTPlugIn::LocateAllInFolder(folder, nullptr));
    // After locating again, the lookup yields the same SDK object pointer. The manager reused the
    // loaded library rather than building a new object.
    VTPlugIn* second = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(VTTEST_INPUT_PLUGIN_ID);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSdkBasePtr(), object);

    int defaults = 0;
    // The callback deletes each response it is handed, so in this test the callback owns them.
    second->GetSdkBaseInputPtr()->CreateDefaultResponses([&](wxString name, VantrelSDK::VTSdkBaseResponse* r) {
        ++defaults;
        EXPECT_TRUE(name.StartsWith("Button "));
        delete r;
    });
    // Four default responses are expected, each named beginning with "Button ".
    EXPECT_EQ(defaults, 4);
}

TEST_F(PlugInManager, EnvironmentVariableChoosesTheFolderAndAnEmptyFolderIsNoFailure)
{
    const wxString folder = TestSupport::MakeTempFolder("plugins");
    // The variable is set only for this test's scope, and LocateAll takes its folder from it.
    const TestSupport::ScopedEnvironmentVariable plugInFolder("VANTREL_PLUGIN_DIR", folder.utf8_str());
    // An empty folder yields true with no plug-ins, so having nothing to load is not a failure.
    EXPECT_TRUE(VTPlugIn::LocateAll(nullptr));
    std::vector<VTPlugIn*> inputs;
    EXPECT_EQ(VTPlugIn::GetPlugInsList(inputs, VantrelSDK::VT_PLUGIN_KIND_INPUT), 0u);

    CopyInto(folder, VT_TEST_INPUT_PLUGIN_PATH, "libTestInput.so");
    // A second LocateAll over the same folder picks up the library copied in since the first call.
    EXPECT_TRUE(VTPlugIn::LocateAll(nullptr));
    EXPECT_EQ(VTPlugIn::GetPlugInsList(inputs, VantrelSDK::VT_PLUGIN_KIND_INPUT), 1u);
}

TEST_F(PlugInManager, DetectionAndResponseDeliveryThroughTheLoadedLibrary)
{
    const wxString folder = TestSupport::MakeTempFolder("plugins");
    CopyInto(folder, VT_TEST_INPUT_PLUGIN_PATH, "libTestInput.so");
    ASSERT_TRUE(VTPlugIn::LocateAllInFolder(folder, nullptr));
    VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(VTTEST_INPUT_PLUGIN_ID);
    ASSERT_NE(plugin, nullptr);
    TestPlugInAccess access;
    // The test library is attached by the path the manager loaded, so the schedule calls below
    // drive the same loaded copy. reset clears its state first.
    ASSERT_TRUE(access.Attach(std::string(plugin->GetLibraryPath().fn_str())));
    access.reset();

    VantrelSDK::VTSdkInputPlugin* input = plugin->GetSdkBaseInputPtr();
    VantrelSDK::InputDetectedFunctionPtr detect = input->GetIsInputDetectedFunctionPtr();
    ASSERT_NE(detect, nullptr);
    VantrelSDK::RAII_InputDetectionForCyclingOverAllDevices detection(nullptr);
    // With nothing scheduled, detection reports no input.
    EXPECT_FALSE(detect(&detection));

    const unsigned long long now = Vantrel::VTTimer::GetTimer().GetAbsoluteMicroseconds();
    access.schedule(2, 1, 0, now);      // a release: dropped, presses only by default
    access.schedule(3, 1, 1, now + 1);  // a press
    // The test expects the first poll after scheduling to report nothing and the second to report
    // the press.
    EXPECT_FALSE(detect(&detection));
    ASSERT_TRUE(detect(&detection));
    unsigned long long time = 0;
    // The completed response is the scheduled press: key 3, port 1, and response type 1.
    auto response = input->OnGetCompleteResponse(time, nullptr);
    auto* key = dynamic_cast<VantrelSDK::VTSdkDiscreteKeyResp*>(response.get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetKeyNumber(), 3);
    EXPECT_EQ(key->GetPortNumber(), 1);
    EXPECT_EQ(key->GetResponseType(), 1);
    EXPECT_FALSE(input->CheckIfResponseIsDefined(key));
    EXPECT_EQ(access.count(4), 1u);
}

TEST_F(PlugInManager, UsedPlugInsAreWrittenAsCommaSeparatedIds)
{
    wxConfig config("PlugInManagerTest", "", TestSupport::MakeTempFolder("cfg") + "/test.ini", "",
                    wxCONFIG_USE_LOCAL_FILE);
    config.SetPath("/Somewhere");
    // Ids are joined by commas without spaces and written under an absolute key, and the current
    // config path is left as it was.
    VTPlugIn::WriteUsedPluginsToConfig(&config, {2103, 9901});
    EXPECT_EQ(config.GetPath(), "/Somewhere");
    EXPECT_EQ(config.Read("/most_recent_input_set", ""), "2103,9901");
    // An empty list writes an empty value rather than leaving the key out, since reading with
    // default "x" gives "".
    VTPlugIn::WriteUsedPluginsToConfig(&config, {});
    EXPECT_EQ(config.Read("/most_recent_input_set", "x"), "");
}

TEST_F(PlugInManager, DefaultResponsesBecomeResponsesOfTheExperiment)
{
    const wxString folder = TestSupport::MakeTempFolder("plugins");
    CopyInto(folder, VT_TEST_INPUT_PLUGIN_PATH, "libTestInput.so");
    ASSERT_TRUE(VTPlugIn::LocateAllInFolder(folder, nullptr));
    // The runtime must be registered before GetRuntimeForCore is used below.
    Vantrel::RegisterRuntimeWithCore();
    Vantrel::VTExperiment experiment;
    VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(VTTEST_INPUT_PLUGIN_ID);
    ASSERT_EQ(Vantrel::GetRuntimeForCore()->CreateDefaultResponses(plugin, experiment), 4u);
    Vantrel::VTElementsList& responses = experiment.GetElementsOfType(Vantrel::ElementType::Response);
    ASSERT_EQ(responses.Size(), 4u);
    // Each default response maps index i to the name "Button i+1" and key code i, with port 1 and
    // phase 1. For example, index 0 gives "Button 1" with key code 0.
    for (int i = 0; i < 4; ++i) {
        auto* r = dynamic_cast<Vantrel::VTResponse*>(responses[size_t(i)]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetName(), wxString::Format("Button %d", i + 1));
        EXPECT_EQ(r->GetPlugInID(), VTTEST_INPUT_PLUGIN_ID);
        EXPECT_EQ(r->GetKeyCode(), i);
        EXPECT_EQ(r->GetPortNumber(), 1);
        EXPECT_EQ(r->GetPhase(), 1);
    }
    // A null plug-in creates no responses and adds nothing to the experiment.
    EXPECT_EQ(Vantrel::GetRuntimeForCore()->CreateDefaultResponses(nullptr, experiment), 0u);
}
