/*
 * Builds the without-replacement page and maps its two choices onto one stored scope: Trial with
 * feedback at "Randomize again" is stored as TrialAndFeedbackRepeat (4), and 4 is shown back as
 * Trial with "Randomize again". The feedback choice is enabled only while the scope choice is on
 * Trial, checked again on every scope change. The checkbox is the variable's flag.
 */
#include "TLSPRandNoRepl.h"

#include "LevelSelectionLayout.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(TLSPRandNoRepl, wxPanel);

wxBEGIN_EVENT_TABLE(TLSPRandNoRepl, wxPanel)
    EVT_CHOICE(TLSPRandNoRepl::ID_SCOPE, TLSPRandNoRepl::OnUpdateReRandomize)
wxEND_EVENT_TABLE()

TLSPRandNoRepl::TLSPRandNoRepl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TLSPRandNoRepl()
{
    Create(parent, id, pos, size, style);
}

void TLSPRandNoRepl::CreateControls()
{
    wxBoxSizer* top = StartPage(ID_DESCRIPTION,
                                _("A level is picked at random. Given enough trials, every\nlevel is picked once "
                                  "before Vantrel will use the same level again."),
                                15);

    auto* grid = new wxFlexGridSizer(0, 2, 5, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Randomize levels before start of:")), 0, wxALIGN_CENTER_VERTICAL);
    m_Scope = new wxChoice(this, ID_SCOPE, wxDefaultPosition, wxDefaultSize, LevelSelectionLayout::ScopeItems());
    // The choice's item index is used directly as the scope number; Trial is preselected, so
    // feedback starts enabled.
    m_Scope->SetSelection(LevelSelection::Trial);
    grid->Add(m_Scope, 0, wxALIGN_CENTER_VERTICAL);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("If trial is repeated due to feedback:")), 0,
              wxALIGN_CENTER_VERTICAL);
    wxArrayString feedbackItems;
    feedbackItems.Add(_("Do not randomize again"));
    feedbackItems.Add(_("Randomize again"));
    m_Feedback = new wxChoice(this, ID_FEEDBACK, wxDefaultPosition, wxDefaultSize, feedbackItems);
    m_Feedback->SetSelection(FeedbackKeep);
    grid->Add(m_Feedback, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // Randomizing again once all were picked is the variable's flag.
    m_Flag = new wxCheckBox(this, ID_RERANDOMIZE, _("Randomize again when all levels have been picked"));
    m_Flag->SetValue(false);
    top->Add(m_Flag, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // Sets the feedback choice's enabled state once for the initial scope.
    EnableFeedbackChoice();
}

void TLSPRandNoRepl::EnableFeedbackChoice() { m_Feedback->Enable(m_Scope->GetSelection() == LevelSelection::Trial); }

void TLSPRandNoRepl::OnUpdateReRandomize(wxCommandEvent& event)
{
    EnableFeedbackChoice();
    // Skip passes the choice event on after the update.
    event.Skip();
}

void TLSPRandNoRepl::ShowScope(int scope)
{
    // Example: stored 4 shows Trial (3), feedback enabled at "Randomize again"; stored 2 shows
    // Block, feedback disabled and reset to "Do not randomize again".
    const bool againOnFeedback = scope == LevelSelection::TrialAndFeedbackRepeat;
    const int shown = againOnFeedback ? int(LevelSelection::Trial) : scope;
    // A scope this page never writes leaves the choice as it is.
    if (shown >= 0 && unsigned(shown) < m_Scope->GetCount()) m_Scope->SetSelection(shown);
    m_Feedback->Enable(scope == LevelSelection::Trial || againOnFeedback);
    m_Feedback->SetSelection(againOnFeedback ? FeedbackRandomizeAgain : FeedbackKeep);
}

int TLSPRandNoRepl::ChosenScope() const
{
    // The feedback choice counts only with Trial; left at "Randomize again" under another scope,
    // it is ignored.
    const int scope = m_Scope->GetSelection();
    if (scope == LevelSelection::Trial && m_Feedback->GetSelection() == FeedbackRandomizeAgain)
        return LevelSelection::TrialAndFeedbackRepeat;
    return scope;
}
