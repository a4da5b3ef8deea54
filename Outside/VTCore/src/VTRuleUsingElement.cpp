/*
 * Gives an element a list of rule links and an optional "when to present" predicate, both declared
 * in a field table that other tables chain from (the trial table starts from it). Rules are held
 * as links keyed by ID. AttachRule sets the link's pointer directly, and RefreshRuleUse resolves
 * every link again from its ID. UsesRule, AttachRule and DetachRule all find a rule by its ID, so
 * attaching the same rule twice leaves one link. The predicate passes through CopyOfPredicate
 * whenever it is read or replaced.
 */
#include <VTCore/VTRuleUsingElement.h>

#include "RuleFormFields.h"

#include <VTCore/VTRule.h>

namespace Vantrel {

VTRuleUsingElement::VTRuleUsingElement(VTElementType type, VTExperiment* experiment) : VTElement(type, experiment) {}

VTRuleUsingElement::VTRuleUsingElement(const VTRuleUsingElement& source, VTExperiment* experiment)
    : VTElement(source, experiment)
{}

VTRuleUsingElement::~VTRuleUsingElement() = default;

namespace {

// Rule links refresh without warnings: a working copy may hold a rule the deletion
// manager has just removed.
LinksKind QuietLinksKind()
{
    LinksKind kind;
    kind.warnsOnPurge = false;
    return kind;
}

}  // namespace

const ElementFieldTable& VTRuleUsingElement::RuleUsingFieldTable()
{
    // Built once, on the first call, as a function-local static. It starts from the base element
    // table, so every base field comes before "rules" and "whenToPresent".
    static const ElementFieldTable table(
        &ElementBaseFieldTable(), ElementMember("rules", &VTRuleUsingElement::m_Rules, QuietLinksKind()),
        ElementMember("whenToPresent", &VTRuleUsingElement::m_WhenToPresent, OptionalPredicateKind()));
    return table;
}

bool VTRuleUsingElement::UsesRule(const VTRule* rule) const { return rule && m_Rules.GetIndexByID(rule->GetID()) >= 0; }

void VTRuleUsingElement::RefreshRuleUse()
{
    // Pointers are cleared first so that the refresh resolves each link from its ID alone; a
    // pointer kept from before could still name a rule that is gone.
    m_Rules.WipeCleanAllElementPointers();
    m_Rules.RefreshPointers_And_PurgeElementsWithUnrecognizedIDs(false);
}

bool VTRuleUsingElement::AttachRule(VTRule* rule)
{
    if (!rule) return false;
    // A rule already linked counts as attached, and no second link with the same ID is added.
    if (UsesRule(rule)) return true;
    // The link is added by ID, and its pointer is then set on the last index, so the new link can
    // be used without a refresh.
    m_Rules.AppendLinkForLoading(rule->GetID(), 0);
    m_Rules.SetElementPtr(unsigned(m_Rules.Size() - 1), rule);
    return true;
}

bool VTRuleUsingElement::DetachRule(const VTRule* rule)
{
    // A null rule maps to -1, so it gets the same false result as a rule that is not linked.
    const int i = rule ? m_Rules.GetIndexByID(rule->GetID()) : -1;
    if (i < 0) return false;
    m_Rules.RemoveElementByIndex_BEHAVIOR_WARNING_CanRemoveMultipleItems(unsigned(i));
    return true;
}

boost::shared_ptr<MetaTFPredicate> VTRuleUsingElement::GetCopyOfExpressionOrElseNull(VTExperiment*) const
{
    return CopyOfPredicate(m_WhenToPresent);
}

void VTRuleUsingElement::ReplaceWhenToPresentExpression(boost::shared_ptr<const MetaTFPredicate> predicate)
{
    m_WhenToPresent = CopyOfPredicate(predicate);
}

}  // namespace Vantrel
