#pragma once
// How an event's feedback set is stored: [{"condition", "responseID",
// "thresholdMs", "actions": {action list}}], in set order. The actions are stored
// and walked for references as a rule's are (an opened document keeps what they name
// even where it does not exist: the run refuses the feedback, naming it and the item);
// a feedback for a particular response that no longer exists is removed with its
// actions.

#include "FieldKinds.h"

#include <VTCore/VTFeedback.h>

namespace Vantrel {

struct FeedbackSetKind : PlainKind<VTFeedbackSet>
{
    bool Equal(const VTFeedbackSet& a, const VTFeedbackSet& b) const { return a.IsVerbatimEqual(b); }
    void Write(const VTFeedbackSet& v, QJsonObject& o, const char* key) const;
    void Read(VTFeedbackSet& v, JsonFieldReader& f, const char* key) const;
    std::string Describe(const VTFeedbackSet& v) const;
    void VisitReferences(VTFeedbackSet& v, const ReferenceVisitor& visit) const;
    void VisitReferencesForLoad(VTFeedbackSet& v, const ReferenceVisitor& repair, const ReferenceVisitor& keep) const;
    void VisitParameterNames(VTFeedbackSet& v, const ParameterNameVisitor& visit) const;
    void MakeDifferent(VTFeedbackSet& v, const ElementIdSource& ids) const;
};

}  // namespace Vantrel
