#pragma once
// The operand pages of a rule row's operand book: one panel class, registered with
// the toolkit's class information as "RuleRowRHSPage" (base wxPanel), whose every
// instance is made from the description of its page (RuleRowRHSPageLayouts.h: its
// name, its controls' ids and its layout). A page holds controls only; its controls'
// events travel up to the row, and the book finds them by their window names.

#include <DialogClasses/GeneratedWindow.h>

class wxChoice;
class wxColourPickerCtrl;
class wxHyperlinkCtrl;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace Vantrel {

class RuleRowRHSChoiceBookWithHiddenCtrl;
class VTExperiment;

class RuleRowRHSPage : public GeneratedPanel
{
public:
    RuleRowRHSPage() = default;
    // The page of that index (an RhsPage), made at once: Construct.
    RuleRowRHSPage(int pageIndex, VTExperiment* experiment, wxWindow* parent, int id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    // Creates the page of that index and its controls, registers its data controls
    // with the book (its parent) for greying out, fills its operator list and, with
    // an experiment, its element lists.
    void Construct(int pageIndex, VTExperiment* experiment, wxWindow* parent, int id = wxID_ANY,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    void CreateControls() override;
    // Refills the page's lists from the experiment; nothing for pages without one.
    void RepopulateUsingExperimentData(RuleRowRHSChoiceBookWithHiddenCtrl* book, VTExperiment* experiment);

    wxBitmap GetBitmapResource(const wxString& name);

    // The page's index in the book (an RhsPage); -1 before Construct.
    int PageIndex() const { return m_PageIndex; }
    // The controls other code reaches as members; null where the page has none.
    wxChoice* FirstChoice() const { return m_Choice1; }
    wxChoice* SecondChoice() const { return m_Choice2; }
    wxTextCtrl* Field() const { return m_Field; }
    wxHyperlinkCtrl* Link() const { return m_Link; }
    wxStaticText* Message() const { return m_Message; }
    wxStaticText* MinLabel() const { return m_MinLabel; }
    wxStaticText* MaxLabel() const { return m_MaxLabel; }
    wxSizer* LimitsSizer() const { return m_LimitsSizer; }
    // Whether the choice is one of the page's lists of experiment elements (by id).
    bool ListsElements(const wxChoice* choice) const;
    // Selects the first element of each of the page's lists of elements (a fresh pick
    // shows it); the book (the parent) refills a list that follows the first one, the
    // tags of its tag set. A list without elements shows nothing.
    void ShowFirstElements(RuleRowRHSChoiceBookWithHiddenCtrl* book);

    // The time page (RhsPage::CompareToTime): the units choice in place of the fixed
    // "milliseconds" label, or the label in place of the choice.
    void SetVisibilityForSecondsMinutesOptions(bool show);
    // The bounded-counter page (RhsPage::RandomCounter): whether it lists a counter
    // with both limits.
    bool AtLeastOneCounterIsUsable() const { return m_UsableCounters > 0; }

private:
    friend struct RhsPageBuilder;

    int m_PageIndex = -1;
    int m_UsableCounters = 0;
    wxChoice* m_Choice1 = nullptr;
    wxChoice* m_Choice2 = nullptr;
    wxTextCtrl* m_Field = nullptr;
    wxHyperlinkCtrl* m_Link = nullptr;
    wxColourPickerCtrl* m_Picker = nullptr;
    wxStaticText* m_Message = nullptr;
    wxStaticText* m_FixedUnits = nullptr;
    wxStaticText* m_MinLabel = nullptr;
    wxStaticText* m_MaxLabel = nullptr;
    wxSizer* m_LimitsSizer = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(RuleRowRHSPage);
};

}  // namespace Vantrel
