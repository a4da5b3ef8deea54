/*
 * Holds a stimulus list: items with their own nonzero ids, text and tag ids, plus optional
 * sublists and the ID of a partner list whose sublists it follows. The field table drives reading
 * and writing, description and reference visiting through the ItemsKind and SublistsKind structs.
 * m_NextItemID is the counter for new ids: NoteItemID raises it past ids that are read or added,
 * and TakeFreeItemID hands out ids that are not in a given taken set. Methods that can drop items
 * call ForgetRowsOfRemovedItems, so events using this list prune their responses. Committing
 * settings also resyncs sublists across the experiment.
 */
#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>

#include "FieldKinds.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTExperiment.h>

#include <wx/intl.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace Vantrel {

VTStimList::VTStimList(VTExperiment* experiment) : VTElementT(ElementType::StimList, experiment) {}

VTStimList::VTStimList(const VTStimList& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

namespace {

// The items: {"id", "text", "tags": [tag ids]}; ids unique within the list, never 0.
struct ItemsKind : PlainKind<std::vector<VTStimListItem>>
{
    using Items = std::vector<VTStimListItem>;

    // Each item's tags are a list of Tag element ids, handled by the shared id-list kind in every
    // operation.
    static IdListKind Tags() { return IdsOf(ElementType::Tag); }
    // Each item becomes one JSON object; its tag ids go under "tags" in the id-list kind's own
    // format.
    void Write(const Items& items, QJsonObject& o, const char* key) const
    {
        o[QLatin1String(key)] = JsonArrayOf(items, [](const VTStimListItem& item) {
            QJsonObject i{{"id", qint64(item.id)}, {"text", DocumentTextValue(item.text)}};
            Tags().Write(item.tagIDs, i, "tags");
            return i;
        });
    }
    // A missing key leaves the items as they are. New items are built in `read` and swapped in
    // only after every entry passes, so a failure partway keeps the old items.
    void Read(Items& items, JsonFieldReader& f, const char* key) const
    {
        if (!f.Has(key)) return;
        std::vector<JsonFieldReader> entries = f.Objects(key, _("a list item"));
        // Each item is made in place and its text read into it: a long text is copied once.
        Items read;
        read.reserve(entries.size());
        std::unordered_set<std::uint32_t> ids;
        for (JsonFieldReader& r : entries) {
            VTStimListItem& item = read.emplace_back();
            // The id is bounded to 1..kMaxElementID, with 0 as the fallback; a missing id is
            // caught by the Has check below rather than here.
            item.id = std::uint32_t(r.Int("id", 0, 1, kMaxElementID));
            r.Text("text", item.text);
            item.tagIDs = r.IDs("tags");
            // Once the entry reader fails, reading stops before the swap, and the field keeps its
            // old items.
            if (!r.Ok()) return;
            // A missing id, or an id already seen, fails the whole field: ids 3, 5, 3 fail at the
            // third entry.
            if (!r.Has("id") || !ids.insert(item.id).second) {
                f.Fail(_("every list item needs its own id"));
                return;
            }
        }
        if (f.Ok()) items.swap(read);
    }
    std::string Describe(const Items& items) const
    {
        std::string s;
        for (const auto& item : items)
            s += std::to_string(item.id) + DescribeText(item.text) + Tags().Describe(item.tagIDs) + " ";
        return "[" + s + "]";
    }
    void VisitReferences(Items& items, const ReferenceVisitor& visit) const
    {
        for (auto& item : items) Tags().VisitReferences(item.tagIDs, visit);
    }
    // Appends one item whose id is one past the largest: items with ids 2 and 7 gain item 8, with
    // text "item 8" and changed tags.
    void MakeDifferent(Items& items, const ElementIdSource& ids) const
    {
        VTStimListItem item;
        for (const auto& i : items) item.id = std::max(item.id, i.id);
        ++item.id;
        item.text = wxString::Format(wxS("item %u"), unsigned(item.id));
        Tags().MakeDifferent(item.tagIDs, ids);
        items.push_back(item);
    }
};

// The sublists: {"name", "share" (hundredths of a percent), "tag"}; none, or 2 to 10.
struct SublistsKind : PlainKind<std::vector<VTSublist>>
{
    using Sublists = std::vector<VTSublist>;

    // Each sublist carries a single Tag reference, with 0 as the value given to the reference
    // kind.
    static ReferenceKind<std::uint32_t> Tag() { return ReferenceTo<std::uint32_t>(ElementType::Tag, 0); }
    void Write(const Sublists& sublists, QJsonObject& o, const char* key) const
    {
        o[QLatin1String(key)] = JsonArrayOf(sublists, [](const VTSublist& s) {
            QJsonObject j{{"name", ToQtString(s.name)}, {"share", qint64(s.shareHundredths)}};
            Tag().Write(s.tagID, j, "tag");
            return j;
        });
    }
    // A missing key leaves the sublists unchanged. Each share is bounded to
    // 0..kWholeListHundredths, the count is checked only after every entry is read, and the
    // sublists are replaced only on success.
    void Read(Sublists& sublists, JsonFieldReader& f, const char* key) const
    {
        if (!f.Has(key)) return;
        Sublists read;
        for (JsonFieldReader& r : f.Objects(key, _("a sublist"))) {
            VTSublist s;
            s.name = r.String("name");
            s.shareHundredths = std::uint32_t(r.Int("share", 0, 0, VTStimList::kWholeListHundredths));
            Tag().Read(s.tagID, r, "tag");
            if (!r.Ok()) return;
            read.push_back(s);
        }
        if (!VTStimList::SublistCountIsValid(read.size())) {
            f.Fail(_("a stimulus list is divided into 2 to 10 sublists"));
            return;
        }
        if (f.Ok()) sublists = read;
    }
    std::string Describe(const Sublists& sublists) const
    {
        std::string s;
        for (const auto& sub : sublists)
            s += DescribeText(sub.name) + "/" + std::to_string(sub.shareHundredths) + "/" + std::to_string(sub.tagID) +
                 " ";
        return "[" + s + "]";
    }
    void VisitReferences(Sublists& sublists, const ReferenceVisitor& visit) const
    {
        for (auto& s : sublists) Tag().VisitReferences(s.tagID, visit);
    }
    // At or above the maximum count the list is cleared first, then padded with default sublists
    // up to kMinSublists before one is appended. For an empty list with a minimum of 2, the
    // appended one is "SubList 3" with a 2500 share, which is 25%.
    void MakeDifferent(Sublists& sublists, const ElementIdSource& ids) const
    {
        if (sublists.size() >= VTStimList::kMaxSublists) sublists.clear();
        while (sublists.size() < VTStimList::kMinSublists) sublists.push_back({});
        VTSublist s;
        s.name = wxString::Format(wxS("SubList %zu"), sublists.size() + 1);
        s.shareHundredths = 2500;
        Tag().MakeDifferent(s.tagID, ids);
        sublists.push_back(s);
    }
};

}  // namespace

// Each field's kind sets its JSON key and its range. nextItemID is bounded to 1..kMaxElementID,
// and syncPartner is a reference to another StimList element.
const ElementFieldTable& VTStimList::FieldTable()
{
    static const ElementFieldTable table(
        &ElementBaseFieldTable(), ElementMember("plugInID", &VTStimList::m_PlugInID, Whole<int>()),
        ElementMember("description", &VTStimList::m_Description, TextKind()),
        ElementMember("items", &VTStimList::m_Items, ItemsKind()),
        ElementMember("nextItemID", &VTStimList::m_NextItemID, Whole<std::uint32_t>(1, kMaxElementID)),
        ElementMember("sublists", &VTStimList::m_Sublists, SublistsKind()),
        // Kept as stored; a run refuses a code it does not know.
        ElementMember("sublistRandomization", &VTStimList::m_SublistRandomization, Whole<int>()),
        ElementMember("syncPartner", &VTStimList::m_SyncPartnerID,
                      ReferenceTo<std::uint32_t>(ElementType::StimList, 0)));
    return table;
}

void VTStimList::AfterFieldsRead()
{
    // Runs after reading, so a stored nextItemID smaller than an item id that is present can never
    // hand out that id again.
    for (const auto& item : m_Items) NoteItemID(item.id);
}

// The counter stays within the ids a document may hold: past the largest id it stays
// at the top, and AddTextItem looks for a free id from there.
void VTStimList::NoteItemID(std::uint32_t id)
{
    // For example, a counter of 4 with id 9 becomes 10, while id 2 leaves it at 4. An id at
    // kMaxElementID leaves the counter at kMaxElementID.
    m_NextItemID = std::min(std::max(m_NextItemID, id + 1), kMaxElementID);
}

void VTStimList::AfterSettingsCommitted(const Minimal_VTElement&)
{
    // Events are pruned before the sublists are resynced.
    ForgetRowsOfRemovedItems();
    ResyncSublistsOfTheExperiment();
}

void VTStimList::ForgetRowsOfRemovedItems()
{
    VTExperiment* experiment = GetOwningExperiment();
    // Only the list that the experiment holds under this ID acts; a working copy, or a list with
    // no experiment, returns at once.
    if (!experiment || experiment->GetStimListIfacePtr(GetID()) != this) return;
    // Every event whose list ID is this list refreshes and prunes its pool-based responses.
    VTElementsList& events = experiment->GetReadOnlyElementsOfType(ElementType::Event);
    for (std::size_t i = 0; i < events.Size(); ++i)
        if (auto* event = dynamic_cast<VTEvent*>(events[i]); event && event->GetStimListID() == int(GetID()))
            event->RefreshAndPruneResponsesIfTheyArePoolBased(false);
}

void VTStimList::RemoveAndDestroyAllItems()
{
    // Clearing the items also prunes the event rows that were keyed to them.
    m_Items.clear();
    ForgetRowsOfRemovedItems();
}

bool VTStimList::IsFileList() const { return EventPlugIn::IsFileBased(m_PlugInID); }

std::uint32_t VTStimList::TakeFreeItemID(std::unordered_set<std::uint32_t>& taken)
{
    // Ids count upwards; at the top, the first free one is taken.
    if (m_NextItemID == 0 || m_NextItemID > kMaxElementID) m_NextItemID = 1;
    while (taken.count(m_NextItemID) != 0) m_NextItemID = m_NextItemID >= kMaxElementID ? 1 : m_NextItemID + 1;
    const std::uint32_t id = m_NextItemID;
    // The id goes into `taken` right away, so later calls in the same batch skip it.
    taken.insert(id);
    // At the top the counter stays put, so the next call checks kMaxElementID again and wraps
    // through the loop if it is taken.
    if (m_NextItemID < kMaxElementID) ++m_NextItemID;
    return id;
}

std::unordered_set<std::uint32_t> VTStimList::ItemIDsInUse() const
{
    std::unordered_set<std::uint32_t> ids;
    ids.reserve(m_Items.size());
    for (const auto& item : m_Items) ids.insert(item.id);
    return ids;
}

std::uint32_t VTStimList::AddTextItem(const wxString& text)
{
    AddTextItems({text});
    return m_Items.back().id;
}

void VTStimList::AddTextItems(const std::vector<wxString>& texts)
{
    // The set of ids in use is built once for the whole batch, and each new id is added to it, so
    // the texts get distinct ids without scanning the items again.
    std::unordered_set<std::uint32_t> taken = ItemIDsInUse();
    m_Items.reserve(m_Items.size() + texts.size());
    for (const wxString& text : texts) {
        VTStimListItem item;
        item.id = TakeFreeItemID(taken);
        item.text = text;
        m_Items.push_back(item);
    }
}

// A file item is stored as its path text, through the same path as a text item.
std::uint32_t VTStimList::AddFileItem(const wxString& path) { return AddTextItem(path); }

bool VTStimList::AddItemWithID(const VTStimListItem& item)
{
    // Rejects id 0, an id above kMaxElementID, or an id some item already has; in each case the
    // list is left unchanged.
    if (item.id == 0 || item.id > kMaxElementID || GetItemIndexByID(item.id) >= 0) return false;
    m_Items.push_back(item);
    NoteItemID(item.id);
    return true;
}

bool VTStimList::SetItems(const std::vector<VTStimListItem>& items)
{
    std::unordered_set<std::uint32_t> ids;
    // Every id is checked before anything changes, so {1, 4, 1} returns false and keeps the
    // current items.
    for (const auto& item : items)
        if (item.id == 0 || item.id > kMaxElementID || !ids.insert(item.id).second) return false;
    m_Items = items;
    // Ids of removed items stay used, so nothing keyed to them can come back.
    AfterFieldsRead();
    ForgetRowsOfRemovedItems();
    return true;
}

// Works by position and changes only the text; the id and tags stay, and no event is pruned.
bool VTStimList::ChangeTextItemAtPosition(unsigned long pos, const wxString& text)
{
    if (pos >= m_Items.size()) return false;
    m_Items[pos].text = text;
    return true;
}

bool VTStimList::RemoveAndDestroyItemAtPosition(std::size_t pos)
{
    if (pos >= m_Items.size()) return false;
    // The later items move up one position but keep their ids.
    m_Items.erase(m_Items.begin() + long(pos));
    ForgetRowsOfRemovedItems();
    return true;
}

bool VTStimList::SwapItems(std::size_t a, std::size_t b)
{
    if (a >= m_Items.size() || b >= m_Items.size()) return false;
    // Ids travel with their items, so only the order changes.
    std::swap(m_Items[a], m_Items[b]);
    return true;
}

bool VTStimList::SetItemTagIDs(std::size_t pos, const std::vector<std::uint32_t>& tagIDs)
{
    if (pos >= m_Items.size()) return false;
    m_Items[pos].tagIDs = tagIDs;
    return true;
}

int VTStimList::GetItemIndexByID(std::uint32_t id) const
{
    // A linear search in list order; an unknown id gives -1.
    for (std::size_t i = 0; i < m_Items.size(); ++i)
        if (m_Items[i].id == id) return int(i);
    return -1;
}

}  // namespace Vantrel
