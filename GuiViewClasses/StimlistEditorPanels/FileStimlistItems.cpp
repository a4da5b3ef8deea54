/*
 * Window-free helpers for a file stimulus list: resolving a stored path through the list's
 * experiment, splitting a folder into the path tree's chain, shortening paths for the progress
 * window, gathering paths from import text, and listing a folder's files. ExtensionsOfWildcard
 * yields lowercase, dotless extensions, the same form GetFileNamesInFolder compares a file's
 * lowercased extension against. The import and the folder listing both stop adding paths at
 * kMaxFilesAddedAtOnce and report this through a flag.
 */
#include "FileStimlistItems.h"

#include <VTCore/VTExperiment.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace Vantrel {

wxString ResolvedStimlistPath(const VTStimList& list, const wxString& stored)
{
    const VTExperiment* experiment = list.GetOwningExperiment();
    // A list with no owning experiment gets the stored text back unchanged, relative or not.
    return experiment ? experiment->ResolveStimulusPath(stored) : stored;
}

std::vector<wxString> PathTreeChain(const wxString& folder)
{
    if (folder.empty()) return {};
    const wxFileName directory = wxFileName::DirName(folder);
    // Where the platform has no volume separator the root would have no text at all.
    wxString root = directory.GetVolume();
    // E.g. on Windows C:\a\b gives the chain C:, a, b; on POSIX /usr/lib gives /, usr, lib.
    root << (root.empty() ? wxString(wxFileName::GetPathSeparator()) : wxFileName::GetVolumeSeparator());
    std::vector<wxString> chain{root};
    for (const auto& name : directory.GetDirs()) chain.push_back(name);
    return chain;
}

wxString FolderProgressLabel(const wxString& path)
{
    constexpr std::size_t kShownCharacters = 35;
    if (path.length() <= kShownCharacters) return path;
    // A 40-character path becomes ... plus its last 35 characters, 38 in all.
    return "..." + path.Right(kShownCharacters);
}

void CollectImportedPaths(const wxString& text, ImportedPaths& imported)
{
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        wxString path = line;
        // Trimming both ends also drops a carriage return, so CRLF files work; blank lines are
        // skipped, not reported.
        path.Trim(true).Trim(false);
        if (path.empty()) continue;
        const wxFileName file(path);
        if (!file.IsAbsolute() || !file.FileExists()) {
            imported.badLines.push_back(line);
            continue;
        }
        // The cap counts paths already in `imported` from earlier calls; later lines are still
        // read, so bad lines keep being collected.
        if (imported.paths.size() >= kMaxFilesAddedAtOnce) {
            imported.tooMany = true;
            continue;
        }
        imported.paths.push_back(file.GetFullPath());
    }
}

std::vector<wxString> ExtensionsOfWildcard(const wxString& wildcard)
{
    std::vector<wxString> extensions;
    const wxArrayString parts = wxSplit(wildcard, '|', '\0');
    // Descriptions and patterns alternate; only the patterns count.
    for (std::size_t i = 1; i < parts.size(); i += 2) {
        for (wxString pattern : wxSplit(parts[i], ';', '\0')) {
            pattern.Trim(true).Trim(false);
            if (!pattern.StartsWith("*.")) continue;
            const wxString extension = pattern.Mid(2).Lower();
            if (extension.empty() || extension.Contains("*") || extension.Contains("?")) continue;
            if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
                extensions.push_back(extension);
        }
    }
    return extensions;
}

FolderFiles GetFileNamesInFolder(const wxString& folder, const std::vector<wxString>& extensions,
                                 const std::atomic<bool>* stop)
{
    FolderFiles found;
    wxDir directory;
    if (!wxDir::Exists(folder) || !directory.Open(folder)) {
        found.unreadable = true;
        return found;
    }
    wxString name;
    std::size_t scanned = 0;
    for (bool more = directory.GetFirst(&name, wxString(), wxDIR_FILES); more; more = directory.GetNext(&name)) {
        if (stop && *stop) {
            found.stopped = true;
            break;
        }
        // Every file entry counts, matching or not, so the scan ends at the bound even if few
        // files match.
        if (++scanned > kMaxFolderEntriesScanned) {
            found.truncated = true;
            break;
        }
        const wxFileName file(folder, name);
        const wxString extension = file.GetExt().Lower();
        if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            continue;
        found.paths.push_back(file.GetFullPath());
    }
    // Sorting before the cap keeps the first paths in path order, whatever order the directory
    // returned.
    std::sort(found.paths.begin(), found.paths.end());
    if (found.paths.size() > kMaxFilesAddedAtOnce) {
        found.paths.resize(kMaxFilesAddedAtOnce);
        found.truncated = true;
    }
    return found;
}

}  // namespace Vantrel
