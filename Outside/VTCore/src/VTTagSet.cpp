/*
 * Defines tag sets and the tags in them. A set holds ordered links to its tags. AddTag makes a
 * VTTag and puts it in the experiment's tag list right away when the set is the one the experiment
 * holds; otherwise the tag waits in m_PendingTags. Pending tags reach the experiment through
 * HandPendingTagsTo, either when the set is inserted into a list or when the stored set takes over
 * a committed copy's tags. After the hand-over, links that no longer name an existing tag are
 * purged. A tag keeps its set's ID and finds the set through the experiment.
 */
#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>

#include "FieldKinds.h"

namespace Vantrel {

VTTagSet::VTTagSet(VTExperiment* experiment) : VTElementT(ElementType::TagSet, experiment)
{
    SetOwningExperiment(experiment);
}

VTTagSet::VTTagSet(const VTTagSet& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

const ElementFieldTable& VTTagSet::FieldTable()
{
    // The context is bounded to the range TrialContext..EventOrListItemContext.
    static const ElementFieldTable table(&ElementBaseFieldTable(),
                                         ElementMember("context", &VTTagSet::m_TagsetContext,
                                                       Whole<TagsetContext>(TrialContext, EventOrListItemContext)),
                                         ElementMember("tags", &VTTagSet::m_Tags, LinksKind()),
                                         ElementMember("deleteTags", &VTTagSet::m_DeleteTags, BoolKind()));
    return table;
}

bool VTTagSet::IsInItsExperiment() const
{
    VTExperiment* experiment = GetOwningExperiment();
    // True only when the TagSet that the experiment holds under this ID is this very object, and
    // not a copy with the same ID.
    return experiment && experiment->LookupElementByTypeAndID(ElementType::TagSet, GetID()) == this;
}

VTTag* VTTagSet::AddTag(const wxString& name, int position)
{
    VTExperiment* experiment = GetOwningExperiment();
    // A set with no experiment uses the experiment of its tag links instead; with neither, no tag
    // is made.
    if (!experiment) experiment = m_Tags.GetOwningExperiment();
    if (!experiment) return nullptr;
    auto made = std::make_unique<VTTag>(experiment);
    VTTag* tag = made.get();
    tag->SetName(name);
    tag->SetParentTagSetID(GetID());
    if (IsInItsExperiment()) {
        // If the experiment's list refuses the tag, null is returned and the unique_ptr deletes
        // it.
        if (!experiment->GetElementsOfType(ElementType::Tag).AddElement(tag, -1)) return nullptr;
        // The experiment's list now holds the tag, so the unique_ptr gives it up.
        made.release();
    } else {
        m_PendingTags.push_back(std::move(made));
    }
    // The new link always goes last first, and is moved afterwards only if a position was asked
    // for.
    m_Tags.AddChildElement(tag, 0);
    // Move the new link into place when a position inside the set was asked for.
    if (position >= 0 && std::size_t(position) + 1 < m_Tags.Size()) {
        VTUsedElements reordered(m_Tags.GetOwningExperiment(), ElementType::Tag);
        for (unsigned i = 0; i + 1 < m_Tags.Size(); ++i) {
            if (int(i) == position) reordered.AddChildElement(tag, 0);
            reordered.AddChildElement(m_Tags.GetUsedElementPtr(i), m_Tags.GetExtraData(int(i)));
        }
        m_Tags.CopyLinksFrom(reordered);
    }
    return tag;
}

void VTTagSet::HandPendingTagsTo(VTExperiment& experiment, const VTTagSet& holder)
{
    VTElementsList& tags = experiment.GetElementsOfType(ElementType::Tag);
    for (auto& pending : holder.m_PendingTags) {
        // Only tags the set still holds; a tag made and removed again never existed.
        if (m_Tags.GetIndexByID(pending->GetID()) < 0 || tags.LookupElementPtrByID(pending->GetID())) continue;
        pending->SetParentTagSetID(GetID());
        // The pointer is released only when the list accepts the tag; any other pending tag is
        // destroyed by the clear below.
        if (tags.AddElement(pending.get(), -1)) pending.release();
    }
    holder.m_PendingTags.clear();
    // Cached pointers may still name tags that were dropped.
    m_Tags.WipeCleanAllElementPointers();
    m_Tags.RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(false);
}

void VTTagSet::OnInsertedIntoList()
{
    if (VTExperiment* experiment = GetOwningExperiment(); experiment && !m_PendingTags.empty())
        HandPendingTagsTo(*experiment, *this);
}

// The committed copy gives up its new tags: the editor deletes it next.
void VTTagSet::AfterSettingsCommitted(const Minimal_VTElement& source)
{
    if (VTExperiment* experiment = GetOwningExperiment(); experiment && IsInItsExperiment())
        HandPendingTagsTo(*experiment, static_cast<const VTTagSet&>(source));
}

VTTag::VTTag(VTExperiment* experiment) : VTElementT(ElementType::Tag, experiment) {}

VTTag::VTTag(const VTTag& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

const ElementFieldTable& VTTag::FieldTable()
{
    static const ElementFieldTable table(
        &ElementBaseFieldTable(),
        ElementMember("parent", &VTTag::m_ParentID, ReferenceTo<std::uint32_t>(ElementType::TagSet, kNoElementID)));
    return table;
}
VTTagSet* VTTag::GetParentTagset_CallerMustCheckForNull() const
{
    VTExperiment* experiment = GetOwningExperiment();
    // Null when there is no experiment, no parent ID, or when the element found under that ID is
    // not a VTTagSet.
    if (!experiment || m_ParentID == kNoElementID) return nullptr;
    return dynamic_cast<VTTagSet*>(experiment->LookupElementByTypeAndID(ElementType::TagSet, m_ParentID));
}

wxString VTTag::GetLongName_PrependsTagSetNameToTag() const
{
    const VTTagSet* set = GetParentTagset_CallerMustCheckForNull();
    // A tag "Red" in a set "Colour" gives "Colour: Red"; a tag with no set found gives just its
    // name.
    return set ? set->GetName() + wxS(": ") + GetName() : GetName();
}

}  // namespace Vantrel
