/*
 * Reads and writes a set of feedbacks as a JSON array: each feedback is an object with its
 * condition, its response id, its reaction-time threshold and its action list, and the action list
 * is handled by ActionListKind. Read builds a separate set and replaces the value only when every
 * record has passed. Describe reuses Write and gives the result as one compact JSON line.
 * VisitReferences first removes each feedback whose particular response is refused, then passes
 * the remaining action lists to ActionListKind.
 */
#include "FeedbackFields.h"

#include "RuleFormFields.h"

#include <QJsonDocument>
#include <wx/intl.h>

namespace Vantrel {

namespace {

QJsonObject FeedbackToJson(VTFeedback& feedback)
{
    // The threshold is written as qint64 so that the whole range of the stored value fits in the
    // JSON number.
    QJsonObject o{{"condition", int(feedback.GetConditionType())},
                  {"responseID", feedback.GetResponseID()},
                  {"thresholdMs", qint64(feedback.m_ReactionTimeThresholdMs)}};
    ActionListKind().Write(feedback.MutableActionList(), o, "actions");
    return o;
}

}  // namespace

void FeedbackSetKind::Write(const VTFeedbackSet& v, QJsonObject& o, const char* key) const
{
    QJsonArray array;
    for (std::size_t i = 0; i < v.Size(); ++i) array.append(FeedbackToJson(*v[i]));
    o[QLatin1String(key)] = array;
}

void FeedbackSetKind::Read(VTFeedbackSet& v, JsonFieldReader& f, const char* key) const
{
    if (!f.Has(key)) return;
    VTFeedbackSet read;
    for (JsonFieldReader& r : f.Objects(key, _("a feedback"))) {
        // The condition must lie between kFirstCondition and kLastCondition, and a missing
        // condition defaults to Correct.
        const int condition =
            int(r.Int("condition", VTFeedback::Correct, VTFeedback::kFirstCondition, VTFeedback::kLastCondition));
        const bool particular = condition == VTFeedback::ParticularResponse;
        // For a particular-response feedback the id must lie in 1..kMaxElementID; for any other
        // condition the range -1..-1 allows only -1.
        const long long most = particular ? (long long)(kMaxElementID) : -1;
        const int responseID = int(r.Int("responseID", -1, particular ? 1 : -1, most));
        const int threshold = r.Int32("thresholdMs", 0);
        if (!r.Ok()) return;
        // Held in a unique_ptr so that the early returns below free it; release hands ownership to
        // the set.
        auto feedback = std::make_unique<VTFeedback>(nullptr, VTFeedback::Condition(condition), threshold, responseID);
        ActionListKind().Read(feedback->MutableActionList(), r, "actions");
        if (!r.Ok()) return;
        // A second feedback with the same condition and response id fails the whole read.
        if (read.IsConditionWithThisResponseIdUsed(condition, responseID)) {
            f.Fail(_("two feedbacks share one condition"));
            return;
        }
        read.AddFeedback(feedback.release());
    }
    // Only a read in which every record succeeded replaces the set.
    if (f.Ok()) v = std::move(read);
}

std::string FeedbackSetKind::Describe(const VTFeedbackSet& v) const
{
    QJsonObject o;
    Write(v, o, "feedbacks");
    // Compact output keeps the description on a single line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

void FeedbackSetKind::VisitReferences(VTFeedbackSet& v, const ReferenceVisitor& visit) const
{
    // A feedback whose response is refused goes with its actions (deleting the response
    // in the editors); what the actions name is the rules' business.
    v.KeepOnly([&](VTFeedback& feedback) {
        // Feedbacks of other conditions name no response and are always kept.
        return feedback.GetConditionType() != VTFeedback::ParticularResponse ||
               visit(ElementType::Response, std::uint32_t(feedback.GetResponseID()));
    });
    for (std::size_t i = 0; i < v.Size(); ++i) ActionListKind().VisitReferences(v[i]->MutableActionList(), visit);
}

void FeedbackSetKind::VisitParameterNames(VTFeedbackSet& v, const ParameterNameVisitor& visit) const
{
    for (std::size_t i = 0; i < v.Size(); ++i) ActionListKind().VisitParameterNames(v[i]->MutableActionList(), visit);
}

void FeedbackSetKind::MakeDifferent(VTFeedbackSet& v, const ElementIdSource& ids) const
{
    // A reaction-time feedback with a threshold and an action, and one for a
    // particular response when the experiment has one; conditions the set does
    // not hold yet, so each call adds.
    for (int condition : {VTFeedback::TooSlow, VTFeedback::TooQuick, VTFeedback::Correct})
        if (!v.IsConditionWithThisResponseIdUsed(condition, -1)) {
            auto* feedback = new VTFeedback(nullptr, VTFeedback::Condition(condition), 750, -1);
            ActionListKind().MakeDifferent(feedback->MutableActionList(), ids);
            v.AddFeedback(feedback);
            break;
        }
    // An id of 0 means the experiment has no response, so no particular-response feedback is
    // added.
    const std::uint32_t response = ids(ElementType::Response, 0);
    if (response && !v.IsConditionWithThisResponseIdUsed(VTFeedback::ParticularResponse, int(response)))
        v.AddFeedback(new VTFeedback(nullptr, VTFeedback::ParticularResponse, 0, int(response)));
}

}  // namespace Vantrel
