#include "UserInterface/OrbiskChoiceBookWithHiddenCtrl.h"

#include "UserInterface/OrbiskHiddenChoiceControl.h"

#include <wx/arrstr.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/validate.h>

namespace Orbisk {

namespace {

// Windows that only hold others: panels and books.
bool IsHolder(const wxWindow* window)
{
    return dynamic_cast<const wxPanel*>(window) || dynamic_cast<const wxBookCtrlBase*>(window);
}

// The first shown and enabled control inside `window`, depth first, that takes
// the focus; holders are looked into, never taken.
wxWindow* FirstControlTakingFocus(wxWindow* window)
{
    if (!window) return nullptr;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled() || child->IsTopLevel()) continue;
        if (IsHolder(child)) {
            if (wxWindow* found = FirstControlTakingFocus(child)) return found;
        } else if (child->AcceptsFocus()) {
            return child;
        }
    }
    return nullptr;
}

// Plain panels in and under `window` stop taking the focus themselves; the
// controls on them still do.
void ClearEmptyStops(wxWindow& window)
{
    if (window.GetClassInfo() == wxCLASSINFO(wxPanel)) window.SetCanFocus(false);
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel()) ClearEmptyStops(*child);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(OrbiskChoiceBookWithHiddenCtrl, wxChoicebook);

wxBEGIN_EVENT_TABLE(OrbiskChoiceBookWithHiddenCtrl, wxChoicebook)
    EVT_SET_FOCUS(OrbiskChoiceBookWithHiddenCtrl::OnWindowSetFocus)
    EVT_KILL_FOCUS(OrbiskChoiceBookWithHiddenCtrl::OnWindowKillFocus)
wxEND_EVENT_TABLE()

OrbiskChoiceBookWithHiddenCtrl::OrbiskChoiceBookWithHiddenCtrl() { Init(); }

OrbiskChoiceBookWithHiddenCtrl::OrbiskChoiceBookWithHiddenCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                               const wxSize& size, long style, bool)
{
    Init();
    Create(parent, id, pos, size, style);
}

OrbiskChoiceBookWithHiddenCtrl::~OrbiskChoiceBookWithHiddenCtrl() = default;

bool OrbiskChoiceBookWithHiddenCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                            long style)
{
    SetInternalBorder(0);
    // The frame that wxChoicebook::Create builds, around the hidden selector instead
    // of a native choice that ConcealChoiceControl would only replace: making and
    // destroying that one costs as much as a button.
    if ((style & wxBK_ALIGN_MASK) == wxBK_DEFAULT) style |= wxBK_TOP;
    style = (style & ~wxBORDER_MASK) | wxBORDER_NONE;
    wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, wxEmptyString);
    SetCanFocus(false);
    ConcealChoiceControl();
    auto* mainSizer = new wxBoxSizer(IsVertical() ? wxVERTICAL : wxHORIZONTAL);
    if ((style & wxBK_RIGHT) || (style & wxBK_BOTTOM)) mainSizer->Add(0, 0, 1, wxEXPAND, 0);
    // The selector takes no room, so the control sizer stays empty, as after a
    // replacement by ConcealChoiceControl.
    m_controlSizer = new wxBoxSizer(IsVertical() ? wxHORIZONTAL : wxVERTICAL);
    wxSizerFlags flags;
    if (IsVertical())
        flags.Expand();
    else
        flags.CentreVertical();
    mainSizer->Add(m_controlSizer, flags.Border(wxALL, m_controlMargin));
    SetSizer(mainSizer);
    return true;
}

