/*
 * Stores rule criteria and action forms as JSON objects, reads them back, and walks them for
 * element ids and parameter names that may have been deleted. WriteMembers and ReadMembers both
 * run over the same member-pointer tables of each form's integer and text fields; the trial
 * subset, the colour and isAnd are handled beside the tables. PredicateKind and ActionsKind read
 * into a fresh value and assign it only when every field read Ok, so a failed read leaves the
 * target as it was. In the reference walk, the operand shape of the form's rule item decides which
 * fields hold ids. A criterion keeps its row with the dropped reference cleared. An action with a
 * dropped reference is removed from its list.
 */
#include "RuleFormFields.h"

#include <NonPersistentHelpers/WxQtStrings.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/RuleFormMarkers.h>
#include <VTCore/RuleVocabulary.h>

#include <QJsonDocument>
#include <wx/intl.h>

#include <algorithm>

// Each switch over a rule item's operand shape names every shape and has no default:
// a new shape is a build error here until this file handles it.
#pragma GCC diagnostic error "-Wswitch"

namespace Vantrel {

namespace {

// ---- The stored fields of each form, declared once for writing, reading and describing.

template <class Form>
struct IntMember
{
    // The JSON key the field is stored under; member selects the int32 field, applied as
    // form.*member.
    const char* key;
    std::int32_t Form::*member;
};

// The same pairing for text fields, which are written as Qt strings.
template <class Form>
struct TextMember
{
    const char* key;
    wxString Form::*member;
};

using Expr = OrderFormForExpressionCreation;
using Action = OrderFormForActionCreation;

// Keys must be unique within a table, because a later entry with the same key would overwrite the
// earlier one in the written object.
const IntMember<Expr> kExpressionInts[] = {
    {"streamingVersion", &Expr::streamingVersion},
    {"spareCode", &Expr::spareCode},
    {"kind", &Expr::kind},
    {"value", &Expr::value},
    {"operatorInContext", &Expr::operatorInContext},
    {"builtIn", &Expr::builtIn},
    {"rhsKind", &Expr::rhsKind},
    {"value2", &Expr::value2},
};
const TextMember<Expr> kExpressionTexts[] = {
    {"flagText", &Expr::flagText}, {"name", &Expr::name}, {"text", &Expr::text}};

// Action forms use the same scheme. Their colour is neither an int nor a text, so ActionToJson and
// ActionFromJson handle it separately.
const IntMember<Action> kActionInts[] = {
    {"streamingVersion", &Action::streamingVersion},
    {"spareCode", &Action::spareCode},
    {"actionType", &Action::actionType},
    {"target", &Action::target},
    {"target2", &Action::target2},
    {"operation", &Action::operation},
    {"parameterType", &Action::parameterType},
    {"number", &Action::number},
};
const TextMember<Action> kActionTexts[] = {
    {"flagText", &Action::flagText}, {"parameterName", &Action::parameterName}, {"text", &Action::text}};

template <class Form, std::size_t NI, std::size_t NT>
void WriteMembers(const Form& form, const IntMember<Form> (&ints)[NI], const TextMember<Form> (&texts)[NT],
                  QJsonObject& o)
{
    // Ints are widened to qint64 for the JSON number. On reading, Int32 bounds them back to the
    // int range.
    for (const auto& m : ints) o[m.key] = qint64(form.*m.member);
    for (const auto& m : texts) o[m.key] = ToQtString(form.*m.member);
}

// A missing key keeps the reset value.
template <class Form, std::size_t NI, std::size_t NT>
void ReadMembers(Form& form, const IntMember<Form> (&ints)[NI], const TextMember<Form> (&texts)[NT], JsonFieldReader& f)
{
    // Each read passes the field's current value as its default. Int32 bounds the stored number to
    // INT_MIN..INT_MAX.
    for (const auto& m : ints) form.*m.member = f.Int32(m.key, form.*m.member);
    for (const auto& m : texts) form.*m.member = f.String(m.key, form.*m.member);
}

QJsonObject SubsetToJson(const TrialSubsetDescription& s)
{
    // Written as plain JSON numbers and a boolean. ReadSubset reads the same four keys, each
    // defaulting to the subset's current value.
    return QJsonObject{{"rangeMode", s.rangeMode}, {"count", s.count}, {"useTag", s.useTag}, {"tagId", s.tagId}};
}

void ReadSubset(TrialSubsetDescription& s, JsonFieldReader& f)
{
    s.rangeMode = f.Int32("rangeMode", s.rangeMode);
    s.count = f.Int32("count", s.count);
    s.useTag = f.Bool("useTag", s.useTag);
    s.tagId = f.Int32("tagId", s.tagId);
}

// "#rrggbbaa"; "" for a colour that is not set.
QString ColourToText(const wxColour& c)
{
    // An unset colour becomes an empty text, which ReadFormColour turns back into an unset
    // wxColour.
    if (!c.IsOk()) return QString();
    // Two lowercase hex digits per channel, in the order red, green, blue, alpha: (10, 20, 30, 40)
    // gives "#0a141e28".
    return QString::asprintf("#%02x%02x%02x%02x", c.Red(), c.Green(), c.Blue(), c.Alpha());
}

wxColour ReadFormColour(JsonFieldReader& f, const wxColour& def)
{
    // With no key, the default is kept. A value that String rejects leaves the reader failed and
    // also returns the default.
    if (!f.Has("colour")) return def;
    const wxString text = f.String("colour");
    if (!f.Ok()) return def;
    if (text.empty()) return wxColour();
    unsigned long rgba = 0;
    // digits is everything after the '#'. The character check keeps out signs, spaces or an 'x'
    // that a base-16 conversion could otherwise accept.
    const wxString digits = text.Mid(1);
    if (text.length() != 9 || text[0] != '#' || digits.find_first_not_of("0123456789abcdefABCDEF") != wxString::npos ||
        !digits.ToULong(&rgba, 16)) {
        f.Fail(_("the field \"colour\" of an action must be a colour written as #rrggbbaa"));
        return def;
    }
    // Red is packed in the top byte: "#0a141e28" is 0x0a141e28, which gives red 0x0a, green 0x14,
    // blue 0x1e and alpha 0x28.
    return wxColour((rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
}

QJsonObject ExpressionToJson(const ExpressionFromGUI& row)
{
    QJsonObject o;
    // The row is written through its OrderFormForExpressionCreation base. The nested trial subset,
    // which the tables leave out, and isAnd are added afterwards.
    WriteMembers(static_cast<const Expr&>(row), kExpressionInts, kExpressionTexts, o);
    o["trialSubset"] = SubsetToJson(row.trialSubset);
    o["isAnd"] = row.isAnd;
    return o;
}

ExpressionFromGUI ExpressionFromJson(JsonFieldReader& f)
{
    ExpressionFromGUI row;
    ReadMembers(static_cast<Expr&>(row), kExpressionInts, kExpressionTexts, f);
    // The subset is read only when present, through a child reader that shares the error text, so
    // a failure inside it also makes f fail.
    if (f.Has("trialSubset")) {
        JsonFieldReader subset = f.Child(f.Object("trialSubset"));
        ReadSubset(row.trialSubset, subset);
    }
    row.isAnd = f.Bool("isAnd", row.isAnd);
    return row;
}

QJsonObject ActionToJson(const Action& form)
{
    QJsonObject o;
    WriteMembers(form, kActionInts, kActionTexts, o);
    o["colour"] = ColourToText(form.colour);
    return o;
}

Action ActionFromJson(JsonFieldReader& f)
{
    Action form;
    ReadMembers(form, kActionInts, kActionTexts, f);
    form.colour = ReadFormColour(f, form.colour);
    return form;
}

QJsonObject PredicateToJson(const MetaTFPredicate& p)
{
    return QJsonObject{{"name", ToQtString(p.GetName())},
                       {"negated", p.ExpressionSetToBeNegated()},
                       {"rows", JsonArrayOf(p.GetRows(), ExpressionToJson)}};
}

void ReadPredicate(MetaTFPredicate& p, JsonFieldReader& f)
{
    std::vector<ExpressionFromGUI> rows;
    // Rows are collected first, and p is replaced only once all rows, the name and the negation
    // read Ok. A failing row returns at once, leaving p as it was; because children share one
    // error text, row.Ok() also reflects f.
    for (JsonFieldReader& row : f.Objects("rows", _("a criteria row"))) {
        rows.push_back(ExpressionFromJson(row));
        if (!row.Ok()) return;
    }
    const wxString name = f.String("name");
    const bool negated = f.Bool("negated", false);
    if (f.Ok()) p = MetaTFPredicate(std::move(rows), negated, name);
}

// Compact JSON text of o, which Describe returns.
std::string JsonText(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString(); }

// ---- References held by forms

bool IsParameterTypeCode(std::int32_t v)
{
    // In a parameter criterion, value2 holds either one of these type codes or a response id. This
    // test tells the two apart in the Parameter case below.
    return (v >= ParameterType::Timer && v <= ParameterType::Text) || v == ParameterType::Collection;
}

// Visits one id of a criterion; a dropped one becomes -1. Ids below 1 (none, the
// sentinels) are not references.
void VisitId(std::int32_t& id, VTElementType type, const ReferenceVisitor& visit)
{
    if (id >= 1 && !visit(type, std::uint32_t(id))) id = -1;
}

// Unlike VisitId, this never changes id. It only answers whether an id of 1 or more is still
// accepted; ids below 1 count as resolved.
bool ActionIdResolves(std::int32_t& id, VTElementType type, const ReferenceVisitor& visit)
{
    return id < 1 || visit(type, std::uint32_t(id));
}

// False when the name was dropped (it is then empty).
bool VisitName(wxString& name, const ParameterNameVisitor& visit)
{
    if (name.empty() || visit(name)) return true;
    name.clear();
    return false;
}

// Like VisitName, but leaves the name as it is; an empty name counts as resolved.
bool ActionNameResolves(wxString& name, const ParameterNameVisitor& visit) { return name.empty() || visit(name); }

// Only these actions name a parameter in parameterName; ActionParameter with the background-colour
// operation does not. ActionParameterFromParameter also names a source parameter in text.
bool ActsOnParameter(const Action& form)
{
    return form.actionType == RuleCode::ActionParameterFromParameter ||
           (form.actionType == RuleCode::ActionParameter && form.operation != RuleCode::OperationBackgroundColour);
}

}  // namespace

void VisitFormReferences(OrderFormForExpressionCreation& form, const ReferenceVisitor& visit)
{
    // A subset's tag is a tag wherever it stands.
    VisitId(form.trialSubset.tagId, ElementType::Tag, visit);
    // A form of no known item (the older built-ins among them) names no element.
    const CriterionRow* row = CriterionOf(form);
    if (!row) return;
    // The shape decides which fields hold element ids. Shapes without one return after the subset
    // tag is visited.
    switch (row->operand.shape) {
        case RuleOperandShape::None:
        case RuleOperandShape::CurrentBlock:
        case RuleOperandShape::Number:
        case RuleOperandShape::Text:
        case RuleOperandShape::Colour: return;
        case RuleOperandShape::Element: VisitId(form.value, row->operand.elementType, visit); return;
        case RuleOperandShape::ElementWithTag:
            // value is a tag set and value2 a tag, and each is dropped on its own.
            VisitId(form.value, ElementType::TagSet, visit);
            VisitId(form.value2, ElementType::Tag, visit);
            return;
        case RuleOperandShape::LevelSetting: VisitId(form.value2, ElementType::TrialVariable, visit); return;
        // Worked case: kind not collection, rhsKind RhsNumber, and value and value2 both 7, with 7
        // not a type code. Then 7 is visited as a Response id, and if it is dropped, value and
        // value2 both become -1.
        case RuleOperandShape::Parameter:
            // Parameters go by name (VisitFormParameterNames); a collection's tag filter
            // is a tag, and a response parameter compared with a response holds its id
            // in both value and value2 (otherwise value2 is the parameter's type).
            if (form.kind == RuleCode::KindCollection)
                VisitId(form.value2, ElementType::Tag, visit);
            else if (form.rhsKind == RuleCode::RhsNumber && form.value == form.value2 &&
                     !IsParameterTypeCode(form.value2) && form.value2 >= 1 &&
                     !visit(ElementType::Response, std::uint32_t(form.value2)))
                form.value = form.value2 = -1;
            return;
    }
}

// kept turns false when any tested name is dropped. The second VisitName is evaluated before kept,
// so it runs even after the first failed, and both names are cleared in one pass.
bool VisitFormParameterNames(OrderFormForExpressionCreation& form, const ParameterNameVisitor& visit)
{
    bool kept = true;
    if (form.kind == RuleCode::KindScalarParameter || form.kind == RuleCode::KindCollection)
        kept = VisitName(form.name, visit);
    // The right-hand side names a parameter only in a scalar-parameter comparison or with the
    // last-typed-text built-in.
    if (form.rhsKind == RuleCode::RhsParameter &&
        (form.kind == RuleCode::KindScalarParameter ||
         (form.kind == RuleCode::KindBuiltIn && form.builtIn == RuleCode::BuiltInLastTypedText)))
        kept = VisitName(form.text, visit) && kept;
    return kept;
}

bool VisitFormReferences(OrderFormForActionCreation& form, const ReferenceVisitor& visit)
{
    // A form of no known item is kept as it is: the run refuses it, naming it.
    const RuleItemRow* row = NearestActionItemOf(form);
    if (!row) return true;
    // Unlike the criterion walk, nothing is cleared here. Ids are only checked, and a false answer
    // makes ActionsKind remove the whole action.
    switch (row->operand.shape) {
        case RuleOperandShape::None:
        case RuleOperandShape::CurrentBlock:
        case RuleOperandShape::Number:
        case RuleOperandShape::Text:
        case RuleOperandShape::Colour:
        case RuleOperandShape::Parameter:  // by name: VisitFormParameterNames
            return true;
        case RuleOperandShape::Element: return ActionIdResolves(form.target, row->operand.elementType, visit);
        case RuleOperandShape::ElementWithTag: {
            // Both ids are checked before they are combined, so the visitor sees the tag even when
            // the set was dropped.
            const bool set = ActionIdResolves(form.target, ElementType::TagSet, visit);
            const bool tag = ActionIdResolves(form.target2, ElementType::Tag, visit);
            return set && tag;
        }
        case RuleOperandShape::LevelSetting: return ActionIdResolves(form.target, ElementType::TrialVariable, visit);
    }
    // Reached only for a shape value outside the enumerators; every named shape returns above.
    return true;
}

bool VisitFormParameterNames(OrderFormForActionCreation& form, const ParameterNameVisitor& visit)
{
    // An action that names no parameter passes unchanged.
    if (!ActsOnParameter(form)) return true;
    const bool acted = ActionNameResolves(form.parameterName, visit);
    // The source name in text is checked only for parameter-from-parameter actions. Both results
    // are computed before they are combined.
    const bool source =
        form.actionType != RuleCode::ActionParameterFromParameter || ActionNameResolves(form.text, visit);
    return acted && source;
}

// ---- PredicateKind

void PredicateKind::Write(const MetaTFPredicate& v, QJsonObject& o, const char* key) const
{
    o[QLatin1String(key)] = PredicateToJson(v);
}

void PredicateKind::Read(MetaTFPredicate& v, JsonFieldReader& f, const char* key) const
{
    // With no key, v is unchanged. ReadPredicate runs only if fetching the object left the reader
    // Ok.
    if (!f.Has(key)) return;
    JsonFieldReader p = f.Child(f.Object(key));
    if (f.Ok()) ReadPredicate(v, p);
}

std::string PredicateKind::Describe(const MetaTFPredicate& v) const { return JsonText(PredicateToJson(v)); }

void PredicateKind::VisitReferences(MetaTFPredicate& v, const ReferenceVisitor& visit) const
{
    // No row is removed here; VisitFormReferences clears dropped ids in place.
    for (ExpressionFromGUI& row : v.GetMutableRows()) VisitFormReferences(row, visit);
}

void PredicateKind::VisitParameterNames(MetaTFPredicate& v, const ParameterNameVisitor& visit) const
{
    // A row whose tested name was dropped is removed only when the visitor asks for criteria to be
    // removed; otherwise it stays with the name cleared. The surviving rows are copied into kept
    // and swapped in.
    auto& rows = v.GetMutableRows();
    std::vector<ExpressionFromGUI> kept;
    for (ExpressionFromGUI& row : rows)
        if (VisitFormParameterNames(row, visit) || !visit.removesCriteria) kept.push_back(row);
    rows.swap(kept);
}

void PredicateKind::MakeDifferent(MetaTFPredicate& v, const ElementIdSource& ids) const
{
    // A trial-level row with every field away from its reset value; references
    // resolve when the experiment has elements of the type.
    ExpressionFromGUI row;
    row.streamingVersion = 4;
    row.flagText = TIMEUNITS_SECS;
    row.spareCode = 7;
    row.kind = RuleCode::KindTrialLevel;
    row.value = 2;
    row.operatorInContext = RuleCode::OpNotEqual;
    row.builtIn = 9;
    row.rhsKind = RuleCode::RhsNumber;
    // A zero from ids is taken as no element of that type, and the row then stores -1, as a
    // dropped reference would.
    const std::uint32_t level = ids(ElementType::TrialVariable, 0);
    row.value2 = level ? std::int32_t(level) : -1;
    row.name = wxS("n\u00e9");
    row.text = wxS("t\u00e9xt");
    row.trialSubset.rangeMode = TrialSubsetDescription::kLastTrials;
    row.trialSubset.count = 3;
    row.trialSubset.useTag = true;
    const std::uint32_t tag = ids(ElementType::Tag, 0);
    row.trialSubset.tagId = tag ? std::int32_t(tag) : -1;
    row.isAnd = false;
    v.GetMutableRows().push_back(row);
    // Flipping negated and extending the name make the predicate differ from its input even when
    // it already had rows.
    v.SetNegated(!v.ExpressionSetToBeNegated());
    v.SetName(v.GetName() + wxS("\u00e9"));
}

// ---- ActionsKind

void ActionsKind::Write(const VTActionList& v, QJsonObject& o, const char* key) const
{
    o[QLatin1String(key)] =
        QJsonObject{{"name", ToQtString(v.GetName())}, {"rows", JsonArrayOf(v.GetForms(), ActionToJson)}};
}

void ActionsKind::Read(VTActionList& v, JsonFieldReader& f, const char* key) const
{
    // Same pattern as PredicateKind::Read: v changes only when the object, every row and the name
    // all read Ok.
    if (!f.Has(key)) return;
    JsonFieldReader list = f.Child(f.Object(key));
    if (!f.Ok()) return;
    std::vector<Action> forms;
    for (JsonFieldReader& row : list.Objects("rows", _("an action row"))) {
        forms.push_back(ActionFromJson(row));
        if (!row.Ok()) return;
    }
    const wxString name = list.String("name");
    if (list.Ok()) v = VTActionList(std::move(forms), name);
}

std::string ActionsKind::Describe(const VTActionList& v) const
{
    QJsonObject o;
    // Written under the fixed key "actions", so the text is the list wrapped in one outer object.
    Write(v, o, "actions");
    return JsonText(o);
}

void ActionsKind::VisitReferences(VTActionList& v, const ReferenceVisitor& visit) const
{
    auto& forms = v.GetMutableForms();
    // remove_if keeps the surviving actions in their order. An action with a dropped id is
    // removed, not edited.
    forms.erase(
        std::remove_if(forms.begin(), forms.end(), [&](Action& form) { return !VisitFormReferences(form, visit); }),
        forms.end());
}

void ActionsKind::VisitParameterNames(VTActionList& v, const ParameterNameVisitor& visit) const
{
    auto& forms = v.GetMutableForms();
    forms.erase(
        std::remove_if(forms.begin(), forms.end(), [&](Action& form) { return !VisitFormParameterNames(form, visit); }),
        forms.end());
}

void ActionsKind::MakeDifferent(VTActionList& v, const ElementIdSource& ids) const
{
    // "Present block" with every field away from its reset value (the block
    // resolves when the experiment has one; otherwise the action names none).
    Action form;
    form.streamingVersion = 4;
    form.flagText = TIMER_FEATURES_503;
    form.spareCode = 7;
    form.actionType = RuleCode::ActionPresentBlock;
    const std::uint32_t block = ids(ElementType::Block, 0);
    // With no block, target is 0, which the reference walk treats as naming nothing, since ids
    // below 1 are not references.
    form.target = block ? std::int32_t(block) : 0;
    form.target2 = 0;
    form.operation = 3;
    form.parameterType = 0;
    form.number = 12;
    form.parameterName = wxS("p\u00e9");
    form.text = wxS("t\u00e9xt");
    form.colour = wxColour(10, 20, 30, 40);
    v.GetMutableForms().push_back(form);
    v.SetName(v.GetName() + wxS("\u00e9"));
}

}  // namespace Vantrel
