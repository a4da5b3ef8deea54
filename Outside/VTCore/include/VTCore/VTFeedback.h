#pragma once
// What a participant is shown after an event ("Correct!", "Too slow", the trial
// again): per event, a set of feedbacks, each a condition on the event's outcome
// with a list of actions that a run carries out when the condition holds.

#include <VTCore/VTActionList.h>

#include <boost/shared_ptr.hpp>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Vantrel {

class VTExperiment;

class VTFeedback
{
public:
    // The conditions, as the document stores them.
    enum Condition
    {
        Correct = 0,
        Incorrect = 1,
        NoResponseAfterTimeLimit = 2,  // needs the event's time limit
        TooSlow = 3,                   // reaction time above the threshold
        TooQuick = 4,                  // reaction time below the threshold
        Always = 5,
        ParticularResponse = 6,  // the only condition tied to a response id
        AnyResponse = 7
    };
    static constexpr int kFirstCondition = Correct;
    static constexpr int kLastCondition = AnyResponse;
    static bool IsCondition(int value) { return value >= kFirstCondition && value <= kLastCondition; }
    // Only the reaction-time conditions use the threshold.
    static bool UsesThreshold(int condition) { return condition == TooSlow || condition == TooQuick; }

    // `thresholdMs` starts the reaction-time threshold (editors pass 0). `responseId`
    // is the response of ParticularResponse and -1 for every other condition. The
    // experiment is only used to name that response; it is not owned.
    VTFeedback(VTExperiment* experiment, Condition condition, int thresholdMs, int responseId);
    // A deep copy: the action list is the copy's own.
    VTFeedback(const VTFeedback& other);
    VTFeedback& operator=(const VTFeedback&) = delete;

    Condition GetConditionType() const { return m_Condition; }
    int GetResponseID() const { return m_ResponseID; }
    VTExperiment* GetExperiment() const { return m_Experiment; }
    void SetExperiment(VTExperiment* experiment) { m_Experiment = experiment; }

    // The text an editor shows for the feedback, with the threshold for the
    // reaction-time conditions and the response's name for a particular response.
    void BuildString(wxString& text) const;

    // A null or empty list keeps the stored actions (an editor that lost its rows
    // must not wipe what the document holds); the refusal is logged.
    void SetActionList(boost::shared_ptr<VTActionList> actions);
    // Never null; a new feedback has an empty list.
    const VTActionList& GetActionList() const { return *m_ActionList; }
    // For the document's reference walk and for loading.
    boost::shared_ptr<VTActionList>& MutableActionList() { return m_ActionList; }
    // Same condition, response, threshold and actions (verbatim).
    bool IsVerbatimEqual(const VTFeedback& o) const;

    // The reaction-time threshold in milliseconds, read and written directly by the
    // editor (conditions TooSlow and TooQuick).
    std::int32_t m_ReactionTimeThresholdMs = 0;

private:
    VTExperiment* m_Experiment;
    Condition m_Condition;
    int m_ResponseID;
    boost::shared_ptr<VTActionList> m_ActionList;
};

// An event's feedbacks in the order a run checks them. A feedback is identified by
// (condition, response id); the set holds at most one of each.
class VTFeedbackSet
{
public:
    VTFeedbackSet() = default;
    VTFeedbackSet(const VTFeedbackSet& other);
    VTFeedbackSet& operator=(const VTFeedbackSet& other);
    VTFeedbackSet(VTFeedbackSet&&) = default;
    VTFeedbackSet& operator=(VTFeedbackSet&&) = default;
    ~VTFeedbackSet();

    std::size_t Size() const { return m_Feedbacks.size(); }
    bool IsEmpty() const { return m_Feedbacks.empty(); }
    // In set order; the index must be below Size().
    VTFeedback* operator[](std::size_t index) const { return m_Feedbacks[index].get(); }

    bool IsConditionWithThisResponseIdUsed(int type, int responseId) const;
    VTFeedback* GetFeedbackByConditionTypeAndResponseId_CanReturnNull(int type, int responseId) const;
    // Appends and takes ownership. A null feedback, or one whose (condition,
    // response id) the set already holds, is refused (logged) and deleted.
    void AddFeedback(VTFeedback* feedback);
    // True when a feedback was removed.
    bool DeleteFeedbackViaCondTypeAndRespID(int type, int responseId);
    // Swaps two positions; an index out of range changes nothing.
    void ExchangeFeedbacks(std::size_t a, std::size_t b);

    // Every feedback names its response through this experiment from now on.
    void SetExperiment(VTExperiment* experiment);
    // Keeps only the feedbacks for which `keep` answers true, in their order.
    template <class Keep>
    void KeepOnly(Keep keep)
    {
        std::vector<std::unique_ptr<VTFeedback>> kept;
        for (auto& f : m_Feedbacks)
            if (keep(*f)) kept.push_back(std::move(f));
        m_Feedbacks.swap(kept);
    }
    bool IsVerbatimEqual(const VTFeedbackSet& o) const;

private:
    std::vector<std::unique_ptr<VTFeedback>> m_Feedbacks;
};

// The threshold as typed: optional blanks and sign, then the leading decimal
// digits; whatever follows is ignored. Empty or non-numeric text gives 0; a value
// beyond the signed 32-bit range stops at its end (never overflows).
std::int32_t ParseFeedbackThresholdText(const wxString& text);

}  // namespace Vantrel
