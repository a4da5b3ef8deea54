#pragma once
// How an event's feedback set is stored: [{"condition", "responseID",
// "thresholdMs", "actions": {action list}}], in set order. The actions are stored
// and walked for references as a rule's are. An opened document keeps what the set
// names even where it does not exist, the response of a feedback as its actions'
// items: the run refuses the feedback, naming it and the item.

#include "FieldKinds.h"

#include <VTCore/VTFeedback.h>

namespace Vantrel {

struct FeedbackSetKind : PlainKind<VTFeedbackSet>
{
    // A feedback naming a missing response or item stays as written when a document opens.
    static constexpr bool kKeepsMissingReferences = true;
    bool Equal(const VTFeedbackSet& a, const VTFeedbackSet& b) const { return a.IsVerbatimEqual(b); }
    void Write(const VTFeedbackSet& v, QJsonObject& o, const char* key) const;
    void Read(VTFeedbackSet& v, JsonFieldReader& f, const char* key) const;
    std::string Describe(const VTFeedbackSet& v) const;
    void VisitReferences(VTFeedbackSet& v, const ReferenceVisitor& visit) const;
    void VisitParameterNames(VTFeedbackSet& v, const ParameterNameVisitor& visit) const;
    void MakeDifferent(VTFeedbackSet& v, const ElementIdSource& ids) const;
};

}  // namespace Vantrel
