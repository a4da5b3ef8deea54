#pragma once
// The kinds of stimulus list the editors know: a list's kind is the id of the
// event type that presents its items. The table says how the editor titles a
// list of each kind and whether the list holds its items itself (which item
// panel shows it is the item panels' own table); the manager's new-list menu
// offers the same kinds.

#include <wx/string.h>

namespace Vantrel {

struct StimListKindInfo
{
    int kind;
    // Untranslated; the title is this prefix followed by the editor's caption.
    const char* titlePrefix;
    // The list keeps its items itself (made with the internal-list code).
    bool holdsItsItems;
};

// The entry of a kind, or null for a kind outside the table.
const StimListKindInfo* FindStimListKind(int kind);

// The translated title prefix of a kind ("" outside the table).
wxString StimListTitlePrefix(int kind);

// The new-list menu of the manager: the heading, then one entry per kind.
// NewListMenuEntryCount counts the entries below the heading.
constexpr int NewListMenuEntryCount = 6;
// The untranslated label of entry `position` (0 is the heading), empty past the end.
const char* NewListMenuLabel(int position);
// The kind a menu item id stands for, -1 for the heading and for ids outside the menu.
// Items are numbered from `firstItemId` (the heading) in the order they were added.
int KindForNewListMenuItem(int menuItemId, int firstItemId);

}  // namespace Vantrel
