/*
 * Implements the block element: a list of linked trials plus settings for ordering, looping and
 * three extra actions (a time limit, a trial limit and a pause). The static field table names each
 * member with its value kind, on top of the rule-using element's table, and the copy constructor
 * copies through it. The grouped getters and setters read and write the same members that the
 * table declares.
 */
#include <VTCore/VTBlock.h>

#include "FieldKinds.h"
#include <VTCore/VTTrial.h>

#include <wx/arrstr.h>
#include <wx/intl.h>

namespace Vantrel {

// The default pause message is translated at construction, so it is in the language active then.
VTBlock::VTBlock(VTExperiment* experiment)
    : VTElementT(ElementType::Block, experiment),
      m_PauseMessage(_("Please take a break.\nPress any key when you are ready to continue."))
{
    SetOwningExperiment(experiment);
}

VTBlock::VTBlock(const VTBlock& source, VTExperiment* experiment) : VTElementT(source, experiment)
{
    CopyDeclaredFields(source);
}

const ElementFieldTable& VTBlock::FieldTable()
{
    // Built once and shared by every block. The numeric kinds give ranges, for example loopCount
    // between 0 and 100000.
    static const ElementFieldTable table(
        &RuleUsingFieldTable(), ElementMember("trials", &VTBlock::m_Trials, LinksKind()),
        ElementMember("selected", &VTBlock::m_Selected, BoolKind()),
        ElementMember("randomizeTrials", &VTBlock::m_RandomizeTrials, BoolKind()),
        ElementMember("randomizeWhen", &VTBlock::m_RandomizeWhen, Whole<int>()),
        ElementMember("loopMode", &VTBlock::m_LoopMode, Whole<int>()),
        ElementMember("loopCount", &VTBlock::m_LoopCount, Whole<int>(0, 100000)),
        ElementMember("jumbleLists", &VTBlock::m_JumbleLists, BoolKind()),
        ElementMember("timeLimitOn", &VTBlock::m_TimeLimitOn, BoolKind()),
        ElementMember("timeLimit", &VTBlock::m_TimeLimit, Whole<unsigned>(0, UINT_MAX)),
        ElementMember("timeLimitUnits", &VTBlock::m_TimeLimitUnits, Whole<int>()),
        ElementMember("trialLimitOn", &VTBlock::m_TrialLimitOn, BoolKind()),
        ElementMember("trialLimit", &VTBlock::m_TrialLimit, Whole<unsigned>(0, UINT_MAX)),
        ElementMember("pauseOn", &VTBlock::m_PauseOn, BoolKind()),
        ElementMember("pauseInterval", &VTBlock::m_PauseInterval, Whole<unsigned>(0, UINT_MAX)),
        ElementMember("pauseMessage", &VTBlock::m_PauseMessage, TextKind()));
    return table;
}

// Collects the names of linked trials whose list access shuffles its items. Links that do not
// resolve to a VTTrial are skipped.
void VTBlock::GetListOfTrialsUsingListAccessRandomization(wxArrayString& names) const
{
    auto& trials = const_cast<VTUsedElements&>(m_Trials);  // resolving a link changes nothing stored
    for (unsigned i = 0; i < trials.Size(); ++i)
        if (const auto* trial = dynamic_cast<const VTTrial*>(trials.GetUsedElementPtr(i)))
            if (trial->GetReadOnlyReferenceToListAccess().ShufflesListItems()) names.Add(trial->GetName());
}

void VTBlock::GetTimeLimitExtraActionSettings(bool& enabled, unsigned& amount, TimeLimitExtraActionUnits& units) const
{
    enabled = m_TimeLimitOn;
    amount = m_TimeLimit;
    // The units are stored as an int and cast back to the enum here; the setter stores the enum as
    // an int.
    units = TimeLimitExtraActionUnits(m_TimeLimitUnits);
}

void VTBlock::SetTimeLimitExtraActionSettings(bool enabled, unsigned amount, TimeLimitExtraActionUnits units)
{
    m_TimeLimitOn = enabled;
    m_TimeLimit = amount;
    m_TimeLimitUnits = units;
}

void VTBlock::GetTrialLimitExtraActionSettings(bool& enabled, unsigned& count) const
{
    enabled = m_TrialLimitOn;
    count = m_TrialLimit;
}

void VTBlock::SetTrialLimitExtraActionSettings(bool enabled, unsigned count)
{
    m_TrialLimitOn = enabled;
    m_TrialLimit = count;
}

void VTBlock::GetPauseExtraActionSettings(bool& enabled, unsigned& interval, wxString& message) const
{
    enabled = m_PauseOn;
    interval = m_PauseInterval;
    message = m_PauseMessage;
}

void VTBlock::SetPauseExtraActionSettings(bool enabled, unsigned interval, const wxString& message)
{
    m_PauseOn = enabled;
    m_PauseInterval = interval;
    m_PauseMessage = message;
}

bool VTBlock::AddUsedTrial(VTTrial* trial) { return m_Trials.AddChildElement(trial, 0); }

VTTrial* VTBlock::GetUsedTrial(unsigned i)
{
    // An index past the end, or a link that is not a trial, gives nullptr.
    return i < m_Trials.Size() ? dynamic_cast<VTTrial*>(m_Trials.GetUsedElementPtr(i)) : nullptr;
}

}  // namespace Vantrel
