/*
 * Holds off a wxGenericProgressDialog until delayMs have passed since construction. Each update
 * first records the item, text or range in members. CreateDialogWhenDue then builds the dialog
 * from that recorded state once the delay is over and the wrapper is not finished. No timer is
 * involved, so the dialog can only appear during an update call made after the delay.
 * HideAndDestroy sets m_Finished, which silences every later update; the destructor calls it too.
 */
#include "UserInterface/UtilityClasses/ProgressDlgWrapper.h"

#include <wx/datetime.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace Orbisk {

ProgressDlgWrapper::ProgressDlgWrapper(int style, unsigned int delayMs, wxWindow* parent, const wxString& title,
                                       unsigned int maximum)
    : m_Finished(false),
      m_Dialog(nullptr),
      m_Style(style),
      m_StartTimeMs(wxDateTime::UNow().GetValue().GetValue()),
      m_DelayMs(delayMs),
      m_Title(title),
      m_Parent(parent),
      m_Maximum(maximum == 0 ? 1 : static_cast<int>(maximum)),
      m_CurrentItem(0)
{}

ProgressDlgWrapper::~ProgressDlgWrapper() { HideAndDestroy(); }

void ProgressDlgWrapper::HideAndDestroy()
{
    m_Finished = true;
    if (m_Dialog != nullptr) {
        m_Dialog->Hide();
        // Hide takes the dialog off screen at once, while Destroy leaves the deletion of the
        // top-level window to wx's idle processing.
        m_Dialog->Destroy();
        m_Dialog = nullptr;
    }
}

// The dialog's value must stay inside [0, range): at the full range wx finishes the dialog.
int ProgressDlgWrapper::ValueShownForCurrentItem() const
{
    const int range = m_Dialog != nullptr ? m_Dialog->GetRange() : m_Maximum;
    // Example: with range 10, item 12 shows 9 and item -3 shows 0; with range 1 the value is
    // always 0.
    return std::max(0, std::min(m_CurrentItem, range - 1));
}

void ProgressDlgWrapper::CreateDialogWhenDue()
{
    if (m_Finished || m_Dialog != nullptr) return;
    const std::int64_t now = wxDateTime::UNow().GetValue().GetValue();
    // Example: with a delay of 500 ms, an update 300 ms in returns here, and the first update
    // after 500 ms creates the dialog.
    if (now - m_StartTimeMs < static_cast<std::int64_t>(m_DelayMs)) return;
    // m_Maximum can be 0 or negative after UpdateTheMaxRange, so the dialog gets a range of at
    // least 1.
    m_Dialog = new wxGenericProgressDialog(m_Title, m_CurrentText, std::max(1, m_Maximum), m_Parent, m_Style);
    m_Dialog->Update(ValueShownForCurrentItem(), m_CurrentText);
}

void ProgressDlgWrapper::UpdateTheMaxRange(int maximum)
{
    if (m_Finished) return;
    m_Maximum = maximum;
    CreateDialogWhenDue();
    // A non-positive maximum is stored but not passed on, so the dialog keeps its old range, which
    // ValueShownForCurrentItem then clamps against.
    if (m_Dialog != nullptr && m_Dialog->GetRange() != m_Maximum && m_Maximum > 0) m_Dialog->SetRange(m_Maximum);
}

void ProgressDlgWrapper::AddThisMuchMoreToMaxRange(int delta) { UpdateTheMaxRange(m_Maximum + delta); }

void ProgressDlgWrapper::UpdateItemAndText(int item, const wxString& text)
{
    if (m_Finished) return;
    m_CurrentItem = item;
    m_CurrentText = text;
    CreateDialogWhenDue();
    if (m_Dialog != nullptr) m_Dialog->Update(ValueShownForCurrentItem(), m_CurrentText);
}

void ProgressDlgWrapper::UpdateCurrentItem(int item) { UpdateItemAndText(item, m_CurrentText); }

void ProgressDlgWrapper::AddThisMuchMoreToCurrItemStatus(int delta)
{
    UpdateItemAndText(m_CurrentItem + delta, m_CurrentText);
}

void ProgressDlgWrapper::UpdateTheText(const wxString& text) { UpdateItemAndText(m_CurrentItem, text); }

bool ProgressDlgWrapper::TheUserCanceled() const
{
    // A finished wrapper counts as cancelled, so a loop polling this stops after HideAndDestroy.
    if (m_Finished) return true;
    return m_Dialog != nullptr && m_Dialog->WasCancelled();
}

void ProgressDlgWrapper::Yield_Deprecated_NotForNewCallSites()
{
    // wxSafeYield disables every window but the dialog while pending events run, and with true it
    // yields only when not already yielding.
    if (!m_Finished && m_Dialog != nullptr) wxSafeYield(m_Dialog, true);
}

}  // namespace Orbisk
