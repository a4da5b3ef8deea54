// The shared list views on real windows.

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/file.h>
#include <wx/imaglist.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/xrc/xh_panel.h>
#include <wx/xrc/xmlres.h>

#include "TestSupport.h"
#include "VTPlugInCommon/GeneralHelpers.h"
#include "VTPlugInCommon/VTListViews.h"
#include "VTPlugInCommon/VTSdkSettings.h"
#include "VTPlugInCommon/VTSdkWindowHelpers.h"

using namespace Vantrel;

namespace {

class ListViews : public ::testing::Test
{
protected:
    // Each test gets a fresh top-level frame, and every control is created as its child, so the
    // frame's destruction in TearDown also takes the controls with it and no test deletes them
    // itself.
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "Lists", wxPoint(50, 50), wxSize(400, 300)); }
    // Top-level windows are destroyed with Destroy rather than delete, so wx removes the frame and
    // its children once pending events no longer refer to them.
    void TearDown() override { frame->Destroy(); }
    wxFrame* frame;
};

// Swallows left clicks, as an editor's pushed handler may.
struct Swallow : wxEvtHandler
{
    int seen = 0;
    Swallow()
    {
        // The handler never calls Skip, so each left-down it counts stops here and never reaches
        // the handler chain below it, including the list's own click handling.
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { ++seen; });
    }
};

}  // namespace

TEST_F(ListViews, SelectionRowDataAndMovingThroughRows)
{
    auto* list = new VTSimpleListView(frame);
    list->InitColumns();
    // An empty list answers -1 both for its selection and for a move to the next row, since there
    // is no row to move to.
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(list->SelectNextItem(), -1);
    // The value sets the top bit and bits in both 32-bit halves, so reading it back unchanged
    // shows the user data is kept as a full 64-bit value.
    const unsigned long long big = 0x8000000100000002ULL;
    list->AppendWithData("one", big);
    list->Append("two");
    list->Append("three");
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetUserData(0), big);
    // A row appended without data reads back as 0.
    EXPECT_EQ(list->GetUserData(1), 0u);
    list->SetUserData(2, 77);
    EXPECT_EQ(list->GetUserData(2), 77u);

    // Moving is clamped at both ends: from row 1 the next row is 2 and stays 2, and going back
    // goes 1, 0, then stays 0.
    list->SetSelection(1);
    EXPECT_EQ(list->GetSelection(), 1);
    EXPECT_EQ(list->SelectNextItem(), 2);
    EXPECT_EQ(list->SelectNextItem(), 2);  // stays on the last row
    EXPECT_EQ(list->SelectPreviousItem(), 1);
    EXPECT_EQ(list->SelectPreviousItem(), 0);
    EXPECT_EQ(list->SelectPreviousItem(), 0);
    wxArrayInt rows;
    // Only one row is selected after all the moves, so each move replaces the selection rather
    // than adding to it.
    EXPECT_EQ(list->GetSelections(rows), 1);
    list->SetItemTextAt(0, "first");
    EXPECT_EQ(list->GetItemText(0), "first");
    list->SetSelection(-1);
    EXPECT_EQ(list->GetSelection(), -1);

    // With nothing selected, requiring a selection selects row 0 at once.
    list->RequireSelection(true);
    EXPECT_EQ(list->GetSelection(), 0);
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);  // the user deselects
    // The deselection is undone only after the pending events are handled, which is why input is
    // delivered before checking that row 0 is selected again.
    TestSupport::DeliverInput();
    EXPECT_EQ(list->GetSelection(), 0);
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(ListViews, ClickOnTheCheckIconTogglesItUnlessAPushedHandlerTakesTheClick)
{
    auto* list = new VTListCtrlCheckableSimple(frame);
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    frame->GetSizer()->Add(list, 1, wxEXPAND);
    list->InitColumns();
    // The test stops if InitColumns has not set up a small image list of four images, since the
    // check icons are drawn from it.
    ASSERT_EQ(list->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 4);
    for (const char* name : {"A", "B", "C"}) list->Append(name);
    // Checking from code sets the state without any click, and row 1 is left unchecked for the
    // click below.
    list->Check(2, true);
    EXPECT_TRUE(list->IsChecked(2));
    EXPECT_FALSE(list->IsChecked(1));
    std::vector<std::pair<long, bool>> seen;
    // The first observer gets the clicked row and its new checked state, and the second observer
    // is left empty.
    list->SetLeftClickObservers([&](long row, bool checked) { seen.push_back({row, checked}); }, {});
    frame->Show();
    frame->Layout();
    // The simulator sends real system input, so the list must be on screen before any click can
    // reach it.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return list->IsShownOnScreen(); }));
    TestSupport::DeliverInput();

    wxRect icon;
    ASSERT_TRUE(list->GetItemRect(1, icon, wxLIST_RECT_ICON));
    // In report view the check icon is the row's first 16 pixels.
    const wxPoint screen = list->ClientToScreen(wxPoint(icon.x + 9, icon.y + icon.height / 2));
    wxUIActionSimulator sim;
    // The pointer is moved and that input delivered before clicking, so the click lands on row 1's
    // icon and not wherever the pointer was.
    sim.MouseMove(screen);
    TestSupport::DeliverInput();
    sim.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !seen.empty(); }));
    // Row 1 was unchecked, so the click toggles it and the observer hears (1, true) once.
    EXPECT_EQ(seen[0], std::make_pair(1L, true));
    EXPECT_TRUE(list->IsChecked(1));

    Swallow swallow;
    // Swallow is pushed on top of the list's handler chain, so it sees the next left click before
    // the list does.
    list->PushEventHandler(&swallow);
    // The second click uses the same spot, because the pointer has not moved, and is kept apart in
    // time from the first.
    TestSupport::PauseBetweenClicks();
    sim.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return swallow.seen > 0; }));
    TestSupport::DeliverInput();
    EXPECT_TRUE(list->IsChecked(1));  // the editor's handler took the click
    // The observer still has its single entry, because the swallowed click never reached the
    // list's toggling code.
    EXPECT_EQ(seen.size(), 1u);
    // The handler is popped before the stack-allocated Swallow goes out of scope, so the list is
    // never left holding a destroyed handler.
    list->PopEventHandler();
}

