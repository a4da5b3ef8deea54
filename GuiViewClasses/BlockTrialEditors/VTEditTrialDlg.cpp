/*
 * Supplies the trial-specific parts of the shared block/trial editor frame: a fixed look record,
 * three notebook pages, and the steps that move a VTTrial's settings between those pages and the
 * trial. AddPages creates the list-access and tags pages, and AddPagesAfterRules creates the
 * options page. LoadPages, WritePages, ConnectPages' functors and ProblemWithPages all dereference
 * these page pointers, so both Add methods must have run first. Only the options page takes part
 * in validation.
 */
#include "VTEditTrialDlg.h"

#include <BlockTrialDialogs/VTTrialListAccessPage.h>
#include <BlockTrialDialogs/VTTrialOptionsPage.h>
#include <BlockTrialDialogs/VTTrialTagsPage.h>

#include <wx/intl.h>

namespace Vantrel {

// Registers the class with wxWidgets' run-time type information, naming wxDialog as its base, so
// that it can be created by class name.
wxIMPLEMENT_DYNAMIC_CLASS(VTEditTrialDlg, wxDialog);

const FrameLook& VTEditTrialDlg::Look()
{
    // This is a function-local static, built on the first call and returned by reference, so every
    // caller shares one record. The wxTRANSLATE strings are only marked for extraction here, and
    // the last entry is a format that takes one string.
    static const FrameLook look{10163,
                                wxTRANSLATE("Trial Editor"),
                                false,
                                "Trial",
                                1,
                                wxID_ANY,
                                wxID_ANY,
                                10153,
                                10154,
                                10039,
                                wxID_ANY,
                                10216,
                                wxID_ANY,
                                10313,
                                10314,
                                10315,
                                10316,
                                10317,
                                10418,
                                RuleContext::TrialWhen,
                                RuleContext::TrialRules,
                                wxTRANSLATE("Always present this trial."),
                                wxTRANSLATE("Present trial only if the following criteria "),
                                "trial \"%s\""};
    return look;
}

VTEditTrialDlg* VTEditTrialDlg::GetSingletonEditor(VTExperiment* experiment, wxWindow* listWindow, bool isNew,
                                                   bool multiInsert, bool preCreateOnly)
{
    // Forwards every argument unchanged to SingletonEditor, instantiated for this class.
    return SingletonEditor<VTEditTrialDlg>(experiment, listWindow, isNew, multiInsert, preCreateOnly);
}

// The lambdas capture this and query the pages each time they are called, so the flags follow the
// current control states. All three page pointers must already be set. The middle flag gets an
// empty functor.
void VTEditTrialDlg::ConnectPages()
{
    // Shuffled list items count as random; without them, the trial's own event shuffling.
    m_Frame.SetFlagFunctors(
        [this] { return m_ListAccessPage->ShufflesListItems() || m_OptionsPage->RandomizesEvents(); }, {},
        [this] { return m_TagsPage->HasTags(); });
}

void VTEditTrialDlg::AddPages(wxNotebook* book)
{
    // Each page is created with the notebook as its wx parent, so the notebook's window tree holds
    // it.
    m_ListAccessPage = new VTTrialListAccessPage(book);
    book->AddPage(m_ListAccessPage, _("List Access"));
    m_TagsPage = new VTTrialTagsPage(book, PagesExperiment());
    book->AddPage(m_TagsPage, _("Tags"));
}

void VTEditTrialDlg::AddPagesAfterRules(wxNotebook* book)
{
    // This page is added after the frame's rule pages, so it comes later in the tab order than
    // list access and tags.
    m_OptionsPage = new VTTrialOptionsPage(book, PagesExperiment());
    book->AddPage(m_OptionsPage, _("Options"));
}

void VTEditTrialDlg::LoadPages(VTTrial& trial)
{
    m_ListAccessPage->AssignListAccessGuiControlStatesFromTrial(trial);
    m_TagsPage->LoadFrom(trial);
    m_OptionsPage->LoadFrom(trial);
}

// Only the options page is checked. field is passed straight through for that page to point at the
// offending control.
wxString VTEditTrialDlg::ProblemWithPages(wxWindow*& field) const { return m_OptionsPage->ProblemWithValues(field); }

void VTEditTrialDlg::WritePages(VTTrial& trial)
{
    m_ListAccessPage->PropagateListAccessSettingsOntoTrial(trial);
    m_TagsPage->WriteTo(trial);
    m_OptionsPage->WriteTo(trial);
}

void VTEditTrialDlg::OnPseudoDestroy()
{
    // m_TagsPage is null if the pages were never built. The tags page's code grid is taken down
    // before the base frame's own pseudo-destroy runs.
    if (m_TagsPage) m_TagsPage->TakeDownCodeGrid();
    BlockTrialEditorFrame<VTTrial>::OnPseudoDestroy();
}

}  // namespace Vantrel
