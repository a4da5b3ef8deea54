#pragma once
// The participant's side of a cloud task, the whole content of the run-task
// view: task code, participant details, download and unpacking, the run, and
// handing the data back to the researcher.

#include "CloudTaskSupport/DesktopDataCopy.h"
#include "CloudTaskSupport/TaskFolderCleanup.h"
#include "WindowLifeToken.h"

#include <UserInterface/Widgets/GeneratedWindow.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace Orbisk {
class OrbiskChoiceBookWithHiddenCtrl;
}

namespace Vantrel {
class CloudPanelHost;
class VTExperiment;
enum class JobOutcome;
struct HandBackRequest;
}  // namespace Vantrel

class CloudExperimentPanel : public Orbisk::GeneratedPanel
{
    wxDECLARE_DYNAMIC_CLASS(CloudExperimentPanel);
    wxDECLARE_EVENT_TABLE();

public:
    // Control identifiers of the layout.
    enum
    {
        ID_GAUGE = 10000,
        ID_TASK_ID = 10001,
        ID_BUTTON_BOOK = 10002,
        ID_STEP_BOOK = 10003,
        ID_STEP1_PAGE = 10004,
        ID_STEP2_PAGE = 10005,
        ID_NAME = 10006,
        ID_DOWNLOAD_PAGE = 10007,
        ID_NEXT = 10008,
        ID_BUTTON_PAGE1 = 10009,
        ID_THANKS_PAGE = 10010,
        ID_GET_STARTED = 10011,
        ID_BUTTON_PAGE2 = 10012,
        ID_EXIT = 10013,
        ID_BUTTON_PAGE3 = 10014,
        ID_FOOTER = 10015,
        ID_RUN_OR_CANCEL = 10016,
        ID_BUTTON_PAGE4 = 10017,
        ID_HYPERLINK = 10018,
        ID_EMAIL = 10019,
        ID_DETAILS_PANEL = 10020,
        ID_UPLOAD_ERROR_PAGE = 10021,
        ID_COPY_EMAIL = 10022,
        ID_ERROR_TEXT = 10065,
    };

    // The pages of the step book and of the button book.
    enum StepPage
    {
        kStepTaskCode = 0,
        kStepDetails = 1,
        kStepDownload = 2,
        kStepThanks = 3,
        kStepUploadError = 4,
        kStepPageCount = 5
    };
    enum ButtonPage
    {
        kButtonNext = 0,
        kButtonGetStarted = 1,
        kButtonRunOrCancel = 2,
        kButtonExit = 3,
        kButtonPageCount = 4
    };

    // Where the participant is on the road of a task. EnterState sets both books
    // and every control for the state; nothing else changes what they show.
    enum class State
    {
        TaskCode,     // typing the task code (with the message of a failed try, if any)
        Checking,     // the code is being checked against the service; input is locked
        Details,      // name and e-mail, when the researcher asks for them
        Downloading,  // the package is on its way; the button cancels
        Opening,      // the package is complete; the experiment is about to open
        Ready,        // the experiment is open; the button runs it
        HandingBack,  // the data file is on its way to the researcher
        Thanks,       // done
        UploadError   // done, and the participant must send the data file
    };

    CloudExperimentPanel();
    // The host is the program's run-task view, or a test's or another container's.
    CloudExperimentPanel(wxWindow* parent, std::unique_ptr<Vantrel::CloudPanelHost> host, int id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL);
    ~CloudExperimentPanel() override;

    void CreateControls() override;

    // A task code from the command line; ignored once a task is under way.
    void InsertCmdLineTaskID(long taskCode, bool noDataUpload);
    // The last task code handed in from the command line (-1: none) and the no-upload switch.
    long GetCmdLineTaskID() const { return m_CmdLineTaskID; }
    bool GetNoDataUpload() const { return m_NoDataUpload; }
    // The experiment whose view holds the panel (null for hosts without one).
    Vantrel::VTExperiment* GetExperiment() const;

    void OnStep1Next(wxCommandEvent& event);
    void OnStep2GetStarted(wxCommandEvent& event);
    void OnStep3RunOrCancel(wxCommandEvent& event);
    void OnStep4Exit(wxCommandEvent& event);
    void OnCopyResearcherEmail(wxCommandEvent& event);

    bool LoadExperimentInfo();
    static bool DoExpFilesExist(const wxString& folder);
    void DownloadExperiment();
    bool OpenExperiment(const wxString& folder);
    void RunExperiment();
    bool DetermineRunGroup();
    bool SendFailureEmailToResearcher();

