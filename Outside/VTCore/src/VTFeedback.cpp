/*
 * Models an event's feedback: each VTFeedback pairs a condition (correct, incorrect, a timing
 * limit, a particular response, and so on) with an action list, and VTFeedbackSet owns feedbacks
 * in order, keyed by condition type and response id. A set refuses a second feedback with the same
 * condition and response id, and copying a set gives every copied feedback its own action list
 * object. BuildString turns a condition into readable text for warnings; only the
 * particular-response case consults the experiment, to name the response.
 * ParseFeedbackThresholdText turns typed text into a threshold clamped to the 32-bit range.
 */
#include <VTCore/VTFeedback.h>

#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>

#include <boost/make_shared.hpp>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <limits>

namespace Vantrel {

// The response id is kept only for ParticularResponse; every other condition stores -1, so Correct
// made with responseId 7 keys as (Correct, -1) in lookups, duplicate checks and equality.
VTFeedback::VTFeedback(VTExperiment* experiment, Condition condition, int thresholdMs, int responseId)
    : m_ReactionTimeThresholdMs(thresholdMs),
      m_Experiment(experiment),
      m_Condition(condition),
      m_ResponseID(condition == ParticularResponse ? responseId : -1),
      m_ActionList(boost::make_shared<VTActionList>())
{}

// The experiment pointer is shared, but the copy gets a new VTActionList built from the
// original's, so replacing or editing one feedback's list object leaves the other's alone.
VTFeedback::VTFeedback(const VTFeedback& other)
    : m_ReactionTimeThresholdMs(other.m_ReactionTimeThresholdMs),
      m_Experiment(other.m_Experiment),
      m_Condition(other.m_Condition),
      m_ResponseID(other.m_ResponseID),
      m_ActionList(boost::make_shared<VTActionList>(*other.m_ActionList))
{}

namespace {

// The response's name in quotes; one the experiment does not hold (a document opened
// without it keeps the feedback) by its id, as the rule rows show a missing item.
wxString QuotedResponseName(VTExperiment* experiment, int responseID)
{
    // Ids below 1, such as the -1 stored for conditions other than ParticularResponse, are never
    // looked up.
    const Minimal_VTElement* response =
        experiment && responseID >= 1
            ? experiment->LookupElementByTypeAndID(ElementType::Response, std::uint32_t(responseID))
            : nullptr;
    // A response not found shows by id, so id 12 gives "(missing: id 12)".
    return response ? "\"" + response->GetName() + "\"" : wxString::Format(_("(missing: id %d)"), responseID);
}

}  // namespace

void VTFeedback::BuildString(wxString& text) const
{
    switch (m_Condition) {
        case Correct: text = _("The response is correct"); break;
        case Incorrect: text = _("The response is not correct"); break;
        case NoResponseAfterTimeLimit: text = _("There is no response after the event's time limit has elapsed"); break;
        case TooSlow:
            text =
                wxString::Format(_("The reaction time is too slow (more than %d ms)"), int(m_ReactionTimeThresholdMs));
            break;
        case TooQuick:
            text =
                wxString::Format(_("The reaction time is too quick (less than %d ms)"), int(m_ReactionTimeThresholdMs));
            break;
        case Always: text = _("Always, at the end of the event"); break;
        case ParticularResponse:
            text = wxString::Format(_("When response is %s"), QuotedResponseName(m_Experiment, m_ResponseID));
            break;
        case AnyResponse: text = _("When there is a response"); break;
        // Reached by a condition value outside the listed cases, which is shown by number instead
        // of left blank.
        default: text = wxString::Format(_("Unknown feedback condition %d"), int(m_Condition)); break;
    }
}

void VTFeedback::SetActionList(boost::shared_ptr<VTActionList> actions)
{
    // A null or empty list is refused with a warning and the current actions stay, so this setter
    // never replaces the list with a null or empty one.
    if (!actions || actions->IsEmpty()) {
        wxString what;
        BuildString(what);
        wxLogWarning(_("The feedback \"%s\" was given no actions; it keeps its %u stored action(s)."), what,
                     unsigned(m_ActionList->Size()));
        return;
    }
    // The caller's list is shared, not copied: later changes through the caller's pointer show in
    // this feedback.
    m_ActionList = actions;
}

// The experiment pointer is not compared; two feedbacks in different experiments can still be
// equal.
bool VTFeedback::IsVerbatimEqual(const VTFeedback& o) const
{
    return m_Condition == o.m_Condition && m_ResponseID == o.m_ResponseID &&
           m_ReactionTimeThresholdMs == o.m_ReactionTimeThresholdMs && m_ActionList->IsVerbatimEqual(*o.m_ActionList);
}

// ---- VTFeedbackSet

VTFeedbackSet::VTFeedbackSet(const VTFeedbackSet& other)
{
    m_Feedbacks.reserve(other.m_Feedbacks.size());
    for (const auto& f : other.m_Feedbacks) m_Feedbacks.push_back(std::make_unique<VTFeedback>(*f));
}

VTFeedbackSet& VTFeedbackSet::operator=(const VTFeedbackSet& other)
{
    // A full copy is built first and then assigned from the temporary, so this set is not changed
    // until the copy exists; self-assignment is skipped.
    if (this != &other) *this = VTFeedbackSet(other);
    return *this;
}

VTFeedbackSet::~VTFeedbackSet() = default;

// Returns the first match in order; since AddFeedback refuses duplicates, at most one feedback can
// match one added that way.
VTFeedback* VTFeedbackSet::GetFeedbackByConditionTypeAndResponseId_CanReturnNull(int type, int responseId) const
{
    for (const auto& f : m_Feedbacks)
        if (f->GetConditionType() == type && f->GetResponseID() == responseId) return f.get();
    return nullptr;
}

bool VTFeedbackSet::IsConditionWithThisResponseIdUsed(int type, int responseId) const
{
    return GetFeedbackByConditionTypeAndResponseId_CanReturnNull(type, responseId) != nullptr;
}

void VTFeedbackSet::AddFeedback(VTFeedback* feedback)
{
    // Ownership is taken at once, so a refused feedback is deleted when `owned` goes out of scope.
    std::unique_ptr<VTFeedback> owned(feedback);
    if (!owned) return;
    // Two TooSlow feedbacks with different thresholds both key as (TooSlow, -1), so the second is
    // refused.
    if (IsConditionWithThisResponseIdUsed(owned->GetConditionType(), owned->GetResponseID())) {
        wxString what;
        owned->BuildString(what);
        wxLogWarning(_("The event already has the feedback \"%s\"; the second one was not added."), what);
        return;
    }
    m_Feedbacks.push_back(std::move(owned));
}

bool VTFeedbackSet::DeleteFeedbackViaCondTypeAndRespID(int type, int responseId)
{
    const auto it = std::find_if(m_Feedbacks.begin(), m_Feedbacks.end(), [&](const std::unique_ptr<VTFeedback>& f) {
        return f->GetConditionType() == type && f->GetResponseID() == responseId;
    });
    // Returns false when nothing matches; only the first match is removed.
    if (it == m_Feedbacks.end()) return false;
    m_Feedbacks.erase(it);
    return true;
}

void VTFeedbackSet::ExchangeFeedbacks(std::size_t a, std::size_t b)
{
    // An index past the end makes the call do nothing.
    if (a < m_Feedbacks.size() && b < m_Feedbacks.size()) std::swap(m_Feedbacks[a], m_Feedbacks[b]);
}

void VTFeedbackSet::SetExperiment(VTExperiment* experiment)
{
    for (auto& f : m_Feedbacks) f->SetExperiment(experiment);
}

bool VTFeedbackSet::IsVerbatimEqual(const VTFeedbackSet& o) const
{
    // Order counts, and sets of different sizes are unequal: the same feedbacks in another order
    // do not compare equal.
    return std::equal(m_Feedbacks.begin(), m_Feedbacks.end(), o.m_Feedbacks.begin(), o.m_Feedbacks.end(),
                      [](const std::unique_ptr<VTFeedback>& a, const std::unique_ptr<VTFeedback>& b) {
                          return a->IsVerbatimEqual(*b);
                      });
}

// ---- The threshold as typed

std::int32_t ParseFeedbackThresholdText(const wxString& text)
{
    // Leading spaces and tabs are skipped, then one optional sign, then digits up to the first
    // non-digit; the rest is ignored, so "12ms" gives 12 and text with no digits gives 0.
    std::size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The magnitude stops growing at the range's end, so no digit count overflows.
    const std::int64_t limit = negative ? -std::int64_t(std::numeric_limits<std::int32_t>::min())
                                        : std::int64_t(std::numeric_limits<std::int32_t>::max());
    std::int64_t magnitude = 0;
    for (; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9') break;
        // With "-99999999999" the magnitude stops at 2147483648 and the result is the 32-bit
        // minimum; with "+99999999999" it stops at 2147483647.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (c.GetValue() - '0'), limit);
    }
    return std::int32_t(negative ? -magnitude : magnitude);
}

}  // namespace Vantrel
