/*
 * Builds the Options page's controls and moves its values between them and a VTTrial. LoadFrom
 * fills the controls and then refreshes the shuffling controls. ProblemWithValues checks the two
 * number fields, each only while its box is ticked. WriteTo copies everything back, and a number
 * field that does not parse leaves the trial's stored value in place with a warning. The shuffling
 * choice is stored in the trial as a code from kWhenCodes, not as the choice's position. The
 * Groups... button is live only while shuffling is on and the per-group entry is chosen.
 */
#include "VTTrialOptionsPage.h"

#include "BlockTrialValueText.h"
#include "PageText.h"

#include <GroupDialogs/VTParticipantGroupsDlg.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTrial.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include <climits>

namespace Vantrel {

namespace {

// The event-shuffling choice, in its order.
constexpr int kWhenCodes[] = {62, 63, 61};
// Position of the third entry, "Once per group of participants", the only choice under which
// Groups... is enabled.
constexpr int kPerGroupIndex = 2;

// Maps a stored code to the choice's position by searching kWhenCodes. With the table above, 63
// gives 1, and any code not in the table gives wxNOT_FOUND (-1).
int WhenIndex(int code)
{
    for (int i = 0; i < 3; ++i)
        if (kWhenCodes[i] == code) return i;
    return wxNOT_FOUND;
}

}  // namespace

void VTTrialOptionsPage::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* restarts = new wxStaticBoxSizer(wxVERTICAL, this, _("When Trial is Restarted Due to Feedback:"));
    wxStaticBox* restartBox = restarts->GetStaticBox();
    auto* limitLine = new wxBoxSizer(wxHORIZONTAL);
    m_LimitRestarts = new wxCheckBox(restartBox, ID_LIMIT_RESTARTS, _("Limit the number of restarts to"));
    // Only the restart limit gets the whole-number validator; the start period field takes any
    // text, which ProblemWithValues and WriteTo then have to handle.
    m_RestartLimit = new wxTextCtrl(restartBox, ID_RESTART_LIMIT, wxString(), wxDefaultPosition, wxSize(50, -1), 0,
                                    PageText::WholeNumberValidator());
    limitLine->Add(m_LimitRestarts, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    limitLine->Add(m_RestartLimit, 0, wxALIGN_CENTER_VERTICAL);
    restarts->Add(limitLine, 0, wxALL, 3);
    m_NewLevel = new wxCheckBox(restartBox, ID_NEW_LEVEL, _("If using trial variables, get a new level every time"));
    restarts->Add(m_NewLevel, 0, wxALL, 3);
    restarts->Add(PageText::Note(restartBox, _("The same trial levels will be used unless this option is checked"),
                                 PageText::kNoteGrey),
                  0, wxLEFT | wxBOTTOM, 20);
    top->Add(restarts, 0, wxEXPAND | wxALL, 5);

    auto* pacing = new wxStaticBoxSizer(wxVERTICAL, this, _("Trial Pacing:"));
    wxStaticBox* pacingBox = pacing->GetStaticBox();
    pacing->Add(
        PageText::Note(pacingBox, _("Useful for sequencing trials in fMRI and EEG Experiments."), PageText::kNoteGrey),
        0, wxALL, 3);
    auto* pacingLine = new wxBoxSizer(wxHORIZONTAL);
    m_Pacing = new wxCheckBox(pacingBox, ID_PACING, _("Present next trial"));
    m_StartPeriod = new wxTextCtrl(pacingBox, ID_START_PERIOD, wxString(), wxDefaultPosition, wxSize(75, -1));
    pacingLine->Add(m_Pacing, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    pacingLine->Add(m_StartPeriod, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    pacingLine->Add(new wxStaticText(pacingBox, ID_START_PERIOD_LABEL, _("milliseconds after this trial has started")),
                    0, wxALIGN_CENTER_VERTICAL);
    pacing->Add(pacingLine, 0, wxALL, 3);
    pacing->Add(PageText::Note(pacingBox, _("This does not provide a hard stop. For more information on sequencing"),
                               PageText::kNoteGrey),
                0, wxLEFT, 20);
    auto* linkLine = new wxBoxSizer(wxHORIZONTAL);
    linkLine->Add(
        PageText::Note(pacingBox, _("and synchronizing trial presentation with fMRI, see this "), PageText::kNoteGrey));
    linkLine->Add(new wxHyperlinkCtrl(pacingBox, ID_SUPPORT_NOTE, _("support note"),
                                      "https://support.studystation.example/trial-pacing/fmri"));
    linkLine->Add(new wxStaticText(pacingBox, wxID_STATIC, "."));
    pacing->Add(linkLine, 0, wxLEFT | wxBOTTOM, 20);
    top->Add(pacing, 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticLine(this, ID_LINE), 0, wxEXPAND | wxALL, 5);
    auto* shuffleLine = new wxBoxSizer(wxHORIZONTAL);
    m_RandomizeEvents = new wxCheckBox(this, ID_RANDOMIZE_EVENTS, _("Randomize events in this trial"));
    m_When = new wxChoice(this, ID_WHEN);
    m_When->Append(_("Only once per experiment run"));
    m_When->Append(_("Every time the trial is presented"));
    m_When->Append(_("Once per group of participants"));
    m_Groups = new wxButton(this, ID_GROUPS, _("Groups..."));
    shuffleLine->Add(m_RandomizeEvents, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    shuffleLine->Add(m_When, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    shuffleLine->Add(m_Groups, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(shuffleLine, 0, wxALL, 5);
    m_ExceptFirst = new wxCheckBox(this, ID_EXCEPT_FIRST, _("Except the first one"));
    m_ExceptFirst->SetToolTip(_("Turn this option on to prevent the first event in the trial, e.g. a cue, from being "
                                "included in the randomization"));
    m_ExceptLast = new wxCheckBox(this, ID_EXCEPT_LAST, _("Except the last one"));
    m_ExceptLast->SetToolTip(_("Turn this option on to prevent the last event in the trial, e.g. a mask, from being "
                               "included in the randomization"));
    top->Add(m_ExceptFirst, 0, wxLEFT, 25);
    top->Add(m_ExceptLast, 0, wxLEFT | wxTOP, 25);
    top->Add(PageText::Note(this,
                            _("Randomizing events within a trial is a feature that is useful only to a small number of "
                              "experiments. If your intention is to randomize trials, you can do so in the List Access "
                              "tab or at the block level."),
                            PageText::kNoteGrey, 600),
             0, wxALL, 5);
    SetSizer(top);

    // Ticking the first "Except" box must also refresh, because the last box's label depends on
    // it; the last box itself changes nothing else, so it is not bound.
    m_RandomizeEvents->Bind(wxEVT_CHECKBOX, &VTTrialOptionsPage::OnUpdateRandomize, this);
    m_ExceptFirst->Bind(wxEVT_CHECKBOX, &VTTrialOptionsPage::OnUpdateRandomize, this);
    // The UI-update handler re-applies the Groups... enable rule during idle processing, so the
    // button follows the checkbox and the choice even when they change without one of the bound
    // events.
    m_Groups->Bind(wxEVT_UPDATE_UI, &VTTrialOptionsPage::OnUpdateRandomizePerGroup, this);
    m_Groups->Bind(wxEVT_BUTTON, &VTTrialOptionsPage::OnEditGroups, this);
    m_When->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateRandomizationControls(); });
    // Runs once here so the dependent controls start disabled, matching the randomize box's
    // unticked start.
    UpdateRandomizationControls();
}

void VTTrialOptionsPage::UpdateRandomizationControls()
{
    const bool on = m_RandomizeEvents->GetValue();
    m_ExceptFirst->Enable(on);
    m_ExceptLast->Enable(on);
    // With "Except the first one" ticked, the second box reads "...and the last one", so the two
    // boxes read as one phrase; the label changes even while both boxes are disabled.
    m_ExceptLast->SetLabel(m_ExceptFirst->GetValue() ? _("...and the last one") : _("Except the last one"));
    m_When->Enable(on);
    m_Groups->Enable(on && m_When->GetSelection() == kPerGroupIndex);
}

bool VTTrialOptionsPage::RandomizesEvents() const { return m_RandomizeEvents->GetValue(); }

void VTTrialOptionsPage::OnUpdateRandomize(wxCommandEvent&) { UpdateRandomizationControls(); }

void VTTrialOptionsPage::OnUpdateRandomizePerGroup(wxUpdateUIEvent& event)
{
    event.Enable(m_RandomizeEvents->GetValue() && m_When->GetSelection() == kPerGroupIndex);
}

void VTTrialOptionsPage::OnEditGroups(wxCommandEvent&)
{
    // Without an experiment there are no groups to edit, so the button does nothing.
    if (!m_Experiment) return;
    // The list marks the experiment changed as each change is made, and the page shows
    // nothing of the groups: how the list was closed (its Done gives wxID_CANCEL) asks
    // nothing more of the page.
    VTParticipantGroupsDlg dialog(wxGetTopLevelParent(this), m_Experiment);
    dialog.ShowModal();
}

void VTTrialOptionsPage::LoadFrom(const VTTrial& trial)
{
    m_Pacing->SetValue(trial.UsingTrialSync());
    // ChangeValue sends no text event, so filling the field does not look like a user edit.
    m_StartPeriod->ChangeValue(wxString::Format("%d", trial.GetStartPeriod()));
    m_RandomizeEvents->SetValue(trial.GetRandomizeEvents());
    // A code that matches no entry shows none, never the previous trial's.
    m_When->SetSelection(WhenIndex(trial.GetRandomizeEventsWhen()));
    m_ExceptFirst->SetValue(trial.m_ExcludeFirstEventFromRandomization);
    m_ExceptLast->SetValue(trial.m_ExcludeLastEventFromRandomization);
    // Checkbox SetValue and choice SetSelection send no events, so the dependent controls are
    // refreshed by hand. This comes after the randomize box and the first "Except" box are set, so
    // the enable states and the last box's label match this trial.
    UpdateRandomizationControls();
    m_LimitRestarts->SetValue(trial.GetLimitOfRepeatsDueToFeedbackFlag());
    m_RestartLimit->ChangeValue(wxString::Format("%u", trial.GetLimitOfRepeatsDueToFeedback()));
    m_NewLevel->SetValue(trial.m_GetNewLevelOnRestart);
}

// Checks the pacing period first, then the restart limit, and returns at the first failure with
// `field` set to the control to focus. For example, with pacing ticked and "12.5" typed, the
// pacing message is returned even if the limit is also bad. `value` only receives the parsed
// number.
wxString VTTrialOptionsPage::ProblemWithValues(wxWindow*& field) const
{
    long long value = 0;
    if (m_Pacing->GetValue() &&
        !BlockTrialValueText::WholeNumberInRange(m_StartPeriod->GetValue(), 0, INT_MAX, value)) {
        field = m_StartPeriod;
        return wxString::Format(_("The trial pacing period must be a whole number of milliseconds from 0 to %d; "
                                  "\"%s\" is not."),
                                INT_MAX, m_StartPeriod->GetValue());
    }
    if (m_LimitRestarts->GetValue() &&
        !BlockTrialValueText::WholeNumberInRange(m_RestartLimit->GetValue(), 0, UINT_MAX, value)) {
        field = m_RestartLimit;
        return wxString::Format(_("The limit of restarts must be a whole number from 0 to %u; \"%s\" is not."),
                                UINT_MAX, m_RestartLimit->GetValue());
    }
    return wxString();
}

void VTTrialOptionsPage::WriteTo(VTTrial& trial) const
{
    using BlockTrialValueText::WholeNumberWithin;
    // The enable flag is written on its own; the period below is parsed whether or not pacing is
    // ticked.
    trial.SetTrialSyncEnabledness(m_Pacing->GetValue());
    long long value = 0;
    // When the text does not parse, SetStartPeriod is skipped, so the warning's GetStartPeriod
    // reports the value the trial keeps.
    if (WholeNumberWithin(m_StartPeriod->GetValue(), 0, INT_MAX, value))
        trial.SetStartPeriod(int(value));
    else
        wxLogWarning(_("The trial pacing period \"%s\" is not a whole number of milliseconds; the trial keeps %d."),
                     m_StartPeriod->GetValue(), trial.GetStartPeriod());
    trial.SetRandomizeEvents(m_RandomizeEvents->GetValue());
    const int index = m_When->GetSelection();
    // No selection (-1) writes -1 instead of indexing kWhenCodes; entries 0 to 2 write their table
    // code, e.g. the second entry writes 63.
    trial.SetRandomizeEventsWhen(index >= 0 && index < 3 ? kWhenCodes[index] : -1);
    trial.m_ExcludeFirstEventFromRandomization = m_ExceptFirst->GetValue();
    trial.m_ExcludeLastEventFromRandomization = m_ExceptLast->GetValue();
    trial.SetLimitOfRepeatsDueToFeedbackFlag(m_LimitRestarts->GetValue());
    // Same pattern as the period: the range up to UINT_MAX fits the long long, and on a failed
    // parse the trial keeps its limit, which the warning names.
    if (WholeNumberWithin(m_RestartLimit->GetValue(), 0, UINT_MAX, value))
        trial.SetNumberOfRepeatsDueToFeedback(unsigned(value));
    else
        wxLogWarning(_("The limit of restarts \"%s\" is not a whole number; the trial keeps %u."),
                     m_RestartLimit->GetValue(), trial.GetLimitOfRepeatsDueToFeedback());
    trial.m_GetNewLevelOnRestart = m_NewLevel->GetValue();
}

}  // namespace Vantrel
