/*
 * Shows an event's responses as a checkable list in which a mark means the response is linked as a
 * correct response, either for the event as a whole or for each row selected in a pool list of
 * stimulus lists or tags. The owner must call InitializeListWithProperExperimentInfo first: until
 * the response list is set, clicks and toggles do nothing. NotifyChangeResponseBasis later swaps
 * the basis and pool. A left click on a row's icon runs ToggleCheck, which refuses a new mark that
 * conflicts with another marked response, changes the event's links, then flips the mark and calls
 * m_OnMarked. Besides the base's own mark, a row showing the image kUnknownImage also counts as
 * checked.
 */
#include "VTListCtrlResponses.h"

#include <VTCore/VTEvent.h>
#include <VTCore/VTResponse.h>
#include <VTPlugInCommon/VTSdkInputPlugin.h>
#include <VTRuntime/VTPlugIn.h>

#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

// Registered under its full name, so a resource names it as "Vantrel::VTListCtrlResponses".
wxIMPLEMENT_DYNAMIC_CLASS(Vantrel::VTListCtrlResponses, Vantrel::VTListCtrlCheckableSimple);

namespace Vantrel {

// The subclass's table is searched before the base's, so an icon click is decided here.
wxBEGIN_EVENT_TABLE(VTListCtrlResponses, VTListCtrlCheckableSimple)
    EVT_LEFT_DOWN(VTListCtrlResponses::OnLeftClick)
wxEND_EVENT_TABLE()

VTListCtrlResponses::VTListCtrlResponses() {}

VTListCtrlResponses::~VTListCtrlResponses() {}

// The base builds the image list first; the "unknown" bitmap is then appended after its images.
void VTListCtrlResponses::InitColumns()
{
    VTListCtrlCheckableSimple::InitColumns();
    if (wxImageList* images = GetImageList(wxIMAGE_LIST_SMALL)) {
        wxBitmap unknown = wxXmlResource::Get()->LoadBitmap("chk_unknown");
        if (!unknown.IsOk() || unknown.GetWidth() != 16 || unknown.GetHeight() != 16) {
            // The image list takes 16 by 16 only: a missing or odd bitmap must still give image 4.
            wxImage image = unknown.IsOk() ? unknown.ConvertToImage() : wxImage(16, 16);
            unknown = wxBitmap(image.Rescale(16, 16));
        }
        images->Add(unknown);
    }
}

// A row outside the list is never checked, even when it shows the unknown image.
bool VTListCtrlResponses::IsChecked(long row) const
{
    if (VTListCtrlCheckableSimple::IsChecked(row)) return true;
    if (row < 0 || row >= GetItemCount()) return false;
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    return GetItem(item) && item.GetImage() == kUnknownImage;
}

// The values are stored even when they fail the check below; the check only logs an error.
void VTListCtrlResponses::InitializeListWithProperExperimentInfo(VTEvent* event, VTElementsList* responses,
                                                                 VTElementType basis, VTSimpleListView* pool)
{
    m_Event = event;
    m_Responses = responses;
    m_Basis = basis;
    m_Pool = pool;
    SanityCheckAndShowErrorIfNeeded();
}

void VTListCtrlResponses::NotifyChangeResponseBasis(VTElementType basis, VTSimpleListView* pool)
{
    m_Basis = basis;
    m_Pool = pool;
    SanityCheckAndShowErrorIfNeeded();
}

// Only the row's images change; the event's links are left as they are.
void VTListCtrlResponses::CheckUnknown(int row)
{
    if (row < 0 || row >= GetItemCount()) {
        wxLogError("Cannot add checkmark for response item %d.  No such item.", row);
        return;
    }
    SetItemImage(row, kUnknownImage, kUnknownImage);
}

// StimList or Tag needs a pool and Event needs none; any other pairing is logged as an error.
void VTListCtrlResponses::SanityCheckAndShowErrorIfNeeded()
{
    const bool valid = ((m_Basis == ElementType::StimList || m_Basis == ElementType::Tag) && m_Pool) ||
                       (m_Basis == ElementType::Event && !m_Pool);
    if (!valid) wxLogError("Improper initialization of checkable response list.");
}

// Null when no list is set, the row is out of range, or the element is not a VTResponse.
VTResponse* VTListCtrlResponses::ResponseAt(long row) const
{
    if (!m_Responses || row < 0 || size_t(row) >= m_Responses->Size()) return nullptr;
    return dynamic_cast<VTResponse*>((*m_Responses)[size_t(row)]);
}

// Gives the index of the first checked row, other than this one, whose response's plug-in the
// input plug-in reports a conflict with, or the list's size when there is none. For example, with
// 3 responses and rows 0 and 2 checked, a conflict on row 2 alone gives 2 and no conflict gives 3.
std::uint32_t VTListCtrlResponses::GetFirstResponseConflict(long row, const VTResponse& response) const
{
    VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(response.GetPlugInID());
    if (!plugin) return kPlugInNotLoaded;
    const std::uint32_t count = m_Responses ? std::uint32_t(m_Responses->Size()) : 0;
    VantrelSDK::VTSdkInputPlugin* input = plugin->GetSdkBaseInputPtr();
    // A plug-in that is no input device has no responses to conflict with.
    if (!input) return count;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (long(i) == row || !IsChecked(long(i))) continue;
        const VTResponse* other = ResponseAt(long(i));
        if (other && input->HasResponseConflicts(other->GetPlugInID()) != 0) return i;
    }
    return count;
}

