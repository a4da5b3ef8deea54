/*
 * Keeps an ordered list of parameter records, with a map from each name to its position for
 * lookups by name. Every change keeps the map in step with the list. Adding claims the name in the
 * map before appending. Replacing rewrites the map entry at the same position. Removing shifts the
 * later records, so the whole map is rebuilt. Copying and assignment take the records and the map
 * but not the rename listener, so only the collection the listener was given to reports renames.
 */
#include <VTCore/PerExperimentParameterCollection.h>

namespace Vantrel {

PerExperimentParameterCollection::PerExperimentParameterCollection() = default;
PerExperimentParameterCollection::~PerExperimentParameterCollection() = default;

// Copies the records and their index but not the rename listener, so a copy starts without one.
PerExperimentParameterCollection::PerExperimentParameterCollection(const PerExperimentParameterCollection& other)
    : m_Items(other.m_Items), m_IndexByName(other.m_IndexByName)
{}

// Assignment also leaves the rename listener as it was, keeping this collection's own.
PerExperimentParameterCollection&
PerExperimentParameterCollection::operator=(const PerExperimentParameterCollection& other)
{
    m_Items = other.m_Items;
    m_IndexByName = other.m_IndexByName;
    return *this;
}

// Answers -1 for an unknown name; otherwise the record's position in m_Items.
int PerExperimentParameterCollection::IndexOf(const wxString& name) const
{
    const auto found = m_IndexByName.find(name);
    return found == m_IndexByName.end() ? -1 : int(found->second);
}

// Rebuilds the map from the current positions. It is needed after an erase, because every record
// behind the erased one moves down a place: removing index 1 of [a, b, c] leaves c at 1, not 2.
void PerExperimentParameterCollection::Reindex()
{
    m_IndexByName.clear();
    for (std::size_t i = 0; i < m_Items.size(); ++i) m_IndexByName.emplace(m_Items[i].name, i);
}

// An index past the end gives a default-constructed record rather than failing.
OrderFormForParameterCreation PerExperimentParameterCollection::ItemDataAtIndex(unsigned index) const
{
    return index < m_Items.size() ? m_Items[index] : OrderFormForParameterCreation();
}

std::vector<wxString> PerExperimentParameterCollection::GetVisibleParamNamesVector() const
{
    std::vector<wxString> names;
    for (const auto& item : m_Items) names.push_back(item.name);
    return names;
}

bool PerExperimentParameterCollection::AddNewItem(const OrderFormForParameterCreation& record)
{
    // One look-up: the name goes in unless it is there already.
    if (record.name.empty() || !m_IndexByName.emplace(record.name, m_Items.size()).second) return false;
    // The map entry already holds the position that m_Items.size() had before this push, so the
    // list and the map agree.
    m_Items.push_back(record);
    return true;
}

// Rewrites the record under oldName in place, keeping its position. An unknown oldName counts as
// success and changes nothing. The call fails only for an empty new name or a name another record
// holds; keeping the same name passes because holder then equals index.
bool PerExperimentParameterCollection::ReplaceItem(const wxString& oldName, const OrderFormForParameterCreation& record)
{
    const int index = IndexOf(oldName);
    if (index < 0) return true;
    const int holder = IndexOf(record.name);
    if (record.name.empty() || (holder >= 0 && holder != index)) return false;
    // The old entry is erased before the new one is set, so a record that keeps its name ends with
    // one entry. The listener hears only of a real change of name.
    m_IndexByName.erase(oldName);
    m_Items[std::size_t(index)] = record;
    m_IndexByName[record.name] = std::size_t(index);
    if (record.name != oldName && m_RenameListener) m_RenameListener(oldName, record.name);
    return true;
}

bool PerExperimentParameterCollection::RemoveItem(const wxString& name)
{
    const int index = IndexOf(name);
    if (index < 0) return false;
    m_Items.erase(m_Items.begin() + index);
    Reindex();
    return true;
}

bool PerExperimentParameterCollection::NameAlreadyExists(const wxString& name) const { return IndexOf(name) >= 0; }

// Answers -1 for an unknown name; otherwise the record's type code.
int PerExperimentParameterCollection::GetParamTypeByParamName(const wxString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? -1 : m_Items[std::size_t(index)].type;
}

// A bound the record does not set leaves the caller's min or max untouched, so callers pass their
// own defaults in. Answers false only for an unknown name.
bool PerExperimentParameterCollection::GetParamMinMaxLimits(const wxString& name, int& min, int& max) const
{
    const int index = IndexOf(name);
    if (index < 0) return false;
    const auto& item = m_Items[std::size_t(index)];
    if (item.hasMin) min = item.min;
    if (item.hasMax) max = item.max;
    return true;
}

}  // namespace Vantrel
