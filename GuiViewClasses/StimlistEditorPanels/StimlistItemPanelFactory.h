#pragma once
// Which item panel shows a stimulus list of a given kind, and making it.
//
// The editor keeps one panel per page of its item book, in this order: files
// (pictures, audio, movies), text, digital-output codes, self-paced reading and
// rapid serial presentation. A kind outside that table has no page and no panel.

#include <wx/defs.h>

class wxPanel;
class wxWindow;

namespace Vantrel {

class Interface_StimlistDisplayingPanel;

enum StimlistItemBookPage
{
    kNoStimlistItemPage = -1,
    kFileStimlistPage = 0,
    kTextStimlistPage = 1,
    kDigOutStimlistPage = 2,
    kReadingStimlistPage = 3,
    kStimlistItemPageCount = 4
};

// The item-book page of a list kind (its event-type plug-in id); -1 for a kind
// outside the table.
int StimlistItemBookPageForKind(int kind);

// The window id the editor gives the panel of a page (10116, 10149, 10153, 10156);
// wxID_ANY for a page outside the table.
wxWindowID StimlistItemPanelWindowID(int page);

// Makes the panel of `page` as a child of `parent`, with its window id; null for a
// page outside the table. The window tree owns the panel.
wxPanel* CreateStimlistItemPanel(int page, wxWindow* parent);

// The panel for a list of `kind`; null, with an error logged, for an unknown kind.
wxPanel* CreateStimlistItemPanelForKind(int kind, wxWindow* parent);

// The panel's side that the editor talks to; null for any other window.
Interface_StimlistDisplayingPanel* AsStimlistDisplayingPanel(wxWindow* panel);

}  // namespace Vantrel
