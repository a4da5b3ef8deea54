/*
 * Counts what a run plan will hold, against fixed limits, while the plan is built, and notes the
 * first limit crossed. Each Add call multiplies a number of presentations by a per-presentation
 * amount into one or more counters and into an estimate of memory. The counters saturate at the
 * largest uint64 instead of wrapping. After one limit is crossed, every later call fails at once,
 * so Describe reports that first limit.
 */
#include "VTRuntime/VTRunBudget.h"

#include <wx/intl.h>

#include <limits>

#include "VTRuntime/VTRunPlan.h"

namespace Vantrel {

namespace {

// A string's characters live in a block of their own; this is the block's overhead
// beyond its characters (the allocator's header and rounding).
constexpr std::uint64_t kBlockOverhead = 32;
// A planned trial is estimated as its struct plus one separately allocated string.
constexpr std::uint64_t kTrialBytes = sizeof(VTPlannedTrial) + kBlockOverhead;
// An event's name, text, path, label and correct-response list.
constexpr std::uint64_t kEventBytes = sizeof(VTPlannedEvent) + 5 * kBlockOverhead;
constexpr std::uint64_t kResponseBytes = sizeof(VTPlannedResponse) + kBlockOverhead;
// A saved level label is a wxString object plus its character block.
constexpr std::uint64_t kLabelBytes = sizeof(wxString) + kBlockOverhead;
constexpr std::uint64_t kCharacterBytes = sizeof(wxStringCharType);

}  // namespace

bool VTRunBudget::Add(std::uint64_t& count, std::uint64_t times, std::uint64_t each, std::uint64_t limit, Over over)
{
    // The first limit crossed is sticky: nothing more is counted after it.
    if (m_Over != Over::Nothing) return false;
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    // Saturating multiply. An each of 0 adds 0, and a product that would pass the uint64 maximum
    // is pinned at the maximum.
    const std::uint64_t added = each != 0 && times > kMost / each ? kMost : times * each;
    // Saturating add, so a pinned count stays above any limit instead of wrapping to a small
    // value.
    count = added > kMost - count ? kMost : count + added;
    // Only a count strictly above the limit crosses it, so reaching the limit exactly is allowed.
    if (count > limit) m_Over = over;
    return m_Over == Over::Nothing;
}

bool VTRunBudget::AddMemory(std::uint64_t times, std::uint64_t each)
{
    // `each` comes from counts already within their limits, so it cannot overflow.
    return Add(m_MemoryBytes, times, each, m_Limits.memoryBytes, Over::Memory);
}

bool VTRunBudget::AddTrials(std::uint64_t repetitions, std::uint64_t savedVariables, std::uint64_t textCharacters)
{
    // The && chain stops at the first counter over its limit, so the counters after it are not
    // added to.
    return Add(m_Trials, repetitions, 1, m_Limits.trials, Over::Trials) &&
           Add(m_LevelLabels, repetitions, savedVariables, m_Limits.levelLabels, Over::LevelLabels) &&
           Add(m_TextCharacters, repetitions, textCharacters, m_Limits.textCharacters, Over::TextCharacters) &&
           AddMemory(repetitions, kTrialBytes + savedVariables * kLabelBytes + textCharacters * kCharacterBytes);
}

bool VTRunBudget::AddEvents(std::uint64_t presentations, std::uint64_t acceptedResponses, std::uint64_t textCharacters)
{
    return Add(m_Events, presentations, 1, m_Limits.events, Over::Events) &&
           Add(m_Responses, presentations, acceptedResponses, m_Limits.responses, Over::Responses) &&
           Add(m_TextCharacters, presentations, textCharacters, m_Limits.textCharacters, Over::TextCharacters) &&
           AddMemory(presentations,
                     kEventBytes + acceptedResponses * kResponseBytes + textCharacters * kCharacterBytes);
}

bool VTRunBudget::AddRuleLinks(std::uint64_t links)
{
    // Each link is stored as one size_t pool index.
    return Add(m_RuleLinks, links, 1, m_Limits.ruleLinks, Over::RuleLinks) && AddMemory(links, sizeof(size_t));
}

wxString VTRunBudget::Describe() const
{
    // Casts to unsigned long long so %llu reads the right width on every platform.
    const auto limit = [](std::uint64_t n) { return static_cast<unsigned long long>(n); };
    switch (m_Over) {
        case Over::Nothing: return wxString();
        case Over::Trials:
        case Over::Events:
            // Trials and events share one message, which names both limits.
            return wxString::Format(_("it would run more than %llu trials or %llu events."), limit(m_Limits.trials),
                                    limit(m_Limits.events));
        case Over::Responses:
            return wxString::Format(_("its events would accept more than %llu responses in all (each presentation "
                                      "of an event counts its accepted responses)."),
                                    limit(m_Limits.responses));
        case Over::LevelLabels:
            return wxString::Format(_("its trials would keep more than %llu levels in all (each presentation of a "
                                      "trial counts its saved trial variables)."),
                                    limit(m_Limits.levelLabels));
        case Over::RuleLinks:
            return wxString::Format(_("its blocks and trials would link more than %llu rules in all (each block "
                                      "and trial counts the rules it uses)."),
                                    limit(m_Limits.ruleLinks));
        case Over::TextCharacters:
            return wxString::Format(_("it would copy more than %llu characters of text (names, stimulus text and "
                                      "settings, for each presentation)."),
                                    limit(m_Limits.textCharacters));
        case Over::Memory:
            // The byte limit is shifted right by 20 into whole MB, so 536870912 bytes read as 512.
            return wxString::Format(_("its plan would take more than %llu MB of memory."),
                                    limit(m_Limits.memoryBytes >> 20));
    }
    // Reached only by a value outside the enumeration.
    return wxString();
}

}  // namespace Vantrel
