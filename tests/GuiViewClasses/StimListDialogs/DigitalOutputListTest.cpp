// A list of event codes typed into the stimulus-list editor, one code per line:
// OK takes it, the saved document keeps it, and a run writes its bytes in order to
// the trigger interface.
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
#include "TriggerPty.h"

#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>

using namespace Vantrel;
using namespace StimListTesting;

namespace {

class DigitalOutputList : public StimListFixture
{
protected:
    void TearDown() override
    {
        unsetenv("VANTREL_TRIGGER_PORT");
        StimListFixture::TearDown();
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
        ASSERT_TRUE(TestSupport::PumpUntil([&] { return codes->GetValue() == "7\n31\n0"; }))
            << codes->GetValue().ToStdString();
        // OK takes the list: no "Validation conflict" box (the queue would fail on it).
        Click(d.FindWindow(wxID_OK));
    })) << TestSupport::LogAsText();
    ASSERT_EQ(Lists().Size(), 1u);
    EXPECT_EQ(ItemTexts(*ListAt(0)), "7 31 0");

    // Presented by an event of a trial, saved, reopened and run.
    VTExperiment& x = *experiment;
    VTEvent* send = Fixture::TextEvent(x, "Send", wxString(), 5);
    send->SetPlugInID(EventPlugIn::DigitalOutput);
    send->SetStimListID(int(ListAt(0)->GetID()));
    VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
    trial->AddUsedEvent(send);
    Fixture::Add<VTBlock>(x, ElementType::Block, "B")->AddUsedTrial(trial);
    Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "Everyone")->m_RunAllBlocks = true;
    std::unique_ptr<VTExperiment> reopened = SaveAndReload();
    reopened->GetRunOptions().SetGroupID(int(reopened->GetGroupElementByName("Everyone")->GetID()));
    wxString why;
    const VTRunPlan plan = VTCompiledExperiment::BuildPlan(*reopened, &why);
    ASSERT_FALSE(plan.IsEmpty()) << why;

    TriggerPty pty;
    ASSERT_FALSE(pty.path.empty());
    setenv("VANTREL_TRIGGER_PORT", pty.path.c_str(), 1);
    VTRunSettings settings;
    settings.saveData = true;
    settings.dataFile = wxFileName(TestSupport::MakeTempFolder("codes"), "run.txt").GetFullPath();
    settings.subjectName = "p";
    ASSERT_EQ(VTRunEngine::Run(plan, settings, nullptr), VTRunOutcome::Completed) << TestSupport::LogAsText();
    EXPECT_EQ(pty.Read(3), (std::vector<int>{7, 31, 0}));
    EXPECT_EQ(Fixture::Column(Fixture::ReadRows(settings.dataFile), "Stimulus"), "7|31|0");
}
