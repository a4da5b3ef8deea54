#pragma once
// Turns the stored rules of the blocks and trials a run presents into the rules the
// run carries out (VTRunRules.h). A rule is compiled once, however many blocks or
// trials use it. A criterion or action the run cannot carry out, one that makes no
// sense where the rule is used, or one that names an element that no longer
// exists, keeps the run from starting: the reason names the rule and the item (an
// element that no longer exists by its kind and id, a parameter by its name; a stored
// criterion the vocabulary does not know by its codes). Every criterion and action of
// the vocabulary either becomes a kind the evaluator (and, for actions, the cursor)
// handles or is refused by name: CompileCriterionItem and CompileActionItem name each
// item without a default.
// Parameters are named by the rules and found by name among the experiment's
// parameters, whose order is that of VTRunPlan::parameters (VTRunPlanBuilder).

#include <wx/string.h>

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "VTRuntime/VTRunPlan.h"
#include "VTRuntime/VTSharedList.h"

#include <VTCore/RuleVocabulary.h>

namespace Vantrel {

class Interface_UsesRules;
class MetaTFPredicate;
class VTEvent;
class Minimal_VTElement;
class VTExperiment;
class VTRule;
class VTTrialVariable;
struct ExpressionFromGUI;
struct OrderFormForActionCreation;

class VTRuleCompiler
{
public:
    // Where criteria are evaluated: before a block or trial presentation ("When to
    // Present"), or after one (rules); and where an event's feedback acts. The
    // vocabulary's contexts, shared with the editor.
    using Context = RuleContext;
    static constexpr size_t kAlways = kAlwaysPresent;

    VTRuleCompiler(VTExperiment& experiment, std::vector<VTPlannedRule>& pool) : m_Experiment(experiment), m_Pool(pool)
    {}

    // The pool index of each rule `owner` uses, in the order of the experiment's rule
    // pool; one list for the owner however often it is asked for. False with `why` (a
    // sentence fragment naming the rule and the item) when one cannot run.
    bool AddRulesOf(Interface_UsesRules& owner, Context context, VTSharedList<size_t>& indexes, wxString& why);

    // The pool index of a "When to Present" (owner names the block or trial in messages);
    // kAlways for none. False with `why` when it cannot run.
    bool AddWhenToPresent(const MetaTFPredicate* predicate, Context context, const wxString& owner, size_t& index,
                          wxString& why);

    // The event's feedbacks in the set's order. False with `why` naming the event and
    // the feedback when one cannot run: an action the run cannot carry out after an
    // event, or a condition the event can never meet (no response without a time
    // limit, a response condition on an event that takes none, ...).
    bool CompileFeedbacks(const VTEvent& event, std::vector<VTPlannedFeedback>& out, wxString& why);

    // The blocks and events the compiled rules and feedbacks present, by id, each once
    // in the order they were first named: planning reads on from where it stopped
    // while what it plans names more.
    const std::vector<int>& GetPresentedBlocks() const { return m_PresentedBlocks.order; }
    const std::vector<int>& GetPresentedEvents() const { return m_PresentedEvents.order; }

private:
    // Why an item (a criterion or an action) cannot run; kind None when it can.
    struct Refusal
    {
        enum class Kind
        {
            None,
            // The run cannot carry the item out (yet): `item` is its label, filled in by
            // the caller when empty.
            NotCarriedOut,
            // Not where the rule is used (only trial rules, or only trials, have it): `item`
            // is its label.
            Misplaced,
            // `item` holds the words after the rule's (or owner's) name: a parameter,
            // tag, variable or level that is gone or of the wrong kind, ...
            Stated
        };
        Kind kind = Kind::None;
        wxString item;

        static Refusal NotCarriedOut(const wxString& label = wxString()) { return {Kind::NotCarriedOut, label}; }
        static Refusal Misplaced(const wxString& label) { return {Kind::Misplaced, label}; }
        static Refusal Stated(const wxString& words) { return {Kind::Stated, words}; }
        explicit operator bool() const { return kind != Kind::None; }
    };

