/*
 * Builds a plug-in's configuration panel and the editor that keeps it in step with an event
 * instance. ForPlugIn chooses which optional control groups a plug-in kind gets, and
 * BuildEventConfigPanel creates those controls under fixed window names. StandardEventEditor later
 * finds the controls by name under the host's panel instead of holding pointers to them, so a
 * control that a kind lacks is simply skipped. The editor binds its buttons when it is
 * constructed, so the host's panel must already hold them by then.
 */
#include "EventConfigPanel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/xrc/xmlres.h>

#include "ClickableStimulusDialog.h"
#include "VTPlugInCommon/VTSdkEventEditing.h"
#include "VTPlugInCommon/VTSdkEventInstance.h"

namespace VantrelSDK {

namespace {

// Gives each control both the XRC ID registered for its name and the name itself as window name,
// so the page can find it either way.
template <class W, class... Args>
W* Named(wxWindow* parent, const char* name, Args&&... args)
{
    auto* window = new W(parent, wxXmlResource::GetXRCID(name), std::forward<Args>(args)...);
    window->SetName(name);
    return window;
}

// A label on the left, with the control taking the remaining width.
wxBoxSizer* Row(wxWindow* parent, const wxString& label, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1, wxALIGN_CENTER_VERTICAL);
    return row;
}

}  // namespace

EventPanelFeatures EventPanelFeatures::ForPlugIn(int plugInID)
{
    EventPanelFeatures f;
    // An unknown plug-in ID gets no optional groups, only the stimulus chooser, the list controls,
    // the grid box and the preview button.
    switch (plugInID) {
        case VTSdkEventPlugin::kPictures:
            f.files = true;
            f.clickable = true;
            break;
        case VTSdkEventPlugin::kAudio:
        case VTSdkEventPlugin::kMovies: f.files = true; break;
        case VTSdkEventPlugin::kText:
            f.text = true;
            f.clickable = true;
            break;
        case VTSdkEventPlugin::kSelfPacedReading:
            f.text = true;
            f.segments = true;
            break;
        case VTSdkEventPlugin::kRapidSerialPresentation:
            f.text = true;
            f.segments = true;
            f.wordDuration = true;
            break;
        default: break;
    }
    return f;
}

