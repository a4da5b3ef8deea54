/*
 * Every kind is a small value type offering one common set of operations on a single C++ value.
 * MemberField pairs a kind with a pointer to member behind the virtual DeclaredField interface; on
 * each call it resolves the member on the owner and forwards to the kind. PlainKind supplies
 * assignment, operator== and no-reference defaults, which most kinds inherit; LinksKind defines
 * every operation itself. The parameter-name operation and the keep-missing-references flag are
 * optional, and two trait templates detect them at compile time. Factories such as Whole,
 * ReferenceTo and IdsOf fill in a kind's settings, so a field declaration stays one expression.
 */
#pragma once
// The kinds of stored settings and the one field template that binds a kind to a
// data member. A class declares a field with `MakeField(key, &Class::m_Member, kind)`;
// the kind knows how the value is written, read, compared, copied and which
// references it holds.

#include "DocumentLongTexts.h"
#include "JsonFieldReader.h"

#include <NonPersistentHelpers/VTLinkT.h>
#include <NonPersistentHelpers/WxQtStrings.h>
#include <VTCore/DeclaredFields.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Vantrel {

// Wraps the UTF-8 form in double quotes without escaping anything; the text kinds use it in
// Describe.
inline std::string DescribeText(const wxString& s) { return "\"" + std::string(s.utf8_str()) + "\""; }

// The values in order, each as toJson gives it.
template <class Values, class ToJson>
QJsonArray JsonArrayOf(const Values& values, ToJson toJson)
{
    QJsonArray array;
    for (const auto& value : values) array.append(toJson(value));
    return array;
}

// Defaults for kinds whose value copies and compares with its own operators.
template <class Value>
struct PlainKind
{
    // Clone copies and setting copies are both plain assignment here; LinksKind is the kind that
    // makes them differ.
    void CopyForClone(Value& to, const Value& from) const { to = from; }
    void CopySetting(Value& to, const Value& from) const { to = from; }
    bool Equal(const Value& a, const Value& b) const { return a == b; }
    void VisitReferences(Value&, const ReferenceVisitor&) const {}
    // By default a kind has no link list; LinksKind returns the value itself instead.
    VTLinkT* Links(Value&) const { return nullptr; }
    bool WarnsOnPurge() const { return true; }
};

// A whole number (or an enumeration stored as one) within [min, max].
template <class Value>
struct IntKind : PlainKind<Value>
{
    // The bounds default to the int range. They are passed to JsonFieldReader::Int, which rejects
    // an out-of-range number with an error and returns the current value.
    long long min = INT_MIN;
    long long max = INT_MAX;

    void Write(const Value& v, QJsonObject& o, const char* key) const { o[QLatin1String(key)] = qint64(v); }
    // The current value is passed as the default, so an absent key leaves the member unchanged.
    void Read(Value& v, JsonFieldReader& f, const char* key) const { v = Value(f.Int(key, (long long)(v), min, max)); }
    std::string Describe(const Value& v) const { return std::to_string((long long)(v)); }
    void MakeDifferent(Value& v, const ElementIdSource&) const
    {
        const long long n = (long long)(v);
        // Steps up by one and wraps at max. With min 0 and max 3, the value 3 becomes 0 and 1
        // becomes 2.
        v = Value(n < max ? n + 1 : min);
    }
};

// Builds an IntKind with the given bounds, for example Whole<int>(0, 100).
template <class Value>
IntKind<Value> Whole(long long min = INT_MIN, long long max = INT_MAX)
{
    IntKind<Value> kind;
    kind.min = min;
    kind.max = max;
    return kind;
}

struct BoolKind : PlainKind<bool>
{
    void Write(const bool& v, QJsonObject& o, const char* key) const { o[QLatin1String(key)] = v; }
    void Read(bool& v, JsonFieldReader& f, const char* key) const { v = f.Bool(key, v); }
    std::string Describe(const bool& v) const { return v ? "true" : "false"; }
    void MakeDifferent(bool& v, const ElementIdSource&) const { v = !v; }
};

struct TextKind : PlainKind<wxString>
{
    void Write(const wxString& v, QJsonObject& o, const char* key) const
    {
        o[QLatin1String(key)] = DocumentTextValue(v);
    }
    // Whether the text is stored or only type-checked depends on the reader's TextUse.
    void Read(wxString& v, JsonFieldReader& f, const char* key) const { f.Text(key, v); }
    std::string Describe(const wxString& v) const { return DescribeText(v); }
    // Every text changes, the empty one included, and each gains a non-ASCII character.
    void MakeDifferent(wxString& v, const ElementIdSource&) const { v += wxS("\u00e9x"); }
};

