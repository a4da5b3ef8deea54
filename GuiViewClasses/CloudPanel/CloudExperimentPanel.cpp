#include "CloudExperimentPanel.h"

#include "CloudPackageFetch.h"
#include "CloudHandBack.h"
#include "CloudTaskChecks.h"
#include "UnsentDataOutbox.h"
#include "CloudPanelHost.h"
#include "CloudTaskSupport/BalancedGroupChoice.h"
#include "CloudTaskSupport/DesktopDataCopy.h"
#include "CloudTaskSupport/PackageDownload.h"
#include "CloudTaskSupport/PackageName.h"
#include "CloudTaskSupport/TaskCodeCheck.h"
#include "CloudTaskSupport/TaskFolderCleanup.h"
#include "CloudTaskSupport/TaskFolderFiles.h"
#include "CloudTaskSupport/TaskPackagePlacement.h"

#include "CloudClient/FailureMail.h"
#include "CloudClient/OmbraAPIHelper.h"
#include "CloudClient/ServiceConfiguration.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <UserInterface/UtilityClasses/wxLogHelperFunctions.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/app.h>
#include <wx/utils.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <fstream>
#include <sstream>

namespace {

// The full gauge stays in view a moment before the experiment opens.
constexpr int kFullGaugeMs = 1000;

// Every "*.vt6" under the folder, subfolders included, hidden entries left out.
wxArrayString ExperimentDocumentsIn(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder)) wxDir::GetAllFiles(folder, &files, "*.vt6", wxDIR_FILES | wxDIR_DIRS);
    return files;
}

wxString ToWx(const QString& text) { return wxString::FromUTF8(text.toUtf8().constData()); }

}  // namespace

using Vantrel::PackageDownload;

struct CloudExperimentPanel::Work
{
    OmbraAPIHelper apiHelper;
    ExpInfo expInfo;
    Vantrel::BasicPackageDownload<ProgStruct> download;
    // The checks of the typed task code; their result is read once they have ended.
    Vantrel::BasicPackageDownload<ProgStruct> checks;
    std::shared_ptr<Vantrel::TaskChecksResult> checksResult;
    // The hand-back of a finished run's data file.
    Vantrel::BasicPackageDownload<ProgStruct> handBack;
    std::shared_ptr<Vantrel::HandBackResult> handBackResult;
    wxString handBackDataFile;
    std::string outboxEntry;            // the data file's copy that waits until it is received
    wxString packagePath;               // the package of the download under way
    std::shared_ptr<wxString> failure;  // the worker's message, read once it has ended
    wxTimer openDelay;                  // the pause on the full gauge
};

long CloudExperimentPanel::m_CloudExpID = 0;
bool CloudExperimentPanel::m_ExpDLFinished = false;
wxString CloudExperimentPanel::m_UserName;
wxString CloudExperimentPanel::m_UserEmail;
bool CloudExperimentPanel::m_NoDataUpload = false;

wxIMPLEMENT_DYNAMIC_CLASS(CloudExperimentPanel, wxPanel);

wxBEGIN_EVENT_TABLE(CloudExperimentPanel, wxPanel)
    EVT_BUTTON(CloudExperimentPanel::ID_NEXT, CloudExperimentPanel::OnStep1Next)
    EVT_BUTTON(CloudExperimentPanel::ID_GET_STARTED, CloudExperimentPanel::OnStep2GetStarted)
    EVT_BUTTON(CloudExperimentPanel::ID_RUN_OR_CANCEL, CloudExperimentPanel::OnStep3RunOrCancel)
    EVT_BUTTON(CloudExperimentPanel::ID_EXIT, CloudExperimentPanel::OnStep4Exit)
    EVT_BUTTON(CloudExperimentPanel::ID_COPY_EMAIL, CloudExperimentPanel::OnCopyResearcherEmail)
wxEND_EVENT_TABLE()

CloudExperimentPanel::CloudExperimentPanel() : m_Work(std::make_unique<Work>()) {}

CloudExperimentPanel::CloudExperimentPanel(wxWindow* parent, std::unique_ptr<Vantrel::CloudPanelHost> host, int id,
                                           const wxPoint& pos, const wxSize& size, long style)
    : m_Work(std::make_unique<Work>())
{
    Construct(host.release(), parent, id, pos, size, style);
}

