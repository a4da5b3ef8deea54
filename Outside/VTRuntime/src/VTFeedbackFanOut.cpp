#include "VTFeedbackFanOut.h"

#include <wx/intl.h>

#include <VTCore/RuleCodes.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTFeedback.h>
#include <NonPersistentHelpers/VTElementsList.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>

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

// An event whose feedback presents events, with what each of its feedbacks presents.
struct Presenter
{
    int id;
    const VTEvent* event;
    std::vector<std::vector<int>> presented;
};

// The strongly connected part of the feedback graph each presenter belongs to, by its
// index: two events share one when each leads to the other. One depth-first walk
// (Tarjan's), kept on a stack of its own so that a long chain cannot overflow the call
// stack.
std::vector<std::size_t> CyclesOf(const std::vector<std::vector<std::size_t>>& next)
{
    constexpr std::size_t kUnseen = std::size_t(-1);
    const std::size_t count = next.size();
    std::vector<std::size_t> order(count, kUnseen), low(count, 0), part(count, kUnseen);
    std::vector<std::size_t> open;  // visited, not yet given a part
    struct Frame
    {
        std::size_t node, edge;
    };
    std::vector<Frame> walk;
    std::size_t visited = 0, parts = 0;
    for (std::size_t root = 0; root < count; ++root) {
        if (order[root] != kUnseen) continue;
        order[root] = low[root] = visited++;
        open.push_back(root);
        walk.push_back({root, 0});
        while (!walk.empty()) {
            Frame& frame = walk.back();
            const std::size_t at = frame.node;
            if (frame.edge < next[at].size()) {
                const std::size_t to = next[at][frame.edge++];
                if (order[to] == kUnseen) {
                    order[to] = low[to] = visited++;
                    open.push_back(to);
                    walk.push_back({to, 0});
                } else if (part[to] == kUnseen) {
                    low[at] = std::min(low[at], order[to]);
                }
                continue;
            }
            walk.pop_back();
            if (!walk.empty()) low[walk.back().node] = std::min(low[walk.back().node], low[at]);
            if (low[at] != order[at]) continue;
            for (std::size_t member = kUnseen; member != at;) {
                member = open.back();
                open.pop_back();
                part[member] = parts;
            }
            ++parts;
        }
    }
    return part;
}

}  // namespace

wxString FeedbackFanOut(VTExperiment& experiment, const std::vector<VTPlannedEvent>& ruleEvents)
{
    VTElementsList& events = experiment.GetElementsOfType(ElementType::Event);
    // The events the feedback of each presents, among those rules and feedback present,
    // by id.
    std::vector<Presenter> presenters;
    for (const VTPlannedEvent& planned : ruleEvents)
        if (planned.feedbacks.size())
            if (const auto* event =
                    dynamic_cast<const VTEvent*>(events.LookupElementPtrByID(std::uint32_t(planned.eventID))))
                presenters.push_back({planned.eventID, event, {}});
    std::sort(presenters.begin(), presenters.end(), [](const Presenter& a, const Presenter& b) { return a.id < b.id; });
    presenters.erase(std::unique(presenters.begin(), presenters.end(),
                                 [](const Presenter& a, const Presenter& b) { return a.id == b.id; }),
                     presenters.end());
    std::unordered_map<int, std::size_t> indexOf;
    for (std::size_t i = 0; i < presenters.size(); ++i) {
        presenters[i].presented = PresentedByFeedbacks(*presenters[i].event);
        indexOf.emplace(presenters[i].id, i);
    }
    // Only presenters lead on: an event without feedback ends its path.
    std::vector<std::vector<std::size_t>> next(presenters.size());
    for (std::size_t i = 0; i < presenters.size(); ++i)
        for (const std::vector<int>& targets : presenters[i].presented)
            for (int target : targets)
                if (const auto found = indexOf.find(target); found != indexOf.end()) next[i].push_back(found->second);
    // A target leads back to the event that presents it exactly when both lie on one
    // cycle (the event leads to the target through that feedback), or the target is
    // the event itself.
    const std::vector<std::size_t> part = CyclesOf(next);
    for (std::size_t i = 0; i < presenters.size(); ++i) {
        const Presenter& presenter = presenters[i];
        for (std::size_t f = 0; f < presenter.presented.size(); ++f) {
            int back = 0;
            for (int target : presenter.presented[f]) {
                const auto found = indexOf.find(target);
                back += found != indexOf.end() && part[found->second] == part[i] ? 1 : 0;
            }
            if (back < 2) continue;
            wxString label;
            presenter.event->GetFeedbackSet()[f]->BuildString(label);
            return wxString::Format(_("the feedback \"%s\" of the event \"%s\" presents events that lead back to "
                                      "it %d times: each of its presentations would add more events to come than it "
                                      "takes, without end."),
                                    label, presenter.event->GetName(), back);
        }
    }
    return wxString();
}

}  // namespace Vantrel
