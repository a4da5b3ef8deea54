/*
 * Implements the event element: what it presents (text, files or a stimulus list, through a
 * plug-in), which responses it accepts, when it ends, and which responses count as correct.
 * Correct responses live in rows keyed by a pool row id. The id is -1 for a plain event and
 * otherwise a stim-list item id or a tag id, depending on GetResponsesBasis. Each row holds a
 * kind, such as Any, None or Chosen, and the chosen response ids. PoolRowForItem maps a presented
 * item to its row, and IsResponseCorrect, ResponseEndsEvent and VTEventResponseJudge read those
 * rows. RefreshChildElementPointers prunes rows and chosen ids that no longer fit the pool or the
 * accepted responses.
 */
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>

#include "EventCorrectResponsePool.h"
#include "FeedbackFields.h"
#include "FieldKinds.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace Vantrel {

// For these plug-ins, GetStimulusForPresentation resolves a file path instead of passing text.
bool EventPlugIn::IsFileBased(int plugInID)
{
    return plugInID == Pictures || plugInID == SoundLabels || plugInID == Audio || plugInID == Movies;
}

VTEvent::VTEvent(VTExperiment* experiment) : VTElementT(ElementType::Event, experiment)
{
    SetOwningExperiment(experiment);
}

VTEvent::VTEvent(const VTEvent& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

namespace {

// The correct-response rows: {"row", "kind", "chosen": [response ids]}, one per pool row.
struct CorrectRowsKind : PlainKind<std::vector<VTCorrectResponseRow>>
{
    using Rows = std::vector<VTCorrectResponseRow>;

    // Writes each row as an object holding its pool row id, its kind and its chosen response ids.
    void Write(const Rows& rows, QJsonObject& o, const char* key) const
    {
        o[QLatin1String(key)] = JsonArrayOf(rows, [](const VTCorrectResponseRow& row) {
            QJsonObject r;
            IdsOf(ElementType::Response).Write(row.chosenResponseIDs, r, "chosen");
            r["row"] = row.poolRowID;
            r["kind"] = row.kind;
            return r;
        });
    }
    // A missing key leaves the rows as they are. The rows are replaced only if the whole read
    // succeeds, so a failure, such as two rows with one pool row id, keeps the previous rows.
    void Read(Rows& rows, JsonFieldReader& f, const char* key) const
    {
        if (!f.Has(key)) return;
        Rows read;
        std::set<int> seen;
        for (JsonFieldReader& r : f.Objects(key, _("a correct-response row"))) {
            VTCorrectResponseRow row;
            // Each row's pool id defaults to -1, the plain-event row, and is read within
            // -1..kMaxElementID. The kind is read within Any..Chosen.
            row.poolRowID = int(r.Int("row", -1, -1, kMaxElementID));
            row.kind = int(r.Int("kind", CorrectKind::Any, CorrectKind::Any, CorrectKind::Chosen));
            row.chosenResponseIDs = r.IDs("chosen");
            if (!seen.insert(row.poolRowID).second) f.Fail(_("two correct-response rows share one pool row"));
            read.push_back(row);
        }
        if (f.Ok()) rows = read;
    }
    // Produces "[row/kind:ids ...]", with one space-terminated entry per row.
    std::string Describe(const Rows& rows) const
    {
        std::string s;
        for (const auto& row : rows)
            s += std::to_string(row.poolRowID) + "/" + std::to_string(row.kind) + ":" +
                 IdsOf(ElementType::Response).Describe(row.chosenResponseIDs) + " ";
        return "[" + s + "]";
    }
    // Passes every chosen response id to the visitor, so renumbered or removed responses reach the
    // rows.
    void VisitReferences(Rows& rows, const ReferenceVisitor& visit) const
    {
        for (auto& row : rows) IdsOf(ElementType::Response).VisitReferences(row.chosenResponseIDs, visit);
    }
    // The plain event's row (-1) stays valid whatever the event presents.
    void MakeDifferent(Rows& rows, const ElementIdSource& ids) const
    {
        auto it =
            std::find_if(rows.begin(), rows.end(), [](const VTCorrectResponseRow& r) { return r.poolRowID == -1; });
        if (it == rows.end()) {
            rows.push_back(VTCorrectResponseRow());
            it = rows.end() - 1;
        }
        it->kind = CorrectKind::Chosen;
        IdsOf(ElementType::Response).MakeDifferent(it->chosenResponseIDs, ids);
    }
};

}  // namespace

const ElementFieldTable& VTEvent::FieldTable()
{
    // Chained to the base element's table. Reference fields here carry -1 as their empty value,
    // except clickableResponseID, which carries 0; ConfigureClickability stores 0 for any negative
    // id.
    static const ElementFieldTable table(
        &ElementBaseFieldTable(), ElementMember("plugInID", &VTEvent::m_PlugInID, Whole<int>()),
        ElementMember("stimulusText", &VTEvent::m_StimulusText, TextKind()),
        ElementMember("stimListID", &VTEvent::m_StimListID, ReferenceTo<int>(ElementType::StimList, -1)),
        ElementMember("stimFiles", &VTEvent::m_StimFiles, TextListKind()),
        ElementMember("plugInSettings", &VTEvent::m_PlugInSettings, TextListKind()),
        ElementMember("record", &VTEvent::m_Record, BoolKind()),
        ElementMember("resetTimer", &VTEvent::m_ResetTimer, BoolKind()),
        ElementMember("endImmediately", &VTEvent::m_EndImmediately, BoolKind()),
        ElementMember("endAny", &VTEvent::m_EndAny, BoolKind()),
        ElementMember("endCorrect", &VTEvent::m_EndCorrect, BoolKind()),
        ElementMember("endTimeLimit", &VTEvent::m_EndTimeLimit, BoolKind()),
        ElementMember("delayFeedback", &VTEvent::m_DelayFeedback, BoolKind()),
        ElementMember("timeLimitKind", &VTEvent::m_TimeLimitKind, Whole<int>(0, 1)),
        ElementMember("timeLimitMs", &VTEvent::m_TimeLimitMs, Whole<int>(0, INT_MAX)),
        ElementMember("timeLimitVariableID", &VTEvent::m_TimeLimitVariableID,
                      ReferenceTo<int>(ElementType::TrialVariable, -1)),
        ElementMember("locationVariableID", &VTEvent::m_LocationVariableID,
                      ReferenceTo<int>(ElementType::TrialVariable, -1)),
        ElementMember("colourVariableID", &VTEvent::m_ColourVariableID,
                      ReferenceTo<int>(ElementType::TrialVariable, -1)),
        ElementMember("clickableResponseID", &VTEvent::m_ClickableResponseID,
                      ReferenceTo<int>(ElementType::Response, 0)),
        ElementMember("forbidsClickability", &VTEvent::m_ForbidsClickability, BoolKind()),
        ElementMember("responses", &VTEvent::m_Responses, LinksKind()),
        ElementMember("tags", &VTEvent::m_Tags, LinksKind()),
        ElementMember("tagSetIDForCorrect", &VTEvent::m_TagSetIDForCorrect, ReferenceTo<int>(ElementType::TagSet, -1)),
        ElementMember("correctRows", &VTEvent::m_CorrectRows, CorrectRowsKind()),
        ElementMember("feedbacks", &VTEvent::m_Feedbacks, FeedbackSetKind()));
    return table;
}

// Each entry is "key=value", split at the first '=', so a value may itself contain '='. Entries
// without '=' are ignored, and a later duplicate key overwrites an earlier one.
std::map<wxString, wxString> VTEvent::GetPlugInSettings() const
{
    std::map<wxString, wxString> settings;
    for (const wxString& entry : m_PlugInSettings)
        if (entry.Contains("=")) settings[entry.BeforeFirst('=')] = entry.AfterFirst('=');
    return settings;
}

// Rebuilds the whole list from the map. Entries come out sorted by key, duplicates are collapsed,
// entries without '=' are dropped, and an empty value removes its key.
void VTEvent::SetPlugInSetting(const wxString& key, const wxString& value)
{
    std::map<wxString, wxString> settings = GetPlugInSettings();
    if (value.empty())
        settings.erase(key);
    else
        settings[key] = value;
    m_PlugInSettings.clear();
    for (const auto& setting : settings) m_PlugInSettings.push_back(setting.first + "=" + setting.second);
}

// Replaces every entry. Settings with empty values are left out, so they read back as absent.
void VTEvent::SetPlugInSettings(const std::map<wxString, wxString>& settings)
{
    m_PlugInSettings.clear();
    for (const auto& setting : settings)
        if (!setting.second.empty()) m_PlugInSettings.push_back(setting.first + "=" + setting.second);
}

// The third argument is ignored. A negative id is stored as 0.
void VTEvent::ConfigureClickability(bool allowed, int responseID, bool)
{
    m_ForbidsClickability = !allowed;
    m_ClickableResponseID = responseID < 0 ? 0 : responseID;
}

void VTEvent::SetOwningExperiment(VTExperiment* experiment)
{
    VTElement::SetOwningExperiment(experiment);
    // A working copy (no experiment) keeps the experiment its feedbacks were made with.
    if (experiment) m_Feedbacks.SetExperiment(experiment);
}

// Points the feedback set back at the owning experiment once the fields have been read. A copy
// without an experiment keeps the experiment its feedbacks had.
void VTEvent::AfterFieldsRead()
{
    if (GetOwningExperiment()) m_Feedbacks.SetExperiment(GetOwningExperiment());
}

// Same reattachment once edited settings have been committed into this event.
void VTEvent::AfterSettingsCommitted(const Minimal_VTElement&)
{
    if (GetOwningExperiment()) m_Feedbacks.SetExperiment(GetOwningExperiment());
}

void VTEvent::RefreshChildElementPointers()
{
    VTElement::RefreshChildElementPointers();
    // A variable limit whose variable is gone falls back to the fixed limit.
    if (m_TimeLimitKind == 1 && m_TimeLimitVariableID < 0) m_TimeLimitKind = 0;
    // Rows are pruned first, then chosen ids the event no longer accepts are dropped; each prune
    // warns.
    RefreshAndPruneResponsesIfTheyArePoolBased(true);
    DropCorrectResponsesNotAccepted(true);
}

// Returns how many rows were removed, and 0 when there is no experiment or no row. For example,
// with a pool of {3, 7} and rows {-1, 3, 9}, only row 9 goes and the result is 1.
unsigned VTEvent::RefreshAndPruneResponsesIfTheyArePoolBased(bool warn)
{
    VTExperiment* experiment = GetOwningExperiment();
    if (!experiment || m_CorrectRows.empty()) return 0;
    // The row of a plain event (-1) always stays.
    const std::vector<int> rows = CurrentCorrectResponsePool(*this);
    std::unordered_set<int> pool(rows.begin(), rows.end());
    pool.insert(-1);
    // The pool name only shapes the warning text; a plain event falls back to "pool row".
    wxString poolName;
    if (IsUsingResponsesBasedOnTags())
        poolName = _("tag");
    else if (IsListEvent())
        poolName = _("list item");
    unsigned dropped = 0;
    m_CorrectRows.erase(
        std::remove_if(m_CorrectRows.begin(), m_CorrectRows.end(),
                       [&](const VTCorrectResponseRow& row) {
                           if (pool.count(row.poolRowID)) return false;
                           ++dropped;
                           if (warn)
                               wxLogWarning(_("The event \"%s\" (id %u) had correct responses for a "
                                              "%s with id %d that no longer exists; they were removed."),
                                            GetName(), unsigned(GetID()),
                                            poolName.empty() ? wxString(_("pool row")) : poolName, row.poolRowID);
                           return true;
                       }),
        m_CorrectRows.end());
    return dropped;
}

void VTEvent::GetCopiedInputSettingsForEditor(bool& record, bool& resetTimer, bool& endImmediately, bool& endAny,
                                              bool& endCorrect, bool& endTimeLimit, bool& delayFeedback, int& kind,
                                              int& fixedMs, int& variableId) const
{
    record = m_Record;
    resetTimer = m_ResetTimer;
    endImmediately = m_EndImmediately;
    endAny = m_EndAny;
    endCorrect = m_EndCorrect;
    endTimeLimit = m_EndTimeLimit;
    delayFeedback = m_DelayFeedback;
    kind = m_TimeLimitKind;
    fixedMs = m_TimeLimitMs;
    variableId = m_TimeLimitVariableID;
}

void VTEvent::AcceptEndEventSettings(bool immediately, bool any, bool correct, bool timeLimit)
{
    m_EndImmediately = immediately;
    m_EndAny = any;
    m_EndCorrect = correct;
    m_EndTimeLimit = timeLimit;
}

void VTEvent::AcceptInputSettingsForEditor(bool record, bool resetTimer, int kind, int ms, int variableId)
{
    m_Record = record;
    m_ResetTimer = resetTimer;
    // A variable limit is kept only for kind 1 with an id of 1 or more. For example, kind 1 with
    // id 0 becomes a fixed limit with the variable id -1. The milliseconds are stored in either
    // case.
    const bool variable = kind == 1 && variableId >= 1;
    m_TimeLimitKind = variable ? 1 : 0;
    m_TimeLimitMs = ms;
    m_TimeLimitVariableID = variable ? variableId : -1;
}

// An unknown option reads as false.
bool VTEvent::GetEndEventOption(int which) const
{
    switch (which) {
        case EndEventOption::Immediately: return m_EndImmediately;
        case EndEventOption::AnyResponse: return m_EndAny;
        case EndEventOption::CorrectResponse: return m_EndCorrect;
        case EndEventOption::TimeLimit: return m_EndTimeLimit;
        default: return false;
    }
}

// Tags take precedence over a list, and a plain event uses its own single row.
int VTEvent::GetResponsesBasis() const
{
    if (IsUsingResponsesBasedOnTags()) return ElementType::Tag;
    if (IsListEvent()) return ElementType::StimList;
    return ElementType::Event;
}

// Linear search returning the first row with this id. Read refuses duplicate ids.
VTCorrectResponseRow* VTEvent::FindRow(int poolRowID)
{
    for (auto& row : m_CorrectRows)
        if (row.poolRowID == poolRowID) return &row;
    return nullptr;
}

const VTCorrectResponseRow* VTEvent::FindRow(int poolRowID) const
{
    for (const auto& row : m_CorrectRows)
        if (row.poolRowID == poolRowID) return &row;
    return nullptr;
}

namespace {
// With the plain-event basis, every caller lands on row -1, whatever pool row id it passes.
int RowFor(int basis, int poolRowID) { return basis == ElementType::Event ? -1 : poolRowID; }

// The returned pointer points into the vector and is valid only until the vector next grows.
VTCorrectResponseRow* AddRow(std::vector<VTCorrectResponseRow>& rows, int poolRowID, int kind)
{
    VTCorrectResponseRow row;
    row.poolRowID = poolRowID;
    row.kind = kind;
    rows.push_back(row);
    return &rows.back();
}
}  // namespace

// Sets the kind of the plain-event row (-1), creating it if needed.
void VTEvent::EditorRequestingSetResponseTypeInZeroethCollection(int kind)
{
    SetResponseType(ElementType::Event, -1, kind);
}

void VTEvent::SetResponseType(int basis, int poolRowID, int kind)
{
    const int id = RowFor(basis, poolRowID);
    VTCorrectResponseRow* row = FindRow(id);
    if (!row) row = AddRow(m_CorrectRows, id, kind);
    row->kind = kind;
}

// A missing row reads as Any.
int VTEvent::GetResponseType(int basis, int poolRowID) const
{
    const VTCorrectResponseRow* row = FindRow(RowFor(basis, poolRowID));
    return row ? row->kind : CorrectKind::Any;
}

// A missing row is created as Chosen; an existing row keeps its kind. The response id is added
// only once. A null response does nothing.
void VTEvent::LinkCorrectResponse(int basis, int poolRowID, VTResponse* response)
{
    if (!response) return;
    const int id = RowFor(basis, poolRowID);
    VTCorrectResponseRow* row = FindRow(id);
    if (!row) row = AddRow(m_CorrectRows, id, CorrectKind::Chosen);
    auto& ids = row->chosenResponseIDs;
    if (std::find(ids.begin(), ids.end(), response->GetID()) == ids.end()) ids.push_back(response->GetID());
}

void VTEvent::RemoveQualifyingCorrectResponse(int basis, int poolRowID, VTResponse* response)
{
    // Does nothing when the row or the response is missing. The row and its kind stay even if its
    // list becomes empty.
    VTCorrectResponseRow* row = FindRow(RowFor(basis, poolRowID));
    if (!row || !response) return;
    auto& ids = row->chosenResponseIDs;
    ids.erase(std::remove(ids.begin(), ids.end(), response->GetID()), ids.end());
}

// Returns true if any row held the id. The flag is taken before the erase, while kept still shows
// whether anything was moved to the end.
bool VTEvent::RemoveCorrectResponseFromEveryRow(std::uint32_t responseID)
{
    bool removed = false;
    for (VTCorrectResponseRow& row : m_CorrectRows) {
        auto& ids = row.chosenResponseIDs;
        const auto kept = std::remove(ids.begin(), ids.end(), responseID);
        removed = removed || kept != ids.end();
        ids.erase(kept, ids.end());
    }
    return removed;
}

std::vector<std::uint32_t> VTEvent::CorrectResponsesNotAccepted() const
{
    // Looked up in sets, not by walking the lists: an event may accept and mark correct
    // tens of thousands of responses, and this runs on every open.
    std::unordered_set<std::uint32_t> accepted;
    accepted.reserve(m_Responses.Size());
    for (std::size_t i = 0; i < m_Responses.Size(); ++i) accepted.insert(m_Responses.GetID(int(i)));
    // The clickable response is never reported, even when it is not among the linked responses.
    const int clickable = EffectiveClickableResponseID();
    std::unordered_set<std::uint32_t> named;
    std::vector<std::uint32_t> found;
    // named reports each id once even when several rows choose it, in first-seen order. For
    // example, rows {5, 8} and {8, 9} with only 9 accepted give [5, 8].
    for (const VTCorrectResponseRow& row : m_CorrectRows)
        for (std::uint32_t id : row.chosenResponseIDs)
            if (accepted.count(id) == 0 && int(id) != clickable && named.insert(id).second) found.push_back(id);
    return found;
}

// Returns how many distinct ids were dropped. With warn set, each warning names the response, or
// shows "id N" when the response cannot be looked up.
unsigned VTEvent::DropCorrectResponsesNotAccepted(bool warn)
{
    const std::vector<std::uint32_t> found = CorrectResponsesNotAccepted();
    if (found.empty()) return 0;
    // Taken out of every row in one pass, however many there are.
    const std::unordered_set<std::uint32_t> dropped(found.begin(), found.end());
    for (VTCorrectResponseRow& row : m_CorrectRows) {
        auto& ids = row.chosenResponseIDs;
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&](std::uint32_t id) { return dropped.count(id) != 0; }),
                  ids.end());
    }
    if (!warn) return unsigned(found.size());
    VTExperiment* experiment = GetOwningExperiment();
    for (std::uint32_t id : found) {
        const Minimal_VTElement* response =
            experiment ? experiment->LookupElementByTypeAndID(ElementType::Response, id) : nullptr;
        wxLogWarning(_("The event \"%s\" (id %u) had the response \"%s\" among its correct responses but does not "
                       "accept it; it is no longer a correct response."),
                     GetName(), unsigned(GetID()),
                     response ? response->GetName() : wxString::Format(_("id %u"), unsigned(id)));
    }
    return unsigned(found.size());
}

