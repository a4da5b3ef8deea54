/*
 * Builds the block editor's looping page and copies the block's loop mode and count in and out.
 * The radio group maps each radio to a loop mode code. While the count spinner is bound, changing
 * it switches the mode to counted looping. LoadFrom unbinds the spinner around its own update, so
 * loading never changes the mode.
 */
#include "VTBlockLoopingPage.h"

#include "PageText.h"

#include <VTCore/VTBlock.h>

#include <wx/intl.h>

#include <algorithm>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>

namespace Vantrel {

void VTBlockLoopingPage::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(PageText::Picture(this, "icon_looping.png", wxSize(80, 64)), 0, wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* looping = new wxStaticBoxSizer(wxVERTICAL, this, _("Looping:"));
    wxStaticBox* box = looping->GetStaticBox();
    wxRadioButton* none =
        m_Mode.Add(box, ID_NO_LOOPING, _("No looping, present trials only once"), VTBlock::kLoopModeNone);
    wxRadioButton* times = m_Mode.Add(box, ID_N_TIMES, _("Present trials in this block"), VTBlock::kLoopModeCount);
    // Its own best width: any narrower cuts off its arrows.
    m_Count = new wxSpinCtrl(box, ID_COUNT, "2", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 2, 5000, 2);
    wxRadioButton* forever =
        m_Mode.Add(box, ID_FOREVER, _("Keep presenting trials in this block forever"), VTBlock::kLoopModeForever);
    m_Mode.Close(box);
    looping->Add(none, 0, wxALL, 3);
    auto* timesLine = new wxBoxSizer(wxHORIZONTAL);
    timesLine->Add(times, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    timesLine->Add(m_Count, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    timesLine->Add(new wxStaticText(box, wxID_STATIC, _("times")), 0, wxALIGN_CENTER_VERTICAL);
    looping->Add(timesLine, 0, wxALL, 3);
    looping->Add(forever, 0, wxALL, 3);
    column->Add(looping, 0, wxEXPAND | wxALL, 5);
    column->Add(PageText::Note(this,
                               _("Vantrel will exit this block automatically when no more trials can be\npresented, "
                                 "e.g. due to criteria at the trial level, or rules at the trial or\nblock levels."),
                               PageText::kNoteGrey),
                0, wxALL, 5);
    top->Add(column, 1, wxEXPAND);
    SetSizer(top);
    // Bound last, once the spinner exists; the flag stays false until now.
    SetCountSelectsNTimes(true);
}

void VTBlockLoopingPage::SetCountSelectsNTimes(bool on)
{
    // The flag keeps a second Bind from adding a duplicate handler and keeps Unbind from running
    // with nothing bound.
    if (on == m_CountBound) return;
    if (on)
        m_Count->Bind(wxEVT_SPINCTRL, &VTBlockLoopingPage::SelectLoopXTimes, this);
    else
        m_Count->Unbind(wxEVT_SPINCTRL, &VTBlockLoopingPage::SelectLoopXTimes, this);
    m_CountBound = on;
}

void VTBlockLoopingPage::SelectLoopXTimes(wxSpinEvent& event)
{
    m_Mode.Select(VTBlock::kLoopModeCount);
    // Skip lets the spin event go on to other handlers.
    event.Skip();
}

void VTBlockLoopingPage::LoadFrom(const VTBlock& block)
{
    m_Mode.Select(block.m_LoopMode);
    // Loaded values never select a radio; only the researcher's changes do.
    const bool bound = m_CountBound;
    SetCountSelectsNTimes(false);
    // A negative stored count is shown as 0.
    m_Count->SetValue(wxString::Format("%u", unsigned(std::max(block.m_LoopCount, 0))));
    // Restores whatever binding was in force before the load instead of forcing it on.
    SetCountSelectsNTimes(bound);
}

void VTBlockLoopingPage::WriteTo(VTBlock& block) const
{
    // A stored mode no radio stands for stays unless one was picked.
    block.m_LoopMode = m_Mode.SelectedCode(block.m_LoopMode);
    // The count is written whatever the mode, so it is still there if counted looping is chosen
    // later.
    block.m_LoopCount = m_Count->GetValue();
}

// True whenever the no-looping radio is off, including when a stored mode left every radio off.
bool VTBlockLoopingPage::HasLooping() const { return !m_Mode.RadioOf(VTBlock::kLoopModeNone)->GetValue(); }

}  // namespace Vantrel
