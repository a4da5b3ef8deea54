// A list of event codes typed into the stimulus-list editor, one code per line:
// OK takes it (and refuses a code that is no byte), the saved document keeps it,
// and a run writes its bytes in order to the trigger interface.
#include "StimListFixture.h"
#include "TestSupport.h"

#include <StimlistEditorPanels/Interface_StimlistDisplayingPanel.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTParticipantGroup.h>
#include <VTCore/VTTrial.h>
#include <VTRuntime/VTCompiledExperiment.h>
#include <VTRuntime/VTRunEngine.h>

#include "FixtureExperiment.h"
#include "KeyboardDriver.h"
#include "ScopedEnvironment.h"
#include "TriggerPty.h"

#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <X11/keysym.h>

#include <cstddef>

using namespace Vantrel;
using namespace StimListTesting;

namespace {

class DigitalOutputList : public StimListFixture
{
protected:
    // Names the new list "Codes": its text area, with the keyboard's focus.
    wxTextCtrl* NameTheListAndFocusItsCodes(VTEditStimListDlg& d)
    {
        Type(d.GetNameField(), "Codes");
        wxTextCtrl* codes = d.GetActivePanel()->GetListItemEntryTextArea_OrElseNull();
        EXPECT_NE(codes, nullptr);
        EXPECT_TRUE(codes && Keyboard::Focus(codes));
        return codes;
    }

    // Clicks OK while `line` holds `code`, which is no byte: whether the editor stayed
    // open, and whether its refusal named the code and the line.
    void ClickOkOnACodeThatIsNoByte(VTEditStimListDlg& d, int line, const wxString& code, bool& stayedOpen,
                                    bool& refusalNamed)
    {
        TestSupport::ClearLog();
        Click(d.FindWindow(wxID_OK));
        TestSupport::DeliverInput();
        stayedOpen = d.IsShown();
        refusalNamed = TestSupport::LogContains(
            wxString::Format("Line %d: \"%s\" is invalid: an event code is a whole number from 0 to 255 (at most "
                             "three digits).",
                             line, code),
            wxLOG_Error);
    }

    // The first list presented by an event of a trial that everyone runs.
    void PresentTheListInATrial()
    {
        VTExperiment& x = *experiment;
        VTEvent* send = Fixture::TextEvent(x, "Send", wxString(), 5);
        send->SetPlugInID(EventPlugIn::DigitalOutput);
        send->SetStimListID(int(ListAt(0)->GetID()));
        VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
        trial->AddUsedEvent(send);
        Fixture::Add<VTBlock>(x, ElementType::Block, "B")->AddUsedTrial(trial);
        Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "Everyone")->m_RunAllBlocks = true;
    }

    // The plan of the saved and reopened document; empty with `why` when it cannot run.
    VTRunPlan PlanOfTheReopenedDocument(wxString& why)
    {
        std::unique_ptr<VTExperiment> reopened = SaveAndReload();
        reopened->GetRunOptions().SetGroupID(int(reopened->GetGroupElementByName("Everyone")->GetID()));
        return VTCompiledExperiment::BuildPlan(*reopened, &why);
    }

    // Runs the saved and reopened document: the bytes the trigger interface received
    // (as many as expected) and the data file's Stimulus column.
    void RunTheReopenedDocument(std::size_t bytes, std::vector<int>& written, std::string& stimuli)
    {
        wxString why;
        const VTRunPlan plan = PlanOfTheReopenedDocument(why);
        ASSERT_FALSE(plan.IsEmpty()) << why;
        TriggerPty pty;
        ASSERT_FALSE(pty.path.empty());
        const TestSupport::ScopedEnvironmentVariable port("VANTREL_TRIGGER_PORT", pty.path.c_str());
        VTRunSettings settings;
        settings.saveData = true;
        settings.dataFile = wxFileName(TestSupport::MakeTempFolder("codes"), "run.txt").GetFullPath();
        settings.subjectName = "p";
        ASSERT_EQ(VTRunEngine::Run(plan, settings, nullptr), VTRunOutcome::Completed) << TestSupport::LogAsText();
        written = pty.Read(bytes);
        stimuli = Fixture::Column(Fixture::ReadRows(settings.dataFile), "Stimulus");
    }
};

}  // namespace

TEST_F(DigitalOutputList, CodesTypedOnePerLineAreSavedAndWrittenInOrderByARun)
{
    EXPECT_TRUE(Edit(true, EventPlugIn::DigitalOutput, [&](VTEditStimListDlg& d) {
        Type(d.GetNameField(), "Codes");
        wxTextCtrl* codes = d.GetActivePanel()->GetListItemEntryTextArea_OrElseNull();
        ASSERT_NE(codes, nullptr);
        // Real keys: the codes and the line breaks between them.
        Click(codes);
        wxUIActionSimulator keys;
        keys.Text("7");
        keys.Char(WXK_RETURN);
        keys.Text("31");
        keys.Char(WXK_RETURN);
        keys.Text("0");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return codes->GetValue() == "7\n31\n0"; }))
            << codes->GetValue().ToStdString();
        // OK takes the list: no "Validation conflict" box (the queue would fail on it).
        Click(d.FindWindow(wxID_OK));
    })) << TestSupport::LogAsText();
    ASSERT_EQ(Lists().Size(), 1u);
    EXPECT_EQ(ItemTexts(*ListAt(0)), "7 31 0");

    // Presented by an event of a trial, saved, reopened and run.
    PresentTheListInATrial();
    std::vector<int> written;
    std::string stimuli;
    RunTheReopenedDocument(3, written, stimuli);
    EXPECT_EQ(written, (std::vector<int>{7, 31, 0}));
    EXPECT_EQ(stimuli, "7|31|0");
}

