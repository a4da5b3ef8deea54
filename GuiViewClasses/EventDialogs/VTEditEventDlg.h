#pragma once
// The editor of one event: its type with one page per event-type plug-in on the
// Stimulus tab, how it ends and what it records on the Input tab, its correct
// responses and its tags. Every change goes into the working copy of the event;
// OK writes it back in a fixed order. While a preview runs, OK, Cancel and the
// navigation buttons do nothing but say why.

#include "EventInputSettings.h"

#include <DialogClasses/VTEditElementBaseDlgT.h>
#include <VTCore/VTEvent.h>
#include <VTPlugInCommon/VTSdkEventEditing.h>

#include <functional>
#include <memory>
#include <vector>

class BTEDlgHeadingPanelWithNote;
class wxPanel;
class VTPanelSwitcher;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxListEvent;
class wxNotebookEvent;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

namespace VantrelSDK {
class VTSdkEventInstance;
}

namespace Vantrel {

class EventFeedbackPanel;
class VTEventPlugInPage;
class VTListCtrlResponses;
class VTListCtrlCheckableSimple;
class VTPlugIn;
class VTResponse;
class VTSimpleListView;
class VTTagsGrid;

class VTEditEventDlg : public VTEditElementBaseDlgT<VTEvent>
{
public:
    // The notebook's tabs.
    static constexpr int kInputTab = 1;
    static constexpr int kCorrectResponseTab = 2;
    static constexpr int kFeedbackTab = 3;
    static constexpr int kTagsTab = 4;

    VTEditEventDlg(wxWindow* parent, VTExperiment* experiment, wxWindow* listWindow, bool isNew, bool multiInsert);
    ~VTEditEventDlg() override;

    wxString GetPersistenceName() const override { return VTEditElementBaseDlgT<VTEvent>::GetPersistenceName(); }
    bool GetDialogValues(VTEvent& event) override;
    void OnOK(wxCommandEvent& event) override;
    void SetDialogValues(VTEvent& event) override;
    void OnOKPrevOrNext(int buttonId) override;

    // The plug-in instance and the page of one event type.
    struct PlugInInfo
    {
        PlugInInfo() = default;
        PlugInInfo(const PlugInInfo&) = delete;
        PlugInInfo& operator=(const PlugInInfo&) = delete;
        ~PlugInInfo();
        VantrelSDK::VTSdkEventInstance* instance = nullptr;
        VTEventPlugInPage* page = nullptr;
    };
    // The active type's; an empty one (both null) when no type is active.
    PlugInInfo& ActivePlugInInfo();
    void SwitchPlugIn(int index);
    int GetCurrentPlugInIndex() const { return m_CurrentPlugIn; }
    std::size_t GetPlugInCount() const { return m_PlugInInfos.size(); }
    const std::shared_ptr<VantrelSDK::MiscEventSettingsOrderForm>&
    GetSettingsOrderForm_OnlyCalledBy_VTEventPlugInPage() const
    {
        return m_SettingsForm;
    }
    EventFeedbackPanel* GetFeedbackPanel() const { return m_FeedbackPanel; }

    // Opens the stimulus-list editor for the list in the launching list window
    // (isNew false) or for a new list of the given kind; true when it committed.
    // The editor lives in a library above this one, which installs the opener;
    // without one "Edit List..." and "Create List..." are not offered.
    using StimListEditorOpener =
        std::function<bool(wxWindow* parent, VTExperiment* experiment, wxWindow* launchingList, bool isNew, int kind)>;
    static void SetStimListEditorOpener(StimListEditorOpener opener);
    static bool HasStimListEditorOpener();
    // The event being edited (the working copy).
    VTEvent& WorkingEvent() const { return *TheTempObject(); }
    // True, after saying so, while a preview shows the presentation window.
    static bool IsAPreviewActiveIfSoWarn();

    // ---- Correct Response tab: the kind and the chosen responses of the event as a
    // whole, or of the rows selected in its pool (list items or tags).
    void SetCorrectResponsesOntoGUI();
    void SetRightHandPoolToEitherShowListitemsOrShowTags(VTEvent& event);
    void EnableOrDisableLeftHandSideOfCorrectResponses(VTEvent& event);
    void PopulateTagsetsChoice();
    void PopulateTagValuesListBox(bool selectFirst);
    void PopulateStimListItemListBox_WithoutShowingOrHidingIt();
    void ReinitializeResponsesListBox_EverythingDeselected();
    void InitUseTagValuesControls(VTEvent& event);
    void DoSetTagsetForUsingByCorrectResponses();
    bool GUI_StateIndicatesToStartUsingTagValuesForCorrectResponses() const;
    VTSimpleListView* GetCurrentResponsePoolWidgetOrNull(VTEvent& event) const;
    // Asks what to do when the settings leave no response correct somewhere: true
    // keeps the editor open on the Correct Response tab.
    bool UserMustRemedyProblemsWithCorrectResponses();

private:
    void InitEventTypes();
    void InitInputTab();
    void LoadInputTab(const VTEvent& event);
    bool WriteInputTab(VTEvent& event);
    EndOptions ShownEndOptions() const;
    void ShowEndOptions(const EndOptions& options);
    void UpdateTimeLimitCheckboxLabel();
    void PopulateTimeLimitVariablesControl();
    void SyncEventEndThisEventAndMoveOnSettingsToInputTabCheckBoxes(VTEvent& event);
    void DoSelectStaticOrStimList(int mode);
    void RefreshTagsTab();
    void InitCorrectResponseTab();
    // The response basis and pool follow the event's list and tag mode.
    void ReshowPoolAndCorrectResponses();
    void ShowCorrectResponsesForPool(VTEvent& event);
    void ShowCorrectResponsesForWholeEvent(VTEvent& event);