struct TextListKind : PlainKind<std::vector<wxString>>
{
    void Write(const std::vector<wxString>& v, QJsonObject& o, const char* key) const
    {
        QJsonArray array;
        for (const wxString& s : v) array.append(DocumentTextValue(s));
        o[QLatin1String(key)] = array;
    }
    // As with a single text, TextUse decides whether the list is stored. A non-text entry leaves
    // the member as it was.
    void Read(std::vector<wxString>& v, JsonFieldReader& f, const char* key) const { f.Texts(key, v); }
    std::string Describe(const std::vector<wxString>& v) const
    {
        std::string s;
        for (const wxString& t : v) s += DescribeText(t) + " ";
        return "[" + s + "]";
    }
    void MakeDifferent(std::vector<wxString>& v, const ElementIdSource&) const
    {
        // Appends a name numbered by the current size: a two-entry list gains "file2.png".
        v.push_back(wxString::Format(wxS("file%zu.png"), v.size()));
    }
};

// The id of one element of a type, or `none`.
template <class Value>
struct ReferenceKind : PlainKind<Value>
{
    // The type is handed to the visitor and to the id source. none is the value stored for "no
    // element".
    VTElementType type = 0;
    long long none = -1;

    void Write(const Value& v, QJsonObject& o, const char* key) const { o[QLatin1String(key)] = qint64(v); }
    void Read(Value& v, JsonFieldReader& f, const char* key) const
    {
        // The accepted range is [min(none, 1), kMaxElementID], and anything below 1 then becomes
        // none. With none = -1, a stored 0 or -1 reads as -1; with none = 0, a stored 0 reads as
        // 0.
        const long long n = f.Int(key, (long long)(v), std::min<long long>(none, 1), kMaxElementID);
        v = Value(n < 1 ? none : n);
    }
    std::string Describe(const Value& v) const { return std::to_string((long long)(v)); }
    void VisitReferences(Value& v, const ReferenceVisitor& visit) const
    {
        // Only real ids (1 or more) are visited. An id the visitor rejects becomes none.
        if ((long long)(v) >= 1 && !visit(type, std::uint32_t(v))) v = Value(none);
    }
    void MakeDifferent(Value& v, const ElementIdSource& ids) const
    {
        // Salt 1 is asked for only when salt 0 gives the current id. An id of 0 from the source
        // stores none.
        std::uint32_t id = ids(type, 0);
        if ((long long)(id) == (long long)(v)) id = ids(type, 1);
        v = Value(id ? (long long)(id) : none);
    }
};

template <class Value>
ReferenceKind<Value> ReferenceTo(VTElementType type, long long none)
{
    ReferenceKind<Value> kind;
    kind.type = type;
    kind.none = none;
    return kind;
}

// A list of element ids of one type (each a reference).
struct IdListKind : PlainKind<std::vector<std::uint32_t>>
{
    // The type of every id in the list, handed to the visitor and to the id source.
    VTElementType type = 0;

    void Write(const std::vector<std::uint32_t>& v, QJsonObject& o, const char* key) const
    {
        QJsonArray array;
        for (std::uint32_t id : v) array.append(qint64(id));
        o[QLatin1String(key)] = array;
    }
    // JsonFieldReader::IDs accepts ids from 1 to kMaxElementID. It returns the current list when
    // the key is absent or an entry is bad.
    void Read(std::vector<std::uint32_t>& v, JsonFieldReader& f, const char* key) const { v = f.IDs(key, v); }
    std::string Describe(const std::vector<std::uint32_t>& v) const;
    void VisitReferences(std::vector<std::uint32_t>& v, const ReferenceVisitor& visit) const
    {
        // Removes the rejected ids in place; the rest keep their order.
        v.erase(std::remove_if(v.begin(), v.end(), [&](std::uint32_t id) { return !visit(type, id); }), v.end());
    }
    void MakeDifferent(std::vector<std::uint32_t>& v, const ElementIdSource& ids) const;
};

inline IdListKind IdsOf(VTElementType type)
{
    IdListKind kind;
    kind.type = type;
    return kind;
}

// A link list ({"unique": bool, "links": [[id, extra], ...]}); its type is its own.
struct LinksKind
{
    // Lets a field opt out of the purge warning; by default it warns, as PlainKind does.
    bool warnsOnPurge = true;

    void CopyForClone(VTUsedElements& to, const VTUsedElements& from) const { to = from; }
    // A setting copy takes only the links, through CopyLinksFrom, while a clone assigns the whole
    // VTUsedElements.
    void CopySetting(VTUsedElements& to, const VTUsedElements& from) const { to.CopyLinksFrom(from); }
    bool Equal(const VTUsedElements& a, const VTUsedElements& b) const;
    void Write(const VTUsedElements& v, QJsonObject& o, const char* key) const;
    // When the key is present, reading replaces both the links and the uniqueness flag.
    void Read(VTUsedElements& v, JsonFieldReader& f, const char* key) const { f.Links(key, v); }
    std::string Describe(const VTUsedElements& v) const;
    void VisitReferences(VTUsedElements& v, const ReferenceVisitor& visit) const;
    // The value itself is the link list, and it is exposed for callers that work on links
    // directly.
    VTLinkT* Links(VTUsedElements& v) const { return &v; }
    bool WarnsOnPurge() const { return warnsOnPurge; }
    void MakeDifferent(VTUsedElements& v, const ElementIdSource& ids) const;
};

