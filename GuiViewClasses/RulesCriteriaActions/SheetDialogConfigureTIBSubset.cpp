/*
 * Builds and drives the sheet that edits a TrialSubsetDescription: all presented trials or only
 * the last N, optionally filtered by one tag. ReinitializeWithData calls BeginOpening, copies the
 * description into m_Description, sets the controls, and disables the tag filter (showing a note)
 * when the tag choice is empty. Range changes go through ReadRange and tag changes through
 * ProcessTagRelatedSettings; both write into the copy. ReadControlsAtOk captures the count once
 * more at OK. The caller's description is never touched; its OK callback reads the copy.
 */
#include "SheetDialogConfigureTIBSubset.h"

#include "RuleSheets.h"

#include <VTCore/VTTagSet.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(SheetDialogConfigureTIBSubset, wxDialog);

// Both range buttons share one handler. A spin change counts as choosing "Only the last".
wxBEGIN_EVENT_TABLE(SheetDialogConfigureTIBSubset, RuleSheetDialog)
    EVT_RADIOBUTTON(SheetDialogConfigureTIBSubset::ID_ALL_TRIALS, SheetDialogConfigureTIBSubset::OnRangeRadioButton)
    EVT_RADIOBUTTON(SheetDialogConfigureTIBSubset::ID_LAST_TRIALS, SheetDialogConfigureTIBSubset::OnRangeRadioButton)
    EVT_SPINCTRL(SheetDialogConfigureTIBSubset::ID_COUNT, SheetDialogConfigureTIBSubset::OnSpinValueMaxTrials)
    EVT_CHECKBOX(SheetDialogConfigureTIBSubset::ID_USE_TAG, SheetDialogConfigureTIBSubset::OnCheckLimitByTag)
    EVT_CHOICE(SheetDialogConfigureTIBSubset::ID_TAG, SheetDialogConfigureTIBSubset::OnTagChoice)
wxEND_EVENT_TABLE()

