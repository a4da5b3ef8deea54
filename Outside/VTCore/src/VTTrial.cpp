/*
 * Defines the trial element. Its field table starts from RuleUsingFieldTable, so a trial carries
 * rules and a "when to present" predicate along with links to its events and tags and its run
 * settings. GetUsedStimListIDs walks the event links to find the lists used by list events.
 * GetReadOnlyReferenceToListAccess passes those lists' sizes, in the same order, with the shuffle
 * and access settings to a ListAccessHelper.
 */
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTrial.h>

#include <algorithm>

#include "FieldKinds.h"

namespace Vantrel {

VTTrial::VTTrial(VTExperiment* experiment) : VTElementT(ElementType::Trial, experiment)
{
    SetOwningExperiment(experiment);
}

VTTrial::VTTrial(const VTTrial& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

const ElementFieldTable& VTTrial::FieldTable()
{
    // The repetitions field is bounded to 1..100000, and startPeriodMs is never negative.
    static const ElementFieldTable table(
        &RuleUsingFieldTable(), ElementMember("events", &VTTrial::m_Events, LinksKind()),
        ElementMember("tags", &VTTrial::m_Tags, LinksKind()),
        ElementMember("trialSync", &VTTrial::m_TrialSync, BoolKind()),
        ElementMember("startPeriodMs", &VTTrial::m_StartPeriodMs, Whole<int>(0, INT_MAX)),
        ElementMember("randomizeEvents", &VTTrial::m_RandomizeEvents, BoolKind()),
        ElementMember("randomizeWhen", &VTTrial::m_RandomizeWhen, Whole<int>()),
        ElementMember("excludeFirstEvent", &VTTrial::m_ExcludeFirstEventFromRandomization, BoolKind()),
        ElementMember("excludeLastEvent", &VTTrial::m_ExcludeLastEventFromRandomization, BoolKind()),
        ElementMember("newLevelOnRestart", &VTTrial::m_GetNewLevelOnRestart, BoolKind()),
        ElementMember("limitRepeatsDueToFeedback", &VTTrial::m_LimitRepeats, BoolKind()),
        ElementMember("repeatsDueToFeedbackLimit", &VTTrial::m_RepeatLimit, Whole<unsigned>(0, UINT_MAX)),
        ElementMember("listShuffleWhen", &VTTrial::m_ListShuffleWhen, Whole<int>()),
        ElementMember("listAccessType", &VTTrial::m_ListAccessType, Whole<int>()),
        ElementMember("repetitions", &VTTrial::m_Repetitions, Whole<unsigned>(1, 100000)));
    return table;
}

// Appends a link to the event, with 0 as its extra data.
bool VTTrial::AddUsedEvent(VTEvent* event) { return m_Events.AddChildElement(event, 0); }

std::vector<std::uint32_t> VTTrial::GetUsedStimListIDs() const
{
    std::vector<std::uint32_t> ids;
    auto& events = const_cast<VTUsedElements&>(m_Events);  // resolving a link changes nothing stored
    for (unsigned i = 0; i < events.Size(); ++i) {
        const auto* event = dynamic_cast<const VTEvent*>(events.GetUsedElementPtr(i));
        if (!event || !event->IsListEvent()) continue;
        // Events that are not list events, or not VTEvents, are skipped. Each list ID appears
        // once, in the order first seen: events on lists 4, 2, 4 give {4, 2}.
        const auto id = std::uint32_t(event->GetStimListID());
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

ListAccessHelper VTTrial::GetReadOnlyReferenceToListAccess() const
{
    std::vector<std::uint64_t> sizes;
    VTExperiment* experiment = GetOwningExperiment();
    // One size for each used list ID, in the same order; a list that cannot be found, or a missing
    // experiment, gives a size of 0.
    for (std::uint32_t id : GetUsedStimListIDs()) {
        const VTStimList* list = experiment ? experiment->GetStimListIfacePtr(id) : nullptr;
        sizes.push_back(list ? list->GetItemCount() : 0);
    }
    return ListAccessHelper(m_ListShuffleWhen, m_ListAccessType, std::move(sizes));
}

VTEvent* VTTrial::GetUsedEvent(unsigned i)
{
    // Null for an index past the end, or for a link that does not resolve to a VTEvent.
    return i < m_Events.Size() ? dynamic_cast<VTEvent*>(m_Events.GetUsedElementPtr(i)) : nullptr;
}

}  // namespace Vantrel
