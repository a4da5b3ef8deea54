/*
 * Keeps an experiment's whole model as a wxWidgets document: one element list per element type
 * plus one fallback list, a next-ID counter per type, the loaded input plug-in IDs with their
 * captured settings, and shared settings objects. One process-wide pointer marks the active
 * experiment; switching it first stores the old experiment's plug-in settings, then applies the
 * new one's. Deletion runs in a fixed order: mark the doomed elements, let the survivors drop
 * references, delete, rebuild event pools, refresh links. Loading and saving go through
 * VTExperimentJsonFormat, and ClearModel empties the model before each load and whenever wx
 * discards the contents.
 */
#include <VTCore/VTExperiment.h>

#include "VTExperimentJsonFormat.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/Interface_ExpandedRunnableExperiment.h>
#include <VTCore/RuntimeHooks.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTElements.h>

#include <boost/make_shared.hpp>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace Vantrel {

// Lets wxCLASSINFO(VTExperiment) in the document template create experiments by class information.
wxIMPLEMENT_DYNAMIC_CLASS(VTExperiment, wxDocument);

namespace {

// A single slot shared by every experiment in the process. The destructor and OnCloseDocument
// clear it, so it never points at a closed or destroyed document.
VTExperiment*& ActiveExperiment()
{
    static VTExperiment* active = nullptr;
    return active;
}

}  // namespace

// Builds ElementType::Count + 1 lists. The last one has type -1 and is what
// GetReadOnlyElementsOfType hands back for an invalid type number.
VTExperiment::VTExperiment()
    : m_CloudSettings(boost::make_shared<VTCloudSettings>()),
      m_Parameters(boost::make_shared<PerExperimentParameterCollection>()),
      m_SensorPatch(boost::make_shared<VTSensorPatch>()),
      m_NewResponsePlugInID(kKeyboardInputPlugInID)
{
    // One list per type number plus one that collects requests for unknown types.
    for (VTElementType t = 0; t <= ElementType::Count; ++t)
        m_Lists.push_back(std::make_unique<VTElementsList_Concrete>(t < ElementType::Count ? t : -1));
    // There is one counter per real type, each starting at 1, and the fallback list has none; so
    // m_NextIDs may only be indexed after IsValidElementTypeNumber has passed.
    m_NextIDs.assign(ElementType::Count, 1);
    // Rules name parameters: a renamed parameter takes its references along, whoever renames it.
    m_Parameters->SetRenameListener(
        [this](const wxString& oldName, const wxString& newName) { RenameParameterReferences(oldName, newName); });
}

namespace {
// Shared by all experiments. Notices are only ever added, never removed.
std::vector<std::function<void(VTExperiment*)>>& DestructionNotices()
{
    static std::vector<std::function<void(VTExperiment*)>> notices;
    return notices;
}
}  // namespace

// Each notice runs for every experiment destroyed after it was added, and receives that
// experiment's pointer.
void VTExperiment::AddDestructionNotice(std::function<void(VTExperiment*)> notice)
{
    DestructionNotices().push_back(std::move(notice));
}

VTExperiment::~VTExperiment()
{
    // An editor may still hold the collection; it must no longer reach this experiment.
    m_Parameters->SetRenameListener({});
    // Runs while all members still exist, before the lists are emptied.
    for (const auto& notice : DestructionNotices()) notice(this);
    if (ActiveExperiment() == this) ActiveExperiment() = nullptr;
    // Links point across lists; drop every element before any list goes.
    for (auto& list : m_Lists) list->DeleteAllElements();
}

// Built on the first call. ClearModel copies its settings to reset an experiment to the defaults.
const VTExperiment& VTExperiment::BlankSettings()
{
    // Never destroyed: a document must not outlive the GUI library at exit.
    static const VTExperiment* blank = new VTExperiment();
    return *blank;
}

// Opens .vt6, .vt5 and .vt4 files and saves as .vt6. When no view class is given, the view name
// falls back to wxView.
wxDocTemplate* VTExperiment::CreateOneWxDocTemplate(wxDocManager* manager, wxClassInfo* viewClass)
{
    if (!manager) return nullptr;
    // The template registers itself with the manager, which then owns it.
    return new wxDocTemplate(manager, _("Study Station Experiment"), wxS("*.vt6;*.vt5;*.vt4"), wxString(), wxS("vt6"),
                             wxS("VTExperiment"), viewClass ? viewClass->GetClassName() : wxS("wxView"),
                             wxCLASSINFO(VTExperiment), viewClass);
}

