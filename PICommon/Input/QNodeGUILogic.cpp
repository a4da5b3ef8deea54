/*
 * Moves the q-node's settings and response choices between the host's panels and the settings and
 * response objects. The plug-in panel's key values go into the shared settings. Configuring that
 * panel reuses the one VTQNodeInputHandler pushed onto it, or pushes a new one, and rebuilds the
 * model page from the stored model id. On the response panel, the line choice maps to a key number
 * on kQNodePort and the type choice to a response type offset by one, read and written the same
 * way in both directions.
 */
#include "QNodeGUILogic.h"

#include "VTQNodeInputHandler.h"
#include "VTSdkQpxInputSettings.h"

#include "VTPlugInCommon/VTSdkResponses.h"
#include "VTPlugInCommon/VTSdkSettings.h"

#include <wx/choice.h>
#include <wx/xrc/xmlres.h>

namespace VantrelSDK {

namespace {
wxChoice* FindChoice(const wxWindow& panel, const char* name)
{
    // Null when the panel has no window of that name or it is not a wxChoice, so callers just skip
    // that control.
    return wxDynamicCast(panel.FindWindow(XRCID(name)), wxChoice);
}
}  // namespace

QNodeGUILogic::QNodeGUILogic(boost::shared_ptr<VTSdkQpxInputSettings> settings, const wxString& plugInInfo,
                             VTSdkQNodeInput* plugin)
    : m_Settings(settings), m_PlugInInfo(plugInInfo), m_Plugin(plugin)
{}

QNodeGUILogic::~QNodeGUILogic() {}

bool QNodeGUILogic::ApplyWindowValuesToInputPlugin(const wxWindow& panel)
{
    // Whatever the key settings code reports is the result for the host.
    return DiscreteKeySettingsProcessing::MutateSettingsToApplyWaitForKeyPressValues(panel, m_Settings->keySettings);
}

void QNodeGUILogic::ConfigureWindowUsingCurrentPluginState(wxWindow& panel, bool enable)
{
    InputGUIFunctions::EnableOrDisableInputPluginWindow(panel, enable);
    DiscreteKeySettingsProcessing::SetWaitForKeyPressControlValues(panel, m_Settings->keySettings);
    // A panel configured again keeps its one handler, which takes the new state.
    VTQNodeInputHandler* handler = VTQNodeInputHandler::FindOnPanel(&panel);
    // Without this lookup, every configuring would push another handler onto the same panel.
    if (handler) {
        handler->Rebind(m_PlugInInfo, m_Settings, m_Plugin);
    } else {
        handler = new VTQNodeInputHandler(m_PlugInInfo, &panel, m_Settings, m_Plugin);
        panel.PushEventHandler(handler);
    }
    // The model id is stored as an int in the settings and handed on as the unsigned id the device
    // expects.
    handler->SetupAdditionalGUI(static_cast<unsigned>(m_Settings->modelID));
    DiscreteKeySettingsProcessing::UpdateWaitForKeyPressControls(panel, m_Settings->keySettings);
}

bool QNodeGUILogic::ApplyWindowValuesToResponseObject(const wxWindow& panel, VTSdkBaseResponse& response)
{
    if (wxChoice* line = FindChoice(panel, "choice_button")) {
        const int selection = line->GetSelection();
        auto* key = dynamic_cast<VTSdkDiscreteKeyResp*>(&response);
        // Entry 0, no selection (wxNOT_FOUND) or a response that is not a key response leaves the
        // key and port as they were; entry 3, for example, sets key 2 on port 3.
        if (key && selection >= 1 && selection <= kLineCount) {
            key->SetKeyNumber(selection - 1);
            key->SetPortNumber(kQNodePort);
        }
    }
    if (wxChoice* type = FindChoice(panel, "choice_resp_type")) {
        const int selection = type->GetSelection();
        // Selection index 0 stands for response type 1.
        if (selection != wxNOT_FOUND) response.SetResponseType(selection + 1);
    }
    // Always reports success, even when neither control is found.
    return true;
}

void QNodeGUILogic::ConfigureWindowUsingCurrentResponseState(wxWindow& panel, const VTSdkBaseResponse& response)
{
    if (wxChoice* line = FindChoice(panel, "choice_button")) {
        // Shown the way it is read back: key k on the q-node's port is entry k+1;
        // anything else is not one of its lines and shows entry 0.
        int entry = 0;
        if (const auto* key = dynamic_cast<const VTSdkDiscreteKeyResp*>(&response)) {
            if (key->GetPortNumber() == kQNodePort && key->GetKeyNumber() >= 0 && key->GetKeyNumber() < kLineCount)
                entry = key->GetKeyNumber() + 1;
        }
        // A choice with fewer entries than expected keeps its current selection.
        if (entry < static_cast<int>(line->GetCount())) line->SetSelection(entry);
    }
    if (wxChoice* type = FindChoice(panel, "choice_resp_type")) {
        // A response type of 0 or less gives a negative entry, and the selection is left
        // unchanged.
        const int entry = response.GetResponseType() - 1;
        if (entry >= 0 && entry < static_cast<int>(type->GetCount())) type->SetSelection(entry);
    }
}

}  // namespace VantrelSDK
