/*
 * Decides when a task folder may be deleted, and removes the task's zip and tar.gz package files
 * and, if asked, the folder itself. It returns true only when all of them are gone.
 */
#include "TaskFolderCleanup.h"

#include "FileSystemPath.h"

#include "PackageName.h"

#include <filesystem>
#include <system_error>

namespace Vantrel {

namespace {

bool RemoveIfPresent(const std::filesystem::path& path, bool recursive)
{
    std::error_code error;
    // symlink_status makes a link count as present by itself, whatever it points to.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return true;
    if (recursive)
        std::filesystem::remove_all(path, error);
    else
        std::filesystem::remove(path, error);
    return !error && !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

bool TaskFolderMayBeRemoved(const DataSafetyFacts& facts)
{
    if (facts.keepRequested) return false;
    if (!facts.dataFileExists) return true;
    // When a data file exists, it must have been uploaded, or both emailed and copied to the
    // desktop with the copy verified.
    return facts.uploaded || (facts.emailSent && facts.desktopCopyVerified);
}

bool CleanUpTaskFiles(const wxString& taskFolder, bool removeFolder)
{
    bool clean = RemoveIfPresent(ToPath(ZipPackagePath(taskFolder)), false);
    // Each removal is called before && clean, so every removal runs even after an earlier one
    // failed.
    clean = RemoveIfPresent(ToPath(TarGzPackagePath(taskFolder)), false) && clean;
    if (removeFolder) clean = RemoveIfPresent(ToPath(taskFolder), true) && clean;
    return clean;
}

}  // namespace Vantrel
