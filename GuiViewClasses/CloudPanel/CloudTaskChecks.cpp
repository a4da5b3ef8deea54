/*
 * Runs a participant's task code through a fixed chain of checks against the service and reports
 * the first check that stops it. RunTaskChecks works on its own copy of the client and sets one
 * deadline for the whole chain. It then fetches the experiment's details, judges expiry and
 * deletion, downloads and parses the information file, judges run-once, downloads the run-info
 * file and judges the participant limit. GetExpInfo and GetRTInfo are the two download steps; they
 * and the details step report through Refuse, which chooses between the step's own text and a
 * description of the transfer failure. An empty message in the result means every check passed.
 */
#include "CloudTaskChecks.h"

#include "CloudTaskSupport/TaskFolderFiles.h"

#include <wx/filefn.h>
#include <wx/intl.h>

#include <atomic>

namespace Vantrel {

namespace {

// Kept as a count of milliseconds in an atomic, so the test setter and the checks can write and
// read it without a lock; each RunTaskChecks reads it once.
std::atomic<long long> s_deadlineMs{30000};

// The step's own text when the service refused; the failure's own text when the
// transfer failed (a network, certificate, time-out or service problem).
void Refuse(TaskChecksResult& result, const OmbraAPIHelper& client, const wxString& stepText)
{
    // A failed transfer comes first: a step counts as refused by the service only when the
    // transfer itself succeeded.
    const TransferFailure failure =
        client.DidCurlRequestFail() ? client.GetTransferFailure() : TransferFailure::Refused;
    result.message = DescribeTransferFailure(failure, stepText);
    // On a plain refusal `cause` stays empty, so the log gets transport text only when a transfer
    // failed.
    if (client.DidCurlRequestFail()) result.cause = wxString::FromUTF8(client.GetCurlErrString().c_str());
}

}  // namespace

std::chrono::milliseconds TaskChecksDeadline() { return std::chrono::milliseconds(s_deadlineMs.load()); }
void SetTaskChecksDeadlineForTesting(std::chrono::milliseconds deadline) { s_deadlineMs = deadline.count(); }

bool GetExpInfo(OmbraAPIHelper& client, long experimentCode, TaskChecksResult& result)
{
    if (client.GetExpInfoFile(experimentCode) && !client.DidCurlRequestFail()) return true;
    Refuse(result, client, _("Unable to retrieve experiment info. Try again."));
    return false;
}

bool GetRTInfo(OmbraAPIHelper& client, long experimentCode, TaskChecksResult& result)
{
    if (!client.GetRTInfoFile(experimentCode) || client.DidCurlRequestFail()) {
        Refuse(result, client, _("Unable to retrieve additional experiment info. Try again."));
        return false;
    }
    result.participantCount = static_cast<std::uint32_t>(OmbraAPIHelper::CountRunInfoLines(
        OmbraAPIHelper::GetCloudFolderPath(experimentCode) + wxFILE_SEP_PATH + kTaskRunInfoFileName));
    return true;
}

TaskChecksResult RunTaskChecks(OmbraAPIHelper client, long experimentCode, long lastRunCode)
{
    TaskChecksResult result;
    // One deadline covers every request below, so a silent server cannot stretch the whole chain
    // past TaskChecksDeadline.
    client.SetDeadline(std::chrono::steady_clock::now() + TaskChecksDeadline());
    ExpInfo& info = result.info;

    if (!client.GetExperimentDetail(experimentCode, info)) {
        Refuse(result, client, _("Invalid experiment ID. Contact the researcher if you have questions."));
        return result;
    }
    if (info.ExpDaysRemaining() < 0) {
        result.message = _("This experiment has expired. Contact the researcher if you have questions.");
        return result;
    }
    if (info.is_terminated) {
        result.message = _("This experiment was deleted. Contact the researcher if you have questions.");
        return result;
    }
    if (!GetExpInfo(client, experimentCode, result)) return result;
    // An information file that is not one (an error reply written in its place)
    // must not let the task go on without its rules.
    if (!OmbraAPIHelper::GetValuesFromExpInfoFile(experimentCode, info)) {
        result.message = _("Unable to retrieve experiment info. Try again.");
        return result;
    }
    // lastRunCode is compared with the code from the experiment's own details, so only a repeat of
    // that same experiment is refused.
    if (info.run_once && lastRunCode == static_cast<long>(info.code)) {
        result.message =
            _("This experiment can only be run once per participant! Contact the researcher if you have questions.");
        return result;
    }
    if (!GetRTInfo(client, experimentCode, result)) return result;
    // A max_prtcpnt of 0 means no limit; otherwise, for example, a limit of 20 with 20 runs
    // already counted stops the task.
    if (info.max_prtcpnt != 0 && result.participantCount >= info.max_prtcpnt) {
        result.message = _("Maximum number of participants reached. Contact the researcher if you have questions.");
        return result;
    }
    return result;
}

}  // namespace Vantrel
