// The cloud panel's first step: the task code the participant typed, checked
// against the service on a background job.

#include "CloudExperimentPanelWork.h"

#include "CloudTaskSupport/TaskCodeCheck.h"

#include <UserInterface/UtilityClasses/wxLogHelperFunctions.h>

#include <wx/log.h>
#include <wx/textctrl.h>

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

    const long lastCode = Vantrel::ReadLastRunExperimentCode();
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

void CloudExperimentPanel::OnTaskChecksEnded(Vantrel::JobOutcome outcome)
{
    const std::shared_ptr<Vantrel::TaskChecksResult> result = std::move(m_Work->checksResult);
    // Checks that failed unexpectedly (their warning says so) handed back no result.
    if (!result || outcome != Vantrel::JobOutcome::Succeeded || !result->message.empty()) {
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
