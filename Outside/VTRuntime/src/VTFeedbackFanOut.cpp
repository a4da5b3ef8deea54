#include "VTFeedbackFanOut.h"

#include <wx/intl.h>

#include <VTCore/RuleCodes.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTFeedback.h>
#include <NonPersistentHelpers/VTElementsList.h>

#include <map>
#include <set>

namespace Vantrel {

namespace {

// The events each feedback of `event` presents, by feedback, in the set's order.
std::vector<std::vector<int>> PresentedByFeedbacks(const VTEvent& event)
{
    std::vector<std::vector<int>> presented;
    const VTFeedbackSet& set = event.GetFeedbackSet();
    for (std::size_t i = 0; i < set.Size(); ++i) {
        presented.emplace_back();
        for (const OrderFormForActionCreation& form : set[i]->GetActionList().GetForms())
            if (form.actionType == RuleCode::ActionPresentEvent) presented.back().push_back(form.target);
    }
    return presented;
}

}  // namespace

wxString FeedbackFanOut(VTExperiment& experiment, const std::vector<VTPlannedEvent>& ruleEvents)
{
    VTElementsList& events = experiment.GetElementsOfType(ElementType::Event);
    // The events the feedback of each presents, among those rules and feedback present.
    std::map<int, const VTEvent*> byID;
    for (const VTPlannedEvent& planned : ruleEvents)
        if (planned.feedbacks.size())
            if (const auto* event =
                    dynamic_cast<const VTEvent*>(events.LookupElementPtrByID(std::uint32_t(planned.eventID))))
                byID[planned.eventID] = event;
    std::map<int, std::set<int>> next;
    for (const auto& [id, event] : byID)
        for (const std::vector<int>& targets : PresentedByFeedbacks(*event))
            next[id].insert(targets.begin(), targets.end());
    // Which events lead back to which (each event reaches itself).
    const auto reaches = [&next](int from, int to) {
        std::set<int> seen{from};
        std::vector<int> open{from};
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            if (at == to) return true;
            for (int n : next[at])
                if (seen.insert(n).second) open.push_back(n);
        }
        return false;
    };
    for (const auto& [id, event] : byID) {
        const VTFeedbackSet& set = event->GetFeedbackSet();
        const std::vector<std::vector<int>> presented = PresentedByFeedbacks(*event);
        for (std::size_t f = 0; f < presented.size(); ++f) {
            int back = 0;
            for (int target : presented[f]) back += reaches(target, id) ? 1 : 0;
            if (back < 2) continue;
            wxString label;
            set[f]->BuildString(label);
            return wxString::Format(_("the feedback \"%s\" of the event \"%s\" presents events that lead back to "
                                      "it %d times: each of its presentations would add more events to come than it "
                                      "takes, without end."),
                                    label, event->GetName(), back);
        }
    }
    return wxString();
}

}  // namespace Vantrel
