/*
 * Builds the block editor's randomize page and copies the block's randomization settings in and
 * out. The first check box drives the rest: it enables the second box and the when-to-randomize
 * radios, and together with them it decides which of four explanation pages shows. The Groups
 * button is enabled only while trials are randomized and the per-group radio is on; the radio
 * handlers and the update-UI handler both keep it that way. LoadFrom also collects the block's
 * trials that randomize their own list access, and a non-empty list turns the fully randomized
 * explanation into a warning.
 */
#include "VTBlockRandomizePage.h"

#include "PageText.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <GroupDialogs/VTParticipantGroupsDlg.h>
#include <VTCore/VTBlock.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Vantrel {

namespace {

// Fallback code asked of the when-radio group when no radio is on; WriteTo can store it in the
// block.
constexpr int kNoWhen = -1;

// The four explanations: both boxes off, only the first on, both on, both on with
// trials that shuffle their own lists.
enum ExplanationPage
{
    // The values are page positions in the explanation book, so the AddPage order below must
    // follow them.
    kNotRandomized = 0,
    kTrialsRandomized = 1,
    kAllRandomized = 2,
    kConflict = 3
};

wxPanel* ExplanationPanel(wxWindow* book, wxWindowID id, const wxString& text, bool warning)
{
    auto* panel = new wxPanel(book, id);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Only the conflict page passes warning, which puts an icon before its text.
    if (warning) sizer->Add(PageText::Picture(panel, "icon_warning_std.png", wxSize(20, 18)), 0, wxRIGHT, 5);
    sizer->Add(PageText::Note(panel, text, PageText::kExplanationGrey, 575), 1, wxEXPAND);
    panel->SetSizer(sizer);
    return panel;
}

}  // namespace

void VTBlockRandomizePage::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(PageText::Picture(this, "icon_randomize.png", wxSize(80, 64)), 0, wxALL, 5);
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    m_RandomizeTrials = new wxCheckBox(this, ID_RANDOMIZE_TRIALS, _("Randomize the trials in this block"));
    m_RandomizeTrials->SetToolTip(_("Turn this option on to randomize trials within this block"));
    m_RandomizeListItems =
        new wxCheckBox(this, ID_RANDOMIZE_LIST_ITEMS, _("Randomize stimulus list items across trials"));
    boxes->Add(m_RandomizeTrials, 0, wxALL, 3);
    boxes->Add(m_RandomizeListItems, 0, wxALL, 3);
    head->Add(boxes, 1, wxEXPAND | wxALL, 5);
    top->Add(head, 0, wxEXPAND);

    m_Explanation = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_EXPLANATION, wxDefaultPosition, wxDefaultSize,
                                                               wxCHB_DEFAULT, false);
    // Pages are added in ExplanationPage order, which SetSelection indexes.
    m_Explanation->AddPage(ExplanationPanel(m_Explanation, 10099,
                                            _("Trials are not randomized. If a trial uses one or more stimulus lists, "
                                              "this will result in multiple presentations whose order is determined "
                                              "in the Trial Editor's List Access tab."),
                                            false),
                           _("Both randomization checkboxes are Off"), true);
    m_Explanation->AddPage(ExplanationPanel(m_Explanation, 10001,
                                            _("Trials are randomized. If a trial uses one or more stimulus lists, this "
                                              "will result in multiple presentations whose order is determined in the "
                                              "Trial Editor's List Access tab."),
                                            false),
                           _("Only first checkbox is On"));
    m_Explanation->AddPage(ExplanationPanel(m_Explanation, 10002, _("Trials are randomized."), false),
                           _("Both randmization checkboxes are On"));
    m_Explanation->AddPage(ExplanationPanel(m_Explanation, 10003,
                                            _("These randomization settings conflict with those in the Trial Editor's "
                                              "List Access tab for some of the trials."),
                                            true),
                           _("Randomization conflict"));
    top->Add(m_Explanation, 0, wxEXPAND | wxALL, 5);

    auto* whenSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("When to Randomize:"));
    wxStaticBox* box = whenSizer->GetStaticBox();
    // 62, 63 and 61 are the block's codes for these three choices; 61, per group, is the code the
    // Groups button tests for.
    wxRadioButton* once = m_When.Add(box, ID_ONCE_PER_RUN, _("Only once per experiment run"), 62);
    once->SetToolTip(_("Trials will be randomized every time you run the experiment"));
    wxRadioButton* every = m_When.Add(box, ID_EVERY_PRESENTATION, _("Every time the block is presented"), 63);
    every->SetToolTip(_("Trials will be randomized every time the block is presented.  This is the same as \"Once per "
                        "group of participants\" unless a conditional branching action forces the block to be "
                        "presented again."));
    wxRadioButton* group = m_When.Add(box, ID_PER_GROUP, _("Once per group of participants"), 61);
    group->SetToolTip(_("Trials are randomized only once per group.  All participants in the same group will see "
                        "trials in the same randomized order."));
    m_When.Close(box);
    whenSizer->Add(once, 0, wxALL, 3);
    whenSizer->Add(PageText::Note(box, _("The same randomized sequence will be used if block is repeated"),
                                  PageText::kExplanationGrey),
                   0, wxLEFT | wxBOTTOM, 20);
    whenSizer->Add(every, 0, wxALL, 3);
    whenSizer->Add(
        PageText::Note(box, _("Trials will be randomized again if the block is repeated due to a rule or looping"),
                       PageText::kExplanationGrey, -1, 10058),
        0, wxLEFT | wxBOTTOM, 20);
    auto* groupLine = new wxBoxSizer(wxHORIZONTAL);
    groupLine->Add(group, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_Groups = new wxButton(box, ID_GROUPS, _("Groups..."));
    groupLine->Add(m_Groups, 0, wxLEFT, 10);
    whenSizer->Add(groupLine);
    whenSizer->Add(
        PageText::Note(box, _("Trial presentation will be in the same order for all participants\nwithin a group"),
                       PageText::kExplanationGrey, -1, 10060),
        0, wxLEFT | wxBOTTOM, 20);
    top->Add(whenSizer, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);

    // The first box both enables the lower options and picks the explanation.
    m_RandomizeTrials->Bind(wxEVT_CHECKBOX, &VTBlockRandomizePage::OnCheckboxChangeRandomizeOnOff, this);
    // Toggling the second box changes only the explanation, never what is enabled.
    m_RandomizeListItems->Bind(wxEVT_CHECKBOX, &VTBlockRandomizePage::OnCheckboxSubRandomizeOnOff, this);
    // Update-UI keeps the button's state right on every idle pass, whatever changed it.
    m_Groups->Bind(wxEVT_UPDATE_UI, &VTBlockRandomizePage::OnUpdateRandomizePerGroup, this);
    m_Groups->Bind(wxEVT_BUTTON, &VTBlockRandomizePage::OnEditGroups, this);
    // The radios change what "Groups..." offers at once, not only at the next idle time.
    for (wxRadioButton* radio : {once, every, group})
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetEnablednessLowerRandOptions(RandomizesTrials()); });
    // Starts disabled until LoadFrom enables the options from the block's setting.
    SetEnablednessLowerRandOptions(false);
    SetVisibilityForRandomizationConflictsMessage();
}

