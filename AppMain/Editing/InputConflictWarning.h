#pragma once
// The warning both input-device dialogs show while the chosen set of devices may
// conflict: a warning icon, beside it the message (wrapped at 280 pixels) over a
// "More Information..." link to the page on input-device conflicts.

class wxSizer;
class wxStaticText;
class wxWindow;

namespace Vantrel {

// Adds the warning to `row`, its controls made in `parent`; the link gets `linkId`.
// `columnBorders` are the borders of the text column in the row and `messageAlignment`
// the message's alignment in that column, the two places where the dialogs' layouts
// differ. Returns the message, which a dialog may reword.
wxStaticText* AddInputConflictWarning(wxWindow* parent, wxSizer* row, int linkId, int columnBorders,
                                      int messageAlignment);

}  // namespace Vantrel
