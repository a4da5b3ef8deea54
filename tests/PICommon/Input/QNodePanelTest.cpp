// The q-node's settings panel and response widgets, built from the plug-in's own
// layouts on a real window, driven by real clicks.
#include "QNodeTestHelpers.h"

#include "QNodeGUILogic.h"
#include "VTQNodeInputHandler.h"

#include "UserInterface/OrbiskChoiceBookWithHiddenCtrl.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "TestSupport.h"

using namespace VantrelSDK;
using Orbisk::Testing::SimulatedQNode;

namespace {

// Fixture that gives each test a shown frame with a vertical sizer and the q-node XRC layouts
// loaded, with device and settings state cleared before and after so no test sees another's
// detection or stored model.
class QNodePanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test left: devices are forgotten and the settings pass through
        // ApplySettings with an edit that changes nothing.
        QNodeTest::ForgetDevices();
        QNodeTest::ApplySettings([](VTSdkQpxInputSettings&) {});
        // XRC needs its handlers registered before any panel can be built from the loaded file.
        m_Resources.InitAllHandlers();
        // An ASSERT in SetUp ends the test here if the layout file cannot be read, so no test runs
        // against missing resources.
        ASSERT_TRUE(m_Resources.Load(TestSupport::SourceDir() + "/PICommon/Input/resources/qnode-input.xrc"));
        m_Frame = new wxFrame(nullptr, wxID_ANY, "q-node", wxPoint(40, 40), wxSize(640, 520));
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        // Shown so that simulated clicks reach a real window and IsShown checks mean something.
        m_Frame->Show();
    }
    void TearDown() override
    {
        // Destroying a top-level window in wx is deferred, so the wait lets it go before devices
        // are forgotten and the next test builds its own frame.
        if (m_Frame) m_Frame->Destroy();
        TestSupport::WaitForDestroyedWindows();
        QNodeTest::ForgetDevices();
    }

    // Returns null when the layout has no panel of that name; only a panel that exists is put in
    // the frame's sizer, and Layout gives it a real size.
    wxPanel* LoadPanel(const char* name)
    {
        wxPanel* panel = m_Resources.LoadPanel(m_Frame, name);
        if (panel) {
            m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
            m_Frame->Layout();
        }
        return panel;
    }

    // Order matters: the panel is built, then configured from the plug-in's current state, then
    // pending input is delivered before the test reads any control.
    wxPanel* ConfiguredSettingsPanel()
    {
        wxPanel* panel = LoadPanel("plugin_config_panel");
        if (panel)
            QNodeTest::PlugIn().GetParticipantInputWindowHelper()->ConfigureWindowUsingCurrentPluginState(*panel, true);
        TestSupport::DeliverInput();
        return panel;
    }

    template <class T>
    static T* Find(wxWindow* panel, const char* name)
    {
        // wxDynamicCast gives null both when no child has that XRC id and when the child is of
        // another type, so one truth check covers both.
        return wxDynamicCast(panel->FindWindow(XRCID(name)), T);
    }

    // Page index of the hidden book: 5 at start and for the 0.x firmware rows, 0 after a failed
    // search, 1 to 3 for supported models, 4 for unsupported firmware.
    static int Page(wxWindow* panel) { return Find<wxChoicebook>(panel, "hidden_choicebook_st2")->GetSelection(); }

    static int HandlersOn(wxWindow* panel)
    {
        int n = 0;
        // Walks the chain of handlers pushed on the panel, stopping at null or at the panel
        // itself, and counts the VTQNodeInputHandler ones; the bool adds 0 or 1.
        for (wxEvtHandler* h = panel->GetEventHandler(); h && h != panel; h = h->GetNextHandler())
            n += dynamic_cast<VTQNodeInputHandler*>(h) != nullptr;
        return n;
    }

    wxXmlResource m_Resources;
    wxFrame* m_Frame = nullptr;
};

}  // namespace

