#pragma once
// One action of a rule or feedback as the rules editor composes it, stored
// verbatim (RuleCodes.h names the codes).

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <cstdint>

namespace Vantrel {

struct OrderFormForActionCreation
{
    std::int32_t streamingVersion = ComputeActionFormStreamingVersion(true);
    wxString flagText;  // TIMER_FEATURES_503 for timer actions
    std::int32_t spareCode = 0;
    std::int32_t actionType = -1;     // RuleCode::Action*
    std::int32_t target = -1;         // first element id (block, event, trial level, tag set)
    std::int32_t target2 = -1;        // second element id (tag)
    std::int32_t operation = -1;      // parameter operation 1-12, 1001 colour, 0/2 for 2004, 3016-3021 for 2016
    std::int32_t parameterType = -1;  // 2101-2104, 2201, or 0 ("Reset parameter")
    std::int32_t number = -1;         // numeric operand (counter value, level number)
    wxString parameterName;           // the parameter acted on
    wxString text;                    // text operand, or the right-side parameter's name (2017)
    wxColour colour = *wxWHITE;       // background colour operand

    // The version this program writes.
    static std::int32_t ComputeActionFormStreamingVersion(bool current);

    // Every field back to the value a new form has.
    void ResetDefaults() { *this = OrderFormForActionCreation(); }
    // Equal in every field the editor compares (streamingVersion is not compared).
    bool operator==(const OrderFormForActionCreation& o) const;
    bool operator!=(const OrderFormForActionCreation& o) const { return !(*this == o); }
    // Equal in every stored field, streamingVersion included.
    bool IsVerbatimEqual(const OrderFormForActionCreation& o) const;

    void RemoveAnyStringsForTimerFeature503();
    bool HasFlag(const wxChar* marker) const { return flagText.Find(marker) != wxNOT_FOUND; }
};

}  // namespace Vantrel
