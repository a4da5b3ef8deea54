/*
 * Fills wxChoice drop-downs from an experiment and keeps the user's selection across refills. The
 * element fillers clear every given choice, then walk the experiment's elements of one type in
 * order, skip those the filter rejects, and append each one with its identifier packed into the
 * client data. The filters downcast and answer false for elements of any other type. The two
 * selection helpers form a save-and-restore pair around a refill.
 */
#include "HelpersToPopulateGuiUsingExperimentContent.h"

#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>

#include <wx/choice.h>

namespace Vantrel {
namespace ExperimentContentGuiHelpers {

// PriorChoicePreservationHelper returns this when nothing is selected. SelectionRestorationHelper
// compares it like any remembered text, so when no item carries it the choice falls back to item
// 0.
const wxString kNothingSelected = ".*^$#@notFinDAble-=";

namespace {

// Widens the 32-bit identifier to a pointer-sized integer before the cast, so readers can cast the
// client data back to an integer without losing bits; an identifier of 0 becomes a null pointer.
void* IdAsClientData(std::uint32_t id) { return reinterpret_cast<void*>(static_cast<wxUIntPtr>(id)); }

}  // namespace

void DoNameAndIDForVTItems(VTExperiment* experiment, VTElementType type, ElementFilter filter, wxChoice* first,
                           wxChoice* second, wxChoice* third, wxChoice* fourth, wxChoice* fifth)
{
    DoNameAndIDForVTItems_PrivateHelper(experiment, type, ElementNamer(), filter, first, second, third, fourth, fifth);
}

void DoCustomNameStringAndIDForVTItems(VTExperiment* experiment, VTElementType type, ElementNamer namer,
                                       ElementFilter filter, wxChoice* first, wxChoice* second, wxChoice* third,
                                       wxChoice* fourth, wxChoice* fifth)
{
    DoNameAndIDForVTItems_PrivateHelper(experiment, type, namer, filter, first, second, third, fourth, fifth);
}

void DoNameAndIDForVTItems_PrivateHelper(VTExperiment* experiment, VTElementType type, const ElementNamer& namer,
                                         const ElementFilter& filter, wxChoice* first, wxChoice* second,
                                         wxChoice* third, wxChoice* fourth, wxChoice* fifth)
{
    wxChoice* const others[] = {second, third, fourth, fifth};
    first->Clear();
    for (wxChoice* other : others)
        if (other) other->Clear();
    const VTElementsList& elements = experiment->GetReadOnlyElementsOfType(type);
    for (size_t i = 0; i < elements.Size(); ++i) {
        const Minimal_VTElement* element = elements[i];
        if (!filter.empty() && !filter(element)) continue;
        void* id = IdAsClientData(element->GetID());
        // The namer only renames the entries of the first choice. All the choices get the same
        // client data in the same order, so item i names the same element in each of them.
        first->Append(namer.empty() ? element->GetName() : namer(element), id);
        for (wxChoice* other : others)
            if (other) other->Append(element->GetName(), id);
    }
}

bool EventIsNonList(const Minimal_VTElement* element)
{
    // Fails for any element that is not an event, and for list events.
    auto* event = dynamic_cast<const VTEvent*>(element);
    return event && !event->IsListEvent();
}

bool TagSetIsForTrials(const Minimal_VTElement* element)
{
    auto* tagSet = dynamic_cast<const VTTagSet*>(element);
    return tagSet && tagSet->AppliesToTrials();
}

bool TagBelongsToGivenSet(const Minimal_VTElement* element, int tagSetID)
{
    // The int identifier is converted to unsigned 32 bits before it is compared with the parent
    // set's ID. Because of the extra argument, callers must bind it before this can be used as an
    // ElementFilter.
    auto* tag = dynamic_cast<const VTTag*>(element);
    return tag && tag->GetParentTagSetID() == std::uint32_t(tagSetID);
}

wxString PriorChoicePreservationHelper(wxChoice* choice)
{
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? kNothingSelected : choice->GetString(unsigned(selection));
}

void SelectionRestorationHelper(wxChoice* choice, const wxString& remembered)
{
    // Linear search for an exact text match; with duplicate texts the first one wins. An empty
    // choice is left with no selection.
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        if (choice->GetString(i) == remembered) {
            choice->SetSelection(int(i));
            return;
        }
    }
    if (!choice->IsEmpty()) choice->SetSelection(0);
}

void PopulateDropdownWithTrialLevels_ZeroBased(VTExperiment* experiment, int trialVariableID, wxChoice* choice)
{
    PopulateDropdownWithTrialLevels_PrivateHelper(experiment, trialVariableID, choice, true);
}

void PopulateDropdownWithTrialLevels_CountingFrom_1_NotZeroBased(VTExperiment* experiment, int trialVariableID,
                                                                 wxChoice* choice)
{
    PopulateDropdownWithTrialLevels_PrivateHelper(experiment, trialVariableID, choice, false);
}

void PopulateDropdownWithTrialLevels_PrivateHelper(VTExperiment* experiment, int trialVariableID, wxChoice* choice,
                                                   bool zeroBased)
{
    // The result is also null when the element found under that ID is not a VTTrialVariable.
    auto* variable = dynamic_cast<VTTrialVariable*>(experiment->GetReadOnlyElementsOfType(ElementType::TrialVariable)
                                                        .LookupElementPtrByID(std::uint32_t(trialVariableID)));
    if (!variable) return;
    const std::vector<Orbisk::Var::VarValue*> levels = variable->GetVariable().GetLevels();
    // k counts from 1 for the label. For three levels the labels read Level 1 to Level 3; the
    // client data is 0, 1, 2 when zeroBased and 1, 2, 3 otherwise.
    for (size_t k = 1; k <= levels.size(); ++k) {
        const wxUIntPtr data = zeroBased ? k - 1 : k;
        choice->Append(wxString::Format(_("Level %d (%s)"), int(k), levels[k - 1]->GetText()),
                       reinterpret_cast<void*>(data));
    }
}

void PutSubsetOfParametersOnChoiceDropdown(VTExperiment* experiment, wxChoice* choice, int parameterType,
                                           const wxString& leaveOut, const wxString& noneText)
{
    choice->Clear();
    const auto parameters = experiment->GetParameters();
    for (unsigned i = 0; i < parameters->ItemCount(); ++i) {
        const OrderFormForParameterCreation record = parameters->ItemDataAtIndex(i);
        // Both comparisons are exact: a parameter is listed only when its type equals
        // parameterType and its name differs from leaveOut.
        if (record.type == parameterType && record.name != leaveOut) choice->Append(record.name);
    }
    if (!choice->IsEmpty()) return;
    choice->Append(noneText);
    choice->SetSelection(0);
    choice->Disable();
}

void AddClientDataItemToFrontOf_wxChoice(const wxString& text, void* clientData, wxChoice* choice)
{
    if (choice->IsEmpty())
        choice->Append(text, clientData);
    else
        choice->Insert(text, 0, clientData);
}

}  // namespace ExperimentContentGuiHelpers

namespace GuiHelper {

wxString NameGetter_PrependsTagSetNameToTag(const Minimal_VTElement* element)
{
    auto* tag = dynamic_cast<const VTTag*>(element);
    return tag ? tag->GetLongName_PrependsTagSetNameToTag() : wxString("{{ error. invalid tag element. }}");
}

}  // namespace GuiHelper
}  // namespace Vantrel
