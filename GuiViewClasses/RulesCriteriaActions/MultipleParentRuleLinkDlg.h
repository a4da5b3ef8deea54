#pragma once
// For one rule: which blocks (or which trials) use it. Every element of the list
// is a row, checked where it holds the rule; OK links the rule to the checked
// elements that lack it and unlinks it from the unchecked ones that hold it, then
// calls the owner back.

#include "GeneratedSheet.h"
#include <DialogClasses/persdlg.h>

#include <boost/function.hpp>

class wxCheckListBox;
class wxStaticText;

namespace Vantrel {

class VTElementsList;
class VTRule;

class MultipleParentRuleLinkDlg : public GeneratedSheetT<wxDialogPersistentPosition>
{
    wxDECLARE_DYNAMIC_CLASS(MultipleParentRuleLinkDlg);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr int ID_DIALOG = 10188;
    static constexpr int ID_LIST = 10189;
    static constexpr int ID_SELECT_ALL = 10190;
    static constexpr long kStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

    MultipleParentRuleLinkDlg() = default;
    MultipleParentRuleLinkDlg(VTElementsList* parents, VTRule* rule, boost::function<void()> onCommit, wxWindow* parent,
                              wxWindowID id = ID_DIALOG, const wxString& caption = wxEmptyString,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = kStyle);
    void CreateControls() override;

    wxString GetPersistenceName() const override { return "AttachRuleToMultipleParentsDialog"; }

    wxCheckListBox* GetList() const { return m_List; }
    wxStaticText* GetPrompt() const { return m_Prompt; }

    void CheckMultipleBoxesAccordingToSelection(wxCommandEvent& event);
    void OnCommitLinks(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);

private:
    wxStaticText* m_Prompt = nullptr;
    wxCheckListBox* m_List = nullptr;
    VTElementsList* m_Parents = nullptr;
    VTRule* m_Rule = nullptr;
    boost::function<void()> m_OnCommit;
};

}  // namespace Vantrel
