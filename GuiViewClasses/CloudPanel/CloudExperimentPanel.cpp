// The cloud experiment panel: its construction, the state that decides what it
// shows, and the news of its background jobs. Each step's job has its file: the
// task code's checks (CloudExperimentPanelTaskCode.cpp), the download and opening
// (CloudExperimentPanelDownload.cpp), the run and hand-back
// (CloudExperimentPanelHandBack.cpp); the layout is in CloudExperimentPanelLayout.cpp.

#include "CloudExperimentPanelWork.h"

#include "CloudPanelHost.h"
#include "UnsentDataOutbox.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/valtext.h>

namespace Vantrel {

namespace {
// Where the preferences keep the experiment code last run.
constexpr const char* kCloudPanelLastRunGroup = "/VTCloudSettings/";
constexpr const char* kCloudPanelLastRunEntry = "last_exp_id";
}  // namespace

wxString CloudPanelText(const QString& text) { return wxString::FromUTF8(text.toUtf8().constData()); }

wxArrayString ExperimentDocumentsIn(const wxString& folder)
{
    wxArrayString files;
    if (wxDirExists(folder)) wxDir::GetAllFiles(folder, &files, "*.vt6", wxDIR_FILES | wxDIR_DIRS);
    return files;
}

long ReadLastRunExperimentCode()
{
    long code = 0;
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(kCloudPanelLastRunGroup);
    config->Read(kCloudPanelLastRunEntry, &code, 0L);
    return code;
}

void WriteLastRunExperimentCode(long code)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(kCloudPanelLastRunGroup);
    config->Write(kCloudPanelLastRunEntry, wxString::Format("%ld", code));
    config->Flush();
}

}  // namespace Vantrel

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

// Each worker posts this when it ends; the outcomes that are there are taken (a
// cancelled, retired worker has none to give).
void CloudExperimentPanel::OnWorkerEnded()
{
    if (m_Work->handBack.TakeOutcome()) OnHandBackEnded();
    if (const auto outcome = m_Work->checks.TakeOutcome()) OnTaskChecksEnded(*outcome);
    if (const auto outcome = m_Work->download.TakeOutcome()) OnDownloadEnded(*outcome);
}

void CloudExperimentPanel::ShowFirstPageWithError(const wxString& message)
{
    m_ExpDLFinished = false;
    m_ErrorMessage = message;
    EnterState(State::TaskCode);
}
