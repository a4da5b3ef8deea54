/*
 * Applies the levels of trial variables to events and computes where a level move or a trial
 * restart takes a variable. Levels are indices into a variable's level list. ApplyLevelsToEvent
 * overrides an event's time limit, position or colour from usable levels only. MovedLevel carries
 * out rule operations, and LevelOnRestart either advances through the levels in sequence or draws
 * a random level through MovedLevel.
 */
#include "VTLevelMoves.h"

#include <VTCore/RuleCodes.h>

namespace Vantrel {

void ApplyLevelsToEvent(const std::vector<VTPlannedVariable>& variables, const std::vector<int>& levels,
                        VTPlannedEvent& event)
{
    auto levelOf = [&](int variable) -> const VTPlannedLevel* {
        // Any variable or level index out of range yields null, so that property keeps its planned
        // value.
        if (variable < 0 || std::size_t(variable) >= variables.size() || std::size_t(variable) >= levels.size())
            return nullptr;
        const int level = levels[std::size_t(variable)];
        const std::vector<VTPlannedLevel>& all = variables[std::size_t(variable)].levels;
        if (level < 0 || std::size_t(level) >= all.size() || !all[std::size_t(level)].usable) return nullptr;
        return &all[std::size_t(level)];
    };
    if (const VTPlannedLevel* level = levelOf(event.timeLimitVariable)) event.timeLimitMs = level->timeLimitMs;
    if (const VTPlannedLevel* level = levelOf(event.locationVariable)) {
        event.hasPosition = true;
        event.position = level->position;
    }
    if (const VTPlannedLevel* level = levelOf(event.colourVariable)) {
        event.hasColour = true;
        event.colour = level->colour;
    }
}

int MovedLevel(const VTPlannedVariable& variable, int current, int operation, int number, const VTLevelDraw& draw)
{
    const int count = int(variable.levels.size());
    if (count == 0) return -1;
    // An out-of-range current level is treated as the first, e.g. current 5 with 3 levels counts
    // as 0.
    if (current < 0 || current >= count) current = 0;
    switch (operation) {
        case RuleCode::LevelNext:
            if (current + 1 < count) return current + 1;
            // With 3 levels at index 2, Next gives 0 when the variable wraps, else stays at 2.
            return variable.wraps ? 0 : current;
        case RuleCode::LevelPrevious:
            if (current > 0) return current - 1;
            return variable.wraps ? count - 1 : current;
        case RuleCode::LevelSetFirst: return 0;
        case RuleCode::LevelSetLast: return count - 1;
        // The drawn index for count levels is returned as it comes, e.g. 4 levels call draw(4).
        case RuleCode::LevelSetRandom: return int(draw(std::size_t(count)));
        case RuleCode::LevelSetNumber: return number >= 0 && number < count ? number : current;
        default: return current;
    }
}

int LevelOnRestart(const VTPlannedVariable& variable, bool trialAsks, int current, const VTLevelDraw& draw)
{
    const int count = int(variable.levels.size());
    // -1 also covers variables without levels and those that do not pick a new level each trial.
    if (!variable.newLevelEachTrial || count == 0 || !(trialAsks || variable.newLevelOnRestart)) return -1;
    if (!variable.sequential) return MovedLevel(variable, current, RuleCode::LevelSetRandom, 0, draw);
    const int next = current + 1;
    if (next < count) return next;
    // With 3 levels at index 2, the next index would be 3: a sequence that starts over gives 0,
    // otherwise it stays at 2.
    return variable.sequenceStartsOver ? 0 : count - 1;
}

}  // namespace Vantrel
