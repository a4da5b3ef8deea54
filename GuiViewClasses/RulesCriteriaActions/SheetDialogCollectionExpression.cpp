/*
 * Builds and drives the sheet that picks what a collection expression evaluates, with four
 * mutually exclusive radio rows: number or percentage of trials with a tag, average reaction time,
 * whether the collection holds the current trial, or whether it is full. CreateControls lays out
 * the rows once. ReinitializeWithData copies the caller's record into m_Info, enables the
 * membership row only in the two trial contexts, sets the controls from the record, then calls
 * ReadControls. Every radio, choice and clickable-text handler first checks its row's radio
 * button, then calls ReadControls, so m_Info keeps following the checked row until the OK callback
 * reads it.
 */
#include "SheetDialogCollectionExpression.h"

#include "RuleSheets.h"

#include <VTCore/RuleVocabulary.h>
#include <VTCore/VTTagSet.h>

#include <initializer_list>

#include <wx/choice.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace Vantrel {

// Registers the class with wx's runtime type system so the default constructor plus a later Create
// can build it.
wxIMPLEMENT_DYNAMIC_CLASS(SheetDialogCollectionExpression, wxDialog);

using Sheet = SheetDialogCollectionExpression;
// All four radio buttons share one handler; each choice has its own. The two clickable texts are
// not routed here: they reach ReactToStaticClicking through the OnStaticText*Click overrides.
wxBEGIN_EVENT_TABLE(SheetDialogCollectionExpression, RuleSheetDialog)
    EVT_RADIOBUTTON(Sheet::ID_TAGGED, Sheet::OnRangeRadioButton)
    EVT_RADIOBUTTON(Sheet::ID_AVERAGE_RT, Sheet::OnRangeRadioButton)
    EVT_RADIOBUTTON(Sheet::ID_MEMBERSHIP, Sheet::OnRangeRadioButton)
    EVT_RADIOBUTTON(Sheet::ID_FULL, Sheet::OnRangeRadioButton)
    EVT_CHOICE(Sheet::ID_TAG_FUNCTION, Sheet::OnChoiceTagFunction)
    EVT_CHOICE(Sheet::ID_TAG, Sheet::OnChoiceTagName)
    EVT_CHOICE(Sheet::ID_CONTAINS, Sheet::OnChoiceDoesDoesnt)
wxEND_EVENT_TABLE()

namespace {
// The two contexts in which "the current trial" exists. They are compared against the plain int
// context handed to ReinitializeWithData.
constexpr int kTrialWhenContext = ContextNumber(RuleContext::TrialWhen);
constexpr int kTrialRulesContext = ContextNumber(RuleContext::TrialRules);
}  // namespace

void Sheet::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("For this collection, I want to evaluate:")), 0, wxLEFT | wxTOP, 10);
    top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);
    // Each radio button gets its own horizontal line in the top sizer, so the choices and texts
    // added to that line sit beside it.
    auto row = [top](wxRadioButton* radio) {
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        top->Add(line, 0, wxALL, 5);
        line->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return line;
    };
    // A choice after a row's radio button, its first item picked.
    auto choice = [this](wxSizer* line, int id, std::initializer_list<wxString> items) {
        auto* control = new wxChoice(this, id);
        for (const wxString& item : items) control->Append(item);
        control->SetSelection(0);
        line->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return control;
    };
    // A text in a row that checks the row's radio button when clicked.
    auto clickableText = [this](wxSizer* line, int id, const wxString& text) {
        // SetOwner routes this label's clicks to the sheet's OnStaticTextLeftClick and
        // OnStaticTextRightClick, which check the row's radio button.
        auto* label = new Orbisk::wxStaticWithEvents(this, id, text);
        label->SetOwner(this);
        line->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        return label;
    };
    // wxRB_GROUP starts the group, so this button and the three made after it are mutually
    // exclusive. Unchecking it leaves the choice of row to ReinitializeWithData.
    m_Tagged = new wxRadioButton(this, ID_TAGGED, wxString(), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_Tagged->SetValue(false);
    wxBoxSizer* tagged = row(m_Tagged);
    m_TagFunction = choice(tagged, ID_TAG_FUNCTION, {_("Number"), _("Percentage")});
    clickableText(tagged, ID_TAGGED_TEXT, _("of trials that are tagged"));
    m_Tag = choice(tagged, ID_TAG, {_("[List of all tags]")});
    m_AverageRT = new wxRadioButton(this, ID_AVERAGE_RT, _("Average reaction time"));
    row(m_AverageRT);
    m_Membership = new wxRadioButton(this, ID_MEMBERSHIP, _("If collection"));
    wxBoxSizer* membership = row(m_Membership);
    m_Contains = choice(membership, ID_CONTAINS, {_("contains"), _("does not contain")});
    m_CurrentTrialText = clickableText(membership, ID_CURRENT_TRIAL_TEXT, _("the current trial"));
    m_Full = new wxRadioButton(this, ID_FULL, _("If collection is full"));
    row(m_Full);
    // A 25-pixel spacer indents the grey note under the "full" row.
    auto* explanation = new wxBoxSizer(wxHORIZONTAL);
    top->Add(explanation, 0, wxALL, 0);
    explanation->Add(25, 5, 0);
    auto* note = new wxStaticText(this, wxID_STATIC,
                                  _("If collection has a fixed size, use this option to determine if enough trials\n"
                                    "have been added to fill it up."));
    note->SetForegroundColour(wxColour(80, 80, 80));
    explanation->Add(note, 0, wxALL, 5);
    AddCancelAndOk(top, "Cancel Button");
}

