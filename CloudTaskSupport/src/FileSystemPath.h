#pragma once
// A wx path in the file system's own encoding, for the C and std::filesystem calls of
// this library's files.

#include <wx/string.h>

#include <filesystem>
#include <string>

namespace Vantrel {

// Empty when the path cannot be put in the file system's encoding.
inline std::string ToFileSystem(const wxString& path)
{
    const wxCharBuffer buffer = path.fn_str();
    return buffer.data() ? std::string(buffer.data()) : std::string();
}

inline std::filesystem::path ToPath(const wxString& path) { return std::filesystem::path(ToFileSystem(path)); }

}  // namespace Vantrel
