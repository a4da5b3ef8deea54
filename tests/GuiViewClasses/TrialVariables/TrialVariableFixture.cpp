/*
 * Shared setup for the trial variable suites: each test gets a fresh experiment, a shown host
 * frame, and a list view that mirrors the experiment's trial variables. AddVariable seeds
 * variables, and Refill rebuilds the list from the experiment, with each row carrying its
 * element's pointer. Edit opens the editor through its launcher on that list and its selection.
 * Every setup path ends by clearing the modified flag, so a test sees only the changes its own
 * actions make.
 */
#include "TrialVariableFixture.h"

#include "TestSupport.h"

#include <TrialVariables/VTEditTrialVariableDlg.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/textctrl.h>

using namespace Vantrel;

namespace TrialVariableTesting {

// Empty for a variable with no levels; the "; " separator goes only between entries.
wxString Levels(const Orbisk::Var::Variable& variable)
{
    wxString out;
    for (const Orbisk::Var::VarValue* level : variable.GetLevels())
        out << (out.empty() ? "" : "; ") << level->GetName() << "=" << level->GetText();
    return out;
}

void TrialVariableFixture::SetUpTestSuite() { wxInitAllImageHandlers(); }

void TrialVariableFixture::SetUp()
{
    TestSupport::ClearLog();
    experiment = std::make_unique<VTExperiment>();
    host = new wxFrame(nullptr, wxID_ANY, "Trial variables", wxPoint(0, 0), wxSize(320, 240));
    listView = new VTSimpleListView(host, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    listView->InitColumns();
    host->Show();
    experiment->Modify(false);
}

// The host and its list view go first, and their destruction is awaited before the experiment they
// show is released.
void TrialVariableFixture::TearDown()
{
    host->Destroy();
    TestSupport::WaitForDestroyedWindows();
    experiment.reset();
}

VTTrialVariable* TrialVariableFixture::AddVariable(int type, const wxString& name,
                                                   std::initializer_list<const char*> levelTexts)
{
    auto* element = new VTTrialVariable(experiment.get());
    element->SetName(name);
    auto* variable = Orbisk::Var::VarType::CreateNewVariable(type, name);
    int number = 0;
    for (const char* text : levelTexts) {
        // Levels are numbered from 1 in text order; a text the type cannot read fails the test but
        // is still appended.
        Orbisk::Var::VarValue* level = variable->MakeLevelForPosition(++number);
        EXPECT_TRUE(level->SetFromText(text)) << text;
        variable->AppendLevel(level);
    }
    element->ReplaceVariable(variable, true);
    EXPECT_TRUE(Variables().AddElement(element, -1));
    Refill();
    experiment->Modify(false);
    return element;
}

VTElementsList& TrialVariableFixture::Variables() { return experiment->GetElementsOfType(ElementType::TrialVariable); }

VTTrialVariable* TrialVariableFixture::VariableAt(size_t index)
{
    // An index out of range gives null, as does an element that is not a trial variable.
    return index < Variables().Size() ? dynamic_cast<VTTrialVariable*>(Variables()[index]) : nullptr;
}

void TrialVariableFixture::Refill(int selected)
{
    listView->Clear();
    for (size_t i = 0; i < Variables().Size(); ++i)
        listView->AppendWithData(Variables()[i]->GetName(), reinterpret_cast<wxUIntPtr>(Variables()[i]));
    listView->SetSelection(selected);
}

bool TrialVariableFixture::Edit(bool isNew, int typeIndex)
{
    return VTEditTrialVariableDlg::EitherExplainThatCreationIsDisallowed_Or_LaunchTrialVarDialog(
        host, experiment.get(), listView, isNew, false, typeIndex);
}

std::unique_ptr<VTExperiment> TrialVariableFixture::SaveAndReload()
{
    // The experiment is saved under a temporary name with ".vt6" appended, and the file is removed
    // once it has been reopened.
    const wxString file = wxFileName::CreateTempFileName("trialvars") + ".vt6";
    EXPECT_TRUE(experiment->OnSaveDocument(file));
    auto reloaded = std::make_unique<VTExperiment>();
    EXPECT_TRUE(reloaded->OnOpenDocument(file));
    wxRemoveFile(file);
    return reloaded;
}

}  // namespace TrialVariableTesting
