/*
 * Logging helpers that route a message by a diagnostic mode. In obtrusive mode a message is
 * logged, with a prefix, at error or message level, where the user sees it. Otherwise it is logged
 * as verbose only. The file also reads whole-number settings from the environment, writes timing
 * lines to stderr and writes a line to a text file.
 */
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/textfile.h>
#include <wx/utils.h>

#include <climits>
#include <cstdio>
#include <memory>

namespace Orbisk {

bool RunningInObtrusiveDiagnosticMode()
{
    static const wxString variableName = "ORBISK_OBTRUSIVE_DIAGNOSTIC_LOGGING";
    // The mode is worked out once and cached in these statics; later changes to the verbose flag
    // or the variable are not seen.
    static bool determined = false;
    static bool obtrusive = false;
    if (determined) return obtrusive;
    determined = true;
    const bool verbose = wxLog::GetVerbose();
    // Verbose logging also puts the variable into this process's environment, where later wxGetEnv
    // calls find it.
    if (verbose) wxSetEnv(variableName, "1");
    // With a null value pointer wxGetEnv only tests that the variable exists, so any value, even
    // "0", turns the mode on.
    obtrusive = verbose || wxGetEnv(variableName, nullptr);
    return obtrusive;
}

namespace {

const char* const ObtrusivePrefix = "[OBTRUSIVE] ";

// The text always goes in as the argument of "%s": a percent sign in it is never a format.
void EitherLogVerboseOrLogAtLevel(wxLogLevel obtrusiveLevel, const wxString& msg)
{
    if (RunningInObtrusiveDiagnosticMode())
        wxLogGeneric(obtrusiveLevel, "%s", wxString(ObtrusivePrefix) + msg);
    else
        wxLogVerbose("%s", msg);
}

}  // namespace

void EitherLogVerboseOrLogErrorBasedOnEnvironment(const wxString& msg)
{
    EitherLogVerboseOrLogAtLevel(wxLOG_Error, msg);
}

void EitherLogVerboseOrLogNormalPopupMessageBasedOnEnvironment(const wxString& msg)
{
    EitherLogVerboseOrLogAtLevel(wxLOG_Message, msg);
}

void EitherLogErrorPopup_ElseForAutoTestsFailFatally(const wxString& msg) { wxLogError("%s", msg); }

void FatalErrorWithMaximumAttemptAtOnScreenDisplay(const wxString& msg)
{
    // The error is logged and flushed before wxLogFatalError, so it is displayed by the normal
    // targets before the process aborts.
    wxLogError("%s", msg);
    wxLog::FlushActive();
    wxLogFatalError("%s", msg);
}

int GetIntegerSettingFromUserEnvironment_ElseReturn(int fallback, const wxString& variableName, bool quiet)
{
    wxString value;
    if (!wxGetEnv(variableName, &value)) return fallback;
    long number = 0;
    // Example: "12abc", an empty value or "3000000000" (outside int) all return fallback; "-7"
    // returns -7.
    if (!value.ToLong(&number, 10) || number < INT_MIN || number > INT_MAX) {
        if (!quiet) wxLogVerbose("Ignoring %s=\"%s\": not a whole number; using %d.", variableName, value, fallback);
        return fallback;
    }
    return static_cast<int>(number);
}

void StdoutTimingMessageWithMilliseconds(const wxString& msg)
{
    // Only the second and millisecond within the current minute are printed, e.g. "second 7, milli
    // 250".
    const wxDateTime now = wxDateTime::UNow();
    const wxString text =
        wxString::Format("TIMING DATA: second %d,\t milli %d.\t ", int(now.GetSecond()), int(now.GetMillisecond())) +
        msg;
    wxLogStderr* temporary = new wxLogStderr(stderr);
    // The message goes to stderr through a temporary target, so the usual targets never see it;
    // the previous target is restored before deletion.
    wxLog* previous = wxLog::SetActiveTarget(temporary);
    wxLogMessage("%s", text);
    wxLog::SetActiveTarget(previous);
    delete temporary;
}

void WriteOneStringToSimpleFileThenClose(bool clearFirst, const wxString& path, const wxString& text)
{
    auto file = std::make_shared<wxTextFile>();
    bool ready;
    {
        wxLogNull quiet;
        // wxLogNull hides the error of a failed Open on a missing file before Create is tried;
        // only failure of both is reported.
        ready = file->Open(path) || file->Create(path);
    }
    if (!ready) {
        wxLogError(_("We could neither open nor create \"%s\"."), path);
        return;
    }
    // Without clearFirst the file's existing lines stay, and text becomes the last line.
    if (clearFirst) file->Clear();
    file->AddLine(text, wxTextBuffer::typeDefault);
    file->Write(wxTextBuffer::typeDefault, wxConvAuto());
    file->Close();
}

}  // namespace Orbisk
