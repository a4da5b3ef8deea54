/*
 * Links the core model to the runtime and runs a compiled experiment. RuntimeForCore answers the
 * core's callbacks: it builds the expanded copy and its first plan, creates runtime environments,
 * makes default responses and moves plug-in settings to and from bytes. One static instance is
 * registered when the library loads and again whenever a VTCompiledExperiment is constructed. Run
 * takes a plan, derives the run settings, checks the devices, hands both to VTRunEngine::Run and
 * records the outcome and data file. The end callback is called on every path out of Run,
 * including a thrown exception.
 */
#include "VTRuntime/VTCompiledExperiment.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <VTCore/Interface_ExpandedRunnableExperiment.h>
#include <VTCore/RuntimeHooks.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <NonPersistentHelpers/VTElementsList.h>

#include <QByteArray>
#include <QDataStream>

#include <algorithm>
#include <map>

#include "VTPlugInCommon/VTPresenter.h"
#include "VTPlugInCommon/VTSdkBase.h"
#include "VTPlugInCommon/VTSdkSettings.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTDeviceCheck.h"
#include "VTResponseMediation.h"
#include "VTRunPlanBuilder.h"
#include "VTRuntime/DynamicRuntimeEnvironment.h"
#include "VTRuntime/VTDataFolder.h"
#include "VTRuntime/VTPlugIn.h"

namespace Vantrel {

namespace {

// Logs the message and records it on the presenter as a canceled run with this failure text.
void ReportNotRunnable(const wxString& experimentName, const wxString& why)
{
    const wxString message = wxString::Format(_("The experiment \"%s\" cannot run: %s"), experimentName, why);
    wxLogError("%s", message);
    VantrelSDK::VTPresenter* presenter = VantrelSDK::GetPresenter();
    presenter->SetLastRunCanceled(true);
    presenter->SetLastRunFailure(message);
}

class RuntimeForCore : public Interface_RuntimeForCore
{
public:
    // The unnamed bool is ignored. If the plan is empty, null is returned and the unique_ptr
    // deletes the expanded copy; otherwise ownership of the copy passes to compiled.
    Interface_ExpandedRunnableExperiment* BuildCompiledExperiment(VTCompiledExperiment& compiled,
                                                                  VTExperiment& original, bool) override
    {
        // Planned from the copy the run uses, so that its run keeps this plan when the
        // run options stay as they are.
        auto expanded = std::make_unique<Interface_ExpandedRunnableExperiment>(original);
        wxString whyEmpty;
        VTRunPlan plan = VTCompiledExperiment::BuildPlan(*expanded, &whyEmpty);
        if (plan.IsEmpty()) {
            // Whoever asks about the last run must not take a stale answer for this one.
            ReportNotRunnable(original.GetUserReadableName(), whyEmpty);
            return nullptr;
        }
        // release() hands the copy to AdoptExpanded, which keeps it in m_Expanded, so the pointer
        // returned next belongs to compiled.
        compiled.AdoptExpanded(expanded.release(), original.GetUserReadableName(), std::move(plan));
        return compiled.GetExpandedExperiment();
    }
    std::shared_ptr<DynamicRuntimeEnvironment> CreateRuntimeEnvironment(const VTExperiment& experiment,
                                                                        bool forRunning) override
    {
        // Only an environment made for running carries the subject name; any other gets an empty
        // participant name.
        return std::make_shared<DynamicRuntimeEnvironment>(forRunning ? experiment.GetRunOptions().GetSubjectName()
                                                                      : wxString());
    }
    int GetPlugInID(VTPlugIn* plugin) override { return VTPlugIn::GetPlugInID(plugin); }

    // Returns 0 when there is no plug-in or it is not an input plug-in. Otherwise the callback
    // runs once for each default response the plug-in offers, and the result is how many the
    // element list accepted.
    unsigned CreateDefaultResponses(VTPlugIn* plugin, VTExperiment& experiment) override
    {
        VantrelSDK::VTSdkInputPlugin* input = plugin ? plugin->GetSdkBaseInputPtr() : nullptr;
        if (!input) return 0;
        const int pluginID = plugin->GetPlugInID();
        unsigned made = 0;
        input->CreateDefaultResponses([&](wxString name, VantrelSDK::VTSdkBaseResponse* sdk) {
            std::unique_ptr<VantrelSDK::VTSdkBaseResponse> owned(sdk);  // the model keeps fields, not the object
            if (!owned) return;
            auto* response = new VTResponse(&experiment);
            response->SetName(name);
            response->SetPlugInID(pluginID);
            CopySdkFieldsInto(*owned, *response);
            // An accepted response is left to the element list; a rejected one is deleted here.
            if (experiment.GetElementsOfType(ElementType::Response).AddElement(response, -1))
                ++made;
            else
                delete response;
        });
        return made;
    }

