#pragma once
// How rule order forms are stored, copied, compared and walked for references:
// the criteria of rules and of "When to Present", and the actions of rules. Forms
// are stored verbatim, every field as written; only the reference walk changes
// them (a criterion naming a deleted element or parameter keeps its row with the
// reference neutralised, -1 or an empty name; an action on one is removed). An
// opened document keeps what its rules name even where it does not exist: the run
// refuses such a rule, naming it and the item.

#include "FieldKinds.h"

#include <VTCore/MetaTFPredicate.h>
#include <VTCore/VTActionList.h>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Vantrel {

// The reference walk of one form. A criterion's dropped reference is set to none;
// an action answers false when one of its references was dropped.
void VisitFormReferences(OrderFormForExpressionCreation& form, const ReferenceVisitor& visit);
// False when a name the row tests was dropped.
bool VisitFormParameterNames(OrderFormForExpressionCreation& form, const ParameterNameVisitor& visit);
bool VisitFormReferences(OrderFormForActionCreation& form, const ReferenceVisitor& visit);
bool VisitFormParameterNames(OrderFormForActionCreation& form, const ParameterNameVisitor& visit);

// An independent copy, or null.
inline boost::shared_ptr<MetaTFPredicate> CopyOfPredicate(const boost::shared_ptr<const MetaTFPredicate>& p)
{
    return p ? boost::shared_ptr<MetaTFPredicate>(new MetaTFPredicate(*p)) : boost::shared_ptr<MetaTFPredicate>();
}

// {"name": text, "negated": bool, "rows": [criteria rows]}.
struct PredicateKind : PlainKind<MetaTFPredicate>
{
    // A criterion naming a missing item stays as written when a document opens.
    static constexpr bool kKeepsMissingReferences = true;
    bool Equal(const MetaTFPredicate& a, const MetaTFPredicate& b) const { return a.IsVerbatimEqual(b); }
    void Write(const MetaTFPredicate& v, QJsonObject& o, const char* key) const;
    void Read(MetaTFPredicate& v, JsonFieldReader& f, const char* key) const;
    std::string Describe(const MetaTFPredicate& v) const;
    void VisitReferences(MetaTFPredicate& v, const ReferenceVisitor& visit) const;
    void VisitParameterNames(MetaTFPredicate& v, const ParameterNameVisitor& visit) const;
    void MakeDifferent(MetaTFPredicate& v, const ElementIdSource& ids) const;
};

// {"name": text, "rows": [action rows]}.
struct ActionsKind : PlainKind<VTActionList>
{
    // An action naming a missing item stays as written when a document opens.
    static constexpr bool kKeepsMissingReferences = true;
    bool Equal(const VTActionList& a, const VTActionList& b) const { return a.IsVerbatimEqual(b); }
    void Write(const VTActionList& v, QJsonObject& o, const char* key) const;
    void Read(VTActionList& v, JsonFieldReader& f, const char* key) const;
    std::string Describe(const VTActionList& v) const;
    void VisitReferences(VTActionList& v, const ReferenceVisitor& visit) const;
    void VisitParameterNames(VTActionList& v, const ParameterNameVisitor& visit) const;
    void MakeDifferent(VTActionList& v, const ElementIdSource& ids) const;
};

// A value held through a shared pointer and stored as its Inner kind stores it;
// null is stored as no key. Copies are deep, so a working copy shares nothing with
// its original.
template <class Value, class Inner>
struct SharedValueKind
{
    using Ptr = boost::shared_ptr<Value>;
    static constexpr bool kKeepsMissingReferences = Vantrel::KeepsMissingReferences<Inner>::value;

    void CopyForClone(Ptr& to, const Ptr& from) const { to = from ? boost::make_shared<Value>(*from) : Ptr(); }
    void CopySetting(Ptr& to, const Ptr& from) const { CopyForClone(to, from); }
    bool Equal(const Ptr& a, const Ptr& b) const { return (!a && !b) || (a && b && Inner().Equal(*a, *b)); }
    void Write(const Ptr& v, QJsonObject& o, const char* key) const
    {
        if (v) Inner().Write(*v, o, key);
    }
    void Read(Ptr& v, JsonFieldReader& f, const char* key) const
    {
        if (!f.Has(key)) return;
        auto read = boost::make_shared<Value>();
        Inner().Read(*read, f, key);
        if (f.Ok()) v = read;
    }
    std::string Describe(const Ptr& v) const { return v ? Inner().Describe(*v) : "null"; }
    void VisitReferences(Ptr& v, const ReferenceVisitor& visit) const
    {
        if (v) Inner().VisitReferences(*v, visit);
    }
    void VisitParameterNames(Ptr& v, const ParameterNameVisitor& visit) const
    {
        if (v) Inner().VisitParameterNames(*v, visit);
    }
    VTLinkT* Links(Ptr&) const { return nullptr; }
    bool WarnsOnPurge() const { return true; }
    void MakeDifferent(Ptr& v, const ElementIdSource& ids) const
    {
        if (!v) v = boost::make_shared<Value>();
        Inner().MakeDifferent(*v, ids);
    }
};

// "When to Present": a predicate that may be absent (null: always).
using OptionalPredicateKind = SharedValueKind<MetaTFPredicate, PredicateKind>;
// The actions of a rule or a feedback, never null.
using ActionListKind = SharedValueKind<VTActionList, ActionsKind>;

}  // namespace Vantrel
