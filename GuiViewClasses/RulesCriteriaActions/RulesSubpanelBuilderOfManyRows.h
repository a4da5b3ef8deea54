/*
 * A subclass first calls MakeRowsArea and then PostDialogBlocksCreationLogic, which builds the
 * full row set; the host then loads a stored collection with UseDataFromThisCollection, or empties
 * the panel with GotoNullState. Row edits arrive through the Interface_MultiRowManager calls and
 * are copied into m_Working by SynchronizeWithStateOfThisRow, while CommitAll and RevertAll move
 * state between the working and committed copies. Nothing is copied until OnIdle first sees the
 * master interacting with the user and turns reporting on. The outer container hears about
 * row-count changes and the first dirty state.
 */
#pragma once
// A list of up to twelve rule rows (criteria or actions) with a working and a
// committed copy of their forms. All twelve rows are made once; inserting and
// removing only move rows between the shown part of the row sizer and the hidden
// spares at its end.
//
// The working forms follow every row change while the panel reports; the
// committed forms hold the last accepted state. A stored collection longer than
// the rows can show is kept whole and shown read-only, so a commit never cuts it.

#include "ArtworkPanel.h"
#include "Interface_MultiRowManager.h"
#include "Interface_OuterContainerForExpressions.h"
#include "RuleComponentRowPanel.h"

#include <DialogClasses/Interface_MasterVTObjectEditor.h>
#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/OrderFormForExpressionCreation.h>

#include <boost/shared_ptr.hpp>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

namespace Vantrel {

class VTExperiment;

namespace RowForms {
inline void FillDefaults(const RuleComponentRowPanel& row, ExpressionFromGUI& form)
{
    row.FillThisFormWithExpressionFormDefaults(form);
    // Expression forms always start as And, so a default row has a fixed joiner.
    form.isAnd = true;
}
inline void FillDefaults(const RuleComponentRowPanel& row, OrderFormForActionCreation& form)
{
    row.FillThisFormWithActionFormDefaults(form);
}
// isAnd is compared as well, so changing only a row's joiner counts as an edit.
inline bool Same(const ExpressionFromGUI& a, const ExpressionFromGUI& b) { return a == b && a.isAnd == b.isAnd; }
inline bool Same(const OrderFormForActionCreation& a, const OrderFormForActionCreation& b) { return a == b; }
}  // namespace RowForms

template <class T>
class RulesSubpanelBuilderOfManyRows : public ArtworkPanel, public Interface_MultiRowManager
{
public:
    static constexpr unsigned kMaxRows = 12;
    // A panel in this context never turns reporting on in OnIdle, so its rows never write into the
    // working forms.
    static constexpr int kSizingOnlyContext = 999;

    RulesSubpanelBuilderOfManyRows(int editingContext, bool isActionPanel, Interface_MasterVTObjectEditor* master)
        : m_EditingContext(editingContext), m_IsActionPanel(isActionPanel), m_Master(master)
    {
        // m_Rows is still empty here, so this form is a plain T() and FillDefaults is skipped.
        EnterStateOfOneSingleDefaultRow();
    }
    ~RulesSubpanelBuilderOfManyRows() override = default;

    // Completes the row set once the subclass has made its first row.
    void PostDialogBlocksCreationLogic()
    {
        // This is the row made by MakeRowsArea, so MakeRowsArea must run first. It is pushed
        // before the spares so that it stays m_Rows.front(), the row whose joiner is hidden.
        RuleComponentRowPanel* first = InitialStartupRowPointer();
        first->LastChanceToDoDelayedSetup(nullptr);
        m_Rows.push_back(first);
        ResetOneRow(first);
        PrepareHardcodedExtraRows();
    }

    // ---- Interface_MultiRowManager
    void InsertRowFollowing(RuleComponentRowPanel* row) override
    {
        Private_InsertRowFollowing(row, true, false);
        NotifyRowCount();
    }
    void InsertDuplicateRowFollowing(RuleComponentRowPanel* row) override
    {
        Private_InsertRowFollowing(row, true, true);
        NotifyRowCount();
    }
    void RemoveRow(RuleComponentRowPanel* row) override { Private_RemoveRow(row, true); }
    void OnSubrowReportingChanges(RuleComponentRowPanel* row) override
    {
        const int index = IndexOf(row);
        // Hidden spare rows are ignored, and so is every report made before the first qualifying
        // idle or while an oversized collection is shown.
        if (index < 0 || unsigned(index) >= CountVisibleInUseRows() || !m_ReportingEnabled || m_ReadOnlyOverflow)
            return;
        SynchronizeWithStateOfThisRow(row, unsigned(index));
        if (m_Outer) m_Outer->OnSubpanelReportingAnyMinisculeChangeToAnyRow();
    }
    bool IsVeryFirstLeadingSubrow(const RuleComponentRowPanel* row) const override
    {
        return !m_Rows.empty() && m_Rows.front() == row;
    }

