#pragma once
// The pages of the trial variable editor's "Level Selection" tab, one per way of
// picking a variable's current level during a run. Each page shows the level
// selection settings of a variable (method, scope, flag) and writes them back;
// the editor shows the page of the method chosen and lets the page shown when
// the user confirms write its state. Pages hold nothing but their controls.

#include <DialogClasses/GeneratedWindow.h>

namespace Orbisk {
namespace Var {
class Variable;
}
}  // namespace Orbisk

// The numbers stored in a variable's level selection settings.
namespace LevelSelection {
enum Method
{
    Sequential = 0,
    RandomNoReplacement = 1,
    RandomWithReplacement = 2,
    Manual = 3,
    MethodCount = 4
};
enum Scope
{
    NewGroup = 0,       // once per group of participants (between subjects)
    ExperimentRun = 1,  // each run (within subjects)
    Block = 2,
    Trial = 3,
    TrialAndFeedbackRepeat = 4  // each trial, and again when feedback repeats it
};
}  // namespace LevelSelection

class wxBoxSizer;
class wxCheckBox;

// A generated panel: each page writes its controls (`CreateControls`) and how it
// shows and picks a scope; the base writes method, scope and flag in that order.
class TLSPBase : public Vantrel::GeneratedPanel
{
public:
    // Shows the variable's scope and flag; writes nothing.
    void SetGuiBasedOnVariable(Orbisk::Var::Variable* variable);
    // Writes the page's method, then its scope and flag.
    void CommitGuiStateToVariable(Orbisk::Var::Variable* variable);

protected:
    explicit TLSPBase(LevelSelection::Method method) : m_Method(method) {}

    // The page's sizer, set on it, with the grey description at its top and a gap of
    // `gap` pixels below.
    wxBoxSizer* StartPage(int descriptionId, const wxString& description, int gap);
    // How the page shows a stored scope, and the scope it holds.
    virtual void ShowScope(int scope) = 0;
    virtual int ChosenScope() const = 0;

    // The box that shows the variable's flag; a page without one leaves the flag as it is.
    wxCheckBox* m_Flag = nullptr;

private:
    LevelSelection::Method m_Method;
};