namespace {

// A working copy has no owning experiment, so the experiment of its response links is used.
VTExperiment* ExperimentOf(const VTEvent& event, const VTUsedElements& links)
{
    return event.GetOwningExperiment() ? event.GetOwningExperiment() : links.GetOwningExperiment();
}

}  // namespace

// A non-list event presents one item. A list event whose list cannot be found presents 0.
std::size_t VTEvent::GetNumberOfStimulusItems() const
{
    if (!IsListEvent()) return 1;
    VTExperiment* experiment = ExperimentOf(*this, m_Responses);
    const auto* list = experiment ? dynamic_cast<const VTStimList*>(experiment->LookupElementByTypeAndID(
                                        ElementType::StimList, std::uint32_t(m_StimListID)))
                                  : nullptr;
    return list ? list->GetItemCount() : 0;
}

// A missing list or an out-of-range item index gives a stimulus that carries only the plug-in id.
VTPresentableStimulus VTEvent::GetStimulusForPresentation(std::size_t itemIndex) const
{
    VTPresentableStimulus stimulus;
    stimulus.plugInID = m_PlugInID;
    VTExperiment* experiment = ExperimentOf(*this, m_Responses);
    const auto resolve = [experiment](const wxString& stored) {
        return experiment ? experiment->ResolveStimulusPath(stored) : stored;
    };

    if (IsListEvent()) {
        const auto* list = experiment ? dynamic_cast<const VTStimList*>(experiment->LookupElementByTypeAndID(
                                            ElementType::StimList, std::uint32_t(m_StimListID)))
                                      : nullptr;
        if (!list || itemIndex >= list->GetItemCount()) return stimulus;
        const VTStimListItem& item = list->GetItem(itemIndex);
        stimulus.listItemID = item.id;
        // A file list or a file-based plug-in yields a resolved path; anything else passes the
        // item's text.
        if (list->IsFileList() || EventPlugIn::IsFileBased(m_PlugInID)) {
            stimulus.kind = VTPresentableStimulus::Kind::File;
            stimulus.path = resolve(item.text);
        } else {
            stimulus.kind = VTPresentableStimulus::Kind::Text;
            stimulus.text = item.text;
        }
        return stimulus;
    }

    if (EventPlugIn::IsFileBased(m_PlugInID)) {
        if (m_StimFiles.empty()) return stimulus;
        stimulus.kind = VTPresentableStimulus::Kind::File;
        // An index past the files falls back to the first file. For example, with three files,
        // index 5 presents file 0.
        stimulus.path = resolve(m_StimFiles[itemIndex < m_StimFiles.size() ? itemIndex : 0]);
        return stimulus;
    }
    stimulus.kind = VTPresentableStimulus::Kind::Text;
    stimulus.text = m_StimulusText;
    return stimulus;
}