Vantrel::VTExperiment* CloudExperimentPanel::GetExperiment() const { return m_Host ? m_Host->Experiment() : nullptr; }

CloudExperimentPanel::~CloudExperimentPanel()
{
    m_Life.Revoke();
    m_Work->openDelay.Stop();
    // A worker still running is cancelled; one that does not end soon is left
    // behind holding only its own copies.
    m_Work->download.ShutDown(std::chrono::milliseconds(1500));
    m_Work->checks.ShutDown(std::chrono::milliseconds(500));
    m_Work->handBack.ShutDown(std::chrono::milliseconds(500));
    if (m_BusyCursor) wxEndBusyCursor();
}

void CloudExperimentPanel::Construct(Vantrel::CloudPanelHost* host, wxWindow* parent, int id, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    m_Host.reset(host);
    m_Work->openDelay.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UnpackAndOpen(); });
    Create(parent, id, pos, size, style);
    Layout();
    wxTextValidator digitsOnly(wxFILTER_NUMERIC);
    m_TaskIdCtrl->SetValidator(digitsOnly);
    m_TaskIdCtrl->SetFocus();
    EnterState(State::TaskCode);
    if (m_CloudExpID != 0 && m_ExpDLFinished) EnterReadyState();
    // Data of earlier runs that never reached the researcher goes now, in the background.
    Vantrel::SendOutboxInBackgroundOnce(m_Work->apiHelper);
}

void CloudExperimentPanel::ForgetTaskForTesting()
{
    m_CloudExpID = 0;
    m_ExpDLFinished = false;
    m_UserName.clear();
    m_UserEmail.clear();
    m_NoDataUpload = false;
}