// Counts open experiment documents but skips the ones that are also expanded runnable experiments.
// Returns 0 when no document manager exists.
int VTExperiment::GetNumOpen()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager) return 0;
    int count = 0;
    for (wxObject* doc : manager->GetDocumentsVector())
        if (dynamic_cast<VTExperiment*>(doc) && !dynamic_cast<Interface_ExpandedRunnableExperiment*>(doc)) ++count;
    return count;
}

// The order matters: capturing after the apply would save this experiment's device values into the
// previous experiment.
void VTExperiment::OnSetActive()
{
    VTExperiment* previous = ActiveExperiment();
    if (previous == this) return;
    // The plug-ins hold the active experiment's settings: hand them back first.
    if (previous) previous->CaptureInputPlugInSettings();
    ActiveExperiment() = this;
    ApplyInputPlugInSettings();
}

// Asks the runtime for the current bytes of each loaded plug-in. Does nothing without a runtime.
void VTExperiment::CaptureInputPlugInSettings()
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    if (!runtime) return;
    for (int id : m_InputPlugInIDs) {
        std::string bytes;
        // Stores only on success, so a failed capture keeps the last good bytes for that ID.
        if (runtime->CapturePlugInSettings(id, bytes)) m_InputPlugInSettings[id] = bytes;
    }
}

// Skips stored settings of plug-ins that are no longer loaded; those entries stay in the map. Each
// failed apply logs a warning and leaves that device as it is.
void VTExperiment::ApplyInputPlugInSettings() const
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    if (!runtime) return;
    for (const auto& [id, bytes] : m_InputPlugInSettings)
        if (std::find(m_InputPlugInIDs.begin(), m_InputPlugInIDs.end(), id) != m_InputPlugInIDs.end() &&
            !runtime->ApplyPlugInSettings(id, bytes))
            wxLogWarning(_("The stored settings of input device %d could not be read; it keeps its current settings."),
                         id);
}

VTExperiment* VTExperiment::GetActiveExperiment() { return ActiveExperiment(); }

// Empty for a document with no file name. A relative file name is made absolute against the
// current working directory. The result is the folder without the file name.
wxString VTExperiment::GetDocumentFolder() const
{
    const wxString file = GetFilename();
    if (file.empty()) return wxString();
    wxFileName name(file);
    if (!name.IsAbsolute()) name.MakeAbsolute();
    return name.GetPath();
}

