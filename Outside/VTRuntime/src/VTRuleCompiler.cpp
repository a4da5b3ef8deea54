/*
 * Turns the rules, "When to Present" predicates and event feedbacks of an experiment into planned
 * rules, criteria, actions and feedbacks that a run carries out, refusing with a message anything
 * the run cannot do or that names an element no longer in the experiment. All planned rules go
 * into one pool, m_Pool: a rule is compiled once per context and a predicate once, and each owner
 * gets a list of indexes into the pool. Each criterion and action is looked up in the rule
 * vocabulary, checked against its context, then turned into planned values by one switch per group
 * of items. A Refusal is either Stated, a finished phrase that follows the owner's name,
 * Misplaced, about the wrong context, or about something not carried out, and the callers word
 * each kind. The table of rule positions and the table of parameter indexes are built on first use
 * and kept.
 */
#include "VTRuleCompiler.h"

#include <algorithm>

#include <wx/intl.h>

#include <VTCore/Interface_UsesRules.h>
#include <VTCore/MetaTFPredicate.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/RuleVocabulary.h>
#include <VTCore/VTElement.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTFeedback.h>
#include <VTCore/VTResponse.h>
#include <VTCore/VTRule.h>
#include <NonPersistentHelpers/VTElementsList.h>
#include <NonPersistentHelpers/VTLinkT.h>

#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>

#include "VTPlugInCommon/VTSdkResponses.h"
#include "VTRuntime/DynamicRuntimeEnvironment.h"

// The switches over the vocabulary's items, one for criteria and one for actions, name
// every item and have no default: a new item is a build error here until the run carries
// it out or refuses it.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"

