// The parameters dialog, shown modally and worked as a user does: parameters of each
// type created, renamed (a taken name refused), checked, deleted; the name filter for
// typed and pasted text; "Done" held back while the panel's values are refused.

#include "DialogQueue.h"
#include "TestSupport.h"

#include <Parameters/ParamEditPanels.h>
#include <Parameters/ParametersDialog.h>
#include <Resources/BitmapRsrc.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/MetaTFPredicate.h>
#include <VTCore/RuleCodes.h>
#include <VTCore/VTActionList.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTRule.h>
#include <VTRuntime/DynamicRuntimeEnvironment.h>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/htmllbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <climits>
#include <functional>
#include <memory>

using namespace Vantrel;
using Dlg = ParametersDialog;

namespace {

// Runs idle processing, delivers pending simulated input, refreshes the update-UI state of the
// window and all its children, then idles again. This way, enabled states and anything posted by
// the input are in place before a test reads the controls. A null window skips only the refresh.
void Settle(wxWindow* window)
{
    wxTheApp->ProcessIdle();
    TestSupport::DeliverInput();
    if (window) window->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxTheApp->ProcessIdle();
}

// Looks a control up by id among the parent's descendants and casts it to T. A missing control, or
// one of another type, records a failure but does not stop the test, and the caller gets null.
template <class T>
T* Child(wxWindow* parent, int id)
{
    T* found = dynamic_cast<T*>(parent->FindWindow(id));
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
}

// A reference dynamic_cast throws std::bad_cast if the dialog shown is not a ParametersDialog.
Dlg& Of(wxDialog& d) { return dynamic_cast<Dlg&>(d); }
wxSimpleHtmlListBox* List(wxDialog& d) { return Child<wxSimpleHtmlListBox>(&d, Dlg::ID_LIST); }
// The index of the page the choice book shows, compared against the dialog's Page constants.
int Page(wxDialog& d) { return Child<Orbisk::OrbiskChoiceBookWithHiddenCtrl>(&d, Dlg::ID_BOOK)->GetSelection(); }
bool DeleteEnabled(wxDialog& d)
{
    // Settles first so that update-UI handlers have set the button's state before it is read.
    Settle(&d);
    return Child<wxBitmapButton>(&d, Dlg::ID_DELETE)->IsEnabled();
}

// "A B* C": the rows as markup, the selected one starred.
wxString Rows(wxDialog& d)
{
    Settle(&d);
    wxString out;
    // GetString gives the row's markup, so escaped names read as entities. With no selection
    // (wxNOT_FOUND), no row gets a star; for example, two rows with row 0 selected give "Score*
    // Note".
    for (unsigned row = 0; row < List(d)->GetCount(); ++row)
        out << (row ? " " : "") << List(d)->GetString(row) << (int(row) == List(d)->GetSelection() ? "*" : "");
    return out;
}

// A pick in the create button's menu, as it arrives from the menu.
void Create(wxDialog& d, int menuIndex)
{
    auto* button = Child<DropdownButton>(&d, Dlg::ID_CREATE);
    // The item id comes from the dialog, so tests name items by position. As the creation test
    // traces, 0 is text, 1 counter, 2 response, 3 timer and 4 collection.
    wxCommandEvent pick(wxEVT_MENU, Of(d).GetMenuItemId(menuIndex));
    pick.SetEventObject(button);
    // The event goes through the button's handler, as a real menu pick would, so no menu has to
    // open.
    button->GetEventHandler()->ProcessEvent(pick);
    Settle(&d);
}

void SelectRow(wxDialog& d, int row)
{
    // SetSelection alone sends no event, so a wxEVT_LISTBOX with the row is processed next, as a
    // user's click would send it. Passing wxNOT_FOUND deselects.
    List(d)->SetSelection(row);
    wxCommandEvent select(wxEVT_LISTBOX, Dlg::ID_LIST);
    select.SetEventObject(List(d));
    select.SetInt(row);
    List(d)->ProcessWindowEvent(select);
    Settle(&d);
}

void Click(wxDialog& d, int id)
{
    wxWindow* window = d.FindWindow(id);
    ASSERT_NE(window, nullptr);
    // Re-runs the recursive update-UI on each poll, since a button enabled by an update-UI handler
    // can still read disabled. If it never becomes shown and enabled, the assertion fails and
    // returns without clicking.
    ASSERT_TRUE(TestSupport::WaitUntil([&] {
        d.UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return window->IsShownOnScreen() && window->IsEnabled();
    })) << "control "
        << id << " is not offered";
    TestSupport::ClickWindow(window);
    Settle(&d);
}

// The panel changes with the row's type, so call this again after a row or page change rather than
// keeping the pointer.
wxTextCtrl* NameField(wxDialog& d) { return Of(d).GetCurrentPanel()->GetNameField(); }

// Replaces the field's text as typing over it does (one text event).
void Type(wxTextCtrl* field, const wxString& text)
{
    ASSERT_NE(field, nullptr);
    // Focus first, then one SetValue, which sends a single text-change event. Settling the
    // top-level parent refreshes the whole dialog, not just the field.
    field->SetFocus();
    field->SetValue(text);
    Settle(wxGetTopLevelParent(field));
}

wxString ErrorsLogged()
{
    wxString out;
    // Keeps error-level records only, each ended by a newline, so a test compares the whole
    // sequence in order; two errors read "first\nsecond\n".
    for (const auto& record : TestSupport::RecordedLog())
        if (record.level == wxLOG_Error) out << record.text << "\n";
    return out;
}

class ParametersDialogTest : public ::testing::Test
{
protected:
    // Registers all of wxWidgets' image handlers once for the suite, so images of every supported
    // format can be decoded.
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }
    void SetUp() override
    {
        // Clearing the log here means ErrorsLogged sees only this test's records.
        TestSupport::ClearLog();
        experiment = std::make_unique<VTExperiment>();
    }
    void TearDown() override
    {
        // Both hooks are process-wide and set by some tests. The answerers capture the test's
        // locals by reference, so they must not outlive the test, and fake reserved names must not
        // reach the next test.
        VTDeletionMgr::SetAnswerer(nullptr);
        DynamicRuntimeEnvironment::SetBuiltInParamNamesForTesting({});
    }

