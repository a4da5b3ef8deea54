/*
 * Chooses which level of one variable is current, for a whole run or anew at each block or trial,
 * by sequential, without-replacement or with-replacement selection. StartRun must come first: it
 * clears the previous run's state, settles the unit at which a new level is picked, and at group
 * scope either fixes the level from the group's index or seeds a stream for that group. StartBlock
 * and StartTrial then change m_Current only when their unit is the one chosen, through Next, which
 * walks the sequence, deals from a shuffled deck, or draws. Random numbers come from the run's
 * RunDraw function unless a group stream is active.
 */
#include "VTRuntime/VTLevelSelector.h"

#include <numeric>

#include "VTShuffling.h"

namespace Vantrel {

namespace {

// The two salts keep the per-group draw stream and the per-round deal shuffle apart, even when the
// other seed inputs coincide.
constexpr std::uint32_t kGroupSequenceSeed = 0x67726f75;  // draws of one group
constexpr std::uint32_t kGroupDealSeed = 0x6465616c;      // levels dealt to the groups

}  // namespace

// Only stores its arguments; nothing is selected and m_Current is not meaningful until StartRun
// runs.
VTLevelSelector::VTLevelSelector(int method, int scope, bool flag, std::size_t levelCount, std::uint32_t variableID)
    : m_Method(method), m_Scope(scope), m_Flag(flag), m_Count(levelCount), m_VariableID(variableID)
{}

// Returns an index in [0, n): 0 when there is no choice (n below 2) or no run draw function was
// given; otherwise a draw from the group stream, or from the run's function capped at n - 1 so a
// larger value still indexes inside the deck.
std::size_t VTLevelSelector::Draw(std::size_t n)
{
    if (n < 2) return 0;
    if (m_FromGroupStream) return UniformFrom(m_GroupStream, n);
    return m_RunDraw ? std::min(m_RunDraw(n), n - 1) : 0;
}

void VTLevelSelector::Shuffle(std::vector<std::size_t>& deck)
{
    // Uses the same source as Draw, so a deck shuffle follows whichever stream Draw would read.
    ShuffleWith(deck, [this](std::size_t n) { return Draw(n); });
}

std::size_t VTLevelSelector::NextInSequence()
{
    // Positions 0..m_Count-1 come out in order; after that the sequence wraps when m_Flag is set
    // and otherwise stays on the last level. With 3 levels: 0, 1, 2, then 0, 1, ... or 2, 2, ...
    // StartRun sets a unit only when m_Count is nonzero, so block and trial starts never reach
    // this with no levels.
    const std::size_t position = m_Picked++;
    if (position < m_Count) return position;
    return m_Flag ? position % m_Count : m_Count - 1;
}

std::size_t VTLevelSelector::NextFromDeck()
{
    // When every card has been dealt, dealing starts over from the top; with m_Flag the deck is
    // reshuffled first, otherwise the same order repeats.
    if (m_DeckPosition == m_Deck.size()) {
        m_DeckPosition = 0;
        if (m_Flag) Shuffle(m_Deck);
    }
    return m_Deck[m_DeckPosition++];
}

void VTLevelSelector::SelectForGroup(const VTRunGroup& group)
{
    // round counts full passes over the levels and seat is the place within a pass: with 3 levels,
    // group index 7 is round 2, seat 1.
    const std::size_t round = group.index / m_Count;
    const std::size_t seat = group.index % m_Count;
    if (m_Method == SelectionMethod::Sequential) {
        // Same rule as NextInSequence, indexed by group instead of by pick: group 7 of 3 levels
        // gets level 1 with m_Flag, level 2 without.
        m_Current = int(group.index < m_Count ? group.index : m_Flag ? seat : m_Count - 1);
        return;
    }
    // Each round of groups gets every level once; the order of a round depends only on
    // the variable (and, when re-randomised, on the round), never on the run.
    std::vector<std::size_t> deck(m_Count);
    std::iota(deck.begin(), deck.end(), std::size_t(0));
    // Seeded by the variable and the round (0 for every round without m_Flag), so all runs of the
    // groups in one round shuffle the same deck, and those groups receive distinct levels because
    // each reads its own seat.
    std::mt19937 generator = SeededStream(m_VariableID, std::uint32_t(m_Flag ? round : 0), kGroupDealSeed);
    ShuffleWith(deck, [&generator](std::size_t n) { return UniformFrom(generator, n); });
    m_Current = int(deck[seat]);
}

void VTLevelSelector::StartRun(const VTRunGroup& group, const RunDraw& runDraw)
{
    // All per-run state is cleared before the method is looked at, so a variable with no levels
    // leaves m_Current at -1 and the unit at None.
    m_RunDraw = runDraw;
    m_Picked = 0;
    m_FromGroupStream = false;
    m_Current = -1;
    m_Unit = Unit::None;
    if (m_Count == 0) return;
    switch (m_Method) {
        case SelectionMethod::Sequential:
        case SelectionMethod::RandomWithoutReplacement:
            if (m_Scope == SelectionScope::Group) {
                // Group scope fixes one level for the whole run; no unit is set, so block and
                // trial starts keep it.
                SelectForGroup(group);
                return;
            }
            if (m_Method == SelectionMethod::RandomWithoutReplacement) {
                // A fresh deck 0..m_Count-1 is shuffled with the run's draws at the start of every
                // run.
                m_Deck.resize(m_Count);
                std::iota(m_Deck.begin(), m_Deck.end(), std::size_t(0));
                Shuffle(m_Deck);
                m_DeckPosition = 0;
            }
            m_Unit = m_Scope == SelectionScope::Run     ? Unit::Run
                     : m_Scope == SelectionScope::Block ? Unit::Block
                                                        : Unit::Trial;
            // Run scope picks its single level now; block and trial scopes wait for StartBlock or
            // StartTrial.
            if (m_Unit == Unit::Run) m_Current = int(Next());
            return;
        case SelectionMethod::RandomWithReplacement:
            m_FromGroupStream = m_Scope == SelectionScope::Group;
            // At group scope the draws come from a stream seeded by the group id and the variable,
            // so every run of that group sees the same sequence of levels.
            if (m_FromGroupStream) m_GroupStream = SeededStream(group.id, m_VariableID, kGroupSequenceSeed);
            m_Unit = Unit::Trial;
            return;
        default:  // manual, and methods a newer program may add
            // Any other method keeps level 0 for the whole run and sets no unit.
            m_Current = 0;
            return;
    }
}

std::size_t VTLevelSelector::Next()
{
    switch (m_Method) {
        case SelectionMethod::Sequential: return NextInSequence();
        case SelectionMethod::RandomWithoutReplacement: return NextFromDeck();
        // With replacement, and any other method, a plain independent Draw over all levels.
        default: return Draw(m_Count);
    }
}

void VTLevelSelector::StartBlock()
{
    if (m_Unit == Unit::Block) m_Current = int(Next());
}

void VTLevelSelector::StartTrial()
{
    if (m_Unit == Unit::Trial) m_Current = int(Next());
}

}  // namespace Vantrel
