/*
 * Works controls as a user would and then lets the application catch up: each action ends with
 * Settle on the control's top-level window, so that idle handlers, queued input and update-UI
 * handlers have all run before the test checks the result.
 */
#include "WindowDriver.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

namespace WindowDriver {

void Settle(wxWindow* window)
{
    wxTheApp->ProcessIdle();
    TestSupport::DeliverInput();
    if (window) window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // A second idle pass runs what the update-UI handlers set off.
    wxTheApp->ProcessIdle();
}

void Click(wxWindow* window)
{
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        // Update-UI runs inside the condition, so an enabled state that those handlers set is read
        // fresh on each poll rather than once.
        wxGetTopLevelParent(window)->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return window->IsShownOnScreen() && window->IsEnabled();
    })) << "control "
        << window->GetId() << " is not offered";
    TestSupport::ClickWindow(window);
    Settle(wxGetTopLevelParent(window));
}

void Click(wxWindow* parent, int id) { Click(parent->FindWindow(id)); }

void ClickAt(wxWindow* window, const wxPoint& point)
{
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return window->IsShownOnScreen(); }));
    TestSupport::DeliverInput();
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(point));
    TestSupport::DeliverInput();
    // Keeps consecutive ClickAt calls from combining into a double click.
    TestSupport::PauseBetweenClicks();
    sim.MouseClick();
    Settle(wxGetTopLevelParent(window));
}

bool EnabledNow(wxWindow* window)
{
    Settle(wxGetTopLevelParent(window));
    return window->IsEnabled();
}

void Type(wxTextCtrl* text, const wxString& value)
{
    ASSERT_NE(text, nullptr);
    text->SetFocus();
    text->SetValue(value);  // sends the text event typing sends
    Settle(wxGetTopLevelParent(text));
}

void Pick(wxWindow* window, int item)
{
    auto* choice = dynamic_cast<wxChoice*>(window);
    ASSERT_NE(choice, nullptr);
    // The event is built by hand because SetSelection sends none; it carries the index and text
    // that a user's pick carries.
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(item);
    event.SetString(choice->GetString(unsigned(item)));
    choice->ProcessWindowEvent(event);
    Settle(wxGetTopLevelParent(choice));
}

}  // namespace WindowDriver
