/*
 * Connects the cloud panel to the program. RunTaskViewHost implements the panel's CloudPanelHost
 * by passing each call on to the run-task view, the experiment, the document manager, the
 * presenter or the random stream. None of the three pointers is owned, and any of them may be
 * null: each method checks the one it uses. A null view makes view calls do nothing, and exit then
 * falls back to closing the top window.
 */
#include "Run/CloudPanelViewHost.h"

#include <VTCore/Minimal_VTElement.h>
#include <VTCore/VTCloudSettings.h>
#include <VTCore/VTElementType.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/RNG_Wrapper.h>
#include <VTPlugInCommon/VTPresenter.h>

#include <wx/app.h>
#include <wx/docview.h>

namespace Vantrel {

namespace {

// Holds raw pointers only, so the view, experiment and document manager must outlive the host that
// MakeRunTaskViewHost returns.
class RunTaskViewHost : public CloudPanelHost
{
public:
    RunTaskViewHost(RunTaskViewActions* view, VTExperiment* experiment, wxDocManager* docManager)
        : m_View(view), m_Experiment(experiment), m_DocManager(docManager)
    {}

    void RunCloudExperiment(const wxString& dataFile, unsigned int groupId, bool saveData) override
    {
        if (m_View) m_View->RunCloudExperiment(dataFile, groupId, saveData);
    }
    // The run outcome is read from the global presenter, not from the view.
    bool WasLastRunCanceled() override { return VantrelSDK::GetPresenter()->WasLastRunCanceled(); }
    wxString LastRunFailure() override { return VantrelSDK::GetPresenter()->GetLastRunFailure(); }

    std::vector<std::uint32_t> GroupIds() override
    {
        std::vector<std::uint32_t> ids;
        if (!m_Experiment) return ids;
        // The groups in the experiment's own order. Null entries are skipped, so the result may be
        // shorter than the list.
        const VTElementsList& groups = m_Experiment->GetReadOnlyElementsOfType(ElementType::ParticipantGroup);
        for (std::size_t i = 0; i < groups.Size(); ++i)
            if (const Minimal_VTElement* group = groups[i]) ids.push_back(group->GetID());
        return ids;
    }

    std::uint32_t CloudGroupSetting() override
    {
        const auto settings = m_Experiment ? m_Experiment->GetCloudSettings() : nullptr;
        // With no experiment or no cloud settings, groups are assigned in a balanced way.
        return settings ? settings->m_GroupRule : VTCloudSettings::kBalancedGroupAssignment;
    }

    int DrawInRange(int low, int high) override
    {
        // Each call draws from the shared stream, which takes no seed.
        return Orbisk::RNG_Wrapper::GetRandomNumberStream_NoConcernForAnySeed()->Draw(low, high);
    }

    void SetSubjectName(const wxString& name) override
    {
        if (m_Experiment) m_Experiment->GetRunOptions().SetSubjectName(name);
    }

    bool OpenExperimentDocument(const wxString& path) override
    {
        // wxDOC_SILENT opens the path without asking the user. The result is true only if a
        // document was made.
        return m_DocManager && m_DocManager->CreateDocument(path, wxDOC_SILENT) != nullptr;
    }
    void CloseViewOnNextIdle() override
    {
        if (m_View) m_View->SetCloseOnNextIdle(true);
    }
    void ActivateView() override
    {
        if (m_View) m_View->ActivateDocumentWinCompat();
    }
    VTExperiment* Experiment() const override { return m_Experiment; }

    void ExitApplication() override
    {
        // The view's exit comes first. Without a view, Close(false) asks the top window to close,
        // and its handlers may refuse.
        if (m_View)
            m_View->ForceAppExit();
        else if (wxTheApp && wxTheApp->GetTopWindow())
            wxTheApp->GetTopWindow()->Close(false);
    }

private:
    RunTaskViewActions* m_View;
    VTExperiment* m_Experiment;
    wxDocManager* m_DocManager;
};

}  // namespace

std::unique_ptr<CloudPanelHost> MakeRunTaskViewHost(RunTaskViewActions* view, VTExperiment* experiment,
                                                    wxDocManager* docManager)
{
    return std::make_unique<RunTaskViewHost>(view, experiment, docManager);
}

wxWindow* RunTaskViewFrame(wxView* view)
{
    // A view without a frame falls back to the application's top window, which may be null as
    // well.
    if (view && view->GetFrame()) return view->GetFrame();
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

}  // namespace Vantrel
