/*
 * Runs the start-up dialog in which the user starts a new experiment with a chosen input device,
 * or opens one: one of up to four recent files, or a file picked in a chooser. The constructor
 * binds the choice handlers, creates the window, then fills the device list and the recent entries
 * from the plug-in helper and the document manager's history. A choice handler only records the
 * choice in m_NewExperiment or m_ChosenPath, blocks further events and ends the modal loop with
 * wxID_OK. CarryOutUserRequest then acts on what was recorded: it opens the file, creates a new
 * experiment and commits the device to it, or does nothing.
 */
#include "Editing/ExperimentSelectLaunchDialog.h"

#include "Editing/InputConflictWarning.h"
#include "Editing/InputPluginLaunchDialogHelper.h"
#include "Editing/PanelWithHoverActions.h"

#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <VTCore/VTExperiment.h>

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The system's GUI font at `factor` times its size, same family, style, weight and face.
wxFont ScaledHeadingFont(double factor)
{
    const wxFont base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The underline flag is always off, whatever the system font sets.
    return wxFont(static_cast<int>(base.GetPointSize() * factor), base.GetFamily(), base.GetStyle(), base.GetWeight(),
                  false, base.GetFaceName());
}

wxString ShortenedName(const wxString& name)
{
    const size_t limit = ExperimentSelectLaunchDialog::MAX_LENGTH_OF_FILE_OR_FOLDER_NAME;
    // A name longer than the limit keeps only its first limit characters and gains "..."; a name
    // at the limit or shorter is returned unchanged.
    return name.length() > limit ? wxString::Format("%s...", name.Left(limit)) : name;
}

// Index i matches m_RecentPanels[i], history entry i, bitmap number i + 1 and the keys '1' + i and
// numpad 1 + i.
const int kRecentIds[4] = {ExperimentSelectLaunchDialog::ID_RECENT_1, ExperimentSelectLaunchDialog::ID_RECENT_2,
                           ExperimentSelectLaunchDialog::ID_RECENT_3, ExperimentSelectLaunchDialog::ID_RECENT_4};

// Where the dialog waits, out of sight, while the file chooser is open: hiding
// a modal dialog would end its modal loop here.
const wxPoint kOffScreen(-20000, -20000);

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ExperimentSelectLaunchDialog, wxDialog);

// Only the device choice is in the table; the buttons, panels and keys are bound in the
// constructor.
wxBEGIN_EVENT_TABLE(ExperimentSelectLaunchDialog, wxDialog)
    EVT_CHOICE(ID_INPUT_CHOICE, ExperimentSelectLaunchDialog::OnSelectInput)
wxEND_EVENT_TABLE()

ExperimentSelectLaunchDialog::ExperimentSelectLaunchDialog(wxWindow* parent, wxDocManager* manager, int id,
                                                           const wxString& caption, const wxPoint& pos,
                                                           const wxSize& size, long style)
    : m_DocManager(manager), m_PluginChooser(std::make_shared<InputPluginLaunchDialogHelper>())
{
    // Each choice comes as a click on its button or entry, or as the menu command
    // of its key (the accelerators set in FillFromPluginsAndHistory).
    for (const auto& type : {wxEVT_BUTTON, wxEVT_MENU}) {
        Bind(type, &ExperimentSelectLaunchDialog::OnNewExperiment, this, ID_NEW_EXPERIMENT);
        Bind(type, &ExperimentSelectLaunchDialog::OnOpenExperiment, this, ID_OPEN_FILE);
        for (int recent : kRecentIds) Bind(type, &ExperimentSelectLaunchDialog::OnRecentExperiment, this, recent);
    }
    // The dialog has no Cancel button for the GUI library to press on Escape: Escape
    // closes it as its close box does, with no choice made.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Only a bare Escape closes the dialog; with any modifier held, or for any other key, the
        // event moves on to normal handling.
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            Close();
        else
            event.Skip();
    });
    // Command events from the dialog's children stop at the dialog and do not spread to its
    // parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style);
    FillFromPluginsAndHistory();
}

ExperimentSelectLaunchDialog::~ExperimentSelectLaunchDialog() = default;

void ExperimentSelectLaunchDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* main = new wxPanel(this, ID_MAIN_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    top->Add(main, 1, wxGROW, 0);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    main->SetSizer(mainSizer);

    auto* title = new wxStaticText(main, wxID_STATIC, _("Welcome to Vantrel 6"));
    title->SetForegroundColour(wxColour(0, 0, 215));
    title->SetFont(ScaledHeadingFont(2.0));
    mainSizer->Add(title, 0, wxALL, 15);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(columns, 1, wxGROW | wxALL, 5);

    // Left column: a new experiment and its input device.
    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 0, wxALL, 5);
    auto* startNew = new wxStaticText(main, wxID_STATIC, _("Start New"));
    startNew->SetFont(ScaledHeadingFont(1.8));
    left->Add(startNew, 0, wxALL, 5);
    left->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    left->Add(new wxStaticText(main, wxID_STATIC, _("Using input device:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    m_InputChoice = new wxChoice(main, ID_INPUT_CHOICE, wxDefaultPosition, wxDefaultSize, wxArrayString(), 0,
                                 wxDefaultValidator, "Input Plugin Choice");
    left->Add(m_InputChoice, 0, wxALL, 3);
    left->Add(5, 5, 0, wxALL, 5);

    m_ConflictPanel =
        new wxPanel(main, ID_CONFLICT_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    left->Add(m_ConflictPanel, 1, wxGROW | wxTOP | wxBOTTOM, 5);
    m_ConflictSizer = new wxBoxSizer(wxHORIZONTAL);
    m_ConflictPanel->SetSizer(m_ConflictSizer);
    m_ConflictText = Vantrel::AddInputConflictWarning(m_ConflictPanel, m_ConflictSizer, ID_MORE_INFORMATION, wxALL,
                                                      wxALIGN_CENTER_HORIZONTAL);

    left->Add(5, 5, 0, wxALL, 5);
    auto* newExperiment = new wxButton(main, ID_NEW_EXPERIMENT, _("Start New Experiment"));
    newExperiment->SetDefault();
    left->Add(newExperiment, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    left->Add(5, 5, 0, wxALL, 5);

    // A one-pixel grey line between the columns.
    auto* separator = new wxPanel(main, ID_SEPARATOR, wxDefaultPosition, wxSize(1, -1), 0);
    separator->SetBackgroundColour(wxColour(128, 128, 128));
    columns->Add(separator, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    auto* separatorSizer = new wxBoxSizer(wxVERTICAL);
    separator->SetSizer(separatorSizer);
    separatorSizer->Add(1, 5, 0, 0, 0);

    // Right column: recent files and the file chooser.
    m_RecentColumnSizer = new wxBoxSizer(wxVERTICAL);
    columns->Add(m_RecentColumnSizer, 0, wxGROW | wxALL, 5);
    auto* openHeading = new wxStaticText(main, wxID_STATIC, _("Or Open Experiment"));
    openHeading->SetFont(ScaledHeadingFont(1.8));
    m_RecentColumnSizer->Add(openHeading, 0, wxALL, 5);
    m_RecentColumnSizer->Add(5, 10, 0, 0, 0);
    // All four recent panels are always created; FillFromPluginsAndHistory hides the ones the
    // history cannot fill.
    for (int i = 0; i < 4; ++i) {
        m_RecentPanels[i] =
            new PanelWithHoverActions(main, kRecentIds[i], wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        m_RecentColumnSizer->Add(m_RecentPanels[i], 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    }
    m_RecentColumnSizer->Add(5, 5, 0, wxALL, 5);
    m_OpenFilePanel = new PanelWithHoverActions(main, ID_OPEN_FILE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_RecentColumnSizer->Add(m_OpenFilePanel, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    m_RecentColumnSizer->Add(5, 5, 0, wxALL, 5);
}

void ExperimentSelectLaunchDialog::FillFromPluginsAndHistory()
{
    for (const wxString& entry : m_PluginChooser->GetListOfPluginStrings()) m_InputChoice->Append(entry);
    m_InputChoice->SetSelection(m_PluginChooser->GetInitialSelection());
    wxCommandEvent none;
    // Called directly with a dummy event, so the conflict panel matches the first selection before
    // the dialog is sized.
    OnSelectInput(none);

    for (PanelWithHoverActions* panel : m_RecentPanels) panel->Hide();
    // A missing document manager counts as an empty history, so no recent panel is shown.
    const size_t history = m_DocManager ? m_DocManager->GetHistoryFilesCount() : 0;
    for (size_t i = 0; i < 4 && i < history; ++i)
        SetUpRecentPanel(m_RecentPanels[i], m_DocManager->GetHistoryFile(i), static_cast<unsigned int>(i + 1));

    m_OpenFilePanel->SetTextLabelsAndTooltip("Choose experiment file to open...", wxString(), wxString());
    // Number 5 comes after the four recent panels, which use numbers 1 to 4.
    m_OpenFilePanel->SetBitmapsAccordingToFileNumber(5);

    // The dialog is fitted before FitWithinScreenWidth, which measures the fitted width against
    // the screen.
    GetSizer()->SetSizeHints(this);
    Fit();
    FitWithinScreenWidth();
    m_RecentColumnSizer->Layout();

    // Keys reach the menu-command handlers bound at construction: digits for the recent
    // files, n for a new experiment, o for the file chooser. Key events carry
    // letters in upper case, so the letters are entered that way.
    wxAcceleratorEntry keys[10];
    // The top-row digits and the numpad digits both send the same recent-file command.
    for (int i = 0; i < 4; ++i) {
        keys[i].Set(wxACCEL_NORMAL, '1' + i, kRecentIds[i]);
        keys[4 + i].Set(wxACCEL_NORMAL, WXK_NUMPAD1 + i, kRecentIds[i]);
    }
    keys[8].Set(wxACCEL_NORMAL, 'N', ID_NEW_EXPERIMENT);
    keys[9].Set(wxACCEL_NORMAL, 'O', ID_OPEN_FILE);
    SetAcceleratorTable(wxAcceleratorTable(10, keys));
}

void ExperimentSelectLaunchDialog::SetUpRecentPanel(PanelWithHoverActions* panel, const wxString& historyEntry,
                                                    unsigned int number)
{
    const wxFileName file(historyEntry);
    // The panel shows the shortened file name and a shortened folder line, and its tooltip holds
    // the full history entry.
    panel->SetTextLabelsAndTooltip(ShortenedName(file.GetFullName()), GenerateFilepathString(file), historyEntry);
    panel->SetBitmapsAccordingToFileNumber(number);
    panel->Show();
}

void ExperimentSelectLaunchDialog::FitWithinScreenWidth()
{
    // Long names make the recent entries, and with them the dialog, wider than the
    // screen: the widest lines give up the width that is too much.
    const int overflow = GetSize().x - wxDisplay(static_cast<const wxWindow*>(this)).GetClientArea().width;
    if (overflow <= 0) return;
    int widest = 0;
    for (PanelWithHoverActions* panel : m_RecentPanels)
        if (panel->IsShown()) widest = std::max(widest, panel->GetTextWidth());
    for (PanelWithHoverActions* panel : m_RecentPanels)
        if (panel->IsShown()) panel->LimitTextWidth(widest - overflow);
    GetSizer()->SetSizeHints(this);
    Fit();
}

wxString ExperimentSelectLaunchDialog::GenerateFilepathString(const wxFileName& file)
{
    // Folders are added from the innermost outward, each with a separator before it; once the text
    // is longer than 30 characters the remaining folders are dropped and "..." is put in front.
    wxArrayString folders = file.GetDirs();
    const wxString separator(wxFileName::GetPathSeparator());
    wxString result;
    bool shortened = false;
    while (!folders.empty()) {
        if (result.length() > 30) {
            result = "..." + result;
            shortened = true;
            break;
        }
        result = separator + ShortenedName(folders.Last()) + result;
        folders.RemoveAt(folders.size() - 1);
    }
    // Every added folder starts with a separator, so this only applies when there are no folders:
    // a file directly under the root gives "/", which is shown as In "/".
    if (!shortened && !result.StartsWith(separator) && file.GetFullPath().StartsWith(separator))
        result = separator + result;
    return wxString::Format("In \"%s\"", result);
}

void ExperimentSelectLaunchDialog::OnSelectInput(wxCommandEvent&)
{
    const unsigned int remembered = m_PluginChooser->GetNumberOfPluginsInLastKnownConfig();
    const std::vector<wxString>& entries = m_PluginChooser->GetListOfPluginStrings();
    const int selection = m_InputChoice->GetSelection();
    // The warning needs all three: at least two devices in the remembered set, the last list entry
    // selected, and a conflict reported by the helper.
    const bool lastEntry = !entries.empty() && selection == static_cast<int>(entries.size()) - 1;
    if (remembered >= 2 && lastEntry && m_PluginChooser->CheckConflictsForStartupDialog()) {
        const wxString text = wxString::Format(
            "These %d input devices may conflict. Go to Participant Input to modify the settings.", remembered);
        Orbisk::HelperFunctionChangeStaticTextIfNew(m_ConflictText, m_ConflictSizer, nullptr, text,
                                                    GetTextExtent(entries.back()).GetWidth());
        m_ConflictPanel->Show();
    } else {
        m_ConflictPanel->Hide();
    }
    // Calls made before the window has a sizer skip the resizing.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
}

void ExperimentSelectLaunchDialog::FlashRecentFileButtonDueToKeyPress(PanelWithHoverActions* panel)
{
    // The panel shows its hover look for 250 ms and then there is a 50 ms pause, so a choice made
    // by key gives the same feedback as pointing at the panel.
    panel->OverrideHoverState(true);
    wxMilliSleep(250);
    panel->OverrideHoverState(false);
    wxMilliSleep(50);
}

void ExperimentSelectLaunchDialog::EndWithChoiceMade()
{
    // The new blocker stops every event to the dialog from here on, so a second click or key press
    // cannot record another choice while the modal loop ends.
    m_EventBlocker.reset();  // blockers come off the window in the order they went on
    m_EventBlocker = std::make_unique<wxEventBlocker>(this);
    EndModal(wxID_OK);
}

void ExperimentSelectLaunchDialog::OnNewExperiment(wxCommandEvent&)
{
    m_NewExperiment = true;
    EndWithChoiceMade();
}

void ExperimentSelectLaunchDialog::OnOpenExperiment(wxCommandEvent&)
{
    FlashRecentFileButtonDueToKeyPress(m_OpenFilePanel);
    const wxPoint position = GetPosition();
    Move(kOffScreen);
    wxFileDialog chooser(GetParent(), _("Select an experiment"), wxString(), wxString(),
                         _("Vantrel Experiment (*.vt4, *.vt5, *.vt6)|*.vt4;*.vt5;*.vt6|All Files (*.*)|*.*||"),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // A cancelled chooser leaves m_ChosenPath empty, and the dialog still ends;
    // CarryOutUserRequest then does nothing.
    if (chooser.ShowModal() == wxID_OK) m_ChosenPath = chooser.GetPath();
    // The dialog goes back to where it was before it ends.
    Move(position);
    EndWithChoiceMade();
}

void ExperimentSelectLaunchDialog::OnRecentExperiment(wxCommandEvent& event)
{
    // An identifier that matches no recent panel leaves m_ChosenPath as it was, and the dialog
    // still ends.
    for (int i = 0; i < 4; ++i) {
        if (event.GetId() != kRecentIds[i]) continue;
        FlashRecentFileButtonDueToKeyPress(m_RecentPanels[i]);
        m_ChosenPath = m_RecentPanels[i]->GetFullFilenameFromPanel();
    }
    EndWithChoiceMade();
}

void ExperimentSelectLaunchDialog::CarryOutUserRequest()
{
    // With no device selected, an error is logged and the first device is used.
    int selection = m_InputChoice ? m_InputChoice->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND) {
        wxLogError(_("Invalid selection of input device."));
        selection = 0;
    }
    if (!m_DocManager) return;
    if (!m_NewExperiment) {
        if (m_ChosenPath.empty()) return;
        // A recent file may have been moved or deleted since it was listed.
        if (!wxFileName::FileExists(m_ChosenPath)) {
            wxLogError(_("The experiment file \"%s\" no longer exists. It has been removed from the recent files."),
                       m_ChosenPath);
            wxFileHistory* history = m_DocManager->GetFileHistory();
            // Only the first history entry equal to the path is removed.
            for (size_t i = 0; history && i < history->GetCount(); ++i) {
                if (history->GetHistoryFile(i) != m_ChosenPath) continue;
                history->RemoveFileFromHistory(i);
                break;
            }
            return;
        }
        m_DocManager->CreateDocument(m_ChosenPath, wxDOC_SILENT);
        return;
    }
    // Creates a new, empty document; the device is committed only when that document is a
    // VTExperiment.
    wxDocument* document = m_DocManager->CreateDocument(wxString(), wxDOC_NEW);
    if (auto* experiment = wxDynamicCast(document, Vantrel::VTExperiment))
        m_PluginChooser->CommitPluginSelection(selection, experiment, true);
}
