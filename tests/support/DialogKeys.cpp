#include "DialogKeys.h"

#include "DialogQueue.h"
#include "KeyboardDriver.h"
#include "TestSupport.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <X11/keysym.h>

#include <memory>

namespace DialogKeys {

namespace {

// How far Tab goes to reach Plan::keysIn: further than any dialog's controls.
constexpr int kMaxTabs = 40;

// Activates the dialog and returns the control of it with the keyboard focus once what
// showing it set off is handled; null, with `fault` saying why, when there is none.
// `subject` names the dialog in the fault.
wxWindow* FocusOnceActive(wxDialog& dialog, const wxString& subject, wxString& fault)
{
    if (!Keyboard::Activate(&dialog)) {
        fault = subject + " never became the active window";
        return nullptr;
    }
    // What the dialog does with the focus once it is shown and idle has happened too.
    TestSupport::DeliverInput();
    wxWindow* focused = Keyboard::Focused();
    if (!focused || focused == &dialog || !Keyboard::HasFocusWithin(&dialog)) {
        fault = "no control of " + subject + " has the keyboard focus";
        return nullptr;
    }
    return focused;
}

// Every dialog that opens while a key is pressed: the first one Return opens from a
// list whose rows open is let show and closed by Escape; every other is recorded and
// cancelled unseen.
class DialogsTheKeyOpens : public wxModalDialogHook
{
public:
    explicit DialogsTheKeyOpens(bool letFirstShow)
        : m_LetFirstShow(letFirstShow), m_Worked(std::make_shared<OpenedByReturn>())
    {
        Register();
    }
    ~DialogsTheKeyOpens() override { Unregister(); }

    std::vector<wxString> titles;
    const OpenedByReturn& Worked() const { return *m_Worked; }
    // Whether the dialog Return is to open has opened and closed again.
    bool WorkedAndClosed() const { return m_Worked->shown && !m_Showing; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (!m_LetFirstShow || m_Worked->shown) {
            titles.push_back(dialog->GetTitle());
            return wxID_CANCEL;
        }
        m_Worked->shown = true;
        m_Worked->title = dialog->GetTitle();
        m_Showing = dialog;
        DialogQueue::LeaveAlone(dialog, true);
        TestSupport::ScriptShownDialog(dialog, [worked = m_Worked](wxDialog& d) { WorkByEscape(d, *worked); });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog != m_Showing) return;
        DialogQueue::LeaveAlone(dialog, false);
        m_Showing = nullptr;
    }

private:
    static void WorkByEscape(wxDialog& d, OpenedByReturn& worked)
    {
        wxWindow* focused = FocusOnceActive(d, "it", worked.startFault);
        worked.startFocus = Describe(focused);
        Keyboard::Press(XK_Escape);
        worked.closed = TestSupport::WaitUntil([&] { return !d.IsShown(); });
        if (worked.closed)
            worked.code = d.GetReturnCode();
        else
            d.EndModal(wxID_CANCEL);
    }

    const bool m_LetFirstShow;
    const std::shared_ptr<OpenedByReturn> m_Worked;
    const wxDialog* m_Showing = nullptr;
};

std::vector<bool> Checks(const wxCheckListBox& list)
{
    std::vector<bool> checks;
    for (unsigned i = 0; i < list.GetCount(); ++i) checks.push_back(list.IsChecked(i));
    return checks;
}

wxString AsText(const std::vector<bool>& checks)
{
    wxString text;
    for (bool checked : checks) text << (checked ? "x" : "-");
    return text;
}

// The keys that change the control and how it shows its value; no keys when it takes
// no change by keys.
struct Changer
{
    std::vector<int> keys;  // X keysyms
    std::function<wxString()> value;
    bool typed = false;
};

// The values of the radio buttons of the button's group, as one text.
wxString GroupValues(const wxRadioButton& button)
{
    wxString values;
    for (wxWindow* sibling : button.GetParent()->GetChildren())
        if (auto* radio = dynamic_cast<wxRadioButton*>(sibling)) values << (radio->GetValue() ? "x" : "-");
    return values;
}

wxString CellValues(const wxGrid& grid)
{
    wxString values;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int col = 0; col < grid.GetNumberCols(); ++col) values << grid.GetCellValue(row, col) << "|";
    return values;
}

