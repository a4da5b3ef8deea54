/*
 * Builds and runs the "Sublists" page, which edits the sublists of the stimulus list it is given.
 * InitializeSelfWithVTStimList stores the list and the experiment, then fills the sync choice, the
 * tag choice and the row list, in that order. m_SelectedIndex is the sublist whose fields the
 * right-hand side shows. Before the selection moves or the rows are rebuilt,
 * CommitChangesToSublist writes those fields into the list, so the index must change only after
 * the commit. m_Rebuilding makes OnSelectSublist ignore the selection events the panel causes
 * itself. Each edit commits, rebuilds the rows and refreshes the warning book.
 */
#include "SublistPanel.h"

#include "SublistArithmetic.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>
#include <VTPlugInCommon/GeneralHelpers.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include <algorithm>

namespace Vantrel {

namespace {

// Used for the sync note and the item-count label, both of which only explain.
const wxColour kGrey(128, 128, 128);

// A page of the warning book; its texts go into the row it returns.
wxBoxSizer* AddWarningPage(wxBookCtrlBase* book, const wxString& label, wxWindow*& page)
{
    // The page is added unselected and without an image. It is handed back through `page` so the
    // caller can make its texts children of it.
    page = new wxPanel(book, wxID_ANY);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    page->SetSizer(row);
    book->AddPage(page, label, false, -1);
    return row;
}

// The label is a child of `page` but is laid out by `row`, with a 4-pixel gap after it.
wxStaticText* AddText(wxWindow* page, wxBoxSizer* row, int id, const wxString& text)
{
    auto* label = new wxStaticText(page, id, text);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    return label;
}

// Tag sets whose tags may label the items of a sublist: those of events and list items.
bool TagSetServesSublists(const VTTagSet& set) { return set.GetContext() == VTTagSet::EventOrListItemContext; }

// Example: 250 pixels of client width and 3 columns give 83, 83 and 84. No column is narrower than
// 40, even when that overflows the width. With no columns yet it returns early, which avoids
// dividing by zero.
void KeepColumnsEven(VTSimpleListView* list)
{
    const int columns = list->GetColumnCount();
    if (columns == 0) return;
    // The columns fill the width exactly: a strip left over would show as a sliver of
    // a header button, narrower than the toolkit can draw one.
    const int total = list->GetClientSize().x;
    const int width = std::max(40, total / columns);
    for (int column = 0; column < columns; ++column)
        list->SetColumnWidth(column, column + 1 < columns ? width : std::max(40, total - width * (columns - 1)));
}

}  // namespace

// Lets wxWidgets create the panel from its default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(SublistPanel, wxPanel);

// The count choice and the divide box both re-divide the list, and the sync choice and box both
// re-sync. Name, percent and tag box commit at once. ChangeValue sends no wxEVT_TEXT, so filling
// the fields from code never reaches UpdateGuiPostSublistEdit.
wxBEGIN_EVENT_TABLE(SublistPanel, wxPanel)
    EVT_LIST_ITEM_SELECTED(SublistPanel::ID_SUBLIST_LIST, SublistPanel::OnSelectSublist)
    EVT_CHOICE(SublistPanel::ID_COUNT_CHOICE, SublistPanel::CreateSublists)
    EVT_CHECKBOX(SublistPanel::ID_DIVIDE_BOX, SublistPanel::CreateSublists)
    EVT_CHOICE(SublistPanel::ID_SYNC_CHOICE, SublistPanel::CopySublistsFromSyncParent)
    EVT_CHECKBOX(SublistPanel::ID_SYNC_BOX, SublistPanel::CopySublistsFromSyncParent)
    EVT_CHOICE(SublistPanel::ID_TAG_CHOICE, SublistPanel::OnTagSelection)
    EVT_CHECKBOX(SublistPanel::ID_TAG_BOX, SublistPanel::UpdateGuiPostSublistEdit)
    EVT_TEXT(SublistPanel::ID_NAME, SublistPanel::UpdateGuiPostSublistEdit)
    EVT_TEXT(SublistPanel::ID_PERCENT, SublistPanel::UpdateGuiPostSublistEdit)
wxEND_EVENT_TABLE()

SublistPanel::SublistPanel() = default;

SublistPanel::SublistPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// UpdateRightHandSideEnableState runs last because it reads the sync box and the tag choice, so
// every control must exist by then.
void SublistPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* syncRow = new wxBoxSizer(wxHORIZONTAL);
    m_SyncBox = new wxCheckBox(this, ID_SYNC_BOX, _("Synchronize with list"));
    syncRow->Add(m_SyncBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_SyncChoice = new wxChoice(this, ID_SYNC_CHOICE);
    syncRow->Add(m_SyncChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(syncRow, 0, wxEXPAND);
    auto* note = new wxStaticText(this, wxID_STATIC,
                                  _("When synchronized, the number of list items and sublists must be the same."));
    note->SetForegroundColour(kGrey);
    top->Add(note, 0, wxLEFT, 20);

    m_DivideGroup = new wxPanel(this, ID_DIVIDE_GROUP);
    auto* divideRow = new wxBoxSizer(wxHORIZONTAL);
    m_DivideBox = new wxCheckBox(m_DivideGroup, ID_DIVIDE_BOX, _("Divide list into"));
    divideRow->Add(m_DivideBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_CountChoice = new wxChoice(m_DivideGroup, ID_COUNT_CHOICE);
    // Entry i stands for count MinCount + i, so index 0 is "2". Sublists::CountForChoiceIndex and
    // ChoiceIndexForCount rely on this order.
    for (int count = Sublists::MinCount; count <= Sublists::MaxCount; ++count)
        m_CountChoice->Append(wxString::Format("%d", count));
    m_CountChoice->SetSelection(0);
    divideRow->Add(m_CountChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    divideRow->Add(new wxStaticText(m_DivideGroup, wxID_STATIC, _("sublists, selection is")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_RandomizationChoice = new wxChoice(m_DivideGroup, ID_RANDOMIZATION_CHOICE);
    m_RandomizationChoice->Append(_("Random, per Experiment"));
    m_RandomizationChoice->Append(_("Random, per Group"));
    m_RandomizationChoice->SetSelection(0);
    divideRow->Add(m_RandomizationChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_DivideGroup->SetSizer(divideRow);
    top->Add(m_DivideGroup, 0, wxEXPAND);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    m_WarningBook =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_WARNING_BOOK, wxDefaultPosition, wxDefaultSize, 0, true);
    wxWindow* page = nullptr;
    // The pages are added in the order of Sublists::Warning::Page, because UpdateSublistWarnings
    // selects a page by the enum's value.
    wxBoxSizer* row = AddWarningPage(m_WarningBook, _("Over 100%"), page);
    AddText(page, row, ID_OVER_FULL_TEXT, _("Sublist percentage sizes cannot add up to more than 100."));
    row = AddWarningPage(m_WarningBook, _("Rounding overflow error"), page);
    AddText(page, row, wxID_STATIC, _("(!) Due to rounding issues, you need to add"));
    // Placeholder text; UpdateSublistWarnings writes the number of items to add.
    m_OverflowCountLabel = AddText(page, row, ID_OVERFLOW_COUNT, "%s");
    AddText(page, row, wxID_STATIC, _("items to the Stimulus List to accomodate this sublist configuration."));
    row = AddWarningPage(m_WarningBook, _("General info"), page);
    // Placeholder text; UpdateSublistWarnings writes the number of unused items.
    m_RemainingCountLabel = AddText(page, row, ID_REMAINING_COUNT, "%d");
    AddText(page, row, wxID_STATIC, _("Stimulus List item(s) unused by sublists"));
    row = AddWarningPage(m_WarningBook, _("All items used"), page);
    AddText(page, row, ID_ALL_USED_TEXT, _("All Stimulus List items are used by sublists."));
    top->Add(m_WarningBook, 0, wxEXPAND | wxALL, 5);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    top->Add(lower, 1, wxEXPAND);
    m_SublistList =
        new VTSimpleListView(this, ID_SUBLIST_LIST, wxDefaultPosition, wxSize(100, 100), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_SublistList->SetMinSize(wxSize(100, 100));
    // Column 0 holds the name, 1 the item count and 2 the percentage, as filled by
    // PopulateListOfSublists.
    for (int column = 0; column < 3; ++column) m_SublistList->InsertColumn(column, wxEmptyString);
    m_SublistList->RequireSelection(true);
    // Skip lets the list do its own resizing first; then the columns are spread over the new
    // width.
    m_SublistList->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        KeepColumnsEven(m_SublistList);
    });
    lower->Add(m_SublistList, 1, wxEXPAND | wxALL, 5);

    auto* details = new wxFlexGridSizer(2, 0, 0);
    lower->Add(details, 0, wxALL, 5);
    details->Add(new wxStaticText(this, wxID_STATIC, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_NameField = new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(175, -1));
    details->Add(m_NameField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    details->Add(new wxStaticText(this, wxID_STATIC, _("Has:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_ItemCountLabel = new wxStaticText(this, ID_ITEM_COUNT, _("Contains x items"));
    m_ItemCountLabel->SetForegroundColour(kGrey);
    details->Add(m_ItemCountLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    details->AddSpacer(0);
    auto* percentRow = new wxBoxSizer(wxHORIZONTAL);
    m_PercentField = new wxTextCtrl(this, ID_PERCENT, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    // Two decimals, from 0 to 99.99. The text is read back through
    // Sublists::FractionFromPercentText, not through the validator.
    wxFloatingPointValidator<double> percent(2, nullptr, wxNUM_VAL_DEFAULT);
    percent.SetRange(0.0, 99.99);
    m_PercentField->SetValidator(percent);
    percentRow->Add(m_PercentField, 0, wxALIGN_CENTER_VERTICAL);
    percentRow->Add(new wxStaticText(this, wxID_STATIC, _("% of list items")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    details->Add(percentRow, 0, wxALL, 5);
    details->AddSpacer(0);
    m_TagBox = new wxCheckBox(this, ID_TAG_BOX, _("Tag items in this sublist as"));
    details->Add(m_TagBox, 0, wxALL, 5);
    details->AddSpacer(0);
    m_TagChoice = new wxChoice(this, ID_TAG_CHOICE);
    details->Add(m_TagChoice, 0, wxEXPAND | wxALL, 5);

    UpdateRightHandSideEnableState(false);
}

// ---- set up and refresh

void SublistPanel::InitializeSelfWithVTStimList(VTStimList* list, VTExperiment* experiment)
{
    // The tag choice is filled before the rows, so the first row shown can find its tag's entry.
    // PopulateTagChoice resets m_SelectedIndex, so the rebuild loads the first sublist without
    // committing stale fields. A stored randomisation type outside the choice shows entry 0.
    m_List = list;
    m_Experiment = experiment;
    InitializeSyncControls();
    PopulateTagChoice();
    PopulateListOfSublists();
    if (m_List) {
        const int type = m_List->GetSublistRandomizationType();
        m_RandomizationChoice->SetSelection(type >= 0 && unsigned(type) < m_RandomizationChoice->GetCount() ? type : 0);
    }
}

// After this the first sublist is shown, because PopulateTagChoice resets the selection.
void SublistPanel::UpdateWithListItemAndTagChanges()
{
    PopulateTagChoice();
    PopulateListOfSublists();
}

void SublistPanel::CommitAllSublistRelatedChanges()
{
    if (!m_List) return;
    CommitChangesToSublist();
    // With no entry selected (-1), type 0 is stored.
    m_List->SetSublistRandomizationType(std::max(0, m_RandomizationChoice->GetSelection()));
}

// Offers the other lists of the experiment that have sublists and follow no partner themselves.
// Each entry's client data holds the list's ID. With nothing to offer, both sync controls are
// disabled.
void SublistPanel::InitializeSyncControls()
{
    m_SyncChoice->Clear();
    if (!m_List || !m_Experiment) return;
    VTElementsList& lists = m_Experiment->GetReadOnlyElementsOfType(ElementType::StimList);
    for (std::size_t i = 0; i < lists.Size(); ++i) {
        auto* other = dynamic_cast<VTStimList*>(lists[i]);
        if (!other || other->GetID() == m_List->GetID() || other->GetAllSublists().empty() ||
            other->GetSyncSenseiID() != 0)
            continue;
        m_SyncChoice->Append(other->GetName(), reinterpret_cast<void*>(static_cast<wxUIntPtr>(other->GetID())));
    }
    const bool offered = m_SyncChoice->GetCount() > 0;
    m_SyncChoice->Enable(offered);
    m_SyncBox->Enable(offered);
    ShowSyncState();
}

// A partner that is not among the entries still ticks the box, but the choice then shows its first
// entry. Dividing is disabled while synced, since the sublists come from the partner.
void SublistPanel::ShowSyncState()
{
    const std::uint32_t partner = m_List ? m_List->GetSyncSenseiID() : 0;
    const int entry = Orbisk::GuiHelpers::FindIndexByClientData(static_cast<long long>(partner), m_SyncChoice);
    if (m_SyncChoice->GetCount() > 0) m_SyncChoice->SetSelection(entry >= 0 ? entry : 0);
    m_SyncBox->SetValue(partner != 0);
    m_DivideGroup->Enable(partner == 0);
}

// The old selection is kept by position, not by tag, so after the tag sets change the same
// position may name another tag. The client data is the tag's ID. m_SelectedIndex is reset because
// entry positions may have moved.
void SublistPanel::PopulateTagChoice()
{
    const int previous = m_TagChoice->GetSelection();
    m_TagChoice->Clear();
    if (!m_List || !m_Experiment) return;
    VTElementsList& sets = m_Experiment->GetReadOnlyElementsOfType(ElementType::TagSet);
    for (std::size_t i = 0; i < sets.Size(); ++i) {
        auto* set = dynamic_cast<VTTagSet*>(sets[i]);
        if (!set || !TagSetServesSublists(*set)) continue;
        VTLinkT& tags = set->GetCollectionOfUsedTags_deprecated();
        for (unsigned t = 0; t < tags.Size(); ++t)
            if (VTElement* tag = tags.GetUsedElementPtr(t))
                m_TagChoice->Append(wxString::Format("%s : %s", set->GetName(), tag->GetName()),
                                    reinterpret_cast<void*>(static_cast<wxUIntPtr>(tag->GetID())));
    }
    if (m_TagChoice->GetCount() > 0)
        m_TagChoice->SetSelection(previous >= 0 && unsigned(previous) < m_TagChoice->GetCount() ? previous : 0);
    m_SelectedIndex = -1;
}

void SublistPanel::PopulateListOfSublists()
{
    // Clearing and inserting rows raises selection events, which OnSelectSublist must ignore.
    m_Rebuilding = true;
    m_SublistList->DeleteAllItems();
    if (!m_List) {
        m_Rebuilding = false;
        return;
    }
    const std::vector<VTSublistSummary> sublists = m_List->GetAllSublists();
    for (std::size_t i = 0; i < sublists.size(); ++i) {
        const long row = m_SublistList->InsertItem(long(i), sublists[i].name);
        m_SublistList->SetItem(row, 1, Sublists::ItemCountColumnText(sublists[i].itemCount));
        m_SublistList->SetItem(row, 2, Sublists::PercentColumnText(sublists[i].fraction));
    }
    if (!sublists.empty()) {
        // With no sublists, the divide box and count are left as they were.
        m_DivideBox->SetValue(true);
        // A count the choice does not offer (taken over from elsewhere) shows no entry.
        m_CountChoice->SetSelection(Sublists::ChoiceIndexForCount(int(sublists.size())));
    }
    // Keeps the index in range when sublists went away. For example, 4 with three sublists becomes
    // 2, and any index with none becomes -1.
    if (m_SelectedIndex >= int(sublists.size())) m_SelectedIndex = int(sublists.size()) - 1;
    if (m_SelectedIndex != -1)
        UpdateRightHandSideEnableState(true);
    else
        UpdateRightHandSideEnableState(false);
    KeepColumnsEven(m_SublistList);
    m_Rebuilding = false;
    // When the index is unchanged, SelectSublistRow commits the fields and does not reload them,
    // so text being typed stays in place.
    if (!sublists.empty())
        SelectSublistRow(m_SelectedIndex == -1 ? 0 : m_SelectedIndex);
    else
        SelectSublistRow(-1);
}

// ---- the selected sublist

void SublistPanel::OnSelectSublist(wxListEvent& event)
{
    // Skip lets the list handle its own selection.
    event.Skip();
    if (m_Rebuilding) return;
    SelectSublistRow(m_SublistList->GetSelection());
}

void SublistPanel::SelectSublistRow(int row)
{
    if (row >= 0 && m_SublistList->GetSelection() != row) {
        // The list's own selection event comes back here with the same row.
        m_Rebuilding = true;
        m_SublistList->SetSelection(row);
        m_Rebuilding = false;
    }
    if (row >= 0) {
        // The fields still belong to the previous m_SelectedIndex and are saved before the new row
        // replaces them.
        CommitChangesToSublist();
        if (row != m_SelectedIndex) PopulateRightSideWithSubList(row);
        m_SelectedIndex = row;
    } else {
        UpdateRightHandSideEnableState(false);
    }
    UpdateSublistWarnings();
}

void SublistPanel::UpdateRightHandSideEnableState(bool enable)
{
    // ChangeValue clears the fields without sending wxEVT_TEXT, which would otherwise commit the
    // empty values.
    if (!enable) {
        m_NameField->ChangeValue(wxEmptyString);
        m_PercentField->ChangeValue(wxEmptyString);
        m_ItemCountLabel->SetLabel(_("Not applicable."));
    }
    m_NameField->Enable(enable);
    // While synced, the sizes follow the partner list.
    m_PercentField->Enable(enable && !m_SyncBox->GetValue());
    const bool tags = enable && m_TagChoice->GetCount() > 0;
    m_TagChoice->Enable(tags);
    m_TagBox->Enable(tags);
}

// An index past the list's end shows a default-constructed summary.
void SublistPanel::PopulateRightSideWithSubList(int index)
{
    if (index == -1 || !m_List) return;
    const std::vector<VTSublistSummary> sublists = m_List->GetAllSublists();
    const VTSublistSummary sublist =
        index >= 0 && std::size_t(index) < sublists.size() ? sublists[std::size_t(index)] : VTSublistSummary();
    UpdateRightHandSideEnableState(true);
    m_NameField->ChangeValue(sublist.name);
    m_PercentField->ChangeValue(Sublists::PercentFieldText(sublist.fraction));
    m_ItemCountLabel->SetLabel(wxString::Format(_("Contains %d items"), sublist.itemCount));
    bool tagFound = false;
    if (sublist.tagID != 0) {
        const int entry = Orbisk::GuiHelpers::FindIndexByClientData(static_cast<long long>(sublist.tagID), m_TagChoice);
        tagFound = entry >= 0;
        // If the tag is not found, the box is left unticked, so the next commit sends no tag ID.
        if (tagFound)
            m_TagChoice->SetSelection(entry);
        else
            wxLogError(_("Couldn't locate tag for Sublist \"%s\". Tag settings for it have been cleared."),
                       sublist.name);
    }
    m_TagBox->SetValue(tagFound);
}

void SublistPanel::CommitChangesToSublist()
{
    if (m_SelectedIndex == -1 || !m_List) return;
    GuiInfoForSublist info;
    // Empty or unreadable text gives a fraction of 0.
    info.fraction = Sublists::FractionFromPercentText(m_PercentField->GetValue());
    const int tagEntry = m_TagChoice->GetSelection();
    // The tag ID is taken from the chosen entry's client data, only while the box is ticked and an
    // entry is selected.
    if (m_TagBox->GetValue() && m_TagChoice->GetCount() > 0 && tagEntry >= 0)
        info.tagID = std::uint32_t(reinterpret_cast<wxUIntPtr>(m_TagChoice->GetClientData(unsigned(tagEntry))));
    m_List->SetSublistInfoForIndex(std::size_t(m_SelectedIndex), m_NameField->GetValue(), info);
}

void SublistPanel::UpdateGuiPostSublistEdit(wxCommandEvent&)
{
    if (m_SelectedIndex == -1 || !m_List) return;
    // Committing lets the list recompute the item counts. The rebuild then shows the new count and
    // percentage in the row, and the label is read back afterwards.
    CommitChangesToSublist();
    PopulateListOfSublists();
    const std::vector<VTSublistSummary> sublists = m_List->GetAllSublists();
    const int count = m_SelectedIndex >= 0 && std::size_t(m_SelectedIndex) < sublists.size()
                          ? sublists[std::size_t(m_SelectedIndex)].itemCount
                          : 0;
    m_ItemCountLabel->SetLabel(wxString::Format(_("Contains %d items"), count));
}

void SublistPanel::OnTagSelection(wxCommandEvent& event)
{
    // The choice changes nothing while the box is unticked.
    if (m_TagBox->GetValue()) UpdateGuiPostSublistEdit(event);
}

// ---- dividing and synchronising

void SublistPanel::CreateSublists(wxCommandEvent&)
{
    const bool divide = m_DivideBox->GetValue();
    int count = 0;
    // Dividing needs a count the choice offers; without one nothing is made.
    // Unticking needs none: the sublists go, whatever count they had.
    if (divide && !Sublists::CountForChoiceIndex(m_CountChoice->GetSelection(), count)) return;
    // Choosing the count already shown keeps the existing sublists, with their names and sizes.
    if (divide && m_SublistList->GetItemCount() == count) return;
    if (!m_List) return;
    // If removal fails, the rows show whatever the list still holds.
    if (!m_List->RemoveAllSublists()) {
        m_SelectedIndex = -1;
        PopulateListOfSublists();
        return;
    }
    if (divide) {
        const double fraction = Sublists::EqualFraction(count);
        // Example: a count of 3 makes "SubList 1" to "SubList 3", each with fraction 0.3333.
        for (int i = 1; i <= count; ++i) m_List->CreateSublist(wxString::Format(_("SubList %d"), i), fraction);
    }
    // Reset before the rebuild so the old fields are not committed into the new first sublist.
    m_SelectedIndex = -1;
    PopulateListOfSublists();
}

void SublistPanel::CopySublistsFromSyncParent(wxCommandEvent& event)
{
    const int entry = m_SyncChoice->GetSelection();
    if (entry < 0 || !m_List) return;
    if (m_SyncBox->GetValue()) {
        const auto partnerID = std::uint32_t(reinterpret_cast<wxUIntPtr>(m_SyncChoice->GetClientData(unsigned(entry))));
        // Re-choosing the current partner does nothing.
        if (partnerID == m_List->GetSyncSenseiID()) return;
        // A list that cannot be found is no partner: handing on null would end the
        // synchronisation and look like success.
        VTStimList* partner = m_Experiment ? m_Experiment->GetStimListIfacePtr(partnerID) : nullptr;
        if (partner && m_List->SyncSublistsToGivenStimList(partner)) {
            m_SelectedIndex = -1;
            PopulateListOfSublists();
        } else {
            wxLogError(_("The sublists could not be synchronized with the list \"%s\"."),
                       m_SyncChoice->GetString(unsigned(entry)));
            // A failed choice returns the choice to the current partner's entry, and a failed tick
            // unticks the box.
            if (event.GetId() == ID_SYNC_CHOICE) {
                const int current = Orbisk::GuiHelpers::FindIndexByClientData(
                    static_cast<long long>(m_List->GetSyncSenseiID()), m_SyncChoice);
                if (m_List->GetSyncSenseiID() != 0 && current >= 0) m_SyncChoice->SetSelection(current);
            } else {
                m_SyncBox->SetValue(false);
            }
        }
    } else {
        m_List->SyncSublistsToGivenStimList(nullptr);
    }
    m_DivideGroup->Enable(!m_SyncBox->GetValue());
    // Re-enabling the right-hand side also re-applies the rule that the percent field is off while
    // synced.
    UpdateRightHandSideEnableState(m_SelectedIndex != -1);
}

void SublistPanel::UpdateSublistWarnings()
{
    if (!m_List) return;
    const Sublists::Warning warning =
        Sublists::ChooseWarning(m_List->SublistSizesAreOk_FinalCountWins(), int(m_List->NumOfListItemsUsedBySublists()),
                                int(m_List->GetItemCount()));
    // Only the pages with a number get their label set.
    if (warning.page == Sublists::Warning::RoundingOverflow)
        m_OverflowCountLabel->SetLabel(wxString::Format("%d", warning.count));
    else if (warning.page == Sublists::Warning::ItemsUnused)
        m_RemainingCountLabel->SetLabel(wxString::Format("%d", warning.count));
    m_WarningBook->SetSelection_NoExtraFocusLogic(std::size_t(warning.page));
    // The count label's width may have changed.
    m_WarningBook->GetCurrentPage()->Layout();
}

}  // namespace Vantrel