// Returns -1 when there is no usable limit. A fixed limit of 0 returns 0. A variable limit reads
// level 0 of a TimeLimit variable; any other variable type, a missing variable or a negative value
// gives -1.
int VTEvent::GetTimeLimitMs_OrNegativeOne() const
{
    if (!m_EndTimeLimit) return -1;
    if (m_TimeLimitKind == 0) return m_TimeLimitMs >= 0 ? m_TimeLimitMs : -1;
    VTExperiment* experiment = ExperimentOf(*this, m_Responses);
    if (!experiment || m_TimeLimitVariableID < 0) return -1;
    const auto* variable = dynamic_cast<const VTTrialVariable*>(
        experiment->LookupElementByTypeAndID(ElementType::TrialVariable, std::uint32_t(m_TimeLimitVariableID)));
    if (!variable || variable->GetVariableType() != VariableType::TimeLimit) return -1;
    const auto* level = dynamic_cast<const Orbisk::Var::TimeLimitSingleLevel*>(variable->GetVariable().GetValue(0));
    return level && level->GetMilliseconds() >= 0 ? level->GetMilliseconds() : -1;
}

// Keeps the order of the links and skips links that do not resolve to a VTResponse.
std::vector<VTResponse*> VTEvent::GetAcceptedResponses() const
{
    std::vector<VTResponse*> result;
    VTExperiment* experiment = ExperimentOf(*this, m_Responses);
    if (!experiment) return result;
    for (const auto& link : m_Responses.Entries())
        if (auto* r =
                dynamic_cast<VTResponse*>(experiment->LookupElementByTypeAndID(ElementType::Response, link.elementID)))
            result.push_back(r);
    return result;
}