    void Add(const wxString& name, int type)
    {
        ASSERT_TRUE(experiment->GetParameters()->AddNewItem(OrderFormForParameterCreation(name, type)));
        // Marks the experiment unmodified after the setup, so a later IsModified check reflects
        // only what the dialog did.
        experiment->Modify(false);
    }
    // Reads the stored record afresh on each call, so it shows what was committed at that moment.
    OrderFormForParameterCreation At(unsigned i) { return experiment->GetParameters()->ItemDataAtIndex(i); }
    std::vector<wxString> Names() { return experiment->GetParameters()->GetVisibleParamNamesVector(); }

    // Shows the dialog modally; `script` works it and must close it. The dialog's
    // result, -1 when it did not close through "Done".
    int Run(std::function<void(wxDialog&)> script, DialogQueue* queue = nullptr)
    {
        DialogQueue own;
        DialogQueue& dialogs = queue ? *queue : own;
        // The script is queued before ShowModal, which blocks until the dialog closes. A caller
        // passes its own queue when it must queue further answers around the script.
        dialogs.Then(script);
        auto* dialog = new Dlg(experiment.get(), nullptr, wxID_ANY, "Parameters", wxDefaultPosition, wxSize(620, 440));
        const int result = dialog->ShowModal();
        dialog->Destroy();
        return result;
    }

    std::unique_ptr<VTExperiment> experiment;
};

}  // namespace