void CloudExperimentPanel::FitToControls()
{
    if (GetSizer()) GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

int CloudExperimentPanel::GetStepPage() const { return m_StepBook ? m_StepBook->GetSelection() : wxNOT_FOUND; }
int CloudExperimentPanel::GetButtonPage() const { return m_ButtonBook ? m_ButtonBook->GetSelection() : wxNOT_FOUND; }
bool CloudExperimentPanel::IsDownloadInFlight() const { return m_Work->download.InFlight(); }
bool CloudExperimentPanel::AreTaskChecksInFlight() const { return m_Work->checks.InFlight(); }

wxString CloudExperimentPanel::TaskFolder() const { return OmbraAPIHelper::GetCloudFolderPath(m_CloudExpID); }

void CloudExperimentPanel::EnterState(State state)
{
    m_State = state;
    int step = kStepTaskCode;
    int button = kButtonNext;
    switch (state) {
        case State::TaskCode:
        case State::Checking: break;
        case State::Details:
            step = kStepDetails;
            button = kButtonGetStarted;
            break;
        case State::Downloading:
        case State::Opening:
        case State::Ready:
        case State::HandingBack:
            step = kStepDownload;
            button = kButtonRunOrCancel;
            break;
        case State::Thanks:
            step = kStepThanks;
            button = kButtonExit;
            break;
        case State::UploadError:
            step = kStepUploadError;
            button = kButtonExit;
            break;
    }

    const bool checking = state == State::Checking;
    const bool busy = checking || state == State::HandingBack;
    if (busy != m_BusyCursor) {
        if (busy)
            wxBeginBusyCursor();
        else
            wxEndBusyCursor();
        m_BusyCursor = busy;
    }

    m_TaskIdCtrl->Enable(!checking);
    if (wxWindow* next = FindWindow(ID_NEXT)) next->Enable(!checking);
    m_ErrorText->SetLabel(checking ? _("Checking the task...") : m_ErrorMessage);

    // The pages shown are built first; pages never shown stay empty.
    BuildStepPage(step);
    BuildButtonPage(button);
    if (m_Gauge) {
        m_Gauge->Show(state == State::Downloading || state == State::Opening);
        if (state == State::Opening || state == State::Ready) m_Gauge->SetValue(100);
    }
    // The page's text and its button say what is going on: ready to run, sending
    // the data (the button then does nothing), or downloading (it cancels).
    wxString downloadText = _("The task is being downloaded...");
    wxString runOrCancelLabel = _("   Cancel Download   ");
    if (state == State::Ready) {
        downloadText = _("The task is ready, click button below to proceed.");
        runOrCancelLabel = _("   Run Task   ");
    } else if (state == State::HandingBack) {
        downloadText = _("Sending the data file to the researcher...");
        runOrCancelLabel = _("   Sending Data...   ");
    }
    if (m_DownloadText) m_DownloadText->SetLabel(downloadText);
    if (m_RunOrCancelButton) {
        m_RunOrCancelButton->SetLabel(runOrCancelLabel);
        m_RunOrCancelButton->Enable(state != State::HandingBack);
    }

    if (m_UploadErrorText) m_UploadErrorText->SetLabel(m_UploadErrorMessage);
    if (m_ThanksNoteText) m_ThanksNoteText->SetLabel(m_ThanksNote);

    m_StepBook->SetSelection(step);
    m_ButtonBook->SetSelection(button);
    m_StepBook->GetCurrentPage()->Layout();
}

// ---------------------------------------------------------------------------------------------
// Step 1: the task code and the checks against the service

void CloudExperimentPanel::InsertCmdLineTaskID(long taskCode, bool noDataUpload)
{
    m_CmdLineTaskID = taskCode;
    if (m_CloudExpID != 0) return;
    m_NoDataUpload = noDataUpload;
    m_TaskIdCtrl->ChangeValue(wxString::Format("%ld", taskCode));
    wxCommandEvent blank;
    OnStep1Next(blank);
}

void CloudExperimentPanel::OnStep1Next(wxCommandEvent&)
{
    if (m_Work->download.InFlight()) return;  // a cancelled worker is still ending: the next click starts afresh
    if (m_Work->checks.InFlight()) return;    // one set of checks at a time
    LoadExperimentInfo();
}

// Checks the typed code at once, then starts the checks against the service on a
// worker; OnTaskChecksEnded goes on from there. The GUI stays responsive meanwhile.
bool CloudExperimentPanel::LoadExperimentInfo()
{
    const Vantrel::TaskCodeReading reading = Vantrel::ReadTaskCode(m_TaskIdCtrl->GetValue());
    if (reading.problem == Vantrel::TaskCodeProblem::Empty) {
        wxLogMessage(_("Please enter an experiment ID."));
        return false;
    }
    if (reading.problem == Vantrel::TaskCodeProblem::Invalid) {
        m_ErrorMessage = _("Invalid experiment ID. Contact the researcher if you have questions.");
        EnterState(State::TaskCode);
        return false;
    }
    m_ErrorMessage.clear();
    m_CloudExpID = static_cast<uint32_t>(OmbraAPIHelper::DeobfuscateExperimentID(reading.code));
    m_Work->expInfo = ExpInfo();  // nothing of an earlier code may count for this one

    long lastCode = 0;
    {
        wxConfigBase* config = wxConfigBase::Get();
        config->SetPath("/VTCloudSettings/");
        config->Read("last_exp_id", &lastCode, 0L);
    }
    auto result = std::make_shared<Vantrel::TaskChecksResult>();
    m_Work->checksResult = result;
    m_Work->checks.Start(
        [client = OmbraAPIHelper(m_Work->apiHelper), code = m_CloudExpID, lastCode, result](ProgStruct&) {
            *result = Vantrel::RunTaskChecks(client, code, lastCode);
            return result->message.empty();
        },
        m_Life.Poster([this] { OnWorkerEnded(); }));
    EnterState(State::Checking);
    return true;
}

void CloudExperimentPanel::OnTaskChecksEnded()
{
    const std::shared_ptr<Vantrel::TaskChecksResult> result = std::move(m_Work->checksResult);
    if (!result || !result->message.empty()) {
        if (result && !result->cause.empty())
            Orbisk::EitherLogVerboseOrLogErrorBasedOnEnvironment(
                wxString::Format("The task checks failed: %s", result->cause));
        m_ErrorMessage = result ? result->message : wxString();
        EnterState(State::TaskCode);
        return;
    }
    m_ErrorMessage.clear();
    m_Work->expInfo = result->info;
    m_ParticipantCount = result->participantCount;
    m_AskParticipantInfo = result->info.prompt_info;
    if (m_AskParticipantInfo) {
        EnterState(State::Details);
        return;
    }
    wxCommandEvent blank;
    OnStep2GetStarted(blank);
}

// ---------------------------------------------------------------------------------------------
// Steps 2 and 3: details, download, unpacking and opening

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
    m_Work->packagePath = Vantrel::PackagePathForVersion(folder, ToWx(m_Work->expInfo.vt_ver));
    DownloadExperiment();
}