// For example, "img/a.png" in a document saved as /data/exp/s.vt6 gives /data/exp/img/a.png. In an
// unsaved document a relative path stays relative, because the normalisation only collapses "."
// and ".." and expands "~".
wxString VTExperiment::ResolveStimulusPath(const wxString& stored) const
{
    const wxString substituted = SubstitutePathVariables(stored);
    if (substituted.empty()) return substituted;
    wxFileName name(substituted);
    const wxString folder = GetDocumentFolder();
    if (!name.IsAbsolute() && !folder.empty()) name.MakeAbsolute(folder);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

// Forwards to the const version, which already returns a non-const list.
VTElementsList& VTExperiment::GetElementsOfType(VTElementType type) { return GetReadOnlyElementsOfType(type); }

// Callers always get a list back. An invalid type is logged and sent to the fallback list.
VTElementsList& VTExperiment::GetReadOnlyElementsOfType(VTElementType type) const
{
    if (!IsValidElementTypeNumber(type)) {
        wxLogError(wxS("There is no element list of type %d."), int(type));
        return *m_Lists.back();
    }
    return *m_Lists[std::size_t(type)];
}

// Unlike the list getter, an invalid type here returns null and logs nothing.
Minimal_VTElement* VTExperiment::LookupElementByTypeAndID(VTElementType type, std::uint32_t id) const
{
    if (!IsValidElementTypeNumber(type)) return nullptr;
    return m_Lists[std::size_t(type)]->LookupElementPtrByID(id);
}

VTStimList* VTExperiment::GetStimListIfacePtr(std::uint32_t id) const
{
    return dynamic_cast<VTStimList*>(LookupElementByTypeAndID(ElementType::StimList, id));
}

bool VTExperiment::ElemTypeOnlyHasNewerMinimalInterface(VTElementType) { return false; }

// Each attempt moves the counter on, wrapping to 1 after kMaxElementID, and skips IDs already in
// use. For example, with the counter at 7 and IDs 7 and 8 taken, it returns 9 and leaves the
// counter at 10. After kMaxElementID attempts without a free ID it returns kNoElementID.
std::uint32_t VTExperiment::AllocateNewElementID(VTElementType type)
{
    if (!IsValidElementTypeNumber(type)) return kNoElementID;
    std::uint32_t& next = m_NextIDs[std::size_t(type)];
    const VTElementsList& list = *m_Lists[std::size_t(type)];
    // Ids are handed out upwards; after the top they wrap and look for a gap.
    for (std::uint32_t attempts = 0; attempts < kMaxElementID; ++attempts) {
        if (next == kNoElementID || next > kMaxElementID) next = 1;
        const std::uint32_t id = next;
        // The counter is saved with the document and must stay an id it accepts.
        next = id >= kMaxElementID ? 1 : id + 1;
        // 1 is the cloud setting's "balanced", never a group.
        if (type == ElementType::ParticipantGroup && id == 1) continue;
        if (!list.LookupElementPtrByID(id)) return id;
    }
    return kNoElementID;
}

// Moves the counter past an ID already in use so later allocations start above it, and never
// lowers it. For example, a counter of 5 becomes 13 after reserving 12 and stays 13 after
// reserving 3. IDs at or above kMaxElementID are ignored, so the counter never passes
// kMaxElementID.
void VTExperiment::ReserveElementID(VTElementType type, std::uint32_t id)
{
    if (!IsValidElementTypeNumber(type) || id == kNoElementID || id >= kMaxElementID) return;
    std::uint32_t& next = m_NextIDs[std::size_t(type)];
    if (id >= next) next = id + 1;
}

void VTExperiment::RefreshAllElementLinks()
{
    for (auto& list : m_Lists) list->RefreshChildElementPointers();
}

// A null element returns false without deleting anything.
bool VTExperiment::DeleteElementAndItsLinks(Minimal_VTElement* element)
{
    return element && DeleteElementsAndTheirLinks({element});
}

namespace {

using ElementKey = std::pair<VTElementType, std::uint32_t>;

// Puts the type in the high 32 bits and the ID in the low 32 bits, so each type and ID pair gets
// its own value.
struct ElementKeyHash
{
    std::size_t operator()(const ElementKey& k) const
    {
        return std::hash<std::uint64_t>()((std::uint64_t(k.first) << 32) | k.second);
    }
};

}  // namespace

// Deletes every element found in this experiment under its own type and ID and skips the rest.
// Returns true only if the vector was non-empty and every entry was found; returns false with
// nothing changed when no entry was found.
bool VTExperiment::DeleteElementsAndTheirLinks(const std::vector<Minimal_VTElement*>& elements)
{
    std::unordered_set<ElementKey, ElementKeyHash> doomed;
    bool allHere = !elements.empty();
    const auto mark = [&](Minimal_VTElement* el) {
        if (el && LookupElementByTypeAndID(el->GetElementType(), el->GetID()) == el)
            doomed.insert({el->GetElementType(), el->GetID()});
        else
            allHere = false;
    };
    for (Minimal_VTElement* el : elements) mark(el);
    // A tag set takes its tags along: those it lists and those naming it as parent.
    VTElementsList_Concrete& tags = *m_Lists[ElementType::Tag];
    // One pass is enough because tags point only to tag sets, never to other tags.
    for (std::size_t i = 0; i < tags.Size(); ++i)
        if (auto* tag = dynamic_cast<VTTag*>(tags[i]);
            tag && doomed.count({ElementType::TagSet, tag->GetParentTagSetID()}))
            doomed.insert({ElementType::Tag, tag->GetID()});
    // This also covers tags listed by a doomed set whose parent is another set.
    for (Minimal_VTElement* el : elements)
        if (auto* set = dynamic_cast<VTTagSet*>(el); set && doomed.count({ElementType::TagSet, set->GetID()}))
            for (const auto& link : set->GetCollectionOfUsedTags_deprecated().Entries())
                doomed.insert({ElementType::Tag, link.elementID});
    if (doomed.empty()) return false;

    // Every other element forgets them, then the pools of correct responses follow.
    const auto keep = [&doomed](VTElementType type, std::uint32_t id) { return !doomed.count({type, id}); };
    // References are dropped while the doomed elements still exist, so no survivor is left
    // pointing at them when they are deleted.
    for (auto& list : m_Lists)
        for (std::size_t i = 0; i < list->Size(); ++i)
            if (Minimal_VTElement* other = (*list)[i]; other && keep(other->GetElementType(), other->GetID()))
                other->VisitReferences(keep);
    for (auto& list : m_Lists)
        list->DeleteElementsIf([&keep](const Minimal_VTElement& el) { return !keep(el.GetElementType(), el.GetID()); });
    // Runs after the deletion, so each event rebuilds its pool from the tags and items that
    // remain.
    VTElementsList_Concrete& events = *m_Lists[ElementType::Event];
    for (std::size_t i = 0; i < events.Size(); ++i)
        if (auto* event = dynamic_cast<VTEvent*>(events[i])) event->RefreshAndPruneResponsesIfTheyArePoolBased(false);
    // Links are refreshed last, once the pools have settled.
    RefreshAllElementLinks();
    return allHere;
}

// Returns true when the name is free or the type is invalid. Otherwise logs the clash, naming the
// other element's type in lower case, and returns false. The element passed as exclude is never
// counted as a clash.
bool VTExperiment::CheckElementName_ShowMessageIfDuplicate(VTElementType type, const wxString& name,
                                                           const Minimal_VTElement* exclude) const
{
    if (!IsValidElementTypeNumber(type)) return true;
    const Minimal_VTElement* other = m_Lists[std::size_t(type)]->FindElement(name, exclude);
    if (!other) return true;
    wxLogError(_("The name \"%s\" is already used by another %s. Please choose a different name."), name,
               other->GetTypeName(true).Lower());
    return false;
}

wxString VTExperiment::GetNextAvailableUniqueElementName(const wxString& name, VTElementType type,
                                                         const wxString& exclude)
{
    // An invalid type reaches the fallback list through the getter, which logs an error.
    return GetReadOnlyElementsOfType(type).GetNextAvailableElementNameCollisionFree(name, exclude);
}

// When unlocked, returns false and leaves reason as passed. When locked, fills reason, using the
// default text if no reason was stored.
bool VTExperiment::IsLocked(wxString& reason) const
{
    if (!m_Locked) return false;
    reason = m_LockReason.empty() ? wxString(_("This experiment is locked and cannot be changed.")) : m_LockReason;
    return true;
}

void VTExperiment::SetLocked(bool locked, const wxString& reason)
{
    m_Locked = locked;
    // Unlocking clears the stored reason, so a later lock without a reason shows the default text.
    m_LockReason = locked ? reason : wxString();
}

VTParticipantGroup* VTExperiment::GetGroupElementById(unsigned id) const
{
    // Null when no element has the ID or it is not a group.
    return dynamic_cast<VTParticipantGroup*>(LookupElementByTypeAndID(ElementType::ParticipantGroup, id));
}

VTParticipantGroup* VTExperiment::GetGroupElementByName(const wxString& name) const
{
    return dynamic_cast<VTParticipantGroup*>(m_Lists[ElementType::ParticipantGroup]->FindElement(name, nullptr));
}

// The default group is the first in the list. count, if given, receives the number of groups, even
// when that number is zero.
VTParticipantGroup* VTExperiment::GetDefaultGroup(unsigned long* count) const
{
    const VTElementsList_Concrete& groups = *m_Lists[ElementType::ParticipantGroup];
    if (count) *count = static_cast<unsigned long>(groups.Size());
    return groups.Empty() ? nullptr : dynamic_cast<VTParticipantGroup*>(groups[0]);
}

VTRunOptions& VTExperiment::GetRunOptions() { return m_RunOptions; }

Interface_ExpandedRunnableExperiment*
VTExperiment::InstructCompiledExperimentBuilderToBuild(VTCompiledExperiment& compiled, bool preview)
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    // Without a runtime nothing is built: an error is logged and null returned.
    if (!runtime) {
        wxLogError(_("The experiment cannot run because the runtime is not available."));
        return nullptr;
    }
    return runtime->BuildCompiledExperiment(compiled, *this, preview);
}

