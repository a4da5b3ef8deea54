#pragma once
// The block editor: one per process, reused for every block (see
// SingletonEditorHolder), on the frame it shares with the trial editor.

#include "BlockTrialEditorFrame.h"

#include <VTCore/VTBlock.h>

#include <wx/arrstr.h>

class wxBookCtrlEvent;

namespace Vantrel {

class VTBlockExtraActionsPage;
class VTBlockLoopingPage;
class VTBlockRandomizePage;

class VTEditBlockDlg : public BlockTrialEditorFrame<VTBlock>
{
    wxDECLARE_DYNAMIC_CLASS(VTEditBlockDlg);

public:
    using BlockTrialEditorFrame<VTBlock>::BlockTrialEditorFrame;
    static const FrameLook& Look();

    static VTEditBlockDlg* GetSingletonBlockEditor(VTExperiment* experiment, wxWindow* listWindow, bool isNew,
                                                   bool multiInsert, bool preCreateOnly);

    wxString GetPersistenceName() const override { return "BlockEditDialog"; }
    void OnPseudoDestroy() override;

    // Trials whose list-access randomisation conflicts with the block's; filled on each load.
    const wxArrayString& ListAccessConflicts() const;
    VTBlockRandomizePage* RandomizePage() const { return m_RandomizePage; }
    VTBlockLoopingPage* LoopingPage() const { return m_LoopingPage; }
    VTBlockExtraActionsPage* ExtraActionsPage() const { return m_ExtraActionsPage; }

protected:
    void AddPages(wxNotebook* book) override;
    void ConnectPages() override;
    unsigned ChildCount(const VTBlock& block) const override { return block.GetNumberOfUsedTrials(); }
    void LoadPages(VTBlock& block) override;
    void WritePages(VTBlock& block) override;
    wxString ProblemWithPages(wxWindow*& field) const override;

private:
    // Changing the count selects "N times" only while the Looping page shows, so
    // values loaded into it meanwhile select nothing.
    void OnNotebookPageChanging(wxBookCtrlEvent& event);

    VTBlockRandomizePage* m_RandomizePage = nullptr;
    VTBlockLoopingPage* m_LoopingPage = nullptr;
    VTBlockExtraActionsPage* m_ExtraActionsPage = nullptr;
};

}  // namespace Vantrel
