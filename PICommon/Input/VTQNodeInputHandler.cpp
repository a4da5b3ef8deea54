/*
 * Drives the q-node input panel's hidden choicebook pages and status controls as an event handler
 * pushed onto that panel. The constructor sets the first-generation page and binds the auto-detect
 * button and the panel's destruction. Auto-detect asks the plug-in to find a device, and
 * SetupAdditionalGUI then opens that model, reads its firmware and picks the page and labels. The
 * handler keeps raw pointers to the panel and book and holds the opened device. When the panel is
 * destroyed, it unhooks itself and is deleted later, and ShowPage and ShowControl do nothing once
 * those pointers are null.
 */
#include "VTQNodeInputHandler.h"

#include "VTSdkQNodeInput.h"
#include "VTSdkQpxInputSettings.h"

#include "QPXDriver/QPXDevice.h"
#include "UserInterface/OrbiskChoiceBookWithHiddenCtrl.h"
#include "VTPlugInCommon/VTHwQpxDevice.h"

#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

namespace VantrelSDK {

VTQNodeInputHandler::VTQNodeInputHandler(const wxString& plugInInfo, wxWindow* panel,
                                         boost::shared_ptr<VTSdkQpxInputSettings> settings, VTSdkQNodeInput* plugin)
    : m_Plugin(plugin), m_Settings(settings), m_PlugInInfo(plugInInfo), m_Panel(panel), m_Book(nullptr)
{
    // With no panel, the book stays null, so every page and control call afterwards does nothing.
    if (m_Panel)
        m_Book =
            dynamic_cast<Orbisk::OrbiskChoiceBookWithHiddenCtrl*>(m_Panel->FindWindow(XRCID("hidden_choicebook_st2")));
    if (m_Book) m_Book->ConcealChoiceControl();
    // The panel starts on the first-generation page with its warning, audit sizer and audit
    // checkbox hidden until a device is set up.
    ShowPage(PAGE_FIRST_GENERATION);
    ShowControl("st_1st_gen_warning", false);
    ShowControl("id_audit_sizer", false);
    ShowControl("check_save_audit_data", false);
    // Bound here rather than in a static table: a static table would look the
    // identifier up while the library loads, on whichever thread loads it.
    Bind(wxEVT_BUTTON, &VTQNodeInputHandler::OnAutoDetect, this, XRCID("btn_auto_detect"));
    // OnPanelDestroyed passes on destroy events for any window other than the panel.
    Bind(wxEVT_DESTROY, &VTQNodeInputHandler::OnPanelDestroyed, this);
    if (m_Panel) m_Panel->Layout();
}

VTQNodeInputHandler::~VTQNodeInputHandler() {}

VTQNodeInputHandler* VTQNodeInputHandler::FindOnPanel(wxWindow* panel)
{
    if (!panel) return nullptr;
    // The walk runs from the topmost handler down to the panel itself, which ends the pushed part
    // of the chain; the first handler of this type is returned.
    for (wxEvtHandler* h = panel->GetEventHandler(); h && h != panel; h = h->GetNextHandler()) {
        if (auto* mine = dynamic_cast<VTQNodeInputHandler*>(h)) return mine;
    }
    return nullptr;
}

void VTQNodeInputHandler::Rebind(const wxString& plugInInfo, boost::shared_ptr<VTSdkQpxInputSettings> settings,
                                 VTSdkQNodeInput* plugin)
{
    m_PlugInInfo = plugInInfo;
    m_Settings = settings;
    m_Plugin = plugin;
    // The panel starts over as a newly configured one does.
    ShowPage(PAGE_FIRST_GENERATION);
    ShowControl("st_1st_gen_warning", false);
}

void VTQNodeInputHandler::OnPanelDestroyed(wxWindowDestroyEvent& event)
{
    // Events from other windows, such as the panel's children, go on unchanged.
    if (!m_Panel || event.GetEventObject() != m_Panel) {
        event.Skip();
        return;
    }
    // A window must have no pushed handlers left when it goes: take this one off,
    // hand the event on to the rest of the chain, and be deleted once it is over.
    wxWindow* panel = m_Panel;
    // The next handler is read before removal, because RemoveEventHandler unlinks this handler
    // from the chain.
    wxEvtHandler* next = GetNextHandler();
    m_Panel = nullptr;
    m_Book = nullptr;
    // The opened device is released together with the panel, not when the handler is finally
    // deleted.
    m_Device.reset();
    panel->RemoveEventHandler(this);
    if (next) next->ProcessEvent(event);
    // Deletion is deferred because this handler is still inside its own event call; without an
    // application object, it is never deleted.
    if (wxAppConsole* app = wxAppConsole::GetInstance()) app->ScheduleForDestruction(this);
}

void VTQNodeInputHandler::ShowPage(int page)
{
    // A missing book or an out-of-range page is ignored.
    if (m_Book && page >= 0 && static_cast<size_t>(page) < m_Book->GetPageCount())
        m_Book->SetSelection(static_cast<size_t>(page));
}

void VTQNodeInputHandler::ShowControl(const char* name, bool show)
{
    if (!m_Panel) return;
    if (wxWindow* w = m_Panel->FindWindow(XRCID(name))) w->Show(show);
}

void VTQNodeInputHandler::OnAutoDetect(wxCommandEvent&)
{
    if (!m_Panel || !m_Plugin) return;
    ShowPage(PAGE_SEARCHING);
    ShowControl("text_searching", true);
    m_Panel->Layout();
    // Update repaints the searching page now, before OnAutoDetect on the plug-in runs.
    m_Panel->Update();
    boost::shared_ptr<VTHwQpxModelInfo> found = m_Plugin->OnAutoDetect(false, m_Panel);
    ShowControl("text_searching", false);
    // When nothing is found, the stored model id stays as it was and the searching page stays
    // shown.
    if (!found) return;
    const unsigned model = found->GetModelID();
    SetupAdditionalGUI(model);
    // Storing the model id lets the next configuring of the panel reopen this model.
    if (m_Settings) m_Settings->modelID = static_cast<int>(model);
}

wxString VTQNodeInputHandler::FormatFirmware(int major, int minor)
{
    // Major 2 with minor 21 gives "2.2.1", while major 0 with minor 5 gives "0.5".
    if (major > 1) return wxString::Format("%d.%d.%d", major, minor / 10, minor % 10);
    return wxString::Format("%d.%d", major, minor);
}

bool VTQNodeInputHandler::IsSupportedFirmware(int major, int minor)
{
    // Major 0 is accepted at any minor, major 2 only from minor 21 on, and every other major is
    // refused.
    return major == 0 || (major == 2 && minor >= 21);
}

void VTQNodeInputHandler::SetupAdditionalGUI(unsigned modelID)
{
    if (!m_Plugin || !m_Plugin->GetHwDevicePtr()) return;
    // The opened device stays in m_Device until the next setup or the panel's destruction.
    m_Device = m_Plugin->GetHwDevicePtr()->OpenModel(modelID);
    if (!m_Device) return;
    const Orbisk::DeviceConfig config = m_Device->GetDeviceConfig();
    const char modelCharacter = config.GetModelID();
    const int major = config.GetMajorVersion();
    const int minor = m_Device->GetMinorFirmwareVersion();
    const wxString firmware = FormatFirmware(major, minor);

    if (!IsSupportedFirmware(major, minor)) {
        ShowPage(PAGE_UNSUPPORTED_FIRMWARE);
        return;
    }
    // Model 1's page is kept for any model character other than '4' or '2'.
    ShowPage(PAGE_MODEL_1);
    if (modelCharacter == '4')
        ShowPage(PAGE_MODEL_4);
    else if (modelCharacter == '2')
        ShowPage(PAGE_MODEL_2);
    else if (modelCharacter == '1')
        ShowPage(PAGE_MODEL_1);

    if (major == 2) {
        ShowControl("st_1st_gen_warning", false);
    } else if (major == 0) {
        ShowControl("st_1st_gen_warning", true);
        ShowPage(PAGE_FIRST_GENERATION);
    }

    // The device name and firmware labels are set only while the panel still exists.
    if (m_Panel) {
        if (auto* model = wxDynamicCast(m_Panel->FindWindow(XRCID("text_actual_model")), wxStaticText))
            model->SetLabel(wxString::FromUTF8(config.GetDeviceName().c_str()));
        if (auto* text = wxDynamicCast(m_Panel->FindWindow(XRCID("text_firmware")), wxStaticText))
            text->SetLabel(firmware);
        m_Panel->Layout();
    }
}

}  // namespace VantrelSDK