    // The service experiment code of the task under way (0: none yet).
    static long GetCloudExperimentCode() { return m_CloudExpID; }
    // Forgets the task under way, as a new process would start (tests run many tasks).
    static void ForgetTaskForTesting();

    // What the participant sees, for tests and the view.
    State GetState() const { return m_State; }
    int GetStepPage() const;
    int GetButtonPage() const;
    bool IsDownloadInFlight() const;
    // The checks of a typed task code are running against the service.
    bool AreTaskChecksInFlight() const;
    std::uint32_t GetRunGroupId() const { return m_RunGroupId; }

private:
    struct Work;  // the service client, information record and jobs (CloudExperimentPanelWork.h)

    void Construct(Vantrel::CloudPanelHost* host, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                   long style);
    // The panel keeps its fitted size as its least one and stands centred in its parent.
    void FitToControls() override;
    // Fills a step page the first time it is needed (CreateControls adds them empty).
    void BuildStepPage(int step);
    // Puts the button on a button page the first time it is needed (CreateControls
    // adds them empty, but for the first).
    void BuildButtonPage(int buttonPage);
    // The panel's least size grows to hold a page built after the panel was laid out.
    void MakeRoomForLaterPage(wxWindow* book, wxWindow* page);
    void EnterState(State state);
    void EnterReadyState();
    static wxString SubjectName();
    void ShowFirstPageWithError(const wxString& message);
    // Posted to the GUI thread by a worker that has ended: collects every outcome.
    void OnWorkerEnded();
    void OnDownloadEnded(Vantrel::JobOutcome outcome);
    void OnTaskChecksEnded(Vantrel::JobOutcome outcome);
    void UnpackAndOpen();
    void KeepEarlierDataFile(const wxString& dataFile);
    void FinishHandBack(const wxString& dataFile, bool runCancelled);
    void EndAfterFailedRun(const wxString& dataFile, const wxString& failure);
    void OnHandBackEnded();
    void EndHandBack(const wxString& dataFile, int page, const Vantrel::DesktopCopyResult& copy);
    // The hand-back of the data file with its fallback e-mail to the researcher.
    Vantrel::HandBackRequest HandBackRequestFor(const wxString& dataFile) const;
    wxString TaskFolder() const;

    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_StepBook = nullptr;
    bool m_StepPageBuilt[kStepPageCount] = {};
    wxTextCtrl* m_TaskIdCtrl = nullptr;
    wxStaticText* m_ErrorText = nullptr;
    wxTextCtrl* m_NameCtrl = nullptr;
    wxTextCtrl* m_EmailCtrl = nullptr;
    wxPanel* m_DownloadPage = nullptr;
    wxStaticText* m_DownloadText = nullptr;
    wxGauge* m_Gauge = nullptr;
    wxStaticText* m_ThanksNoteText = nullptr;
    wxStaticText* m_UploadErrorText = nullptr;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_ButtonBook = nullptr;
    bool m_ButtonPageBuilt[kButtonPageCount] = {};
    wxButton* m_RunOrCancelButton = nullptr;  // null until its page is first shown

    std::unique_ptr<Vantrel::CloudPanelHost> m_Host;
    long m_CmdLineTaskID = -1;
    std::unique_ptr<Work> m_Work;
    std::uint32_t m_CloudGroupSetting = 0;
    std::uint32_t m_RunGroupId = 0;
    std::uint32_t m_ParticipantCount = 0;
    std::unordered_map<std::uint32_t, std::uint32_t> m_GroupRunCounts;
    bool m_AskParticipantInfo = false;
    Vantrel::DataSafetyFacts m_HandBackFacts;
    bool m_KeepTaskFolder = false;  // an earlier data file could not be made safe before this run

    // The state and the texts it shows.
    State m_State = State::TaskCode;
    wxString m_ErrorMessage;        // under the task code
    wxString m_UploadErrorMessage;  // where the data file is, when it did not reach the researcher
    wxString m_ThanksNote;          // what becomes of the task files
    wxString m_DeliveryNote;        // the upload went out but was never answered: where the data may be
    bool m_BusyCursor = false;
    unsigned m_DownloadNumber = 0;  // progress of an earlier, cancelled download is not shown

    // One task per process: these outlive the first panel, which is replaced by
    // the one of the opened experiment. GUI thread only; the download worker
    // shares nothing with them.
    static long m_CloudExpID;
    static bool m_ExpDLFinished;
    static wxString m_UserName;
    static wxString m_UserEmail;
    static bool m_NoDataUpload;

    // Last, so it goes first: workers' news posted after this point finds the panel gone.
    Vantrel::WindowLifeToken m_Life;
};
