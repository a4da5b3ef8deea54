/*
 * Drives an editor dialog through lookups by resource name, focused text entry and pointer clicks
 * that wait until the button is offered, each settling so update-UI handlers react.
 */
#include "EditorDriver.h"

#include "TestSupport.h"

#include <Resources/EmbeddedResources.h>

#include <DialogClasses/ElementEditorCore.h>
#include <VTPlugInCommon/VTListViews.h>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace EditorDriver {

void LoadProgramResources()
{
    // Static flag: later calls return at once, so handlers and resources are added only once per
    // process.
    static bool loaded = false;
    if (loaded) return;
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    wxXmlResource::Get()->InsertHandler(new Vantrel::VTListViewXmlHandler);
    Init_bitmaps_XRC();
    Init_ui_db_XRC();
    loaded = true;
}

wxWindow* Find(wxDialog& dialog, const char* name) { return Vantrel::ElementEditorCore::FindByXrcName(&dialog, name); }

wxTextCtrl* NameCtrl(wxDialog& dialog) { return dynamic_cast<wxTextCtrl*>(Find(dialog, "text_name")); }

void Enter(wxDialog& dialog, const char* control, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(Find(dialog, control));
    // On failure the ASSERT ends only this function, so the caller goes on.
    ASSERT_NE(field, nullptr) << control;
    field->SetFocus();
    field->SetValue(text);
    Settle();
}

void Click(wxDialog& dialog, const char* name)
{
    wxWindow* button = Find(dialog, name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return button->IsShownOnScreen() && button->IsEnabled(); }))
        << name << " is not offered";
    TestSupport::ClickWindow(button);
}

bool ShownAndEnabled(wxDialog& dialog, const char* name)
{
    // Settling first lets update-UI handlers set visibility and enabled state before they are
    // read.
    Settle();
    wxWindow* window = Find(dialog, name);
    return window && window->IsShown() && window->IsEnabled();
}

}  // namespace EditorDriver