TEST_F(QNodePanel, TheLayoutHasEveryNamedControlAndStartsOnTheFirstPage)
{
    wxPanel* panel = ConfiguredSettingsPanel();
    ASSERT_TRUE(panel);
    auto* book =
        dynamic_cast<Orbisk::OrbiskChoiceBookWithHiddenCtrl*>(panel->FindWindow(XRCID("hidden_choicebook_st2")));
    ASSERT_TRUE(book);
    EXPECT_EQ(6u, book->GetPageCount());
    // The panel starts on the last of its six pages, 5, before any detection.
    EXPECT_EQ(5, book->GetSelection());
    EXPECT_TRUE(Find<wxButton>(panel, "btn_auto_detect"));
    for (const char* name : {"text_searching", "text_actual_model", "text_firmware", "st_1st_gen_warning"})
        EXPECT_TRUE(Find<wxStaticText>(panel, name)) << name;
    // Asserted first because the visibility checks below dereference these controls.
    ASSERT_TRUE(panel->FindWindow(XRCID("id_audit_sizer")));
    ASSERT_TRUE(Find<wxCheckBox>(panel, "check_save_audit_data"));
    EXPECT_FALSE(panel->FindWindow(XRCID("id_audit_sizer"))->IsShown());
    EXPECT_FALSE(Find<wxCheckBox>(panel, "check_save_audit_data")->IsShown());
    EXPECT_FALSE(Find<wxStaticText>(panel, "st_1st_gen_warning")->IsShown());
    EXPECT_FALSE(Find<wxStaticText>(panel, "text_searching")->IsShown());
    // The book's own page selector is not there for the user.
    EXPECT_FALSE(book->GetChoiceCtrl() && book->GetChoiceCtrl()->IsShownOnScreen() &&
                 book->GetChoiceCtrl()->GetSize().GetWidth() > 0);

    wxPanel* responses = LoadPanel("plugin_response_panel");
    ASSERT_TRUE(responses);
    // Nine entries: eight lines plus entry 0, which shows no line, so line k (from 0) sits at
    // index k + 1.
    EXPECT_EQ(9u, Find<wxChoice>(responses, "choice_button")->GetCount());
    EXPECT_EQ(2u, Find<wxChoice>(responses, "choice_resp_type")->GetCount());
}

TEST_F(QNodePanel, AutoDetectShowsTheModelAndFirmwareByTheFirmwareRule)
{
    // Each row gives a simulated device's model and firmware and the page, firmware text and
    // warning the panel should end with.
    const struct
    {
        char model;
        int major;
        int minor;
        int page;
        const char* firmware;  // null: the texts are left alone
        bool warning;
    } table[] = {
        {'1', 2, 21, 1, "2.2.1", false}, {'2', 2, 30, 2, "2.3.0", false}, {'4', 2, 21, 3, "2.2.1", false},
        {'7', 2, 45, 1, "2.4.5", false}, {'4', 0, 5, 5, "0.5", true},     {'1', 0, 12, 5, "0.12", true},
        {'2', 2, 20, 4, nullptr, false}, {'1', 1, 40, 4, nullptr, false}, {'4', 3, 0, 4, nullptr, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(1, row.model) + " " + std::to_string(row.major) + "." + std::to_string(row.minor));
        // Reset for each row, so a model detected in one row cannot decide the next.
        QNodeTest::ForgetDevices();
        QNodeTest::ApplySettings([](VTSdkQpxInputSettings&) {});
        // The model ID 5103 given here is what auto-detect must store in the settings.
        SimulatedQNode sim(QNodeTest::Identity(5103, row.model, row.major, row.minor, "Lab q-node"));
        QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
        wxPanel* panel = ConfiguredSettingsPanel();
        ASSERT_TRUE(panel);
        TestSupport::ClickWindow(Find<wxButton>(panel, "btn_auto_detect"));
        // The answer comes back through the services layer: wait for the whole outcome,
        // however long a busy machine takes, then check each piece of it.
        const auto settled = [&] {
            // Waits until every piece of the expected outcome holds at once; the firmware label is
            // compared only for rows that give one.
            return sim.IdentifyRequests() > 0 && Page(panel) == row.page &&
                   !Find<wxStaticText>(panel, "text_searching")->IsShown() &&
                   Find<wxStaticText>(panel, "st_1st_gen_warning")->IsShown() == row.warning &&
                   (!row.firmware || Find<wxStaticText>(panel, "text_firmware")->GetLabel() == row.firmware);
        };
        TestSupport::WaitUntil(settled);
        EXPECT_EQ(row.page, Page(panel));
        EXPECT_EQ(5103, QNodeTest::PlugIn().GetQpxSettings()->modelID);
        EXPECT_EQ(row.warning, Find<wxStaticText>(panel, "st_1st_gen_warning")->IsShown());
        EXPECT_FALSE(Find<wxStaticText>(panel, "text_searching")->IsShown());
        if (row.firmware) {
            EXPECT_EQ("Lab q-node", Find<wxStaticText>(panel, "text_actual_model")->GetLabel());
            EXPECT_EQ(row.firmware, Find<wxStaticText>(panel, "text_firmware")->GetLabel());
        } else {
            // For rows whose firmware is unsupported, the firmware label stays "-".
            EXPECT_EQ("-", Find<wxStaticText>(panel, "text_firmware")->GetLabel());
        }
        // Each row builds its own panel, so the old one is destroyed and the frame laid out again
        // before the next.
        panel->Destroy();
        m_Frame->Layout();
    }
}

