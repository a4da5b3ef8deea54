/*
 * Decides by file extension whether a file fits an event plug-in kind, and lists the fitting files
 * of one folder as sorted full paths. Both use the same per-kind extension table, and an unknown
 * kind matches no file.
 */
#include <VTCore/FileStimlistItem.h>
#include <VTCore/VTEvent.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace Vantrel {

namespace {

// The extensions the picture, sound and film plug-ins open.
std::vector<wxString> ExtensionsOf(int kind)
{
    switch (kind) {
        case EventPlugIn::Pictures: return {"png", "jpg", "jpeg", "bmp", "gif", "tif", "tiff"};
        // SoundLabels and Audio share one extension list.
        case EventPlugIn::SoundLabels:
        case EventPlugIn::Audio: return {"wav", "ogg", "oga", "mp3", "flac", "m4a", "aac", "opus"};
        case EventPlugIn::Movies: return {"webm", "mp4", "m4v", "mov", "mkv", "avi", "ogv", "mpg", "mpeg"};
        default: return {};
    }
}

}  // namespace

bool FileStimlistItem::SuitsKind(const wxString& fileName, int kind)
{
    // The extension is lowercased before the lookup, so "Photo.JPG" suits Pictures. A name with no
    // extension never suits.
    const wxString extension = wxFileName(fileName).GetExt().Lower();
    const std::vector<wxString> known = ExtensionsOf(kind);
    return !extension.empty() && std::find(known.begin(), known.end(), extension) != known.end();
}

std::vector<wxString> FileStimlistItem::GetFileNamesTraversingDirectory(const wxString& folder, int kind)
{
    std::vector<wxString> paths;
    // An unknown kind or a missing folder gives an empty list without opening anything.
    if (ExtensionsOf(kind).empty() || !wxDir::Exists(folder)) return paths;
    wxDir dir(folder);
    if (!dir.IsOpened()) return paths;
    wxString name;
    // Only the folder's own plain files are walked, with no subfolders or hidden files. The walk
    // stops after kMaxFilesPerFolder matches, so in a larger folder the files kept depend on
    // enumeration order, not on the sort below.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more && paths.size() < kMaxFilesPerFolder;
         more = dir.GetNext(&name))
        if (SuitsKind(name, kind)) paths.push_back(wxFileName(folder, name).GetFullPath());
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace Vantrel