std::shared_ptr<DynamicRuntimeEnvironment>
VTExperiment::FactoryFunction_CreateNewRuntimeEnvironment(bool forRunning) const
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    if (!runtime) {
        wxLogError(_("The experiment cannot make a runtime environment because the runtime is not available."));
        return nullptr;
    }
    return runtime->CreateRuntimeEnvironment(*this, forRunning);
}

// Replaces each "$(name)" with the experiment folder (for the folder variable name), Home,
// Documents or Desktop. For example, "$(Home)/a/$(X)/b" becomes the home folder followed by
// "/a/$(X)/b". For an unsaved document the folder variable becomes empty.
wxString VTExperiment::SubstitutePathVariables(const wxString& path) const
{
    wxString result;
    std::size_t pos = 0;
    while (pos < path.length()) {
        const std::size_t start = path.find(wxS("$("), pos);
        if (start == wxString::npos) break;
        const std::size_t end = path.find(wxS(')'), start + 2);
        // An unclosed "$(" ends the scan, and the rest of the path is copied unchanged.
        if (end == wxString::npos) break;
        result += path.Mid(pos, start - pos);
        const wxString name = path.Mid(start + 2, end - start - 2);
        wxString value;
        bool known = true;
        if (name == ExperimentFolderVariableName())
            value = GetDocumentFolder();
        else if (name == wxS("Home"))
            value = wxGetHomeDir();
        else if (name == wxS("Documents"))
            value = wxStandardPaths::Get().GetDocumentsDir();
        else if (name == wxS("Desktop"))
            value = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop);
        else
            known = false;
        // An unknown name is kept as written, brackets included.
        result += known ? value : path.Mid(start, end - start + 1);
        pos = end + 1;
    }
    result += path.Mid(pos);
    return result;
}

