#pragma once
// The sheet in which a collection criterion's function is picked: how many or what
// share of its trials carry a tag, their average reaction time, whether it holds the
// current trial (trial criteria and trial rules only), or whether it is full. It
// edits a private copy; the caller reads it back from its OK callback. Made once and
// reused: every opening passes through ReinitializeWithData.

#include "CollectionFunctionInfo.h"
#include "RuleSheetDialog.h"
#include <VTPlugInCommon/VTPanels.h>

#include <functional>
#include <memory>

class wxChoice;
class wxRadioButton;

namespace Vantrel {

class VTExperiment;

class SheetDialogCollectionExpression : public RuleSheetDialog,
                                        public Orbisk::Interface_WindowThatCanParentClickableText
{
public:
    enum
    {
        ID_TAGGED = 10083,
        ID_TAG_FUNCTION = 10084,
        ID_TAGGED_TEXT = 10112,
        ID_TAG = 10085,
        ID_AVERAGE_RT = 10003,
        ID_MEMBERSHIP = 10005,
        ID_CONTAINS = 10001,
        ID_CURRENT_TRIAL_TEXT = 10115,
        ID_FULL = 10004
    };

    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;

    SheetDialogCollectionExpression() = default;
    SheetDialogCollectionExpression(wxWindow* parent, int id, const wxString& title,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    long style = kStyle)
    {
        Create(parent, id, title, pos, size, style);
    }
    void CreateControls() override;

    // context: 1 block criteria, 2 block rules, 3 trial criteria, 4 trial rules, 5 event feedback.
    void ReinitializeWithData(VTExperiment* experiment, const CollectionFunctionInfo& info, std::function<void()> onOk,
                              int context);
    // Valid after the first ReinitializeWithData.
    const CollectionFunctionInfo& ConstRefToCollFunc() const { return *m_Info; }

    void OnStaticTextRightClick(int x, int y, long id) override { ReactToStaticClicking(x, y, id); }
    void OnStaticTextLeftClick(int x, int y, long id) override { ReactToStaticClicking(x, y, id); }

private:
    void OnRangeRadioButton(wxCommandEvent& event);
    void OnChoiceTagFunction(wxCommandEvent& event);
    void OnChoiceTagName(wxCommandEvent& event);
    void OnChoiceDoesDoesnt(wxCommandEvent& event);
    void ReactToStaticClicking(int x, int y, long id);
    // A pick in a choice checks the radio button of its row; false (logging
    // whenNothingEdited) before the first opening gave the sheet a record to edit.
    bool CheckRadioOfChoice(wxRadioButton* radio, const char* whenNothingEdited);
    // Writes the checked radio button's function into the edited record.
    void ReadControls();

    wxRadioButton* m_Tagged = nullptr;
    wxChoice* m_TagFunction = nullptr;
    wxRadioButton* m_AverageRT = nullptr;
    wxRadioButton* m_Membership = nullptr;
    wxChoice* m_Contains = nullptr;
    Orbisk::wxStaticWithEvents* m_CurrentTrialText = nullptr;
    wxRadioButton* m_Full = nullptr;
    std::shared_ptr<CollectionFunctionInfo> m_Info;
    int m_Context = -1;

    wxDECLARE_DYNAMIC_CLASS(SheetDialogCollectionExpression);
    wxDECLARE_EVENT_TABLE();
};

}  // namespace Vantrel