void Sheet::ReinitializeWithData(VTExperiment* experiment, const CollectionFunctionInfo& info,
                                 std::function<void()> onOk, int context)
{
    m_Context = context;
    // In block contexts the membership row is greyed. A membership record opened there still
    // checks its radio (see the switch), and ReadControls then logs and leaves the function
    // unchanged.
    const bool aboutATrial = context == kTrialWhenContext || context == kTrialRulesContext;
    m_Membership->Enable(aboutATrial);
    m_Contains->Enable(aboutATrial);
    m_CurrentTrialText->Enable(aboutATrial);
    // Each opening gets a fresh record holding the caller's four fields. The caller's info is
    // never edited; its OK callback reads the copy through ConstRefToCollFunc.
    m_Info = std::make_shared<CollectionFunctionInfo>();
    m_Info->function = info.function;
    m_Info->tagId = info.tagId;
    m_Info->correct = info.correct;
    m_Info->doesNotContain = info.doesNotContain;
    BeginOpening(experiment, std::move(onOk));
    m_Contains->SetSelection(m_Info->doesNotContain ? 1 : 0);
    // The tag is matched by its long name, with the tag set name prepended, case-sensitively. If
    // the tag or its entry is missing, the choice keeps whatever it showed before.
    if (const VTTag* tag = FindTag(experiment, m_Info->tagId)) {
        const int item = m_Tag->FindString(tag->GetLongName_PrependsTagSetNameToTag(), true);
        if (item != wxNOT_FOUND) m_Tag->SetSelection(item);
    }
    switch (m_Info->function) {
        case CollectionFunctionInfo::kNumberTagged:
        case CollectionFunctionInfo::kPercentTagged:
            m_Tagged->SetValue(true);
            m_TagFunction->SetSelection(m_Info->function == CollectionFunctionInfo::kNumberTagged ? 0 : 1);
            break;
        // Records using the removed correct-count functions are shown as "full". ReadControls
        // below then rewrites them to kIsFull.
        case CollectionFunctionInfo::kNumberCorrect:
        case CollectionFunctionInfo::kPercentCorrect:
            wxLogError("Experiment uses an option from Beta 5 that is now removed. Please contact Orbisk if you need "
                       "help restructuring the experiment.");
            m_Full->SetValue(true);
            break;
        case CollectionFunctionInfo::kAverageRT: m_AverageRT->SetValue(true); break;
        case CollectionFunctionInfo::kIsFull: m_Full->SetValue(true); break;
        case CollectionFunctionInfo::kContainsTrial:
        // Both membership variants check the same row. ReadControls chooses the variant from the
        // context, so a kContainsTrial record opened in the TrialWhen context comes back as
        // kContainsTrialToo.
        case CollectionFunctionInfo::kContainsTrialToo: m_Membership->SetValue(true); break;
        default:
            wxLogError("Unrecognized function.");
            m_Full->SetValue(true);
            break;
    }
    // Normalizes m_Info to the controls just set. For a tagged record, this also takes the tag id
    // from the selected choice item.
    ReadControls();
}

