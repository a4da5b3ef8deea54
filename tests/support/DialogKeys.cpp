#include "DialogKeys.h"

#include "KeyboardDriver.h"
#include "TestSupport.h"

#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <X11/keysym.h>

namespace DialogKeys {

namespace {

// Every dialog that opens while a key is pressed: recorded and cancelled unseen.
class DialogsTheKeyOpens : public wxModalDialogHook
{
public:
    DialogsTheKeyOpens() { Register(); }
    ~DialogsTheKeyOpens() override { Unregister(); }

    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        titles.push_back(dialog->GetTitle());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

std::vector<bool> Checks(const wxCheckListBox& list)
{
    std::vector<bool> checks;
    for (unsigned i = 0; i < list.GetCount(); ++i) checks.push_back(list.IsChecked(i));
    return checks;
}

// A change a Cancel must not keep, made by keys in the control with the focus.
void ChangeByKeys(wxWindow* focused, Outcome& outcome)
{
    if (auto* field = dynamic_cast<wxTextCtrl*>(focused); field && field->IsEditable()) {
        outcome.changeTried = true;
        const wxString before = field->GetValue();
        Keyboard::Press(XK_q);
        outcome.changed = TestSupport::WaitUntil([&] { return field->GetValue() != before; });
    } else if (auto* list = dynamic_cast<wxCheckListBox*>(focused); list && list->GetCount() > 0) {
        outcome.changeTried = true;
        const std::vector<bool> before = Checks(*list);
        Keyboard::Press(XK_space);
        outcome.changed = TestSupport::WaitUntil([&] { return Checks(*list) != before; });
    }
}

}  // namespace

wxString Describe(const wxWindow* window)
{
    if (!window) return "nothing";
    return wxString::Format("%s \"%s\" (id %d)", window->GetClassInfo()->GetClassName(), window->GetName(),
                            window->GetId());
}

Outcome Press(wxDialog& dialog, Key key, bool changeFirst, int closeCode, const std::function<bool()>& takesReturn)
{
    Outcome outcome;
    DialogsTheKeyOpens opened;
    wxWindow* focused = nullptr;
    if (!Keyboard::Activate(&dialog)) {
        outcome.startFault = "the dialog never became the active window";
    } else {
        // What the dialog does with the focus once it is shown and idle has happened too.
        TestSupport::DeliverInput();
        focused = Keyboard::Focused();
        if (!focused || focused == &dialog || !Keyboard::HasFocusWithin(&dialog)) {
            outcome.startFault = "no control of the dialog has the keyboard focus";
            focused = nullptr;
        } else {
            const wxString idle = Keyboard::IdleStops({focused});
            if (!idle.empty()) outcome.startFault = "the focus is on no control that does something: " + idle;
        }
    }
    outcome.startFocus = Describe(focused);
    if (changeFirst) ChangeByKeys(focused, outcome);
    Keyboard::Press(key == Key::Escape ? XK_Escape : XK_Return);
    if (key == Key::Return && takesReturn) {
        TestSupport::WaitUntil([&] { return takesReturn() || !dialog.IsShown() || !opened.titles.empty(); });
        outcome.returnTaken = takesReturn() && dialog.IsShown();
    } else {
        TestSupport::WaitUntil([&] { return !dialog.IsShown() || !opened.titles.empty(); });
    }
    outcome.opened = opened.titles;
    outcome.closed = !dialog.IsShown();
    if (outcome.closed)
        outcome.code = dialog.GetReturnCode();
    else
        dialog.EndModal(closeCode);
    return outcome;
}

}  // namespace DialogKeys
