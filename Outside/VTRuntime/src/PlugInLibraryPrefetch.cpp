#include "VTRuntime/PlugInLibraryPrefetch.h"

#include "PlugInFolderFiles.h"

#include <dlfcn.h>

#include <string>

namespace Vantrel {

PlugInLibraryPrefetch::PlugInLibraryPrefetch(const wxString& folder)
{
    // The folder is listed here, on the calling thread; the worker sees plain paths.
    std::vector<std::string> paths;
    for (const wxString& path : ListPlugInLibraryFiles(folder)) paths.emplace_back(path.fn_str());
    if (paths.empty()) return;
    m_Worker = std::thread([this, paths = std::move(paths)] {
        // The same flags as the plug-in manager's, so its own dlopen only counts a
        // second reference. A file that does not load is the manager's to report.
        for (const std::string& path : paths)
            if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) m_Handles.push_back(handle);
    });
}

PlugInLibraryPrefetch::~PlugInLibraryPrefetch()
{
    Wait();
    for (void* handle : m_Handles) dlclose(handle);
}

void PlugInLibraryPrefetch::Wait()
{
    if (m_Worker.joinable()) m_Worker.join();
}

size_t PlugInLibraryPrefetch::GetLoadedCount() const { return m_Handles.size(); }

}  // namespace Vantrel
