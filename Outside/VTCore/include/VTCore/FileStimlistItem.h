#pragma once
// Files of a folder that a file stimulus list of a kind can hold.

#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace Vantrel {

class FileStimlistItem
{
public:
    // At most this many paths from one folder.
    static constexpr std::size_t kMaxFilesPerFolder = 100000;

    // The full paths of the folder's own files (not its sub-folders') whose extension
    // suits the kind (pictures, audio or movies), sorted by name; empty for another
    // kind or a folder that cannot be read.
    static std::vector<wxString> GetFileNamesTraversingDirectory(const wxString& folder, int kind);
    // Whether a file name's extension suits the kind (case does not matter).
    static bool SuitsKind(const wxString& fileName, int kind);
};

}  // namespace Vantrel
