// The cloud panel's last step: the run, and the hand-back of its data file to the
// researcher on a background job (upload, run-info line, fallback e-mail), then the
// desktop copy and the clean-up of the task files.

#include "CloudExperimentPanelWork.h"

#include "CloudPanelHost.h"
#include "UnsentDataOutbox.h"
#include "CloudTaskSupport/BalancedGroupChoice.h"
#include "CloudTaskSupport/DesktopDataCopy.h"
#include "CloudTaskSupport/TaskFolderCleanup.h"
#include "CloudTaskSupport/TaskFolderFiles.h"

#include <UserInterface/UtilityClasses/wxLogHelperFunctions.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>
#include <string>
#include <vector>

// Sets m_RunGroupId in one of two ways. With a fixed group setting, the setting must be one of the
// host's group ids; for example, setting 3 with groups {1,2} logs an error and returns false. With
// the balanced setting, the runs per group are counted from the task folder's run-info text, and
// ChooseBalancedGroup picks a group using the host's DrawInRange for random draws. On any false
// return, m_RunGroupId keeps its earlier value.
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
    // Cleared first, so groups from an earlier call that no longer appear do not linger in the
    // counts.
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

// SetEarlierDataFileAside moves any earlier run's file at the data file path out of the way, and a
// warning logs where it went. m_KeepTaskFolder is only ever switched on here, and FinishHandBack
// turns it into keepRequested.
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
    // A code of 0 means no task is under way, so nothing runs.
    if (m_CloudExpID == 0) {
        wxLogMessage(_("Missing an experiment ID for some reason. Try loading an experiment again."));
        return;
    }
    const wxString dataFile = Vantrel::TaskDataFilePath(TaskFolder());
    // expInfo is reloaded from the stored info file for this code, because r_email, no_delete and
    // save_desktop are read from it later.
    OmbraAPIHelper::GetValuesFromExpInfoFile(m_CloudExpID, m_Work->expInfo);
    m_CloudGroupSetting = m_Host->CloudGroupSetting();
    // The result is ignored, so a failed choice runs with the previous m_RunGroupId (0 on a fresh
    // panel).
    DetermineRunGroup();
    KeepEarlierDataFile(dataFile);
    // Again here: the document is read after its view (and this panel) came up.
    m_Host->SetSubjectName(SubjectName());

    // Data upload is requested unless the no-upload switch was given. The host's LastRunFailure
    // and WasLastRunCanceled are read right after this call to choose the ending.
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
    const wxString researcher = Vantrel::CloudPanelText(m_Work->expInfo.r_email);
    wxString text = wxString::Format(_("The task could not be completed:\n%s\n"), failure);
    if (wxFileExists(dataFile))
        text += wxString::Format(_("What was recorded is kept in\n%s\nPlease send it to the researcher at %s."),
                                 dataFile, researcher);
    else
        text += wxString::Format(_("Please tell the researcher at %s."), researcher);
    m_UploadErrorMessage = text;
    // The false argument matches what EndHandBack passes when removal is refused, so the folder
    // holding the partial data file is not removed.
    Vantrel::CleanUpTaskFiles(TaskFolder(), false);
    EnterState(State::UploadError);
}

