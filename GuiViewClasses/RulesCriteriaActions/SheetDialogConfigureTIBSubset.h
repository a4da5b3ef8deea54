#pragma once
// The sheet that edits which trials of the block a block statistic counts: all
// presented trials or only the last N, optionally only those with a tag. It edits a
// private copy; the caller reads it back from its OK callback. Made once and reused:
// every opening passes through ReinitializeWithData.

#include "RuleSheetDialog.h"
#include <VTCore/TrialSubsetDescription.h>

#include <functional>
#include <memory>

class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

namespace Vantrel {

class VTExperiment;

class SheetDialogConfigureTIBSubset : public RuleSheetDialog
{
public:
    enum
    {
        ID_ALL_TRIALS = 10000,
        ID_LAST_TRIALS = 10130,
        ID_COUNT = 10131,
        ID_USE_TAG = 10133,
        ID_TAG = 10116,
        ID_NO_TAGS = 10117
    };

    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    SheetDialogConfigureTIBSubset() = default;
    SheetDialogConfigureTIBSubset(wxWindow* parent, wxWindowID id, const wxString& title,
                                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                  long style = kStyle)
    {
        Create(parent, id, title, pos, size, style);
    }
    void CreateControls() override;

    void ReinitializeWithData(VTExperiment* experiment, const TrialSubsetDescription& description,
                              std::function<void()> onOk);
    // Valid after the first ReinitializeWithData.
    const TrialSubsetDescription& ConstRefToTrialSubsetDescription() const { return *m_Description; }
    void ProcessTagRelatedSettings(bool useTag);

private:
    // A count typed without leaving the field still counts at OK.
    void ReadControlsAtOk() override;
    void OnRangeRadioButton(wxCommandEvent& event);
    void OnSpinValueMaxTrials(wxSpinEvent& event);
    void OnCheckLimitByTag(wxCommandEvent& event);
    void OnTagChoice(wxCommandEvent& event);
    void ReadRange();

    wxRadioButton* m_AllTrials = nullptr;
    wxRadioButton* m_LastTrials = nullptr;
    wxSpinCtrl* m_Count = nullptr;
    wxCheckBox* m_UseTag = nullptr;
    // Shown instead of a usable filter when the experiment has no tags.
    wxStaticText* m_NoTags = nullptr;
    std::shared_ptr<TrialSubsetDescription> m_Description;

    wxDECLARE_DYNAMIC_CLASS(SheetDialogConfigureTIBSubset);
    wxDECLARE_EVENT_TABLE();
};

}  // namespace Vantrel