TEST_F(ParametersDialogTest, OpensOnTheFirstParameterOrOnTheHintWithoutAny)
{
    // wxID_CANCEL is the dialog's "Done": later tests show it commits the current panel and closes
    // only when that commit is accepted.
    EXPECT_EQ(Run([](wxDialog& d) {
                  EXPECT_EQ(Page(d), Dlg::PageNone);
                  EXPECT_EQ(Rows(d), "");
                  EXPECT_FALSE(DeleteEnabled(d));
                  Click(d, wxID_CANCEL);
              }),
              wxID_CANCEL);
    // With parameters, the dialog opens on the first one and shows its panel's page.
    Add("Score", ParameterType::Counter);
    Add("Note", ParameterType::Text);
    Run([](wxDialog& d) {
        EXPECT_EQ(Page(d), Dlg::PageCounter);
        EXPECT_EQ(Rows(d), "Score* Note");
        EXPECT_EQ(NameField(d)->GetValue(), "Score");
        EXPECT_TRUE(DeleteEnabled(d));
        Click(d, wxID_CANCEL);
    });
    EXPECT_FALSE(experiment->IsModified());  // looking changes nothing
}

TEST_F(ParametersDialogTest, CreatesEachTypeWithNumberedNamesSelectedForTyping)
{
    Run([&](wxDialog& d) {
        // Text, text again, counter, response, collection, timer.
        for (int item : {0, 0, 1, 2, 4}) Create(d, item);
        EXPECT_EQ(Page(d), Dlg::PageCollection);
        Create(d, 3);
        EXPECT_EQ(Page(d), Dlg::PageTimer);
        // The whole new name is selected so typing replaces it; for "Untitled Timer Parameter",
        // that is 0 to 24, the text's length.
        long from = 0, to = 0;
        NameField(d)->GetSelection(&from, &to);
        EXPECT_EQ(to - from, long(NameField(d)->GetValue().length())) << "the new name is selected";
        Click(d, wxID_CANCEL);
    });
    // The second text parameter gets a "1" suffix because the first already took the plain name.
    EXPECT_EQ(Names(), (std::vector<wxString>{"Untitled Text Parameter", "Untitled Text Parameter1",
                                              "Untitled Counter Parameter", "Untitled Response Parameter",
                                              "Untitled Collection Parameter", "Untitled Timer Parameter"}));
    EXPECT_EQ(At(0).type, ParameterType::Text);
    EXPECT_EQ(At(2).type, ParameterType::Counter);
    EXPECT_EQ(At(3).type, ParameterType::Response);
    EXPECT_EQ(At(4).type, ParameterType::Collection);
    EXPECT_EQ(At(5).type, ParameterType::Timer);
    EXPECT_TRUE(experiment->IsModified());
}

TEST_F(ParametersDialogTest, RenamingRefusesATakenNameAndCarriesTheRulesAlong)
{
    Add("Score", ParameterType::Counter);
    Add("Note", ParameterType::Text);
    OrderFormForActionCreation increment;
    increment.actionType = RuleCode::ActionParameter;
    increment.operation = RuleCode::ParamIncrementCounter;
    increment.parameterType = ParameterType::Counter;
    increment.parameterName = "Score";
    increment.number = 1;
    // A rule whose one action increments the counter "Score", so the rename further down can be
    // seen to reach the rule's action form.
    VTRule* rule = VTRule::FactoryFunction_GetVTRule_AlreadyAddedToExperiment_v5(
        "Count", experiment.get(), VTRule::kKindTrials, boost::make_shared<MetaTFPredicate>(), false, false);
    rule->ReplaceActionsWithNewList(ActionFactory::MakeActionListFromOrderForms(experiment.get(), {increment}, "", 1));
    experiment->Modify(false);

    Run([&](wxDialog& d) {
        // Typing renames the row at once, but the name is committed only when the row is left, and
        // that is where a taken name is refused.
        Type(NameField(d), "Note");
        EXPECT_EQ(Rows(d), "Note* Note");  // the row follows the typing
        TestSupport::ClearLog();
        // Leaving the row tries the commit. The duplicate is refused with one error, the selection
        // stays on row 0, and the stored names stay unchanged.
        SelectRow(d, 1);
        EXPECT_EQ(ErrorsLogged(), "A parameter with this name already exists! Please choose a different one.\n");
        EXPECT_EQ(Rows(d), "Note* Note") << "the user stays on the parameter in error";
        EXPECT_EQ(NameField(d)->GetValue(), "Note") << "with what was typed";
        EXPECT_EQ(Names(), (std::vector<wxString>{"Score", "Note"}));
        Type(NameField(d), "");
        EXPECT_EQ(Rows(d), "(empty)* Note");
        // Trailing blanks are trimmed when committed on leaving the row.
        Type(NameField(d), "Points  ");
        SelectRow(d, 1);
        EXPECT_EQ(Rows(d), "Points Note*");
        Click(d, wxID_CANCEL);
    });
    EXPECT_EQ(Names(), (std::vector<wxString>{"Points", "Note"}));  // trailing blanks trimmed
    EXPECT_EQ(rule->GetActions().GetForms().at(0).parameterName, "Points");
    EXPECT_TRUE(experiment->IsModified());
}

