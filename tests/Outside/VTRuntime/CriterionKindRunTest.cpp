// Every criterion the rule editors' menus offer, in every place they offer it (a block's or
// a trial's "When to Present", a block's or a trial's rules), is carried out by the run:
// planned as the program plans it from the form the vocabulary writes there, then asked
// once in a run state where docs/rules.md says it holds and once where it does not. The
// places are listed here, not read from the vocabulary, so a criterion the vocabulary
// stops offering somewhere fails instead of dropping out of the suite, and a place the
// vocabulary adds fails until it is listed. The two switches below name every item
// without a default, so a new criterion does not build until this file says how it is
// written and when it holds. Codes the vocabulary does not know are refused before the
// run, naming them.

#include <gtest/gtest.h>

#include <VTCore/RuleVocabulary.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>

#include <functional>
#include <string>
#include <vector>

#include "RunDocument.h"
#include "TestSupport.h"
#include "VTRuleEvaluator.h"
#include "VTRuntime/VTCompiledExperiment.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

using namespace Vantrel;

namespace {

constexpr RuleContext kCriterionContexts[] = {RuleContext::BlockWhen, RuleContext::BlockRules, RuleContext::TrialWhen,
                                              RuleContext::TrialRules};

bool CriterionKindTestInTrialContext(RuleContext context)
{
    return context == RuleContext::TrialWhen || context == RuleContext::TrialRules;
}

// A criterion of the menus with the kind of form it writes (Parameter writes one for a
// scalar parameter and one for a collection) and the places the menus offer it.
struct CriterionKindTestPlaces
{
    RuleItem item;
    int kind;
    std::vector<RuleContext> contexts;
};

// The extended menu's stand-in for a picked element writes nothing of its own and is not here.
const std::vector<CriterionKindTestPlaces>& CriterionKindTestMenuPlaces()
{
    namespace RC = RuleCode;
    using I = RuleItem;
    using C = RuleContext;
    static const std::vector<CriterionKindTestPlaces> places{
        {I::Always, RC::KindAlways, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::LastResponse, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::LastTypedText, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::TrialReactionTime, RC::KindBuiltIn, {C::TrialRules}},
        {I::TrialPresentationCount, RC::KindBuiltIn, {C::TrialWhen, C::TrialRules}},
        {I::ParticipantName, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::TrialTagSet, RC::KindBuiltIn, {C::TrialWhen, C::TrialRules}},
        {I::Parameter, RC::KindScalarParameter, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::Parameter, RC::KindCollection, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::TrialLevel, RC::KindTrialLevel, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::BlockPercentCorrect, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::BlockTrialCount, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::BlockAverageRT, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::TimeSinceBlockStart, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
        {I::TimeSinceExperimentStart, RC::KindBuiltIn, {C::BlockWhen, C::BlockRules, C::TrialWhen, C::TrialRules}},
    };
    return places;
}

// The code of that kind the criterion writes in the context; null when it writes none there.
const CriterionCode* CriterionKindTestCodeIn(const CriterionRow& row, int kind, RuleContext context)
{
    for (const CriterionCode& code : row.codes)
        if (code.kind == kind && code.writtenIn.Allows(context)) return &code;
    return nullptr;
}

bool CriterionKindTestListed(RuleItem item, int kind, RuleContext context)
{
    for (const CriterionKindTestPlaces& places : CriterionKindTestMenuPlaces())
        if (places.item == item && places.kind == kind)
            for (RuleContext listed : places.contexts)
                if (listed == context) return true;
    return false;
}

// One document: a block "B" with the trials "T" (the one trial criteria speak of) and "U",
// two responses, a tag set with two tags, a trial variable of two levels, a counter and a
// collection that one trial fills.
struct CriterionKindTestDocument : Fixture::RunDocument
{
    VTBlock* block = Block("B");
    VTTrial* trial = Trial(block, "T");
    VTTrial* other = Trial(block, "U");
    VTResponse* left = Fixture::KeyResponse(x, "Left", 'F');
    VTResponse* right = Fixture::KeyResponse(x, "Right", 'J');
    VTTagSet* tagSet = Fixture::Add<VTTagSet>(x, ElementType::TagSet, "Difficulty");
    VTTag* easy = tagSet->AddTag("easy");
    VTTag* hard = tagSet->AddTag("hard");
    VTTrialVariable* variable = Fixture::Add<VTTrialVariable>(x, ElementType::TrialVariable, "Size");

    CriterionKindTestDocument()
    {
        trial->GetUsedTags().AddChildElement(easy);
        other->GetUsedTags().AddChildElement(hard);
        variable->SetLevels({"small", "large"});
        Parameter("Count", ParameterType::Counter);
        OrderFormForParameterCreation trials("Trials", ParameterType::Collection);
        trials.sizeLimit = 1;
        EXPECT_TRUE(x.GetParameters()->AddNewItem(trials));
    }

    // The criterion where the context has it, in a rule named "Asking" or a "When to Present".
    void Place(RuleContext context, const ExpressionFromGUI& form)
    {
        const auto when = [&] {
            return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(&x, {form}, false, "when", 1);
        };
        switch (context) {
            case RuleContext::BlockWhen: block->ReplaceWhenToPresentExpression(when()); break;
            case RuleContext::TrialWhen: trial->ReplaceWhenToPresentExpression(when()); break;
            case RuleContext::BlockRules: block->AttachRule(Rule("Asking", VTRule::kKindBlocks, {form}, {})); break;
            case RuleContext::TrialRules: trial->AttachRule(Rule("Asking", VTRule::kKindTrials, {form}, {})); break;
            case RuleContext::EventFeedback: ADD_FAILURE() << "a feedback has a condition, not criteria"; break;
        }
    }
};

// What happened in the run before the criterion is asked. The trial "T" was presented
// `presentations` times in a row and "U" `others` times: before T where a rule asks after
// T, after T where a "When to Present" asks before T's next presentation. The last
// presentation took the response and the keys; U carries the other tag and level.
struct CriterionKindTestState
{
    wxString participant = "p01";
    int presentations = 1, others = 0;
    int response = -1;  // -1: none
    bool correct = true;
    unsigned long long reactionTimeMs = 200;
    wxString typed;
    bool hardTag = false;  // T carries "hard" (else "easy")
    int level = 0;         // T's level of the variable
    long long counter = 0;
    bool collected = false;  // the collection holds T (and is full)
    // When the criterion is asked, from the run's first onset (in an earlier block); the
    // block's first onset is at 10 s.
    unsigned long long askedAtMs = 10100;
};

// A criterion of the code's built-in kind, with its right side's kind and text.
ExpressionFromGUI CriterionKindTestBuiltIn(const CriterionCode& code, int op, int value, int rhsKind = -1,
                                           const wxString& text = wxString())
{
    ExpressionFromGUI form = RuleForms::BuiltIn(code.builtIn, op, value);
    form.rhsKind = rhsKind;
    form.text = text;
    return form;
}

ExpressionFromGUI CriterionKindTestInSeconds(ExpressionFromGUI form)
{
    form.ApplyAppropriateTimeUnitTranslation("seconds", form.value);
    return form;
}

// The stored form of the criterion as the code writes it; its number, text or element is
// one CriterionKindTestVary can make hold or not.
ExpressionFromGUI CriterionKindTestFormOf(RuleItem item, const CriterionCode& code, const CriterionKindTestDocument& d)
{
    namespace RC = RuleCode;
    using I = RuleItem;
    switch (item) {
        case I::Always: return RuleForms::Always();
        case I::LastResponse: return CriterionKindTestBuiltIn(code, RC::OpEqual, int(d.left->GetID()));
        case I::LastTypedText: return CriterionKindTestBuiltIn(code, RC::OpEqual, -1, RC::RhsText, "AB");
        case I::TrialReactionTime: return CriterionKindTestBuiltIn(code, RC::OpGreater, 300);
        case I::TrialPresentationCount: return CriterionKindTestBuiltIn(code, RC::OpEqual, 2);
        case I::ParticipantName: return CriterionKindTestBuiltIn(code, RC::OpEqual, -1, -1, "p01");
        case I::TrialTagSet:
            return RuleForms::TagCriterion(code.builtIn, RC::OpEqual, int(d.tagSet->GetID()), int(d.easy->GetID()));
        case I::Parameter:
            return code.kind == RC::KindCollection
                       ? RuleForms::CollectionCriterion("Trials", 5, RC::OpEqual, 0)
                       : RuleForms::ParameterCriterion("Count", ParameterType::Counter, RC::OpEqual, RC::RhsNumber, 3);
        case I::TrialLevel: return RuleForms::LevelCriterion(int(d.variable->GetID()), RC::OpEqual, 1);
        case I::BlockPercentCorrect: return CriterionKindTestBuiltIn(code, RC::OpGreater, 50, RC::RhsPercentageCorrect);
        case I::BlockTrialCount: return CriterionKindTestBuiltIn(code, RC::OpEqual, 2, RC::RhsNumberOfTrialsPresented);
        case I::BlockAverageRT: return CriterionKindTestBuiltIn(code, RC::OpGreater, 300, RC::RhsAverageRT);
        case I::TimeSinceBlockStart:
            return CriterionKindTestInSeconds(CriterionKindTestBuiltIn(code, RC::OpGreater, 1));
        case I::TimeSinceExperimentStart:
            return CriterionKindTestInSeconds(CriterionKindTestBuiltIn(code, RC::OpLess, 11));
        case I::PickedElement:
        case I::ResetParameter:
        case I::StoreResponse:
        case I::StoreTypedText:
        case I::SetText:
        case I::AppendText:
        case I::SetCounter:
        case I::IncrementCounter:
        case I::DecrementCounter:
        case I::RandomCounter:
        case I::StartTimer:
        case I::PauseTimer:
        case I::ClearCollection:
        case I::AddTrialToCollection:
        case I::ClearBuiltInCollection:
        case I::ExitExperiment:
        case I::ExitBlock:
        case I::GoBackToPreviousBlock:
        case I::PresentBlock:
        case I::RepeatBlock:
        case I::PresentEvent:
        case I::RepeatTrial:
        case I::SkipNextTrial:
        case I::RestartTrial:
        case I::SkipRemainingEvents:
        case I::NextLevel:
        case I::PreviousLevel:
        case I::SetLevel:
        case I::BackgroundColour:
        case I::SetTrialTag:
        case I::SetTagOnAllTrialsInBlock: break;
    }
    ADD_FAILURE() << "no criterion writes a form of this item";
    return ExpressionFromGUI();
}

// Makes the state one where the criterion of CriterionKindTestFormOf holds, or does not;
// false for one that always holds.
bool CriterionKindTestVary(RuleItem item, const CriterionKindTestDocument& d, bool holds, CriterionKindTestState& s)
{
    const auto answered = [&s, &d](bool correct, unsigned long long ms) {
        s.response = int(d.left->GetID());
        s.correct = correct;
        s.reactionTimeMs = ms;
    };
    using I = RuleItem;
    switch (item) {
        case I::Always: return false;
        case I::LastResponse: s.response = int((holds ? d.left : d.right)->GetID()); return true;
        case I::LastTypedText: s.typed = holds ? "AB" : "A"; return true;
        case I::TrialReactionTime:
        case I::BlockAverageRT: answered(true, holds ? 500 : 100); return true;
        // Where a "When to Present" asks, the trial presented last is the other one.
        case I::TrialPresentationCount: s.presentations = holds ? 2 : 1, s.others = holds ? 1 : 2; return true;
        case I::ParticipantName: s.participant = holds ? "p01" : "p02"; return true;
        case I::TrialTagSet: s.hardTag = !holds; return true;
        case I::Parameter: s.counter = holds ? 3 : 0, s.collected = holds; return true;
        case I::TrialLevel: s.level = holds ? 1 : 0; return true;
        case I::BlockPercentCorrect: answered(holds, 200); return true;
        case I::BlockTrialCount: s.presentations = holds ? 2 : 1; return true;
        // The block's first onset is 10 s into the run.
        case I::TimeSinceBlockStart: s.askedAtMs = holds ? 11500 : 10500; return true;
        case I::TimeSinceExperimentStart: s.askedAtMs = holds ? 10500 : 11500; return true;
        case I::PickedElement:
        case I::ResetParameter:
        case I::StoreResponse:
        case I::StoreTypedText:
        case I::SetText:
        case I::AppendText:
        case I::SetCounter:
        case I::IncrementCounter:
        case I::DecrementCounter:
        case I::RandomCounter:
        case I::StartTimer:
        case I::PauseTimer:
        case I::ClearCollection:
        case I::AddTrialToCollection:
        case I::ClearBuiltInCollection:
        case I::ExitExperiment:
        case I::ExitBlock:
        case I::GoBackToPreviousBlock:
        case I::PresentBlock:
        case I::RepeatBlock:
        case I::PresentEvent:
        case I::RepeatTrial:
        case I::SkipNextTrial:
        case I::RestartTrial:
        case I::SkipRemainingEvents:
        case I::NextLevel:
        case I::PreviousLevel:
        case I::SetLevel:
        case I::BackgroundColour:
        case I::SetTrialTag:
        case I::SetTagOnAllTrialsInBlock: break;
    }
    ADD_FAILURE() << "no criterion holds by this item";
    return false;
}

int CriterionKindTestParameter(const VTRunPlan& plan, const wxString& name)
{
    for (size_t i = 0; i < plan.parameters.size(); ++i)
        if (plan.parameters[i].name == name) return int(i);
    ADD_FAILURE() << "no parameter " << name;
    return -1;
}

// The planned criteria where the context put them.
const VTPlannedRule* CriterionKindTestPlanned(const VTRunPlan& plan, RuleContext context, int trialID)
{
    const VTPlannedBlock& block = plan.blocks.at(0);
    size_t index = kAlwaysPresent;
    if (context == RuleContext::BlockWhen) index = block.whenToPresent;
    for (const VTPlannedTrial& trial : block.trials)
        if (context == RuleContext::TrialWhen && trial.trialID == trialID) index = trial.whenToPresent;
    for (size_t i = 0; i < plan.rules.size(); ++i)
        if (plan.rules[i].name == "Asking") index = i;
    return index < plan.rules.size() && plan.rules[index].criteria.size() == 1 ? &plan.rules[index] : nullptr;
}

// Plays the state into a run environment and asks the criteria there.
bool CriterionKindTestAsk(const VTRunPlan& plan, const VTPlannedRule& rule, RuleContext context,
                          const CriterionKindTestDocument& d, const CriterionKindTestState& s)
{
    const int t = int(d.trial->GetID()), u = int(d.other->GetID()), set = int(d.tagSet->GetID());
    const std::vector<int> levelsOfT{s.level}, levelsOfU{1 - s.level};
    DynamicRuntimeEnvironment dre(s.participant);
    dre.Parameters().Start(plan.parameters);
    dre.Tags().Start(plan.trialTags);
    dre.Tags().SetTag(t, set, int((s.hardTag ? d.hard : d.easy)->GetID()));
    dre.Tags().SetTag(u, set, int((s.hardTag ? d.easy : d.hard)->GetID()));
    // An earlier block's event starts the run's clock.
    dre.NoteEventOnset(0, true);
    dre.StartBlockPresentation();
    dre.SetBlockTrials({t, u});
    std::vector<int> order(size_t(s.presentations), t);
    order.insert(context == RuleContext::TrialWhen ? order.end() : order.begin(), size_t(s.others), u);
    unsigned long long onset = 10000 * 1000;
    for (size_t i = 0; i < order.size(); ++i, onset += 1000) {
        dre.StartTrialPresentation(order[i], order[i] == t ? &levelsOfT : &levelsOfU);
        dre.NoteEventOnset(onset, true);
        if (i + 1 == order.size()) {
            for (wxUniChar key : s.typed) dre.NoteTypedKey(int(key.GetValue()));
            if (s.response >= 0) dre.NoteResponse(s.response, s.correct, onset + s.reactionTimeMs * 1000);
        }
        dre.EndTrialPresentation();
    }
    dre.Parameters().SetCounter(CriterionKindTestParameter(plan, "Count"), s.counter);
    VTCollectedTrial collected;
    collected.trialID = t;
    if (s.collected) dre.Parameters().AddToCollection(CriterionKindTestParameter(plan, "Trials"), collected);
    if (context == RuleContext::TrialWhen) dre.SetCandidateTrial(t, &levelsOfT);
    return VTRuleEvaluator::CriteriaMet(rule, dre, s.askedAtMs * 1000);
}

// "Trial Level" reads the level of a trial: the editor offers it everywhere, and the run
// refuses it in a block's "When to Present" and rules, naming it (docs/rules.md).
bool CriterionKindTestRefusedThere(RuleItem item, RuleContext context)
{
    return item == RuleItem::TrialLevel && !CriterionKindTestInTrialContext(context);
}

std::string CriterionKindTestWhere(const CriterionRow& row, const CriterionCode& code, RuleContext context)
{
    return std::string(row.Label().utf8_str()) + " (kind " + std::to_string(code.kind) + ", built-in " +
           std::to_string(code.builtIn) + ") in context " + std::to_string(ContextNumber(context));
}

}  // namespace

TEST(CriterionKindRun, EveryCriterionIsCarriedOutWhereTheMenusOfferIt)
{
    for (const CriterionKindTestPlaces& places : CriterionKindTestMenuPlaces()) {
        const CriterionRow* row = FindCriterionRow(places.item);
        ASSERT_NE(row, nullptr) << "a criterion of the menus is gone from the vocabulary";
        for (RuleContext context : places.contexts) {
            SCOPED_TRACE(std::string(row->Label().utf8_str()) + " (kind " + std::to_string(places.kind) +
                         ") in context " + std::to_string(ContextNumber(context)));
            EXPECT_TRUE(row->contexts.Allows(context)) << "the menus no longer offer it here";
            const CriterionCode* code = CriterionKindTestCodeIn(*row, places.kind, context);
            if (code == nullptr) {
                ADD_FAILURE() << "it writes no form of this kind here";
                continue;
            }
            TestSupport::ClearLog();
            CriterionKindTestDocument d;
            d.Place(context, CriterionKindTestFormOf(row->item, *code, d));
            wxString refusal;
            const VTRunPlan plan = VTCompiledExperiment::BuildPlan(d.x, &refusal);
            if (CriterionKindTestRefusedThere(row->item, context)) {
                EXPECT_TRUE(plan.IsEmpty());
                EXPECT_NE(refusal.Find("\"" + row->Label() + "\""), wxNOT_FOUND) << refusal;
                continue;
            }
            ASSERT_FALSE(plan.IsEmpty()) << "the editor offers it here: " << refusal;
            const VTPlannedRule* planned = CriterionKindTestPlanned(plan, context, int(d.trial->GetID()));
            ASSERT_NE(planned, nullptr);
            CriterionKindTestState holds, fails;
            CriterionKindTestVary(row->item, d, true, holds);
            const bool canFail = CriterionKindTestVary(row->item, d, false, fails);
            EXPECT_TRUE(CriterionKindTestAsk(plan, *planned, context, d, holds)) << "where it holds";
            if (canFail) {
                EXPECT_FALSE(CriterionKindTestAsk(plan, *planned, context, d, fails)) << "where it does not";
            }
        }
    }
}

// Each place the vocabulary offers a criterion, with each form it writes there, is in the
// list above: a new one is carried out by the run before the menus offer it.
TEST(CriterionKindRun, TheListHoldsEveryPlaceTheVocabularyOffersACriterion)
{
    for (const CriterionRow& row : RuleCriteria()) {
        for (RuleContext context : kCriterionContexts) {
            if (!row.contexts.Allows(context)) continue;
            for (const CriterionCode& code : row.codes) {
                if (!code.writtenIn.Allows(context)) continue;
                EXPECT_TRUE(CriterionKindTestListed(row.item, code.kind, context))
                    << CriterionKindTestWhere(row, code, context) << " is offered but not listed";
            }
        }
    }
}

// A stored criterion whose codes no item of the vocabulary writes (a document of another
// version, or changed by hand) keeps the run from starting, naming its codes, wherever it stands.
TEST(CriterionKindRun, CodesTheVocabularyDoesNotKnowAreRefusedNamingThem)
{
    namespace RC = RuleCode;
    const struct
    {
        const char* title;
        ExpressionFromGUI form;
        const char* codes;
    } cases[] = {
        {"an unknown kind", RuleForms::Criterion(7, -1, 0, RC::OpEqual),
         "(kind 7, built-in code -1, right-side kind -1)"},
        {"an unknown built-in", RuleForms::BuiltIn(2009, RC::OpEqual, 0),
         "(kind 1, built-in code 2009, right-side kind -1)"},
        {"an unknown block statistic",
         RuleForms::BuiltIn(RC::BuiltInBlockTrialStatistic, RC::OpEqual, 0,
                            [](ExpressionFromGUI& f) { f.rhsKind = 2399; }),
         "(kind 1, built-in code 2008, right-side kind 2399)"},
    };
    for (const auto& c : cases) {
        for (RuleContext context : kCriterionContexts) {
            SCOPED_TRACE(std::string(c.title) + " in context " + std::to_string(ContextNumber(context)));
            TestSupport::ClearLog();
            CriterionKindTestDocument d;
            d.Place(context, c.form);
            wxString refusal;
            EXPECT_TRUE(VTCompiledExperiment::BuildPlan(d.x, &refusal).IsEmpty());
            EXPECT_NE(refusal.Find(wxString("uses a criterion this program does not know ") + c.codes), wxNOT_FOUND)
                << refusal;
        }
    }
}

#pragma GCC diagnostic pop
