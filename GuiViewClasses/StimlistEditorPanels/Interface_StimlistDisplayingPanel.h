#pragma once
// What every item panel of the stimulus-list editor offers the editor, whatever
// the list's kind: fill the panel from a list, write the panel's content back into
// a list, and the controls the editor reaches into (the text area the user types
// in, the item-count label and the row that holds it).
//
// The panels never own the list: the editor hands them its working copy, so Cancel
// discards whatever a panel wrote into it.

#include <cstddef>

class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace Vantrel {

class VTStimList;

class Interface_StimlistDisplayingPanel
{
public:
    virtual ~Interface_StimlistDisplayingPanel() = default;

    // Makes the list's items what the panel shows. `quiet` is true while the user
    // is still typing: nothing is reported and the panel's text is left as typed.
    // False when the content cannot become a valid list; the list is then left as
    // it was before the call (with `quiet` false the panel has said why).
    virtual bool PutItemsInProvidedList(VTStimList* list, bool quiet) = 0;

    // Shows the list's current items; called once, when the editor builds the panel.
    virtual void PopulateSelfWithThisList(VTStimList* list) = 0;

    // The text control the user types the items into; null for a panel without one.
    virtual wxTextCtrl* GetListItemEntryTextArea_OrElseNull() = 0;

    // The label ("_ items" until the editor writes the count) and the row sizer
    // holding it, which the editor lays out again after changing the label.
    virtual wxStaticText* GetItemCountLabel() = 0;
    virtual wxSizer* GetItemCountRowSizer() = 0;

    // How many items the panel shows, for the label, given how many the list holds: the
    // list's count, unless the panel shows items the list did not take.
    virtual std::size_t ItemCountShown(std::size_t listCount) const { return listCount; }
};

}  // namespace Vantrel