// Maps a presented item to its correct-response row id. A plain event without tags gives -1. A
// list event without tags gives the item's id. In tag mode, the first tag belonging to
// m_TagSetIDForCorrect gives the id, on the event itself for a plain event or on the item for a
// list event. When nothing is found the result is -1, which then selects the plain-event row if
// one exists.
int VTEvent::PoolRowForItem(std::size_t itemIndex) const
{
    VTExperiment* experiment = ExperimentOf(*this, m_Responses);
    if (!IsListEvent()) {
        if (!IsUsingResponsesBasedOnTags() || !experiment) return -1;
        // A plain event in tag mode: the row of its own tag from the chosen tag set.
        for (const auto& link : m_Tags.Entries()) {
            const auto* tag =
                dynamic_cast<const VTTag*>(experiment->LookupElementByTypeAndID(ElementType::Tag, link.elementID));
            if (tag && int(tag->GetParentTagSetID()) == m_TagSetIDForCorrect) return int(link.elementID);
        }
        return -1;
    }
    const auto* list = experiment ? dynamic_cast<const VTStimList*>(experiment->LookupElementByTypeAndID(
                                        ElementType::StimList, std::uint32_t(m_StimListID)))
                                  : nullptr;
    if (!list || itemIndex >= list->GetItemCount()) return -1;
    const VTStimListItem& item = list->GetItem(itemIndex);
    if (!IsUsingResponsesBasedOnTags()) return int(item.id);
    // Tag mode: the row of the item's tag from the chosen tag set.
    for (std::uint32_t tagID : item.tagIDs) {
        const auto* tag = dynamic_cast<const VTTag*>(experiment->LookupElementByTypeAndID(ElementType::Tag, tagID));
        if (tag && int(tag->GetParentTagSetID()) == m_TagSetIDForCorrect) return int(tagID);
    }
    return -1;
}