// Detects at compile time whether Kind has VisitParameterNames for Value. The true specialisation
// is chosen only when the call expression inside void_t is well-formed.
template <class Kind, class Value, class = void>
struct HasParameterNames : std::false_type
{};
template <class Kind, class Value>
struct HasParameterNames<Kind, Value,
                         std::void_t<decltype(std::declval<const Kind&>().VisitParameterNames(
                             std::declval<Value&>(), std::declval<const ParameterNameVisitor&>()))>> : std::true_type
{};

// Kinds that keep references to missing items when a document is opened declare
// `static constexpr bool kKeepsMissingReferences = true`.
template <class Kind, class = void>
struct KeepsMissingReferences : std::false_type
{};
// Chosen only when Kind declares the member. Its value decides, not its presence, so declaring it
// false is the same as omitting it.
template <class Kind>
struct KeepsMissingReferences<Kind, std::void_t<decltype(Kind::kKeepsMissingReferences)>>
    : std::bool_constant<Kind::kKeepsMissingReferences>
{};

// Binds a kind to a data member of Class (Owner is the root of Class's hierarchy).
template <class Owner, class Class, class Value, class Kind>
class MemberField final : public DeclaredField<Owner>
{
public:
    // The kind is moved in and kept by value, so each field owns its own settings, such as bounds
    // or an element type.
    MemberField(const char* key, Value Class::*member, Kind kind)
        : DeclaredField<Owner>(key), m_Member(member), m_Kind(std::move(kind))
    {}

    void CopyForClone(Owner& to, const Owner& from) const override { m_Kind.CopyForClone(Get(to), Get(from)); }
    void CopySetting(Owner& to, const Owner& from) const override { m_Kind.CopySetting(Get(to), Get(from)); }
    bool Equal(const Owner& a, const Owner& b) const override { return m_Kind.Equal(Get(a), Get(b)); }
    std::string Describe(const Owner& owner) const override { return m_Kind.Describe(Get(owner)); }
    void Write(const Owner& owner, QJsonObject& o) const override { m_Kind.Write(Get(owner), o, this->Key()); }
    void Read(Owner& owner, JsonFieldReader& f) const override { m_Kind.Read(Get(owner), f, this->Key()); }
    void VisitReferences(Owner& owner, const ReferenceVisitor& visit) const override
    {
        m_Kind.VisitReferences(Get(owner), visit);
    }
    void VisitParameterNames(Owner& owner, const ParameterNameVisitor& visit) const override
    {
        // Only the kinds that hold parameter names (rule forms) have the operation.
        if constexpr (HasParameterNames<Kind, Value>::value) m_Kind.VisitParameterNames(Get(owner), visit);
    }
    // Read from the kind's type, so the answer is fixed for each field.
    bool KeepsMissingReferences() const override { return Vantrel::KeepsMissingReferences<Kind>::value; }
    VTLinkT* Links(Owner& owner) const override { return m_Kind.Links(Get(owner)); }
    bool WarnsOnPurge() const override { return m_Kind.WarnsOnPurge(); }
    void MakeDifferent(Owner& owner, const ElementIdSource& ids) const override
    {
        m_Kind.MakeDifferent(Get(owner), ids);
    }

private:
    // The table of Class is only ever applied to objects of Class.
    Value& Get(Owner& owner) const { return static_cast<Class&>(owner).*m_Member; }
    const Value& Get(const Owner& owner) const { return static_cast<const Class&>(owner).*m_Member; }

    // Pointer to the bound member of Class; each access applies it to the owner after downcasting
    // it to Class.
    Value Class::*m_Member;
    Kind m_Kind;
};

// Owner cannot be deduced from the arguments and must be named explicitly; ElementMember fixes it
// for element classes.
template <class Owner, class Class, class Value, class Kind>
std::unique_ptr<const DeclaredField<Owner>> MakeField(const char* key, Value Class::*member, Kind kind)
{
    return std::make_unique<MemberField<Owner, Class, Value, Kind>>(key, member, std::move(kind));
}

// Shorthands for element classes.
template <class Class, class Value, class Kind>
std::unique_ptr<const ElementField> ElementMember(const char* key, Value Class::*member, Kind kind)
{
    // Every element field has Minimal_VTElement as its owner, so Class must derive from it for the
    // static_cast in Get to be valid.
    return MakeField<Minimal_VTElement>(key, member, std::move(kind));
}

}  // namespace Vantrel
