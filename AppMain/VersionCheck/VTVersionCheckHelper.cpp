/*
 * Fetches a latest-version text from the update host in the background and compares it with the
 * running program's version. GetVersionInfo stores the caller's callback and starts a download.
 * Its completion handler releases the download, splits the reply at a separator into a version and
 * a change log, and then calls the stored callback. IsCurrentAppOutOfDate reads the stored version
 * afterwards. A pending download is held in m_Download until it completes, or until the destructor
 * stops it.
 */
#include "VersionCheck/VTVersionCheckHelper.h"

#include "AppIdentity.h"
#include "SimpleWebAnalytics.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <OrbiskNetworking/VTSdkNetConnectionInfo.h>

#include <wx/intl.h>

#include <boost/bind/bind.hpp>

namespace Vantrel {

namespace {

const wxString kSeparator = "||pro_file_separator||";

// Strips leading and trailing ASCII whitespace; an empty or all-blank text gives an empty string.
// For example, " 6.1\n" gives first 1 and last 3, so substr(1, 3) is "6.1".
wxString Trimmed(wxString text)
{
    const wxString blanks = " \t\n\r\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == wxString::npos) return wxString();
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

const wxString& RunningVersionTrimmed()
{
    // Computed once on first use and reused by every later comparison.
    static const wxString version = Trimmed(wxString::FromUTF8(ProgramVersionString));
    return version;
}

}  // namespace

const char* const VTVersionCheckHelper::RequestPathStart = "/vantrel/update/vt6ver";

VTVersionCheckHelper::~VTVersionCheckHelper() { DisposeOfVersionTesterObj(); }

void VTVersionCheckHelper::GetVersionInfo(Callback callback)
{
    m_Callback = std::move(callback);
    // The analytics query string is appended to the fixed request path.
    const std::string path = std::string(RequestPathStart) + SimpleWebAnalytics::ComputeThe_GET_StringStd(true);
    m_Download = OrbiskSDK::VTSdkNetConnectionInfo::AsyncSimpleFileDownload(
        OrbiskSDK::VTSdkNetConnectionInfo::UpdateHost(), path,
        boost::bind(&VTVersionCheckHelper::DestroySustainingPointerAndDelegateToRealCallback, this,
                    boost::placeholders::_1, boost::placeholders::_2, boost::placeholders::_3),
        9000, 10000, 2);
}

void VTVersionCheckHelper::DestroySustainingPointerAndDelegateToRealCallback(bool success, wxString message,
                                                                             wxString contents)
{
    {
        // Moving the download into a local that dies at the end of this block drops the object's
        // hold on it before the reply is parsed.
        auto released = std::move(m_Download);
    }
    // Without the separator, the earlier version and change log stay as they were, and the
    // callback still runs with the transfer's own success flag.
    const size_t at = contents.find(kSeparator);
    if (at == wxString::npos) {
        Orbisk::EitherLogVerboseOrLogErrorBasedOnEnvironment(
            "Web version-update file is missing expected flag content.");
    } else {
        m_LatestVersion = Trimmed(contents.substr(0, at));
        m_ChangeLog = Trimmed(contents.substr(at + kSeparator.length()));
    }
    // The client may destroy this checker inside its callback: call a copy and
    // touch nothing afterwards.
    const Callback callback = m_Callback;
    if (callback) callback(success, message);
}

bool VTVersionCheckHelper::IsCurrentAppOutOfDate(wxString* message) const
{
    // A version counts as out of date only when it is non-empty and differs from the running one,
    // ignoring letter case. An empty latest version (no reply yet, or no separator) never counts.
    const bool outOfDate = !m_LatestVersion.empty() && m_LatestVersion.Upper() != RunningVersionTrimmed().Upper();
    if (message) {
        if (outOfDate)
            *message = wxString::Format(_("Version %s is now available."), m_LatestVersion);
        else if (!m_LatestVersion.empty())
            *message = _("You are using the most recent version.");
        else
            message->clear();
    }
    return outOfDate;
}

void VTVersionCheckHelper::DisposeOfVersionTesterObj()
{
    // There is nothing to stop once the completion handler has released the download.
    if (!m_Download) return;
    m_Download->Stop();
    m_Download.reset();
}

}  // namespace Vantrel