TEST_F(QNodePanel, FailedAutoDetectStaysOnTheSearchPageAndKeepsTheModel)
{
    // A stored model with a device path where nothing answers: detection must fail and leave 5122
    // in place.
    QNodeTest::ApplySettings([](VTSdkQpxInputSettings& s) { s.modelID = 5122; });
    QNodeTest::ScopedQpxDevicePaths env({"/dev/ttyUSB-absent"});
    wxPanel* panel = ConfiguredSettingsPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(5, Page(panel));
    TestSupport::ClickWindow(Find<wxButton>(panel, "btn_auto_detect"));
    // Asserted, because the later checks mean nothing unless the search has given up.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Page(panel) == 0; }));
    EXPECT_EQ(5122, QNodeTest::PlugIn().GetQpxSettings()->modelID);
    EXPECT_FALSE(Find<wxStaticText>(panel, "text_searching")->IsShown());
}

TEST_F(QNodePanel, AStoredModelThatIsConnectedShowsAtOnce)
{
    // Stored ID 5122 matches the connected device, so page 3 and its firmware show without any
    // click.
    SimulatedQNode sim(QNodeTest::Identity(5122, '4', 2, 21, "q-node 4"));
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    QNodeTest::ApplySettings([](VTSdkQpxInputSettings& s) { s.modelID = 5122; });
    wxPanel* panel = ConfiguredSettingsPanel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(3, Page(panel));
    EXPECT_EQ("2.2.1", Find<wxStaticText>(panel, "text_firmware")->GetLabel());
}

TEST_F(QNodePanel, ConfiguringTwiceKeepsOneHandlerAndItLeavesWithThePanel)
{
    SimulatedQNode sim(QNodeTest::Identity(5071, '1', 2, 21, "q-node 1"));
    QNodeTest::ScopedQpxDevicePaths env({sim.DevicePath()});
    wxPanel* panel = ConfiguredSettingsPanel();
    ASSERT_TRUE(panel);
    auto helper = QNodeTest::PlugIn().GetParticipantInputWindowHelper();
    // A second configure on the same panel must not push a second handler.
    helper->ConfigureWindowUsingCurrentPluginState(*panel, true);
    EXPECT_EQ(1, HandlersOn(panel));
    // One click, one detection.
    TestSupport::ClickWindow(Find<wxButton>(panel, "btn_auto_detect"));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return Page(panel) == 1; }));
    // Exactly one identify request for one click, even with the panel configured twice.
    EXPECT_EQ(1, sim.IdentifyRequests());
    // Configured once more, the panel shows the stored model again through the same handler.
    helper->ConfigureWindowUsingCurrentPluginState(*panel, true);
    EXPECT_EQ(1, HandlersOn(panel));
    EXPECT_EQ(1, Page(panel));
    // Destroying the panel takes the handler off first (wx would assert otherwise).
    panel->Destroy();
    TestSupport::WaitForDestroyedWindows();
}

TEST_F(QNodePanel, SettingsPanelCopiesTheKeySettingsBothWays)
{
    // A non-default pair, so the checkbox states read back can only have come from these settings.
    QNodeTest::ApplySettings([](VTSdkQpxInputSettings& s) {
        s.keySettings.SetRespondToPressesOnly(false);
        s.keySettings.SetAcceptOnlyDefinedResponses(true);
    });
    wxPanel* panel = ConfiguredSettingsPanel();
    ASSERT_TRUE(panel);
    auto* pressesOnly = Find<wxCheckBox>(panel, "check_presses_only");
    auto* onlyDefined = Find<wxCheckBox>(panel, "check_only_defined_responses");
    EXPECT_FALSE(pressesOnly->GetValue());
    EXPECT_TRUE(onlyDefined->GetValue());
    TestSupport::ClickWindow(pressesOnly);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return pressesOnly->GetValue(); }));
    auto helper = QNodeTest::PlugIn().GetParticipantInputWindowHelper();
    // Clicking only changes the checkbox; the settings change once the window values are applied.
    EXPECT_TRUE(helper->ApplyWindowValuesToInputPlugin(*panel));
    EXPECT_TRUE(QNodeTest::PlugIn().GetQpxSettings()->keySettings.RespondsToPressesOnly());
    EXPECT_TRUE(QNodeTest::PlugIn().GetQpxSettings()->keySettings.AcceptsOnlyDefinedResponses());

    // Configured with false, the panel keeps its auto-detect button disabled and still carries a
    // single handler.
    helper->ConfigureWindowUsingCurrentPluginState(*panel, false);
    EXPECT_FALSE(Find<wxButton>(panel, "btn_auto_detect")->IsEnabled());
    EXPECT_EQ(1, HandlersOn(panel));
}

