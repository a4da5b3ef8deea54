/*
 * Defines the block twin of the shared frame. It supplies the block's FrameLook and adds the
 * Randomize, Looping and Extra Actions pages between "When to Present" and "Rules". It loads and
 * writes those pages in one fixed order around the frame's own values. The heading's random and
 * looping flags are read from those pages, while its tags flag stays off. A page-changing handler
 * tells the Looping page whether it is the page about to show.
 */
#include "VTEditBlockDlg.h"

#include <BlockTrialDialogs/VTBlockExtraActionsPage.h>
#include <BlockTrialDialogs/VTBlockLoopingPage.h>
#include <BlockTrialDialogs/VTBlockRandomizePage.h>

#include <wx/intl.h>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(VTEditBlockDlg, wxDialog);

const FrameLook& VTEditBlockDlg::Look()
{
    // The values follow FrameLook's field order: the dialog id, the caption, true (the heading
    // counts trials), the kind word, heading kind 0, then the ids from headingId to applyId, the
    // two contexts and the texts. The object is static because the frame keeps a pointer to it.
    static const FrameLook look{10007,
                                wxTRANSLATE("Block Editor"),
                                true,
                                "Block",
                                0,
                                10008,
                                10045,
                                10047,
                                10048,
                                10049,
                                10050,
                                10078,
                                10258,
                                10260,
                                10261,
                                10262,
                                10263,
                                10264,
                                10265,
                                RuleContext::BlockWhen,
                                RuleContext::BlockRules,
                                wxTRANSLATE("Always present this block."),
                                wxTRANSLATE("Present block only if the following criteria "),
                                "block \"%s\""};
    return look;
}

VTEditBlockDlg* VTEditBlockDlg::GetSingletonBlockEditor(VTExperiment* experiment, wxWindow* listWindow, bool isNew,
                                                        bool multiInsert, bool preCreateOnly)
{
    // One block editor per process, made on first need and reused with a fresh working copy
    // afterwards.
    return SingletonEditor<VTEditBlockDlg>(experiment, listWindow, isNew, multiInsert, preCreateOnly);
}

void VTEditBlockDlg::ConnectPages()
{
    // The empty tags query leaves the heading's tags flag off. The lambdas use pages that already
    // exist, because Build calls AddPages (through the frame) before ConnectPages.
    m_Frame.SetFlagFunctors([this] { return m_RandomizePage->RandomizesTrials(); },
                            [this] { return m_LoopingPage->HasLooping(); }, {});
    m_Frame.m_Notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &VTEditBlockDlg::OnNotebookPageChanging, this);
    // "When to Present" shows first.
    m_LoopingPage->SetCountSelectsNTimes(false);
}

void VTEditBlockDlg::AddPages(wxNotebook* book)
{
    // PagesExperiment() is null for an editor made for run-time creation, so the Randomize page
    // may receive no experiment.
    m_RandomizePage = new VTBlockRandomizePage(book, PagesExperiment());
    book->AddPage(m_RandomizePage, _("Randomize"));
    m_LoopingPage = new VTBlockLoopingPage(book);
    book->AddPage(m_LoopingPage, _("Looping"));
    m_ExtraActionsPage = new VTBlockExtraActionsPage(book);
    book->AddPage(m_ExtraActionsPage, _("Extra Actions"));
}

// Skip lets the page change go ahead. The event's selection is the page about to show. Example:
// turning to "Looping" passes true, and any other page, or wxNOT_FOUND, passes false.
void VTEditBlockDlg::OnNotebookPageChanging(wxBookCtrlEvent& event)
{
    event.Skip();
    const int selection = event.GetSelection();
    m_LoopingPage->SetCountSelectsNTimes(selection != wxNOT_FOUND &&
                                         m_Frame.m_Notebook->GetPage(size_t(selection)) == m_LoopingPage);
}

void VTEditBlockDlg::LoadPages(VTBlock& block)
{
    // The order here (Extra Actions, Randomize, Looping) matches WritePages.
    m_ExtraActionsPage->LoadFrom(block);
    m_RandomizePage->LoadFrom(block);
    m_LoopingPage->LoadFrom(block);
}

wxString VTEditBlockDlg::ProblemWithPages(wxWindow*& field) const
{
    // Only the Extra Actions page can refuse its values; Randomize and Looping are always written.
    return m_ExtraActionsPage->ProblemWithValues(field);
}

void VTEditBlockDlg::WritePages(VTBlock& block)
{
    m_ExtraActionsPage->WriteTo(block);
    m_RandomizePage->WriteTo(block);
    m_LoopingPage->WriteTo(block);
}

// Returns the Randomize page's own list, so it is valid only while that page exists and is
// refilled on each load.
const wxArrayString& VTEditBlockDlg::ListAccessConflicts() const { return m_RandomizePage->GetConflictingTrials(); }

void VTEditBlockDlg::OnPseudoDestroy()
{
    // The null check covers an editor made by the default constructor, whose pages were never
    // built; conflicts are forgotten before the frame's reset.
    if (m_RandomizePage) m_RandomizePage->ForgetConflictingTrials();
    BlockTrialEditorFrame<VTBlock>::OnPseudoDestroy();
}

}  // namespace Vantrel