TEST_F(ParametersDialogTest, CounterChecksGiveTheirMessagesInOrderAndHoldDone)
{
    Add("Score", ParameterType::Counter);
    bool stayed = false;
    Run([&](wxDialog& d) {
        auto* panel = dynamic_cast<CounterParamEditPanel*>(Of(d).GetCurrentPanel());
        ASSERT_NE(panel, nullptr);
        // SetValue on a check box sends no event; the boxes are read only when Done commits.
        Child<wxCheckBox>(panel, CounterParamEditPanel::ID_HAS_MIN)->SetValue(true);
        Child<wxCheckBox>(panel, CounterParamEditPanel::ID_HAS_MAX)->SetValue(true);
        // Min 5, initial 3, max 2 break all three checks (3 < 5, 3 > 2, 2 < 5), and the errors
        // come in that order.
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MIN), "5");
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_INITIAL), "3");
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MAX), "2");
        TestSupport::ClearLog();
        Click(d, wxID_CANCEL);
        stayed = d.IsShown();
        EXPECT_EQ(ErrorsLogged(),
                  "Initial value cannot be smaller than minimum!\nInitial value cannot be larger than maximum!\n"
                  "Maximum value must be larger than minimum value!\n");
        EXPECT_EQ(At(0), OrderFormForParameterCreation("Score", ParameterType::Counter)) << "nothing stored";
        // Equal limits are refused on their own.
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MIN), "3");
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MAX), "3");
        TestSupport::ClearLog();
        Click(d, wxID_CANCEL);
        EXPECT_EQ(ErrorsLogged(), "Maximum value must be larger than minimum value!\n");
        // This number is beyond int range and is read as INT_MAX, which exceeds 3, so this Done
        // closes the dialog.
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MAX), "99999999999");
        Click(d, wxID_CANCEL);
    });
    EXPECT_TRUE(stayed) << "Done is held while the values are refused";
    const OrderFormForParameterCreation stored = At(0);
    EXPECT_TRUE(stored.hasMin && stored.hasMax);
    EXPECT_EQ(stored.min, 3);
    EXPECT_EQ(stored.initialValue, 3);
    EXPECT_EQ(stored.max, INT_MAX);  // beyond the range: its end
}

