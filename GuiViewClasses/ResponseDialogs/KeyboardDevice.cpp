/*
 * Builds the keyboard device's page in code, loads the keyboard's response editor from the layout
 * text below into a resource collection of its own, and makes the helper that moves a key response
 * between that editor and the response object. The helper finds the key field and the phase choice
 * by their layout names in whatever window it is handed, so it works only on a dialog built from
 * this resource. The collection is loaded on the first call and kept. Phase choice index 0 stands
 * for response type 1 (pressed) and index 1 for type 2 (released), in both directions.
 */
#include "KeyboardDevice.h"

#include "KeyCaptureField.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTPlugInCommon/VTSdkResponses.h>
#include <VTPlugInCommon/VTSdkWindowHelpers.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <memory>

namespace Vantrel {

namespace {

// The keyboard's response editor. Name and notes are the editor base's; the key
// field and the phase are the helper's.
const char* const kKeyboardResponseXrc = R"XRC(<?xml version="1.0" encoding="UTF-8"?>
<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">
  <object class="wxDialog" name="dlg_edit_response">
    <title>Keyboard Response</title>
    <style>wxCAPTION|wxSYSTEM_MENU|wxCLOSE_BOX|wxTAB_TRAVERSAL</style>
    <object class="wxBoxSizer">
      <orient>wxVERTICAL</orient>
      <object class="sizeritem">
        <flag>wxALL|wxEXPAND</flag>
        <border>8</border>
        <object class="wxFlexGridSizer">
          <cols>2</cols>
          <vgap>6</vgap>
          <hgap>8</hgap>
          <growablecols>1</growablecols>
          <object class="sizeritem"><flag>wxALIGN_CENTER_VERTICAL</flag><object class="wxStaticText" name="label_name"><label>Name:</label></object></object>
          <object class="sizeritem"><flag>wxEXPAND</flag><object class="wxTextCtrl" name="text_name"><size>220,-1</size></object></object>
          <object class="sizeritem"><flag>wxALIGN_CENTER_VERTICAL</flag><object class="wxStaticText" name="label_key"><label>Key:</label></object></object>
          <object class="sizeritem"><flag>wxEXPAND</flag><object class="wxTextCtrl" name="text_key" subclass="KeyCaptureField"><style>wxTE_READONLY|wxTE_PROCESS_ENTER</style></object></object>
          <object class="sizeritem"><flag>wxALIGN_CENTER_VERTICAL</flag><object class="wxStaticText" name="label_phase"><label>Being:</label></object></object>
          <object class="sizeritem">
            <object class="wxChoice" name="choice_phase">
              <content><item>Pressed</item><item>Released</item></content>
              <selection>0</selection>
            </object>
          </object>
          <object class="sizeritem"><flag>wxALIGN_TOP</flag><object class="wxStaticText" name="label_notes"><label>Notes:</label></object></object>
          <object class="sizeritem"><flag>wxEXPAND</flag><object class="wxTextCtrl" name="edit_notes"><style>wxTE_MULTILINE</style><size>220,60</size></object></object>
        </object>
      </object>
      <object class="sizeritem">
        <flag>wxLEFT|wxRIGHT|wxEXPAND</flag>
        <border>8</border>
        <object class="wxStaticText" name="label_key_hint">
          <label>Click in the Key field and press the key. Escape, Tab and Shift, Ctrl or Alt alone cannot be responses.</label>
        </object>
      </object>
      <object class="sizeritem">
        <flag>wxALL|wxALIGN_RIGHT</flag>
        <border>8</border>
        <object class="wxBoxSizer">
          <orient>wxHORIZONTAL</orient>
          <object class="sizeritem"><object class="wxButton" name="ID_OK_PREV"><label>&lt;&lt; OK, Prev</label></object></object>
          <object class="sizeritem"><flag>wxLEFT</flag><border>4</border><object class="wxButton" name="wxID_CANCEL"><label>Cancel</label></object></object>
          <object class="sizeritem"><flag>wxLEFT</flag><border>4</border><object class="wxButton" name="wxID_OK"><label>OK</label><default>1</default></object></object>
          <object class="sizeritem"><flag>wxLEFT</flag><border>4</border><object class="wxButton" name="ID_OK_NEXT"><label>OK, Next &gt;&gt;</label></object></object>
        </object>
      </object>
    </object>
  </object>
</resource>
)XRC";

// Searches the window's children by the layout id of "text_key"; the cast gives null when the
// control is missing or was not made as the KeyCaptureField subclass, and callers treat that as a
// window they cannot handle.
KeyCaptureField* KeyField(const wxWindow& window)
{
    return dynamic_cast<KeyCaptureField*>(window.FindWindow(XRCID("text_key")));
}

wxChoice* PhaseChoice(const wxWindow& window)
{
    return dynamic_cast<wxChoice*>(window.FindWindow(XRCID("choice_phase")));
}

// Holds no state: every call looks the controls up again in the window it is given.
class KeyboardResponseHelper : public VantrelSDK::Interface_EditResponseWindowHelper
{
public:
    // Returns false without touching the response when it is not a discrete key response or either
    // control is missing.
    bool ApplyWindowValuesToResponseObject(const wxWindow& window, VantrelSDK::VTSdkBaseResponse& base) override
    {
        auto* response = dynamic_cast<VantrelSDK::VTSdkDiscreteKeyResp*>(&base);
        KeyCaptureField* key = KeyField(window);
        wxChoice* phase = PhaseChoice(window);
        if (!response || !key || !phase) return false;
        // 0 means no key has been captured yet, so the response is refused and the focus goes to
        // the key field to take one.
        if (key->GetKey() == 0) {
            wxLogError(_("Please click in the Key field and press the key of this response."));
            key->SetFocus();
            return false;
        }
        response->SetKeyNumber(key->GetKey());
        response->SetPortNumber(0);
        // Only "Released" (index 1) stores type 2; every other selection, including -1 for none,
        // stores type 1.
        response->SetResponseType(phase->GetSelection() == 1 ? 2 : 1);
        return true;
    }
    // Does nothing when the response is not a discrete key response or a control is missing.
    void ConfigureWindowUsingCurrentResponseState(wxWindow& window, const VantrelSDK::VTSdkBaseResponse& base) override
    {
        auto* response = dynamic_cast<const VantrelSDK::VTSdkDiscreteKeyResp*>(&base);
        KeyCaptureField* key = KeyField(window);
        wxChoice* phase = PhaseChoice(window);
        if (!response || !key || !phase) return;
        // SetKey turns a key number of 0 or less into 0, which leaves the field empty.
        key->SetKey(response->GetKeyNumber());
        // Only type 2 shows as "Released"; any other stored type, such as 0 or 3, shows as
        // "Pressed", so storing it again writes 1.
        phase->SetSelection(response->GetResponseType() == 2 ? 1 : 0);
        // The key is what the editor is for: it takes the first key pressed.
        key->SetFocus();
    }
};

}  // namespace