void CloudExperimentPanel::FinishHandBack(const wxString& dataFile, bool runCancelled)
{
    const ExpInfo& info = m_Work->expInfo;
    m_DeliveryNote.clear();
    // The facts are reset on each hand-back, so nothing from an earlier run decides whether the
    // folder is removed.
    m_HandBackFacts = Vantrel::DataSafetyFacts();
    m_HandBackFacts.dataFileExists = wxFileExists(dataFile);
    m_HandBackFacts.keepRequested = info.no_delete || m_KeepTaskFolder;

    // Three cases skip the upload: the no-upload switch, a cancelled run, or a missing data file.
    // Only a missing file after a normal run is an error, and it forces the task files to stay.
    // All three cases end on the thanks page with an empty desktop copy result.
    if (m_NoDataUpload || runCancelled || !m_HandBackFacts.dataFileExists) {
        if (!m_NoDataUpload && !runCancelled) {
            wxLogError(_("The task ended without a data file; the task files are kept."));
            m_HandBackFacts.keepRequested = true;
        }
        EndHandBack(dataFile, kStepThanks, Vantrel::DesktopCopyResult());
        return;
    }
    // The last-run code is stored only when an upload actually starts.
    Vantrel::WriteLastRunExperimentCode(m_CloudExpID);
    // The data goes back on a worker; the window stays responsive and says so.
    Vantrel::HandBackRequest request = HandBackRequestFor(dataFile);
    request.runId = Vantrel::NewRunId();
    request.runInfoLine = Vantrel::kRunInfoGroupOpening + std::to_string(m_RunGroupId) + Vantrel::kRunInfoGroupClosing;
    auto result = std::make_shared<Vantrel::HandBackResult>();
    m_Work->handBackResult = result;
    m_Work->handBackDataFile = dataFile;
    // The request is put in the outbox before the worker starts, so it stays queued if the process
    // ends mid-way, and Construct's background outbox send can pick it up later.
    m_Work->outboxEntry = Vantrel::AddToOutbox(request);
    // The outbox entry follows the hand-back step by step, so that the next start
    // never uploads again what may already have reached the service.
    Vantrel::HandBackJournal journal;
    // If AddToOutbox returned no entry, the journal stays empty and the steps are not recorded.
    if (!m_Work->outboxEntry.empty())
        journal = [entry = m_Work->outboxEntry](const Vantrel::HandBackRequest& state) {
            Vantrel::UpdateOutboxEntry(entry, state);
        };
    // The worker holds its own copies of the client, request and journal, plus the shared result,
    // and touches no panel member. It always returns true, so success or failure is carried in the
    // result.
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
    // The result is moved out, so a second call finds it null. A null result counts as nothing
    // uploaded and nothing e-mailed.
    const std::shared_ptr<Vantrel::HandBackResult> result = std::move(m_Work->handBackResult);
    const wxString dataFile = m_Work->handBackDataFile;
    const ExpInfo& info = m_Work->expInfo;
    m_HandBackFacts.uploaded = result && result->uploaded;
    m_HandBackFacts.emailSent = result && result->emailSent;
    const bool mayHaveArrived = result && result->uploadMayHaveArrived;
    // The entry is removed only when the hand-back is done. Otherwise it stays in the outbox for a
    // later start, and clearing it here only forgets it in memory.
    if (result && Vantrel::HandBackIsDone(*result)) Vantrel::RemoveFromOutbox(m_Work->outboxEntry);
    m_Work->outboxEntry.clear();
    if (result && !result->uploaded && !result->cause.empty())
        Orbisk::EitherLogVerboseOrLogErrorBasedOnEnvironment(
            wxString::Format("The data file was not uploaded: %s", result->cause));

    bool wantDesktopCopy = true;
    int page = kStepThanks;
    // If the data was uploaded, the page is Thanks and a desktop copy is made only when
    // save_desktop is set. If it was not uploaded but was e-mailed, the page is Thanks and a copy
    // is made. If neither happened, the page is UploadError and a copy is made.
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
    const wxString researcher = Vantrel::CloudPanelText(info.r_email);
    // The message points at the desktop copy when that copy was verified, otherwise at the data
    // file's path in the task folder.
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

    // Removal is decided only from the facts collected during the hand-back.
    const bool removeFolder = Vantrel::TaskFolderMayBeRemoved(m_HandBackFacts);
    Vantrel::CleanUpTaskFiles(TaskFolder(), removeFolder);
    // no_delete takes precedence. If neither branch applies, m_ThanksNote keeps whatever it held
    // before.
    if (info.no_delete)
        m_ThanksNote = _("You can uninstall this app if you want.");
    else if (!removeFolder && wxFileExists(dataFile))
        m_ThanksNote = wxString::Format(
            _("Your data file is kept in\n%s\nPlease do not delete it before the researcher has it."), dataFile);
    if (page != kStepUploadError && !m_DeliveryNote.empty()) m_ThanksNote = m_DeliveryNote + "\n\n" + m_ThanksNote;
    EnterState(page == kStepUploadError ? State::UploadError : State::Thanks);
}

Vantrel::HandBackRequest CloudExperimentPanel::HandBackRequestFor(const wxString& dataFile) const
{
    Vantrel::HandBackRequest request;
    request.experimentCode = m_CloudExpID;
    // fn_str gives the path in the file-name encoding expected by the hand-back code.
    request.dataFile = std::string(dataFile.fn_str());
    request.mailTo = m_Work->expInfo.r_email.toStdString();
    // PrepareFailureMail fills in the fallback e-mail fields from what is set above.
    Vantrel::PrepareFailureMail(request);
    return request;
}

// The fallback e-mail alone, by the hand-back's own road, on a client of its own.
bool CloudExperimentPanel::SendFailureEmailToResearcher()
{
    // This uses its own copy of the panel's client, so the send shares no client state with a
    // hand-back worker.
    OmbraAPIHelper client(m_Work->apiHelper);
    return Vantrel::SendFailureMail(client, HandBackRequestFor(Vantrel::TaskDataFilePath(TaskFolder())));
}

void CloudExperimentPanel::OnStep4Exit(wxCommandEvent&) { m_Host->ExitApplication(); }

void CloudExperimentPanel::OnCopyResearcherEmail(wxCommandEvent&)
{
    // The locker opens the clipboard and closes it when it goes out of scope. If the clipboard
    // cannot be opened, nothing is copied.
    wxClipboardLocker locker;
    if (!locker) return;
    wxTheClipboard->SetData(new wxTextDataObject(Vantrel::CloudPanelText(m_Work->expInfo.r_email)));
    // Flush keeps the address on the clipboard after the application exits.
    wxTheClipboard->Flush();
}
