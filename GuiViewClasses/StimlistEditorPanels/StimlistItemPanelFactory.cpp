/*
 * Maps a list kind to its item-book page, a page to its fixed window id, and a page to a newly
 * made panel. CreateStimlistItemPanelForKind chains the first and last, logging when a kind has no
 * page. AsStimlistDisplayingPanel recovers the interface the editor calls from the plain window
 * pointer.
 */
#include "StimlistItemPanelFactory.h"

#include "EditFileStimlist.h"
#include "TextListPanels.h"

#include <VTCore/VTEvent.h>

#include <wx/log.h>

namespace Vantrel {

int StimlistItemBookPageForKind(int kind)
{
    switch (kind) {
        case EventPlugIn::Pictures:
        case EventPlugIn::Audio:
        // All three file-based kinds share one panel, the file page.
        case EventPlugIn::Movies: return kFileStimlistPage;
        case EventPlugIn::Text: return kTextStimlistPage;
        case EventPlugIn::DigitalOutput: return kDigOutStimlistPage;
        case EventPlugIn::Reading:
        case EventPlugIn::RSVP: return kReadingStimlistPage;
        default: return kNoStimlistItemPage;
    }
}

wxWindowID StimlistItemPanelWindowID(int page)
{
    switch (page) {
        case kFileStimlistPage: return 10116;
        case kTextStimlistPage: return 10149;
        case kDigOutStimlistPage: return 10153;
        case kReadingStimlistPage: return 10156;
        default: return wxID_ANY;
    }
}

wxPanel* CreateStimlistItemPanel(int page, wxWindow* parent)
{
    // An unknown page still gets wxID_ANY here, but the switch below returns null for it.
    const wxWindowID id = StimlistItemPanelWindowID(page);
    switch (page) {
        case kFileStimlistPage: return new EditFileStimlist(parent, id);
        case kTextStimlistPage: return new EditTextStimlist(parent, id);
        case kDigOutStimlistPage: return new EditDigOutStimlist(parent, id);
        case kReadingStimlistPage: return new EditSPRStimlist(parent, id);
        default: return nullptr;
    }
}

wxPanel* CreateStimlistItemPanelForKind(int kind, wxWindow* parent)
{
    const int page = StimlistItemBookPageForKind(kind);
    if (page == kNoStimlistItemPage) {
        wxLogError("A stimulus list of kind %d has no item panel; its items cannot be edited.", kind);
        return nullptr;
    }
    return CreateStimlistItemPanel(page, parent);
}

Interface_StimlistDisplayingPanel* AsStimlistDisplayingPanel(wxWindow* panel)
{
    // Yields null for any window whose class does not derive from the interface.
    return dynamic_cast<Interface_StimlistDisplayingPanel*>(panel);
}

}  // namespace Vantrel