// The list, the buttons and the book get both a layout id and a window name from the same string,
// so lookups by either find them as they would in a loaded layout.
void KeyboardDevicePage::CreateControls()
{
    SetName("keyboard_device_page");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, _("Keyboard responses:")), 0, wxLEFT | wxRIGHT | wxTOP, 6);

    auto* list = new VTSimpleListView(this, XRCID("list"), wxDefaultPosition, wxSize(280, 160));
    list->SetName("list");
    top->Add(list, 1, wxEXPAND | wxALL, 6);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    const struct
    {
        const char* name;
        wxString label;
    } kinds[] = {{"ID_NEW", _("New...")}, {"ID_EDIT", _("Edit...")}, {"ID_DELETE", _("Delete")},
                 {"ID_UP", _("Up")},      {"ID_DOWN", _("Down")},    {"ID_PREVIEW", _("Preview")}};
    // Each button's id is XRCID of its name; for example "ID_NEW" gets XRCID("ID_NEW") and the
    // window name "ID_NEW".
    for (const auto& kind : kinds) {
        auto* button = new wxButton(this, XRCID(kind.name), kind.label);
        button->SetName(kind.name);
        buttons->Add(button, 0, wxRIGHT, 4);
    }
    top->Add(buttons, 0, wxLEFT | wxRIGHT, 6);

    // Page 0: the order of several responses; page 1: what a single one needs.
    auto* book = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, XRCID("book_for_helptext"), wxDefaultPosition,
                                                            wxDefaultSize, 0, false);
    book->SetName("book_for_helptext");
    // The order of this array decides the page indices: the first text is page 0 and the second is
    // page 1.
    const wxString texts[] = {
        _("The responses are offered in this order wherever they are listed, as on the event editor's Correct "
          "Response tab. Up and Down change it."),
        _("Add a response for each key the participant may press.")};
    for (const wxString& text : texts) {
        auto* page = new wxPanel(book);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* label = new wxStaticText(page, wxID_ANY, text);
        label->Wrap(360);
        sizer->Add(label, 0, wxALL, 2);
        page->SetSizer(sizer);
        book->AddPage(page, wxString());
    }
    book->ConcealChoiceControl();
    // Starts on page 1, the text for a single response.
    book->SetSelection(1);
    top->Add(book, 0, wxEXPAND | wxALL, 6);
    SetSizer(top);
}

wxXmlResource* KeyboardResponseResources()
{
    // Kept for the program's life, as a plug-in's resources are: deleting it at exit
    // would come after the GUI library has shut down.
    static wxXmlResource* resources = nullptr;
    if (!resources) {
        // wxXRC_USE_LOCALE makes the layout's labels go through translation when the controls are
        // created.
        auto made = std::make_unique<wxXmlResource>(wxXRC_USE_LOCALE);
        made->InitAllHandlers();
        // The layout text is read as UTF-8, the encoding it declares.
        wxStringInputStream stream(wxString::FromUTF8(kKeyboardResponseXrc));
        auto document = std::make_unique<wxXmlDocument>(stream);
        // On a parse or load failure the error is logged and null returned; the unique_ptr frees
        // the half-made collection and the static stays null, so the next call tries again.
        if (!document->IsOk() || !made->LoadDocument(document.release(), "keyboard-response.xrc")) {
            wxLogError(_("The keyboard's response editor could not be loaded."));
            return nullptr;
        }
        // The static takes the collection only once it has loaded.
        resources = made.release();
    }
    return resources;
}

boost::shared_ptr<VantrelSDK::Interface_EditResponseWindowHelper> MakeKeyboardResponseHelper()
{
    return boost::shared_ptr<VantrelSDK::Interface_EditResponseWindowHelper>(new KeyboardResponseHelper);
}

}  // namespace Vantrel