    // The panel that parents the rows, its sizer, and the row made with them.
    virtual wxPanel* GetPanelForRows() { return m_RowsPanel; }
    virtual wxSizer* GetSizerForRows() { return m_RowsSizer; }
    virtual RuleComponentRowPanel* InitialStartupRowPointer() { return m_FirstRow; }
    virtual void AdjustExpressionNegationGUI(bool) {}

    unsigned CountVisibleInUseRows() const
    {
        unsigned count = 0;
        // GetSizerForRows is virtual and not const, hence the cast. Without a sizer the count is
        // 0. Rows are counted by sizer visibility, not by their place in m_Rows.
        wxSizer* sizer = const_cast<RulesSubpanelBuilderOfManyRows*>(this)->GetSizerForRows();
        for (RuleComponentRowPanel* row : m_Rows)
            if (sizer && sizer->IsShown(row)) ++count;
        return count;
    }

    void ResetOneRow(RuleComponentRowPanel* row)
    {
        // Only the leading row has no And/Or joiner; every other row shows And after a reset.
        if (IsVeryFirstLeadingSubrow(row))
            row->HideThe_AndOr();
        else
            row->SetLabelTo_And();
        row->ResetToDefaultState();
        HideFirstJoiner();
    }

    void InitializeGUIControlsThisRow(RuleComponentRowPanel* row, unsigned index)
    {
        if (index < m_Working.size()) row->PlaceFormStateOntoGUI(m_Working[index]);
        HideFirstJoiner();
    }

    void MakeAllVisibleRowsReportState()
    {
        if (!m_ReportingEnabled) return;
        SynchronizeVisibleRows();
    }

    // A report may only overwrite a form or append exactly one. With 3 forms, index 3 appends a
    // fourth, and index 5 logs an error and changes nothing.
    void SynchronizeWithStateOfThisRow(RuleComponentRowPanel* row, unsigned index)
    {
        if (index > m_Working.size()) {
            wxLogError(_("Rows grew by more than one, before the %s panel could catch up."), FriendlyNameTypeOfPanel());
            return;
        }
        if (index == m_Working.size()) m_Working.push_back(T());
        row->PlaceRowGUIStateOntoThisForm(m_Working[index]);
        // The first report after entering the single default state also updates the committed form
        // 0, so reading the row's own defaults does not count as an edit. The flag is cleared even
        // when the report is for another index.
        if (m_FreshDefault) {
            m_FreshDefault = false;
            if (index == 0 && !m_Committed.empty()) m_Committed[0] = m_Working[0];
        }
    }

    void RefreshRowSetAtExactlyThisRowCount(unsigned count)
    {
        // Zero means one default row. Counts above twelve are clamped with an error, so 15 shows
        // 12.
        unsigned target = count == 0 ? 1 : count;
        if (target > kMaxRows) {
            wxLogError(_("Unable to display %d component rows."), int(target));
            target = kMaxRows;
        }
        while (CountVisibleInUseRows() < target)
            Private_InsertRowFollowing(m_Rows[CountVisibleInUseRows() - 1], false, false);
        while (CountVisibleInUseRows() > target) Private_RemoveRow(m_Rows[CountVisibleInUseRows() - 1], false);
        if (count == 0)
            ResetOneRow(m_Rows.front());
        else
            for (unsigned i = 0; i < CountVisibleInUseRows(); ++i) InitializeGUIControlsThisRow(m_Rows[i], i);
        // The working forms become the new baseline, so a refresh alone never leaves the panel
        // dirty.
        m_Committed = m_Working;
    }

    void EnterStateOfOneSingleDefaultRow()
    {
        T form;
        if (!m_Rows.empty()) RowForms::FillDefaults(*m_Rows.front(), form);
        m_Working.assign(1, form);
        m_Committed.assign(1, form);
        m_FreshDefault = true;
        m_ReadOnlyOverflow = false;
    }