VantrelVariable* VTExperiment::GetMutableFolderPathVariable(int id)
{
    // Only the folder-path ID returns the member variable; any other ID gives null.
    return id == VantrelVariable::FolderPathID ? &m_FolderVariable : nullptr;
}

bool VTExperiment::OffersEyeTrackerCalibration() const
{
    return std::any_of(m_InputPlugInIDs.begin(), m_InputPlugInIDs.end(), InputPlugIn::IsEyeTracker);
}

// The second argument is ignored. The plug-in is turned into its runtime ID first; without a
// runtime, a plug-in or a valid ID, an error is logged and false returned.
bool VTExperiment::LoadInputPlugin(VTPlugIn* plugin, bool)
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    const int id = (runtime && plugin) ? runtime->GetPlugInID(plugin) : -1;
    if (id < 0) {
        wxLogError(_("The input device could not be added to the experiment."));
        return false;
    }
    return LoadInputPluginByID(id);
}

// Negative IDs are rejected. A plug-in that is already loaded is not added again, but the call
// still returns true.
bool VTExperiment::LoadInputPluginByID(int plugInID)
{
    if (plugInID < 0) return false;
    if (std::find(m_InputPlugInIDs.begin(), m_InputPlugInIDs.end(), plugInID) == m_InputPlugInIDs.end())
        m_InputPlugInIDs.push_back(plugInID);
    return true;
}

// Removes only the ID; the plug-in's responses and its stored settings stay.
bool VTExperiment::RemoveInputPluginByID(int plugInID)
{
    auto it = std::find(m_InputPlugInIDs.begin(), m_InputPlugInIDs.end(), plugInID);
    if (it == m_InputPlugInIDs.end()) return false;
    m_InputPlugInIDs.erase(it);
    return true;
}

namespace {

// Gives -1 when there is no runtime or plug-in.
int PlugInIDOf(VTPlugIn* plugin)
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    return (runtime && plugin) ? runtime->GetPlugInID(plugin) : -1;
}

