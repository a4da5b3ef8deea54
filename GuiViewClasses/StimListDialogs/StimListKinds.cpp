/*
 * Holds two fixed tables: stimulus list kinds with their title prefix and whether the list holds
 * its own items, and the new-list menu's entries with the kind each creates. Lookups scan the
 * tables linearly. Menu position 0 is the heading, and entries follow from position 1 in table
 * order.
 */
#include "StimListKinds.h"

#include <wx/intl.h>

#include <iterator>

namespace Vantrel {

namespace {

// Kinds 340 and 341 share one title prefix. wxTRANSLATE only marks the strings; they are
// translated when looked up.
const StimListKindInfo kKinds[] = {
    {300, wxTRANSLATE("Picture "), false},        {311, wxTRANSLATE("Audio "), false},
    {320, wxTRANSLATE("Movie "), false},          {330, wxTRANSLATE("Text "), true},
    {1000, wxTRANSLATE("Digital Output "), true}, {340, wxTRANSLATE("SPR and RSVP "), true},
    {341, wxTRANSLATE("SPR and RSVP "), true},
};

// The menu's entries after its heading, with the kind each creates. Self-paced
// reading and RSVP share one entry (kind 340); both kinds show the same panel.
struct MenuEntry
{
    const char* label;
    int kind;
};
// Sized by NewListMenuEntryCount; row order is menu order.
const MenuEntry kMenu[NewListMenuEntryCount] = {
    {wxTRANSLATE("   Audio"), 311},
    {wxTRANSLATE("   Digital Output"), 1000},
    {wxTRANSLATE("   Movie"), 320},
    {wxTRANSLATE("   Picture"), 300},
    {wxTRANSLATE("   Self Paced Reading or RSVP"), 340},
    {wxTRANSLATE("   Text"), 330},
};

}  // namespace

const StimListKindInfo* FindStimListKind(int kind)
{
    for (const StimListKindInfo& info : kKinds)
        if (info.kind == kind) return &info;
    return nullptr;
}

wxString StimListTitlePrefix(int kind)
{
    const StimListKindInfo* info = FindStimListKind(kind);
    return info ? wxGetTranslation(info->titlePrefix) : wxString();
}

const char* NewListMenuLabel(int position)
{
    if (position == 0) return wxTRANSLATE("Create a Stimulus List of Type:");
    // Positions 1 to 6 map to kMenu[position - 1]; for example, position 5 gives the self-paced
    // reading entry.
    if (position < 0 || position > NewListMenuEntryCount) return "";
    return kMenu[position - 1].label;
}

int KindForNewListMenuItem(int menuItemId, int firstItemId)
{
    // The heading carries firstItemId, so item firstItemId + 1 is entry 0 (Audio, kind 311), and
    // the heading itself gives -1.
    const int entry = menuItemId - firstItemId - 1;
    if (entry < 0 || entry >= int(std::size(kMenu))) return -1;
    return kMenu[entry].kind;
}

}  // namespace Vantrel