    void OnCancel(wxCommandEvent& event);
    void OnSelectStimFile(wxCommandEvent& event);
    void SelectStimFile();
    void OnSwitchEventType(wxCommandEvent& event);
    void OnSwitchStimList(wxCommandEvent& event);
    void OnSelectStaticOrStimList(wxCommandEvent& event);
    void OnEndEventCheckboxClicked(wxCommandEvent& event);
    void OnUpdateTimeLimitControls(wxUpdateUIEvent& event);
    void OnEditTrialVariable(wxCommandEvent& event);
    void OnCreateTag(wxCommandEvent& event);
    void OnEditStimList(wxCommandEvent& event);
    void OnCreateStimList(wxCommandEvent& event);
    void OpenStimListEditor(bool isNew);
    void OnNotebookPageChanged(wxNotebookEvent& event);
    void OnChoiceTypeOfCorrectResponse(wxCommandEvent& event);
    void OnClickedStimListItem(wxListEvent& event);
    void OnSelectTagValue(wxListEvent& event);
    void OnSelectTagset(wxCommandEvent& event);
    void OnUseTagValuesCheckChanged(wxCommandEvent& event);
    void OnUpdateTagValuesList(wxUpdateUIEvent& event);
    void OnUpdateTagsetChoice(wxUpdateUIEvent& event);
    void OnEditResponses(wxCommandEvent& event);
    // The responses the event accepts: one checkable row per response of the experiment.
    void InitAcceptedResponses();
    void FillAcceptedResponses();
    void OnAcceptedResponseToggled(long row, bool accepted);
    // A response marked correct is accepted too.
    void OnCorrectResponseMarked(long row, bool correct);
    // The experiment's response shown in that row of both lists, or null.
    VTResponse* ResponseAtRow(long row) const;
    // The note under the accepted responses: empty hides it.
    void ShowAcceptedNote(const wxString& note);
    // The device whose responses the event is about: that of the response selected
    // in the correct responses, else of its first accepted response; -1 when none.
    int DeviceOfTheEvent();

    VTPanelSwitcher* m_PlugInPanels = nullptr;
    wxChoice* m_EventType = nullptr;
    VTPanelSwitcher* m_TimeLimitPanels = nullptr;
    wxChoice* m_TimeLimitKind = nullptr;
    wxChoice* m_TimeLimitVariable = nullptr;
    wxCheckBox* m_Immediately = nullptr;
    wxCheckBox* m_AnyResponse = nullptr;
    wxCheckBox* m_CorrectResponse = nullptr;
    wxCheckBox* m_TimeLimit = nullptr;
    wxCheckBox* m_DelayFeedback = nullptr;
    wxCheckBox* m_Record = nullptr;
    wxCheckBox* m_ResetTimer = nullptr;
    wxTextCtrl* m_FixedLimit = nullptr;
    VTTagsGrid* m_TagsGrid = nullptr;
    wxPanel* m_TagsPanel = nullptr;
    wxPanel* m_ResponsePoolPanel = nullptr;
    VTSimpleListView* m_ListItemPool = nullptr;
    wxChoice* m_TagSetChoice = nullptr;
    VTSimpleListView* m_TagPool = nullptr;
    wxCheckBox* m_UseTags = nullptr;
    wxStaticText* m_PoolLabel = nullptr;
    VTListCtrlResponses* m_Responses = nullptr;
    VTListCtrlCheckableSimple* m_Accepted = nullptr;
    wxStaticText* m_AcceptedNote = nullptr;
    wxChoice* m_CorrectKind = nullptr;
    wxNotebook* m_Notebook = nullptr;
    EventFeedbackPanel* m_FeedbackPanel = nullptr;
    std::vector<VTPlugIn*> m_PlugIns;
    int m_CurrentPlugIn = -1;
    std::vector<std::unique_ptr<PlugInInfo>> m_PlugInInfos;
    PlugInInfo m_NoPlugIn;
    bool m_Initialised = false;
    BTEDlgHeadingPanelWithNote* m_Heading = nullptr;
    std::shared_ptr<VantrelSDK::MiscEventSettingsOrderForm> m_SettingsForm;
};

}  // namespace Vantrel
