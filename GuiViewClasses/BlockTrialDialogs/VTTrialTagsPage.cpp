/*
 * Shows the Tags page's grid of trial tag sets and its empty-state panel in one vertical sizer and
 * switches between them. The grid exists only when an experiment was given. SetupCodeGrid inserts
 * it above the empty state, TakeDownCodeGrid removes it, and RefreshTagSetsVisibility picks which
 * of the two shows after each change. LoadFrom and WriteTo move the trial's used tags through the
 * grid and do nothing without one.
 */
#include "VTTrialTagsPage.h"

#include "PageText.h"

#include <TagSetDialogs/VTManageAllTagSetsDlg.h>
#include <TagSetDialogs/VTTagsGrid.h>
#include <VTCore/VTTrial.h>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace Vantrel {

void VTTrialTagsPage::CreateControls()
{
    m_Sizer = new wxBoxSizer(wxVERTICAL);
    m_EmptyState = new wxPanel(this, ID_EMPTY_STATE);
    m_EmptyState->SetSizer(PageText::EmptyState(
        m_EmptyState, "icon_tags_w100.png",
        {PageText::LargeHeading(m_EmptyState, _("No tag sets have"), 250),
         PageText::LargeHeading(m_EmptyState, _("been created yet."), 250)},
        _("Tags provide a way to describe a trial. Each tag set that you create adds a column in the collected data "
          "file, providing a richer description of the trial and more options when processing the data.\n\nYou also "
          "gain a lot of control when combining tags with rules and collections, e.g. skip certain trials based on "
          "their tags or constrain randomization by preventing two similarly-tagged trials from appearing "
          "consecutively."),
        500));
    // A picture and texts: nothing there to work, so no stop of the focus.
    m_EmptyState->SetCanFocus(false);
    m_Sizer->Add(m_EmptyState, 1, wxEXPAND | wxALL, 5);
    auto* button = new wxButton(this, ID_TAGS_BUTTON, _("Tags..."));
    m_Sizer->Add(button, 0, wxALL, 5);
    SetSizer(m_Sizer);
    button->Bind(wxEVT_BUTTON, &VTTrialTagsPage::OnCreateCode, this);
    // Comes last because SetupCodeGrid inserts into m_Sizer and its visibility refresh uses
    // m_EmptyState.
    SetupCodeGrid();
}

void VTTrialTagsPage::SetupCodeGrid()
{
    // Repeated calls leave an existing grid alone, and without an experiment no grid is made, so
    // the empty state stays.
    if (m_Grid || !m_Experiment) return;
    m_Grid = new VTTagsGrid(this, *m_Experiment, VTTagSet::TrialContext);
    // Index 0 puts the grid above the empty state and the Tags... button.
    m_Sizer->Insert(0, m_Grid, 1, wxEXPAND | wxALL, 5);
    m_Grid->DoCreateGrid();
    RefreshTagSetsVisibility();
}

void VTTrialTagsPage::TakeDownCodeGrid()
{
    if (!m_Grid) return;
    // Detached first so the sizer keeps no pointer to the destroyed window.
    m_Sizer->Detach(m_Grid);
    m_Grid->Destroy();
    m_Grid = nullptr;
    RefreshTagSetsVisibility();
}

void VTTrialTagsPage::RefreshTagSetsVisibility()
{
    // Without a grid, or with an empty one, only the empty state shows.
    const bool showGrid = m_Grid && !m_Grid->IsEmpty();
    if (m_Grid) m_Grid->Show(showGrid);
    m_EmptyState->Show(!showGrid);
    Layout();
    if (showGrid) m_Grid->AutoSize();
}

// Without a grid this is false.
bool VTTrialTagsPage::HasTags() const { return m_Grid && m_Grid->GetNumberOfUsedTags() != 0; }

void VTTrialTagsPage::LoadFrom(const VTTrial& trial)
{
    SetupCodeGrid();
    if (m_Grid) m_Grid->TransferDataToGrid(trial.GetUsedTags());
    RefreshTagSetsVisibility();
}

void VTTrialTagsPage::WriteTo(VTTrial& trial) const
{
    if (m_Grid) m_Grid->TransferDataFromGrid(trial.GetUsedTags());
}

void VTTrialTagsPage::OnCreateCode(wxCommandEvent&)
{
    if (!m_Experiment) return;
    {
        VTManageAllTagSetsDlg dialog(wxGetTopLevelParent(this), m_Experiment);
        // The inner scope destroys the dialog before the grid is refreshed, so tag sets changed in
        // it appear once it closes.
        dialog.ShowModal();
    }
    if (m_Grid) m_Grid->RefreshGrid();
    RefreshTagSetsVisibility();
}

}  // namespace Vantrel
