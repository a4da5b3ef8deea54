/*
 * Finds the plug-in libraries of a folder, loads them, and wraps the object each library's entry
 * point returns in a VTPlugIn. Loading fills two process-wide lists: the loaded plug-ins, owned
 * through unique_ptr, and the failures, each of which is also logged. A library is kept only if
 * its object is an input or event plug-in and its plug-in ID is not taken yet; lookups, conflict
 * checks and configuration panels then work on the loaded list. Each wrapper hands its object an
 * info record holding the library's path and folder, and takes it back when the wrapper is
 * destroyed.
 */
#include "VTRuntime/VTPlugIn.h"

#include "PlugInFolderFiles.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

#include <dlfcn.h>

#include <algorithm>
#include <map>

#include "VTPlugInCommon/VTException.h"
#include "VTPlugInCommon/VTPlugInKinds.h"
#include "VTPlugInCommon/VTResourceHelper.h"
#include "VTPlugInCommon/VTSdkEventPlugin.h"
#include "VTPlugInCommon/VTSdkInputPlugin.h"
#include "VTPlugInCommon/VTSdkWindowHelpers.h"

namespace Vantrel {

IPlugInLoadProgressDisplay::~IPlugInLoadProgressDisplay() {}

namespace {

std::vector<std::unique_ptr<VTPlugIn>>& Loaded()
{
    // Function-local statics are built on first use, so both lists exist whenever any function
    // here runs.
    static std::vector<std::unique_ptr<VTPlugIn>> loaded;
    return loaded;
}

std::vector<VTPlugIn::LoadFailure>& Failures()
{
    static std::vector<VTPlugIn::LoadFailure> failures;
    return failures;
}

const char* const kConfigPanelName = "plugin_config_panel";

}  // namespace

VTPlugIn::VTPlugIn(VantrelSDK::VTSdkBase* object, int kind, const wxString& path)
    : m_Object(object), m_Kind(kind), m_Info(new VantrelSDK::VTPlugInInfoObject)
{
    // The info record is owned by the wrapper; the library's object is only given a pointer to it.
    wxFileName name(path);
    m_Info->libraryPath = name.GetFullPath();
    m_Info->folder = name.GetPath();
    m_Info->fileName = name.GetFullName();
    m_Object->SetPlugInInfoObject(m_Info.get());
}

// The record is taken back only if the object still points at this wrapper's own, so one set
// elsewhere is left alone.
VTPlugIn::~VTPlugIn()
{
    // The library keeps its object; it must no longer point at our information.
    if (m_Object && m_Object->GetPlugInInfoObject() == m_Info.get()) m_Object->SetPlugInInfoObject(nullptr);
}

bool VTPlugIn::LocateAll(IPlugInLoadProgressDisplay* progressOrNull)
{
    return LocateAllInFolder(VTResourceHelper::GetPlugInFolder(), progressOrNull);
}

bool VTPlugIn::LocateAllInFolder(const wxString& folder, IPlugInLoadProgressDisplay* progressOrNull)
{
    // A full reload: every loaded wrapper and every earlier failure is dropped first. The result
    // is true only when no library in the folder failed.
    DeleteAllObjects();
    Failures().clear();
    LoadFolder(folder, progressOrNull, 0);
    return Failures().empty();
}

size_t VTPlugIn::EnsureEventPlugInsLoaded()
{
    std::vector<VTPlugIn*> events;
    // Loads, restricted to event plug-ins, only when none is loaded yet; already loaded IDs still
    // count as taken. The second count is the result.
    if (GetPlugInsList(events, VantrelSDK::VT_PLUGIN_KIND_EVENT) == 0)
        LoadFolder(VTResourceHelper::GetPlugInFolder(), nullptr, VantrelSDK::VT_PLUGIN_KIND_EVENT);
    return GetPlugInsList(events, VantrelSDK::VT_PLUGIN_KIND_EVENT);
}

void VTPlugIn::LoadFolder(const wxString& folder, IPlugInLoadProgressDisplay* progressOrNull, int onlyKind)
{
    // onlyKind 0 accepts both kinds; any other value skips objects of the other kind without
    // recording a failure.
    const std::vector<wxString> files = ListPlugInLibraryFiles(folder);

    // Every refusal is both recorded for GetLoadFailures and logged with the library's file name.
    auto fail = [](const wxString& path, const wxString& reason) {
        Failures().push_back({path, reason});
        wxLogError(_("The plug-in \"%s\" could not be loaded: %s."), wxFileName(path).GetFullName(), reason);
    };

    // Seeded with the plug-ins already loaded, so a later pass cannot add a duplicate; the first
    // library to claim an ID keeps it.
    std::map<int, wxString> idsSeen;
    for (const auto& plugin : Loaded())
        idsSeen[plugin->GetPlugInID()] = wxFileName(plugin->GetLibraryPath()).GetFullName();
    for (const wxString& path : files) {
        const wxString fileName = wxFileName(path).GetFullName();
        if (progressOrNull) progressOrNull->ShowText(wxString::Format(_("Loading plug-in %s..."), fileName));

        // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here
        // rather than later; RTLD_LOCAL keeps its symbols from resolving other libraries'
        // references.
        void* handle = dlopen(path.fn_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            fail(path, wxString::Format(_("it is not a loadable library (%s)"),
                                        why ? wxString::FromUTF8(why) : _("no reason given")));
            continue;
        }
        // Clears any pending error so that only dlsym's own outcome is seen.
        dlerror();
        void* symbol = dlsym(handle, VTSDK_ENTRY_POINT_NAME);
        if (!symbol) {
            fail(path, wxString::Format(_("it has no entry point %s"), VTSDK_ENTRY_POINT_NAME));
            // A library without the entry point has built nothing, so it can be unloaded.
            dlclose(handle);
            continue;
        }
        auto entry = reinterpret_cast<VantrelSDK::VTSdkGetObjectPtrFunction>(symbol);
        VantrelSDK::VTSdkBase* object = nullptr;
        try {
            // An exception out of the plug-in's code is recorded as a failure and the loop goes on
            // to the next library.
            object = entry();
        } catch (...) {
            fail(path, wxString::Format(_("its entry point failed: %s"), VantrelSDK::DescribeCurrentException()));
            continue;  // the library stays loaded: what it built before failing may refer to it
        }
        // The kind is decided by the object's dynamic type, input checked first; 0 means neither.
        int kind = 0;
        if (dynamic_cast<VantrelSDK::VTSdkInputPlugin*>(object))
            kind = VantrelSDK::VT_PLUGIN_KIND_INPUT;
        else if (dynamic_cast<VantrelSDK::VTSdkEventPlugin*>(object))
            kind = VantrelSDK::VT_PLUGIN_KIND_EVENT;
        if (onlyKind && kind != onlyKind) continue;  // the library stays loaded, unused
        if (!kind) {
            // Its code may still be referenced by static objects: keep the library loaded.
            fail(path, _("its object is not a plug-in of a known kind"));
            continue;
        }
        const int id = object->GetPlugInID();
        auto seen = idsSeen.find(id);
        // A duplicate ID is refused, naming the library that already holds it.
        if (seen != idsSeen.end()) {
            fail(path, wxString::Format(_("its plug-in ID %d is already used by \"%s\""), id, seen->second));
            continue;
        }
        idsSeen[id] = fileName;
        // Only a library that passed every check reaches the loaded list.
        Loaded().push_back(std::unique_ptr<VTPlugIn>(new VTPlugIn(object, kind, path)));
    }
}

const std::vector<VTPlugIn::LoadFailure>& VTPlugIn::GetLoadFailures() { return Failures(); }

void VTPlugIn::DeleteAllObjects() { Loaded().clear(); }

// Replaces list's contents with the loaded plug-ins of one kind, in load order, and returns their
// number.
size_t VTPlugIn::GetPlugInsList(std::vector<VTPlugIn*>& list, int kind)
{
    list.clear();
    for (const auto& plugin : Loaded())
        if (plugin->m_Kind == kind) list.push_back(plugin.get());
    return list.size();
}

size_t VTPlugIn::GetPlugInsList_SkippingObsoleteDLLs(std::vector<VTPlugIn*>& list, int kind)
{
    // Every library this manager loads is current.
    return GetPlugInsList(list, kind);
}

VTPlugIn* VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(int pluginID)
{
    // A linear search in load order; loading refuses duplicate IDs, so at most one plug-in
    // matches.
    for (const auto& plugin : Loaded())
        if (plugin->GetPlugInID() == pluginID) return plugin.get();
    return nullptr;
}

VantrelSDK::VTSdkEventPlugin* VTPlugIn::GetSdkBaseEventPtr(int pluginID)
{
    VTPlugIn* plugin = GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(pluginID);
    return plugin ? plugin->GetSdkBaseEventPtr() : nullptr;
}

VantrelSDK::VTSdkEventPlugin* VTPlugIn::GetSdkBaseEventPtr(VTPlugIn* plugin)
{
    return plugin ? plugin->GetSdkBaseEventPtr() : nullptr;
}

// -1 stands for no plug-in and an empty string for no name.
int VTPlugIn::GetPlugInID(VTPlugIn* plugin) { return plugin ? plugin->GetPlugInID() : -1; }

wxString VTPlugIn::GetName(VTPlugIn* plugin) { return plugin ? plugin->GetName() : wxString(); }

// Writes the IDs as one comma-separated value, e.g. 3, 7 and 12 as "3,7,12", under the
// configuration's root, then restores the caller's path so its later relative reads and writes are
// unaffected. A null config writes nothing.
void VTPlugIn::WriteUsedPluginsToConfig(wxConfigBase* config, const std::vector<int>& usedPluginIDs)
{
    if (!config) return;
    wxString text;
    for (size_t i = 0; i < usedPluginIDs.size(); ++i) {
        if (i) text << ",";
        text << usedPluginIDs[i];
    }
    const wxString oldPath = config->GetPath();
    config->SetPath("/");
    config->Write("most_recent_input_set", text);
    config->SetPath(oldPath);
}

// Returns the name of the first plug-in in inputList, other than `plugin`, whose ID is in
// usedPluginIDs and that conflicts with it, or an empty string when none does. Each is checked on
// its own so that the name returned is of the one that conflicts.
wxString VTPlugIn::DoesThisPluginConflictWithSome_LOADED_and_USED_Plugin(VTPlugIn* plugin,
                                                                         const std::vector<int>& usedPluginIDs,
                                                                         const std::vector<VTPlugIn*>& inputList)
{
    if (!plugin) return wxString();
    std::vector<VTPlugIn*> used;
    for (VTPlugIn* other : inputList) {
        if (other && other != plugin &&
            std::find(usedPluginIDs.begin(), usedPluginIDs.end(), other->GetPlugInID()) != usedPluginIDs.end())
            used.push_back(other);
    }
    for (VTPlugIn* other : used) {
        std::vector<VTPlugIn*> one{other};
        wxString message;
        if (plugin->CheckForConflictsAgainstGivenList(message, &one)) return other->GetName();
    }
    return wxString();
}

void VTPlugIn::BuildAllPlugInsListsOfSdkResponses()
{
    for (const auto& plugin : Loaded()) {
        // Every loaded input plug-in builds its default responses; the callback deletes each
        // response handed to it, so none is kept here.
        if (VantrelSDK::VTSdkInputPlugin* input = plugin->GetSdkBaseInputPtr())
            input->CreateDefaultResponses([](wxString, VantrelSDK::VTSdkBaseResponse* response) { delete response; });
    }
}

wxString VTPlugIn::GetName() const
{
    wxString name;
    m_Object->GetString(5001, name);
    // An empty name from the object falls back to the library's file name without its extension.
    if (name.empty()) name = wxFileName(m_Info->libraryPath).GetName();
    return name;
}

wxString VTPlugIn::GetShortName() const
{
    wxString name;
    m_Object->GetShortString(name);
    // An empty short name falls back to GetName, which itself falls back to the file name.
    return name.empty() ? GetName() : name;
}

int VTPlugIn::GetPlugInID() const { return m_Object->GetPlugInID(); }

const wxString& VTPlugIn::GetLibraryPath() const { return m_Info->libraryPath; }

bool VTPlugIn::CheckForConflictsAgainstGivenList(wxString& message, std::vector<VTPlugIn*>* list)
{
    message.clear();
    if (!list) return false;
    // Null for an event plug-in, whose side of the check is then skipped.
    VantrelSDK::VTSdkInputPlugin* mine = GetSdkBaseInputPtr();
    for (VTPlugIn* other : *list) {
        if (!other || other == this) continue;
        VantrelSDK::VTSdkInputPlugin* theirs = other->GetSdkBaseInputPtr();
        // Either side may declare the conflict: this plug-in against the other's ID, or the other
        // against this one's. The first conflict ends the search and fills `message`; none leaves
        // it empty.
        const bool conflict = (mine && mine->HasResponseConflicts(other->GetPlugInID()) != 0) ||
                              (theirs && theirs->HasResponseConflicts(GetPlugInID()) != 0);
        if (conflict) {
            message = wxString::Format(_("\"%s\" cannot be used together with \"%s\"."), GetName(), other->GetName());
            return true;
        }
    }
    return false;
}

wxXmlResource* VTPlugIn::GetResources()
{
    // Resources are looked for only once: an XRC file named like the library, in its folder. When
    // that file is missing or does not load, this and every later call return null.
    if (!m_ResourcesTried) {
        m_ResourcesTried = true;
        wxFileName xrc(m_Info->folder, wxFileName(m_Info->libraryPath).GetName(), "xrc");
        if (xrc.FileExists()) {
            auto resources = std::make_unique<wxXmlResource>(wxXRC_USE_LOCALE);
            resources->InitAllHandlers();
            if (resources->Load(xrc.GetFullPath())) m_Resources = std::move(resources);
        }
    }
    return m_Resources.get();
}

wxWindow* VTPlugIn::GetConfigPanel(wxWindow* parent)
{
    // A panel already built is returned when no parent is given or the parent is the same; a new
    // parent builds a new panel, and with neither a panel nor a parent there is nothing to return.
    if (m_ConfigPanel && (!parent || m_ConfigPanel->GetParent() == parent)) return m_ConfigPanel;
    if (!parent) return nullptr;
    // Objects that build their panel in code are asked for it; the others get the panel
    // kConfigPanelName from their XRC resources.
    if (m_Object->PluginHasBeenConvertedTo_NON_xrc()) {
        m_ConfigPanel = m_Object->FactoryFunction_GetNewEventPluginConfigPanel(parent);
    } else if (wxXmlResource* resources = GetResources()) {
        m_ConfigPanel = resources->LoadPanel(parent, kConfigPanelName);
    }
    if (m_ConfigPanel) {
        // A new panel of an input plug-in is filled from the plug-in's current state.
        if (VantrelSDK::VTSdkInputPlugin* input = GetSdkBaseInputPtr()) {
            if (auto helper = input->GetParticipantInputWindowHelper())
                helper->ConfigureWindowUsingCurrentPluginState(*m_ConfigPanel, true);
        }
    }
    return m_ConfigPanel;
}

wxWindow* VTPlugIn::GetConfigPanelNoCreate() { return m_ConfigPanel.get(); }

// Drops the held panel, so the next GetConfigPanel with a parent builds a new one.
void VTPlugIn::OnCloseConfigDlg() { m_ConfigPanel = nullptr; }

VantrelSDK::VTSdkEventPlugin* VTPlugIn::GetSdkBaseEventPtr() const
{
    // Null when the object is not an event plug-in; LoadFolder decides the kind with the same
    // casts.
    return dynamic_cast<VantrelSDK::VTSdkEventPlugin*>(m_Object);
}

VantrelSDK::VTSdkInputPlugin* VTPlugIn::GetSdkBaseInputPtr() const
{
    return dynamic_cast<VantrelSDK::VTSdkInputPlugin*>(m_Object);
}

}  // namespace Vantrel