    void UseDataFromThisCollection(boost::shared_ptr<const std::vector<T>> data, bool negated)
    {
        m_Working = *data;
        m_Committed = *data;
        m_NegationWorking = m_NegationCommitted = negated;
        m_ReadOnlyOverflow = false;
        if (m_Working.empty()) EnterStateOfOneSingleDefaultRow();
        // For example, 15 stored forms show the first 12 rows as inert, while m_Working and
        // m_Committed keep all 15, so RowCountForResult returns 15.
        if (m_Working.size() > kMaxRows) {
            // Shown in part and read-only: the stored rows stay whole.
            wxLogError(_("This %s has %d rows, more than the %d that can be edited; it is shown read-only and kept "
                         "as stored."),
                       FriendlyNameTypeOfPanel(), int(m_Working.size()), int(kMaxRows));
            m_ReadOnlyOverflow = true;
            while (CountVisibleInUseRows() < kMaxRows)
                Private_InsertRowFollowing(m_Rows[CountVisibleInUseRows() - 1], false, false);
            for (unsigned i = 0; i < kMaxRows; ++i) InitializeGUIControlsThisRow(m_Rows[i], i);
        } else {
            RefreshRowSetAtExactlyThisRowCount(unsigned(m_Working.size()));
        }
        // This reapplies the last requested dead state, and rows stay inert anyway while the
        // overflow flag is set.
        PlayDeadAllRows(m_RowsDead);
        AdjustExpressionNegationGUI(m_NegationWorking);
        NotifyRowCount();
    }

    // The forms the visible rows show now, committed or not.
    std::vector<T> ShownForms() const
    {
        // This reads the GUI directly and bypasses m_Working, so it also works before reporting is
        // enabled.
        std::vector<T> forms(CountVisibleInUseRows());
        for (unsigned i = 0; i < forms.size(); ++i) m_Rows[i]->PlaceRowGUIStateOntoThisForm(forms[i]);
        return forms;
    }

    // Every visible row is read first, so what is committed is what is shown.
    void CommitAll()
    {
        if (!m_ReadOnlyOverflow) {
            SynchronizeVisibleRows();
            const unsigned visible = CountVisibleInUseRows();
            // Removing a row does not shorten m_Working, so this trim drops the forms of removed
            // rows. For example, with 4 forms and 3 visible rows, the resize keeps the 3 forms
            // just re-read.
            if (m_Working.size() >= visible) {
                if (visible > 0) m_Working.resize(visible);
            } else {
                wxLogError(_("Internal %s count differs from visible rows quantity."), FriendlyNameTypeOfPanel());
            }
        }
        m_NegationCommitted = m_NegationWorking;
        m_Committed = m_Working;
    }

    void RevertAll()
    {
        m_NegationWorking = m_NegationCommitted;
        m_Working = m_Committed;
        AdjustExpressionNegationGUI(m_NegationWorking);
        // While overflowing, edits were blocked, so the rows already show the committed state and
        // need no rebuild.
        if (!m_ReadOnlyOverflow) RefreshRowSetAtExactlyThisRowCount(unsigned(m_Working.size()));
        NotifyRowCount();
    }

    void GotoNullState()
    {
        // The panel is emptied either way; uncommitted changes are only logged.
        if (m_NegationWorking != m_NegationCommitted || !VectorIsMutationFreeSinceLastCommit())
            wxLogError(_("Emptying the %s despite having uncommitted changes."), FriendlyNameTypeOfPanel());
        EnterStateOfOneSingleDefaultRow();
        RefreshRowSetAtExactlyThisRowCount(unsigned(m_Working.size()));
        PlayDeadAllRows(m_RowsDead);
        NotifyRowCount();
    }

    bool VectorIsMutationFreeSinceLastCommit() const
    {
        if (m_Working.size() != m_Committed.size()) return false;
        // Leftover forms past the visible rows mean a row was removed but not yet committed.
        if (!m_ReadOnlyOverflow && m_Working.size() > CountVisibleInUseRows()) return false;
        for (size_t i = 0; i < m_Working.size(); ++i)
            if (!RowForms::Same(m_Working[i], m_Committed[i])) return false;
        return true;
    }

    // Rows shown inert (dead) or alive; a read-only panel keeps its rows inert.
    void PlayDeadAllRows(bool dead)
    {
        // The requested state is kept so that rows inserted later (see Private_InsertRowFollowing)
        // match it.
        m_RowsDead = dead;
        for (RuleComponentRowPanel* row : m_Rows) row->PlayDead(dead || m_ReadOnlyOverflow);
    }

    bool IsDirty() const { return m_NegationWorking != m_NegationCommitted || !VectorIsMutationFreeSinceLastCommit(); }
    bool IsReadOnlyOverflow() const { return m_ReadOnlyOverflow; }
    // How many working forms a factory turns into the stored result.
    int RowCountForResult() const { return m_ReadOnlyOverflow ? int(m_Working.size()) : int(CountVisibleInUseRows()); }

