/*
 * Declares the trial editor as a BlockTrialEditorFrame over VTTrial that inherits the frame's
 * constructors and overrides its hooks for building, connecting, loading, checking and writing
 * pages. The three page pointers stay null until AddPages and AddPagesAfterRules run, and the
 * accessors return them as they are.
 */
#pragma once
// The trial editor: one per process, reused for every trial (see
// SingletonEditorHolder), on the frame it shares with the block editor.

#include "BlockTrialEditorFrame.h"

#include <VTCore/VTTrial.h>

namespace Vantrel {

class VTTrialListAccessPage;
class VTTrialOptionsPage;
class VTTrialTagsPage;

class VTEditTrialDlg : public BlockTrialEditorFrame<VTTrial>
{
    wxDECLARE_DYNAMIC_CLASS(VTEditTrialDlg);

public:
    using BlockTrialEditorFrame<VTTrial>::BlockTrialEditorFrame;
    static const FrameLook& Look();

    static VTEditTrialDlg* GetSingletonEditor(VTExperiment* experiment, wxWindow* listWindow, bool isNew,
                                              bool multiInsert, bool preCreateOnly);

    // This fixed key names the editor's stored window settings, so changing it loses what was
    // saved under the old key.
    wxString GetPersistenceName() const override { return "TrialEditDialog"; }
    void OnPseudoDestroy() override;

    VTTrialListAccessPage* ListAccessPage() const { return m_ListAccessPage; }
    VTTrialTagsPage* TagsPage() const { return m_TagsPage; }
    VTTrialOptionsPage* OptionsPage() const { return m_OptionsPage; }

protected:
    void AddPages(wxNotebook* book) override;
    void AddPagesAfterRules(wxNotebook* book) override;
    void ConnectPages() override;
    // The child count reported to the frame is the trial's number of used events, not all of its
    // events.
    unsigned ChildCount(const VTTrial& trial) const override { return trial.GetNumberOfUsedEvents(); }
    void LoadPages(VTTrial& trial) override;
    void WritePages(VTTrial& trial) override;
    wxString ProblemWithPages(wxWindow*& field) const override;

private:
    VTTrialListAccessPage* m_ListAccessPage = nullptr;
    VTTrialTagsPage* m_TagsPage = nullptr;
    VTTrialOptionsPage* m_OptionsPage = nullptr;
};

}  // namespace Vantrel
