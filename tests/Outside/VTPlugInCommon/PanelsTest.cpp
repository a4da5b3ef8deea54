// Panel switcher, visibility-tracking panel and clickable text on real windows.

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/xrc/xh_panel.h>
#include <wx/xrc/xmlres.h>

#include "TestSupport.h"
#include "VTPlugInCommon/VTPanels.h"

namespace {

// Records the id passed with each click, with left and right clicks kept in separate lists.
struct Owner : Orbisk::Interface_WindowThatCanParentClickableText
{
    std::vector<long> left, right;
    void OnStaticTextRightClick(int, int, long id) override { right.push_back(id); }
    void OnStaticTextLeftClick(int, int, long id) override { left.push_back(id); }
};

class Panels : public ::testing::Test
{
protected:
    // Each test gets its own top-level frame, and TearDown's Destroy also removes every child
    // window the test created.
    void SetUp() override { frame = new wxFrame(nullptr, wxID_ANY, "Panels", wxPoint(40, 40), wxSize(400, 300)); }
    void TearDown() override { frame->Destroy(); }
    wxFrame* frame;
};

}  // namespace

TEST_F(Panels, SwitcherShowsOnePageAndFollowsItsChoice)
{
    auto* switcher = new VTPanelSwitcher(frame);
    // The switcher's pages are simply its child panels, so creating three children gives three
    // pages.
    for (int i = 0; i < 3; ++i) new wxPanel(switcher);
    auto* choice = new wxChoice(frame, wxID_ANY);
    choice->Append({"a", "b", "c"});
    EXPECT_EQ(switcher->GetPageCount(), 3);
    EXPECT_TRUE(switcher->SelectPage(1));
    // An index past the last page is refused and leaves page 1 selected, and only the selected
    // page is shown.
    EXPECT_FALSE(switcher->SelectPage(3));
    EXPECT_EQ(switcher->GetSelectedPageIndex(), 1);
    EXPECT_TRUE(switcher->GetPage(1)->IsShown());
    EXPECT_FALSE(switcher->GetPage(0)->IsShown());
    switcher->BindManagingChoice(choice);
    choice->SetSelection(2);
    // SetSelection from code sends no wxEVT_CHOICE, so the test builds the event a user's pick
    // would send and processes it on the choice.
    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetInt(2);
    picked.SetEventObject(choice);
    choice->GetEventHandler()->ProcessEvent(picked);
    EXPECT_EQ(switcher->GetSelectedPage(), switcher->GetPage(2));
    // The binding works both ways: selecting a page from code also moves the choice to match.
    switcher->SelectPage(0);
    EXPECT_EQ(choice->GetSelection(), 0);
}

TEST_F(Panels, XrcMakesTrackingPanelsAndSwitchersWithTheirPages)
{
    wxXmlResource resource;
    resource.AddHandler(new wxPanelXmlHandler);
    // Only these two handlers are added, so the tracking-panel handler must also be what makes the
    // VTPanelSwitcher nested inside it.
    resource.AddHandler(new Orbisk::PanelWithVisibilityTrackingXmlHandler);
    const wxString path = TestSupport::MakeTempFolder("xrc") + "/panels.xrc";
    wxFile(path, wxFile::write)
        .Write("<?xml version=\"1.0\"?><resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">"
               "<object class=\"Orbisk::PanelWithVisibilityTracking\" name=\"tracked\">"
               "<object class=\"VTPanelSwitcher\" name=\"panel_switcher_main\">"
               "<object class=\"wxPanel\" name=\"page0\"/><object class=\"wxPanel\" name=\"page1\"/>"
               "</object></object></resource>");
    ASSERT_TRUE(resource.Load(path));
    auto* tracked = wxDynamicCast(resource.LoadObject(frame, "tracked", "Orbisk::PanelWithVisibilityTracking"),
                                  Orbisk::PanelWithVisibilityTracking);
    ASSERT_NE(tracked, nullptr);
    auto* switcher = wxDynamicCast(tracked->FindWindow("panel_switcher_main"), VTPanelSwitcher);
    ASSERT_NE(switcher, nullptr);
    EXPECT_EQ(switcher->GetPageCount(), 2);
    // A switcher loaded from XRC takes its wxPanel children as pages and selects the first.
    EXPECT_EQ(switcher->GetSelectedPageIndex(), 0);

    // The panel counts as displayed only once the frame is shown. OnValuesStored and
    // ResetToNeverShown both clear that, and ForceRegisterAsVisible sets it without any showing.
    EXPECT_FALSE(tracked->WasDisplayed());
    frame->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return tracked->WasDisplayed(); }));
    tracked->OnValuesStored();
    EXPECT_FALSE(tracked->WasDisplayed());
    tracked->ForceRegisterAsVisible();
    EXPECT_TRUE(tracked->WasDisplayed());
    tracked->ResetToNeverShown();
    EXPECT_FALSE(tracked->WasDisplayed());
}

TEST_F(Panels, ClickableTextTellsItsOwnerTheTextsId)
{
    Owner owner;
    // The id given at construction, 4711, is the one the owner receives on a click.
    auto* text = new Orbisk::wxStaticWithEvents(frame, 4711, "click me", wxPoint(10, 10));
    text->SetOwner(&owner);
    frame->Show();
    TestSupport::ClickWindow(text);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return !owner.left.empty(); }));
    EXPECT_EQ(owner.left[0], 4711);
    EXPECT_TRUE(owner.right.empty());
}

TEST_F(Panels, ModelChangedEventCanBeRefused)
{
    auto* panel = new wxPanel(frame);
    bool vetoed = false;
    // The veto comes from the frame, so it only counts if the event climbs from the panel up to
    // its parent.
    frame->Bind(VT_EVT_MODEL_CHANGED, [&](wxNotifyEvent& event) { event.Veto(); });
    wxNotifyEvent changed(VT_EVT_MODEL_CHANGED, panel->GetId());
    changed.SetEventObject(panel);
    // Propagation is set to its highest level so the event is passed from the panel to the frame.
    changed.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    panel->GetEventHandler()->ProcessEvent(changed);
    // IsAllowed is read only after ProcessEvent returns, once the frame's handler has vetoed the
    // event.
    vetoed = !changed.IsAllowed();
    EXPECT_TRUE(vetoed);
}
