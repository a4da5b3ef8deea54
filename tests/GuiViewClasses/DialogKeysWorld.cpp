/*
 * Sets up the process and a fresh document for the editor-dialog key tests. LoadOnce loads the
 * program's resources and image handlers, links every plug-in into one temporary folder, locates
 * them there, and clears any response conflict of the test input plug-in. It has to run before any
 * World is built, because the constructor's UseInput needs those plug-ins located. Each World
 * builds its elements on the TwoBlocks fixture, marks the document unmodified, and opens a host
 * frame holding the launching list. Stored then snapshots the saved bytes, so tests can compare
 * the state before and after a dialog.
 */
#include "DialogKeysWorld.h"

#include "EditorDriver.h"
#include "FixtureExperiment.h"
#include "TestInputPlugIn.h"
#include "TestSupport.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/OrbiskVar.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTResponse.h>
#include <VTCore/VTRule.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrial.h>
#include <VTCore/VTTrialVariable.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTRuntime/VTCompiledExperiment.h>
#include <VTRuntime/VTPlugIn.h>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <dlfcn.h>

#include <filesystem>
#include <initializer_list>
#include <string>

using namespace Vantrel;

namespace DialogKeysTesting {

namespace {

// Numbers the levels from 1 in the order given, so {"#FF0000"} becomes one level at position 1. A
// text that does not parse records a test failure, but its level is still appended. The element
// then takes ownership of the finished variable.
VTTrialVariable* AddVariable(VTExperiment& x, int type, const wxString& name, std::initializer_list<const char*> levels)
{
    auto* element = Fixture::Add<VTTrialVariable>(x, ElementType::TrialVariable, name);
    auto* variable = Orbisk::Var::VarType::CreateNewVariable(type, name);
    int number = 0;
    for (const char* text : levels) {
        Orbisk::Var::VarValue* level = variable->MakeLevelForPosition(++number);
        EXPECT_TRUE(level->SetFromText(text)) << text;
        variable->AppendLevel(level);
    }
    element->ReplaceVariable(variable, true);
    return element;
}

// The folder of the plug-ins the suite loads: the program's and the test input plug-in.
std::string& PlugInFolder()
{
    // A function-local static, so the folder LoadOnce picks stays available to every later call of
    // TestInputConflictsWith.
    static std::string folder;
    return folder;
}

// The saved document without the counters of the ids handed out: the editor of a new
// element takes an id when it opens, and an id once handed out is never handed out
// again, whether the element was kept or not.
std::string WithoutIdCounters(std::string bytes)
{
    // Erases from the "nextIDs" key through the first ']' after it, so "nextIDs":[5,7] disappears
    // and the comma after it stays. Without the key, or without a ']' after it, the bytes come
    // back unchanged.
    const size_t field = bytes.find("\"nextIDs\"");
    const size_t end = field == std::string::npos ? field : bytes.find(']', field);
    if (end != std::string::npos) bytes.erase(field, end + 1 - field);
    return bytes;
}

}  // namespace

void World::LoadOnce()
{
    EditorDriver::LoadProgramResources();
    wxInitAllImageHandlers();
    RegisterRuntimeWithCore();
    namespace fs = std::filesystem;
    PlugInFolder() = TestSupport::MakeTempFolder("plugins");
    const fs::path folder(PlugInFolder());
    // A file name already present in the folder would make create_symlink throw, so the test
    // plug-in's link name must not clash with the program's plug-ins.
    for (const fs::directory_entry& file : fs::directory_iterator(STUDYSTATION_PLUGIN_DIR))
        fs::create_symlink(file.path(), folder / file.path().filename());
    fs::create_symlink(VT_TEST_INPUT_PLUGIN_PATH, folder / "libTestInput.so");
    ASSERT_TRUE(VTPlugIn::LocateAllInFolder(wxString::FromUTF8(PlugInFolder()), nullptr)) << TestSupport::LogAsText();
    TestInputConflictsWith(-1);
}

void World::TestInputConflictsWith(int pluginID)
{
    const std::string library = (std::filesystem::path(PlugInFolder()) / "libTestInput.so").string();
    // RTLD_NOLOAD yields a handle only to the copy already loaded by LocateAllInFolder, so the
    // setter changes the state the program itself reads.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << "the test input plug-in is not loaded";
    auto set =
        reinterpret_cast<VTTestInput_SetConflictingPlugInIDFn>(dlsym(handle, "VTTestInput_SetConflictingPlugInID"));
    dlclose(handle);  // drops only the reference NOLOAD took
    ASSERT_NE(set, nullptr);
    set(pluginID);
}

World::World() : m_Document(std::make_unique<Fixture::TwoBlocks>())
{
    VTExperiment& x = Experiment();
    x.LoadInputPluginByID(InputPlugIn::Keyboard);
    auto* colours = Fixture::Add<VTTagSet>(x, ElementType::TagSet, "Colour");
    colours->SetContext(VTTagSet::TrialContext);
    colours->AddTag("Red");
    colours->AddTag("Green");
    AddVariable(x, VariableType::Colour, "Ink", {"#FF0000"});
    AddVariable(x, VariableType::Location, "Spot", {"(10, 20)"});
    auto* words = Fixture::Add<VTStimList>(x, ElementType::StimList, "Words");
    words->SetFilePlugInID(330);  // a text list
    for (const char* item : {"one", "two"}) words->AddTextItem(item);
    Fixture::KeyResponse(x, "Left", 'A');
    UseInput(InputPlugIn::Mouse);
    UseInput(InputPlugIn::QNode);
    VTResponse* click = Fixture::Add<VTResponse>(x, ElementType::Response, "Click");
    click->SetPlugInID(InputPlugIn::Mouse);
    EXPECT_TRUE(x.GetParameters()->AddNewItem(OrderFormForParameterCreation("Score", ParameterType::Counter)));
    trialRule = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Slow", &x, VTRule::kKindTrials, {},
                                                                              false, false);
    dynamic_cast<VTTrial*>(Element(ElementType::Trial, "P1"))->AttachRule(trialRule);
    // Setup is not a user's change, so tests can tell whether a dialog marked the document
    // modified.
    x.Modify(false);

