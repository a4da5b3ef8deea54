/*
 * Report-mode list controls built on one base. VTSimpleListView has one full-width column, a
 * number per row and selection helpers, and it can keep a row selected whenever rows exist. The
 * checkable list stores each row's mark only in the row's image index. The colour list adds one
 * swatch image per row. The XRC handler creates any of the three, or fills in an existing
 * instance. It calls InitColumns after Create, which sets up the columns and image lists.
 */
#include "VTPlugInCommon/VTListViews.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>

#include <vector>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(VTSimpleListView, wxListCtrl);
wxIMPLEMENT_DYNAMIC_CLASS(VTListCtrlCheckableSimple, VTSimpleListView);
wxIMPLEMENT_DYNAMIC_CLASS(VTListCtrlColor, VTSimpleListView);
wxIMPLEMENT_DYNAMIC_CLASS(VTListViewXmlHandler, wxXmlResourceHandler);

// ---- VTSimpleListView

VTSimpleListView::VTSimpleListView() { BindEvents(); }

// Report mode is added to any style, since the single column and the row helpers need it.
VTSimpleListView::VTSimpleListView(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT)
{
    BindEvents();
}

// Called from both constructors, so a list default-constructed by the XRC handler and created
// afterwards gets the same handlers.
void VTSimpleListView::BindEvents()
{
    Bind(wxEVT_LIST_ITEM_DESELECTED, &VTSimpleListView::OnItemDeselected, this);
    Bind(wxEVT_SIZE, &VTSimpleListView::OnSize, this);
}

void VTSimpleListView::Clear() { DeleteAllItems(); }

int VTSimpleListView::GetCount() const { return GetItemCount(); }

int VTSimpleListView::GetSelection() const { return int(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)); }

void VTSimpleListView::SetSelection(int row)
{
    // Every other selected row is cleared first, even in multi-selection lists: with rows 1 and 3
    // selected, SetSelection(3) deselects only row 1.
    for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        if (i != row) SetItemState(i, 0, wxLIST_STATE_SELECTED);
    }
    // An out-of-range row, such as -1, stops after the clearing, which leaves nothing selected.
    if (row < 0 || row >= GetItemCount()) return;
    // The focus moves with the selection, so arrow keys continue from this row.
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    EnsureVisible(row);
}

int VTSimpleListView::GetSelections(wxArrayInt& rows) const
{
    rows.clear();
    for (long i = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(int(i));
    return int(rows.size());
}

unsigned long long VTSimpleListView::GetUserData(long row) const
{
    // Out-of-range rows read as 0, the same as a row whose data is 0.
    if (row < 0 || row >= GetItemCount()) return 0;
    return static_cast<unsigned long long>(GetItemData(row));
}

void VTSimpleListView::SetUserData(long row, unsigned long long data)
{
    // The value is stored as wxUIntPtr, so it reads back unchanged only when it fits in a pointer.
    if (row >= 0 && row < GetItemCount()) SetItemPtrData(row, static_cast<wxUIntPtr>(data));
}

void VTSimpleListView::InitColumns()
{
    DeleteAllColumns();
    // One column without a title: a header row would show nothing.
    SetSingleStyle(wxLC_NO_HEADER);
    // At least 50 pixels, so the column still has a width before the control is laid out, when its
    // client width can be 0.
    InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, std::max(50, GetClientSize().x));
}

long VTSimpleListView::AppendWithData(const wxString& text, unsigned long long data)
{
    const long row = InsertItem(GetItemCount(), text);
    SetUserData(row, data);
    OnRowAppended(row);
    // With the rule on, the first row appended to an empty list gets selected; later appends leave
    // the selection where it is.
    if (m_RequireSelection && GetSelection() < 0) SetSelection(int(row));
    return row;
}

long VTSimpleListView::Append(const wxString& text) { return AppendWithData(text, 0); }

void VTSimpleListView::OnRowAppended(long) {}

void VTSimpleListView::SetItemTextAt(long row, const wxString& text)
{
    if (row >= 0 && row < GetItemCount()) SetItemText(row, text);
}

void VTSimpleListView::RequireSelection(bool require)
{
    m_RequireSelection = require;
    // Turning the rule on selects row 0 when rows exist and none is selected; turning it off
    // leaves the selection as it is.
    if (require && GetItemCount() > 0 && GetSelection() < 0) SetSelection(0);
}

int VTSimpleListView::SelectNextItem()
{
    if (GetItemCount() == 0) return -1;
    // With 5 rows: a selection at 2 goes to 3, one at 4 stays at 4, and no selection (-1) goes to
    // 0.
    const int row = std::min(GetItemCount() - 1, GetSelection() + 1);
    SetSelection(row);
    return row;
}

int VTSimpleListView::SelectPreviousItem()
{
    if (GetItemCount() == 0) return -1;
    const int current = GetSelection();
    // No selection or a selection at row 0 both give row 0; otherwise the row above.
    const int row = current < 0 ? 0 : std::max(0, current - 1);
    SetSelection(row);
    return row;
}

