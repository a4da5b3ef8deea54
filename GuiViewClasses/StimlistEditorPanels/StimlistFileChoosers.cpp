/*
 * Opens the system's multi-file and folder dialogs unless ReplaceStimlistChoosers has installed
 * replacements, which then get the same arguments instead. The replacements live in function-local
 * statics shared by every call. ChooseTextFilesToImport builds a request and returns the choice
 * sorted by SortedPaths.
 */
#include "StimlistFileChoosers.h"

#include "StimlistImportFiles.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/intl.h>

namespace Vantrel {

namespace {

FilesChooser& ReplacedFilesChooser()
{
    // Starts as an empty function, which tests false, so the system dialog is used until a
    // replacement is set.
    static FilesChooser chooser;
    return chooser;
}

FolderChooser& ReplacedFolderChooser()
{
    static FolderChooser chooser;
    return chooser;
}

}  // namespace

bool ChooseExistingFiles(wxWindow* parent, FilesChoiceRequest& request, wxArrayString& paths)
{
    if (ReplacedFilesChooser()) return ReplacedFilesChooser()(parent, request, paths);
    // A wildcard ending in "||" would give the dialog an empty last filter.
    wxString wildcard = request.wildcard;
    while (wildcard.EndsWith("||")) wildcard.RemoveLast(2);
    wxFileDialog chooser(parent, request.title, wxString(), wxString(), wildcard,
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    // The filter index round-trips through `request`, so a caller reusing it reopens on the user's
    // last filter.
    chooser.SetFilterIndex(request.filterIndex);
    if (chooser.ShowModal() != wxID_OK) return false;
    chooser.GetPaths(paths);
    request.filterIndex = chooser.GetFilterIndex();
    return true;
}

bool ChooseFolder(wxWindow* parent, wxString& folder)
{
    if (ReplacedFolderChooser()) return ReplacedFolderChooser()(parent, folder);
    wxDirDialog chooser(parent, wxASCII_STR(wxDirSelectorPromptStr), wxString(), wxDD_DEFAULT_STYLE);
    if (chooser.ShowModal() != wxID_OK) return false;
    folder = chooser.GetPath();
    return true;
}

bool ChooseTextFilesToImport(wxWindow* parent, std::vector<wxString>& sortedPaths)
{
    FilesChoiceRequest request;
    request.title = _("Select One or More Text Files");
    request.wildcard = _("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    wxArrayString chosen;
    if (!ChooseExistingFiles(parent, request, chosen)) return false;
    sortedPaths = SortedPaths(chosen);
    return true;
}

void ReplaceStimlistChoosers(FilesChooser files, FolderChooser folder)
{
    // Passing empty functions resets both statics to false, restoring the system dialogs.
    ReplacedFilesChooser() = std::move(files);
    ReplacedFolderChooser() = std::move(folder);
}

}  // namespace Vantrel