void OrbiskChoiceBookWithHiddenCtrl::ConcealChoiceControl()
{
    // The base book keeps one selector item per page and selects, renames and
    // deletes them by page index, so a book that already has pages needs their
    // texts in the new selector too. The base reads them from the old selector.
    wxArrayString pageTexts;
    const int selection = GetSelection();
    if (m_bookctrl != nullptr) {
        for (size_t i = 0; i < GetPageCount(); ++i) pageTexts.Add(wxChoicebook::GetPageText(i));
        if (GetControlSizer() != nullptr) GetControlSizer()->Detach(m_bookctrl);
        m_bookctrl->Destroy();
        m_bookctrl = nullptr;
    }
    auto* hidden = new OrbiskHiddenChoiceControl(
        this, wxID_ANY, wxDefaultPosition, wxDefaultSize, static_cast<int>(pageTexts.size()),
        pageTexts.empty() ? nullptr : &pageTexts[0], 0, wxDefaultValidator, wxChoiceNameStr);
    if (selection != wxNOT_FOUND && static_cast<size_t>(selection) < pageTexts.size()) hidden->SetSelection(selection);
    m_bookctrl = hidden;
    hidden->Hide();
    SetCanFocus(false);
    // The base book leaves no room for a hidden selector in its best size but still
    // places the page its internal border below it: a page as high as its text would
    // lose the border's height at the bottom. Without a selector there is nothing to
    // keep apart. A book already laid out places its pages again at once: it keeps
    // its size, so no size event would.
    SetInternalBorder(0);
    InvalidateBestSize();
    if (GetSizer()) DoSize();
}

int OrbiskChoiceBookWithHiddenCtrl::SetSelection(size_t n)
{
    const int previous = GetSelection();
    const int result = wxChoicebook::SetSelection(n);
    if (previous != static_cast<int>(n)) FocusTheNewPage();
    return result;
}

int OrbiskChoiceBookWithHiddenCtrl::ChangeSelection(size_t n)
{
    const int current = GetSelection();
    if (current == static_cast<int>(n)) return current;
    const int result = wxChoicebook::ChangeSelection(n);
    FocusTheNewPage();
    return result;
}

void OrbiskChoiceBookWithHiddenCtrl::FocusTheNewPage()
{
    // A book filled while its window is built, loaded or hidden leaves the focus where
    // that window puts it: moving it would take it from the control the window chose,
    // and a control on a page not yet shown would take the window's keys, which the
    // toolkit then drops.
    if (IsShownOnScreen()) ReturnTheTabFocusToFirstControlOfTheCurrentPanel();
}

int OrbiskChoiceBookWithHiddenCtrl::SetSelection_NoExtraFocusLogic(size_t n) { return wxChoicebook::SetSelection(n); }

void OrbiskChoiceBookWithHiddenCtrl::ReturnTheTabFocusToFirstControlOfTheCurrentPanel()
{
    RecursivelyFindNestedFirstChildForAssigningFocus(GetSelection() != wxNOT_FOUND ? GetCurrentPage() : nullptr);
}

void OrbiskChoiceBookWithHiddenCtrl::RecursivelyFindNestedFirstChildForAssigningFocus(wxWindow* window)
{
    if (wxWindow* control = FirstControlTakingFocus(window)) control->SetFocus();
}

void OrbiskChoiceBookWithHiddenCtrl::SetFocus() { ReturnTheTabFocusToFirstControlOfTheCurrentPanel(); }

bool OrbiskChoiceBookWithHiddenCtrl::InsertPage(size_t n, wxWindow* page, const wxString& text, bool select,
                                                int imageId)
{
    // A plain panel takes the focus itself while it holds no control that does: a
    // page (or a panel on it) of pictures or texts would be a stop with nothing to work.
    SetCanFocus(false);
    if (page) ClearEmptyStops(*page);
    return wxChoicebook::InsertPage(n, page, text, select, imageId);
}

void OrbiskChoiceBookWithHiddenCtrl::OnWindowSetFocus(wxFocusEvent& event)
{
    event.Skip();
    ReturnTheTabFocusToFirstControlOfTheCurrentPanel();
}

void OrbiskChoiceBookWithHiddenCtrl::OnWindowKillFocus(wxFocusEvent& event) { event.Skip(); }

}  // namespace Orbisk
