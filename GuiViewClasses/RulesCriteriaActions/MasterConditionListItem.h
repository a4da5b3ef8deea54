#pragma once
// One feedback condition the event feedback panel can offer: its name, its
// condition type and, for "When response is ...", the response it is tied to.

#include <wx/string.h>

#include <cstdint>

namespace Vantrel {

struct MasterConditionListItem
{
    wxString m_Name = "Missing condition name";
    std::int32_t m_ConditionType = -1;  // a VTFeedback::Condition
    std::int32_t m_ResponseID = -1;     // -1 unless the condition is tied to a response
    bool m_InUse = false;               // the event's feedback set holds this condition
    // Stands for a feedback whose response is gone: listed while the feedback exists,
    // so it can be seen and removed, and never offered once removed.
    bool m_Orphan = false;
};

}  // namespace Vantrel
