/*
 * Helpers for the event editor's Input tab, kept free of controls so that each rule stands alone.
 * ApplyEndOptionClick decides which "end the event" options may be combined.
 * TimeLimitCheckboxLabel words the time-limit box for that combination. ParseFixedTimeLimit and
 * ResolveTimeLimitChoice check the time-limit values before they are written. The three
 * MiscEventSettings functions move the clickable-response settings of an event into an order form,
 * drop a response that has left the pool, and write the form back to the event, in that order.
 */
#include "EventInputSettings.h"

#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTSdkEventEditing.h>

#include <wx/intl.h>

#include <algorithm>
#include <climits>

namespace Vantrel {

// A value outside the four cases reads as false.
bool EndOptions::Get(Which which) const
{
    switch (which) {
        case Immediately: return immediately;
        case AnyResponse: return anyResponse;
        case CorrectResponse: return correctResponse;
        case TimeLimit: return timeLimit;
    }
    return false;
}

void EndOptions::Set(Which which, bool on)
{
    switch (which) {
        case Immediately: immediately = on; break;
        case AnyResponse: anyResponse = on; break;
        case CorrectResponse: correctResponse = on; break;
        case TimeLimit: timeLimit = on; break;
    }
}

// `after` is the state with the click already applied. Unchecking the last option is refused, and
// the clicked box is checked again. Unchecking any other option leaves the state alone. Checking
// an option clears the options it excludes. Immediately excludes all the others, AnyResponse and
// CorrectResponse exclude each other and Immediately, and TimeLimit only clears Immediately.
// Example: with any and time checked, checking correct gives correct and time.
EndOptionsClick ApplyEndOptionClick(const EndOptions& after, EndOptions::Which clicked)
{
    EndOptionsClick click;
    click.result = after;
    if (!after.AnyChecked()) {
        click.refused = true;
        click.result.Set(clicked, true);
        return click;
    }
    if (!after.Get(clicked)) return click;
    EndOptions& r = click.result;
    switch (clicked) {
        case EndOptions::Immediately: r.anyResponse = r.correctResponse = r.timeLimit = false; break;
        case EndOptions::AnyResponse: r.immediately = r.correctResponse = false; break;
        case EndOptions::CorrectResponse: r.immediately = r.anyResponse = false; break;
        case EndOptions::TimeLimit: r.immediately = false; break;
    }
    return click;
}

wxString TimeLimitCheckboxLabel(const EndOptions& options)
{
    // Without a response option the time limit is the only way the event ends, so the label says
    // so.
    if (!options.anyResponse && !options.correctResponse) return _("Only after a time limit. The time limit is:");
    return _("...or a time limit, whichever happens first. The time limit is:");
}

bool ParseFixedTimeLimit(const wxString& text, int& milliseconds, wxString& error)
{
    // The text is trimmed and parsed in base 10 as a long long, which rejects trailing text such
    // as "12ms". Range-checking before narrowing makes "3000000000" an error rather than a wrapped
    // int. Example: " 1500 " gives 1500.
    const wxString trimmed = wxString(text).Strip(wxString::both);
    long long value = 0;
    if (trimmed.empty() || !trimmed.ToLongLong(&value, 10) || value < 0 || value > INT_MAX) {
        error = wxString::Format(_("The fixed time limit must be a whole number of milliseconds from 0 to %d; "
                                   "\"%s\" is not."),
                                 INT_MAX, trimmed);
        return false;
    }
    milliseconds = int(value);
    return true;
}

// Only kind 1 can pick a variable. Any other kind yields the default-constructed choice. Kind 1
// without a variable id of at least 1 is marked reverted and keeps the default kind. Example: (1,
// -1) is reverted, (1, 7) gives kind 1 with variable 7, and (0, 7) gives the default.
TimeLimitChoice ResolveTimeLimitChoice(int kind, int variableIDOrNone)
{
    TimeLimitChoice choice;
    if (kind != 1) return choice;
    if (variableIDOrNone < 1) {
        choice.reverted = true;
        return choice;
    }
    choice.kind = 1;
    choice.variableID = variableIDOrNone;
    return choice;
}

void MiscEventSettings_PrepopulateOrderFormWithCurrentValues(VantrelSDK::MiscEventSettingsOrderForm& form,
                                                             VTExperiment* experiment, const VTEvent& event)
{
    form.clickableResponseID = event.ClickableResponseID();
    form.clickabilityAllowed = !event.ForbidsClickability();
    if (experiment) {
        // Both lambdas capture the experiment pointer and read it each time they are called, so
        // the experiment must outlive their use.
        form.responsePool = [experiment] { return experiment->GetOnScreenAutoPositionResponseList(); };
        form.responseName = [experiment](int id) {
            const Minimal_VTElement* response =
                id > 0 ? experiment->LookupElementByTypeAndID(ElementType::Response, std::uint32_t(id)) : nullptr;
            return response ? response->GetName() : wxString();
        };
    } else {
        form.responsePool = nullptr;
        form.responseName = nullptr;
    }
}

void MiscEventSettingsOrderForm_AdaptToLatestResponsePool(VantrelSDK::MiscEventSettingsOrderForm& form,
                                                          VTExperiment* experiment)
{
    // An id of 0 means that no clickable response is chosen, so there is nothing to check.
    if (form.clickableResponseID == 0) return;
    // Without an experiment the pool is empty, so any chosen response is dropped.
    const std::vector<int> pool = experiment ? experiment->GetOnScreenAutoPositionResponseList() : std::vector<int>();
    if (std::find(pool.begin(), pool.end(), form.clickableResponseID) == pool.end()) form.clickableResponseID = 0;
}

void MiscEventSettings_PutOrderFormSettingsOntoVTEventForSaving(const VantrelSDK::MiscEventSettingsOrderForm& form,
                                                                VTEvent& event)
{
    // A negative response id is written as 0.
    event.ConfigureClickability(form.clickabilityAllowed, std::max(0, form.clickableResponseID), false);
}

}  // namespace Vantrel
