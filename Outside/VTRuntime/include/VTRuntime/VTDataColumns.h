#pragma once
// Which columns the data file has, in which order, and whether it has a header:
// the experiment's save options turned into a layout that formats the column line
// and each row.
//
// Columns, in file order (optional ones only when their save option is on):
//   Participant, Group, Session, Block, BlockNumber, Trial, TrialNumber, Event,
//   EventNumber, Stimulus, StimulusX, StimulusY, StimulusWidth, StimulusHeight,
//   Response, RT_ms, Correctness, Onset_ms, CorrectResponse
// Then one column per trial variable whose level is saved, named as the variable: the
// level the row's trial had (its name; a time limit's milliseconds). Then one column per
// parameter saved to the data file, named as the parameter: its value when the row
// was written (VTParameterValues::ColumnValue). Then one column per trial tag set,
// named as the set: the tag of that set the row's trial carried when the row was written.
// Stimulus, Response, RT_ms and Correctness are always there. Numbers count from 1
// within the run (blocks), the block (trials) and the trial (events).
// Onset_ms (the "cumulative time" option) is the onset since the start of the run,
// empty when nothing was presented; the stimulus columns give the drawn stimulus'
// rectangle in window pixels (empty when nothing is drawn).

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

namespace Vantrel {

class VTSaveDataOptions;

// The names of the run the rows belong to: the experiment's (in the file's header
// only), and the participant's, the session's and the group's, which their columns
// repeat on every row.
struct VTDataRunNames
{
    wxString experimentName;
    wxString subjectName;
    wxString sessionID;
    wxString groupName;
};

// One row of the data file: one presented event, or one word of a reading event.
struct VTDataFileRow
{
    wxString block, trial, event, stimulus, response;
    bool hasReactionTime = false;
    double reactionTimeMs = 0;
    wxString correctness;
    int blockNumber = 0, trialNumber = 0, eventNumber = 0;
    bool hasOnset = false;         // false: nothing was presented
    double onsetMs = 0;            // since the start of the run
    wxString correctResponses;     // the names of the responses that count as correct
    bool hasStimulusRect = false;  // where the stimulus was drawn
    wxRect stimulusRect;
    // The level of each saved trial variable, in the order of the level columns.
    std::vector<wxString> levels;
    // The value of each parameter saved to the data file, in the order of the parameter columns.
    std::vector<wxString> parameters;
    // The trial's tag of each trial tag set (empty: none), in the order of the tag columns.
    std::vector<wxString> tags;
};

class VTDataColumns
{
public:
    // The layout of a new experiment's options.
    VTDataColumns();
    explicit VTDataColumns(const VTSaveDataOptions& options);

    bool WritesHeader() const { return m_Header; }
    // The names of the level columns, after all others.
    void SetLevelColumns(const std::vector<wxString>& names) { m_LevelColumns = names; }
    const std::vector<wxString>& GetLevelColumns() const { return m_LevelColumns; }
    // The names of the parameter columns, after the level columns.
    void SetParameterColumns(const std::vector<wxString>& names) { m_ParameterColumns = names; }
    const std::vector<wxString>& GetParameterColumns() const { return m_ParameterColumns; }
    // The names of the tag set columns, after the parameter columns.
    void SetTagColumns(const std::vector<wxString>& names) { m_TagColumns = names; }
    const std::vector<wxString>& GetTagColumns() const { return m_TagColumns; }
    // The titles of every column a data file can have besides the level and parameter columns.
    static std::vector<wxString> FixedColumnTitles();
    wxString ColumnLine() const;
    // Tabs and line breaks inside fields become spaces.
    wxString FormatRow(const VTDataFileRow& row, const VTDataRunNames& run) const;
    static wxString CleanField(const wxString& text);
    // Milliseconds with three decimals, as the time columns hold them.
    static wxString FormatReactionTime(double ms);

    enum class Column;

private:
    std::vector<Column> m_Columns;
    std::vector<wxString> m_LevelColumns;
    std::vector<wxString> m_ParameterColumns;
    std::vector<wxString> m_TagColumns;
    bool m_Header = true;
};

}  // namespace Vantrel