// Returns true only when a warning was shown; unmarking a checked row is never refused.
bool VTListCtrlResponses::ExamineConflictsAndShowWarningIfNeeded(long row, const VTResponse& response)
{
    if (IsChecked(row)) return false;
    const std::uint32_t conflict = GetFirstResponseConflict(row, response);
    // A result at or past the list's size means no conflicting row was found.
    if (!m_Responses || conflict >= m_Responses->Size()) return false;
    const VTResponse* other = ResponseAt(long(conflict));
    if (!other) return false;
    VTPlugIn* plugin = VTPlugIn::GetPlugInPtrByID_CanReturnNULL_ParticularlyWithFlexibleInput(other->GetPlugInID());
    // Names the conflicting response's plug-in, or the response itself when that plug-in cannot be
    // found.
    const wxString message =
        plugin ? wxString::Format(_("This response couldn't be checked.\nIt conflicts with the responses of %s."),
                                  plugin->GetName())
               : wxString::Format(_("This response couldn't be checked.\nIt conflicts with the response named: %s."),
                                  other->GetName());
    wxMessageBox(message, _("Warning"), wxOK | wxICON_EXCLAMATION, this);
    return true;
}

void VTListCtrlResponses::OnLeftClick(wxMouseEvent& event)
{
    if (!m_Responses || !IsEnabled()) return;  // swallowed: nothing changes, not even the selection
    // Skipped first so that a click outside a row's icon still reaches the base, which selects the
    // row.
    event.Skip();
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    if (flags != wxLIST_HITTEST_ONITEMICON || row == -1) return;
    // From here on the base never toggles the mark itself: this control decides it.
    event.Skip(false);
    SetSelection(int(row));
    ToggleCheck(row);
}

// Links change before the mark, and any early return leaves both the links and the mark as they
// were.
void VTListCtrlResponses::ToggleCheck(long row)
{
    if (!m_Responses || !IsEnabled() || row < 0) return;
    if (size_t(row) >= m_Responses->Size()) {
        wxLogError("The currently-shown list of checkboxes appears to contain more responses than it should.");
        return;
    }
    VTResponse* response = ResponseAt(row);
    if (!response) {
        wxLogError("Item from element list was not of proper response type.");
        return;
    }
    if (ExamineConflictsAndShowWarningIfNeeded(row, *response)) return;
    const bool wasChecked = IsChecked(row);
    // Without an event only the mark and the callback change.
    if (m_Event) {
        if (m_Pool) {
            wxArrayInt selected;
            m_Pool->GetSelections(selected);
            // With a pool the mark speaks of the selected rows; with none selected there is nothing to change.
            if (selected.empty()) return;
            for (int poolRow : selected) {
                // Each selected pool row's user data is the id passed with the basis; for the
                // event itself -1 is passed instead.
                const int id = int(m_Pool->GetUserData(poolRow));
                if (wasChecked)
                    m_Event->RemoveQualifyingCorrectResponse(int(m_Basis), id, response);
                else
                    m_Event->LinkCorrectResponse(int(m_Basis), id, response);
            }
        } else if (wasChecked) {
            m_Event->RemoveQualifyingCorrectResponse(int(m_Basis), -1, response);
        } else {
            m_Event->LinkCorrectResponse(int(m_Basis), -1, response);
        }
    }
    // The new state is the old one flipped, and the callback receives the row and that new state.
    Check(row, !wasChecked);
    if (m_OnMarked) m_OnMarked(row, !wasChecked);
}

}  // namespace Vantrel
