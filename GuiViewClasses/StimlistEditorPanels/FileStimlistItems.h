#pragma once
// The rules of a file stimulus list that need no window: the folder chain of the path
// tree, the paths read from an import file, the files of a folder that suit the list,
// and the label of a file in the progress window. Adding many files at once is
// bounded in count.

#include <VTCore/VTStimList.h>

#include <wx/string.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace Vantrel {

// At most this many files are added by one folder or import.
constexpr std::size_t kMaxFilesAddedAtOnce = 10000;
// A folder's listing stops after this many entries, so a huge folder never stalls the editor.
constexpr std::size_t kMaxFolderEntriesScanned = 100000;

// A stored path made absolute (relative paths are taken from the document's folder).
wxString ResolvedStimlistPath(const VTStimList& list, const wxString& stored);

// The path tree's chain for a folder: the root ("/"), then each folder name.
std::vector<wxString> PathTreeChain(const wxString& folder);

// The text of a file in the progress window: the path, or "..." and its last 35
// characters when it is longer than that.
wxString FolderProgressLabel(const wxString& path);

struct ImportedPaths
{
    // The lines, trimmed, that name existing files, in file order.
    std::vector<wxString> paths;
    // The non-empty lines that do not, as read.
    std::vector<wxString> badLines;
    // More paths than kMaxFilesAddedAtOnce: the rest were not taken.
    bool tooMany = false;
};

// Adds the paths of one import file's text (one full path per line) to `imported`.
void CollectImportedPaths(const wxString& text, ImportedPaths& imported);

// The extensions (lower case, without the dot) that a file-dialog wildcard names;
// empty when it names none, which lets every file through.
std::vector<wxString> ExtensionsOfWildcard(const wxString& wildcard);

struct FolderFiles
{
    std::vector<wxString> paths;
    // The folder held more suitable files (or entries) than the bounds allow.
    bool truncated = false;
    bool unreadable = false;
    // Stopped on request before the listing was complete.
    bool stopped = false;
};

// The files directly in `folder` whose extension is among `extensions` (all files
// when it is empty), sorted by path, at most kMaxFilesAddedAtOnce. Needs no window,
// so it may run on a worker; `stop`, when given, is checked at every entry.
FolderFiles GetFileNamesInFolder(const wxString& folder, const std::vector<wxString>& extensions,
                                 const std::atomic<bool>* stop = nullptr);

}  // namespace Vantrel