    wxString FriendlyNameTypeOfPanel() const { return m_IsActionPanel ? "action" : "expression"; }

    void OnIdle(wxIdleEvent& event)
    {
        // Skip lets other handlers still receive the idle event.
        event.Skip();
        if (m_EditingContext == kSizingOnlyContext || !m_Master || !m_Master->IsCurrentlyInteractingWithUser()) return;
        m_ReportingEnabled = true;
        // Edits-begun is signalled once, at the first idle where the panel is dirty.
        if (m_EditsBegun || !IsDirty()) return;
        m_EditsBegun = true;
        if (!m_Outer) return;
        // Contexts 1, 3 and 5 skip the dirty-state message but still receive the row-count notice.
        if (m_EditingContext != 1 && m_EditingContext != 3 && m_EditingContext != 5)
            m_Outer->OnEntryIntoDirtyState_EditsHaveBegun(wxString());
        m_Outer->OnPanelRowCountChanged(this);
    }

    void SetOuterContainer(Interface_OuterContainerForExpressions* outer) { m_Outer = outer; }
    void SetExperiment(VTExperiment* experiment)
    {
        m_Experiment = experiment;
        // All rows are repopulated, hidden spares included, so any spare shown later already lists
        // this experiment's items.
        for (RuleComponentRowPanel* row : m_Rows) row->RepopulateAllShownDropDowns(experiment);
    }

