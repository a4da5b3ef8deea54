// The event editor's view of an event's correct-response settings: one entry per
// row of the current pool, the check for rows where no response could be correct,
// and their clean-up.

#include "EventCorrectResponsePool.h"

#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>

#include <wx/intl.h>

#include <algorithm>

namespace Vantrel {

namespace {

// An editor's working copy belongs to no experiment; its links still know it.
VTExperiment* ExperimentReachedBy(const VTEvent& event)
{
    // Uses the event's own experiment first, then the owner of its used-response collection; both
    // may be null, and every caller in this file copes with a null result.
    return event.GetOwningExperiment() ? event.GetOwningExperiment() : event.GetUsedResponses().GetOwningExperiment();
}

}  // namespace

// Returns the pool row IDs: tag IDs from the event's correct-response tag set, list item IDs from
// its stim list, or the single row -1 for a plain event. If no experiment can be reached, or the
// set or list is not found, the pool is empty. Rows stored for IDs outside this pool are neither
// summarised nor cleaned up.
std::vector<int> CurrentCorrectResponsePool(const VTEvent& event)
{
    std::vector<int> pool;
    VTExperiment* experiment = ExperimentReachedBy(event);
    if (event.IsUsingResponsesBasedOnTags()) {
        // The cast gives null when the ID names an element that is not a tag set, so the pool
        // stays empty.
        const auto* set = experiment
                              ? dynamic_cast<const VTTagSet*>(experiment->LookupElementByTypeAndID(
                                    ElementType::TagSet, std::uint32_t(event.GetTagSetIDUsedForCorrectResponses())))
                              : nullptr;
        if (set)
            for (const auto& link : set->GetCollectionOfUsedTags_deprecated().Entries())
                pool.push_back(int(link.elementID));
    } else if (event.IsListEvent()) {
        if (const VTStimList* list =
                experiment ? experiment->GetStimListIfacePtr(std::uint32_t(event.GetStimListID())) : nullptr)
            for (const auto& item : list->GetItems()) pool.push_back(int(item.id));
    } else {
        pool.push_back(-1);
    }
    return pool;
}

namespace {

// A row asking for chosen responses of which none exists any more accepts nothing.
bool NoResponseCanBeCorrect(const VTExperiment* experiment, const ScoreTypeAndChosenResponsesForGUI& row)
{
    // Only rows of kind Chosen can be dead.
    if (row.kind != CorrectKind::Chosen) return false;
    // An empty chosen list makes none_of true, so the row counts. With no experiment every ID
    // counts as present, so only an empty list is flagged. For example, IDs {4, 9} with only
    // response 9 still in the experiment are not flagged.
    return std::none_of(row.chosenResponseIDs.begin(), row.chosenResponseIDs.end(), [&](std::int32_t id) {
        return !experiment || experiment->LookupElementByTypeAndID(ElementType::Response, std::uint32_t(id));
    });
}

}  // namespace

// Entries come in pool order. A pool row with no stored row keeps the struct's default kind and an
// empty chosen list.
std::vector<std::shared_ptr<ScoreTypeAndChosenResponsesForGUI>> VTEvent::GetSummaryInformationForEventEditorGUI() const
{
    std::vector<std::shared_ptr<ScoreTypeAndChosenResponsesForGUI>> summary;
    for (int poolRowID : CurrentCorrectResponsePool(*this)) {
        auto entry = std::make_shared<ScoreTypeAndChosenResponsesForGUI>();
        entry->poolRowID = poolRowID;
        if (const VTCorrectResponseRow* row = FindRow(poolRowID)) {
            entry->kind = row->kind;
            entry->chosenResponseIDs.assign(row->chosenResponseIDs.begin(), row->chosenResponseIDs.end());
        }
        summary.push_back(entry);
    }
    return summary;
}

// Counts dead rows over the summary. Returns true when at least one exists and fills message for
// tag- or list-based events; for other bases it empties message.
bool VTEvent::CorrectResponseProblemsExistThatMeritWarningTheUser(wxString& message) const
{
    const VTExperiment* experiment = ExperimentReachedBy(*this);
    unsigned rows = 0;
    for (const auto& entry : GetSummaryInformationForEventEditorGUI())
        if (NoResponseCanBeCorrect(experiment, *entry)) ++rows;
    // When nothing is wrong, message is left exactly as the caller passed it.
    if (rows == 0) return false;
    // A plain event has one row: the default text says all there is to say.
    if (GetResponsesBasis() == ElementType::Tag)
        message = wxString::Format(_("No response is selected for %u of the tags whose correct response is "
                                     "\"One or more of the following:\"."),
                                   rows);
    else if (GetResponsesBasis() == ElementType::StimList)
        message = wxString::Format(_("No response is selected for %u of the list items whose correct response is "
                                     "\"One or more of the following:\"."),
                                   rows);
    else
        message.clear();
    return true;
}

// Sets every dead row back to Any with no chosen responses. These are the rows the warning above
// counts, because both use the same summary and the same check.
void VTEvent::CleanUpResponseSettingsToPreventFreezingAtRuntime()
{
    const VTExperiment* experiment = ExperimentReachedBy(*this);
    // The summary entries are copies, so editing the stored rows inside the loop does not change
    // what is being iterated.
    for (const auto& entry : GetSummaryInformationForEventEditorGUI()) {
        if (!NoResponseCanBeCorrect(experiment, *entry)) continue;
        if (VTCorrectResponseRow* row = FindRow(entry->poolRowID)) {
            row->kind = CorrectKind::Any;
            row->chosenResponseIDs.clear();
        }
    }
}

}  // namespace Vantrel
