/*
 * Runs the tag set manager: selecting a set in the base dialog's list refills the tags list, and
 * the tag buttons add, rename or delete tags of that set directly in the experiment, marking it
 * modified after each change. Both list views carry element pointers as row data, cast back with
 * dynamic_cast, so a row holding another kind of element yields null. A new set goes through the
 * tag set editor, then gets a first tag "Tag 1" and the rename prompt for it. Update-UI handlers
 * keep the tag buttons enabled only while there is something to act on.
 */
#include "VTManageAllTagSetsDlg.h"

#include "VTEditTagSetDlg.h"

#include <DialogClasses/ElementEditorCore.h>
#include <DialogClasses/EditVTElementT.h>
#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTTagSet.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/log.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

namespace Vantrel {

VTManageAllTagSetsDlg::VTManageAllTagSetsDlg(wxWindow* parent, VTExperiment* experiment)
    : VTElementsListEditDlg(parent, experiment, _("Tag Sets"), _("Tag Sets"), ElementType::TagSet,
                            "dlg_manage_all_tag_sets")
{
    // If the resource has no such list, its handlers are never bound and every tag operation that
    // tests m_Tags does nothing.
    m_Tags = dynamic_cast<VTSimpleListView*>(FindWindow(XRCID("ID_LISTVALS")));
    if (m_Tags) {
        m_Tags->InitColumns();
        m_Tags->Bind(wxEVT_LIST_ITEM_ACTIVATED, &VTManageAllTagSetsDlg::OnTagActivated, this);
    }
    if (m_List) {
        m_List->Bind(wxEVT_LIST_ITEM_SELECTED, &VTManageAllTagSetsDlg::OnSetSelected, this);
        m_List->Bind(wxEVT_LIST_ITEM_DESELECTED, &VTManageAllTagSetsDlg::OnSetDeselected, this);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { DoEditTagsetValue(); }, XRCID("ID_VAL_EDIT"));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnNewValue(); }, XRCID("ID_VAL_NEW"));
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteValue(); }, XRCID("ID_VAL_DELETE"));
    // Edit and Delete share one handler, so both are enabled only while a tag row is selected.
    for (const char* name : {"ID_VAL_EDIT", "ID_VAL_DELETE"})
        Bind(wxEVT_UPDATE_UI, &VTManageAllTagSetsDlg::OnUpdateTagButtons, this, XRCID(name));
    // New needs a selected set, not a selected tag.
    Bind(wxEVT_UPDATE_UI, &VTManageAllTagSetsDlg::OnUpdateNewTagButton, this, XRCID("ID_VAL_NEW"));
}

VTTagSet* VTManageAllTagSetsDlg::GetTagsetSelection() const
{
    // No list or no selection gives -1 and so null; a row's data is the element pointer stored
    // when the list was filled.
    const int row = m_List ? m_List->GetSelection() : -1;
    if (row < 0) return nullptr;
    return dynamic_cast<VTTagSet*>(
        reinterpret_cast<Minimal_VTElement*>(static_cast<wxUIntPtr>(m_List->GetUserData(row))));
}

VTTag* VTManageAllTagSetsDlg::TagOfRow(int row) const
{
    // Rows outside the list, including the -1 of no selection, give null before any row data is
    // read.
    if (!m_Tags || row < 0 || row >= m_Tags->GetCount()) return nullptr;
    return dynamic_cast<VTTag*>(reinterpret_cast<Minimal_VTElement*>(static_cast<wxUIntPtr>(m_Tags->GetUserData(row))));
}

bool VTManageAllTagSetsDlg::EditItem(int index)
{
    // The editor opens for a new set when index is -1; when it returns false, neither the base
    // handling nor the first tag happens.
    const bool ok = FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditTagSetDlg>(
        this, m_Experiment, m_List, index == -1, false, -1, 0, {});
    if (!ok) return false;
    // The base handling runs after the editor; for a new set OnNewMandatoryValue then takes the
    // last of the experiment's tag sets as the one just made.
    VTElementsListEditDlg::EditItem(index);
    if (index == -1) OnNewMandatoryValue();
    return true;
}

void VTManageAllTagSetsDlg::DeleteItem(unsigned int index)
{
    // The set and its ID are taken before the base delete; afterwards the set is looked up again
    // by ID rather than through the pointer, and only a set found again has its flag lowered.
    VTTagSet* set = GetTagsetSelection();
    const std::uint32_t setID = set ? set->GetID() : 0;
    if (set) set->SetDeleteTagsFlag(true);
    VTElementsListEditDlg::DeleteItem(index);
    // A set that is still there was not deleted: it must not stay marked for it.
    if (set)
        if (auto* kept = dynamic_cast<VTTagSet*>(m_Experiment->LookupElementByTypeAndID(ElementType::TagSet, setID)))
            kept->SetDeleteTagsFlag(false);
    // Refilled last so the tags list matches whichever set is now selected, or stays empty.
    FillValueList();
}