// What the user reads: the program's log window shows the refusal with the reason
// as its main text, not a general line with the reason tucked under its details.
TEST_F(ParametersDialogTest, ARefusedCounterShowsTheReasonAsTheMessage)
{
    Add("Score", ParameterType::Counter);
    DialogQueue dialogs;
    // wxLogGui shows logged errors in a message box when flushed; the previous target is kept to
    // be restored afterwards.
    wxLogGui* shown = new wxLogGui;
    wxLog* previous = wxLog::SetActiveTarget(shown);
    dialogs.Then([&](wxDialog& d) {
        auto* panel = dynamic_cast<CounterParamEditPanel*>(Of(d).GetCurrentPanel());
        ASSERT_NE(panel, nullptr);
        Click(d, CounterParamEditPanel::ID_HAS_MIN);
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MIN), "5");
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_INITIAL), "3");
        // Queued before the click, because the flush opens a modal box that must be answered for
        // the script to go on.
        dialogs.Answer(wxID_OK);  // the log window's message
        Click(d, wxID_CANCEL);
        wxLog::FlushActive();  // as the next idle time does
        EXPECT_TRUE(d.IsShown());
        // An initial value of 5 equals the minimum of 5, and only a smaller one is refused, so
        // this Done closes.
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_INITIAL), "5");
        Click(d, wxID_CANCEL);
    });
    auto* dialog = new Dlg(experiment.get(), nullptr, wxID_ANY, "Parameters", wxDefaultPosition, wxSize(620, 440));
    dialog->ShowModal();
    dialog->Destroy();
    // SetActiveTarget returns the target it replaces, here the wxLogGui made above, which is then
    // deleted.
    delete wxLog::SetActiveTarget(previous);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].StartsWith("Initial value cannot be smaller than minimum! | "))
        << dialogs.Messages()[0];
    EXPECT_EQ(At(0).initialValue, 5);
}

TEST_F(ParametersDialogTest, BlankAndReservedNamesHoldDone)
{
    // For this test, only "Trial" counts as reserved.
    DynamicRuntimeEnvironment::SetBuiltInParamNamesForTesting([] { return std::vector<wxString>{"Trial"}; });
    Add("Note", ParameterType::Text);
    int shownAfterBlank = 0, shownAfterReserved = 0;
    Run([&](wxDialog& d) {
        // A name of spaces only is refused as blank.
        Type(NameField(d), "   ");
        TestSupport::ClearLog();
        Click(d, wxID_CANCEL);
        shownAfterBlank = d.IsShown();
        EXPECT_EQ(ErrorsLogged(), "A parameter name must have at least one non-whitespace character in it.\n");
        // The close box goes the way of "Done".
        d.Close();
        Settle(&d);
        EXPECT_TRUE(d.IsShown());
        Type(NameField(d), "Trial");
        TestSupport::ClearLog();
        Click(d, wxID_CANCEL);
        shownAfterReserved = d.IsShown();
        EXPECT_EQ(ErrorsLogged(), "Sorry, but this name is reserved for Vantrel use.\n");
        // Not equal to the reserved "Trial" once its leading blanks are kept, so it is accepted.
        Type(NameField(d), "  Trial two");
        Click(d, wxID_CANCEL);
    });
    EXPECT_TRUE(shownAfterBlank && shownAfterReserved);
    EXPECT_EQ(Names(), std::vector<wxString>{"  Trial two"});  // leading blanks stay
    // The real reserved names are the data file's own columns.
    DynamicRuntimeEnvironment::SetBuiltInParamNamesForTesting({});
    const std::vector<wxString> reserved = DynamicRuntimeEnvironment::GetVectorOfBuiltInParamNames();
    EXPECT_NE(std::find(reserved.begin(), reserved.end(), "Block"), reserved.end());
}

