#pragma once
// The live values of an experiment's parameters during one run. Every run starts
// from the values the document gives (VTPlannedParameter) and rules change them:
// - a counter holds a whole number, kept within its minimum and maximum (a value
//   beyond a limit becomes the limit; sums that leave the 32-bit range stop at its end);
// - a timer counts milliseconds while it is started; pausing keeps its time, resetting
//   sets it to 0 and leaves it started or paused as it was; it starts paused at 0;
// - a text holds at most kMaxTextLength characters; what goes beyond is dropped;
// - a response parameter holds a defined response's id, or kUnsetResponse;
// - a collection holds the trial presentations added to it, oldest first; with a size
//   limit, adding to a full collection drops its oldest trial (it keeps the last ones).
//   What rules ask of it is summed as trials join and leave it (VTCollectionSums), so
//   asking costs the same however many it holds; only a collection with a size limit
//   keeps its trials one by one (to know which one leaves).
// Indexes are those of the plan's parameters; an index out of range reads as 0 or
// empty text and changes nothing.

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "VTRuntime/VTRunRules.h"

namespace Vantrel {

// One trial presentation as a collection keeps it.
struct VTCollectedTrial
{
    int trialID = -1;
    bool responded = false;
    bool correct = false;
    double reactionTimeMs = 0;
    // The list tags its presentation showed (tag set id -> tag id).
    std::map<int, int> listTags;
};

class VTTrialTags;

// What a collection holds, summed as trial presentations join and leave it.
struct VTCollectionSums
{
    std::size_t size = 0;
    // Those answered, and their reaction times in microseconds.
    std::size_t answered = 0;
    long long reactionTimeSumMicroseconds = 0;
    // Presentations held by trial id.
    std::map<int, std::size_t> byTrial;
    // Presentations that showed a list tag, by (tag set id, tag id).
    std::map<std::pair<int, int>, std::size_t> byListTag;
    // Presentations of a trial that showed a list tag of a set, by (trial id, tag set id).
    std::map<std::pair<int, int>, std::size_t> byTrialAndListSet;

    // `sign` +1: the presentation joins; -1: it leaves.
    void Count(const VTCollectedTrial& trial, int sign);
    // How many of the presentations had the tag: one of the list tags they showed, else
    // the tag their trial has now of a set those leave out (as VTTrialTags::HadTag).
    std::size_t Tagged(int tagID, const VTTrialTags& tags) const;
    double AverageReactionTimeMs() const;
};

class VTParameterValues
{
public:
    // What a response parameter holds before a response is stored in it.
    static constexpr int kUnsetResponse = -2;
    static constexpr size_t kMaxTextLength = 1000;

    // Every parameter at its starting value.
    void Start(const std::vector<VTPlannedParameter>& parameters);
    size_t Count() const { return m_Live.size(); }
    const VTPlannedParameter* Definition(int index) const;

    // A counter's value, a timer's milliseconds at `nowMicroseconds`, or a response
    // parameter's id.
    double Number(int index, unsigned long long nowMicroseconds) const;
    const wxString& Text(int index) const;

    // Back to the starting value (a timer to 0).
    void Reset(int index, unsigned long long nowMicroseconds);
    void SetCounter(int index, long long value);
    void AddToCounter(int index, long long delta);
    // Uniform within the counter's minimum and maximum (both limits are needed).
    void DrawRandomCounter(int index);
    void SetText(int index, const wxString& text);
    void AppendText(int index, const wxString& text);
    void StoreResponse(int index, int responseID);
    void StartTimer(int index, unsigned long long nowMicroseconds);
    void PauseTimer(int index, unsigned long long nowMicroseconds);
    void AddToCollection(int index, const VTCollectedTrial& trial);
    // Empty for anything but a collection.
    const VTCollectionSums& CollectionSums(int index) const;
    // The trials a collection keeps one by one: those of a collection with a size limit.
    std::size_t KeptCollectionTrials(int index) const;
    // Whether a collection with a size limit holds that many trials.
    bool CollectionIsFull(int index) const;

    // The value as the data file shows it: a counter's number, a timer's milliseconds
    // (three decimals), the text, the stored response's name (empty when unset), or how
    // many trials a collection holds.
    wxString ColumnValue(int index, unsigned long long nowMicroseconds,
                         const std::map<int, wxString>& responseNames) const;

private:
    struct Live
    {
        VTPlannedParameter definition;
        long long number = 0;  // counter, response
        wxString text;
        bool running = false;  // timer
        unsigned long long since = 0;
        double accumulatedMs = 0;
        // Collection: its sums, and its trials when it has a size limit.
        VTCollectionSums sums;
        std::deque<VTCollectedTrial> trials;
    };
    Live* At(int index);
    const Live* At(int index) const;
    static long long WithinLimits(const VTPlannedParameter& p, long long value);

    std::vector<Live> m_Live;
};

}  // namespace Vantrel