TEST_F(ListViews, XrcMakesTheListClassesByName)
{
    wxXmlResource resource;
    resource.AddHandler(new wxPanelXmlHandler);
    // One handler makes both list classes, and the resource names one with its namespace and one
    // without, so both spellings are exercised.
    resource.AddHandler(new VTListViewXmlHandler);
    const wxString folder = TestSupport::MakeTempFolder("xrc");
    const wxString path = folder + "/lists.xrc";
    wxFile(path, wxFile::write)
        .Write("<?xml version=\"1.0\"?><resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">"
               "<object class=\"wxPanel\" name=\"panel\">"
               "<object class=\"Vantrel::VTListCtrlCheckableSimple\" name=\"checks\"/>"
               "<object class=\"VTSimpleListView\" name=\"plain\"/>"
               "</object></resource>");
    ASSERT_TRUE(resource.Load(path));
    wxPanel* panel = resource.LoadPanel(frame, "panel");
    ASSERT_NE(panel, nullptr);
    auto* checks = wxDynamicCast(panel->FindWindow("checks"), VTListCtrlCheckableSimple);
    ASSERT_NE(checks, nullptr);
    // The list made from XRC gets the same four-image check list as one set up in code.
    EXPECT_EQ(checks->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 4);
    EXPECT_NE(wxDynamicCast(panel->FindWindow("plain"), VTSimpleListView), nullptr);
}