void VTManageAllTagSetsDlg::FillValueList()
{
    // The list is cleared before the set is looked up, so with no selected set it ends empty.
    if (!m_Tags) return;
    m_Tags->Clear();
    VTTagSet* set = GetTagsetSelection();
    if (!set) return;
    // A locked experiment is shown as it would be stored, but not changed.
    wxString reason;
    // Names are trimmed at the right and empty ones shown as "(empty)"; only an unlocked
    // experiment has the cleaned name written back, and it is marked modified once after the loop.
    // Example: "Red  " is shown as "Red" and, unlocked, renamed to "Red".
    const bool locked = m_Experiment->IsLocked(reason);
    bool renamed = false;
    VTLinkT& tags = set->GetCollectionOfUsedTags_deprecated();
    for (unsigned i = 0; i < tags.Size(); ++i) {
        VTElement* tag = tags.GetUsedElementPtr(i);
        // Null entries are skipped, so a row number need not equal the tag's position in the link.
        if (!tag) continue;
        wxString name = tag->GetName();
        name.Trim(true);
        if (name.empty()) name = "(empty)";
        if (name != tag->GetName() && !locked) {
            tag->SetName(name);
            renamed = true;
        }
        // The tag pointer stored here is what TagOfRow casts back.
        m_Tags->AppendWithData(name, reinterpret_cast<wxUIntPtr>(tag));
    }
    if (renamed) m_Experiment->Modify(true);
}

bool VTManageAllTagSetsDlg::RefusedBecauseLocked()
{
    wxString reason;
    // Callers check this before any change; a locked experiment logs its reason as an error.
    if (!m_Experiment->IsLocked(reason)) return false;
    wxLogError("%s", reason);
    return true;
}

bool VTManageAllTagSetsDlg::AskForTagName(const wxString& initial, wxString& name)
{
    wxTextEntryDialog ask(this, _("Value"), _("Please enter Value"), initial, wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() != wxID_OK) return false;
    name = ask.GetValue();
    // Only a trimmed copy is tested, so "  a " is returned untouched while a name of spaces only
    // is refused; Cancel returns false with no message.
    if (!wxString(name).Trim(true).empty()) return true;
    wxLogMessage(_("Sorry, a tag must have characters other than spaces in it."));
    return false;
}

void VTManageAllTagSetsDlg::OnNewValue()
{
    VTTagSet* set = GetTagsetSelection();
    if (!set || RefusedBecauseLocked()) return;
    wxString name;
    if (!AskForTagName(wxString(), name)) return;
    // A false result from AddTag stops before the experiment is marked modified.
    if (!set->AddTag(name, -1)) return;
    m_Experiment->Modify(true);
    FillValueList();
    if (m_Tags) m_Tags->SetSelection(m_Tags->GetCount() - 1);
}

void VTManageAllTagSetsDlg::DoEditTagsetValue()
{
    if (m_Tags) DoEditElement(m_Tags->GetSelection());
}

void VTManageAllTagSetsDlg::DoEditElement(int row)
{
    VTTag* tag = TagOfRow(row);
    if (!tag || RefusedBecauseLocked()) return;
    wxString name;
    if (!AskForTagName(tag->GetName(), name)) return;
    // FillValueList clears the list, so the renamed row is selected again afterwards.
    tag->SetName(name);
    m_Experiment->Modify(true);
    FillValueList();
    m_Tags->SetSelection(row);
}

void VTManageAllTagSetsDlg::OnDeleteValue()
{
    const int row = m_Tags ? m_Tags->GetSelection() : -1;
    VTTag* tag = TagOfRow(row);
    VTTagSet* set = GetTagsetSelection();
    if (!tag || !set || RefusedBecauseLocked()) return;
    // The last tag of a set cannot be deleted: with one tag or none the user is told why.
    if (set->GetNumberOfUsedTags() <= 1) {
        wxLogMessage(_("Sorry, each tag set must contain at least one tag."));
        return;
    }
    // A declined deletion leaves the list as it was and reselects the row.
    if (ElementEditorCore::DeleteElementAfterAsking(this, m_Experiment, tag)) {
        FillValueList();
    } else {
        m_Tags->SetSelection(row);
    }
}

void VTManageAllTagSetsDlg::OnNewMandatoryValue()
{
    // The editor appended the new set: it is the last one.
    VTElementsList& sets = m_Experiment->GetElementsOfType(ElementType::TagSet);
    // An empty list, or a last element that is not a tag set, gives null and no tag is added.
    VTTagSet* set = sets.Empty() ? nullptr : dynamic_cast<VTTagSet*>(sets[sets.Size() - 1]);
    if (!set) return;
    VTTag* tag = set->AddTag("Tag 1", -1);
    if (!tag || !m_Tags) return;
    m_Tags->Clear();
    // The new tag is shown alone and selected so DoEditTagsetValue opens its rename prompt at
    // once; cancelling keeps the name "Tag 1".
    m_Tags->SetSelection(int(m_Tags->AppendWithData(tag->GetName(), reinterpret_cast<wxUIntPtr>(tag))));
    DoEditTagsetValue();
}

void VTManageAllTagSetsDlg::OnSetSelected(wxListEvent& event)
{
    // Skip lets the base dialog handle the selection as well.
    event.Skip();
    FillValueList();
}

void VTManageAllTagSetsDlg::OnSetDeselected(wxListEvent& event)
{
    event.Skip();
    // The tags list is cleared only when no set remains selected, not when another selection
    // follows the deselection.
    if (m_List->GetSelection() == -1 && m_Tags) m_Tags->Clear();
}

void VTManageAllTagSetsDlg::OnTagActivated(wxListEvent&) { DoEditTagsetValue(); }

void VTManageAllTagSetsDlg::OnUpdateTagButtons(wxUpdateUIEvent& event)
{
    event.Enable(m_Tags && m_Tags->GetSelection() != -1);
}

void VTManageAllTagSetsDlg::OnUpdateNewTagButton(wxUpdateUIEvent& event)
{
    event.Enable(GetTagsetSelection() != nullptr);
}

}  // namespace Vantrel
