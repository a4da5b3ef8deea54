/*
 * Gives both element editor bases their shared steps on the list that launched them, on the
 * experiment and on the working copy. The list is reached only through an IVTListCtrl adapter
 * whose rows carry element addresses as user data: InsertElementRow stores the address and
 * ElementOfRow reads it back. A missing list, experiment or row element is logged and then thrown
 * as VantrelSDK::VTException. Commit steps either add a new element to the experiment or copy a
 * working copy back into its original.
 */
#include "ElementEditorCore.h"

#include "IVTListCtrl.h"

#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <VTCore/ElementDocumentText.h>
#include <VTCore/Minimal_VTElement.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/VTException.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/bookctrl.h>
#include <wx/ctrlsub.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

namespace Vantrel {
namespace ElementEditorCore {

namespace {

// Marked noreturn so that callers can end on it without a return value after their last branch.
[[noreturn]] void ListItemsError()
{
    const wxString message = "Error with list items in base dialog.";
    wxLogError(message);
    throw VantrelSDK::VTException(message);
}

}  // namespace

std::shared_ptr<IVTListCtrl> MakeListAdapterOrThrow(wxWindow* listWindow)
{
    // A list view gets the control adapter; any other window with items gets the list box adapter,
    // which needs Init before use.
    if (auto* view = dynamic_cast<VTSimpleListView*>(listWindow))
        return std::make_shared<IVTListCtrlImplForListCtrl>(view);
    // Any window with items: controls, and the HTML list boxes, which hold items
    // without being a control with items.
    if (auto* items = dynamic_cast<wxItemContainer*>(listWindow)) {
        auto adapter = std::make_shared<IVTListCtrlImplForListBox>();
        adapter->Init(items);
        return adapter;
    }
    ListItemsError();
}

void RequireExperiment(const VTExperiment* experiment)
{
    if (experiment) return;
    const wxString message = _("An element editor was opened without an experiment.");
    wxLogError(message);
    throw VantrelSDK::VTException(message);
}

Minimal_VTElement* ElementOfRow(const IVTListCtrl& list, int row)
{
    // A row of -1 (nothing selected) or past the last row yields null instead of asking the list
    // for a row it does not have.
    if (row < 0 || row >= list.GetCount()) return nullptr;
    // Undoes the conversion in InsertElementRow: the row's data is the element's address.
    return reinterpret_cast<Minimal_VTElement*>(static_cast<wxUIntPtr>(list.GetUserData(row)));
}

Minimal_VTElement* ElementOfRowOrThrow(const IVTListCtrl& list, int row)
{
    Minimal_VTElement* element = ElementOfRow(list, row);
    if (!element) ListItemsError();
    return element;
}

bool ListAllowsNavigation(const IVTListCtrl* list)
{
    // With a single row there is no neighbour to step to.
    return list && dynamic_cast<VTSimpleListView*>(list->GetWnd()) && list->GetCount() > 1;
}

int MoveListSelection(IVTListCtrl& list, bool next)
{
    auto* view = dynamic_cast<VTSimpleListView*>(list.GetWnd());
    // Only a list view can move its selection; any other list reports its unchanged selection.
    if (!view) return list.GetSelection();
    return next ? view->SelectNextItem() : view->SelectPreviousItem();
}

int InsertElementRow(IVTListCtrl& list, int index, Minimal_VTElement& element)
{
    // For example, with 4 rows an index of -1 becomes 4, which appends the row.
    if (index < 0) index = list.GetCount();
    list.Insert(element.GetName(), index);
    list.SetUserData(index, static_cast<unsigned long long>(reinterpret_cast<wxUIntPtr>(&element)));
    return index;
}

bool AddElementToExperiment(VTExperiment& experiment, Minimal_VTElement& element, int index)
{
    if (experiment.GetElementsOfType(element.GetElementType()).AddElement(&element, index)) return true;
    wxLogError(_("The new %s \"%s\" could not be added to the experiment."), element.GetTypeName(true).Lower(),
               element.GetName());
    return false;
}

bool DeleteElementAfterAsking(wxWindow* parent, VTExperiment* experiment, Minimal_VTElement* element)
{
    VTDeletionMgr deletion(parent, experiment, element);
    // False when the user declines or the deletion is refused; the experiment is then left
    // unmodified.
    if (!deletion.HandleDeletion(VTDeletionMgr::RemovalType_Normal, true, true)) return false;
    experiment->Modify(true);
    return true;
}

void WriteBack(Minimal_VTElement& original, const Minimal_VTElement& workingCopy)
{
    original.CopySettingsFrom(workingCopy);
    // Cleared after the copy, so the original ends unmarked whatever the working copy carried.
    original.SetTemporary(false);
}

bool CheckNameInControl(VTExperiment* experiment, wxTextCtrl* nameControl, const Minimal_VTElement* workingCopy,
                        const Minimal_VTElement* original)
{
    // A missing piece fails with the same message as a bad name.
    if (!experiment || !nameControl || !workingCopy) {
        wxLogError(_("Please double-check the name of this item.  The name cannot be empty, nor can it be a "
                     "duplicate."));
        if (nameControl) nameControl->SetFocus();
        return false;
    }
    wxString name = nameControl->GetValue();
    Orbisk::StripBadCharsToGuaranteeSingleLineString(name);
    // The control is rewritten only when stripping changed something; ChangeValue does not raise a
    // text event.
    if (name != nameControl->GetValue()) {
        nameControl->ChangeValue(name);
        nameControl->Refresh();
    }
    if (experiment->CheckElementName_ShowMessageIfDuplicate(workingCopy->GetElementType(), name, original)) return true;
    nameControl->SetFocus();
    return false;
}

bool FitsDocument(const Minimal_VTElement& element)
{
    wxString error;
    if (ElementFitsDocument(element, error)) return true;
    wxLogError(_("This cannot be kept, as a saved experiment could not be opened again: %s"), error);
    return false;
}

bool NameAllowsCommit(const wxString& name)
{
    wxString trimmed = name;
    // Trimmed on a copy: a name of "   " leaves nothing, so OK stays unavailable.
    return !trimmed.Trim(true).Trim(false).empty();
}

void EnableBookPages(wxBookCtrlBase* book, bool enable)
{
    if (!book) return;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        wxWindow* page = book->GetPage(i);
        page->Enable(enable);
        // GetChildren lists only direct children; deeper controls follow their parent's state.
        for (wxWindow* child : page->GetChildren()) child->Enable(enable);
    }
}

wxWindow* FindByXrcName(wxWindow* dialog, const wxString& name)
{
    if (!dialog) return nullptr;
    if (wxWindow* byName = wxWindow::FindWindowByName(name, dialog)) return byName;
    return dialog->FindWindow(wxXmlResource::GetXRCID(name));
}

bool NameSeen::Changed(const wxString& text)
{
    // After Forget, the first text always counts as changed, even when it is unchanged.
    if (m_Known && text == m_Text) return false;
    m_Known = true;
    m_Text = text;
    return true;
}

}  // namespace ElementEditorCore
}  // namespace Vantrel