namespace Vantrel {

namespace {

// Maps an operator code to the run's comparison; false for any other code, which callers turn into
// a refusal.
bool CompareOf(int opInContext, VTCompare& out)
{
    switch (opInContext) {
        case RuleCode::OpEqual: out = VTCompare::Equal; return true;
        case RuleCode::OpNotEqual: out = VTCompare::NotEqual; return true;
        case RuleCode::OpGreater: out = VTCompare::Greater; return true;
        case RuleCode::OpLess: out = VTCompare::Less; return true;
        case RuleCode::OpContains: out = VTCompare::Contains; return true;
        case RuleCode::OpDoesNotContain: out = VTCompare::DoesNotContain; return true;
        case RuleCode::OpBeginsWith: out = VTCompare::BeginsWith; return true;
        case RuleCode::OpEndsWith: out = VTCompare::EndsWith; return true;
        default: return false;
    }
}

// The menu text of a criterion, for a refusal. Only a row of the vocabulary gets that far:
// CompileCriterion refuses one of unknown codes by its numbers before anything else.
wxString CriterionLabel(const ExpressionFromGUI& row) { return CriterionOf(row)->Label(); }

// The menu text of an action the run does not carry out, for the refusal.
wxString ActionLabel(const OrderFormForActionCreation& form)
{
    // The vocabulary's label when the form matches an item; otherwise a numbered description, by
    // operation for parameter actions and by action type for the rest.
    if (const RuleItemRow* known = NearestActionItemOf(form)) return known->Label();
    if (form.actionType == RuleCode::ActionParameter || form.actionType == RuleCode::ActionParameterFromParameter)
        return wxString::Format(_("parameter action %d"), int(form.operation));
    return wxString::Format(_("action %d"), int(form.actionType));
}

// The form the run takes an action for. A parameter action goes by its operation alone:
// the run checks the parameter's own type, not the one the menu item stored, so a reset
// is one action whatever its label.
OrderFormForActionCreation RuleCompilerUntyped(const OrderFormForActionCreation& form)
{
    OrderFormForActionCreation untyped = form;
    // Only the parameter type is cleared; every other field of the form is kept for the lookup.
    untyped.parameterType = 0;
    return untyped;
}

// The refusal of an item that names an element no longer in the experiment, by its kind
// and id as the document's load warnings name it: the words after the rule's name.
// An id below 1 is no element: the item names none.
wxString RuleCompilerGoneIssue(const wxString& what, VTElementType type, int id)
{
    const wxString kind = VTElement::ElementTypeName(type);
    // An id below 1 gives the "none chosen" wording; any other id is named as one that no longer
    // exists.
    if (id < 1) return wxString::Format(_("uses \"%s\" with no %s chosen."), what, kind);
    return wxString::Format(_("uses \"%s\" with the %s with id %d, which no longer exists."), what, kind, id);
}

// Whether a feedback's response, if it is for a particular one, is in the experiment;
// when not (a document opened without it keeps the feedback), `why` names the feedback,
// its event and the response by its id, as the load warning does.
bool FeedbackResponseHeld(const VTExperiment& experiment, const VTEvent& event, const VTFeedback& feedback,
                          const wxString& label, wxString& why)
{
    const int id = feedback.GetResponseID();
    // Feedback of any other condition holds whatever its id; a particular-response feedback needs
    // an id of 1 or more that the experiment still has. `why` is set only when it returns false.
    if (feedback.GetConditionType() != VTFeedback::ParticularResponse ||
        (id >= 1 && experiment.LookupElementByTypeAndID(ElementType::Response, std::uint32_t(id))))
        return true;
    why = wxString::Format(_("the feedback \"%s\" of the event \"%s\" is for the response with id %d, which no "
                             "longer exists."),
                           label, event.GetName(), id);
    return false;
}

}  // namespace

bool VTRuleCompiler::AddRulesOf(Interface_UsesRules& owner, Context context, VTSharedList<size_t>& indexes,
                                wxString& why)
{
    // An owner already compiled in this context gets its earlier index list back; nothing is
    // checked again and `why` is left alone.
    const auto known = m_OwnerRules.find({&owner, context});
    if (known != m_OwnerRules.end()) {
        indexes = known->second;
        return true;
    }
    // The rules run in the order of the experiment's rule pool (the order the
    // editors' rules page shows and moves), whatever order they were attached in.
    if (m_PoolPositions.empty()) {
        // The positions are read from the pool once and reused for every owner.
        const VTElementsList& pool = m_Experiment.GetReadOnlyElementsOfType(ElementType::Rule);
        for (size_t i = 0; i < pool.Size(); ++i) m_PoolPositions.emplace(pool[i], long(i));
    }
    const auto position = [this](const VTRule* rule) {
        const auto found = m_PoolPositions.find(rule);
        // A rule not in the pool gets -1 and sorts first; stable_sort keeps the attached order
        // among equal positions.
        return found == m_PoolPositions.end() ? -1L : found->second;
    };
    VTUsedElements& used = owner.GetUsedRules();
    std::vector<const VTRule*> rules;
    for (unsigned i = 0; i < used.Size(); ++i)
        if (const auto* rule = dynamic_cast<const VTRule*>(used.GetUsedElementPtr(i))) rules.push_back(rule);
    std::stable_sort(rules.begin(), rules.end(),
                     [&position](const VTRule* a, const VTRule* b) { return position(a) < position(b); });
    std::vector<size_t> list;
    list.reserve(rules.size());
    for (const VTRule* rule : rules) {
        // Keyed by rule ID and context, so a rule used by two owners in one context is compiled
        // and pooled once, while another context compiles it again with that context's checks.
        const auto key = std::make_pair(unsigned(rule->GetID()), context);
        auto found = m_Compiled.find(key);
        if (found == m_Compiled.end()) {
            VTPlannedRule planned;
            // The first refusal fails the whole owner with `why` set and caches no list for it;
            // rules compiled for earlier entries stay in the pool and in m_Compiled.
            if (!Compile(*rule, context, planned, why)) return false;
            m_Pool.push_back(planned);
            found = m_Compiled.emplace(key, m_Pool.size() - 1).first;
        }
        list.push_back(found->second);
    }
    indexes = VTSharedList<size_t>(std::move(list));
    // The shared list is cached per owner and context, so the same owner asking again gets the
    // same indexes.
    m_OwnerRules.emplace(std::make_pair(&owner, context), indexes);
    return true;
}

bool VTRuleCompiler::AddWhenToPresent(const MetaTFPredicate* predicate, Context context, const wxString& owner,
                                      size_t& index, wxString& why)
{
    // No predicate means the element is always presented: kAlways, and nothing is pooled.
    index = kAlways;
    if (!predicate) return true;
    const auto found = m_CompiledWhen.find(predicate);
    if (found != m_CompiledWhen.end()) {
        index = found->second;
        return true;
    }
    VTPlannedRule planned;
    // The owner's name takes the place of a rule's name in refusal messages.
    planned.name = owner;
    if (!CompileCriteria(*predicate, context, planned, why)) return false;
    m_Pool.push_back(planned);
    index = m_Pool.size() - 1;
    // Cached by the predicate's address alone: a later request from another context gets the same
    // index, compiled with the first context's checks.
    m_CompiledWhen.emplace(predicate, index);
    return true;
}

bool VTRuleCompiler::CompileCriteria(const MetaTFPredicate& predicate, Context context, VTPlannedRule& out,
                                     wxString& why)
{
    // negated applies to the whole set of rows; each row's isAnd decides how it joins the rows
    // before it.
    out.negated = predicate.ExpressionSetToBeNegated();
    // Block and trial rules get rule wording; the When contexts name the owner instead.
    const bool rule = context == Context::BlockRules || context == Context::TrialRules;
    for (const ExpressionFromGUI& row : predicate.GetRows()) {
        VTPlannedCriterion criterion;
        const Refusal refusal = CompileCriterion(row, context, criterion);
        if (!refusal) {
            out.criteria.push_back(criterion);
            continue;
        }
        // A refusal without its own text names the criterion by its menu label.
        const wxString item = refusal.item.empty() ? CriterionLabel(row) : refusal.item;
        switch (refusal.kind) {
            case Refusal::Kind::Stated:
                // A Stated refusal is already the rest of the sentence, so it follows the owner's
                // name directly.
                why = wxString::Format(rule ? _("the rule \"%s\" %s") : _("\"When to Present\" of %s %s"), out.name,
                                       refusal.item);
                break;
            case Refusal::Kind::Misplaced:
                why = wxString::Format(
                    rule ? _("the rule \"%s\" uses \"%s\", which only trial rules can carry out, and a block uses "
                             "the rule.")
                         : _("\"When to Present\" of %s uses \"%s\", which it cannot carry out there."),
                    out.name, item);
                break;
            default:
                why = wxString::Format(rule ? _("the rule \"%s\" uses \"%s\", which a run cannot carry out yet.")
                                            : _("\"When to Present\" of %s uses \"%s\", which a run cannot carry out "
                                                "yet."),
                                       out.name, item);
                break;
        }
        // The first refused row ends compilation; rows before it are already in `out`.
        return false;
    }
    return true;
}

bool VTRuleCompiler::Compile(const VTRule& rule, Context context, VTPlannedRule& out, wxString& why)
{
    // Criteria are compiled before actions, actions in the order of their forms; the first refusal
    // stops with `why` set.
    out.name = rule.GetName();
    if (!CompileCriteria(rule.GetExpression(), context, out, why)) return false;
    for (const OrderFormForActionCreation& form : rule.GetActions().GetForms()) {
        VTPlannedAction action;
        const Refusal refusal = CompileAction(form, context, action);
        // A Stated refusal is a finished phrase; Misplaced and not-carried-out refusals get the
        // action's label wrapped in a sentence.
        if (refusal.kind == Refusal::Kind::Stated) {
            why = wxString::Format(_("the rule \"%s\" %s"), out.name, refusal.item);
            return false;
        }
        if (refusal) {
            why = wxString::Format(
                refusal.kind == Refusal::Kind::Misplaced
                    ? _("the rule \"%s\" uses \"%s\", which only trial rules can carry out, and a block uses the "
                        "rule.")
                    : _("the rule \"%s\" uses \"%s\", which a run cannot carry out yet."),
                out.name, refusal.item.empty() ? ActionLabel(form) : refusal.item);
            return false;
        }
        // Block and event presentations also need their target to exist; NoteTarget records the
        // target when it does.
        if (!NoteTarget(action)) {
            why = wxString::Format(action.kind == VTActionKind::PresentBlock
                                       ? _("the rule \"%s\" presents the block with id %d, which no longer exists.")
                                       : _("the rule \"%s\" presents the event with id %d, which no longer exists."),
                                   out.name, int(action.target));
            return false;
        }
        out.actions.push_back(action);
    }
    return true;
}

bool VTRuleCompiler::NoteTarget(const VTPlannedAction& action)
{
    // Only the two present kinds have a target to check; every other action passes unchanged.
    if (action.kind == VTActionKind::PresentBlock) {
        if (!m_Experiment.GetElementsOfType(ElementType::Block).LookupElementPtrByID(std::uint32_t(action.target)))
            return false;
        m_PresentedBlocks.Note(action.target);
    } else if (action.kind == VTActionKind::PresentEvent) {
        if (!m_Experiment.GetElementsOfType(ElementType::Event).LookupElementPtrByID(std::uint32_t(action.target)))
            return false;
        m_PresentedEvents.Note(action.target);
    }
    return true;
}

wxString VTRuleCompiler::NeverMet(const VTEvent& event, int condition, int responseID) const
{
    // Returns why an event can never meet a feedback condition, or an empty string when it can.
    // Always is met by every event, and a no-response condition only needs a time limit.
    if (condition == VTFeedback::Always) return wxString();
    if (condition == VTFeedback::NoResponseAfterTimeLimit)
        return event.GetEndEventOption(EndEventOption::TimeLimit) ? wxString() : _("it has no time limit");
    // Every other condition is about the event's response.
    if (event.EndsImmediately() && !event.GetEndEventOption(EndEventOption::TimeLimit))
        return _("it ends as soon as it is presented");
    const std::vector<VTResponse*> accepted = event.GetAcceptedResponses();
    // Correct and incorrect need the event's own accepted responses to judge by; a particular
    // response must be one the event accepts.
    if ((condition == VTFeedback::Correct || condition == VTFeedback::Incorrect) && accepted.empty())
        return _("it has no responses of its own, so none is judged correct or not");
    if (condition == VTFeedback::ParticularResponse &&
        std::none_of(accepted.begin(), accepted.end(),
                     [responseID](const VTResponse* r) { return int(r->GetID()) == responseID; }))
        return _("it does not accept that response");
    return wxString();
}

bool VTRuleCompiler::CompileFeedbacks(const VTEvent& event, std::vector<VTPlannedFeedback>& out, wxString& why)
{
    // Feedbacks are planned in the set's order; the first problem ends the event with `why` set
    // and `out` holding the feedbacks before it.
    const VTFeedbackSet& set = event.GetFeedbackSet();
    for (std::size_t i = 0; i < set.Size(); ++i) {
        const VTFeedback& feedback = *set[i];
        wxString label;
        feedback.BuildString(label);
        // A missing response is reported before the can-never-meet check, which would otherwise
        // also fail on it.
        if (!FeedbackResponseHeld(m_Experiment, event, feedback, label, why)) return false;
        const wxString never = NeverMet(event, feedback.GetConditionType(), feedback.GetResponseID());
        if (!never.empty()) {
            why = wxString::Format(_("the event \"%s\" has the feedback \"%s\", which it can never meet: %s."),
                                   event.GetName(), label, never);
            return false;
        }
        VTPlannedFeedback planned;
        planned.condition = feedback.GetConditionType();
        planned.responseID = feedback.GetResponseID();
        // Condition, response id and threshold are copied as they are; the run reads them.
        planned.thresholdMs = feedback.m_ReactionTimeThresholdMs;
        for (const OrderFormForActionCreation& form : feedback.GetActionList().GetForms()) {
            VTPlannedAction action;
            // Feedback actions are compiled in the EventFeedback context, so actions that only
            // rules may take are refused here, all with wording about events.
            const Refusal refusal = CompileAction(form, Context::EventFeedback, action);
            if (refusal) {
                const wxString owner =
                    wxString::Format(_("the feedback \"%s\" of the event \"%s\""), label, event.GetName());
                why = refusal.kind == Refusal::Kind::Stated
                          ? wxString::Format("%s %s", owner, refusal.item)
                          : wxString::Format(_("%s uses \"%s\", which a run cannot carry out after an event."), owner,
                                             refusal.item.empty() ? ActionLabel(form) : refusal.item);
                return false;
            }
            if (!NoteTarget(action)) {
                why = wxString::Format(_("the feedback \"%s\" of the event \"%s\" presents the event with id %d, "
                                         "which no longer exists."),
                                       label, event.GetName(), int(action.target));
                return false;
            }
            planned.actions.push_back(action);
        }
        // Counts this feedback's actions that present the very event it belongs to. One is
        // allowed; with two, each presentation would queue two more.
        const auto presentsItself = std::count_if(planned.actions.begin(), planned.actions.end(), [&](const auto& a) {
            return a.kind == VTActionKind::PresentEvent && a.target == int(event.GetID());
        });
        // Each presentation would queue more presentations of the event than it takes.
        if (presentsItself > 1) {
            why = wxString::Format(_("the feedback \"%s\" of the event \"%s\" presents the event itself %d times: "
                                     "each of its presentations would add more of them to come, without end."),
                                   label, event.GetName(), int(presentsItself));
            return false;
        }
        out.push_back(std::move(planned));
    }
    return true;
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileCriterion(const ExpressionFromGUI& row, Context context,
                                                         VTPlannedCriterion& out)
{
    // isAnd is set even for a row that is then refused.
    out.isAnd = row.isAnd;
    // Codes that no criterion of the vocabulary writes (a document from another version,
    // or changed by hand) are refused by their numbers before the switch over the items.
    const CriterionRow* known = CriterionOf(row);
    if (!known)
        return Refusal::Stated(wxString::Format(_("uses a criterion this program does not know (kind %d, built-in "
                                                  "code %d, right-side kind %d)."),
                                                int(row.kind), int(row.builtIn), int(row.rhsKind)));
    // A known criterion outside its allowed contexts is Misplaced, named by its label.
    if (!known->contexts.Allows(context)) return Refusal::Misplaced(known->Label());
    // Trial rules and a trial's "When to Present" are about one trial; the collection and level
    // criteria read this.
    const bool aboutTheTrial = context == Context::TrialRules || context == Context::TrialWhen;
    return CompileCriterionItem(known->item, row, aboutTheTrial, out);
}

// Every item of the vocabulary is named here, without a default: a new criterion does not
// build until the run either carries it out (a kind CriterionHolds reads) or refuses it.
VTRuleCompiler::Refusal VTRuleCompiler::CompileCriterionItem(RuleItem item, const ExpressionFromGUI& row,
                                                             bool aboutTheTrial, VTPlannedCriterion& out)
{
    using I = RuleItem;
    using K = VTCriterionKind;
    switch (item) {
        case I::Always: out.kind = K::Always; return Refusal();
        case I::LastResponse: return CompileLastResponseCriterion(row, out);
        case I::LastTypedText: return CompileTypedTextCriterion(row, out);
        case I::TrialReactionTime: return CompileComparedCriterion(row, K::TrialReactionTime, out);
        case I::TrialPresentationCount: return CompileComparedCriterion(row, K::TrialPresentations, out);
        // The row's text is copied before the operator is checked and is what the comparison
        // reads.
        case I::ParticipantName: out.text = row.text; return CompileComparedCriterion(row, K::ParticipantName, out);
        case I::TrialTagSet: return CompileTrialTagCriterion(row, out);
        case I::Parameter:
            // Parameter rows split by kind: collection rows go to the collection compiler, all
            // others to the plain parameter one.
            return row.kind == RuleCode::KindCollection ? CompileCollectionCriterion(row, aboutTheTrial, out)
                                                        : CompileParameterCriterion(row, out);
        case I::TrialLevel: return CompileLevelCriterion(row, aboutTheTrial, out);
        case I::BlockPercentCorrect: return CompileBlockStatistic(row, K::BlockPercentCorrect, out);
        case I::BlockTrialCount: return CompileBlockStatistic(row, K::BlockTrialCount, out);
        case I::BlockAverageRT: return CompileBlockStatistic(row, K::BlockAverageRT, out);
        case I::TimeSinceBlockStart: return CompileElapsedCriterion(row, K::TimeSinceBlockStart, out);
        case I::TimeSinceExperimentStart: return CompileElapsedCriterion(row, K::TimeSinceRunStart, out);
        // The extended menu's stand-in writes no form of its own; actions are no criteria.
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
        // These are actions, so as criteria they are not carried out.
        case I::SetTagOnAllTrialsInBlock: return Refusal::NotCarriedOut();
    }
    // Reached only by a value outside the listed items; it gets the same refusal as an item the
    // run lacks.
    return Refusal::NotCarriedOut();
}

// A built-in criterion compares what the run reads with the row's number (or text) by
// the row's operator.
VTRuleCompiler::Refusal VTRuleCompiler::CompileComparedCriterion(const ExpressionFromGUI& row, VTCriterionKind kind,
                                                                 VTPlannedCriterion& out)
{
    // kind and number are written before the operator is checked, so they are in `out` even when
    // the row is refused.
    out.kind = kind;
    out.number = row.value;
    return CompareOf(row.operatorInContext, out.compare) ? Refusal() : Refusal::NotCarriedOut();
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileLastResponseCriterion(const ExpressionFromGUI& row,
                                                                     VTPlannedCriterion& out)
{
    // After the operator check, the id must be the no-response mark, the undefined response, or a
    // response the experiment still has.
    if (const Refusal refusal = CompileComparedCriterion(row, VTCriterionKind::LastResponse, out)) return refusal;
    // "unset", or a response of the experiment: one deleted since is no criterion to test.
    if (row.value == DynamicRuntimeEnvironment::kNoResponseYet ||
        row.value == VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined() ||
        m_Experiment.GetElementsOfType(ElementType::Response).LookupElementPtrByID(std::uint32_t(row.value)))
        return Refusal();
    return Refusal::Stated(RuleCompilerGoneIssue(CriterionLabel(row), ElementType::Response, row.value));
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileTypedTextCriterion(const ExpressionFromGUI& row, VTPlannedCriterion& out)
{
    if (const Refusal refusal = CompileComparedCriterion(row, VTCriterionKind::LastTypedText, out)) return refusal;
    // Typed text is compared with literal text, or with a text parameter named in row.text; any
    // other right side is not carried out.
    if (row.rhsKind == RuleCode::RhsText) {
        out.text = row.text;
        return Refusal();
    }
    if (row.rhsKind != RuleCode::RhsParameter) return Refusal::NotCarriedOut();
    Refusal refusal;
    out.rhsParameter = ParameterIndex(row.text, CriterionLabel(row), refusal);
    // The named parameter must exist and must be a text parameter.
    return refusal ? refusal : ParameterOfType(out.rhsParameter, ParameterType::Text, CriterionLabel(row));
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileElapsedCriterion(const ExpressionFromGUI& row, VTCriterionKind kind,
                                                                VTPlannedCriterion& out)
{
    // The row's time unit in ms; a unit of 0 or below is taken as 1 ms, so the numbers are then
    // read as milliseconds.
    out.unitMs = double(row.GetMillisecondsPerTimeUnit());
    if (out.unitMs <= 0) out.unitMs = 1;
    return CompileComparedCriterion(row, kind, out);
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileTrialTagCriterion(const ExpressionFromGUI& row, VTPlannedCriterion& out)
{
    if (const Refusal refusal = CompileComparedCriterion(row, VTCriterionKind::TrialTag, out)) return refusal;
    // Tags are only tested for equal or not equal.
    if (out.compare != VTCompare::Equal && out.compare != VTCompare::NotEqual) return Refusal::NotCarriedOut();
    // With the previous-trial mark in value2, value holds the tag set and tag is -1; otherwise
    // value2 is the tag, and its set is found from it.
    out.previousTrialTag = row.value2 == RuleCode::SameTagAsPreviousTrial;
    out.tag = out.previousTrialTag ? -1 : row.value2;
    out.tagSet = out.previousTrialTag ? row.value : TagSetOf(row.value2);
    // A tag whose set cannot be found is reported as a tag that no longer exists.
    if (!out.previousTrialTag && out.tagSet < 1)
        return Refusal::Stated(RuleCompilerGoneIssue(CriterionLabel(row), ElementType::Tag, row.value2));
    if (!TagSetExists(out.tagSet))
        return Refusal::Stated(RuleCompilerGoneIssue(CriterionLabel(row), ElementType::TagSet, out.tagSet));
    return Refusal();
}

// The statistic is the item's (the vocabulary told the three apart by the row's right side).
VTRuleCompiler::Refusal VTRuleCompiler::CompileBlockStatistic(const ExpressionFromGUI& row, VTCriterionKind kind,
                                                              VTPlannedCriterion& out)
{
    if (const Refusal refusal = CompileComparedCriterion(row, kind, out)) return refusal;
    // The subset is either the last `count` trials, with count at least 1, or all presented
    // trials; any other range mode is not carried out.
    if (row.trialSubset.rangeMode == TrialSubsetDescription::kLastTrials) {
        if (row.trialSubset.count < 1) return Refusal::NotCarriedOut();
        out.subsetCount = row.trialSubset.count;
    } else if (row.trialSubset.rangeMode != TrialSubsetDescription::kAllPresentedTrials) {
        return Refusal::NotCarriedOut();
    }
    // A tag filter needs a tag that still exists.
    if (row.trialSubset.useTag) {
        out.subsetTag = row.trialSubset.tagId;
        if (TagSetOf(out.subsetTag) < 1)
            return Refusal::Stated(RuleCompilerGoneIssue(CriterionLabel(row), ElementType::Tag, out.subsetTag));
    }
    return Refusal();
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileAction(const OrderFormForActionCreation& form, Context context,
                                                      VTPlannedAction& out)
{
    // Where an action may stand is the vocabulary's: after an event its feedback changes
    // parameters, levels and the trial's tags, presents events and restarts or cuts short
    // the trial; the rest is for rules.
    const OrderFormForActionCreation untyped = RuleCompilerUntyped(form);
    // Looked up with the untyped form, so one operation matches one item whatever parameter type
    // the menu stored.
    const RuleItemRow* known = NearestActionItemOf(untyped);
    if (!known) return Refusal::NotCarriedOut();
    if (!known->contexts.Allows(context)) {
        // An action allowed only after an event gets its own finished message; any other context
        // mismatch is Misplaced.
        if (known->contexts == RuleContexts::Only({RuleContext::EventFeedback}))
            return Refusal::Stated(
                wxString::Format(_("uses \"%s\", which only an event's feedback can carry out."), ActionLabel(form)));
        return Refusal::Misplaced(ActionLabel(form));
    }
    // An operation, or a parameter operand, that no item of the vocabulary has is none the run knows.
    const RuleItemRow* item = ActionItemOf(untyped);
    if (!item) return Refusal::NotCarriedOut();
    // The full form, its parameter type included, goes on to the item compiler.
    return CompileActionItem(item->item, form, out);
}

// Every item of the vocabulary is named here, without a default: a new item does not
// build until the run either carries it out (a kind RunActions and the cursor handle)
// or refuses it.
VTRuleCompiler::Refusal VTRuleCompiler::CompileActionItem(RuleItem item, const OrderFormForActionCreation& form,
                                                          VTPlannedAction& out)
{
    using I = RuleItem;
    using K = VTActionKind;
    switch (item) {
        // Criteria are no actions.
        case I::Always:
        case I::LastResponse:
        case I::LastTypedText:
        case I::TrialReactionTime:
        case I::TrialPresentationCount:
        case I::ParticipantName:
        case I::PickedElement:
        case I::TrialTagSet:
        case I::Parameter:
        case I::TrialLevel:
        case I::BlockPercentCorrect:
        case I::BlockTrialCount:
        case I::BlockAverageRT:
        case I::TimeSinceBlockStart:
        // Criteria as actions: not carried out.
        case I::TimeSinceExperimentStart: return Refusal::NotCarriedOut();
        case I::ResetParameter:
        // Clearing a collection is compiled as a reset; the item's row gives the parameter type to
        // check.
        case I::ClearCollection: return CompileParameterAction(item, VTParameterOperation::Reset, form, out);
        case I::StoreResponse: return CompileParameterAction(item, VTParameterOperation::StoreResponse, form, out);
        case I::StoreTypedText: return CompileParameterAction(item, VTParameterOperation::StoreTypedText, form, out);
        case I::SetText: return CompileParameterAction(item, VTParameterOperation::SetText, form, out);
        case I::AppendText: return CompileParameterAction(item, VTParameterOperation::AppendText, form, out);
        case I::SetCounter: return CompileParameterAction(item, VTParameterOperation::SetCounter, form, out);
        case I::IncrementCounter:
            return CompileParameterAction(item, VTParameterOperation::IncrementCounter, form, out);
        case I::DecrementCounter:
            return CompileParameterAction(item, VTParameterOperation::DecrementCounter, form, out);
        case I::RandomCounter: return CompileParameterAction(item, VTParameterOperation::RandomCounter, form, out);
        case I::StartTimer: return CompileParameterAction(item, VTParameterOperation::StartTimer, form, out);
        case I::PauseTimer: return CompileParameterAction(item, VTParameterOperation::PauseTimer, form, out);
        case I::AddTrialToCollection:
            return CompileParameterAction(item, VTParameterOperation::AddTrialToCollection, form, out);
        case I::ClearBuiltInCollection: return PlainAction(K::ClearBuiltInCollection, out);
        case I::ExitExperiment: return PlainAction(K::ExitExperiment, out);
        case I::ExitBlock: return PlainAction(K::ExitBlock, out);
        case I::GoBackToPreviousBlock: return PlainAction(K::GoBackToPreviousBlock, out);
        // Present actions take the form's target id; Compile and CompileFeedbacks check that it
        // still exists.
        case I::PresentBlock: out.target = form.target; return PlainAction(K::PresentBlock, out);
        case I::RepeatBlock: return PlainAction(K::RepeatCurrentBlock, out);
        case I::PresentEvent: out.target = form.target; return PlainAction(K::PresentEvent, out);
        case I::RepeatTrial: return PlainAction(K::RepeatTrial, out);
        case I::SkipNextTrial: return PlainAction(K::SkipNextTrial, out);
        case I::RestartTrial: return PlainAction(K::RestartTrial, out);
        case I::SkipRemainingEvents: return PlainAction(K::SkipRemainingEventsInTrial, out);
        case I::NextLevel:
        case I::PreviousLevel:
        // All three level moves share one compiler; the form's operation tells them apart.
        case I::SetLevel: return CompileLevelAction(form, out);
        case I::BackgroundColour: return CompileBackgroundAction(form, out);
        case I::SetTrialTag:
        case I::SetTagOnAllTrialsInBlock: return CompileTagAction(item == I::SetTrialTag, form, out);
    }
    return Refusal::NotCarriedOut();
}

VTRuleCompiler::Refusal VTRuleCompiler::PlainAction(VTActionKind kind, VTPlannedAction& out)
{
    out.kind = kind;
    return Refusal();
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileBackgroundAction(const OrderFormForActionCreation& form,
                                                                VTPlannedAction& out)
{
    // A background action needs a valid colour.
    if (!form.colour.IsOk()) return Refusal::NotCarriedOut();
    out.colour = form.colour;
    return PlainAction(VTActionKind::ChangeBackground, out);
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileTagAction(bool ofTheTrial, const OrderFormForActionCreation& form,
                                                         VTPlannedAction& out)
{
    // target is the tag set and number the tag; the tag must exist and its parent set must be the
    // one named.
    out.kind = ofTheTrial ? VTActionKind::SetTrialTag : VTActionKind::SetTagOnAllTrialsInBlock;
    out.target = form.target;
    out.number = form.target2;
    // The tag must still exist and belong to the set the action names.
    const int set = TagSetOf(form.target2);
    if (set < 1) return Refusal::Stated(RuleCompilerGoneIssue(ActionLabel(form), ElementType::Tag, form.target2));
    // On a mismatch, a set that is gone gets the gone message and a set that exists gets the
    // not-in-set one.
    if (set == form.target) return Refusal();
    if (!TagSetExists(form.target))
        return Refusal::Stated(RuleCompilerGoneIssue(ActionLabel(form), ElementType::TagSet, form.target));
    return Refusal::Stated(wxString::Format(_("uses \"%s\" with the tag with id %d, which is not in the tag set "
                                              "with id %d."),
                                            ActionLabel(form), form.target2, form.target));
}

int VTRuleCompiler::ParameterIndex(const wxString& name, const wxString& what, Refusal& refusal)
{
    // The name-to-index table is built once, from the experiment's parameter list in its order.
    if (!m_ParametersIndexed) {
        const auto parameters = m_Experiment.GetParameters();
        for (unsigned i = 0; i < parameters->ItemCount(); ++i)
            m_ParameterIndexes.emplace(parameters->ItemDataAtIndex(i).name, int(i));
        m_ParametersIndexed = true;
    }
    const auto found = m_ParameterIndexes.find(name);
    if (found != m_ParameterIndexes.end()) return found->second;
    refusal = Refusal::Stated(
        name.empty()
            ? wxString::Format(_("uses \"%s\" with a parameter that no longer exists."), what)
            : wxString::Format(_("uses \"%s\" with the parameter \"%s\", which no longer exists."), what, name));
    // Returns -1 with `refusal` set; callers check the refusal before using the index.
    return -1;
}

VTRuleCompiler::Refusal VTRuleCompiler::ParameterOfType(int index, int type, const wxString& what)
{
    // `index` comes from a ParameterIndex call that was not refused, as every caller checks that
    // first.
    const OrderFormForParameterCreation parameter = m_Experiment.GetParameters()->ItemDataAtIndex(unsigned(index));
    if (parameter.type == type) return Refusal();
    wxString kind;
    switch (type) {
        case ParameterType::Timer: kind = _("timer"); break;
        case ParameterType::Counter: kind = _("counter"); break;
        case ParameterType::Response: kind = _("response parameter"); break;
        case ParameterType::Collection: kind = _("collection of trials"); break;
        // Any other type is worded as a text parameter.
        default: kind = _("text parameter"); break;
    }
    return Refusal::Stated(
        wxString::Format(_("uses \"%s\" with the parameter \"%s\", which is not a %s."), what, parameter.name, kind));
}

bool VTRuleCompiler::TagSetExists(int tagSetID) const
{
    // Ids below 1 name no tag set.
    return tagSetID >= 1 &&
           m_Experiment.GetElementsOfType(ElementType::TagSet).LookupElementPtrByID(std::uint32_t(tagSetID));
}

int VTRuleCompiler::TagSetOf(int tagID) const
{
    // The tag's parent set id, or -1 for an id below 1 or for no tag with that id.
    if (tagID < 1) return -1;
    const auto* tag = dynamic_cast<const VTTag*>(
        m_Experiment.GetElementsOfType(ElementType::Tag).LookupElementPtrByID(std::uint32_t(tagID)));
    return tag ? int(tag->GetParentTagSetID()) : -1;
}

// Functions 2 and 3 (correct and incorrect counts) are no longer offered: refused.
VTRuleCompiler::Refusal VTRuleCompiler::CompileCollectionCriterion(const ExpressionFromGUI& row, bool aboutTheTrial,
                                                                   VTPlannedCriterion& out)
{
    const wxString what = _("Parameter");
    out.kind = VTCriterionKind::Collection;
    Refusal refusal;
    out.parameter = ParameterIndex(row.name, what, refusal);
    if (!refusal) refusal = ParameterOfType(out.parameter, ParameterType::Collection, what);
    if (refusal) return refusal;
    out.collectionFunction = row.rhsKind;
    out.number = row.value;
    out.tag = row.value2;
    out.doesNotContain = row.HasFlag(COLLFUNC_NOT_CONT);
    // rhsKind picks the collection function: 0 and 1 need an existing tag and then an operator, 4
    // only an operator, 5 nothing more, and 6 and 7 a trial to be about; 2, 3 and every other
    // value are not carried out.
    switch (row.rhsKind) {
        case 0:
        case 1:
            if (TagSetOf(out.tag) < 1) return Refusal::Stated(RuleCompilerGoneIssue(what, ElementType::Tag, out.tag));
            [[fallthrough]];
        case 4: return CompareOf(row.operatorInContext, out.compare) ? Refusal() : Refusal::NotCarriedOut();
        case 5: return Refusal();
        case 6:
        case 7:
            // "The current trial": only criteria about a trial have one.
            return aboutTheTrial ? Refusal() : Refusal::Misplaced(_("collection contains this trial"));
        default: return Refusal::NotCarriedOut();
    }
}

// The variable is found by its position among the experiment's trial variables, the
// order in which the plan keeps each trial's levels (VTTrialLevels).
VTRuleCompiler::Refusal VTRuleCompiler::CompileLevelCriterion(const ExpressionFromGUI& row, bool aboutTheTrial,
                                                              VTPlannedCriterion& out)
{
    // Levels belong to trials, so any context not about a trial is Misplaced.
    if (!aboutTheTrial) return Refusal::Misplaced(_("Trial Level"));
    if (!CompareOf(row.operatorInContext, out.compare) ||
        (out.compare != VTCompare::Equal && out.compare != VTCompare::NotEqual))
        return Refusal::NotCarriedOut();
    out.kind = VTCriterionKind::TrialLevel;
    // out.variable receives the variable's position among the trial variables, not its ID.
    const VTTrialVariable* variable = TrialVariable(row.value2, out.variable);
    if (!variable)
        return Refusal::Stated(RuleCompilerGoneIssue(CriterionLabel(row), ElementType::TrialVariable, row.value2));
    const int count = int(variable->GetVariable().GetLevels().size());
    // The first and last marks become 0 and count - 1; any other value is read as a level counted
    // from 0. With 4 levels, last becomes 3 and a value of 4 is refused.
    out.number = row.value == RuleCode::LevelFirst ? 0 : row.value == RuleCode::LevelLast ? count - 1 : row.value;
    if (out.number < 0 || out.number >= count)
        return Refusal::Stated(
            wxString::Format(_("tests the trial variable \"%s\" with a level it does not have."), variable->GetName()));
    return Refusal();
}

const VTTrialVariable* VTRuleCompiler::TrialVariable(int id, int& index)
{
    VTElementsList& variables = m_Experiment.GetElementsOfType(ElementType::TrialVariable);
    // index counts only elements that are trial variables, matching their order in the plan; it
    // ends at -1 when none has the id.
    index = 0;
    for (size_t i = 0; i < variables.Size(); ++i) {
        const auto* variable = dynamic_cast<const VTTrialVariable*>(variables[i]);
        if (!variable) continue;
        if (int(variable->GetID()) == id) return variable;
        ++index;
    }
    index = -1;
    return nullptr;
}

// The variable is named by its index, as the plan keeps the variables; a numbered level
// counts from 0 in the plan.
VTRuleCompiler::Refusal VTRuleCompiler::CompileLevelAction(const OrderFormForActionCreation& form, VTPlannedAction& out)
{
    out.kind = VTActionKind::MoveTrialLevel;
    out.operation = form.operation;
    const VTTrialVariable* variable = TrialVariable(form.target, out.target);
    if (!variable)
        return Refusal::Stated(RuleCompilerGoneIssue(ActionLabel(form), ElementType::TrialVariable, form.target));
    // Operations outside the range from next to set-number are not carried out.
    if (form.operation < RuleCode::LevelNext || form.operation > RuleCode::LevelSetNumber)
        return Refusal::NotCarriedOut();
    // The form counts levels from 1 and the plan from 0: level 2 becomes 1. Only set-number checks
    // it against the variable's levels.
    out.number = form.number - 1;
    if (form.operation == RuleCode::LevelSetNumber &&
        (out.number < 0 || out.number >= int(variable->GetVariable().GetLevels().size())))
        return Refusal::Stated(
            wxString::Format(_("sets the trial variable \"%s\" to a level it does not have."), variable->GetName()));
    return Refusal();
}

VTRuleCompiler::Refusal VTRuleCompiler::CompileParameterCriterion(const ExpressionFromGUI& row, VTPlannedCriterion& out)
{
    const wxString what = _("Parameter");
    if (!CompareOf(row.operatorInContext, out.compare)) return Refusal::NotCarriedOut();
    out.kind = VTCriterionKind::Parameter;
    Refusal refusal;
    out.parameter = ParameterIndex(row.name, what, refusal);
    if (refusal) return refusal;
    const int type = m_Experiment.GetParameters()->ItemDataAtIndex(unsigned(out.parameter)).type;
    // Collections are compiled by CompileCollectionCriterion, reached through the row's collection
    // kind.
    if (type == ParameterType::Collection) return Refusal::NotCarriedOut();
    if (row.rhsKind == RuleCode::RhsParameter) {
        // Compared with a parameter of its own type, value with value.
        out.rhsParameter = ParameterIndex(row.text, what, refusal);
        // The right-hand parameter must exist and share the left one's type.
        return refusal ? refusal : ParameterOfType(out.rhsParameter, type, what);
    }
    out.number = row.value;
    out.text = row.text;
    const bool byNumber = row.rhsKind == RuleCode::RhsNumber;
    switch (type) {
        case ParameterType::Timer:
            out.unitMs = double(row.GetMillisecondsPerTimeUnit());
            if (out.unitMs <= 0) out.unitMs = 1;
            // Timers and counters compare only with a number, text parameters only with text.
            return byNumber ? Refusal() : Refusal::NotCarriedOut();
        case ParameterType::Counter: return byNumber ? Refusal() : Refusal::NotCarriedOut();
        case ParameterType::Text: return row.rhsKind == RuleCode::RhsText ? Refusal() : Refusal::NotCarriedOut();
        case ParameterType::Response:
            if (!byNumber) return Refusal::NotCarriedOut();
            // The editor stores "unset (no stored response)" as the undefined response.
            if (row.value == VantrelSDK::VTSdkBaseResponse::GetUniqueIdForUndefined() ||
                row.value == VTParameterValues::kUnsetResponse) {
                out.number = VTParameterValues::kUnsetResponse;
                return Refusal();
            }
            // Any other id must be a response the experiment still has.
            if (!m_Experiment.GetElementsOfType(ElementType::Response).LookupElementPtrByID(std::uint32_t(row.value)))
                return Refusal::Stated(wxString::Format(
                    _("tests the response parameter \"%s\" with the response with id %d, which no longer exists."),
                    row.name, int(row.value)));
            return Refusal();
        default: return Refusal::NotCarriedOut();
    }
}

// The item's row gives the type of parameter it works on (0: any, a reset); whether its
// operand may be another parameter the vocabulary checked already (ActionItemOf).
VTRuleCompiler::Refusal VTRuleCompiler::CompileParameterAction(RuleItem item, VTParameterOperation operation,
                                                               const OrderFormForActionCreation& form,
                                                               VTPlannedAction& out)
{
    const wxString what = ActionLabel(form);
    const bool fromParameter = form.actionType == RuleCode::ActionParameterFromParameter;
    // A nonzero type is checked against the target and, for a from-parameter action, against the
    // source as well.
    const int type = FindParameterOperationRow(item)->parameterType;
    out.kind = VTActionKind::Parameter;
    out.parameterOperation = operation;
    Refusal refusal;
    out.parameter = ParameterIndex(form.parameterName, what, refusal);
    if (!refusal && type != 0) refusal = ParameterOfType(out.parameter, type, what);
    if (refusal) return refusal;
    const OrderFormForParameterCreation target = m_Experiment.GetParameters()->ItemDataAtIndex(unsigned(out.parameter));
    // A random counter needs both bounds, which DrawRandomCounter also requires at run time.
    if (operation == VTParameterOperation::RandomCounter && !(target.hasMin && target.hasMax))
        return Refusal::Stated(wxString::Format(
            _("uses \"%s\" with the counter \"%s\", which needs both a minimum and a maximum."), what, target.name));
    if (fromParameter) {
        // The source parameter's name is in form.text.
        out.sourceParameter = ParameterIndex(form.text, what, refusal);
        return refusal ? refusal : ParameterOfType(out.sourceParameter, type, what);
    }
    // Otherwise the literal operand is kept as both number and text; the operation decides which
    // one the run reads.
    out.number = form.number;
    out.text = form.text;
    return Refusal();
}

}  // namespace Vantrel

#pragma GCC diagnostic pop