// A code that is no byte is refused by OK as a code with letters is: the message names
// the code and its line, the editor stays open and the list keeps what it held; the
// corrected list is taken, saved and run. A document written by hand with such a code
// opens, and its run is refused naming the list and the code.
TEST_F(DigitalOutputList, ACodeAbove255IsRefusedByOkNamingItsLineAndARunRefusesOneWrittenByHand)
{
    bool stayedOpen = false;
    bool refusalNamed = false;
    EXPECT_TRUE(Edit(true, EventPlugIn::DigitalOutput, [&](VTEditStimListDlg& d) {
        wxTextCtrl* codes = NameTheListAndFocusItsCodes(d);
        ASSERT_NE(codes, nullptr);
        Keyboard::Type("7");
        Keyboard::Press(XK_Return);
        Keyboard::Type("256");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return codes->GetValue() == "7\n256"; }))
            << codes->GetValue().ToStdString();
        ClickOkOnACodeThatIsNoByte(d, 2, "256", stayedOpen, refusalNamed);
        // Corrected by keys: 256 becomes 25.
        ASSERT_TRUE(Keyboard::Focus(codes));
        codes->SetInsertionPointEnd();
        ASSERT_TRUE(Keyboard::PressUntil(XK_BackSpace, Keyboard::Plain, [&] { return codes->GetValue() == "7\n25"; }));
        Click(d.FindWindow(wxID_OK));
    })) << TestSupport::LogAsText();
    EXPECT_TRUE(stayedOpen) << "OK took a code that is no byte";
    EXPECT_TRUE(refusalNamed) << TestSupport::LogAsText();
    ASSERT_EQ(Lists().Size(), 1u);
    EXPECT_EQ(ItemTexts(*ListAt(0)), "7 25");

    PresentTheListInATrial();
    std::vector<int> written;
    std::string stimuli;
    RunTheReopenedDocument(2, written, stimuli);
    EXPECT_EQ(written, (std::vector<int>{7, 25}));
    EXPECT_EQ(stimuli, "7|25");

    // Written by hand past the editor: the document opens, the run names the list and the code.
    ListAt(0)->ChangeTextItemAtPosition(1, "256");
    TestSupport::ClearLog();
    wxString why;
    EXPECT_TRUE(PlanOfTheReopenedDocument(why).IsEmpty());
    EXPECT_EQ(why,
              "the digital-output list \"Codes\" holds the code \"256\", which is not a whole number from 0 to 255.");
}

// The count under the codes is of the lines typed, "1 item" for one, and stays so while a
// line holds a code the list refuses (the working list keeps what it held until the code is
// put right); OK refuses that code, naming its line, and takes the list once it is right.
TEST_F(DigitalOutputList, TheCountIsOfTheCodesTypedAlsoWhileOneOfThemIsRefused)
{
    bool stayedOpen = false;
    bool refusalNamed = false;
    EXPECT_TRUE(Edit(true, EventPlugIn::DigitalOutput, [&](VTEditStimListDlg& d) {
        wxTextCtrl* codes = NameTheListAndFocusItsCodes(d);
        ASSERT_NE(codes, nullptr);
        const auto count = [&d] { return d.GetActivePanel()->GetItemCountLabel()->GetLabel(); };
        Keyboard::Type("7");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return count() == "1 item"; })) << count().ToStdString();
        Keyboard::Press(XK_Return);
        Keyboard::Type("300");
        Keyboard::Press(XK_Return);
        Keyboard::Type("31");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return codes->GetValue() == "7\n300\n31"; }))
            << codes->GetValue().ToStdString();
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return count() == "3 items"; })) << count().ToStdString();
        EXPECT_EQ(ItemTexts(*d.TheTempObject()), "7");

        ClickOkOnACodeThatIsNoByte(d, 2, "300", stayedOpen, refusalNamed);
        EXPECT_EQ(count(), "3 items");

        // Put right by keys: 300 becomes 30.
        ASSERT_TRUE(Keyboard::Focus(codes));
        codes->SetInsertionPoint(5);
        ASSERT_TRUE(
            Keyboard::PressUntil(XK_BackSpace, Keyboard::Plain, [&] { return codes->GetValue() == "7\n30\n31"; }));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return ItemTexts(*d.TheTempObject()) == "7 30 31"; }))
            << ItemTexts(*d.TheTempObject()).ToStdString();
        EXPECT_EQ(count(), "3 items");
        Click(d.FindWindow(wxID_OK));
    })) << TestSupport::LogAsText();
    EXPECT_TRUE(stayedOpen) << "OK took a code that is no byte";
    EXPECT_TRUE(refusalNamed) << TestSupport::LogAsText();
    ASSERT_EQ(Lists().Size(), 1u);
    EXPECT_EQ(ItemTexts(*ListAt(0)), "7 30 31");
}