// Only a package that was unpacked whole counts: a folder left by an unpacking that
// was cut short is downloaded again (the download discards what it left).
bool CloudExperimentPanel::DoExpFilesExist(const wxString& folder)
{
    return Vantrel::TaskPackageIsComplete(folder) && !ExperimentDocumentsIn(folder).empty();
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

// Each worker posts this when it ends; the outcomes that are there are taken (a
// cancelled, retired worker has none to give).
void CloudExperimentPanel::OnWorkerEnded()
{
    if (m_Work->handBack.TakeOutcome()) OnHandBackEnded();
    if (m_Work->checks.TakeOutcome()) OnTaskChecksEnded();
    if (const auto outcome = m_Work->download.TakeOutcome()) OnDownloadEnded(static_cast<int>(*outcome));
}

void CloudExperimentPanel::OnDownloadEnded(int outcome)
{
    switch (static_cast<PackageDownload::Outcome>(outcome)) {
        case PackageDownload::Outcome::Succeeded:
            m_ExpDLFinished = true;
            EnterState(State::Opening);
            m_Work->openDelay.StartOnce(kFullGaugeMs);
            return;
        case PackageDownload::Outcome::Cancelled: ShowFirstPageWithError(wxEmptyString); return;
        case PackageDownload::Outcome::Failed:
            // Read only now: the worker wrote it before it ended.
            ShowFirstPageWithError(*m_Work->failure);
            return;
    }
}

void CloudExperimentPanel::ShowFirstPageWithError(const wxString& message)
{
    m_ExpDLFinished = false;
    m_ErrorMessage = message;
    EnterState(State::TaskCode);
}

void CloudExperimentPanel::UnpackAndOpen()
{
    m_Work->packagePath.clear();
    OpenExperiment(TaskFolder());
}

bool CloudExperimentPanel::OpenExperiment(const wxString& folder)
{
    const wxArrayString documents = ExperimentDocumentsIn(folder);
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

// ---------------------------------------------------------------------------------------------
// Step 4: the run and the data hand-back

bool CloudExperimentPanel::DetermineRunGroup()
{
    const std::vector<std::uint32_t> groups = m_Host->GroupIds();
    if (m_CloudGroupSetting != Vantrel::kBalancedGroupSetting) {
        if (std::find(groups.begin(), groups.end(), m_CloudGroupSetting) == groups.end()) {
            wxLogError(_("Couldn't find the necessary group in the experiment!"));
            return false;
        }
        m_RunGroupId = m_CloudGroupSetting;
        return true;
    }
    const std::string runInfo = Vantrel::ReadRunInfoText(
        std::string((TaskFolder() + wxFILE_SEP_PATH + Vantrel::kTaskRunInfoFileName).fn_str()));
    const auto counts = Vantrel::CountGroupRuns(groups, runInfo);
    m_GroupRunCounts.clear();
    for (const auto& [id, count] : counts) m_GroupRunCounts[id] = count;
    const auto chosen = Vantrel::ChooseBalancedGroup(
        groups, runInfo, [this](int low, int high) { return m_Host->DrawInRange(low, high); });
    if (!chosen) {
        wxLogWarning(_("The experiment has no participant groups to balance; its default group is used."));
        return false;
    }
    m_RunGroupId = *chosen;
    return true;
}

void CloudExperimentPanel::KeepEarlierDataFile(const wxString& dataFile)
{
    using Outcome = Vantrel::EarlierDataSetAside::Outcome;
    const Vantrel::EarlierDataSetAside aside =
        Vantrel::SetEarlierDataFileAside(dataFile, TaskFolder(), Vantrel::DesktopFolder());
    if (aside.outcome == Outcome::MovedToDesktop)
        wxLogWarning(_("The data file of an earlier run was moved to '%s'."), aside.path);
    else if (aside.outcome == Outcome::KeptAside)
        wxLogWarning(_("The data file of an earlier run was kept as '%s'."), aside.path);
    if (aside.keepTaskFolder) m_KeepTaskFolder = true;
}

void CloudExperimentPanel::RunExperiment()
{
    if (m_CloudExpID == 0) {
        wxLogMessage(_("Missing an experiment ID for some reason. Try loading an experiment again."));
        return;
    }
    const wxString dataFile = Vantrel::TaskDataFilePath(TaskFolder());
    OmbraAPIHelper::GetValuesFromExpInfoFile(m_CloudExpID, m_Work->expInfo);
    m_CloudGroupSetting = m_Host->CloudGroupSetting();
    DetermineRunGroup();
    KeepEarlierDataFile(dataFile);
    // Again here: the document is read after its view (and this panel) came up.
    m_Host->SetSubjectName(SubjectName());

    m_Host->RunCloudExperiment(dataFile, m_RunGroupId, !m_NoDataUpload);
    const wxString failure = m_Host->LastRunFailure();
    if (!failure.empty())
        EndAfterFailedRun(dataFile, failure);
    else
        FinishHandBack(dataFile, m_Host->WasLastRunCanceled());
}

void CloudExperimentPanel::EndAfterFailedRun(const wxString& dataFile, const wxString& failure)
{
    // An incomplete data file is no finished run: nothing is sent, nothing is removed,
    // and the participant learns where what was recorded lies.
    const wxString researcher = ToWx(m_Work->expInfo.r_email);
    wxString text = wxString::Format(_("The task could not be completed:\n%s\n"), failure);
    if (wxFileExists(dataFile))
        text += wxString::Format(_("What was recorded is kept in\n%s\nPlease send it to the researcher at %s."),
                                 dataFile, researcher);
    else
        text += wxString::Format(_("Please tell the researcher at %s."), researcher);
    m_UploadErrorMessage = text;
    Vantrel::CleanUpTaskFiles(TaskFolder(), false);
    EnterState(State::UploadError);
}

void CloudExperimentPanel::FinishHandBack(const wxString& dataFile, bool runCancelled)
{
    const ExpInfo& info = m_Work->expInfo;
    m_DeliveryNote.clear();
    m_HandBackFacts = Vantrel::DataSafetyFacts();
    m_HandBackFacts.dataFileExists = wxFileExists(dataFile);
    m_HandBackFacts.keepRequested = info.no_delete || m_KeepTaskFolder;

    if (m_NoDataUpload || runCancelled || !m_HandBackFacts.dataFileExists) {
        if (!m_NoDataUpload && !runCancelled) {
            wxLogError(_("The task ended without a data file; the task files are kept."));
            m_HandBackFacts.keepRequested = true;
        }
        EndHandBack(dataFile, kStepThanks, Vantrel::DesktopCopyResult());
        return;
    }
    {
        wxConfigBase* config = wxConfigBase::Get();
        config->SetPath("/VTCloudSettings/");
        config->Write("last_exp_id", wxString::Format("%ld", m_CloudExpID));
        config->Flush();
    }
    // The data goes back on a worker; the window stays responsive and says so.
    Vantrel::HandBackRequest request;
    request.experimentCode = m_CloudExpID;
    request.dataFile = std::string(dataFile.fn_str());
    request.runId = Vantrel::NewRunId();
    request.runInfoLine = Vantrel::kRunInfoGroupOpening + std::to_string(m_RunGroupId) + Vantrel::kRunInfoGroupClosing;
    request.mailTo = info.r_email.toStdString();
    request.mailHeaders = Vantrel::FailureMailHeaders(request.mailTo);
    request.mailBody = Vantrel::ReadFailureMailTemplate();
    auto result = std::make_shared<Vantrel::HandBackResult>();
    m_Work->handBackResult = result;
    m_Work->handBackDataFile = dataFile;
    m_Work->outboxEntry = Vantrel::AddToOutbox(request);
    // The outbox entry follows the hand-back step by step, so that the next start
    // never uploads again what may already have reached the service.
    Vantrel::HandBackJournal journal;
    if (!m_Work->outboxEntry.empty())
        journal = [entry = m_Work->outboxEntry](const Vantrel::HandBackRequest& state) {
            Vantrel::UpdateOutboxEntry(entry, state);
        };
    m_Work->handBack.Start(
        [client = OmbraAPIHelper(m_Work->apiHelper), request, result, journal](ProgStruct&) {
            *result = Vantrel::RunHandBack(client, request, journal);
            return true;
        },
        m_Life.Poster([this] { OnWorkerEnded(); }));
    EnterState(State::HandingBack);
}

void CloudExperimentPanel::OnHandBackEnded()
{
    const std::shared_ptr<Vantrel::HandBackResult> result = std::move(m_Work->handBackResult);
    const wxString dataFile = m_Work->handBackDataFile;
    const ExpInfo& info = m_Work->expInfo;
    m_HandBackFacts.uploaded = result && result->uploaded;
    m_HandBackFacts.emailSent = result && result->emailSent;
    const bool mayHaveArrived = result && result->uploadMayHaveArrived;
    if (result && Vantrel::HandBackIsDone(*result)) Vantrel::RemoveFromOutbox(m_Work->outboxEntry);
    m_Work->outboxEntry.clear();
    if (result && !result->uploaded && !result->cause.empty())
        Orbisk::EitherLogVerboseOrLogErrorBasedOnEnvironment(
            wxString::Format("The data file was not uploaded: %s", result->cause));

    bool wantDesktopCopy = true;
    int page = kStepThanks;
    if (m_HandBackFacts.uploaded)
        wantDesktopCopy = info.save_desktop;
    else if (!m_HandBackFacts.emailSent)
        page = kStepUploadError;
    Vantrel::DesktopCopyResult copy;
    if (wantDesktopCopy) {
        copy = Vantrel::CopyDataFileToFolder(dataFile, Vantrel::DesktopFolder());
        m_HandBackFacts.desktopCopyVerified = copy.verified;
        if (!copy.verified) wxLogError("%s", copy.error);
    }
    m_DeliveryNote.clear();
    if (mayHaveArrived) {
        // Said plainly: the service may hold the data although it never said so.
        m_DeliveryNote = _("The study's service did not confirm that it received your data,\n"
                           "so it may or may not have arrived there.");
        if (m_HandBackFacts.emailSent) m_DeliveryNote += "\n" + _("A copy was e-mailed to the researcher.");
        if (copy.verified) m_DeliveryNote += "\n" + _("Another copy was kept on the desktop.");
    }
    EndHandBack(dataFile, page, copy);
}

void CloudExperimentPanel::EndHandBack(const wxString& dataFile, int page, const Vantrel::DesktopCopyResult& copy)
{
    const ExpInfo& info = m_Work->expInfo;
    const wxString researcher = ToWx(info.r_email);
    if (page == kStepUploadError) {
        if (copy.verified)
            m_UploadErrorMessage = wxString::Format(
                _("We have placed the data file on the desktop. Please send it\nto the researcher at %s."), researcher);
        else
            m_UploadErrorMessage = wxString::Format(
                _("The data file is in\n%s\nPlease send it to the researcher at %s."), dataFile, researcher);
    }

    if (page == kStepUploadError && !m_DeliveryNote.empty())
        m_UploadErrorMessage = m_DeliveryNote + "\n\n" + m_UploadErrorMessage;

    const bool removeFolder = Vantrel::TaskFolderMayBeRemoved(m_HandBackFacts);
    Vantrel::CleanUpTaskFiles(TaskFolder(), removeFolder);
    if (info.no_delete)
        m_ThanksNote = _("You can uninstall this app if you want.");
    else if (!removeFolder && wxFileExists(dataFile))
        m_ThanksNote = wxString::Format(
            _("Your data file is kept in\n%s\nPlease do not delete it before the researcher has it."), dataFile);
    if (page != kStepUploadError && !m_DeliveryNote.empty()) m_ThanksNote = m_DeliveryNote + "\n\n" + m_ThanksNote;
    EnterState(page == kStepUploadError ? State::UploadError : State::Thanks);
}

bool CloudExperimentPanel::SendFailureEmailToResearcher()
{
    const wxString dataFile = Vantrel::TaskDataFilePath(TaskFolder());
    const std::string to = m_Work->expInfo.r_email.toStdString();
    std::vector<std::string> headers = Vantrel::FailureMailHeaders(to);
    const std::string body = Vantrel::ReadFailureMailTemplate();
    return m_Work->apiHelper.SendEmailWithAttachment(headers, body.c_str(), to.c_str(), "", dataFile.fn_str());
}

void CloudExperimentPanel::OnStep4Exit(wxCommandEvent&) { m_Host->ExitApplication(); }

void CloudExperimentPanel::OnCopyResearcherEmail(wxCommandEvent&)
{
    wxClipboardLocker locker;
    if (!locker) return;
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(m_Work->expInfo.r_email)));
    wxTheClipboard->Flush();
}
