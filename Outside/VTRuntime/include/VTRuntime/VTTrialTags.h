#pragma once
// The tags of the trials while a run goes on: each trial holds at most one tag of
// each tag set. A run starts from the tags the document gives its trials; "Set
// trial's tag" and "Set tag on all trials in block" change them for the rest of the
// run, and tag criteria, tagged subsets and collection functions read them here.

#include <map>
#include <vector>

namespace Vantrel {

class VTTrialTags
{
public:
    // trial id -> tag set id -> tag id
    using Table = std::map<int, std::map<int, int>>;

    void Start(const Table& initial) { m_Tags = initial; }
    // The trial's tag of the set is `tag` from now on (replacing the one it had).
    void SetTag(int trialID, int tagSetID, int tagID) { m_Tags[trialID][tagSetID] = tagID; }
    // The tags of the list items a presentation of the trial shows (and of their
    // sublists) are its tags while it is presented: of each set in `listSets`, the
    // presentation's tag, else the one the document gives the trial, else none.
    void PresentWithListTags(int trialID, const std::vector<int>& listSets, const std::map<int, int>& listTags,
                             const Table& document);
    // The trial's tags now (tag set id -> tag id); null when it has none.
    const std::map<int, int>* TagsOf(int trialID) const
    {
        const auto trial = m_Tags.find(trialID);
        return trial == m_Tags.end() ? nullptr : &trial->second;
    }
    // The trial's tag of the set; -1 when it has none.
    int TagOf(int trialID, int tagSetID) const;
    bool HasTag(int trialID, int tagID) const;
    // Whether a past presentation of the trial had the tag: one of the list tags it
    // showed (`presented`), else a tag the trial has now of a set those leave out.
    bool HadTag(int trialID, int tagID, const std::map<int, int>& presented) const;

private:
    Table m_Tags;
};

}  // namespace Vantrel
