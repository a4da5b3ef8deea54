// The walk over the elements a stored rule form names goes by the operand shape of
// its item in the rule vocabulary: every row of an element shape has its element
// walked as one of its type, a tag shape its tag set and tag, a level setting its
// trial variable, whichever item it is. A dropped element removes an action and sets
// a criterion's reference to none.

#include "RuleFormFields.h"

#include <VTCore/RuleCodes.h>
#include <VTCore/RuleVocabulary.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Vantrel;

namespace {

using Seen = std::vector<std::pair<VTElementType, std::uint32_t>>;

ReferenceVisitor Recorder(Seen& seen, bool keep = true)
{
    return [&seen, keep](VTElementType type, std::uint32_t id) {
        seen.emplace_back(type, id);
        return keep;
    };
}

// What a form whose first and second references are 7 and 8 names, by its shape.
Seen Named(const RuleItemRow& row, bool action, int kind)
{
    switch (row.operand.shape) {
        case RuleOperandShape::Element: return {{row.operand.elementType, 7}};
        case RuleOperandShape::ElementWithTag: return {{ElementType::TagSet, 7}, {ElementType::Tag, 8}};
        case RuleOperandShape::LevelSetting: return {{ElementType::TrialVariable, action ? 7u : 8u}};
        case RuleOperandShape::Parameter:
            // By name; a collection's tag filter is a tag.
            return kind == RuleCode::KindCollection ? Seen{{ElementType::Tag, 8}} : Seen{};
        default: return {};
    }
}

}  // namespace

TEST(RuleReferenceWalk, EveryActionHasTheElementsOfItsShapeWalked)
{
    for (const ActionRow& row : RuleActions()) {
        SCOPED_TRACE(row.label);
        OrderFormForActionCreation form;
        form.actionType = row.actionType;
        form.operation = row.firstOperation;
        form.target = 7;
        form.target2 = 8;
        Seen seen;
        EXPECT_TRUE(VisitFormReferences(form, Recorder(seen)));
        const Seen expected = Named(row, true, 0);
        EXPECT_EQ(seen, expected);
        Seen dropped;
        EXPECT_EQ(VisitFormReferences(form, Recorder(dropped, false)), expected.empty());
    }
}

TEST(RuleReferenceWalk, EveryCriterionHasTheElementsOfItsShapeWalked)
{
    for (const CriterionRow& row : RuleCriteria())
        for (const CriterionCode& code : row.codes) {
            SCOPED_TRACE(row.label);
            ExpressionFromGUI form;
            form.kind = code.kind;
            form.builtIn = code.builtIn;
            form.rhsKind = code.rhsKind;
            form.value = 7;
            form.value2 = 8;
            Seen seen;
            VisitFormReferences(form, Recorder(seen));
            const Seen expected = Named(row, false, code.kind);
            EXPECT_EQ(seen, expected);
            if (expected.empty()) continue;
            Seen dropped;
            VisitFormReferences(form, Recorder(dropped, false));
            EXPECT_TRUE(form.value == -1 || form.value2 == -1) << form.value << " " << form.value2;
        }
}