void Sheet::ReadControls()
{
    if (!m_Info) {
        wxLogError("No function data for attaching radio button selection.");
        return;
    }
    // The last checked button wins. With none checked, no branch runs and m_Info is left as it
    // was.
    wxRadioButton* checked = nullptr;
    for (wxRadioButton* radio : {m_Tagged, m_AverageRT, m_Membership, m_Full})
        if (radio->GetValue()) checked = radio;
    if (checked == m_Tagged) {
        const int selection = m_TagFunction->GetSelection();
        // Choice index 0 or 1 is stored directly as the function value, the inverse of the mapping
        // used when opening.
        if (selection == 0 || selection == 1)
            m_Info->function = selection;
        else
            wxLogError("Unknown selection for tags function.");
        const int tag = m_Tag->GetSelection();
        // The tag id is stored as item client data. wxPtrToUInt turns that pointer back into the
        // integer.
        if (tag != wxNOT_FOUND) m_Info->tagId = int(wxPtrToUInt(m_Tag->GetClientData(unsigned(tag))));
    } else if (checked == m_AverageRT) {
        m_Info->function = CollectionFunctionInfo::kAverageRT;
    } else if (checked == m_Membership) {
        // The membership function is chosen by context alone; any other context keeps the previous
        // function.
        if (m_Context == kTrialWhenContext)
            m_Info->function = CollectionFunctionInfo::kContainsTrialToo;
        else if (m_Context == kTrialRulesContext)
            m_Info->function = CollectionFunctionInfo::kContainsTrial;
        else
            wxLogError("Corrupt expression context.");
    } else if (checked == m_Full) {
        m_Info->function = CollectionFunctionInfo::kIsFull;
    }
}

void Sheet::OnRangeRadioButton(wxCommandEvent&) { ReadControls(); }

bool Sheet::CheckRadioOfChoice(wxRadioButton* radio, const char* whenNothingEdited)
{
    if (!m_Info) {
        wxLogError("%s", whenNothingEdited);
        return false;
    }
    // SetValue sends no radio event in wx, so each caller calls ReadControls itself afterwards.
    radio->SetValue(true);
    return true;
}

void Sheet::OnChoiceTagFunction(wxCommandEvent&)
{
    // Picking Number or Percentage also selects the tagged row.
    if (!CheckRadioOfChoice(m_Tagged, "No function data for attaching tags function selection.")) return;
    const int selection = m_TagFunction->GetSelection();
    if (selection == 0 || selection == 1)
        m_Info->function = selection;
    else
        wxLogError("Invalid selection for tags function.");
    ReadControls();
}

void Sheet::OnChoiceTagName(wxCommandEvent&)
{
    if (!CheckRadioOfChoice(m_Tagged, "No function data for attaching tag name selection.")) return;
    const int tag = m_Tag->GetSelection();
    if (tag == wxNOT_FOUND)
        wxLogError("Missing selection on tags choice.");
    else
        m_Info->tagId = int(wxPtrToUInt(m_Tag->GetClientData(unsigned(tag))));
    ReadControls();
}

void Sheet::OnChoiceDoesDoesnt(wxCommandEvent&)
{
    // Choosing contains or does not contain selects the membership row, even when that row is
    // disabled.
    if (!CheckRadioOfChoice(m_Membership, "No function data for attaching tags function selection.")) return;
    const int selection = m_Contains->GetSelection();
    if (selection == 0 || selection == 1)
        m_Info->doesNotContain = selection == 1;
    else
        wxLogError("Invalid selection for collection membership function.");
    ReadControls();
}

void Sheet::ReactToStaticClicking(int, int, long id)
{
    // The current-trial text checks the membership row only while that row is enabled, so in block
    // contexts the click just re-reads the controls. The tagged text always checks its row.
    if (id == ID_CURRENT_TRIAL_TEXT && m_Membership->IsEnabled()) m_Membership->SetValue(true);
    if (id == ID_TAGGED_TEXT) m_Tagged->SetValue(true);
    ReadControls();
}

}  // namespace Vantrel