    // Saves the plug-in's current settings suite through a data stream of the fixed version.
    // Returns false, with bytes left untouched, when there is no plug-in, no current suite, or the
    // save fails.
    bool CapturePlugInSettings(int plugInID, std::string& bytes) override
    {
        VantrelSDK::VTSdkBase* sdk = SdkOf(plugInID);
        const auto suite = sdk ? sdk->SettingsManager().GetCurrentSettingsSuite() : nullptr;
        if (!suite) return false;
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream.setVersion(kSettingsStreamVersion);
        if (!suite->OnSaveToFile(stream)) return false;
        // Copies out.size() bytes, so zero bytes inside the settings are kept.
        bytes.assign(out.constData(), std::size_t(out.size()));
        return true;
    }

    bool ShowResponseInWindow(const VTResponse& response, wxWindow& window,
                              VantrelSDK::Interface_EditResponseWindowHelper* helper) override
    {
        return Vantrel::ShowResponseInWindow(response, window, helper);
    }
    bool ReadResponseFromWindow(VTResponse& response, const wxWindow& window,
                                VantrelSDK::Interface_EditResponseWindowHelper* helper) override
    {
        return Vantrel::ReadResponseFromWindow(response, window, helper);
    }

    // The reverse of CapturePlugInSettings. A fresh suite is loaded from the bytes and applied to
    // the plug-in's current state only once loading has succeeded, so a failed load leaves the
    // state unchanged.
    bool ApplyPlugInSettings(int plugInID, const std::string& bytes) override
    {
        VantrelSDK::VTSdkBase* sdk = SdkOf(plugInID);
        if (!sdk) return false;
        const auto suite = sdk->SettingsManager().CreateSettingsSuite();
        if (!suite) return false;
        QByteArray in(bytes.data(), int(bytes.size()));
        QDataStream stream(&in, QIODevice::ReadOnly);
        stream.setVersion(kSettingsStreamVersion);
        VantrelSDK::PlugInSettingsStreamingHelper helper;
        if (!suite->OnLoadFromFile(helper, stream)) return false;
        sdk->SettingsManager().ApplySettingsSuiteToCurrentPluginState(suite);
        return true;
    }

private:
    // Stored settings are read back with the data-stream version they were written with.
    static constexpr QDataStream::Version kSettingsStreamVersion = QDataStream::Qt_5_15;

