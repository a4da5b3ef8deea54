#pragma once
// What blocks and trials share: the rules they use and their "When to Present"
// criteria, stored alike in both.

#include <VTCore/Interface_UsesRules.h>
#include <VTCore/MetaTFPredicate.h>
#include <VTCore/VTElement.h>
#include <NonPersistentHelpers/VTLinkT.h>
#include <boost/shared_ptr.hpp>

namespace Vantrel {

class VTRuleUsingElement : public VTElement, public Interface_UsesRules
{
public:
    ~VTRuleUsingElement() override;

    // Rules (type 4 links).
    bool UsesRule(const VTRule* rule) const override;
    void RefreshRuleUse() override;
    bool AttachRule(VTRule* rule) override;
    bool DetachRule(const VTRule* rule) override;
    VTUsedElements& GetUsedRules() override { return m_Rules; }
    const VTUsedElements& GetUsedRules() const override { return m_Rules; }
    unsigned GetNumberOfUsedRules() const { return unsigned(m_Rules.Size()); }

    // "When to Present" criteria; null: always. The copy is independent of the
    // element; replacing copies the predicate in.
    boost::shared_ptr<MetaTFPredicate> GetCopyOfExpressionOrElseNull(VTExperiment* experiment = nullptr) const;
    void ReplaceWhenToPresentExpression(boost::shared_ptr<const MetaTFPredicate> predicate);
    // The stored criteria for reading (a run evaluates these), or null.
    const MetaTFPredicate* GetWhenToPresent() const { return m_WhenToPresent.get(); }

    // The element fields plus the rules and the "When to Present" criteria.
    static const ElementFieldTable& RuleUsingFieldTable();

protected:
    VTRuleUsingElement(VTElementType type, VTExperiment* experiment);
    VTRuleUsingElement(const VTRuleUsingElement& source, VTExperiment* experiment);

private:
    VTUsedElements m_Rules{nullptr, ElementType::Rule};
    boost::shared_ptr<MetaTFPredicate> m_WhenToPresent;
};

}  // namespace Vantrel
