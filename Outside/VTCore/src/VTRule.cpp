/*
 * A rule element with a kind (blocks or trials), criteria held as a predicate, and an action list,
 * all declared in its field table for copying and the document. The factory builds a rule and adds
 * it to the experiment's Rule list. The setters turn a null argument into an empty predicate or an
 * empty action list.
 */
#include <VTCore/VTRule.h>

#include "RuleFormFields.h"

#include <VTCore/VTExperiment.h>

#include <boost/make_shared.hpp>

namespace Vantrel {

VTRule::VTRule(VTExperiment* experiment)
    : VTElementT(ElementType::Rule, experiment), m_Actions(boost::make_shared<VTActionList>())
{}

VTRule::VTRule(const VTRule& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

VTRule*
VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5(const wxString& name, VTExperiment* experiment, int kind,
                                                              boost::shared_ptr<const MetaTFPredicate> predicate, bool,
                                                              bool)
{
    // Without an experiment no rule is created and null is returned.
    if (!experiment) return nullptr;
    auto* rule = new VTRule(experiment);
    rule->SetName(name);
    // Any kind other than kKindBlocks becomes kKindTrials, so a kind of 5 is stored as trials.
    rule->SetKind(kind == kKindBlocks ? kKindBlocks : kKindTrials);
    rule->SetMetaTFPredicate(predicate);
    experiment->GetElementsOfType(ElementType::Rule).AddElement(rule, -1);
    return rule;
}

const ElementFieldTable& VTRule::FieldTable()
{
    static const ElementFieldTable table(&ElementBaseFieldTable(),
                                         ElementMember("kind", &VTRule::m_Kind, Whole<int>(kKindBlocks, kKindTrials)),
                                         ElementMember("criteria", &VTRule::m_Criteria, PredicateKind()),
                                         ElementMember("actions", &VTRule::m_Actions, ActionListKind()));
    return table;
}

boost::shared_ptr<MetaTFPredicate> VTRule::GetCopyOfExpression() const
{
    // Callers get their own copy, so editing it leaves this rule's criteria unchanged.
    return boost::make_shared<MetaTFPredicate>(m_Criteria);
}

void VTRule::SetMetaTFPredicate(boost::shared_ptr<const MetaTFPredicate> predicate)
{
    // The predicate is copied by value; null resets the criteria to a default predicate.
    m_Criteria = predicate ? *predicate : MetaTFPredicate();
}

void VTRule::ReplaceActionsWithNewList(boost::shared_ptr<VTActionList> actions)
{
    // Null is replaced with an empty list, so this setter never leaves m_Actions null for
    // GetOrderFormsToShowActionsInGUI to dereference.
    m_Actions = actions ? actions : boost::make_shared<VTActionList>();
}

boost::shared_ptr<const std::vector<OrderFormForActionCreation>> VTRule::GetOrderFormsToShowActionsInGUI() const
{
    return m_Actions->GetOrderFormsToShowActionsInGUI();
}

}  // namespace Vantrel
