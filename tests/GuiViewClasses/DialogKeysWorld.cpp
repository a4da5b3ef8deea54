#include "DialogKeysWorld.h"

#include "EditorDriver.h"
#include "FixtureExperiment.h"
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

#include <initializer_list>

using namespace Vantrel;

namespace DialogKeysTesting {

namespace {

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

}  // namespace

void World::LoadOnce()
{
    EditorDriver::LoadProgramResources();
    wxInitAllImageHandlers();
    RegisterRuntimeWithCore();
    ASSERT_TRUE(VTPlugIn::LocateAllInFolder(STUDYSTATION_PLUGIN_DIR, nullptr)) << TestSupport::LogAsText();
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
    VTResponse* click = Fixture::Add<VTResponse>(x, ElementType::Response, "Click");
    click->SetPlugInID(InputPlugIn::Mouse);
    EXPECT_TRUE(x.GetParameters()->AddNewItem(OrderFormForParameterCreation("Score", ParameterType::Counter)));
    trialRule = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5("Slow", &x, VTRule::kKindTrials, {},
                                                                              false, false);
    dynamic_cast<VTTrial*>(Element(ElementType::Trial, "P1"))->AttachRule(trialRule);
    x.Modify(false);

    host = new wxFrame(nullptr, wxID_ANY, "Editors", wxPoint(0, 0), wxSize(320, 320));
    m_List = new VTSimpleListView(host, wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
    m_List->InitColumns();
    host->Show();
    m_SavedFile = wxFileName(TestSupport::MakeTempFolder("keys"), "stored.vt6").GetFullPath();
}

World::~World()
{
    host->Destroy();
    TestSupport::DeliverInput();
    m_Document.reset();
}

VTExperiment& World::Experiment() { return m_Document->experiment; }

Minimal_VTElement* World::Element(VTElementType type, const wxString& name)
{
    VTElementsList& elements = Experiment().GetElementsOfType(type);
    for (size_t i = 0; i < elements.Size(); ++i)
        if (elements[i]->GetName() == name) return elements[i];
    ADD_FAILURE() << "the document has no element " << name;
    return nullptr;
}

VTSimpleListView* World::ListWith(Minimal_VTElement* element)
{
    m_List->Clear();
    if (!element) return m_List;
    VTElementsList& elements = Experiment().GetElementsOfType(element->GetElementType());
    for (size_t i = 0; i < elements.Size(); ++i) {
        m_List->AppendWithData(elements[i]->GetName(), reinterpret_cast<wxUIntPtr>(elements[i]));
        if (elements[i] == element) m_List->SetSelection(int(i));
    }
    return m_List;
}

std::string World::Stored()
{
    // Saving marks the document unmodified; what the editors said of it stays.
    const bool modified = Experiment().IsModified();
    std::string bytes;
    if (Experiment().OnSaveDocument(m_SavedFile))
        bytes = TestSupport::ReadWholeFile(m_SavedFile);
    else
        ADD_FAILURE() << "the document was not saved: " << TestSupport::LogAsText();
    Experiment().Modify(modified);
    return bytes + "\nhanded back: " + std::to_string(handedBack);
}

}  // namespace DialogKeysTesting
