/*
 * Estimates the size of a run over the given blocks by feeding counts into a VTRunBudget, and
 * stops at the first addition the budget refuses. CountRunPlan walks each block's used trials and
 * each trial's used events in order, and skips null trials and events. A block or trial pays for
 * its rule links only the first time it is met. Trials and events are charged once per
 * presentation. Measure caches each event's counts and each stimulus list's longest item, so an
 * event or list that is shared is measured only once.
 */
#include "VTRunPlanCount.h"

#include <VTCore/Interface_UsesRules.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTrial.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace Vantrel {

namespace {

// A file's path is resolved against the experiment's folder; path variables may
// lengthen it by this much besides.
constexpr std::uint64_t kResolvedPathSlack = 1024;

// Per-event counts passed to AddEvents for every presentation of the event.
struct EventSize
{
    std::uint64_t acceptedResponses = 0;
    std::uint64_t textCharacters = 0;
};

class Measure
{
public:
    // Returns the cached size for this event object and measures it on the first call. The
    // reference stays valid while the Measure lives, because unordered_map elements stay in place
    // when it grows.
    const EventSize& Of(const VTEvent& event)
    {
        const auto found = m_Events.find(&event);
        if (found != m_Events.end()) return found->second;
        EventSize size;
        const std::vector<VTResponse*> accepted = event.GetAcceptedResponses();
        size.acceptedResponses = accepted.size();
        std::uint64_t characters = event.GetName().length();
        for (const auto& [key, value] : event.GetPlugInSettings()) characters += key.length() + value.length();
        // Each name is copied with its response and into the correct-response column.
        for (const VTResponse* response : accepted) characters += 2 * (response->GetName().length() + 2);
        // The stimulus is copied as the text or path and as the data file's label.
        characters += 2 * LongestStimulus(event);
        size.textCharacters = characters;
        return m_Events.emplace(&event, size).first->second;
    }

private:
    // For a plain event, gives the longer of its stimulus text and path. For a list event, gives
    // its list's longest item text, cached per list, or 0 when the event has no experiment or the
    // list is not found.
    std::uint64_t LongestStimulus(const VTEvent& event)
    {
        if (!event.IsListEvent()) {
            const VTPresentableStimulus stimulus = event.GetStimulusForPresentation(0);
            return std::max(stimulus.text.length(), stimulus.path.length());
        }
        VTExperiment* experiment = event.GetOwningExperiment();
        const VTStimList* list =
            experiment ? experiment->GetStimListIfacePtr(std::uint32_t(event.GetStimListID())) : nullptr;
        if (!list) return 0;
        const auto found = m_Lists.find(list);
        if (found != m_Lists.end()) return found->second;
        std::uint64_t longest = 0;
        for (std::size_t i = 0; i < list->GetItemCount(); ++i)
            longest = std::max<std::uint64_t>(longest, list->GetItem(i).text.length());
        // Items of a file list become paths, so a longest item of 40 in a 60-character folder
        // counts 40 + 60 + 1024 = 1124; an empty list stays 0.
        if (longest != 0 && list->IsFileList())
            longest += experiment->GetDocumentFolder().length() + kResolvedPathSlack;
        return m_Lists.emplace(list, longest).first->second;
    }

    std::unordered_map<const VTEvent*, EventSize> m_Events;
    std::unordered_map<const VTStimList*, std::uint64_t> m_Lists;
};

}  // namespace

VTRunBudget CountRunPlan(const std::vector<VTBlock*>& blocks, const VTPlannedTrialSize& trialSize,
                         const VTRunBudget::Limits& limits)
{
    VTRunBudget budget(limits);
    Measure measure;
    // Addresses of the blocks and trials already charged for rule links.
    std::unordered_set<const void*> linked;
    // Each block and trial keeps one list of its rules, whatever its presentations.
    const auto ruleLinks = [&](Interface_UsesRules& owner, const void* key) {
        // For a repeat, insert's second is false, so the block or trial passes free; otherwise the
        // result is AddRuleLinks' answer.
        return !linked.insert(key).second || budget.AddRuleLinks(owner.GetUsedRules().Size());
    };
    for (VTBlock* block : blocks) {
        // A false from the budget ends the count, and the budget is returned as filled so far.
        if (!ruleLinks(*block, block)) return budget;
        for (unsigned i = 0; i < block->GetNumberOfUsedTrials(); ++i) {
            VTTrial* trial = block->GetUsedTrial(i);
            if (!trial) continue;
            if (!ruleLinks(*trial, trial)) return budget;
            // Each repetition is presented once per item combination of the trial's lists.
            const std::uint64_t combinations = trial->GetReadOnlyReferenceToListAccess().PostExpansionItemCount();
            const std::uint64_t each = trial->GetRepetitions();
            // The product saturates: 3 combinations with 4 repetitions give 12, and a product past
            // UINT64_MAX is held there instead of wrapping.
            const std::uint64_t repetitions = combinations > UINT64_MAX / each ? UINT64_MAX : combinations * each;
            // The label is the trial's name plus the planned label characters.
            if (!budget.AddTrials(repetitions, trialSize.savedVariables,
                                  trial->GetName().length() + trialSize.labelCharacters))
                return budget;
            for (unsigned e = 0; e < trial->GetNumberOfUsedEvents(); ++e) {
                const VTEvent* event = trial->GetUsedEvent(e);
                if (!event) continue;
                const EventSize& size = measure.Of(*event);
                // Events are charged once per presentation of their trial, using the same
                // repetition count.
                if (!budget.AddEvents(repetitions, size.acceptedResponses, size.textCharacters)) return budget;
            }
        }
    }
    return budget;
}

}  // namespace Vantrel