    int m_EditingContext;
    bool m_IsActionPanel;
    Interface_MasterVTObjectEditor* m_Master;
    Interface_OuterContainerForExpressions* m_Outer = nullptr;
    bool m_EditsBegun = false;
    bool m_ReportingEnabled = false;
    std::vector<T> m_Working;
    std::vector<T> m_Committed;
    bool m_NegationWorking = false;
    bool m_NegationCommitted = false;
    bool m_FreshDefault = false;
    VTExperiment* m_Experiment = nullptr;
    std::vector<RuleComponentRowPanel*> m_Rows;

protected:
    // The panel's own look and the rows' panel with its first row; the subclass
    // places the returned rows' panel in the panel's sizer.
    wxPanel* MakeRowsArea(int panelId, int firstRowId)
    {
        SetBackgroundColour(wxColour(200, 200, 200));
        SetSizer(new wxBoxSizer(wxVERTICAL));
        m_RowsPanel = new wxPanel(this, panelId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        m_RowsPanel->SetBackgroundColour(wxColour(230, 239, 247));
        m_RowsSizer = new wxBoxSizer(wxVERTICAL);
        m_RowsPanel->SetSizer(m_RowsSizer);
        m_FirstRow = new RuleComponentRowPanel(this, m_EditingContext, m_IsActionPanel, m_RowsPanel, firstRowId,
                                               wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
        m_FirstRow->SetBackgroundColour(wxColour(230, 239, 247));
        m_RowsSizer->Add(m_FirstRow, 0, wxEXPAND | wxALL, 0);
        return m_RowsPanel;
    }

    void NotifyRowCount()
    {
        if (m_Outer) m_Outer->OnPanelRowCountChanged(this);
    }

private:
    int IndexOf(const RuleComponentRowPanel* row) const
    {
        // This returns -1 for a row that is not in m_Rows, and callers treat that as an error or
        // as appending at the end.
        auto it = std::find(m_Rows.begin(), m_Rows.end(), row);
        return it == m_Rows.end() ? -1 : int(it - m_Rows.begin());
    }

    void HideFirstJoiner()
    {
        if (!m_Rows.empty()) m_Rows.front()->HideThe_AndOr();
    }

    void SynchronizeVisibleRows()
    {
        const unsigned visible = CountVisibleInUseRows();
        for (unsigned i = 0; i < visible; ++i) SynchronizeWithStateOfThisRow(m_Rows[i], i);
    }

    void PrepareHardcodedExtraRows()
    {
        // The count starts at 1 because the first row already exists; this makes twelve rows in
        // all. Each spare is appended to the sizer hidden, so spares always sit after the visible
        // rows.
        for (unsigned i = 1; i < kMaxRows; ++i) {
            auto* row = new RuleComponentRowPanel(this, m_EditingContext, m_IsActionPanel, GetPanelForRows(), wxID_ANY,
                                                  wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
            row->SetBackgroundColour(wxColour(230, 239, 247));
            m_Rows.push_back(row);
            ResetOneRow(row);
            GetSizerForRows()->Add(row, 0, wxEXPAND | wxALL, 0);
            GetSizerForRows()->Hide(row);
        }
    }

    void Private_InsertRowFollowing(RuleComponentRowPanel* anchor, bool userRequest, bool duplicate)
    {
        if (CountVisibleInUseRows() >= kMaxRows) {
            wxLogError(_("The maximum limit of rows has been reached."));
            return;
        }
        wxSizer* sizer = GetSizerForRows();
        if (!sizer->IsShown(anchor)) {
            wxLogError(_("Rule panel synchronization error."));
            return;
        }
        // This is computed before the spare is moved, because it decides whether the rows after
        // the new one must be re-read.
        const bool anchorIsLast = IndexOf(anchor) == int(CountVisibleInUseRows()) - 1;
        T form;
        const int anchorIndex = IndexOf(anchor);
        size_t at = m_Rows.size();
        if (anchorIndex >= 0) {
            if (size_t(anchorIndex) < m_Working.size()) form = m_Working[size_t(anchorIndex)];
            // For example, with rows 0 to 2 visible and the anchor at index 1, the new row goes to
            // slot 2, and the old row 2 becomes 3.
            at = size_t(anchorIndex) + 1;
        }
        // The last entry is always a hidden spare, since the limit check above leaves at least
        // one.
        RuleComponentRowPanel* newRow = m_Rows.back();
        newRow->LastChanceToDoDelayedSetup(m_Experiment);
        // A plain user insert gets defaults. A duplicate copies the anchor's working form, as does
        // an insert made by code, but a duplicate with an unknown anchor falls back to defaults.
        if (userRequest && !duplicate) {
            ResetOneRow(newRow);
        } else if (userRequest && anchorIndex < 0) {
            wxLogError(_("Failed to duplicate row. Using defaults instead."));
            ResetOneRow(newRow);
        } else {
            newRow->PlaceFormStateOntoGUI(form);
            newRow->SetLabelTo_And();
        }
        // The row is detached and re-added so that its sizer slot matches its new index in m_Rows.
        sizer->Detach(newRow);
        if (at >= sizer->GetItemCount())
            sizer->Add(newRow, 0, wxEXPAND | wxALL, 0);
        else
            sizer->Insert(at, newRow, 0, wxEXPAND | wxALL, 0);
        sizer->Show(newRow);
        newRow->PlayDead(m_RowsDead || m_ReadOnlyOverflow);
        sizer->Layout();
        m_Rows.pop_back();
        m_Rows.insert(m_Rows.begin() + std::min(at, m_Rows.size()), newRow);
        HideFirstJoiner();
        if (userRequest) {
            SynchronizeWithStateOfThisRow(newRow, unsigned(at));
            // A middle insert only overwrote the form at its own index, so every visible row is
            // re-read to shift the later forms into place.
            if (!anchorIsLast) MakeAllVisibleRowsReportState();
        }
    }

    void Private_RemoveRow(RuleComponentRowPanel* row, bool userRequest)
    {
        // The last visible row is never hidden; if it is the leading row, it is reset to defaults
        // instead.
        if (CountVisibleInUseRows() == 1) {
            if (row == m_Rows.front())
                ResetOneRow(row);
            else
                wxLogError(_("Bad request for row removal."));
            if (userRequest) MakeAllVisibleRowsReportState();
            return;
        }
        const int index = IndexOf(row);
        if (index < 0) {
            wxLogError(_("Bad request to remove unknown row."));
            if (userRequest) MakeAllVisibleRowsReportState();
            return;
        }
        wxSizer* sizer = GetSizerForRows();
        // The row moves to the end of both the sizer and m_Rows and so becomes a spare again. Its
        // form stays in m_Working until the re-read below and CommitAll.
        sizer->Detach(row);
        sizer->Add(row, 0, wxEXPAND | wxALL, 0);
        sizer->Hide(row);
        sizer->Layout();
        m_Rows.erase(m_Rows.begin() + index);
        m_Rows.push_back(row);
        HideFirstJoiner();
        NotifyRowCount();
        if (userRequest) MakeAllVisibleRowsReportState();
    }

    // While this is set, row reports are ignored, rows stay inert, and commits keep every stored
    // form.
    bool m_ReadOnlyOverflow = false;
    bool m_RowsDead = false;
    wxPanel* m_RowsPanel = nullptr;
    wxSizer* m_RowsSizer = nullptr;
    RuleComponentRowPanel* m_FirstRow = nullptr;
};

}  // namespace Vantrel