std::vector<Minimal_VTElement*> ResponsesOfPlugIn(const VTExperiment& experiment, int plugInID)
{
    std::vector<Minimal_VTElement*> found;
    VTElementsList& responses = experiment.GetReadOnlyElementsOfType(ElementType::Response);
    for (std::size_t i = 0; i < responses.Size(); ++i)
        if (auto* r = dynamic_cast<VTResponse*>(responses[i]); r && r->GetPlugInID() == plugInID) found.push_back(r);
    return found;
}

}  // namespace

bool VTExperiment::RemoveInputPluginFromExperiment(wxWindow* parent, VTPlugIn* plugin)
{
    return RemoveInputPluginFromExperimentByID(parent, PlugInIDOf(plugin));
}

// Returns false when the plug-in is not loaded, or when the user declines. The prompt only appears
// if the plug-in has responses. The responses are deleted before the ID is removed.
bool VTExperiment::RemoveInputPluginFromExperimentByID(wxWindow* parent, int plugInID)
{
    if (std::find(m_InputPlugInIDs.begin(), m_InputPlugInIDs.end(), plugInID) == m_InputPlugInIDs.end()) return false;
    const std::vector<Minimal_VTElement*> responses = ResponsesOfPlugIn(*this, plugInID);
    if (!responses.empty() &&
        !VTDeletionMgr::AskUser(
            parent,
            wxString::Format(_("Remove this input device from the experiment? Its %u responses will be deleted."),
                             unsigned(responses.size()))))
        return false;
    VTDeletionMgr(parent, this, responses).HandleDeletion(VTDeletionMgr::RemovalType_Normal, false, true);
    return RemoveInputPluginByID(plugInID);
}

bool VTExperiment::DeleteThePlugInsResponses(wxWindow* parent, VTPlugIn* plugin)
{
    return DeleteThePlugInsResponsesByID(parent, PlugInIDOf(plugin));
}

// With no responses it returns true without asking. A refusal returns false; otherwise the result
// of the deletion is returned.
bool VTExperiment::DeleteThePlugInsResponsesByID(wxWindow* parent, int plugInID)
{
    const std::vector<Minimal_VTElement*> responses = ResponsesOfPlugIn(*this, plugInID);
    if (responses.empty()) return true;
    if (!VTDeletionMgr::AskUser(
            parent,
            wxString::Format(
                _("The device's settings changed, so its %u responses will be deleted and made anew. Go ahead?"),
                unsigned(responses.size()))))
        return false;
    return VTDeletionMgr(parent, this, responses).HandleDeletion(VTDeletionMgr::RemovalType_Normal, false, true);
}

unsigned VTExperiment::CreateDefaultResponsesOfPlugIn(VTPlugIn* plugin)
{
    Interface_RuntimeForCore* runtime = GetRuntimeForCore();
    // Returns 0 without a runtime or a plug-in; otherwise the runtime's count.
    return (runtime && plugin) ? runtime->CreateDefaultResponses(plugin, *this) : 0;
}

// Counts events whose used-response collection holds the response's ID. A null response gives 0.
unsigned VTExperiment::GetNumberOfEventsUsingResponse(const VTResponse* response) const
{
    if (!response) return 0;
    unsigned count = 0;
    VTElementsList& events = GetReadOnlyElementsOfType(ElementType::Event);
    for (std::size_t i = 0; i < events.Size(); ++i)
        if (auto* e = dynamic_cast<VTEvent*>(events[i]);
            e && e->GetUsedResponses().GetIndexByID(response->GetID()) >= 0)
            ++count;
    return count;
}

std::vector<VTExperiment::OnScreenResponseRect> VTExperiment::GetOnScreenResponseRectsForPreview() const
{
    std::vector<OnScreenResponseRect> rects;
    VTElementsList& responses = GetReadOnlyElementsOfType(ElementType::Response);
    for (std::size_t i = 0; i < responses.Size(); ++i) {
        auto* r = dynamic_cast<VTResponse*>(responses[i]);
        // Only responses with a specific region get a rectangle, filled in by GetRegion.
        if (!r || r->GetRegionMode() != VTResponse::kRegionModeSpecific) continue;
        OnScreenResponseRect rect{r->GetID(), r->GetName(), 0, 0, 0, 0};
        r->GetRegion(rect.x, rect.y, rect.width, rect.height);
        rects.push_back(rect);
    }
    return rects;
}

