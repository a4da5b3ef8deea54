/*
 * Implements the off-screen parent frame. Its constructor brings up Qt before the base frame is
 * built. Its destructor detaches the file history and tells the owning application that the frame
 * is gone. Its handlers serve the About window, the help links and the bar toggles. The About
 * window and the version check share two members, the status label pointer and the checker;
 * whichever of OnAbout and the callback finishes first releases the checker. The static bar
 * helpers work on any frame and do nothing when the bar is already in the state asked for.
 */
#include "VTMainFrame.h"

#include "SimpleWebAnalytics.h"
#include "MainFrameOwner.h"
#include "AboutVantrelPopup.h"
#include "VersionCheck/VTVersionCheckHelper.h"
#include "WebAddresses.h"
#include "UserInterface/UtilityClasses/wxLogHelperFunctions.h"

#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/ProcessServices.h>

#include <wx/menu.h>
#include <wx/stattext.h>

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

namespace Vantrel {

wxBEGIN_EVENT_TABLE(VTMainFrame, wxDocMDIParentFrame)
    EVT_CLOSE(VTMainFrame::OnClose)
wxEND_EVENT_TABLE()

namespace {

// Qt strings, fonts and images are used as soon as the frame exists.
wxDocManager* InitQtFirst(wxDocManager* manager)
{
    InitQt();
    return manager;
}

}  // namespace

// Passing the manager through InitQtFirst runs InitQt inside the base-class initializer, which is
// the only point before the wxDocMDIParentFrame base is constructed.
VTMainFrame::VTMainFrame(wxDocManager* manager)
    : wxDocMDIParentFrame(InitQtFirst(manager), nullptr, wxID_ANY, "Study Station", wxDefaultPosition, wxSize(720, 550),
                          kCreationStyle, wxFrameNameStr)
{
    const wxIcon icon = wxXmlResource::Get()->LoadIcon("icon_app");
    // If the icon resource cannot be loaded, the frame keeps the platform's default icon.
    if (icon.IsOk()) SetIcon(icon);
    // The frame is created with the system menu and only afterwards switched to kShownStyle, which
    // drops it.
    SetWindowStyle(kShownStyle);
    // Document frames are top-level windows of their own on GTK; the parent's
    // client area stays empty and hidden in its 1 by 1 frame.
    if (wxWindow* client = GetClientWindow()) client->Hide();
}

VTMainFrame::~VTMainFrame()
{
    wxMenuBar* menuBar = GetMenuBar();
    // The file history sits on the first menu, so it is detached only while a menu bar with at
    // least one menu and a document manager both still exist.
    if (menuBar && menuBar->GetMenuCount() > 0 && GetDocumentManager())
        GetDocumentManager()->FileHistoryRemoveMenu(menuBar->GetMenu(0));
    // Lets the owning application clear its pointer to this frame before the frame is gone.
    if (m_OwnerApp) m_OwnerApp->OnNotifyFrameIsDestroyedNow();
    m_VersionChecker.reset();
}

void VTMainFrame::OnClose(wxCloseEvent& event) { event.Skip(); }

void VTMainFrame::OnAbout(wxCommandEvent&)
{
    auto* about = new AboutVantrelPopup(this, 10008, _("About Vantrel"), wxDefaultPosition, wxDefaultSize,
                                        wxSIMPLE_BORDER | wxTAB_TRAVERSAL);
    about->m_VersionText->SetLabel("Version 6.5.3\nSeptember 17, 2024 release (build dd34a718)");
    about->m_VersionText->Show();
    about->m_NoticeText->SetLabel(_("Study Station is provided as is, without warranty of any kind."));
    about->m_NoticeText->Show();
    // Kept so that VersionCheckCallback can write the result of the check into the open About
    // window.
    m_AboutStatusText = about->m_StatusText;
    m_VersionChecker = boost::make_shared<VTVersionCheckHelper>();
    // The callback is bound to this frame and can run while ShowModal's own event loop is running.
    m_VersionChecker->GetVersionInfo(
        boost::bind(&VTMainFrame::VersionCheckCallback, this, boost::placeholders::_1, boost::placeholders::_2));
    about->Centre(wxBOTH);
    about->ShowModal();
    // If the callback has already run, it has taken m_VersionChecker and disposed of it; otherwise
    // the checker is disposed of here.
    if (m_VersionChecker) m_VersionChecker->DisposeOfVersionTesterObj();
    m_VersionChecker.reset();
    // Cleared before Destroy, so a callback that ran after this point would skip the label instead
    // of touching a destroyed window.
    m_AboutStatusText = nullptr;
    about->Destroy();
}

void VTMainFrame::VersionCheckCallback(bool success, wxString message)
{
    wxString text = message;
    // On success the checker gets the text to fill in with its out-of-date verdict; on failure the
    // message from the check is shown as it came.
    if (success && m_VersionChecker) m_VersionChecker->IsCurrentAppOutOfDate(&text);
    // An empty text means neither the check nor the checker said anything, so a fallback pointing
    // to the update page is shown instead.
    if (text.empty()) {
        Orbisk::EitherLogVerboseOrLogErrorBasedOnEnvironment(
            "Version update routine produced neither a success message nor an error message.");
        text = wxString("Visit ") + kUpdatePageUrl + " for news.";
    }
    if (m_AboutStatusText) m_AboutStatusText->SetLabel(text);
    // Keeps the checker alive until this callback returns.
    const boost::shared_ptr<VTVersionCheckHelper> checker = std::move(m_VersionChecker);
    // Moving the checker out also leaves m_VersionChecker empty, which tells OnAbout not to
    // dispose of it a second time.
    if (checker) checker->DisposeOfVersionTesterObj();
}

void VTMainFrame::ShowToolbarHere(wxFrame* frame, bool show)
{
    // Returns early when there is no frame or the bar is already in the state asked for; for
    // example, show true with a toolbar already present does nothing.
    if (!frame || (frame->GetToolBar() != nullptr) == show) return;
    if (show) {
        frame->CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT, wxID_ANY, wxToolBarNameStr);
    } else {
        wxToolBar* toolbar = frame->GetToolBar();
        // The toolbar is detached before Destroy, so the frame never refers to a toolbar that is
        // going away.
        frame->SetToolBar(nullptr);
        toolbar->Destroy();
    }
}