TEST_F(ParametersDialogTest, BarredCharactersCannotBeTypedOrPastedAndNamesShowAsText)
{
    Add("Note", ParameterType::Text);
    // A document may hold a name the dialog would not let anyone type.
    ASSERT_TRUE(experiment->GetParameters()->AddNewItem(OrderFormForParameterCreation("<b>bold</b> & co", 2104)));
    Run([&](wxDialog& d) {
        // The list shows names as escaped markup, with spaces as &nbsp;, so the stored text
        // displays literally.
        EXPECT_EQ(List(d)->GetString(1), "&lt;b&gt;bold&lt;/b&gt;&nbsp;&amp;&nbsp;co");
        wxTextCtrl* field = NameField(d);
        field->SetFocus();
        field->SetInsertionPointEnd();
        Settle(&d);
        // Keys typed for real: none of the barred characters gets in.
        wxUIActionSimulator typing;
        typing.Text("x1 a");
        // Every barred character, typed as real keys, is rejected.
        typing.Text(ParamEditPanelBase::BarredNameCharacters().utf8_str());
        typing.Text("Z");
        Settle(&d);
        EXPECT_EQ(field->GetValue(), "Notex1 aZ");
        // WriteText skips key events, yet the barred characters are still removed, so "x/y?z"
        // arrives as "xyz".
        field->WriteText("x/y?z");  // pasted text passes the typing filter
        Settle(&d);
        EXPECT_EQ(field->GetValue(), "Notex1 aZxyz");
        EXPECT_EQ(List(d)->GetString(0), "Notex1&nbsp;aZxyz");
        Click(d, wxID_CANCEL);
    });
    EXPECT_EQ(At(0).name, "Notex1 aZxyz");
    EXPECT_EQ(ParamEditPanelBase::BarredNameCharacters().length(), 31u);
}

TEST_F(ParametersDialogTest, DeleteRemovesTheSelectedRowOnlyAfterTheQuestion)
{
    Add("A", ParameterType::Counter);
    Add("B", ParameterType::Timer);
    Add("C", ParameterType::Response);
    std::vector<wxString> asked;
    bool agree = false;
    // Stands in for the deletion question: it records each question and returns the current agree.
    VTDeletionMgr::SetAnswerer([&](wxWindow*, const wxString& q) {
        asked.push_back(q);
        return agree;
    });
    Run([&](wxDialog& d) {
        SelectRow(d, 2);
        // Answered no, so the row and its selection stay.
        Click(d, Dlg::ID_DELETE);
        EXPECT_EQ(Rows(d), "A B C*") << "answered no";
        agree = true;
        // Answered yes: C goes, and the new last row, B, is selected with its timer page.
        Click(d, Dlg::ID_DELETE);
        EXPECT_EQ(Rows(d), "A B*") << "the new last row";
        EXPECT_EQ(Page(d), Dlg::PageTimer);
        // Typed edits of another row are committed before it changes.
        SelectRow(d, 0);
        Type(NameField(d), "Alpha");
        // Leaving row 0 commits "Alpha" before row 1 is deleted.
        SelectRow(d, 1);
        Click(d, Dlg::ID_DELETE);
        EXPECT_EQ(Rows(d), "Alpha*");
        Click(d, Dlg::ID_DELETE);
        EXPECT_EQ(Rows(d), "");
        EXPECT_EQ(Page(d), Dlg::PageNone);
        EXPECT_FALSE(DeleteEnabled(d));
        Click(d, wxID_CANCEL);
    });
    // Four questions were asked: C (refused), C, B, and Alpha.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_NE(asked[0].Find("\"C\""), wxNOT_FOUND);
    EXPECT_NE(asked[2].Find("\"B\""), wxNOT_FOUND);
    EXPECT_TRUE(Names().empty());
}

TEST_F(ParametersDialogTest, DeselectingCommitsWhatWasTypedAndTheHintPanelWritesNothing)
{
    Add("A", ParameterType::Response);
    Run([&](wxDialog& d) {
        Type(NameField(d), "Answer");
        // Deselecting commits the typed name and shows the hint page.
        SelectRow(d, wxNOT_FOUND);
        EXPECT_EQ(Page(d), Dlg::PageNone);
        EXPECT_EQ(Names(), std::vector<wxString>{"Answer"});
        EXPECT_FALSE(DeleteEnabled(d)) << "nothing selected, nothing to delete";
        // A commit from the hint panel changes nothing.
        EXPECT_TRUE(Of(d).MutateCurrentParameter());
        EXPECT_EQ(Names(), std::vector<wxString>{"Answer"});
        // A refused commit keeps the row selected.
        SelectRow(d, 0);
        Type(NameField(d), " ");
        // The blank name is refused on leaving, so row 0 stays selected.
        SelectRow(d, wxNOT_FOUND);
        EXPECT_EQ(List(d)->GetSelection(), 0);
        Type(NameField(d), "Answer");
        Click(d, wxID_CANCEL);
    });
}

