#pragma once
// What the trial variable suites share: an experiment with a host frame and a
// list view of its trial variables, a way to reach the controls of the editors
// by id, real clicks, and a save-and-reload round trip.

#include "DialogQueue.h"
#include "WindowDriver.h"

#include <VTCore/VTExperiment.h>
#include <VTCore/VTTrialVariable.h>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <initializer_list>
#include <memory>

class wxFrame;
class wxTextCtrl;

namespace Vantrel {
class VTSimpleListView;
}

namespace TrialVariableTesting {

// Real clicks, typing and picks, with time for the handlers (the dialog test kit).
using WindowDriver::Child;
using WindowDriver::Click;
using WindowDriver::EnabledNow;
using WindowDriver::Pick;
using WindowDriver::Settle;
using WindowDriver::Type;

// "name=text; name=text": a variable's levels in order.
wxString Levels(const Orbisk::Var::Variable& variable);

class TrialVariableFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A variable of that type and name with levels read from their texts.
    Vantrel::VTTrialVariable* AddVariable(int type, const wxString& name,
                                          std::initializer_list<const char*> levelTexts = {});
    Vantrel::VTElementsList& Variables();
    Vantrel::VTTrialVariable* VariableAt(size_t index);
    // The list view shows the experiment's variables; `selected` is selected.
    void Refill(int selected = -1);
    // Opens the trial variable editor through its launcher on the list view.
    bool Edit(bool isNew, int typeIndex);
    // Saves the experiment and opens the file again.
    std::unique_ptr<Vantrel::VTExperiment> SaveAndReload();

    std::unique_ptr<Vantrel::VTExperiment> experiment;
    wxFrame* host = nullptr;
    Vantrel::VTSimpleListView* listView = nullptr;
};

}  // namespace TrialVariableTesting
