/*
 * Keeps, for each trial ID, the tag that each tag set gives it, and answers lookups with -1 or
 * false when nothing is recorded. PresentWithListTags updates a trial's record after a
 * presentation, while HadTag reads a trial's tags as they would be with a given presentation laid
 * over the record.
 */
#include "VTRuntime/VTTrialTags.h"

namespace Vantrel {

int VTTrialTags::TagOf(int trialID, int tagSetID) const
{
    const auto trial = m_Tags.find(trialID);
    if (trial == m_Tags.end()) return -1;
    const auto tag = trial->second.find(tagSetID);
    return tag == trial->second.end() ? -1 : tag->second;
}

void VTTrialTags::PresentWithListTags(int trialID, const std::vector<int>& listSets, const std::map<int, int>& listTags,
                                      const Table& document)
{
    if (listSets.empty()) return;
    // Creates the trial's record even when every set ends up erased.
    std::map<int, int>& tags = m_Tags[trialID];
    const auto stored = document.find(trialID);
    for (int set : listSets) {
        // A tag shown now wins, then the document's stored tag; with neither, the set is cleared.
        // Sets not named in listSets keep what they had.
        if (const auto shown = listTags.find(set); shown != listTags.end()) {
            tags[set] = shown->second;
            continue;
        }
        const auto given = stored == document.end() ? std::map<int, int>::const_iterator() : stored->second.find(set);
        if (stored != document.end() && given != stored->second.end())
            tags[set] = given->second;
        else
            tags.erase(set);
    }
}

bool VTTrialTags::HasTag(int trialID, int tagID) const
{
    const auto trial = m_Tags.find(trialID);
    // A match in any set counts; negative tag IDs never match.
    if (trial == m_Tags.end() || tagID < 0) return false;
    for (const auto& [set, tag] : trial->second)
        if (tag == tagID) return true;
    return false;
}

bool VTTrialTags::HadTag(int trialID, int tagID, const std::map<int, int>& presented) const
{
    if (tagID < 0) return false;
    // Presented tags replace stored ones set by set: with stored {1:5} and presented {1:7}, tag 7
    // counts as had and tag 5 does not.
    for (const auto& [set, tag] : presented)
        if (tag == tagID) return true;
    const auto trial = m_Tags.find(trialID);
    if (trial == m_Tags.end()) return false;
    for (const auto& [set, tag] : trial->second)
        if (tag == tagID && presented.count(set) == 0) return true;
    return false;
}

}  // namespace Vantrel
