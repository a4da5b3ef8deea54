#pragma once
// The "Sublists" page of the stimulus-list editor: divides the list into 2 to 10
// sublists, each with a name, a share of the items in percent and an optional
// tag; says how a run picks its sublist; or follows the sublists of another list.
// Every edit goes straight into the editor's working copy, so the editor's Cancel
// discards it and OK keeps it. A warning says whether the sizes fit the list.

#include <DialogClasses/GeneratedWindow.h>

#include <cstdint>

class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

namespace Orbisk {
class OrbiskChoiceBookWithHiddenCtrl;
}

namespace Vantrel {

class VTExperiment;
class VTSimpleListView;
class VTStimList;

class SublistPanel : public GeneratedPanel
{
    wxDECLARE_DYNAMIC_CLASS(SublistPanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_SYNC_BOX = 10205,
        ID_SYNC_CHOICE = 10206,
        ID_DIVIDE_GROUP = 10207,
        ID_DIVIDE_BOX = 10208,
        ID_COUNT_CHOICE = 10209,
        ID_RANDOMIZATION_CHOICE = 10210,
        ID_WARNING_BOOK = 10211,
        ID_OVER_FULL_TEXT = 10213,
        ID_OVERFLOW_COUNT = 10215,
        ID_REMAINING_COUNT = 10217,
        ID_ALL_USED_TEXT = 10219,
        ID_SUBLIST_LIST = 10220,
        ID_NAME = 10221,
        ID_ITEM_COUNT = 10222,
        ID_PERCENT = 10223,
        ID_TAG_BOX = 10224,
        ID_TAG_CHOICE = 10225
    };

    SublistPanel();
    SublistPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Starts editing `list` (the editor's working copy, which has no experiment of
    // its own): the lists and tag sets offered come from `experiment`.
    void InitializeSelfWithVTStimList(VTStimList* list, VTExperiment* experiment);
    // The tags and the sublists again, after the items or the tag sets changed.
    void UpdateWithListItemAndTagChanges();
    // The selected sublist's fields and the randomisation, into the list.
    void CommitAllSublistRelatedChanges();

    int GetSelectedIndex() const { return m_SelectedIndex; }

private:
    void InitializeSyncControls();
    void PopulateTagChoice();
    void PopulateListOfSublists();
    void PopulateRightSideWithSubList(int index);
    void UpdateRightHandSideEnableState(bool enable);
    void CommitChangesToSublist();
    void UpdateSublistWarnings();
    // Shows the sync choice's entry of the list's partner and the box's state.
    void ShowSyncState();

    void OnSelectSublist(wxListEvent& event);
    void SelectSublistRow(int row);
    void CreateSublists(wxCommandEvent& event);
    void CopySublistsFromSyncParent(wxCommandEvent& event);
    void OnTagSelection(wxCommandEvent& event);
    void UpdateGuiPostSublistEdit(wxCommandEvent& event);

    wxCheckBox* m_SyncBox = nullptr;
    wxChoice* m_SyncChoice = nullptr;
    wxWindow* m_DivideGroup = nullptr;
    wxCheckBox* m_DivideBox = nullptr;
    wxChoice* m_CountChoice = nullptr;
    wxChoice* m_RandomizationChoice = nullptr;
    Orbisk::OrbiskChoiceBookWithHiddenCtrl* m_WarningBook = nullptr;
    wxStaticText* m_OverflowCountLabel = nullptr;
    wxStaticText* m_RemainingCountLabel = nullptr;
    VTSimpleListView* m_SublistList = nullptr;
    wxTextCtrl* m_NameField = nullptr;
    wxStaticText* m_ItemCountLabel = nullptr;
    wxTextCtrl* m_PercentField = nullptr;
    wxCheckBox* m_TagBox = nullptr;
    wxChoice* m_TagChoice = nullptr;

    VTStimList* m_List = nullptr;
    VTExperiment* m_Experiment = nullptr;
    std::int32_t m_SelectedIndex = -1;
    // Set while the sublist list is rebuilt: its selection events are the
    // rebuild's own.
    bool m_Rebuilding = false;
};

}  // namespace Vantrel