void SheetDialogConfigureTIBSubset::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* range = new wxStaticBoxSizer(wxVERTICAL, this, _("Range of Trials Used:"));
    top->Add(range, 0, wxEXPAND | wxALL, 5);
    // The controls are parented to the static box, as wxStaticBoxSizer expects. The count accepts
    // 1 to 1000000 and starts at 10.
    m_AllTrials = new wxRadioButton(range->GetStaticBox(), ID_ALL_TRIALS, _("All the presented trials in the block"),
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    range->Add(m_AllTrials, 0, wxALL, 5);
    auto* last = new wxBoxSizer(wxHORIZONTAL);
    range->Add(last, 0, wxALL, 0);
    m_LastTrials = new wxRadioButton(range->GetStaticBox(), ID_LAST_TRIALS, _("Only the last"));
    last->Add(m_LastTrials, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Its own best width: any narrower cuts off its arrows.
    m_Count = new wxSpinCtrl(range->GetStaticBox(), ID_COUNT, "10", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                             1, 1000000, 10);
    last->Add(m_Count, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    last->Add(new wxStaticText(range->GetStaticBox(), wxID_STATIC, _("presented trials in the block")), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* filter = new wxStaticBoxSizer(wxVERTICAL, this, _("Filter:"));
    top->Add(filter, 0, wxEXPAND | wxALL, 5);
    m_UseTag = new wxCheckBox(filter->GetStaticBox(), ID_USE_TAG, _("Only use trials with tag"));
    filter->Add(m_UseTag, 0, wxALL, 5);
    m_Tag = new wxChoice(filter->GetStaticBox(), ID_TAG);
    filter->Add(m_Tag, 0, wxEXPAND | wxALL, 5);
    m_NoTags = new wxStaticText(filter->GetStaticBox(), ID_NO_TAGS,
                                _("The experiment has no tags yet: add a tag set to filter by tag."));
    m_NoTags->Hide();
    filter->Add(m_NoTags, 0, wxALL, 5);
    AddCancelAndOk(top);
}

void SheetDialogConfigureTIBSubset::ReinitializeWithData(VTExperiment* experiment,
                                                         const TrialSubsetDescription& description,
                                                         std::function<void()> onOk)
{
    BeginOpening(experiment, std::move(onOk));
    // A private copy: cancelling leaves the caller's description untouched.
    m_Description = std::make_shared<TrialSubsetDescription>(description);
    // Without a tag to choose there is no filter to offer: the box says so instead
    // of letting a tick fail.
    const bool tagsOffered = !m_Tag->IsEmpty();
    m_UseTag->Enable(tagsOffered);
    m_NoTags->Show(!tagsOffered);
    // An unknown range mode leaves the radios as they were and only logs.
    if (description.rangeMode == TrialSubsetDescription::kAllPresentedTrials)
        m_AllTrials->SetValue(true);
    else if (description.rangeMode == TrialSubsetDescription::kLastTrials)
        m_LastTrials->SetValue(true);
    else
        wxLogError("Unrecognized subset range case.");
    // A count of zero or less keeps the spin's current value, which is 10 on the first opening.
    if (description.count > 0) m_Count->SetValue(description.count);
    if (description.useTag && !tagsOffered) wxLogError("Tag from subset data does not match any known tag.");
    // The tag filter is kept only when there are tags to offer. For example, useTag set with an
    // empty choice gives an unticked box, and the ProcessTagRelatedSettings(false) call below
    // drops the tag from the copy.
    const bool useTag = description.useTag && tagsOffered;
    m_UseTag->SetValue(useTag);
    if (useTag) {
        const VTTag* tag = FindTag(experiment, description.GetRangeTagID());
        if (!tag) {
            wxLogError("Tag from subset data does not match any known tag.");
        } else {
            const int item = m_Tag->FindString(tag->GetLongName_PrependsTagSetNameToTag(), true);
            if (item == wxNOT_FOUND)
                wxLogError("Tag \"%s\" not found on drop-down choice control.",
                           tag->GetLongName_PrependsTagSetNameToTag());
            else
                m_Tag->SetSelection(item);
        }
    }
    // Brings the choice's enabling and the copy in line with the box state just set.
    ProcessTagRelatedSettings(useTag);
    // Showing or hiding the no-tags note changes the needed size, so the sheet is refitted.
    if (GetSizer()) GetSizer()->Fit(this);
}

void SheetDialogConfigureTIBSubset::ReadRange()
{
    // Exactly one of the two should be checked. Both or neither only logs, and the branches below
    // still run.
    if (m_AllTrials->GetValue() == m_LastTrials->GetValue()) wxLogError("Non unary selection value for radio buttons.");
    if (!m_Description) return;
    if (m_AllTrials->GetValue()) {
        m_Description->rangeMode = TrialSubsetDescription::kAllPresentedTrials;
    } else if (m_LastTrials->GetValue()) {
        m_Description->rangeMode = TrialSubsetDescription::kLastTrials;
        // The count is only written with "last"; choosing "all" leaves the stored count unchanged.
        m_Description->count = m_Count->GetValue();
    } else {
        wxLogError("Unhandled subset range case.");
    }
}

void SheetDialogConfigureTIBSubset::OnRangeRadioButton(wxCommandEvent& event)
{
    // Skip lets the event continue to any other handler after this one.
    event.Skip();
    ReadRange();
}

void SheetDialogConfigureTIBSubset::OnSpinValueMaxTrials(wxSpinEvent& event)
{
    event.Skip();
    // SetValue sends no radio event, so ReadRange is called directly to store both the mode and
    // the new count.
    m_LastTrials->SetValue(true);
    ReadRange();
}

void SheetDialogConfigureTIBSubset::OnCheckLimitByTag(wxCommandEvent& event)
{
    event.Skip();
    ProcessTagRelatedSettings(m_UseTag->GetValue());
}

void SheetDialogConfigureTIBSubset::OnTagChoice(wxCommandEvent& event)
{
    event.Skip();
    // The choice is enabled only while the box is ticked, so any pick means the filter is on.
    ProcessTagRelatedSettings(true);
}

void SheetDialogConfigureTIBSubset::ProcessTagRelatedSettings(bool useTag)
{
    // Enabling follows the box even before the first opening, when there is no copy to write into.
    m_Tag->Enable(useTag);
    if (!m_Description) return;
    if (!useTag) {
        m_Description->StopUsingTags();
        return;
    }
    int item = m_Tag->GetSelection();
    // A tick before a tag is chosen takes the first one, which the choice then shows.
    if (item == wxNOT_FOUND && !m_Tag->IsEmpty()) m_Tag->SetSelection(item = 0);
    // Only an empty choice reaches here. The filter is then switched off in both the copy and the
    // controls.
    if (item == wxNOT_FOUND) {
        wxLogError("Selection error on tag list.");
        m_Description->StopUsingTags();
        m_UseTag->SetValue(false);
        m_Tag->Enable(false);
        return;
    }
    // The chosen item's client data holds the tag id. The helper writes it into the copy, given
    // the experiment.
    InlineHelper_UseTagsToLimitSubset(*m_Description, m_Experiment, int(wxPtrToUInt(m_Tag->GetClientData(item))));
}

void SheetDialogConfigureTIBSubset::ReadControlsAtOk()
{
    // Writes only for "last"; the "all" case was already stored by ReadRange.
    if (m_Description && m_LastTrials->GetValue()) {
        m_Description->rangeMode = TrialSubsetDescription::kLastTrials;
        m_Description->count = m_Count->GetValue();
    }
}

}  // namespace Vantrel
