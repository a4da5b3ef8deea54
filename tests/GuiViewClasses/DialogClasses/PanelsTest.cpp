// The at-a-glance indicators and the heading panel with its note.

#include "DialogQueue.h"
#include "EditorFixture.h"
#include "TestEditors.h"

#include <DialogClasses/AtAGlancePanel.h>
#include <DialogClasses/BTEDlgHeadingPanelWithNote.h>
#include <UserInterface/Dialogs/NoteModalSheet.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTTrial.h>

#include <wx/app.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>

using namespace Vantrel;

namespace {

// Yields null if the id is missing or the window is not static text.
wxStaticText* Text(wxWindow* panel, int id) { return dynamic_cast<wxStaticText*>(panel->FindWindow(id)); }

// The indicators read their functors during idle processing, so values and visibility change only
// after this runs.
void Idle()
{
    wxTheApp->ProcessIdle();
    TestSupport::DeliverInput();
}

class Panels : public ::testing::Test
{
protected:
    // A shown frame at a fixed size gives the panels a real on-screen layout. Destroying the frame
    // in TearDown also destroys the panels the tests create as its children.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Panels", wxPoint(0, 0), wxSize(700, 250));
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(Panels, AnIndicatorShowsOnlyOnceItsFunctionIsInstalled)
{
    auto* panel = new AtAGlancePanel(0, frame);
    frame->Layout();
    Idle();
    // With no functor installed, every indicator stays hidden and no relayout happens.
    for (wxWindow* child : panel->GetChildren()) EXPECT_FALSE(child->IsShown());
    EXPECT_EQ(panel->RelayoutCount(), 0) << "nothing installed, nothing changes";
    wxString rules = "2";
    panel->SetNumRulesFunctor([&] { return rules; });
    Idle();
    for (wxWindow* child : panel->GetChildren()) {
        const bool rulesColumn =
            child->GetId() == AtAGlancePanel::ID_RULES_NUMBER || child->GetId() == AtAGlancePanel::ID_RULES_NOUN;
        EXPECT_EQ(child->IsShown(), rulesColumn) << child->GetId();
    }
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_RULES_NUMBER)->GetToolTipText(), "Number of rules used in this block");
}

TEST_F(Panels, CountsTakeTheirNounsSingularOnlyForOneAndZeroIsGrey)
{
    auto* panel = new AtAGlancePanel(1, frame);
    wxString children = "0";
    // A false second argument gives the noun EVENTS, while true gives TRIALS, as the next test
    // shows.
    panel->SetNumChildrenFunctor([&] { return children; }, false);
    struct Case
    {
        const char* count;
        const char* noun;
        wxColour numberColour;
        wxColour nounColour;
    };
    const Case cases[] = {
        {"0", "EVENTS", GRAY, *wxBLACK}, {"2", "EVENTS", *wxBLUE, *wxBLUE},  {"1", "EVENT", *wxBLUE, *wxBLUE},
        {"0", "EVENTS", GRAY, *wxBLACK}, {"00", "EVENTS", *wxBLUE, *wxBLUE},
    };
    for (const Case& c : cases) {
        children = c.count;
        Idle();
        EXPECT_EQ(Text(panel, AtAGlancePanel::ID_CHILDREN_NUMBER)->GetLabel(), c.count);
        EXPECT_EQ(Text(panel, AtAGlancePanel::ID_CHILDREN_NOUN)->GetLabel(), c.noun) << c.count;
        EXPECT_EQ(Text(panel, AtAGlancePanel::ID_CHILDREN_NUMBER)->GetForegroundColour(), c.numberColour) << c.count;
        EXPECT_EQ(Text(panel, AtAGlancePanel::ID_CHILDREN_NOUN)->GetForegroundColour(), c.nounColour) << c.count;
    }
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_CHILDREN_NUMBER)->GetToolTipText(), "Number of events in this trial");
}

TEST_F(Panels, FlagsChangeOnlyWhenTheirValueChangesAndNothingRelaysOutOtherwise)
{
    auto* panel = new AtAGlancePanel(0, frame);
    bool random = false, tags = false;
    wxString trials = "3";
    panel->SetHasRandomFunctor([&] { return random; });
    panel->SetHasTagsFunctor([&] { return tags; });
    panel->SetNumChildrenFunctor([&] { return trials; }, true);
    Idle();
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_RANDOM_WORD)->GetLabel(), "OFF");
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_CHILDREN_NOUN)->GetLabel(), "TRIALS");
    // The first poll always writes the count and relays out once. Five more idle passes with
    // nothing changed must not relay out again.
    const int afterFirst = panel->RelayoutCount();
    EXPECT_EQ(afterFirst, 1) << "the first count is always written";
    for (int i = 0; i < 5; ++i) Idle();
    EXPECT_EQ(panel->RelayoutCount(), afterFirst) << "no relayout while nothing changed";
    random = true;
    tags = true;
    // Two flags changing in the same idle pass cause a single relayout.
    Idle();
    EXPECT_EQ(panel->RelayoutCount(), afterFirst + 1);
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_RANDOM_WORD)->GetLabel(), "ON");
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_RANDOM_WORD)->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_TAGS_WORD)->GetLabel(), "HAS TAGS");
    // Once the frame is hidden, the panel stops polling, so the changed flag is not reflected.
    frame->Hide();
    random = false;
    Idle();
    EXPECT_EQ(Text(panel, AtAGlancePanel::ID_RANDOM_WORD)->GetLabel(), "ON") << "not polled while hidden";
}

