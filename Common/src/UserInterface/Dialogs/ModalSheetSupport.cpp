#include "UserInterface/Dialogs/ModalSheetSupport.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/nonownedwnd.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace Orbisk {

namespace {

// Left of and above every display, so no part of the dialog is visible.
wxPoint OffScreenPosition(const wxDialog& dialog)
{
    wxRect all;
    for (unsigned int i = 0; i < wxDisplay::GetCount(); ++i) all.Union(wxDisplay(i).GetGeometry());
    const wxSize size = dialog.GetSize();
    return wxPoint(all.GetLeft() - size.GetWidth() - 1000, all.GetTop() - size.GetHeight() - 1000);
}

// GTK sends every key and click of the program to the modal dialog on top (its grab),
// also those meant for a window shown while the dialog is out of sight: the
// presentation screen would never see its Escape. The dialog lets go while it is
// away. The toolkit's functions are those the GUI library loaded; no toolkit
// headers are needed for two calls.
void SetModalGrab(wxDialog& dialog, bool held)
{
#ifdef __WXGTK__
    using GrabCall = void (*)(void*);
    static const auto add = reinterpret_cast<GrabCall>(dlsym(RTLD_DEFAULT, "gtk_grab_add"));
    static const auto remove = reinterpret_cast<GrabCall>(dlsym(RTLD_DEFAULT, "gtk_grab_remove"));
    void* widget = dialog.GetHandle();
    if (!widget || !add || !remove) return;
    (held ? add : remove)(widget);
#else
    (void)dialog;
    (void)held;
#endif
}

}  // namespace

RAII_TemporaryHidingForOpenModalDialog::RAII_TemporaryHidingForOpenModalDialog(wxDialog* dialog) : dialog_(dialog)
{
    if (!dialog_) return;
    position_ = dialog_->GetPosition();
    dialog_->Move(OffScreenPosition(*dialog_));
    releasedGrab_ = dialog_->IsModal();
    if (releasedGrab_) SetModalGrab(*dialog_, false);
}

RAII_TemporaryHidingForOpenModalDialog::~RAII_TemporaryHidingForOpenModalDialog()
{
    if (!dialog_ || dialog_->IsBeingDeleted()) return;
    if (releasedGrab_ && dialog_->IsModal()) SetModalGrab(*dialog_, true);
    dialog_->Move(position_);
    dialog_->Raise();
    dialog_->SetFocus();
}

bool WindowHasVacancyForNewModalSheet(const wxNonOwnedWindow* window)
{
    if (!window) return false;
    // A sheet shown for any window inside this one (a panel, say) is attached to it.
    for (const wxWindow* topLevel : wxTopLevelWindows) {
        const auto* dialog = wxDynamicCast(topLevel, wxDialog);
        if (!dialog || !dialog->IsShown() || !dialog->IsModal() || !dialog->GetParent()) continue;
        if (wxGetTopLevelParent(dialog->GetParent()) == window) return false;
    }
    return true;
}

}  // namespace Orbisk
