/*
 * Makes an EasyRedirectMinimalErrorLog the active wx log target for the object's lifetime. Without
 * a handler, or with a prefix, the capture stands alone and the previous target receives nothing
 * meanwhile. With a handler only, the capture sits behind a wxLogChain, so the previous target
 * still gets every record. Either way the destructor puts the previous target back before it uses
 * what was captured.
 */
#include "UserInterface/UtilityClasses/RAII_LogRedirection.h"

#include "UserInterface/UtilityClasses/EasyRedirectMinimalErrorLog.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <wx/log.h>

namespace Orbisk {

struct RAII_LogRedirection::Private
{
    Handler handler;
    wxLog* previous = nullptr;
    EasyRedirectMinimalErrorLog* capture = nullptr;
    wxLogChain* chain = nullptr;
};

RAII_LogRedirection::RAII_LogRedirection() : RAII_LogRedirection(wxString(), Handler()) {}

RAII_LogRedirection::RAII_LogRedirection(const wxString& ignorePrefix, const Handler& handler)
    : m_Private(std::make_unique<Private>()), m_Chained(false)
{
    m_Private->handler = handler;
    m_Private->capture = new EasyRedirectMinimalErrorLog(ignorePrefix);
    // The returned previous target is not owned here; it is only restored in the destructor, while
    // the capture is deleted there in this unchained mode.
    m_Private->previous = wxLog::SetActiveTarget(m_Private->capture);
}

RAII_LogRedirection::RAII_LogRedirection(const Handler& handler)
    : m_Private(std::make_unique<Private>()), m_Chained(true)
{
    m_Private->handler = handler;
    m_Private->previous = wxLog::GetActiveTarget();
    m_Private->capture = new EasyRedirectMinimalErrorLog();
    // The chain makes itself the active target and passes every record on to the previous one.
    m_Private->chain = new wxLogChain(m_Private->capture);
}

RAII_LogRedirection::~RAII_LogRedirection()
{
    // Restoring first means that records logged by the handler or by the fallback below reach the
    // previous target, not the capture being read.
    wxLog::SetActiveTarget(m_Private->previous);
    if (m_Private->handler) {
        m_Private->handler(*m_Private->capture);
    } else {
        // Messages are joined with blank lines; when nothing was captured, nothing is logged.
        const wxString collected = m_Private->capture->GetAllMessagesConcatenatedTogetherAndClearQueue("\n\n");
        if (!collected.empty()) EitherLogVerboseOrLogErrorBasedOnEnvironment(collected);
    }
    if (m_Chained) {
        // Deleting the chain deletes the capture and re-activates the previous target again.
        delete m_Private->chain;
    } else {
        delete m_Private->capture;
    }
}

}  // namespace Orbisk
