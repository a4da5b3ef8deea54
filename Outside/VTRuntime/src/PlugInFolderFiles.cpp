/*
 * Lists the files of a plug-in folder that the plug-in manager loads as libraries.
 */
#include "PlugInFolderFiles.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace Vantrel {

namespace {

bool IsCandidate(const wxString& fileName)
{
    // A name starting with a dot is skipped. So is a name ending in ".xrc" in any letter case; any
    // other file is kept, whatever its extension.
    if (fileName.StartsWith(".")) return false;
    return !fileName.Lower().EndsWith(".xrc");
}

}  // namespace

std::vector<wxString> ListPlugInLibraryFiles(const wxString& folder)
{
    std::vector<wxString> files;
    if (wxDir::Exists(folder)) {
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name)) {
            if (IsCandidate(name)) files.push_back(wxFileName(folder, name).GetFullPath());
        }
    }
    // Sorted by full path string, so the load order depends only on the names.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace Vantrel