    // Null when no plug-in has this id, or when it has no SDK base.
    static VantrelSDK::VTSdkBase* SdkOf(int plugInID)
    {
        VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(plugInID);
        return plugin ? plugin->GetSdkBasePtr() : nullptr;
    }
};

RuntimeForCore& TheRuntime()
{
    // One instance for the library's whole lifetime, so the pointer given to SetRuntimeForCore
    // stays valid.
    static RuntimeForCore runtime;
    return runtime;
}

// Registered as the library loads, so building works before any compiled experiment exists.
struct RegisterAtLoad
{
    RegisterAtLoad() { RegisterRuntimeWithCore(); }
} registerAtLoad;

}  // namespace

// Each call registers the same static instance.
void RegisterRuntimeWithCore() { SetRuntimeForCore(&TheRuntime()); }

// The end callback is kept and is called with (true, true) at the end of Run.
VTCompiledExperiment::VTCompiledExperiment(boost::function<void(bool, bool)> onEnd) : m_OnEnd(onEnd)
{
    RegisterRuntimeWithCore();
}

VTCompiledExperiment::~VTCompiledExperiment() {}

namespace {

// What planning reads of the run options and the blocks' selection.
std::vector<int> PlanningInputs(VTExperiment& experiment)
{
    // Flattens what planning reads into a list of ints, compared as a whole in TakePlan: group id,
    // the two block-selection flags, the preview flag, then the ids of the selected blocks in list
    // order. Example: group 2, restricted, all blocks, no preview, blocks 7 and 9 selected give
    // {2, 1, 0, 0, 7, 9}.
    const VTRunOptions& options = experiment.GetRunOptions();
    std::vector<int> inputs = {options.GetGroupID_CanReturnNegativeOne(), options.IsBlockUseRestrictedByGroup(),
                               options.IsRunningSelectedBlocksOnly(), options.IsPreview()};
    VTElementsList& blocks = experiment.GetElementsOfType(ElementType::Block);
    for (size_t i = 0; i < blocks.Size(); ++i)
        if (const auto* block = dynamic_cast<const VTBlock*>(blocks[i]); block && block->IsSelected())
            inputs.push_back(int(block->GetID()));
    return inputs;
}

}  // namespace

void VTCompiledExperiment::AdoptExpanded(Interface_ExpandedRunnableExperiment* expanded, const wxString& experimentName,
                                         VTRunPlan plan)
{
    // Takes ownership of the expanded experiment, then records the inputs the plan was built from,
    // for TakePlan.
    m_Expanded.reset(expanded);
    m_ExperimentName = experimentName;
    m_BuiltPlan = std::make_unique<VTRunPlan>(std::move(plan));
    m_BuiltFor = PlanningInputs(*m_Expanded);
}

VTRunPlan VTCompiledExperiment::TakePlan(wxString& whyEmpty)
{
    // The plan made when building serves the first run, unless the options it read
    // changed since; every other run draws its orders afresh.
    std::unique_ptr<VTRunPlan> built = std::move(m_BuiltPlan);
    // The built plan is moved out first, so it can serve at most one run; any later run falls
    // through to a fresh build.
    if (built && m_BuiltFor == PlanningInputs(*m_Expanded)) return std::move(*built);
    // whyEmpty is filled only here, when a new plan is built.
    return BuildPlan(*m_Expanded, &whyEmpty);
}

VTRunPlan VTCompiledExperiment::BuildPlan(VTExperiment& experiment, wxString* whyEmpty)
{
    return VTRunPlanBuilder(experiment).Build(whyEmpty);
}

wxString VTCompiledExperiment::MakeAutomaticDataFilePath(const wxString& experimentName, const wxString& subjectName)
{
    return VTDataFolder::FreshFileIn(VTDataFolder::DefaultFolder(), experimentName, subjectName);
}

// Preview turns off data saving, and the grid is shown only in preview. Example: Run(false, true)
// gives showGrid false. inPreferredFolder is written only when data are saved.
VTRunSettings VTCompiledExperiment::SettingsFor(bool preview, bool showGrid, bool& inPreferredFolder) const
{
    const VTRunOptions& options = m_Expanded->GetRunOptions();

    VTRunSettings settings;
    settings.preview = preview;
    settings.showGrid = preview && showGrid;
    settings.subjectName = options.GetSubjectName();
    settings.sessionID = options.GetSessionID();
    settings.saveData = options.IsDataSaved() && !preview;
    // Screenshots go beside the data file; without one there is nowhere to put them.
    settings.saveScreenshots = options.GetScreenshotFlag() && settings.saveData;
    if (settings.saveData)
        settings.dataFile = VTDataFolder::ResolveDataFile(*m_Expanded, options.GetDataFile(), m_ExperimentName,
                                                          settings.subjectName, &inPreferredFolder);
    // Starts from every loaded input plug-in; those the experiment does not use are removed below.
    settings.inputPlugins = VTRunEngine::AllLoadedInputPlugins();
    // Only the devices the experiment names are started; naming none means the
    // keyboard alone. A loaded device that nobody uses, and that is not connected,
    // must not keep the run from starting.
    const std::vector<int>& usedInputs = m_Expanded->GetInputPlugInIDsInUse();
    auto unused = [&](VantrelSDK::VTSdkInputPlugin* p) {
        return std::find(usedInputs.begin(), usedInputs.end(), p->GetPlugInID()) == usedInputs.end();
    };
    settings.inputPlugins.erase(std::remove_if(settings.inputPlugins.begin(), settings.inputPlugins.end(), unused),
                                settings.inputPlugins.end());
    // Maps plug-in responses to the experiment's defined responses.
    settings.dre = VTRunPlanBuilder(*m_Expanded).MakeResponseResolver();
    return settings;
}

bool VTCompiledExperiment::Run(bool preview, bool showGrid)
{
    // Reset first, so an attempt that stops early leaves no results of an earlier run.
    m_LastOutcome = VTRunOutcome::NotStarted;
    m_LastReport = VTRunReport();
    m_LastDataFile.clear();
    VantrelSDK::VTPresenter* presenter = VantrelSDK::GetPresenter();
    // Without an expanded experiment the run fails at once, but the end callback still runs.
    if (!m_Expanded) {
        wxLogError(_("There is no experiment to run."));
        presenter->SetLastRunCanceled(true);
        presenter->SetLastRunFailure(_("There is no experiment to run."));
        if (m_OnEnd) m_OnEnd(true, true);
        return false;
    }

    wxString whyEmpty;
    VTRunPlan plan = TakePlan(whyEmpty);
    plan.experimentName = m_ExperimentName;
    bool inPreferredFolder = false;
    // Computed before the checks, because the device check needs the selected input plug-ins.
    const VTRunSettings settings = SettingsFor(preview, showGrid, inPreferredFolder);

    wxString missingDevice;
    // The empty plan is reported before the device check. Neither failure starts the engine, so
    // the outcome stays NotStarted.
    if (plan.IsEmpty()) {
        ReportNotRunnable(m_ExperimentName, whyEmpty);
    } else if (!CheckDevicesBeforeRun(plan, settings.inputPlugins, missingDevice)) {
        ReportNotRunnable(m_ExperimentName, missingDevice);
    } else {
        try {
            m_LastOutcome = VTRunEngine::Run(plan, settings, &m_LastReport);
        } catch (...) {
            // The caller's end callback turns its services back on; it must run whatever happens.
            presenter->SetLastRunCanceled(true);
            if (m_OnEnd) m_OnEnd(true, true);
            throw;
        }
        // A data file is recorded only if the engine started and saving was on. Its folder is
        // remembered only when the file was resolved into the preferred folder.
        if (m_LastOutcome != VTRunOutcome::NotStarted && settings.saveData) {
            m_LastDataFile = settings.dataFile;
            if (inPreferredFolder) VTDataFolder::RememberFolderOf(m_LastDataFile);
        }
    }
    if (m_OnEnd) m_OnEnd(true, true);
    // True only for a completed run; a canceled or failed one returns false.
    return m_LastOutcome == VTRunOutcome::Completed;
}

}  // namespace Vantrel
