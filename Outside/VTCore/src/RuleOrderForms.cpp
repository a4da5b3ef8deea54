/*
 * Implements the rule order forms' flag markers, equality, stored version and time units, plus the
 * trial-subset summary and tag choice. Flags are marker texts appended to flagText. Each Remove*
 * call strips every occurrence of its markers, so a marker set after a removal appears once. The
 * time unit is read back as the first unit whose marker flagText holds, in kTimeUnits order,
 * falling back to milliseconds. Plain equality compares every field except streamingVersion, which
 * IsVerbatimEqual adds on top.
 */
#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/OrderFormForExpressionCreation.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/TrialSubsetDescription.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>

#include <wx/intl.h>

namespace Vantrel {

const wxChar* const TIMER_FEATURES_503 = wxS("|timer=Y|");
const wxChar* const TIMER_EXPR_503 = wxS("|timer=Y|");
const wxChar* const COLLFUNC_NOT_CONT = wxS("|collmem=F|");
const wxChar* const COLLFUNC_YES_CONT = wxS("|collmem=T|");
const wxChar* const TIMEUNITS_MILLIS = wxS("|blk_exp_timeu=O|");
const wxChar* const TIMEUNITS_SECS = wxS("|blk_exp_timeu=S|");
const wxChar* const TIMEUNITS_MIN = wxS("|blk_exp_timeu=N|");

// Replace with true removes every occurrence, not just the first.
void RemoveFlagMarkers(wxString& text, std::initializer_list<const wxChar*> markers)
{
    for (const wxChar* marker : markers) text.Replace(marker, wxEmptyString, true);
}

// ---- Expression forms

namespace {

// Version 5: the fields of OrderFormForExpressionCreation as declared, with the
// time-unit markers.
constexpr std::int32_t kExpressionFormVersion = 5;
constexpr std::int32_t kActionFormVersion = 5;

// Pairs a unit's flag marker with its untranslated name and its length in milliseconds.
struct TimeUnit
{
    const wxChar* marker;
    const char* text;  // as the unit choice shows it (translated)
    std::int64_t milliseconds;
};

// Milliseconds, the first entry, is the fallback when a form has no unit marker or the unit text
// matches no name.
const TimeUnit kTimeUnits[] = {
    {TIMEUNITS_MILLIS, wxTRANSLATE("milliseconds"), 1},
    {TIMEUNITS_SECS, wxTRANSLATE("seconds"), 1000},
    {TIMEUNITS_MIN, wxTRANSLATE("minutes"), 60000},
};

const TimeUnit& RecordedUnit(const OrderFormForExpressionCreation& form)
{
    // If flagText holds several unit markers, the first in table order wins.
    for (const TimeUnit& unit : kTimeUnits)
        if (form.HasFlag(unit.marker)) return unit;
    return kTimeUnits[0];
}

}  // namespace

// The argument is ignored; every expression form reports version 5.
std::int32_t OrderFormForExpressionCreation::ComputeExpressionFormStreamingVersion(bool)
{
    return kExpressionFormVersion;
}

// streamingVersion is left out, so forms that differ only in version compare equal;
// IsVerbatimEqual adds that comparison.
bool OrderFormForExpressionCreation::operator==(const OrderFormForExpressionCreation& o) const
{
    return kind == o.kind && value == o.value && operatorInContext == o.operatorInContext && builtIn == o.builtIn &&
           rhsKind == o.rhsKind && value2 == o.value2 && name == o.name && text == o.text &&
           trialSubset == o.trialSubset && flagText == o.flagText && spareCode == o.spareCode;
}

bool OrderFormForExpressionCreation::IsVerbatimEqual(const OrderFormForExpressionCreation& o) const
{
    return streamingVersion == o.streamingVersion && *this == o;
}

// Removing first keeps a single copy of the marker however often this is called.
void OrderFormForExpressionCreation::MarkFormForTimerFeature503()
{
    RemoveAnyStringsForTimerFeature503();
    flagText += TIMER_EXPR_503;
}

void OrderFormForExpressionCreation::RemoveAnyStringsForTimerFeature503()
{
    RemoveFlagMarkers(flagText, {TIMER_EXPR_503});
}

void OrderFormForExpressionCreation::RemoveAnyTimeUnitStrings()
{
    RemoveFlagMarkers(flagText, {TIMEUNITS_MILLIS, TIMEUNITS_SECS, TIMEUNITS_MIN});
}

void OrderFormForExpressionCreation::RemoveAnyTimeCollMembershipStrings()
{
    RemoveFlagMarkers(flagText, {COLLFUNC_NOT_CONT, COLLFUNC_YES_CONT});
}

// Accepts the translated or the untranslated unit name; anything else selects milliseconds. The
// int argument is ignored. Example: "seconds" appends the seconds marker, and
// GetMillisecondsPerTimeUnit then answers 1000.
void OrderFormForExpressionCreation::ApplyAppropriateTimeUnitTranslation(const wxString& unitText, int)
{
    const TimeUnit* chosen = &kTimeUnits[0];
    for (const TimeUnit& unit : kTimeUnits)
        if (unitText == wxGetTranslation(unit.text) || unitText == wxString::FromUTF8(unit.text)) chosen = &unit;
    RemoveAnyTimeUnitStrings();
    flagText += chosen->marker;
}

wxString OrderFormForExpressionCreation::GetUserInterfaceStringFromTimeUnitCode() const
{
    return wxGetTranslation(RecordedUnit(*this).text);
}

std::int64_t OrderFormForExpressionCreation::GetMillisecondsPerTimeUnit() const
{
    return RecordedUnit(*this).milliseconds;
}

// ---- Action forms

std::int32_t OrderFormForActionCreation::ComputeActionFormStreamingVersion(bool) { return kActionFormVersion; }

// As for expressions, only IsVerbatimEqual compares streamingVersion; colour is part of plain
// equality.
bool OrderFormForActionCreation::operator==(const OrderFormForActionCreation& o) const
{
    return actionType == o.actionType && target == o.target && target2 == o.target2 && operation == o.operation &&
           parameterType == o.parameterType && number == o.number && parameterName == o.parameterName &&
           text == o.text && colour == o.colour && flagText == o.flagText && spareCode == o.spareCode;
}

bool OrderFormForActionCreation::IsVerbatimEqual(const OrderFormForActionCreation& o) const
{
    return streamingVersion == o.streamingVersion && *this == o;
}

void OrderFormForActionCreation::RemoveAnyStringsForTimerFeature503()
{
    RemoveFlagMarkers(flagText, {TIMER_FEATURES_503});
}

// ---- Trial subsets

wxString TrialSubsetDescription::GetFriendlySummaryText(const wxString& tagName) const
{
    // count is shown only in last-trials mode. For example, count 3 with the tag named "A" gives:
    // the last 3 trials tagged "A".
    wxString range =
        rangeMode == kLastTrials ? wxString::Format(_("the last %d trials"), int(count)) : wxString(_("all trials"));
    if (!useTag) return range;
    return wxString::Format(_("%s tagged \"%s\""), range, tagName);
}

// useTag is set even when the id is rejected. tagId then becomes -1, which the reference walk
// treats as no reference. A null experiment, an id below 1 or an element that is not a VTTag all
// give -1.
void InlineHelper_UseTagsToLimitSubset(TrialSubsetDescription& description, const VTExperiment* experiment, int tagId)
{
    description.useTag = true;
    const bool isTag =
        experiment && tagId >= 1 &&
        dynamic_cast<VTTag*>(experiment->LookupElementByTypeAndID(ElementType::Tag, std::uint32_t(tagId)));
    description.tagId = isTag ? tagId : -1;
}

}  // namespace Vantrel