void VTMainFrame::ShowStatusBarHere(wxFrame* frame, bool show)
{
    if (!frame || (frame->GetStatusBar() != nullptr) == show) return;
    if (show) {
        frame->CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, wxStatusLineNameStr);
    } else {
        wxStatusBar* statusBar = frame->GetStatusBar();
        // Detach first, so the frame never lays out a bar that is going away.
        frame->SetStatusBar(nullptr);
        statusBar->Destroy();
    }
}

void VTMainFrame::OnShowToolbar(wxCommandEvent& event) { ShowToolbarHere(this, event.IsChecked()); }
void VTMainFrame::OnShowStatusbar(wxCommandEvent& event) { ShowStatusBarHere(this, event.IsChecked()); }
void VTMainFrame::OnUpdateCheckboxToolbar(wxUpdateUIEvent& event) { event.Check(GetToolBar() != nullptr); }
void VTMainFrame::OnUpdateCheckboxStatusbar(wxUpdateUIEvent& event) { event.Check(GetStatusBar() != nullptr); }
// Run is enabled only while at least one experiment is open.
void VTMainFrame::OnUpdateRun(wxUpdateUIEvent& event) { event.Enable(VTExperiment::GetNumOpen() > 0); }
void VTMainFrame::OnUpdateExperimentControlledButtons(wxUpdateUIEvent& event)
{
    // This handler only ever disables; while experiments are open, the event keeps whatever state
    // it already had.
    if (VTExperiment::GetNumOpen() == 0) event.Enable(false);
}
// Each of these links opens in the system's default browser.
void VTMainFrame::OnHelp(wxCommandEvent&) { wxLaunchDefaultBrowser(kOnlineManualUrl); }
void VTMainFrame::OnGoToWeb(wxCommandEvent&) { wxLaunchDefaultBrowser(kHomePageUrl); }
void VTMainFrame::OnGoToWebExperiments(wxCommandEvent&) { wxLaunchDefaultBrowser(kSampleExperimentsUrl); }
void VTMainFrame::OnSendFeedback(wxCommandEvent&) { SimpleWebAnalytics::LaunchWebFeedback(); }
void VTMainFrame::OnUpdateIconSizeIncrease(wxUpdateUIEvent& event) { event.Check(GetStatusBar() != nullptr); }
void VTMainFrame::OnUpdateIconSizeDecrease(wxUpdateUIEvent& event) { event.Check(GetStatusBar() != nullptr); }
void VTMainFrame::OnUpdateIconSizeNormal(wxUpdateUIEvent& event) { event.Check(GetStatusBar() != nullptr); }

}  // namespace Vantrel
