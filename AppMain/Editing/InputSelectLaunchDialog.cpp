/*
 * Lets the user pick an input device for an open experiment and loads it on OK. The helper
 * supplies the choice's entries and its first selection; OnPluginChoice keeps the conflict book's
 * page in step with the selection. OnDone commits the pick unless the experiment is missing or
 * locked, and always ends the dialog with wxID_OK. Escape ends it with wxID_CANCEL and loads
 * nothing.
 */
#include "Editing/InputSelectLaunchDialog.h"

#include "Editing/InputConflictWarning.h"
#include "Editing/InputPluginLaunchDialogHelper.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTExperiment.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(InputSelectLaunchDialog, wxDialog);

wxBEGIN_EVENT_TABLE(InputSelectLaunchDialog, wxDialog)
    EVT_BUTTON(wxID_OK, InputSelectLaunchDialog::OnDone)
    EVT_CHOICE(ID_INPUT_CHOICE, InputSelectLaunchDialog::OnPluginChoice)
    EVT_CHAR_HOOK(InputSelectLaunchDialog::OnCharHook)
wxEND_EVENT_TABLE()

InputSelectLaunchDialog::InputSelectLaunchDialog(bool loadFlag, wxWindow* parent, Vantrel::VTExperiment* experiment,
                                                 int id, const wxString& caption, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : m_PluginChooser(std::make_shared<InputPluginLaunchDialogHelper>()), m_Experiment(experiment), m_LoadFlag(loadFlag)
{
    // Command events from the controls stop at this dialog and do not travel on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style);
    // The entries go in after Create, once the choice control exists; their order must match the
    // helper's selection indexes.
    for (const wxString& entry : m_PluginChooser->GetListOfPluginStrings()) m_InputChoice->Append(entry);
    m_InputChoice->SetSelection(m_PluginChooser->GetInitialSelection());
    wxCommandEvent none;
    // Setting the selection in code sends no choice event, so the handler is run by hand to show
    // the right page from the start.
    OnPluginChoice(none);
}

InputSelectLaunchDialog::~InputSelectLaunchDialog() = default;

void InputSelectLaunchDialog::CreateControls()
{
    // The only button is OK, which the GUI library would otherwise press for
    // Escape and the close box; both leave the experiment as it was.
    SetEscapeId(wxID_NONE);
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    // The whole column is centred with a 10 pixel margin around it.
    top->Add(column, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    column->Add(new wxStaticText(this, wxID_STATIC, _("Please select an input device:")), 0, wxALL, 5);
    m_InputChoice = new wxChoice(this, ID_INPUT_CHOICE, wxDefaultPosition, wxDefaultSize, wxArrayString(), 0,
                                 wxDefaultValidator, "Input Plugin Choice");
    column->Add(m_InputChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    m_ConflictBook =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_CONFLICT_BOOK, wxDefaultPosition, wxDefaultSize, 0, false);
    column->Add(m_ConflictBook, 0, wxGROW, 0);

    auto* calm = new wxPanel(m_ConflictBook, ID_NO_CONFLICT_PAGE, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* calmSizer = new wxBoxSizer(wxVERTICAL);
    calm->SetSizer(calmSizer);
    auto* note = new wxStaticText(calm, wxID_STATIC,
                                  _("An experiment requires at least one input device.  You can change your "
                                    "settings at any time by cliking on Experiment menu and choosing Participant "
                                    "Input."));
    note->SetForegroundColour(wxColour(64, 64, 64));
    note->Wrap(400);
    calmSizer->Add(note, 0, wxALL, 5);
    // Pages are added in ConflictPage order, so PAGE_NO_CONFLICT is this page, index 0.
    m_ConflictBook->AddPage(calm, _("No input devices conflict"), false);

    auto* warning = new wxPanel(m_ConflictBook, ID_CONFLICT_PAGE, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_ConflictPageSizer = new wxBoxSizer(wxHORIZONTAL);
    warning->SetSizer(m_ConflictPageSizer);
    // The text column gets only left and right borders here, and the message no extra alignment.
    m_ConflictText =
        Vantrel::AddInputConflictWarning(warning, m_ConflictPageSizer, ID_MORE_INFORMATION, wxLEFT | wxRIGHT, 0);
    // This page is index 1, PAGE_CONFLICT.
    m_ConflictBook->AddPage(warning, _("We have input devices conflict"), false);

    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    // Enter presses OK.
    ok->SetDefault();
    column->Add(ok, 0, wxALIGN_RIGHT | wxALL, 5);
}

void InputSelectLaunchDialog::OnPluginChoice(wxCommandEvent&)
{
    const std::vector<wxString>& entries = m_PluginChooser->GetListOfPluginStrings();
    // The last entry is the remembered set only when that set has two or more devices, which the
    // next line also checks.
    const bool lastEntry = !entries.empty() && m_InputChoice->GetSelection() == static_cast<int>(entries.size()) - 1;
    const bool conflict = m_PluginChooser->GetNumberOfPluginsInLastKnownConfig() >= 2 && lastEntry &&
                          m_PluginChooser->CheckConflictsForStartupDialog();
    m_ConflictBook->SetSelection(conflict ? PAGE_CONFLICT : PAGE_NO_CONFLICT);
}

void InputSelectLaunchDialog::OnDone(wxCommandEvent& event)
{
    int selection = m_InputChoice->GetSelection();
    // No selection, for example after an initial selection of -1, is logged and replaced by the
    // first entry.
    if (selection == wxNOT_FOUND) {
        wxLogError(_("Unknown selection of input device."));
        selection = 0;
    }
    wxString reason;
    if (!m_Experiment) {
        // Nothing to load into.
    } else if (!m_Experiment->IsLocked(reason)) {
        m_PluginChooser->CommitPluginSelection(selection, m_Experiment, m_LoadFlag);
    } else {
        wxLogError(_("Unable to select the input plugin.  Experiment is locked. %s"), reason);
    }
    // The dialog ends with OK whether or not anything was loaded.
    EndModal(wxID_OK);
    event.Skip();
}

void InputSelectLaunchDialog::OnCharHook(wxKeyEvent& event)
{
    // Escape closes without loading anything.
    if (event.GetKeyCode() == WXK_ESCAPE && IsModal()) {
        EndModal(wxID_CANCEL);
        return;
    }
    // Other keys, and Escape when the dialog is not modal, go on to normal handling.
    event.Skip();
}
