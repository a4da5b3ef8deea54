#pragma once
// The system's file and folder choosers as the item panels open them, behind one
// seam: the panels ask here, and tests put choosers of their own in place of the
// system's (whose native windows a test cannot work), so that everything from the
// button click on runs as it does for the user.

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

namespace Vantrel {

struct FilesChoiceRequest
{
    wxString title;
    wxString wildcard;
    // The filter shown first; the chooser leaves the one the user chose in it.
    int filterIndex = 0;
};

// False when the user cancelled; otherwise the chosen existing files (several may be
// chosen) and the filter index in `request`.
using FilesChooser = std::function<bool(wxWindow* parent, FilesChoiceRequest& request, wxArrayString& paths)>;
// False when the user cancelled; otherwise the chosen folder.
using FolderChooser = std::function<bool(wxWindow* parent, wxString& folder)>;

bool ChooseExistingFiles(wxWindow* parent, FilesChoiceRequest& request, wxArrayString& paths);
bool ChooseFolder(wxWindow* parent, wxString& folder);
// The text files to import into a list, sorted by path (the order they are read in);
// false when the user cancelled.
bool ChooseTextFilesToImport(wxWindow* parent, std::vector<wxString>& sortedPaths);

// Puts these choosers in place of the system's; empty functions bring the system's back.
void ReplaceStimlistChoosers(FilesChooser files, FolderChooser folder);

}  // namespace Vantrel