int VTEvent::GetCorrectKindForItem(std::size_t itemIndex) const
{
    const VTCorrectResponseRow* row = FindRow(PoolRowForItem(itemIndex));
    return row ? row->kind : CorrectKind::Any;
}

// A null response is never correct. With no row, or kind Any, every response is correct, and None
// rejects all. Any other kind requires the response's id in the chosen list, for example chosen
// {4, 6} accepts response 6 and rejects 5.
bool VTEvent::IsResponseCorrect(const VTResponse* response, std::size_t itemIndex) const
{
    if (!response) return false;
    const VTCorrectResponseRow* row = FindRow(PoolRowForItem(itemIndex));
    if (!row) return true;  // no setting: any response counts as correct
    switch (row->kind) {
        case CorrectKind::Any: return true;
        case CorrectKind::None: return false;
        default:
            return std::find(row->chosenResponseIDs.begin(), row->chosenResponseIDs.end(), response->GetID()) !=
                   row->chosenResponseIDs.end();
    }
}

bool VTEvent::ResponseEndsEvent(const VTResponse* response, std::size_t itemIndex) const
{
    // Only responses the event links can end it. EndAny ends the event whatever the correctness.
    if (!response || m_Responses.GetIndexByID(response->GetID()) < 0) return false;
    if (m_EndAny) return true;
    return m_EndCorrect && IsResponseCorrect(response, itemIndex);
}

