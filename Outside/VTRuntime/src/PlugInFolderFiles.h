#pragma once
// The files of a plug-in folder that the plug-in manager loads as libraries.

#include <wx/string.h>

#include <vector>

namespace Vantrel {

// Full paths, sorted, so plug-ins load in the same order on every start. Hidden
// files and the layout files beside the libraries (".xrc") are left out; a folder
// that does not exist has none.
std::vector<wxString> ListPlugInLibraryFiles(const wxString& folder);

}  // namespace Vantrel