void VTSimpleListView::OnItemDeselected(wxListEvent& event)
{
    event.Skip();
    if (!m_RequireSelection) return;
    const long row = event.GetIndex();
    // Reselect once the deselection is over, unless another row took its place.
    CallAfter([this, row] {
        if (GetSelection() < 0 && GetItemCount() > 0) SetSelection(int(std::min<long>(row, GetItemCount() - 1)));
    });
}

void VTSimpleListView::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Exactly as wide as the list: a strip left over would show as a sliver of a header
    // button, narrower than the toolkit can draw one.
    if (GetColumnCount() == 1) SetColumnWidth(0, std::max(50, GetClientSize().x));
}

// ---- VTListCtrlCheckableSimple

wxBEGIN_EVENT_TABLE(VTListCtrlCheckableSimple, VTSimpleListView)
    EVT_LEFT_DOWN(VTListCtrlCheckableSimple::OnLeftDown)
wxEND_EVENT_TABLE()

namespace {
wxBitmap CheckBoxImage(wxWindow* window, bool checked, bool enabled)
{
    // A 16 by 16 bitmap on white with the native check box drawn inside a 1-pixel margin.
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const int flags = (checked ? int(wxCONTROL_CHECKED) : 0) | (enabled ? 0 : int(wxCONTROL_DISABLED));
    wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(1, 1, 14, 14), flags);
    // The bitmap is released from the DC so the image list can take it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
}  // namespace

VTListCtrlCheckableSimple::VTListCtrlCheckableSimple() { BindCheckEvents(); }

VTListCtrlCheckableSimple::VTListCtrlCheckableSimple(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : VTSimpleListView(parent, id, pos, size, style)
{
    BindCheckEvents();
}

void VTListCtrlCheckableSimple::BindCheckEvents()
{
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &VTListCtrlCheckableSimple::OnActivated, this);
    Bind(wxEVT_KEY_DOWN, &VTListCtrlCheckableSimple::OnKeyDown, this);
}

unsigned long long VTListCtrlCheckableSimple::GetUserData(long row) const { return VTSimpleListView::GetUserData(row); }

// The order of the Add calls fixes the image indices that Check and IsChecked compute.
// AssignImageList hands ownership to the control, and calling InitColumns again replaces the list.
void VTListCtrlCheckableSimple::InitColumns()
{
    VTSimpleListView::InitColumns();
    auto* images = new wxImageList(16, 16, true, 4);
    images->Add(CheckBoxImage(this, false, true));
    images->Add(CheckBoxImage(this, true, true));
    images->Add(CheckBoxImage(this, false, false));
    images->Add(CheckBoxImage(this, true, false));
    AssignImageList(images, wxIMAGE_LIST_SMALL);
}

// Each new row starts unchecked, drawn greyed when checks are disabled.
void VTListCtrlCheckableSimple::OnRowAppended(long row) { Check(row, false); }

void VTListCtrlCheckableSimple::Check(long row, bool checked)
{
    if (row < 0 || row >= GetItemCount()) return;
    // The image is the mark plus 2 when checks are disabled: checked with checks disabled gives 3.
    SetItemImage(row, (checked ? 1 : 0) + (m_ChecksEnabled ? 0 : 2));
}

void VTListCtrlCheckableSimple::EnableChecks(bool enable)
{
    if (enable == m_ChecksEnabled) return;
    std::vector<bool> marks;
    // The marks are read from the images before the flag changes, then each row is redrawn with
    // the same mark and the new greyed state.
    for (long row = 0; row < GetItemCount(); ++row) marks.push_back(IsChecked(row));
    m_ChecksEnabled = enable;
    for (long row = 0; row < GetItemCount(); ++row) Check(row, marks[size_t(row)]);
}

bool VTListCtrlCheckableSimple::IsChecked(long row) const
{
    if (row < 0 || row >= GetItemCount()) return false;
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    if (!GetItem(item)) return false;
    // The mark lives only in the image index; any other image, or none, reads as unchecked.
    return item.GetImage() == 1 || item.GetImage() == 3;
}

void VTListCtrlCheckableSimple::SetLeftClickObservers(boost::function<void(long, bool)> checkToggled,
                                                      boost::function<void(long)> doubleClick)
{
    m_CheckObserver = checkToggled;
    m_DoubleClickObserver = doubleClick;
}

void VTListCtrlCheckableSimple::OnLeftDown(wxMouseEvent& event)
{
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    // Only a click on the icon, while the control and its checks are enabled, toggles; any other
    // click is left to the usual handling.
    if (row == wxNOT_FOUND || !(flags & wxLIST_HITTEST_ONITEMICON) || !IsEnabled() || !m_ChecksEnabled) {
        event.Skip();
        return;
    }
    ToggleCheck(row);
    // The toggle runs on button-down, before the list's own handling selects the row.
    event.Skip();  // the row is selected as usual
}

