// The item operations the list editors use: summaries, tags, typed text taken in,
// checkpoints and repeated files.
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>

#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace Vantrel {

// Appends to `out` without clearing it; itemValue is the item id. File lists split the path into a
// file name and a folder, while text lists show newlines as spaces on one line.
void VTStimList::GetItemSummaries(std::vector<PublicDataSummaryForListItem>& out) const
{
    const bool files = IsFileList();
    for (const VTStimListItem& item : m_Items) {
        PublicDataSummaryForListItem s;
        s.itemValue = item.id;
        s.secondText = item.text;
        s.duplicateValue = item.duplicationCount;
        if (files) {
            const wxFileName name(item.text);
            s.displayText = name.GetFullName();
            s.folderText = name.GetPath();
            s.pathText = item.text;
        } else {
            s.displayText = item.text;
            s.displayText.Replace(wxS("\n"), wxS(" "));
        }
        out.push_back(s);
    }
}

VTUsedElements VTStimList::GetTagsOfItem(std::uint32_t itemID) const
{
    VTUsedElements tags(GetOwningExperiment(), ElementType::Tag);
    const int index = GetItemIndexByID(itemID);
    // An unknown item id gives an empty tag list.
    if (index < 0) return tags;
    // Links are added by ID, then resolved in one pass.
    for (std::uint32_t tagID : m_Items[std::size_t(index)].tagIDs) tags.AppendLinkForLoading(tagID, 0);
    tags.RefreshAllElementPointers();
    return tags;
}

bool VTStimList::TagListItemWithThisTag(std::uint32_t itemID, const VTElement* tag)
{
    const auto* t = dynamic_cast<const VTTag*>(tag);
    const int index = GetItemIndexByID(itemID);
    // Fails when `tag` is not a VTTag or the item id is unknown.
    if (!t || index < 0) return false;
    // A working copy has no experiment of its own; the tag knows its experiment.
    const VTExperiment* experiment = GetOwningExperiment() ? GetOwningExperiment() : t->GetOwningExperiment();
    std::vector<std::uint32_t>& ids = m_Items[std::size_t(index)].tagIDs;
    // One tag per set: the set's other tag gives way.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](std::uint32_t id) {
                                 // The same tag is removed as well, so it is never listed twice.
                                 // For example, tags {3, 7} with 7 in set 2, given tag 9 of set 2,
                                 // become {3, 9}.
                                 return id == t->GetID() ||
                                        (experiment && std::uint32_t(experiment->GetParentIdFromTagId(int(id))) ==
                                                           t->GetParentTagSetID());
                             }),
              ids.end());
    ids.push_back(t->GetID());
    return true;
}

void VTStimList::ReconcileItemsAgainstTokenSequence(wxStringTokenizer& tokens)
{
    std::multimap<wxString, std::size_t> unused;
    // A multimap keeps items that share a text, so each token uses up one matching item, in the
    // map's order for equal keys.
    for (std::size_t i = 0; i < m_Items.size(); ++i) unused.emplace(m_Items[i].text, i);
    std::vector<VTStimListItem> kept;
    std::vector<std::size_t> fresh;  // positions in `kept` of tokens that need an id
    // Tokens set the new order. A token that matches an unused item keeps that item with its id
    // and tags; any other token becomes a new item with no id yet. Items whose text matches no
    // token are dropped. For example, items a(1) and b(2) with tokens b, c, b give b(2), then c
    // and b as new items.
    while (tokens.HasMoreTokens()) {
        const wxString token = tokens.GetNextToken();
        auto match = unused.find(token);
        if (match != unused.end()) {
            kept.push_back(m_Items[match->second]);
            unused.erase(match);
        } else {
            VTStimListItem item;
            item.text = token;
            fresh.push_back(kept.size());
            kept.push_back(item);
        }
    }
    // New ids are taken with the surviving items' ids in use, so none repeats; the ids
    // in use are kept in a set, so a long text takes one look-up per item.
    std::unordered_set<std::uint32_t> taken;
    taken.reserve(kept.size());
    for (const VTStimListItem& item : kept)
        if (item.id != 0) taken.insert(item.id);
    for (std::size_t position : fresh) kept[position].id = TakeFreeItemID(taken);
    m_Items = std::move(kept);
    // Dropped items can leave event rows behind, so those are pruned.
    ForgetRowsOfRemovedItems();
}

std::shared_ptr<VTStimList::OpaqueSafeCopyAllItems> VTStimList::GetOpaqueCheckpointForPossibleLaterRestoration() const
{
    auto copy = std::make_shared<OpaqueSafeCopyAllItems>();
    // The checkpoint holds the items and the id counter, and nothing else.
    copy->m_Items = m_Items;
    copy->m_NextItemID = m_NextItemID;
    return copy;
}

void VTStimList::RestoreListContentToPriorCheckpoint(const OpaqueSafeCopyAllItems& checkpoint)
{
    m_Items = checkpoint.m_Items;
    // Ids handed out since the checkpoint stay used.
    m_NextItemID = std::max(m_NextItemID, checkpoint.m_NextItemID);
    // Raises the counter past every restored item id as well.
    AfterFieldsRead();
    ForgetRowsOfRemovedItems();
}

void VTStimList::RecalculateDuplicationCountsOnEachItem(std::nullptr_t,
                                                        const std::function<bool(std::size_t, std::size_t)>& progress)
{
    // Texts are counted by their exact UTF-8 form, so three items of "x" each get a count of 2.
    std::unordered_map<std::string, std::uint64_t> counts;
    for (const VTStimListItem& item : m_Items) ++counts[std::string(item.text.utf8_str())];
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        // When `progress` returns false, the loop stops: earlier items keep their new counts, and
        // later items keep their old ones.
        if (progress && !progress(i, m_Items.size())) return;
        m_Items[i].duplicationCount = counts[std::string(m_Items[i].text.utf8_str())] - 1;
    }
}

// Returns the indices of the given paths whose text exactly matches some item's text. The lookup
// is a hash set, so it does not rely on the paths being sorted.
std::set<std::size_t>
VTStimList::WhichIndicesInTheGivenArrayDuplicateCurrentListContent(const std::vector<wxString>& sortedPaths) const
{
    std::unordered_set<std::string> present;
    for (const VTStimListItem& item : m_Items) present.insert(std::string(item.text.utf8_str()));
    std::set<std::size_t> found;
    for (std::size_t i = 0; i < sortedPaths.size(); ++i)
        if (present.count(std::string(sortedPaths[i].utf8_str())) != 0) found.insert(i);
    return found;
}

}  // namespace Vantrel
