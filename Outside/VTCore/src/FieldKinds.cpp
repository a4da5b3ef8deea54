/*
 * Printing, comparison, JSON writing, reference pruning and the change-making step for the id-list
 * and link-list kinds. Each works directly on the std::vector or VTUsedElements that a field
 * binds.
 */
#include "FieldKinds.h"

namespace Vantrel {

// Prints the ids space-separated inside brackets, each followed by a space: {3, 8} gives "[3 8 ]"
// and an empty list gives "[]".
std::string IdListKind::Describe(const std::vector<std::uint32_t>& v) const
{
    std::string s;
    for (std::uint32_t id : v) s += std::to_string(id) + " ";
    return "[" + s + "]";
}

// Tries salts 0 to 3 for a nonzero id of the list's type that the list does not hold yet, and
// appends the first one found. If all four salts fail, the list is emptied instead.
void IdListKind::MakeDifferent(std::vector<std::uint32_t>& v, const ElementIdSource& ids) const
{
    for (unsigned salt = 0; salt < 4; ++salt) {
        const std::uint32_t id = ids(type, salt);
        if (id && std::find(v.begin(), v.end(), id) == v.end()) {
            v.push_back(id);
            return;
        }
    }
    v.clear();
}

// Two link lists are equal only with the same uniqueness flag, the same linked type, and the same
// ids and extra data in the same order. A reordered list counts as different.
bool LinksKind::Equal(const VTUsedElements& a, const VTUsedElements& b) const
{
    if (a.CollectionIsEnforcingUniquenessOfElements() != b.CollectionIsEnforcingUniquenessOfElements() ||
        a.GetLinkedType() != b.GetLinkedType() || a.Size() != b.Size())
        return false;
    for (std::size_t i = 0; i < a.Size(); ++i)
        if (a.Entries()[i].elementID != b.Entries()[i].elementID ||
            a.Entries()[i].extraData != b.Entries()[i].extraData)
            return false;
    return true;
}

// Writes {"unique": flag, "links": [[id, extra], ...]}, the shape that JsonFieldReader::Links
// reads back.
void LinksKind::Write(const VTUsedElements& v, QJsonObject& o, const char* key) const
{
    QJsonArray array;
    for (const auto& e : v.Entries()) array.append(QJsonArray{qint64(e.elementID), qint64(e.extraData)});
    o[QLatin1String(key)] = QJsonObject{{"unique", v.CollectionIsEnforcingUniquenessOfElements()}, {"links", array}};
}

std::string LinksKind::Describe(const VTUsedElements& v) const
{
    std::string s = v.CollectionIsEnforcingUniquenessOfElements() ? "unique[" : "[";
    for (const auto& e : v.Entries()) s += std::to_string(e.elementID) + ":" + std::to_string(e.extraData) + " ";
    return s + "]";
}

void LinksKind::VisitReferences(VTUsedElements& v, const ReferenceVisitor& visit) const
{
    const VTElementType type = v.GetLinkedType();
    // Removes the links whose id the visitor rejects; the kept links keep their order.
    v.RemoveLinksIf([&](std::uint32_t id) { return !visit(type, id); });
}

void LinksKind::MakeDifferent(VTUsedElements& v, const ElementIdSource& ids) const
{
    for (unsigned salt = 0; salt < 4; ++salt) {
        const std::uint32_t id = ids(v.GetLinkedType(), salt);
        if (id && v.GetIndexByID(id) < 0) {
            // The new link gets extra data 7 + salt. When no salt yields an unused nonzero id, the
            // uniqueness flag is flipped instead, which still changes the value.
            v.AppendLinkForLoading(id, 7 + salt);
            return;
        }
    }
    v.SetEnforceUniqueness(!v.CollectionIsEnforcingUniquenessOfElements());
}

}  // namespace Vantrel