void VTListCtrlCheckableSimple::ToggleCheck(long row)
{
    const bool checked = !IsChecked(row);
    Check(row, checked);
    if (m_CheckObserver) m_CheckObserver(row, checked);
}

void VTListCtrlCheckableSimple::OnKeyDown(wxKeyEvent& event)
{
    // Other keys, Space with modifiers, and Space in a disabled control are left to the list.
    if (event.GetKeyCode() != WXK_SPACE || event.HasAnyModifiers() || !IsEnabled()) {
        event.Skip();
        return;
    }
    if (!m_ChecksEnabled) return;  // consumed: Space must not activate the row either
    wxArrayInt rows;
    // With nothing selected but row 2 focused, only row 2 toggles; with no focused row nothing
    // toggles, yet Space is still consumed.
    if (GetSelections(rows) == 0) {
        const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        if (focused != -1) rows.push_back(int(focused));
    }
    for (int row : rows) ToggleCheck(row);
    // Consumed: the list's own Space (activating the row) does not follow.
}

void VTListCtrlCheckableSimple::OnActivated(wxListEvent& event)
{
    // A list whose rows open takes their activation: a dialog's Return then stays with
    // the row it opened instead of going on to the default button (VTDialogReturnKey).
    if (!m_DoubleClickObserver) {
        event.Skip();
        return;
    }
    m_DoubleClickObserver(event.GetIndex());
}

// ---- VTListCtrlColor

void VTListCtrlColor::InitColumns()
{
    VTSimpleListView::InitColumns();
    // The image list starts empty and grows by one swatch for each appended colour; a later call
    // replaces it with an empty one.
    AssignImageList(new wxImageList(16, 16, true), wxIMAGE_LIST_SMALL);
}

long VTListCtrlColor::AppendColor(const wxString& name, const wxColour& colour)
{
    wxImageList* images = GetImageList(wxIMAGE_LIST_SMALL);
    // AppendColor also works before InitColumns, which it then runs itself, resetting the columns
    // as well.
    if (!images) {
        InitColumns();
        images = GetImageList(wxIMAGE_LIST_SMALL);
    }
    wxBitmap swatch(16, 16);
    {
        wxMemoryDC dc(swatch);
        dc.SetBackground(wxBrush(colour));
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // A black border outlines the swatch, so white and pale colours stay visible.
        dc.DrawRectangle(0, 0, 16, 16);
    }
    const int image = images->Add(swatch);
    // Each row gets its own new image index, equal to the number of swatches added before it.
    const long row = InsertItem(GetItemCount(), name, image);
    return row;
}

// ---- XRC

VTListViewXmlHandler::VTListViewXmlHandler()
{
    XRC_ADD_STYLE(wxLC_REPORT);
    XRC_ADD_STYLE(wxLC_SINGLE_SEL);
    XRC_ADD_STYLE(wxLC_NO_HEADER);
    XRC_ADD_STYLE(wxLC_HRULES);
    XRC_ADD_STYLE(wxLC_VRULES);
    // Adds the general window styles on top of the list styles XRC may name.
    AddWindowStyles();
}

bool VTListViewXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsOfClass(node, "Vantrel::VTSimpleListView") || IsOfClass(node, "VTSimpleListView") ||
           IsOfClass(node, "Vantrel::VTListCtrlCheckableSimple") || IsOfClass(node, "VTListCtrlCheckableSimple") ||
           IsOfClass(node, "Vantrel::VTListCtrlColor") || IsOfClass(node, "VTListCtrlColor");
}

wxObject* VTListViewXmlHandler::DoCreateResource()
{
    // "Vantrel::VTListCtrlColor" becomes "VTListCtrlColor", so both spellings accepted by
    // CanHandle create the same class.
    const wxString cls = m_class.AfterLast(':');
    VTSimpleListView* list = nullptr;
    // An instance given through subclass= or by the caller is used as it is; if it does not derive
    // from VTSimpleListView the handler returns null.
    if (m_instance) {
        list = wxDynamicCast(m_instance, VTSimpleListView);
    } else if (cls == "VTListCtrlCheckableSimple") {
        list = new VTListCtrlCheckableSimple;
    } else if (cls == "VTListCtrlColor") {
        list = new VTListCtrlColor;
    } else {
        list = new VTSimpleListView;
    }
    if (!list) return nullptr;
    // Without a style attribute the list is single-selection; report mode is added in every case.
    list->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(),
                 GetStyle("style", wxLC_REPORT | wxLC_SINGLE_SEL) | wxLC_REPORT, wxDefaultValidator, GetName());
    SetupWindow(list);
    // Columns are set up after creation and SetupWindow, so the column width comes from the
    // created size.
    list->InitColumns();
    return list;
}

}  // namespace Vantrel