TEST_F(ListViews, KeyPressControlsCarryTheSettingsBothWays)
{
    auto* panel = new wxPanel(frame);
    // The helpers find these check boxes by their window names, so the names must match exactly.
    auto* presses = new wxCheckBox(panel, wxID_ANY, "Presses only", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "check_presses_only");
    auto* defined = new wxCheckBox(panel, wxID_ANY, "Defined only", wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "check_only_defined_responses");
    VantrelSDK::VTSdkDiscreteKeySettings settings;
    settings.SetAcceptOnlyDefinedResponses(true);
    VantrelSDK::DiscreteKeySettingsProcessing::SetWaitForKeyPressControlValues(*panel, settings);
    // The presses box is checked although only the defined-responses flag was set, so a default
    // settings object responds to presses only.
    EXPECT_TRUE(presses->GetValue());
    EXPECT_TRUE(defined->GetValue());
    presses->SetValue(false);
    VantrelSDK::VTSdkDiscreteKeySettings back;
    // Reading back into a fresh settings object reports success and takes each flag from its box:
    // presses is now off, defined-only is still on.
    EXPECT_TRUE(VantrelSDK::DiscreteKeySettingsProcessing::MutateSettingsToApplyWaitForKeyPressValues(*panel, back));
    EXPECT_FALSE(back.RespondsToPressesOnly());
    EXPECT_TRUE(back.AcceptsOnlyDefinedResponses());
    VantrelSDK::InputGUIFunctions::EnableOrDisableInputPluginWindow(*panel, false);
    // IsThisEnabled tests each box's own state, not whether its parent is enabled.
    EXPECT_FALSE(presses->IsThisEnabled());
    EXPECT_FALSE(defined->IsThisEnabled());
}

TEST_F(ListViews, HelpersFindClientDataPopHandlersAndReadNumberArrays)
{
    auto* choice = new wxChoice(frame, wxID_ANY);
    // Client data holds plain integers cast to pointers, so the search compares them as numbers,
    // negative ones included.
    choice->Append("a", reinterpret_cast<void*>(wxIntPtr(5)));
    choice->Append("b", reinterpret_cast<void*>(wxIntPtr(-3)));
    EXPECT_EQ(Orbisk::GuiHelpers::FindIndexByClientData(-3, choice), 1);
    // A value that is not present, or a choice with no items, gives -1.
    EXPECT_EQ(Orbisk::GuiHelpers::FindIndexByClientData(9, choice), -1);
    auto* empty = new wxChoice(frame, wxID_ANY);
    EXPECT_EQ(Orbisk::GuiHelpers::FindIndexByClientData(0, empty), -1);

    auto* panel = new wxPanel(frame);
    panel->PushEventHandler(new wxEvtHandler);
    panel->PushEventHandler(new wxEvtHandler);
    Orbisk::GeneralAppHelpers::PopRemoveDeleteAllCustomEventHandlers(panel, true);
    // Both pushed handlers are popped, so the panel is once more its own event handler.
    EXPECT_EQ(panel->GetEventHandler(), panel);

    // The config lives in a local file inside a temp folder, so the test never reads or writes the
    // user's real settings.
    wxConfig config("HelpersTest", "", TestSupport::MakeTempFolder("cfg") + "/h.ini", "", wxCONFIG_USE_LOCAL_FILE);
    std::vector<double> values{1.0};
    Orbisk::GeneralAppHelpers::GetFloatArrayPreferenceValue(&config, "/", "most_recent_input_set", values);
    // The key is missing, so the earlier content (1.0) is cleared rather than kept.
    EXPECT_TRUE(values.empty());
    // Entries are split at commas and spaces are allowed around them, giving 2103, 9901 and 2.5.
    config.Write("/most_recent_input_set", "2103, 9901,2.5");
    // The current path is moved away first, and the reader looks under "/" yet puts the path back
    // to "/Elsewhere" afterwards.
    config.SetPath("/Elsewhere");
    Orbisk::GeneralAppHelpers::GetFloatArrayPreferenceValue(&config, "/", "most_recent_input_set", values);
    EXPECT_EQ(values, std::vector<double>({2103, 9901, 2.5}));
    EXPECT_EQ(config.GetPath(), "/Elsewhere");
    config.Write("/most_recent_input_set", "1,x");
    Orbisk::GeneralAppHelpers::GetFloatArrayPreferenceValue(&config, "/", "most_recent_input_set", values);
    // One entry that is not a number ("x") empties the whole result, and the valid 1 is not kept.
    EXPECT_TRUE(values.empty());
}
