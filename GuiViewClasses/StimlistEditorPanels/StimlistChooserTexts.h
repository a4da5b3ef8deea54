#pragma once
// The texts of the choosers that import text files into a stimulus list, shared by
// the text-based panels and the file panel.

#include <wx/intl.h>
#include <wx/string.h>

namespace Vantrel {

inline wxString TextFilesChooserTitle() { return _("Select One or More Text Files"); }
inline wxString TextFilesWildcard() { return _("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"); }

}  // namespace Vantrel
