// The cloud panel's second and third steps: the participant's details, the
// package's download on a background job, its unpacking and the opening of the
// experiment.

#include "CloudExperimentPanelWork.h"

#include "CloudPackageFetch.h"
#include "CloudPanelHost.h"
#include "CloudTaskSupport/PackageName.h"
#include "CloudTaskSupport/TaskPackagePlacement.h"

#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>

namespace {
// The full gauge stays in view a moment before the experiment opens.
constexpr int kCloudPanelFullGaugeMs = 1000;
}  // namespace

void CloudExperimentPanel::OnStep2GetStarted(wxCommandEvent&)
{
    if (m_Work->download.InFlight() || m_State == State::Opening) return;
    // The details page exists only when the researcher asked for them.
    m_UserName = m_NameCtrl ? m_NameCtrl->GetValue() : wxString();
    m_UserEmail = m_EmailCtrl ? m_EmailCtrl->GetValue() : wxString();

    const wxString folder = TaskFolder();
    if (DoExpFilesExist(folder)) {
        m_ExpDLFinished = true;
        m_Work->packagePath = folder;
        EnterState(State::Opening);
        // Opened from the event loop, not from inside the click that got here.
        m_Life.Poster([this] { UnpackAndOpen(); })();
        return;
    }
    m_Work->packagePath = Vantrel::PackagePathForVersion(folder, Vantrel::CloudPanelText(m_Work->expInfo.vt_ver));
    DownloadExperiment();
}

// Only a package that was unpacked whole counts: a folder left by an unpacking that
// was cut short is downloaded again (the download discards what it left).
bool CloudExperimentPanel::DoExpFilesExist(const wxString& folder)
{
    return Vantrel::TaskPackageIsComplete(folder) && !Vantrel::ExperimentDocumentsIn(folder).empty();
}

void CloudExperimentPanel::DownloadExperiment()
{
    m_ExpDLFinished = false;
    EnterState(State::Downloading);
    m_Gauge->SetValue(0);

    // The gauge follows the transfer: the worker posts each new percentage.
    const unsigned number = ++m_DownloadNumber;
    std::function<void(int)> showPercent = m_Life.Poster([this, number](int percent) {
        if (number != m_DownloadNumber || m_State != State::Downloading) return;
        m_Gauge->SetValue(std::max(0, std::min(100, percent)));
    });
    m_Work->failure = std::make_shared<wxString>();
    auto fetch =
        Vantrel::MakePackageFetch(m_Work->apiHelper, m_CloudExpID, m_Work->packagePath, TaskFolder(), m_Work->failure);
    m_Work->download.Start(
        [fetch = std::move(fetch), showPercent = std::move(showPercent)](ProgStruct& progress) {
            progress.onPercent = showPercent;
            return fetch(progress);
        },
        m_Life.Poster([this] { OnWorkerEnded(); }));
}

void CloudExperimentPanel::OnDownloadEnded(Vantrel::JobOutcome outcome)
{
    switch (outcome) {
        case Vantrel::JobOutcome::Succeeded:
            m_ExpDLFinished = true;
            EnterState(State::Opening);
            m_Work->openDelay.StartOnce(kCloudPanelFullGaugeMs);
            return;
        case Vantrel::JobOutcome::Cancelled: ShowFirstPageWithError(wxEmptyString); return;
        case Vantrel::JobOutcome::Failed:
            // Read only now: the worker wrote it before it ended.
            ShowFirstPageWithError(*m_Work->failure);
            return;
    }
}

void CloudExperimentPanel::UnpackAndOpen()
{
    m_Work->packagePath.clear();
    OpenExperiment(TaskFolder());
}

bool CloudExperimentPanel::OpenExperiment(const wxString& folder)
{
    const wxArrayString documents = Vantrel::ExperimentDocumentsIn(folder);
    if (documents.empty()) {
        Vantrel::DiscardTaskPackage(folder);
        ShowFirstPageWithError(
            _("The task holds no experiment. Try again, or contact the researcher if this happens again."));
        return true;
    }
    m_ExpDLFinished = true;  // the new panel of the opened experiment starts ready
    if (!m_Host->OpenExperimentDocument(documents.Last())) {
        // The next try downloads the package afresh: the researcher may have mended it.
        Vantrel::DiscardTaskPackage(folder);
        ShowFirstPageWithError(
            _("The experiment could not be opened. Try again, or contact the researcher if this happens again."));
        return true;
    }
    m_Host->CloseViewOnNextIdle();
    m_Host->ActivateView();
    return true;
}

void CloudExperimentPanel::EnterReadyState()
{
    EnterState(State::Ready);
    m_Host->SetSubjectName(SubjectName());
}

wxString CloudExperimentPanel::SubjectName()
{
    if (!m_UserName.empty() && !m_UserEmail.empty()) return wxString::Format("%s (%s)", m_UserName, m_UserEmail);
    return m_UserName.empty() ? m_UserEmail : m_UserName;
}

void CloudExperimentPanel::OnStep3RunOrCancel(wxCommandEvent&)
{
    if (m_State == State::Ready && m_ExpDLFinished && !m_Work->download.InFlight()) {
        RunExperiment();
        return;
    }
    if (m_Work->download.InFlight()) {
        m_Work->download.Cancel();
        m_ErrorMessage.clear();
        EnterState(State::TaskCode);
    }
}