// ---- heading panel

namespace {

// Answers the one question the heading panel asks of its editor.
class LockOnlyEditor : public Interface_MasterVTObjectEditor
{
public:
    bool IsNewObject() const override { return false; }
    VTExperiment* TheExperiment() const override { return nullptr; }
    Minimal_VTElement* TheTempObject() const override { return nullptr; }
    Minimal_VTElement* TheOriginalObject() const override { return nullptr; }
    IVTListCtrl* TheListCtrl() const override { return nullptr; }
    Interface_UsesRules* TempCopyObjectUsingRules() const override { return nullptr; }
    bool IsCurrentlyInteractingWithUser() const override { return true; }
    bool DialogIsLocked() const override { return locked; }
    bool locked = false;
};

int Page(wxWindow* panel, int bookId)
{
    // Returns the selected page index of the choice book with that id.
    return dynamic_cast<Orbisk::OrbiskChoiceBookWithHiddenCtrl*>(panel->FindWindow(bookId))->GetSelection();
}

// Types the note into the note sheet and confirms it.
std::function<void(wxDialog&)> NoteSheet(const wxString& text, int button = wxID_OK)
{
    // Sets the sheet's text directly and clicks the given button, OK by default, so the panel
    // receives the text as if typed.
    return [text, button](wxDialog& d) {
        auto& sheet = dynamic_cast<NoteModalSheet&>(d);
        sheet.GetTextField()->SetValue(text);
        TestSupport::ClickWindow(d.FindWindow(button));
    };
}

}  // namespace

TEST_F(Panels, TheNoteShowsAsALinkAndTextAndIsEditedInTheSheet)
{
    LockOnlyEditor master;
    auto* heading = new BTEDlgHeadingPanelWithNote("Trial", 1, frame, &master);
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(heading, wxSizerFlags().Expand());
    frame->Layout();
    EXPECT_EQ(
        dynamic_cast<wxStaticText*>(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_HEADING_LABEL))->GetLabel(),
        "Trial Name:");
    heading->InitialHeadingSetup("T1", "");
    EXPECT_EQ(heading->GetNameCtrl()->GetValue(), "T1");
    EXPECT_EQ(Page(heading, BTEDlgHeadingPanelWithNote::ID_LEFT_NOTE_BOOK), 0);
    EXPECT_EQ(Page(heading, BTEDlgHeadingPanelWithNote::ID_RIGHT_NOTE_BOOK), 0) << "only \"Add Note...\"";

    auto* display = dynamic_cast<wxTextCtrl*>(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_NOTE_DISPLAY));
    {
        // Each queue lives in its own block, so its handler cannot answer a sheet opened later.
        DialogQueue queue;
        queue.Then(NoteSheet("  indented note \t\n\n"));
        TestSupport::ClickWindow(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_ADD_NOTE_LINK));
        // The display changes only after the sheet closes, so the wait covers both the sheet
        // opening and the note arriving.
        TestSupport::WaitUntil([&] { return queue.Opened() == 1 && !display->GetValue().empty(); });
    }
    EXPECT_EQ(display->GetValue(), "  indented note") << "trailing blanks and breaks go, leading ones stay";
    EXPECT_EQ(Page(heading, BTEDlgHeadingPanelWithNote::ID_LEFT_NOTE_BOOK), 1);
    EXPECT_EQ(Page(heading, BTEDlgHeadingPanelWithNote::ID_RIGHT_NOTE_BOOK), 1);

    {
        DialogQueue queue;
        queue.Then(NoteSheet("discarded", wxID_CANCEL));
        TestSupport::ClickWindow(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_NOTE_LINK));
        TestSupport::WaitUntil([&] { return queue.Opened() == 1; });
        TestSupport::DeliverInput();
    }
    EXPECT_EQ(display->GetValue(), "  indented note") << "a cancelled sheet changes nothing";

    VTTrial trial(nullptr);
    // The note kept after the cancelled edit is what the panel writes into the trial.
    heading->UsePanelStateToMutateActualGivenTrial(trial);
    EXPECT_EQ(trial.GetNotes(), "  indented note");

    {
        DialogQueue queue;
        // A note of only blanks and breaks trims to empty, which clears the display.
        queue.Then(NoteSheet(" \n "));
        TestSupport::ClickWindow(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_NOTE_LINK));
        TestSupport::WaitUntil([&] { return queue.Opened() == 1 && display->GetValue().empty(); });
    }
    EXPECT_EQ(Page(heading, BTEDlgHeadingPanelWithNote::ID_RIGHT_NOTE_BOOK), 0) << "back to \"Add Note...\"";

    // While the editor reports itself locked, the link opens no sheet.
    master.locked = true;
    DialogQueue none;
    TestSupport::ClickWindow(heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_ADD_NOTE_LINK));
    TestSupport::DeliverInput();
    EXPECT_EQ(none.Opened(), 0) << "a locked editor's note cannot change";
}
