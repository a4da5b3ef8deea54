#pragma once
// The rows an event's correct-response settings can belong to right now.

#include <vector>

namespace Vantrel {

class VTEvent;

// The tags of the chosen tag set in tag mode, the items of the event's list for a
// list event (both in their own order, empty when the set or list is gone), and the
// single row -1 for a plain event.
std::vector<int> CurrentCorrectResponsePool(const VTEvent& event);

}  // namespace Vantrel