TEST_F(ParametersDialogTest, EachPanelShowsItsRecordAndStoresWhatWasTyped)
{
    OrderFormForParameterCreation counter("Score", ParameterType::Counter);
    counter.initialValue = -4;
    counter.min = 7;
    counter.max = 9;
    counter.description = "points";
    ASSERT_TRUE(experiment->GetParameters()->AddNewItem(counter));
    Add("Note", ParameterType::Text);
    Add("Clock", ParameterType::Timer);
    Run([&](wxDialog& d) {
        auto* panel = Of(d).GetCurrentPanel();
        // The stored minimum of 7 shows even though its box is clear, so the initial value of -4
        // below it is no error.
        EXPECT_EQ(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_INITIAL)->GetValue(), "-4");
        EXPECT_EQ(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MIN)->GetValue(), "7");
        EXPECT_FALSE(Child<wxCheckBox>(panel, CounterParamEditPanel::ID_HAS_MIN)->GetValue());
        EXPECT_EQ(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_DESCRIPTION)->GetValue(), "points");
        // Without their boxes the limits are no check, and are stored as typed.
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_MAX), "-20");
        // Read as 12, since reading stops at the first non-digit.
        Type(Child<wxTextCtrl>(panel, CounterParamEditPanel::ID_INITIAL), "12E5");
        // Moving to another row commits the counter panel.
        SelectRow(d, 1);
        panel = Of(d).GetCurrentPanel();
        Type(Child<wxTextCtrl>(panel, TextParamEditPanel::ID_INITIAL_TEXT), "  two  words ");
        Child<wxCheckBox>(panel, TextParamEditPanel::ID_SAVE)->SetValue(false);
        Type(Child<wxTextCtrl>(panel, TextParamEditPanel::ID_DESCRIPTION), "what they said");
        SelectRow(d, 2);
        EXPECT_EQ(Page(d), Dlg::PageTimer);
        Click(d, wxID_CANCEL);
    });
    EXPECT_EQ(At(0).initialValue, 12);
    EXPECT_EQ(At(0).max, -20);
    EXPECT_FALSE(At(0).hasMax);
    EXPECT_EQ(At(1).text, "  two  words ");
    EXPECT_FALSE(At(1).saveToDataFile);
    EXPECT_EQ(At(1).description, "what they said");
    // The timer was shown but not edited, so it still equals a fresh form with the same name and
    // type.
    EXPECT_EQ(At(2), OrderFormForParameterCreation("Clock", ParameterType::Timer));
}

