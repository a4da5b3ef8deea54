#pragma once
// What one run is started with besides its plan: where its data go, who takes part,
// whether it is a preview, and the input devices it polls.

#include <wx/string.h>

#include <boost/shared_ptr.hpp>

#include <vector>

namespace VantrelSDK {
class Interface_DREForPlugins;
class VTSdkInputPlugin;
}  // namespace VantrelSDK

namespace Vantrel {

struct VTRunSettings
{
    bool saveData = false;
    wxString dataFile;
    wxString subjectName;
    wxString sessionID;
    bool preview = false;
    bool showGrid = false;
    // One PNG of the display per trial beside the data file (needs saveData).
    bool saveScreenshots = false;
    // The input plug-ins polled during the run.
    std::vector<VantrelSDK::VTSdkInputPlugin*> inputPlugins;
    // Gives plug-in responses the ids of the experiment's defined responses; may be null.
    boost::shared_ptr<VantrelSDK::Interface_DREForPlugins> dre;
};

}  // namespace Vantrel
