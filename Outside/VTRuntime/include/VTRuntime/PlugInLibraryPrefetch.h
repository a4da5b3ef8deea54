#pragma once
// Loads the libraries of a plug-in folder on a worker thread, so that the dynamic
// loader's work on them (mapping them, walking their dependencies, relocating)
// overlaps the start-up of the GUI instead of following it. VTPlugIn::LocateAll
// afterwards finds each library already loaded; it still reports, checks and
// takes them one by one as before.
//
// Loading a library constructs its static objects, a plug-in's own object among
// them, on the worker: they must not touch the GUI or wx's shared tables (XRC
// identifiers, image handlers). Start it only after the program has registered
// its image handlers, and wait for it before anything else loads or looks up XRC.

#include <wx/string.h>

#include <thread>
#include <vector>

namespace Vantrel {

class PlugInLibraryPrefetch
{
public:
    explicit PlugInLibraryPrefetch(const wxString& folder);
    // Waits for the worker, then gives up its own hold on the libraries: those the
    // plug-in manager kept stay loaded, the others go as they would have.
    ~PlugInLibraryPrefetch();
    PlugInLibraryPrefetch(const PlugInLibraryPrefetch&) = delete;
    PlugInLibraryPrefetch& operator=(const PlugInLibraryPrefetch&) = delete;

    // Returns once every library has been tried.
    void Wait();
    // The libraries the worker loaded; valid after Wait.
    size_t GetLoadedCount() const;

private:
    std::vector<void*> m_Handles;
    std::thread m_Worker;
};

}  // namespace Vantrel
