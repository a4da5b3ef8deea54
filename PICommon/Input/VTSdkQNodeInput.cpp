/*
 * Implements the q-node input plug-in on top of the shared Qpx input base. At experiment start it
 * reuses the saved port and model while the hardware wrapper still reports that model available;
 * otherwise it auto-detects, accepts only the listed model IDs, opens the device into ms_pQpxPort
 * and switches it to the all-lines input mode. Default responses are eight discrete key responses,
 * and each settings window gets a fresh QNodeGUILogic built from the same settings and library
 * path.
 */
#include "VTSdkQNodeInput.h"

#include "QNodeGUILogic.h"
#include "VTSdkQpxInputSettings.h"

#include "QPXDriver/QPXDevice.h"
#include "VTPlugInCommon/VTHwQpxDevice.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace VantrelSDK {

namespace {
// The input mode in which a q-node reports presses and releases of every line.
constexpr unsigned char kInputModeAllLines = 116;  // 't'
// Identification tries per port during detection.
constexpr int kDetectionAttempts = 2;
}  // namespace

const std::vector<unsigned>& VTSdkQNodeInput::AcceptedModelIDs()
{
    static const std::vector<unsigned> models{5071, 5103, 5122};
    return models;
}

const wxString& VTSdkQNodeInput::FamilyName()
{
    static const wxString family("q-node");
    return family;
}

int VTSdkQNodeInput::GetPlugInID() { return kPlugInID; }

bool VTSdkQNodeInput::GetString(int id, wxString& out)
{
    // Only string id 5001 is answered here; every other id goes to the base class.
    if (id == 5001) {
        out = _("q-node Input");
        return true;
    }
    return VTSdkQpxInput::GetString(id, out);
}

InputDetectedFunctionPtr VTSdkQNodeInput::GetIsInputDetectedFunctionPtr()
{
    return &VTSdkQpxInput::IsResponsePadInputFound;
}

boost::shared_ptr<VTHwQpxModelInfo> VTSdkQNodeInput::OnAutoDetect(bool, wxWindow* parent)
{
    return GetHwDevicePtr()->AutoDetectQpxModel(parent, AcceptedModelIDs(), FamilyName(), kDetectionAttempts);
}

int VTSdkQNodeInput::OnStartExperiment(RunningExperimentNecessities& necessities)
{
    // Base setup runs first, and any nonzero result is passed back unchanged, so no device is
    // opened or detected.
    const int base = VTSdkQpxInput::OnStartExperiment(necessities);
    if (base != 0) return base;

    boost::shared_ptr<VTSdkQpxInputSettings> settings = GetQpxSettings();
    const int savedModel = settings->modelID;
    const VTHwSerialPortConfigInfo& port = settings->portConfig;

    unsigned model = 0;
    // The saved model is used only when a port name is set, the config is not CONFIG_UNSET, the id
    // is positive and the wrapper reports it available; a saved 5103 with an empty port name still
    // goes through detection.
    if (!port.portName.empty() && port.configValue != VTHwSerialPortConfigInfo::CONFIG_UNSET && savedModel > 0 &&
        GetHwDevicePtr()->IsModelAvailable(static_cast<unsigned>(savedModel))) {
        model = static_cast<unsigned>(savedModel);
    } else {
        boost::shared_ptr<VTHwQpxModelInfo> found = OnAutoDetect(false, nullptr);
        if (!found) {
            wxLogError(_("Vantrel couldn't find a q-node with input connected to this computer."));
            return -10;
        }
        const auto& accepted = AcceptedModelIDs();
        // Detection can answer with a model outside the accepted list; that one is reported by
        // display name and not opened.
        if (std::find(accepted.begin(), accepted.end(), found->GetModelID()) == accepted.end()) {
            wxLogError(_("Vantrel found an \"%s\" but not a q-node that supports input."), found->GetDisplayName());
            return -10;
        }
        model = found->GetModelID();
        // A detected model the wrapper does not report available ends the start with -10, without
        // a log message.
        if (!GetHwDevicePtr()->IsModelAvailable(model)) return -10;
    }

    boost::shared_ptr<Orbisk::QPXDevice> device = GetHwDevicePtr()->OpenModel(model);
    if (!device) {
        // Gone between detection and opening: a run without its device must not start.
        wxLogError(_("Vantrel couldn't find a q-node with input connected to this computer."));
        return -10;
    }
    ms_pQpxPort = device;
    // The mode is set on the stored port only after opening succeeded, so a failed open leaves
    // ms_pQpxPort untouched.
    ms_pQpxPort->SetQNodeInputMode(kInputModeAllLines);
    return 0;
}

void VTSdkQNodeInput::CreateDefaultResponses(AddResponseCallback add)
{
    const wxString names[8] = {_("Line 1"), _("Line 2"), _("Line 3"), _("Line 4"),
                               _("Line 5"), _("Line 6"), _("Line 7"), _("Line 8")};
    for (int i = 0; i < 8; ++i) {
        VTSdkDiscreteKeyResp* response = new VTSdkDiscreteKeyResp(false);
        response->SetKeyNumber(i);
        response->SetPortNumber(3);
        add(names[i], response);
    }
}

boost::shared_ptr<Interface_ParticipantInputWindowHelper> VTSdkQNodeInput::GetParticipantInputWindowHelper()
{
    VTPlugInInfoObject* info = GetPlugInInfoObject();
    // Without an info object the GUI logic gets an empty library path.
    return boost::shared_ptr<Interface_ParticipantInputWindowHelper>(
        new QNodeGUILogic(GetQpxSettings(), info ? info->libraryPath : wxString(), this));
}

boost::shared_ptr<Interface_EditResponseWindowHelper> VTSdkQNodeInput::GetEditResponseWindowHelper()
{
    VTPlugInInfoObject* info = GetPlugInInfoObject();
    return boost::shared_ptr<Interface_EditResponseWindowHelper>(
        new QNodeGUILogic(GetQpxSettings(), info ? info->libraryPath : wxString(), this));
}

}  // namespace VantrelSDK
