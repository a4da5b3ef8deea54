#include "WindowLayout.h"

#include <wx/anybutton.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <vector>

namespace TestSupport {

namespace {

wxString Describe(const wxWindow* window)
{
    const wxRect r = window->GetRect();
    wxString label = window->GetLabel();
    label.Replace("\n", " ");
    if (label.length() > 30) label = label.Left(30) + "...";
    return wxString::Format("%s #%d \"%s\" (%d,%d %dx%d)", window->GetClassInfo()->GetClassName(), window->GetId(),
                            label, r.x, r.y, r.width, r.height);
}

bool IsContainer(const wxWindow* window)
{
    return wxDynamicCast(window, wxTopLevelWindow) || wxDynamicCast(window, wxBookCtrlBase) ||
           (wxDynamicCast(window, wxPanel) && !wxDynamicCast(window, wxBookCtrlBase));
}

void Collect(const wxWindow* parent, wxString& faults)
{
    std::vector<const wxWindow*> shown;
    for (const wxWindow* child : parent->GetChildren())
        if (!child->IsTopLevel() && child->IsShown() && !child->GetRect().IsEmpty()) shown.push_back(child);

    const wxRect client(wxPoint(0, 0), parent->GetClientSize());
    for (size_t i = 0; i < shown.size(); ++i) {
        const wxRect r = shown[i]->GetRect();
        if (!client.Contains(r))
            faults << Describe(shown[i]) << " reaches outside " << Describe(parent) << "'s client area " << client.width
                   << "x" << client.height << "\n";
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (wxDynamicCast(shown[i], wxStaticBox) || wxDynamicCast(shown[j], wxStaticBox)) continue;
            if (r.Intersects(shown[j]->GetRect()))
                faults << Describe(shown[i]) << " overlaps " << Describe(shown[j]) << "\n";
        }
        if (IsContainer(shown[i])) Collect(shown[i], faults);
    }
}

// The kinds of control whose text or arrows a size below the best one cuts off.
bool ShowsTextOrArrows(const wxWindow* window)
{
    // C++ casts: wxAnyButton has no class information of its own, so a wx cast to it
    // would take every control for a button.
    return dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxAnyButton*>(window) ||
           dynamic_cast<const wxCheckBox*>(window) || dynamic_cast<const wxRadioButton*>(window) ||
           dynamic_cast<const wxHyperlinkCtrl*>(window) || dynamic_cast<const wxSpinCtrl*>(window) ||
           dynamic_cast<const wxSpinCtrlDouble*>(window);
}

// A button of only a picture, made exactly as large as its picture (the gears and
// menu buttons are made so on purpose): the toolkit's best size adds its padding.
bool IsPictureAtItsOwnSize(const wxWindow* window)
{
    const auto* button = dynamic_cast<const wxBitmapButton*>(window);
    if (!button || !button->GetLabel().empty()) return false;
    const wxBitmap picture = button->GetBitmapLabel();
    return picture.IsOk() && button->GetSize() == picture.GetSize();
}

void CollectCutOff(const wxWindow* parent, wxString& faults)
{
    for (const wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        if (ShowsTextOrArrows(child) && !IsPictureAtItsOwnSize(child)) {
            const wxSize size = child->GetSize();
            const wxSize best = child->GetBestSize();
            if (size.x < best.x || size.y < best.y)
                faults << Describe(child) << " is smaller than its best size " << best.x << "x" << best.y << "\n";
            continue;
        }
        CollectCutOff(child, faults);
    }
}

}  // namespace

wxString CutOffControls(wxWindow* top)
{
    wxString faults;
    if (top) CollectCutOff(top, faults);
    return faults;
}

wxString LayoutFaults(wxWindow* top)
{
    wxString faults;
    if (top) Collect(top, faults);
    return faults;
}

}  // namespace TestSupport
