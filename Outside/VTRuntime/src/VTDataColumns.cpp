/*
 * Defines the fixed columns of the data file and the save option that turns each one on, and
 * formats the tab-separated header line and data rows. The constructor keeps the fixed columns
 * that the options enable, in table order. ColumnLine and FormatRow write those columns, then the
 * level, parameter and tag columns in that order. Every variable field goes through CleanField, so
 * each row stays on one line and has as many fields as the header.
 */
#include "VTRuntime/VTDataColumns.h"

#include <VTCore/VTSaveDataOptions.h>

namespace Vantrel {

// The enumerators must follow the row order of kColumns, because Info indexes the table by
// enumerator value.
enum class VTDataColumns::Column
{
    Participant,
    Group,
    Session,
    Block,
    BlockNumber,
    Trial,
    TrialNumber,
    Event,
    EventNumber,
    Stimulus,
    StimulusX,
    StimulusY,
    StimulusWidth,
    StimulusHeight,
    Response,
    ReactionTime,
    Correctness,
    Onset,
    CorrectResponse
};

namespace {

using Column = VTDataColumns::Column;

struct ColumnInfo
{
    Column column;
    const char* title;
    int saveOption;  // -1: always present
};

// Row i must describe the enumerator with value i. The four position columns share one option, so
// they are either all present or all absent.
const ColumnInfo kColumns[] = {
    {Column::Participant, "Participant", VTSaveDataOptions::ParticipantNameColumn},
    {Column::Group, "Group", VTSaveDataOptions::ParticipantGroupColumn},
    {Column::Session, "Session", VTSaveDataOptions::SessionIDColumn},
    {Column::Block, "Block", VTSaveDataOptions::BlockNameColumn},
    {Column::BlockNumber, "BlockNumber", VTSaveDataOptions::BlockNumberColumn},
    {Column::Trial, "Trial", VTSaveDataOptions::TrialNameColumn},
    {Column::TrialNumber, "TrialNumber", VTSaveDataOptions::TrialNumberColumn},
    {Column::Event, "Event", VTSaveDataOptions::EventNameColumn},
    {Column::EventNumber, "EventNumber", VTSaveDataOptions::EventNumberColumn},
    {Column::Stimulus, "Stimulus", -1},
    {Column::StimulusX, "StimulusX", VTSaveDataOptions::StimulusPositionColumn},
    {Column::StimulusY, "StimulusY", VTSaveDataOptions::StimulusPositionColumn},
    {Column::StimulusWidth, "StimulusWidth", VTSaveDataOptions::StimulusPositionColumn},
    {Column::StimulusHeight, "StimulusHeight", VTSaveDataOptions::StimulusPositionColumn},
    {Column::Response, "Response", -1},
    {Column::ReactionTime, "RT_ms", -1},
    {Column::Correctness, "Correctness", -1},
    // The onset since the run began is the cumulative time the option names.
    {Column::Onset, "Onset_ms", VTSaveDataOptions::CumulativeTimeColumn},
    {Column::CorrectResponse, "CorrectResponse", VTSaveDataOptions::CorrectResponsesColumn},
};

const ColumnInfo& Info(Column c) { return kColumns[static_cast<int>(c)]; }

wxString Number(int n) { return wxString::Format("%d", n); }

// The member pointer picks the coordinate. The field is empty when the row has no stimulus
// rectangle.
wxString StimulusCoordinate(const VTDataFileRow& row, int wxRect::*part)
{
    return row.hasStimulusRect ? Number(row.stimulusRect.*part) : wxString();
}

// Reaction time and onset are empty when the row lacks them, so an empty field is not read as a
// time of 0.
wxString Field(const VTDataFileRow& row, const VTDataRunNames& run, Column c)
{
    switch (c) {
        case Column::Participant: return run.subjectName;
        case Column::Group: return run.groupName;
        case Column::Session: return run.sessionID;
        case Column::Block: return row.block;
        case Column::BlockNumber: return Number(row.blockNumber);
        case Column::Trial: return row.trial;
        case Column::TrialNumber: return Number(row.trialNumber);
        case Column::Event: return row.event;
        case Column::EventNumber: return Number(row.eventNumber);
        case Column::Stimulus: return row.stimulus;
        case Column::StimulusX: return StimulusCoordinate(row, &wxRect::x);
        case Column::StimulusY: return StimulusCoordinate(row, &wxRect::y);
        case Column::StimulusWidth: return StimulusCoordinate(row, &wxRect::width);
        case Column::StimulusHeight: return StimulusCoordinate(row, &wxRect::height);
        case Column::Response: return row.response;
        case Column::ReactionTime:
            return row.hasReactionTime ? VTDataColumns::FormatReactionTime(row.reactionTimeMs) : "";
        case Column::Correctness: return row.correctness;
        case Column::Onset: return row.hasOnset ? VTDataColumns::FormatReactionTime(row.onsetMs) : "";
        case Column::CorrectResponse: return row.correctResponses;
    }
    // Reached only for a value outside the enumerators.
    return wxString();
}

}  // namespace

VTDataColumns::VTDataColumns() : VTDataColumns(VTSaveDataOptions()) {}

// The header flag comes from the Header option. A column with option -1 is always kept.
VTDataColumns::VTDataColumns(const VTSaveDataOptions& options)
    : m_Header(options.GetSaveOption(VTSaveDataOptions::Header))
{
    for (const ColumnInfo& info : kColumns)
        if (info.saveOption < 0 || options.GetSaveOption(info.saveOption)) m_Columns.push_back(info.column);
}

// Every fixed title, whatever the save options; DynamicRuntimeEnvironment offers these as its
// built-in names.
std::vector<wxString> VTDataColumns::FixedColumnTitles()
{
    std::vector<wxString> titles;
    for (const ColumnInfo& info : kColumns) titles.push_back(info.title);
    return titles;
}

wxString VTDataColumns::ColumnLine() const
{
    wxString line;
    // A tab goes before every field but the first. The fixed titles are constants, but the level,
    // parameter and tag names are cleaned.
    for (size_t i = 0; i < m_Columns.size(); ++i) line << (i ? "\t" : "") << Info(m_Columns[i]).title;
    for (const wxString& name : m_LevelColumns) line << "\t" << CleanField(name);
    for (const wxString& name : m_ParameterColumns) line << "\t" << CleanField(name);
    for (const wxString& name : m_TagColumns) line << "\t" << CleanField(name);
    return line;
}

wxString VTDataColumns::FormatRow(const VTDataFileRow& row, const VTDataRunNames& run) const
{
    wxString line;
    for (size_t i = 0; i < m_Columns.size(); ++i) line << (i ? "\t" : "") << CleanField(Field(row, run, m_Columns[i]));
    // Exactly one field per level column, whatever the row holds.
    for (size_t i = 0; i < m_LevelColumns.size(); ++i)
        line << "\t" << (i < row.levels.size() ? CleanField(row.levels[i]) : wxString());
    for (size_t i = 0; i < m_ParameterColumns.size(); ++i)
        line << "\t" << (i < row.parameters.size() ? CleanField(row.parameters[i]) : wxString());
    for (size_t i = 0; i < m_TagColumns.size(); ++i)
        line << "\t" << (i < row.tags.size() ? CleanField(row.tags[i]) : wxString());
    return line;
}

// Three decimals, and FromCDouble always uses a point as the separator, whatever the user's
// locale. Example: 350.5 gives "350.500".
wxString VTDataColumns::FormatReactionTime(double ms) { return wxString::FromCDouble(ms, 3); }

// Turns every tab and line break into a single space. "\r\n" is replaced before the lone "\n" and
// "\r", so a Windows line break becomes one space rather than two. Example: "a\r\nb" gives "a b".
wxString VTDataColumns::CleanField(const wxString& text)
{
    wxString clean(text);
    clean.Replace("\t", " ");
    clean.Replace("\r\n", " ");
    clean.Replace("\n", " ");
    clean.Replace("\r", " ");
    return clean;
}

}  // namespace Vantrel