wxPanel* BuildEventConfigPanel(wxWindow* parent, const EventPanelFeatures& features)
{
    auto* panel = new wxPanel(parent, wxID_ANY);
    panel->SetName("plugin_config_panel");
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxArrayString modes;
    // Entry 0 stands for the event's own stimulus: a file for file kinds, typed text otherwise.
    modes.Add(features.files ? _("Use a single file") : _("Use the text typed here"));
    modes.Add(_("Use a stimulus list"));
    auto* mode = Named<wxChoice>(panel, "ID_MN_USE_LIST_OR_FILE", wxDefaultPosition, wxDefaultSize, modes);
    mode->SetSelection(0);
    top->Add(Row(panel, _("Stimulus:"), mode), 0, wxEXPAND | wxALL, 5);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(Named<wxChoice>(panel, "ID_MN_SELECT_LIST"), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    lists->Add(Named<wxButton>(panel, "ID_BT_EDIT_STIM_LIST", _("Edit List...")), 0, wxRIGHT, 6);
    lists->Add(Named<wxButton>(panel, "ID_BT_CREATE_LIST", _("Create List...")), 0);
    top->Add(lists, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    if (features.files) {
        auto* file = new wxBoxSizer(wxHORIZONTAL);
        file->Add(Named<wxButton>(panel, "ID_BT_SELECT_FILE", _("Select File...")), 0, wxRIGHT, 6);
        file->Add(Named<wxStaticText>(panel, "label_stim_file", _("(no file chosen)")), 1, wxALIGN_CENTER_VERTICAL);
        top->Add(file, 0, wxEXPAND | wxALL, 5);
    }
    if (features.text) {
        top->Add(new wxStaticText(panel, wxID_ANY, _("Text:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
        top->Add(Named<wxTextCtrl>(panel, "text_stimulus", wxEmptyString, wxDefaultPosition, wxSize(320, 80),
                                   wxTE_MULTILINE),
                 1, wxEXPAND | wxALL, 5);
    }
    // The default separator is a single backslash, the same default that TakeSettingsPack reads.
    if (features.segments)
        top->Add(Row(panel, _("Segment separator:"),
                     Named<wxTextCtrl>(panel, "text_segment_character", "\\", wxDefaultPosition, wxSize(60, -1))),
                 0, wxEXPAND | wxALL, 5);
    // The initial 250 is the same figure TakeSettingsPack passes as the default when it reads the
    // setting.
    if (features.wordDuration)
        top->Add(Row(panel, _("Milliseconds per word or segment (16 to 10000):"),
                     Named<wxTextCtrl>(panel, "text_word_duration", "250", wxDefaultPosition, wxSize(80, -1))),
                 0, wxEXPAND | wxALL, 5);

    auto* preview = new wxBoxSizer(wxHORIZONTAL);
    preview->Add(Named<wxCheckBox>(panel, "ID_CB_SHOW_GRID", _("Show a grid in the preview")), 1,
                 wxALIGN_CENTER_VERTICAL);
    // Only clickable kinds get this button, and the editor binds it only when Find sees it.
    if (features.clickable)
        preview->Add(Named<wxButton>(panel, "ID_BT_MISC_SETTINGS", _("Settings...")), 0, wxRIGHT, 6);
    preview->Add(Named<wxButton>(panel, "ID_BT_PREVIEW", _("Preview")), 0);
    top->Add(preview, 0, wxEXPAND | wxALL, 5);

    panel->SetSizer(top);
    return panel;
}

StandardEventEditor::StandardEventEditor(VTSdkBaseEditorPageHost* host, const EventPanelFeatures& features)
    : m_Host(host), m_Features(features)
{
    // The preview's run loop starts after the click has been handled: a loop run
    // inside the button's own handler leaves GTK's button holding the pointer.
    if (wxWindow* preview = Find("ID_BT_PREVIEW"))
        preview->Bind(wxEVT_BUTTON, [this, preview](wxCommandEvent&) {
            preview->CallAfter([this] {
                // The host is checked when the deferred call runs, not when it was queued.
                if (m_Host) m_Host->ProcessPreviewEvent(false);
            });
        });
    if (wxWindow* settings = Find("ID_BT_MISC_SETTINGS"))
        settings->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMiscSettings(); });
}

void StandardEventEditor::OnMiscSettings()
{
    // Does nothing until a settings pack has supplied the form, or while the host has no panel; on
    // OK the dialog writes straight into the shared form.
    wxWindow* panel = m_Host ? m_Host->GetPanel() : nullptr;
    if (!m_Form || !panel) return;
    // Parented to the top-level window, so the dialog centres on the whole editor rather than on
    // the panel.
    ClickableStimulusDialog::EditModally(wxGetTopLevelParent(panel), *m_Form);
}

wxWindow* StandardEventEditor::Find(const char* name) const
{
    wxWindow* panel = m_Host ? m_Host->GetPanel() : nullptr;
    // Searches only the host's panel and its children, so controls with the same names elsewhere
    // are not picked up.
    return panel ? wxWindow::FindWindowByName(name, panel) : nullptr;
}

void StandardEventEditor::TakeSettingsPack(const VTSdkEditorSettingsPack& pack)
{
    // A pack without a form keeps the form from an earlier pack.
    if (pack.form) m_Form = pack.form;
    VTSdkEventInstance* instance = pack.instance;
    if (!instance) return;
    // ChangeValue sets the text without sending a text-changed event, so loading settings does not
    // look like an edit.
    if (auto* text = dynamic_cast<wxTextCtrl*>(Find("text_stimulus"))) text->ChangeValue(instance->GetStimulusText());
    if (auto* separator = dynamic_cast<wxTextCtrl*>(Find("text_segment_character")))
        separator->ChangeValue(instance->GetSetting(kSegmentCharacter, "\\"));
    if (auto* duration = dynamic_cast<wxTextCtrl*>(Find("text_word_duration")))
        duration->ChangeValue(wxString::Format("%ld", instance->GetSettingNumber(kWordDuration, 250, 16, 10000)));
    // Refreshes the file label and the text box as for an event that does not use a list.
    UpdateOwnStimulusControls(*instance, 0, false);
}

void StandardEventEditor::WriteStateIntoInstance(VTSdkEventInstance& instance)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(Find("text_stimulus"))) instance.SetStimulusText(text->GetValue());
    if (auto* separator = dynamic_cast<wxTextCtrl*>(Find("text_segment_character")))
        instance.SetSetting(kSegmentCharacter, separator->GetValue());
    if (auto* duration = dynamic_cast<wxTextCtrl*>(Find("text_word_duration")))
        instance.SetSetting(kWordDuration, duration->GetValue().Strip(wxString::both));
}

bool StandardEventEditor::UpdateOwnStimulusControls(VTSdkEventInstance& instance, int, bool isListEvent)
{
    // A list event shows "(the list's files)"; otherwise the label shows the first loaded file's
    // name without its folder, or "(no file chosen)".
    if (auto* label = dynamic_cast<wxStaticText*>(Find("label_stim_file"))) {
        const auto& files = instance.GetLoadedFiles();
        label->SetLabel(isListEvent     ? wxString(_("(the list's files)"))
                        : files.empty() ? wxString(_("(no file chosen)"))
                                        : wxFileName(files.front()).GetFullName());
    }
    // The typed text is disabled while the stimulus comes from a list.
    if (wxWindow* text = Find("text_stimulus")) text->Enable(!isListEvent);
    // Always reports true.
    return true;
}

}  // namespace VantrelSDK