// Caches the accepted responses and pointers to the event's rows. The judge must not be used after
// those rows change. For a repeated pool row id, emplace keeps the first row.
VTEventResponseJudge::VTEventResponseJudge(const VTEvent& event)
    : m_Event(event), m_Accepted(event.GetAcceptedResponses())
{
    for (const VTCorrectResponseRow& row : event.m_CorrectRows) m_Rows.emplace(row.poolRowID, &row);
}

std::vector<VTEventResponseJudge::Verdict> VTEventResponseJudge::Judge(std::size_t itemIndex) const
{
    // The row lookup and the chosen-id set are built once per item, not once per response.
    const auto found = m_Rows.find(m_Event.PoolRowForItem(itemIndex));
    const VTCorrectResponseRow* row = found == m_Rows.end() ? nullptr : found->second;
    std::unordered_set<std::uint32_t> chosen;
    if (row && row->kind != CorrectKind::Any && row->kind != CorrectKind::None)
        chosen.insert(row->chosenResponseIDs.begin(), row->chosenResponseIDs.end());
    std::vector<Verdict> verdicts;
    verdicts.reserve(m_Accepted.size());
    for (VTResponse* response : m_Accepted) {
        Verdict verdict;
        verdict.response = response;
        if (row)
            verdict.correct = row->kind == CorrectKind::Any ||
                              (row->kind != CorrectKind::None && chosen.count(response->GetID()) != 0);
        // Every response here is one the event accepts.
        verdict.endsEvent = m_Event.m_EndAny || (m_Event.m_EndCorrect && verdict.correct);
        verdicts.push_back(verdict);
    }
    return verdicts;
}

}  // namespace Vantrel
