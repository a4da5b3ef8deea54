/*
 * Decides which sublist of a divided stimulus list one run presents. Choose first finds the
 * leader: the list itself, or the list it is synchronised with, once that partner passes Leader's
 * checks. Draw then checks the leader's sublists and draws an index, keeping it in m_Drawn by
 * leader ID. Every list that follows the same leader therefore gets the same index for the rest of
 * this object's life. Each refusal returns false and leaves a translated message naming the list
 * in `why`.
 */
#include "VTSublistChoice.h"

#include <VTCore/VTExperiment.h>

#include <wx/intl.h>

#include "VTShuffling.h"

namespace Vantrel {

namespace {

// Seed of the sublists drawn once per participant group.
constexpr std::uint32_t kSublistSeed = 0x7375626c;

}  // namespace

bool VTSublistChoice::Leader(const VTStimList& list, const VTStimList*& leader, wxString& why) const
{
    leader = &list;
    // A sync ID of 0 leaves the list as its own leader.
    if (list.GetSyncSenseiID() == 0) return true;
    const VTStimList* partner = m_Experiment.GetStimListIfacePtr(list.GetSyncSenseiID());
    // Only one step of synchronisation is accepted. A partner that is missing, is the list itself,
    // follows another list or is undivided refuses the run.
    if (!partner || partner->GetID() == list.GetID() || partner->GetSyncSenseiID() != 0 ||
        partner->GetSublists().empty()) {
        why = wxString::Format(_("the stimulus list \"%s\" is synchronised with a list (id %u) that is missing, is "
                                 "itself synchronised or has no sublists: the synchronisation failed."),
                               list.GetName(), unsigned(list.GetSyncSenseiID()));
        return false;
    }
    if (partner->GetItemCount() != list.GetItemCount()) {
        why = wxString::Format(_("the stimulus list \"%s\" is synchronised with \"%s\" but has %zu items where it has "
                                 "%zu: synchronised lists need as many items."),
                               list.GetName(), partner->GetName(), list.GetItemCount(), partner->GetItemCount());
        return false;
    }
    leader = partner;
    return true;
}

bool VTSublistChoice::Draw(const VTStimList& leader, std::size_t& index, wxString& why)
{
    // A leader drawn before answers from m_Drawn without being checked again, so followers and
    // repeated calls share one index.
    if (const auto drawn = m_Drawn.find(leader.GetID()); drawn != m_Drawn.end()) {
        index = drawn->second;
        return true;
    }
    const std::size_t count = leader.GetSublists().size();
    if (!VTStimList::SublistCountIsValid(count)) {
        why = wxString::Format(_("the stimulus list \"%s\" has %zu sublists; a list is divided into 2 to 10."),
                               leader.GetName(), count);
        return false;
    }
    if (!leader.SublistSizesAreOk_FinalCountWins()) {
        why = wxString::Format(_("the sublists of the stimulus list \"%s\" add up to more than 100%%."),
                               leader.GetName());
        return false;
    }
    if (leader.NumOfListItemsUsedBySublists() > leader.GetItemCount()) {
        why = wxString::Format(_("the sublists of the stimulus list \"%s\" need %zu items; it has %zu."),
                               leader.GetName(), leader.NumOfListItemsUsedBySublists(), leader.GetItemCount());
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (leader.GetSublistItemCount(i) == 0) {
            why = wxString::Format(_("the sublist \"%s\" of the stimulus list \"%s\" holds no items."),
                                   leader.GetSublists()[i].name, leader.GetName());
            return false;
        }
    switch (leader.GetSublistRandomizationType()) {
        case VTStimList::SublistPerRun: index = RunDraw()(count); break;
        // The group draw is given the group ID, the leader's ID and the fixed seed. The run draw
        // is given neither.
        case VTStimList::SublistPerGroup: index = GroupDraw(m_GroupID, leader.GetID(), kSublistSeed)(count); break;
        default:
            why = wxString::Format(_("the stimulus list \"%s\" chooses its sublist in a way (%d) that a run does not "
                                     "know."),
                                   leader.GetName(), leader.GetSublistRandomizationType());
            return false;
    }
    m_Drawn[leader.GetID()] = index;
    return true;
}

bool VTSublistChoice::Choose(const VTStimList& list, Choice& choice, wxString& why)
{
    choice = Choice();
    const VTStimList* leader = nullptr;
    if (!Leader(list, leader, why)) return false;
    // Leader refuses an undivided partner, so only a list that leads itself arrives here
    // undivided. That list presents all of its items.
    if (leader->GetSublists().empty()) {
        choice.range.count = list.GetItemCount();
        return true;
    }
    std::size_t index = 0;
    if (!Draw(*leader, index, why)) return false;
    // Synchronised lists hold as many items, so the leader's positions are theirs too;
    // the tag is the list's own.
    choice.range = leader->GetSublistItemRange(index);
    // A follower with fewer sublists than the drawn index keeps a null sublist, but it still gets
    // the leader's range.
    if (index < list.GetSublists().size()) choice.sublist = &list.GetSublists()[index];
    return true;
}

}  // namespace Vantrel