Changer ChangerFor(wxWindow* control)
{
    if (auto* field = dynamic_cast<wxTextCtrl*>(control)) {
        // The key field of a keyboard response is read-only and takes the key pressed.
        const bool keyField = control->GetClassInfo()->GetClassName() == wxString("KeyCaptureField");
        if (!field->IsEditable() && !keyField) return {};
        return {{XK_q}, [field] { return field->GetValue(); }, !keyField};
    }
    if (auto* box = dynamic_cast<wxComboBox*>(control)) return {{XK_q}, [box] { return box->GetValue(); }, true};
    if (auto* list = dynamic_cast<wxCheckListBox*>(control)) {
        if (list->GetCount() == 0) return {};
        return {{XK_space}, [list] { return AsText(Checks(*list)); }};
    }
    if (auto* box = dynamic_cast<wxCheckBox*>(control))
        return {{XK_space}, [box] { return wxString::Format("%d", int(box->Get3StateValue())); }};
    if (auto* choice = dynamic_cast<wxChoice*>(control)) {
        if (choice->GetCount() < 2) return {};
        // Towards the item that is there.
        const bool last = choice->GetSelection() == int(choice->GetCount()) - 1;
        return {{last ? XK_Up : XK_Down}, [choice] { return choice->GetStringSelection(); }};
    }
    if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        // An arrow selects the button before in the group, or the second from the
        // first: a group's last button often only leads to a setting of its own.
        wxRadioButton* first = nullptr;
        for (wxWindow* sibling : radio->GetParent()->GetChildren())
            if (!first) first = dynamic_cast<wxRadioButton*>(sibling);
        return {{first == radio ? XK_Down : XK_Up}, [radio] { return GroupValues(*radio); }};
    }
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(control)) {
        const bool top = spin->GetValue() >= spin->GetMax();
        return {{top ? XK_Down : XK_Up}, [spin] { return wxString::Format("%d", spin->GetValue()); }};
    }
    if (auto* spin = dynamic_cast<wxSpinCtrlDouble*>(control)) {
        const bool top = spin->GetValue() >= spin->GetMax();
        return {{top ? XK_Down : XK_Up}, [spin] { return spin->GetTextValue(); }};
    }
    // A grid's cell (the focus is on its cell area) is typed into, Return keeps it and
    // Up goes back to its row; from a cell that cannot be typed into, the one to its
    // right.
    wxGrid* grid = control ? dynamic_cast<wxGrid*>(control->GetParent()) : nullptr;
    if (!grid) grid = dynamic_cast<wxGrid*>(control);
    if (grid) {
        Changer changer{{XK_q, XK_Return, XK_Up}, [grid] { return CellValues(*grid); }};
        if (grid->IsReadOnly(grid->GetGridCursorRow(), grid->GetGridCursorCol()))
            changer.keys.insert(changer.keys.begin(), XK_Right);
        return changer;
    }
    return {};
}

// A change a Cancel must not keep and OK must, made by keys in the control with the focus.
void ChangeByKeys(wxWindow* focused, Outcome& outcome)
{
    const Changer changer = ChangerFor(focused);
    if (changer.keys.empty()) return;
    outcome.changeTried = true;
    outcome.typed = changer.typed;
    const wxString before = changer.value();
    for (int key : changer.keys) Keyboard::Press(static_cast<unsigned long>(key));
    outcome.changed = TestSupport::WaitUntil([&] { return changer.value() != before; });
    outcome.changedTo = changer.value();
}

}  // namespace

wxString Describe(const wxWindow* window)
{
    if (!window) return "nothing";
    return wxString::Format("%s \"%s\" (id %d)", window->GetClassInfo()->GetClassName(), window->GetName(),
                            window->GetId());
}

Outcome Press(wxDialog& dialog, const Plan& plan)
{
    Outcome outcome;
    DialogsTheKeyOpens opened(plan.key == Key::Return && plan.returnOpensARow);
    wxWindow* focused = FocusOnceActive(dialog, "the dialog", outcome.startFault);
    if (focused) {
        const wxString idle = Keyboard::IdleStops({focused});
        if (!idle.empty()) outcome.startFault = "the focus is on no control that does something: " + idle;
    }
    outcome.startFocus = Describe(focused);
    wxWindow* target = focused;
    if (plan.keysIn && focused) {
        wxWindow* wanted = plan.keysIn(dialog);
        target = wanted && Keyboard::TabTo(wanted, false, kMaxTabs) ? Keyboard::Focused() : nullptr;
    }
    outcome.keysAt = Describe(target);
    if (plan.changeFirst && target) ChangeByKeys(target, outcome);
    std::function<bool()> takesReturn = plan.takesReturn;
    if (plan.returnTakenBy) takesReturn = plan.returnTakenBy(dialog);
    Keyboard::Press(plan.key == Key::Escape ? XK_Escape : XK_Return);
    if (plan.key == Key::Return && takesReturn) {
        TestSupport::WaitUntil([&] { return takesReturn() || !dialog.IsShown() || !opened.titles.empty(); });
        outcome.returnTaken = takesReturn() && dialog.IsShown();
    } else if (plan.key == Key::Return && plan.returnOpensARow) {
        TestSupport::WaitUntil([&] { return opened.WorkedAndClosed() || !dialog.IsShown() || !opened.titles.empty(); });
    } else {
        TestSupport::WaitUntil([&] { return !dialog.IsShown() || !opened.titles.empty(); });
    }
    outcome.opened = opened.titles;
    outcome.returnOpened = opened.Worked();
    outcome.closed = !dialog.IsShown();
    if (outcome.returnOpened.shown && !outcome.closed) {
        outcome.openAfter = true;
        // The window manager hands the focus back to the dialog; none runs under Xvfb.
        if (Keyboard::Activate(&dialog)) {
            TestSupport::DeliverInput();
            outcome.focusAfter = Describe(Keyboard::HasFocusWithin(&dialog) ? Keyboard::Focused() : nullptr);
        } else {
            outcome.focusAfter = "the dialog never became the active window again";
        }
    }
    if (outcome.closed)
        outcome.code = dialog.GetReturnCode();
    else
        dialog.EndModal(plan.closeCode);
    return outcome;
}

Outcome Press(wxDialog& dialog, Key key, bool changeFirst, int closeCode, const std::function<bool()>& takesReturn)
{
    Plan plan;
    plan.key = key;
    plan.closeCode = closeCode;
    plan.changeFirst = changeFirst;
    plan.takesReturn = takesReturn;
    return Press(dialog, plan);
}

}  // namespace DialogKeys