void VTBlockRandomizePage::LoadFrom(const VTBlock& block)
{
    m_RandomizeTrials->SetValue(block.GetRandomizeTrials());
    m_RandomizeListItems->SetValue(block.GetListJumblingSetting());
    // A code that matches no radio shows none of them on, never the previous block's.
    m_When.Select(block.GetRandomizeTrialsWhen());
    // Runs after the radios are set, so the Groups test sees the loaded when-code.
    SetEnablednessLowerRandOptions(block.GetRandomizeTrials());
    // Cleared first so the list holds only this block's trials.
    m_Conflicts.Clear();
    block.GetListOfTrialsUsingListAccessRandomization(m_Conflicts);
    SetVisibilityForRandomizationConflictsMessage();
}

void VTBlockRandomizePage::WriteTo(VTBlock& block) const
{
    block.SetRandomizeTrials(m_RandomizeTrials->GetValue());
    block.SetJumbleStimListsTogether(m_RandomizeListItems->GetValue());
    // With no radio on, kNoWhen (-1) is what the block receives.
    block.SetRandomizeTrialsWhen(m_When.SelectedCode(kNoWhen));
}

void VTBlockRandomizePage::SetEnablednessLowerRandOptions(bool on)
{
    // The when radios and the list-items box always share one enabled state.
    m_When.Enable(on);
    m_RandomizeListItems->Enable(on);
    // Groups needs both the first box and the per-group radio (code 61).
    m_Groups->Enable(on && m_When.SelectedCode(kNoWhen) == 61);
}

void VTBlockRandomizePage::SetVisibilityForRandomizationConflictsMessage()
{
    int page = kNotRandomized;
    // Trace: trials off gives page 0 whatever the second box says; trials on and items off gives
    // 1; both on gives 2, or 3 when any trial randomizes its own lists.
    if (m_RandomizeTrials->GetValue())
        page = !m_RandomizeListItems->GetValue() ? kTrialsRandomized : m_Conflicts.empty() ? kAllRandomized : kConflict;
    m_Explanation->SetSelection(size_t(page));
}

void VTBlockRandomizePage::ForgetConflictingTrials()
{
    // The explanation chosen next can then not be the conflict page.
    m_Conflicts.Clear();
    SetVisibilityForRandomizationConflictsMessage();
}

int VTBlockRandomizePage::GetExplanationPage() const { return m_Explanation->GetSelection(); }

bool VTBlockRandomizePage::RandomizesTrials() const { return m_RandomizeTrials->GetValue(); }

void VTBlockRandomizePage::OnCheckboxChangeRandomizeOnOff(wxCommandEvent&)
{
    SetEnablednessLowerRandOptions(m_RandomizeTrials->GetValue());
    SetVisibilityForRandomizationConflictsMessage();
}

void VTBlockRandomizePage::OnCheckboxSubRandomizeOnOff(wxCommandEvent&)
{
    SetVisibilityForRandomizationConflictsMessage();
}

void VTBlockRandomizePage::OnUpdateRandomizePerGroup(wxUpdateUIEvent& event)
{
    // Same rule as in SetEnablednessLowerRandOptions, applied on every update-UI pass.
    event.Enable(m_RandomizeTrials->GetValue() && m_When.SelectedCode(kNoWhen) == 61);
}

void VTBlockRandomizePage::OnEditGroups(wxCommandEvent&)
{
    // Without an experiment the button does nothing.
    if (!m_Experiment) return;
    // The groups dialog is modal and parented to the editor's top-level window; nothing on this
    // page is refreshed after it closes.
    VTParticipantGroupsDlg dialog(wxGetTopLevelParent(this), m_Experiment);
    dialog.ShowModal();
}

}  // namespace Vantrel
