/*
 * Keeps each log record as a prefixed line in a queue, tracks whether any record was an error, and
 * lets callers read the lines back. Reading only sets a flag. The next record that is not ignored
 * then empties the queue and clears the error flag before it is queued.
 */
#include "UserInterface/UtilityClasses/EasyRedirectMinimalErrorLog.h"

#include <wx/intl.h>

namespace Orbisk {

struct EasyRedirectMinimalErrorLog::Private
{
    std::list<wxString> queue;
    bool read = false;
    wxString ignorePrefix;
};

EasyRedirectMinimalErrorLog::EasyRedirectMinimalErrorLog()
    : m_Private(std::make_unique<Private>()), m_ObservedErrors(false)
{}

EasyRedirectMinimalErrorLog::EasyRedirectMinimalErrorLog(const wxString& ignorePrefix)
    : m_Private(std::make_unique<Private>()), m_ObservedErrors(false)
{
    m_Private->ignorePrefix = ignorePrefix;
}

EasyRedirectMinimalErrorLog::~EasyRedirectMinimalErrorLog() = default;

bool EasyRedirectMinimalErrorLog::ObservedOneOrMoreErrors() const { return m_ObservedErrors; }

std::list<wxString> EasyRedirectMinimalErrorLog::GetUnreadMessagesAndClearQueue()
{
    m_Private->read = true;
    // The caller gets a copy; the queue is only emptied by the next accepted record.
    return m_Private->queue;
}

wxString EasyRedirectMinimalErrorLog::GetAllMessagesConcatenatedTogetherAndClearQueue(const wxString& separator)
{
    m_Private->read = true;
    wxString joined;
    bool first = true;
    for (const wxString& line : m_Private->queue) {
        if (!first) joined += separator;
        joined += line;
        first = false;
    }
    return joined;
}

void EasyRedirectMinimalErrorLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    // Error and warning prefixes are translated, while debug and trace prefixes are not. Other
    // levels, such as plain messages, get no prefix.
    wxString prefix;
    switch (level) {
        case wxLOG_Error: prefix = _("Error: "); break;
        case wxLOG_Warning: prefix = _("Warning: "); break;
        case wxLOG_Debug: prefix = "Debug: "; break;
        case wxLOG_Trace: prefix = "Trace: "; break;
        default: break;
    }
    const wxString line = prefix + msg;
    // The check is made on the prefixed line: an ignore prefix of "Debug: " drops every debug
    // record, and an ignored record never restarts a queue that was already read.
    if (!m_Private->ignorePrefix.empty() && line.StartsWith(m_Private->ignorePrefix)) return;
    // The queue is kept after a read until something new arrives, so repeated
    // reads see the same lines.
    if (m_Private->read) {
        m_Private->queue.clear();
        m_ObservedErrors = false;
        m_Private->read = false;
    }
    m_Private->queue.push_back(line);
    // Warnings are queued but do not count as errors.
    if (level == wxLOG_Error) m_ObservedErrors = true;
}

}  // namespace Orbisk
