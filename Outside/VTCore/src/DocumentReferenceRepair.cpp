/*
 * Makes a loaded experiment's references consistent and logs a warning for each change. Tags whose
 * tag set is missing are removed first, so references to those tags count as missing in the sweep
 * that follows. Each element of every type then drops references to missing elements, keeps the
 * ones its rule fields hold, and is warned about both and about unknown parameter names. Finally,
 * the experiment's own settings that point at missing elements are reset.
 */
#include "DocumentReferenceRepair.h"

#include "DocumentElementFields.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

namespace Vantrel {

namespace {

bool RepairTargetExists(const VTExperiment& experiment, VTElementType type, std::uint32_t id)
{
    return experiment.LookupElementByTypeAndID(type, id) != nullptr;
}

// At most five ids, for a warning: "3, 7, ...".
wxString RepairShownIds(const std::vector<std::uint32_t>& ids)
{
    // Example: {3, 7} gives "3, 7, ", and RemoveLast(2) leaves "3, 7". Six ids give the first five
    // and then "...", with the ", " before it kept. The callers pass two or more ids.
    wxString shown;
    for (std::size_t k = 0; k < ids.size() && k < 5; ++k) shown += wxString::Format(wxS("%u, "), ids[k]);
    if (ids.size() > 5)
        shown += wxS("...");
    else
        shown.RemoveLast(2);
    return shown;
}

using IdsByType = std::map<VTElementType, std::vector<std::uint32_t>>;

// Tags whose tag set does not exist are removed, with one warning however many: a
// document can hold very many orphans.
void RemoveOrphanTags(VTExperiment& experiment)
{
    VTElementsList& tags = experiment.GetElementsOfType(ElementType::Tag);
    // Pointers go in a set so the deletion predicate tests membership cheaply. The first orphan's
    // name is taken now, while the tag still exists.
    std::unordered_set<const Minimal_VTElement*> orphans;
    wxString firstOrphan;
    for (std::size_t i = 0; i < tags.Size(); ++i)
        if (auto* tag = dynamic_cast<VTTag*>(tags[i]);
            tag && !RepairTargetExists(experiment, ElementType::TagSet, tag->GetParentTagSetID())) {
            if (orphans.empty()) firstOrphan = DescribeElement(*tag);
            orphans.insert(tag);
        }
    if (orphans.empty()) return;
    if (orphans.size() == 1)
        wxLogWarning(_("%s belongs to no tag set; it was removed."), firstOrphan);
    else
        wxLogWarning(_("%zu tags belong to no tag set and were removed; the first: %s."), orphans.size(), firstOrphan);
    // All orphans are deleted in one pass after the scan, so the scan's indices were never
    // disturbed.
    static_cast<VTElementsList_Concrete&>(tags).DeleteElementsIf(
        [&orphans](const Minimal_VTElement& el) { return orphans.count(&el) != 0; });
}

// References to missing elements are dropped (`missing`); those of the fields that
// keep them (rules) stay, each missing id noted once (`kept`).
void DropMissingReferences(const VTExperiment& experiment, Minimal_VTElement& el, IdsByType& missing, IdsByType& kept)
{
    // The first visitor handles references that can be dropped: returning false drops one, and
    // each dropped reference is recorded, so an id referred to twice appears twice. The second
    // handles kept references: it always returns true and records each missing id once.
    el.VisitReferencesForLoad(
        [&](VTElementType refType, std::uint32_t id) {
            if (RepairTargetExists(experiment, refType, id)) return true;
            missing[refType].push_back(id);
            return false;
        },
        [&](VTElementType refType, std::uint32_t id) {
            // kept[refType] creates an empty list even when the id exists, which is why the
            // warning loop skips empty lists.
            std::vector<std::uint32_t>& ids = kept[refType];
            if (!RepairTargetExists(experiment, refType, id) && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
            return true;
        });
}

// One warning per missing type, however many references of that type the element lost.
void WarnOfDroppedReferences(const Minimal_VTElement& el, const IdsByType& missing)
{
    // IdsByType is an ordered map, so warnings come out in type order.
    for (const auto& [refType, ids] : missing) {
        const wxString typeName = VTElement::ElementTypeName(refType);
        if (ids.size() == 1) {
            wxLogWarning(_("%s referred to a %s with id %u that does not exist; the reference was removed."),
                         DescribeElement(el), typeName, unsigned(ids[0]));
            continue;
        }
        wxLogWarning(_("%s referred to %zu %ss that do not exist (ids %s); the references were removed."),
                     DescribeElement(el), ids.size(), typeName, RepairShownIds(ids));
    }
}

void WarnOfKeptReferences(const Minimal_VTElement& el, const IdsByType& kept)
{
    for (const auto& [refType, ids] : kept) {
        if (ids.empty()) continue;
        const wxString typeName = VTElement::ElementTypeName(refType);
        if (ids.size() == 1)
            wxLogWarning(_("%s names the %s with id %u, which does not exist; it is kept, marked as missing, "
                           "and a run refuses it until it is changed."),
                         DescribeElement(el), typeName, unsigned(ids[0]));
        else
            wxLogWarning(_("%s names %zu %ss that do not exist (ids %s); they are kept, marked as missing, "
                           "and a run refuses them until they are changed."),
                         DescribeElement(el), ids.size(), typeName, RepairShownIds(ids));
    }
}

// Rules name parameters: a name no parameter has is kept the same way, one warning per name.
void WarnOfUnknownParameterNames(const VTExperiment& experiment, Minimal_VTElement& el)
{
    const auto parameters = experiment.GetParameters();
    std::vector<wxString> unknown;
    // Unknown names are kept in the order first seen, each only once.
    el.VisitParameterNames([&](const wxString& named) {
        if (!parameters->NameAlreadyExists(named) && std::find(unknown.begin(), unknown.end(), named) == unknown.end())
            unknown.push_back(named);
        return true;
    });
    for (const wxString& name : unknown)
        wxLogWarning(_("%s names the parameter \"%s\", which does not exist; it is kept, marked as missing, "
                       "and a run refuses it until it is changed."),
                     DescribeElement(el), name);
}

// The experiment's own settings reset a reference to a missing element.
void ResetSettingsReferences(VTExperiment& experiment)
{
    // Returning false resets that setting.
    VTExperiment::FieldTable().VisitReferences(experiment, [&](VTElementType refType, std::uint32_t id) {
        if (RepairTargetExists(experiment, refType, id)) return true;
        wxLogWarning(_("The experiment's settings referred to a %s with id %u that does not exist; the setting was "
                       "reset."),
                     VTElement::ElementTypeName(refType), unsigned(id));
        return false;
    });
}

}  // namespace

void RepairReferences(VTExperiment& experiment)
{
    RemoveOrphanTags(experiment);
    // The sweep removes only references, never elements, so each list's Size() holds steady
    // throughout.
    for (VTElementType type = 0; type < ElementType::Count; ++type) {
        VTElementsList& list = experiment.GetElementsOfType(type);
        for (std::size_t i = 0; i < list.Size(); ++i) {
            Minimal_VTElement& el = *list[i];
            IdsByType missing;
            IdsByType kept;
            DropMissingReferences(experiment, el, missing, kept);
            WarnOfDroppedReferences(el, missing);
            WarnOfKeptReferences(el, kept);
            WarnOfUnknownParameterNames(experiment, el);
        }
    }
    ResetSettingsReferences(experiment);
}

}  // namespace Vantrel