TEST_F(QNodePanel, AResponseRoundTripsThroughTheResponseWidgets)
{
    wxPanel* panel = LoadPanel("plugin_response_panel");
    ASSERT_TRUE(panel);
    auto helper = QNodeTest::PlugIn().GetEditResponseWindowHelper();
    auto* line = Find<wxChoice>(panel, "choice_button");
    auto* type = Find<wxChoice>(panel, "choice_resp_type");
    // Every key 0 to 7 with both response types: the line shows at key + 1 and the type at
    // responseType - 1, with port 3 kept on reading back.
    for (int key = 0; key < 8; ++key) {
        for (int responseType : {1, 2}) {
            SCOPED_TRACE(std::to_string(key) + "/" + std::to_string(responseType));
            VTSdkDiscreteKeyResp shown(false);
            shown.SetKeyNumber(key);
            shown.SetPortNumber(3);
            shown.SetResponseType(responseType);
            helper->ConfigureWindowUsingCurrentResponseState(*panel, shown);
            EXPECT_EQ(key + 1, line->GetSelection());
            EXPECT_EQ(wxString::Format("Line %d", key + 1), line->GetStringSelection());
            EXPECT_EQ(responseType - 1, type->GetSelection());
            VTSdkDiscreteKeyResp read(false);
            EXPECT_TRUE(helper->ApplyWindowValuesToResponseObject(*panel, read));
            EXPECT_EQ(key, read.GetKeyNumber());
            EXPECT_EQ(3, read.GetPortNumber());
            EXPECT_EQ(responseType, read.GetResponseType());
        }
    }

    // The user's choice of line and phase reaches the response.
    line->SetSelection(5);
    // Worked example: line index 5 reads back as key 4 and type index 1 as response type 2, with
    // port 3.
    type->SetSelection(1);
    VTSdkDiscreteKeyResp picked(false);
    helper->ApplyWindowValuesToResponseObject(*panel, picked);
    EXPECT_EQ(4, picked.GetKeyNumber());
    EXPECT_EQ(3, picked.GetPortNumber());
    EXPECT_EQ(2, picked.GetResponseType());

    // A response that is not on a q-node line shows no line and is not turned into one.
    VTSdkDiscreteKeyResp foreign(false);
    // Port 1 rather than the q-node's 3 makes this a foreign response: the line choice shows 0,
    // and applying the window leaves its key 2 and port 1 untouched.
    foreign.SetKeyNumber(2);
    foreign.SetPortNumber(1);
    helper->ConfigureWindowUsingCurrentResponseState(*panel, foreign);
    EXPECT_EQ(0, line->GetSelection());
    EXPECT_TRUE(helper->ApplyWindowValuesToResponseObject(*panel, foreign));
    EXPECT_EQ(2, foreign.GetKeyNumber());
    EXPECT_EQ(1, foreign.GetPortNumber());
}

// Majors 2 and 3 split a two-digit minor into digits (2.21 gives "2.2.1"); majors 0 and 1 print
// major.minor; only 0.x and 2.21 to 2.99 count as supported.
TEST(QNodeFirmware, TextAndSupportFollowTheRule)
{
    const struct
    {
        int major, minor;
        const char* text;
        bool supported;
    } table[] = {{0, 5, "0.5", true},    {0, 30, "0.30", true},  {1, 21, "1.21", false}, {2, 20, "2.2.0", false},
                 {2, 21, "2.2.1", true}, {2, 99, "2.9.9", true}, {3, 21, "3.2.1", false}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.text, VTQNodeInputHandler::FormatFirmware(row.major, row.minor));
        EXPECT_EQ(row.supported, VTQNodeInputHandler::IsSupportedFirmware(row.major, row.minor));
    }
}
