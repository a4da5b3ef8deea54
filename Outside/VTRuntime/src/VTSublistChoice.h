#pragma once
// The sublist each divided stimulus list presents in one run: drawn once per run or
// from the participant group, as the list says; a list synchronised with another
// presents the sublist at the same index. What cannot be carried out refuses the run
// with a message naming the list.

#include <VTCore/VTStimList.h>

#include <wx/string.h>

#include <cstdint>
#include <map>

namespace Vantrel {

class VTExperiment;

class VTSublistChoice
{
public:
    // What one list presents: the positions of its items, and the sublist they come
    // from (null for a list that is not divided).
    struct Choice
    {
        VTSublistRange range;
        const VTSublist* sublist = nullptr;
    };

    VTSublistChoice(const VTExperiment& experiment, std::uint32_t groupID)
        : m_Experiment(experiment), m_GroupID(groupID)
    {}

    // False (and `why`) when the list's sublists cannot be presented.
    bool Choose(const VTStimList& list, Choice& choice, wxString& why);

private:
    // The list whose sublists decide, and the index it drew.
    bool Leader(const VTStimList& list, const VTStimList*& leader, wxString& why) const;
    bool Draw(const VTStimList& leader, std::size_t& index, wxString& why);

    const VTExperiment& m_Experiment;
    const std::uint32_t m_GroupID;
    std::map<std::uint32_t, std::size_t> m_Drawn;  // leader id -> sublist index
};

}  // namespace Vantrel
