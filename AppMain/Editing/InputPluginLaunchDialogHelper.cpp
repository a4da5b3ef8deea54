/*
 * Gathers the input plug-ins and the remembered set of devices for the launch dialogs, and loads
 * the user's pick into an experiment. The constructor builds the choice entries: one per input
 * plug-in, plus a final "Last Known Setup" entry when at least two remembered devices still exist.
 * Selection indexes follow that order, so index m_InputPlugins.size() means the remembered set.
 * GetInitialSelection, CheckConflictsForStartupDialog and CommitPluginSelection all read these
 * lists, which are fixed once built.
 */
#include "Editing/InputPluginLaunchDialogHelper.h"

#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/GeneralHelpers.h>
#include <VTPlugInCommon/VTPlugInKinds.h>
#include <VTRuntime/VTPlugIn.h>

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/log.h>

using Vantrel::VTPlugIn;

namespace {

// Loads one plug-in unless it conflicts with an input device the experiment
// already uses; loading both would leave the experiment with devices that
// cannot run together.
void LoadUnlessConflicting(VTPlugIn* plugin, Vantrel::VTExperiment* experiment, bool flag,
                           const std::vector<VTPlugIn*>& inputPlugins)
{
    // An empty result means no conflict; otherwise it names the device in use that conflicts.
    const wxString other = VTPlugIn::DoesThisPluginConflictWithSome_LOADED_and_USED_Plugin(
        plugin, experiment->GetInputPlugInIDsInUse(), inputPlugins);
    if (!other.empty()) {
        wxLogError(_("\"%s\" was not added to the experiment because it conflicts with \"%s\". These input devices "
                     "may conflict. You can change settings in Participant Input."),
                   plugin->GetName(), other);
        return;
    }
    experiment->LoadInputPlugin(plugin, flag);
}

}  // namespace

InputPluginLaunchDialogHelper::InputPluginLaunchDialogHelper()
{
    VTPlugIn::GetPlugInsList(m_InputPlugins, VantrelSDK::VT_PLUGIN_KIND_INPUT);
    for (VTPlugIn* plugin : m_InputPlugins) m_PluginStrings.push_back(plugin->GetName());

    // The configuration is made if it does not yet exist. Its current path is saved and put back
    // at the end, so callers see it unchanged.
    wxConfigBase* config = wxConfigBase::Get(true);
    const wxString previousPath = config->GetPath();
    config->SetPath("/");
    std::vector<double> ids;
    Orbisk::GeneralAppHelpers::GetFloatArrayPreferenceValue(config, "/", "most_recent_input_set", ids);
    for (double id : ids) {
        // Truncated, not rounded: 2.9 stands for plug-in 2.
        if (VTPlugIn* plugin =
                VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(static_cast<int>(id)))
            m_LastKnownSet.push_back(plugin);
    }
    // A single remembered device is already in the list under its own name, so only a set of two
    // or more gets an entry.
    if (m_LastKnownSet.size() >= 2) {
        wxString entry = _("Last Known Setup (");
        for (size_t i = 0; i < m_LastKnownSet.size(); ++i) {
            if (i) entry << ", ";
            entry << m_LastKnownSet[i]->GetShortName();
        }
        entry << ")";
        m_PluginStrings.push_back(entry);
    }
    config->SetPath(previousPath);
}

int InputPluginLaunchDialogHelper::GetInitialSelection() const
{
    // With nothing remembered the first device is chosen.
    if (m_LastKnownSet.empty()) return 0;
    if (m_LastKnownSet.size() >= 2) return static_cast<int>(m_InputPlugins.size());
    const int remembered = m_LastKnownSet.front()->GetPlugInID();
    for (size_t i = 0; i < m_InputPlugins.size(); ++i)
        if (m_InputPlugins[i]->GetPlugInID() == remembered) return static_cast<int>(i);
    // A single remembered device missing from the list gives -1, which leaves the choice without a
    // selection; OnDone in the input dialog then falls back to entry 0.
    return -1;
}

bool InputPluginLaunchDialogHelper::CheckConflictsForStartupDialog() const
{
    // Each remembered device is checked against the whole set; the first message found is enough
    // to report a conflict.
    std::vector<VTPlugIn*> set = m_LastKnownSet;
    wxString message;
    for (VTPlugIn* plugin : m_LastKnownSet) {
        plugin->CheckForConflictsAgainstGivenList(message, &set);
        if (!message.empty()) return true;
    }
    return false;
}

void InputPluginLaunchDialogHelper::CommitPluginSelection(int selection, Vantrel::VTExperiment* experiment, bool flag)
{
    if (!experiment) return;
    const int count = static_cast<int>(m_InputPlugins.size());
    if (m_InputPlugins.empty() && m_LastKnownSet.empty()) {
        // Whatever the selection, there is no device to load: say so.
        wxLogError(_("Missing Vantrel input device."));
        return;
    }
    // An index inside the list loads that one device.
    if (selection >= 0 && selection < count) {
        LoadUnlessConflicting(m_InputPlugins[selection], experiment, flag, m_InputPlugins);
    } else if (selection == count) {
        // The entry after the devices stands for the remembered set; each device in it is loaded
        // or refused separately.
        for (VTPlugIn* plugin : m_LastKnownSet) LoadUnlessConflicting(plugin, experiment, flag, m_InputPlugins);
    } else if (m_InputPlugins.empty()) {
        wxLogError(_("Missing Vantrel input device."));
    } else {
        // Any other index, such as -1, falls back to the first device.
        wxLogError(_("Unknown selection. Choosing first available input device."));
        LoadUnlessConflicting(m_InputPlugins.front(), experiment, flag, m_InputPlugins);
    }
}