    bool Compile(const VTRule& rule, Context context, VTPlannedRule& out, wxString& why);
    // Why the event can never meet the feedback's condition; empty when it can.
    wxString NeverMet(const VTEvent& event, int condition, int responseID) const;
    // A "Present block" or "Present event" action's target exists; it is noted for planning.
    bool NoteTarget(const VTPlannedAction& action);
    bool CompileCriteria(const MetaTFPredicate& predicate, Context context, VTPlannedRule& out, wxString& why);
    Refusal CompileCriterion(const ExpressionFromGUI& row, Context context, VTPlannedCriterion& out);
    // The criterion the vocabulary's item stands for, once the row is known to be that item
    // in a context that allows it (aboutTheTrial: a trial's rules or "When to Present").
    Refusal CompileCriterionItem(RuleItem item, const ExpressionFromGUI& row, bool aboutTheTrial,
                                 VTPlannedCriterion& out);
    // The kind, the row's number and its operator, which must be one the run compares by.
    static Refusal CompileComparedCriterion(const ExpressionFromGUI& row, VTCriterionKind kind,
                                            VTPlannedCriterion& out);
    Refusal CompileLastResponseCriterion(const ExpressionFromGUI& row, VTPlannedCriterion& out);
    Refusal CompileTypedTextCriterion(const ExpressionFromGUI& row, VTPlannedCriterion& out);
    static Refusal CompileElapsedCriterion(const ExpressionFromGUI& row, VTCriterionKind kind, VTPlannedCriterion& out);
    Refusal CompileTrialTagCriterion(const ExpressionFromGUI& row, VTPlannedCriterion& out);
    Refusal CompileBlockStatistic(const ExpressionFromGUI& row, VTCriterionKind kind, VTPlannedCriterion& out);
    Refusal CompileAction(const OrderFormForActionCreation& form, Context context, VTPlannedAction& out);
    // The action the vocabulary's item stands for, once the form is known to be that item.
    Refusal CompileActionItem(RuleItem item, const OrderFormForActionCreation& form, VTPlannedAction& out);
    // An action that needs nothing but its kind (and the target its caller set).
    static Refusal PlainAction(VTActionKind kind, VTPlannedAction& out);
    static Refusal CompileBackgroundAction(const OrderFormForActionCreation& form, VTPlannedAction& out);
    Refusal CompileTagAction(bool ofTheTrial, const OrderFormForActionCreation& form, VTPlannedAction& out);
    Refusal CompileParameterCriterion(const ExpressionFromGUI& row, VTPlannedCriterion& out);
    Refusal CompileCollectionCriterion(const ExpressionFromGUI& row, bool aboutTheTrial, VTPlannedCriterion& out);
    Refusal CompileLevelAction(const OrderFormForActionCreation& form, VTPlannedAction& out);
    // The trial variable with that id and its index among the experiment's trial variables; null and -1 when gone.
    const VTTrialVariable* TrialVariable(int id, int& index);
    Refusal CompileLevelCriterion(const ExpressionFromGUI& row, bool aboutTheTrial, VTPlannedCriterion& out);
    // The id of the tag set the tag belongs to; -1 when there is no such tag.
    int TagSetOf(int tagID) const;
    bool TagSetExists(int tagSetID) const;
    Refusal CompileParameterAction(RuleItem item, VTParameterOperation operation,
                                   const OrderFormForActionCreation& form, VTPlannedAction& out);
    // The index of the named parameter in the experiment's order, or -1 with `refusal`
    // (`what` names the criterion or action).
    int ParameterIndex(const wxString& name, const wxString& what, Refusal& refusal);
    // Whether the parameter has the type the item needs; else the refusal.
    Refusal ParameterOfType(int index, int type, const wxString& what);

    VTExperiment& m_Experiment;
    std::vector<VTPlannedRule>& m_Pool;
    std::map<std::pair<unsigned, Context>, size_t> m_Compiled;
    std::map<const MetaTFPredicate*, size_t> m_CompiledWhen;
    std::map<std::pair<const Interface_UsesRules*, Context>, VTSharedList<size_t>> m_OwnerRules;
    // Each rule's position in the experiment's rule pool, made at the first use.
    std::unordered_map<const Minimal_VTElement*, long> m_PoolPositions;
    struct Presented
    {
        std::unordered_set<int> ids;
        std::vector<int> order;
        void Note(int id)
        {
            if (ids.insert(id).second) order.push_back(id);
        }
    };
    Presented m_PresentedBlocks, m_PresentedEvents;
    std::map<wxString, int> m_ParameterIndexes;
    bool m_ParametersIndexed = false;
};

}  // namespace Vantrel