TEST_F(ParametersDialogTest, ACollectionShowsItsSizeLimitAndStoresWhatWasTyped)
{
    OrderFormForParameterCreation limited("Recent", ParameterType::Collection);
    limited.sizeLimit = 10;
    ASSERT_TRUE(experiment->GetParameters()->AddNewItem(limited));
    Add("Pool", ParameterType::Collection);
    // A sizeLimit of -1 stands for no limit.
    ASSERT_EQ(At(1).sizeLimit, -1);
    Run([&](wxDialog& d) {
        EXPECT_EQ(Page(d), Dlg::PageCollection);
        auto* panel = Of(d).GetCurrentPanel();
        EXPECT_TRUE(Child<wxCheckBox>(panel, CollOfTrialsEditPanel::ID_HAS_LIMIT)->GetValue());
        EXPECT_EQ(Child<wxTextCtrl>(panel, CollOfTrialsEditPanel::ID_LIMIT)->GetValue(), "10");
        Type(Child<wxTextCtrl>(panel, CollOfTrialsEditPanel::ID_LIMIT), "25");
        Type(Child<wxTextCtrl>(panel, CollOfTrialsEditPanel::ID_DESCRIPTION), "the last trials");
        SelectRow(d, 1);
        panel = Of(d).GetCurrentPanel();
        // No limit: the box is clear and the field suggests 20.
        EXPECT_FALSE(Child<wxCheckBox>(panel, CollOfTrialsEditPanel::ID_HAS_LIMIT)->GetValue());
        // With no limit stored, the field offers 20.
        EXPECT_EQ(Child<wxTextCtrl>(panel, CollOfTrialsEditPanel::ID_LIMIT)->GetValue(), "20");
        // Typed with the box clear, this is discarded, and the record keeps -1.
        Type(Child<wxTextCtrl>(panel, CollOfTrialsEditPanel::ID_LIMIT), "7");
        SelectRow(d, 0);
        panel = Of(d).GetCurrentPanel();
        EXPECT_EQ(Child<wxTextCtrl>(panel, CollOfTrialsEditPanel::ID_LIMIT)->GetValue(), "25");
        // Ticked with nothing typed: stored as typed, 0.
        Child<wxCheckBox>(panel, CollOfTrialsEditPanel::ID_HAS_LIMIT)->SetValue(true);
        // The box is ticked and the field empty, so the limit is read as 0.
        Type(Child<wxTextCtrl>(panel, CollOfTrialsEditPanel::ID_LIMIT), "");
        Click(d, wxID_CANCEL);
    });
    EXPECT_EQ(At(0).sizeLimit, 0);
    EXPECT_EQ(At(0).description, "the last trials");
    EXPECT_EQ(At(1).sizeLimit, -1) << "a limit typed without its box is no limit";
}

TEST_F(ParametersDialogTest, ALockedExperimentIsShownButNotChanged)
{
    Add("Score", ParameterType::Counter);
    experiment->SetLocked(true, "Locked for the test.");
    VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
    EXPECT_EQ(Run([&](wxDialog& d) {
                  // Locked: Create adds nothing, and Delete removes nothing even with a yes
                  // answer.
                  Create(d, 0);
                  EXPECT_EQ(Rows(d), "Score*");
                  Click(d, Dlg::ID_DELETE);
                  EXPECT_EQ(Rows(d), "Score*");
                  Type(NameField(d), "Points");
                  TestSupport::ClearLog();
                  // The rename is not stored. The lock's reason is logged as the only error, and
                  // the dialog closes.
                  Click(d, wxID_CANCEL);  // the user is not held: the edit goes
                  EXPECT_EQ(ErrorsLogged(), "Locked for the test.\n");
              }),
              wxID_CANCEL);
    EXPECT_EQ(Names(), std::vector<wxString>{"Score"});
    EXPECT_FALSE(experiment->IsModified());
}

TEST(ParamNumbers, AreReadWithoutEverOverflowing)
{
    const struct
    {
        const char* text;
        std::int32_t value;
    } cases[] = {{"", 0},
                 {"12E5", 12},
                 {"-7", -7},
                 {"  42x", 42},
                 {"+5", 5},
                 {"abc", 0},
                 {"2147483647", INT_MAX},
                 {"2147483648", INT_MAX},
                 {"-2147483648", INT_MIN},
                 {"-99999999999999999999999", INT_MIN},
                 {"- 3", 0}};
    // ReadNumber skips leading blanks, takes an optional sign directly followed by digits, and
    // stops at the first non-digit. No digits give 0 ("abc", and "- 3" because of the space after
    // the sign). Values past the int32 range clamp to INT_MAX or INT_MIN.
    for (const auto& c : cases) EXPECT_EQ(ParamEditPanelBase::ReadNumber(c.text), c.value) << c.text;
}
