/*
 * Keeps a dialog's rectangle in the application configuration and makes the dialog behave as a
 * child of the window that opened it. Show drives all of it: when showing, it restores the stored
 * geometry, makes OK the default button and, only on the first show, records the opener. When
 * hiding, it stores the geometry while the dialog is still visible and raises the opener once the
 * dialog is gone. VTDialogBase loads its layout from the XRC bundle and keeps the experiment
 * pointer. SelectItemByVTElementPtr finds a control item by its client-data pointer.
 */
#include "persdlg.h"

#include "DialogLayouts.h"

#include <VTPlugInCommon/VTDialogReturnKey.h>
#include <VTPlugInCommon/VTException.h>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/ctrlsub.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

namespace Vantrel {

namespace {

// Returns the global configuration object; when none is set yet, wxConfigBase::Create makes the
// default one, so callers normally get a usable object.
wxConfigBase* Configuration()
{
    wxConfigBase* config = wxConfigBase::Get();
    return config ? config : wxConfigBase::Create();
}

// A rectangle counts as inside only when clipping it to the client display area leaves it
// unchanged. Example: on a 1920-wide area, a rect at x=1800 with width 300 clips to width 120,
// which differs from 300, so the answer is false.
bool InsideDisplay(const wxRect& rect) { return wxGetClientDisplayRect().Intersect(rect) == rect; }

const char* const kX = "window_x";
const char* const kY = "window_y";
const char* const kWidth = "window_width";
const char* const kHeight = "window_height";

}  // namespace

wxDialogPersistentPosition::wxDialogPersistentPosition() { VantrelSDK::LetReturnPressTheDefaultButton(*this); }

wxDialogPersistentPosition::~wxDialogPersistentPosition() = default;

bool wxDialogPersistentPosition::ReadStoredRect(const wxString& persistenceName, wxRect& rect)
{
    wxConfigBase* config = Configuration();
    const wxString group = "/" + persistenceName;
    // With no configuration or no such group, nothing is read and `rect` keeps its old value.
    if (!config || !config->HasGroup(group)) return false;
    // The path changer switches into the group for the reads and restores the previous path when
    // it leaves scope.
    wxConfigPathChanger path(config, group + "/");
    rect = wxRect(int(config->ReadLong(kX, -1)), int(config->ReadLong(kY, -1)), int(config->ReadLong(kWidth, -1)),
                  int(config->ReadLong(kHeight, -1)));
    // Entries that are missing come back as -1, and the whole rectangle must still pass the
    // on-screen test.
    return InsideDisplay(rect);
}

void wxDialogPersistentPosition::RestoreGeometry()
{
    wxRect rect;
    // wxSIZE_AUTO lets wx choose the best size for any dimension that is -1.
    if (ReadStoredRect(GetPersistenceName(), rect)) SetSize(rect, wxSIZE_AUTO);
}

void wxDialogPersistentPosition::StoreGeometry()
{
    wxConfigBase* config = Configuration();
    const wxRect rect = GetRect();
    // An off-screen rectangle is not written, so the last on-screen geometry stays stored.
    if (!config || !InsideDisplay(rect)) return;
    wxConfigPathChanger path(config, "/" + GetPersistenceName() + "/");
    config->Write(kX, rect.x);
    config->Write(kY, rect.y);
    config->Write(kWidth, rect.width);
    config->Write(kHeight, rect.height);
}

void wxDialogPersistentPosition::MakeOKTheDefault()
{
    // A default button that the dialog already has is left as it is.
    if (GetDefaultItem()) return;
    // Resources name it "wxID_OK", which is the stock id; code-built dialogs give it that id.
    auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK));
    // The found button must belong to this top-level window, not to some other top-level window
    // nested under it.
    if (ok && wxGetTopLevelParent(ok) == this) ok->SetDefault();
}

void wxDialogPersistentPosition::RememberOpener()
{
    // The opener is the top-level window of the parent; it falls back to the window holding the
    // focus when the dialog has no parent.
    wxWindow* opener = GetParent() ? wxGetTopLevelParent(GetParent()) : nullptr;
    // A dialog kept for reuse has no parent: it belongs to whoever opened it this time.
    if (!opener) opener = wxGetTopLevelParent(wxWindow::FindFocus());
    // The dialog never records itself as its own opener.
    m_Opener = opener != this ? opener : nullptr;
}

void wxDialogPersistentPosition::ReturnFocusToOpener()
{
    wxWindow* opener = m_Opener.get();
    // The reference is cleared before any checks, so a later hide never raises an outdated opener.
    m_Opener = nullptr;
    // The weak reference reads null once the opener has been destroyed; a window that is being
    // deleted or is not on screen is not raised.
    if (!opener || opener->IsBeingDeleted() || !opener->IsShownOnScreen()) return;
    // Brings it to the front with the keyboard's focus (through the window manager
    // when there is one); it gives the focus back to the control that last had it.
    opener->Raise();
}

bool wxDialogPersistentPosition::Show(bool show)
{
    try {
        // The state is sampled before wxDialog::Show changes it; show and hide each act only on a
        // real transition.
        const bool wasShown = IsShown();
        if (show) {
            RestoreGeometry();
            MakeOKTheDefault();
            // Recorded only on the first show, so showing an already visible dialog again keeps
            // the original opener.
            if (!wasShown) RememberOpener();
        } else if (wasShown) {
            // Stored before hiding, while GetRect still gives the on-screen rectangle.
            StoreGeometry();
        }
        const bool changed = wxDialog::Show(show);
        // The opener is raised only after this dialog is hidden, so the dialog does not take the
        // front position back.
        if (!show && wasShown) ReturnFocusToOpener();
        return changed;
    } catch (const VantrelSDK::VTException& e) {
        // An SDK exception is shown to the user and reported as "not changed".
        e.DisplayErrorMessage();
        return false;
    } catch (...) {
        // Any other exception is logged and flushed right away, so the message appears before the
        // exception is rethrown.
        wxLogError(_("An error occurred.  No further details are available."));
        wxLog::FlushActive();
        throw;
    }
}

VTDialogBase::VTDialogBase(wxWindow* parent, VTExperiment* experiment, const wxString& xrcName)
{
    Create(parent, experiment, xrcName);
}

VTDialogBase::~VTDialogBase() = default;

bool VTDialogBase::Create(wxWindow* parent, VTExperiment* experiment, const wxString& xrcName)
{
    m_Experiment = experiment;
    EnsureDialogLayoutsLoaded();
    // Returns false when the resource `xrcName` cannot be loaded.
    return wxXmlResource::Get()->LoadDialog(this, parent, xrcName);
}

int VTDialogBase::SelectItemByVTElementPtr(wxControlWithItems& control, const Minimal_VTElement* element)
{
    // A control that never got client data holds null in every item.
    const bool hasData = control.HasClientUntypedData();
    for (unsigned i = 0; i < control.GetCount(); ++i) {
        const void* data = hasData ? control.GetClientData(i) : nullptr;
        if (data == element) {
            control.SetSelection(int(i));
            return int(i);
        }
    }
    return -1;
}

}  // namespace Vantrel