    host = new wxFrame(nullptr, wxID_ANY, "Editors", wxPoint(0, 0), wxSize(320, 320));
    m_List = new VTSimpleListView(host, wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
    m_List->InitColumns();
    host->Show();
    m_SavedFile = wxFileName(TestSupport::MakeTempFolder("keys"), "stored.vt6").GetFullPath();
}

World::~World()
{
    // wxWidgets deletes a destroyed top-level window only later, so pending input is delivered
    // before the document the list points into is freed.
    host->Destroy();
    TestSupport::DeliverInput();
    m_Document.reset();
}

VTExperiment& World::Experiment() { return m_Document->experiment; }

void World::UseInput(int pluginID)
{
    VTExperiment& x = Experiment();
    EXPECT_TRUE(x.LoadInputPluginByID(pluginID)) << pluginID;
    // A failed load only records a failure, but a missing plug-in returns early, skipping the
    // default responses.
    VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(pluginID);
    ASSERT_NE(plugin, nullptr) << pluginID;
    x.CreateDefaultResponsesOfPlugIn(plugin);
    x.Modify(false);
}

Minimal_VTElement* World::Element(VTElementType type, const wxString& name)
{
    // Returns the first element with that name, or records a failure and returns nullptr.
    VTElementsList& elements = Experiment().GetElementsOfType(type);
    for (size_t i = 0; i < elements.Size(); ++i)
        if (elements[i]->GetName() == name) return elements[i];
    ADD_FAILURE() << "the document has no element " << name;
    return nullptr;
}

VTSimpleListView* World::ListWith(Minimal_VTElement* element)
{
    // A null element leaves the list empty. Rows are appended in document order, so row i is
    // element i, and each row carries its element's pointer as item data.
    m_List->Clear();
    if (!element) return m_List;
    VTElementsList& elements = Experiment().GetElementsOfType(element->GetElementType());
    for (size_t i = 0; i < elements.Size(); ++i) {
        m_List->AppendWithData(elements[i]->GetName(), reinterpret_cast<wxUIntPtr>(elements[i]));
        if (elements[i] == element) m_List->SetSelection(int(i));
    }
    return m_List;
}

// A failed save yields empty bytes, yet the result still ends in the count, e.g. "\nhanded back:
// 2".
std::string World::Stored()
{
    // Saving marks the document unmodified; what the editors said of it stays.
    const bool modified = Experiment().IsModified();
    std::string bytes;
    if (Experiment().OnSaveDocument(m_SavedFile))
        bytes = WithoutIdCounters(TestSupport::ReadWholeFile(m_SavedFile));
    else
        ADD_FAILURE() << "the document was not saved: " << TestSupport::LogAsText();
    Experiment().Modify(modified);
    return bytes + "\nhanded back: " + std::to_string(handedBack);
}

}  // namespace DialogKeysTesting
