#pragma once
// The pages whose scope is the run-or-group radio box: random selection with
// replacement and manual selection.

#include "LevelSelectionLayout.h"
#include "TLSPBase.h"

class TLSPRunOrGroupPage : public TLSPBase
{
protected:
    using TLSPBase::TLSPBase;

    // The box with its label and ids, added under `sizer`.
    void AddRunOrGroupBox(wxSizer* sizer, const wxString& label, int runId, int groupId, int noteId)
    {
        m_RunOrGroup = LevelSelectionLayout::AddRunOrGroupBox(this, sizer, label, runId, groupId, noteId);
    }
    void ShowScope(int scope) override { LevelSelectionLayout::ShowRunOrGroupScope(m_RunOrGroup, scope); }
    int ChosenScope() const override { return LevelSelectionLayout::RunOrGroupScope(m_RunOrGroup); }

private:
    LevelSelectionLayout::RunOrGroupBox m_RunOrGroup;
};
