// The experiment's services around rules: rule use, tag parents, the response
// summary and parameter deletion with the references that rules hold.

#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTSdkResponses.h>

#include <NonPersistentHelpers/VTElementsList.h>

#include <set>

namespace Vantrel {

namespace {

// Counts the elements of `list` that implement Interface_UsesRules and report that they use
// `rule`; elements without that interface are skipped, and a null rule counts 0.
unsigned CountUsers(const VTElementsList& list, const VTRule* rule)
{
    if (!rule) return 0;
    unsigned count = 0;
    for (std::size_t i = 0; i < list.Size(); ++i)
        if (auto* user = dynamic_cast<const Interface_UsesRules*>(list[i]); user && user->UsesRule(rule)) ++count;
    return count;
}

}  // namespace

unsigned VTExperiment::HowManyBlocksUseThisRule(const VTRule* rule) const
{
    return CountUsers(GetReadOnlyElementsOfType(ElementType::Block), rule);
}

unsigned VTExperiment::HowManyTrialsUseThisRule(const VTRule* rule) const
{
    return CountUsers(GetReadOnlyElementsOfType(ElementType::Trial), rule);
}

int VTExperiment::GetParentIdFromTagId(int tagId) const
{
    // Ids below 1, unknown ids and elements that are not tags all give 0.
    if (tagId < 1) return 0;
    const auto* tag = dynamic_cast<VTTag*>(LookupElementByTypeAndID(ElementType::Tag, std::uint32_t(tagId)));
    return tag ? int(tag->GetParentTagSetID()) : 0;
}

std::vector<VantrelSDK::NameIDPair> VTExperiment::GetResponsesSummaryInfoList() const
{
    // One name and id pair per response, in the order of the experiment's response list.
    std::vector<VantrelSDK::NameIDPair> out;
    const VTElementsList& responses = GetReadOnlyElementsOfType(ElementType::Response);
    for (std::size_t i = 0; i < responses.Size(); ++i) {
        VantrelSDK::NameIDPair pair;
        pair.name = responses[i]->GetName();
        pair.id = int(responses[i]->GetID());
        out.push_back(pair);
    }
    return out;
}

void VTExperiment::RenameParameterReferences(const wxString& oldName, const wxString& newName)
{
    // An empty old name, or a new name equal to the old one, changes nothing.
    if (oldName.empty() || oldName == newName) return;
    // The visitor renames in place and returns true, so every name is kept.
    const ParameterNameVisitor rename([&](wxString& named) {
        if (named == oldName) named = newName;
        return true;
    });
    for (auto& list : m_Lists)
        for (std::size_t i = 0; i < list->Size(); ++i)
            if (Minimal_VTElement* el = (*list)[i]) el->VisitParameterNames(rename);
}

bool VTExperiment::DeleteParameterAndItsReferences(const wxString& name)
{
    // Returns false without visiting anything when the name is empty or no such parameter exists.
    if (name.empty() || !m_Parameters->RemoveItem(name)) return false;
    // Names equal to the deleted parameter are refused; the flag marks the visit as one that
    // removes criteria.
    const ParameterNameVisitor drop([&name](const wxString& named) { return named != name; },
                                    /*removesCriteria=*/true);
    for (auto& list : m_Lists)
        for (std::size_t i = 0; i < list->Size(); ++i)
            if (Minimal_VTElement* el = (*list)[i]) el->VisitParameterNames(drop);
    return true;
}

}  // namespace Vantrel