std::vector<int> VTExperiment::GetOnScreenAutoPositionResponseList() const
{
    std::vector<int> ids;
    VTElementsList& responses = GetReadOnlyElementsOfType(ElementType::Response);
    for (std::size_t i = 0; i < responses.Size(); ++i) {
        auto* r = dynamic_cast<VTResponse*>(responses[i]);
        // Keeps responses of on-screen plug-ins whose region is placed automatically.
        if (r && InputPlugIn::IsOnScreen(r->GetPlugInID()) && r->GetRegionMode() == VTResponse::kRegionModeAutomatic)
            ids.push_back(int(r->GetID()));
    }
    return ids;
}

bool VTExperiment::OnNewDocument()
{
    if (!wxDocument::OnNewDocument()) return false;
    ClearModel();
    // A new experiment can run at once: the keyboard as input, one group.
    LoadInputPluginByID(kKeyboardInputPlugInID);
    auto* group = new VTParticipantGroup(this);
    group->SetName(_("Default Group"));
    GetElementsOfType(ElementType::ParticipantGroup).AddElement(group, -1);
    // Left unmodified, so closing a fresh document does not ask to save it.
    Modify(false);
    return true;
}

bool VTExperiment::OnCloseDocument()
{
    // Cleared before the base close so the active pointer never outlives the document.
    if (ActiveExperiment() == this) ActiveExperiment() = nullptr;
    return wxDocument::OnCloseDocument();
}

bool VTExperiment::DeleteContents()
{
    // wx calls this when the contents are discarded; it always succeeds.
    ClearModel();
    return true;
}

bool VTExperiment::DoSaveDocument(const wxString& file)
{
    // The plug-ins' settings belong to the active experiment (or to the only one).
    if (!ActiveExperiment() || ActiveExperiment() == this) CaptureInputPlugInSettings();
    wxString error;
    if (!VTExperimentJsonFormat::Save(*this, file, error)) {
        wxLogError(_("Could not save the experiment \"%s\": %s"), file, error);
        return false;
    }
    return true;
}

bool VTExperiment::DoOpenDocument(const wxString& file)
{
    ClearModel();
    wxString error;
    const VTExperimentJsonFormat::LoadResult result = VTExperimentJsonFormat::Load(*this, file, error);
    if (result != VTExperimentJsonFormat::LoadResult::Loaded) {
        // Cleared again to throw away whatever a failed load left half-built.
        ClearModel();
        // Not modified, so closing the half-made document never asks to save it.
        Modify(false);
        if (result == VTExperimentJsonFormat::LoadResult::NewerVersion)
            wxLogError(_("The experiment \"%s\" cannot be opened: %s"), file, error);
        else
            wxLogError(_("Could not open the experiment \"%s\": %s"), file, error);
        return false;
    }
    Modify(false);
    // Applied as soon as the load succeeds, whether or not this document is active.
    ApplyInputPlugInSettings();
    return true;
}

void VTExperiment::CopyModelFrom(const VTExperiment& other)
{
    if (&other == this) return;
    ClearModel();
    FieldTable().CopySettings(*this, other);
    // The lists pair up by index; both experiments were built with the same number of lists.
    for (std::size_t t = 0; t < m_Lists.size(); ++t)
        m_Lists[t]->DeepCopyFromRHS_AndPreventNewObjectsFromGettingUniqueIDs(*other.m_Lists[t], this);
    m_RunOptions = other.m_RunOptions;
    m_LockStateMinimal = other.m_LockStateMinimal;
    SetFilename(other.GetFilename(), false);
    SetTitle(other.GetTitle());
}

void VTExperiment::ClearModel()
{
    // Links point across lists; drop every element before any list is reused.
    for (auto& list : m_Lists) list->DeleteAllElements();
    // Holders of the shared settings keep seeing this experiment's values.
    FieldTable().CopySettings(*this, BlankSettings());
    m_RunOptions = VTRunOptions();
    m_LockStateMinimal = false;
    m_NewResponsePlugInID = kKeyboardInputPlugInID;
}

}  // namespace Vantrel
