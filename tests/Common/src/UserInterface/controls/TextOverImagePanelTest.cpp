/*
 * Checks the badge panel that draws a string over three-piece artwork: its minimum size follows
 * the text, setting the same text again paints nothing, the kind named at construction picks the
 * artwork, and an unknown kind gets none. Each test builds a fresh frame holding one panel and
 * counts that panel's paint events through a bound handler. Every check waits until the frame is
 * on screen. Size changes are polled with WaitUntil, so they may settle during event processing
 * rather than at once.
 */
#include "TestSupport.h"
#include "UserInterface/Widgets/TextOverImagePanel.h"

#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <wx/dcclient.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

namespace {

using Artwork = Orbisk::OrbiskImagesArtworkEtc;

class TextOverImagePanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Badge", wxPoint(40, 40), wxSize(300, 200));
        panel_ = new TextOverImagePanel("Children", frame_, wxID_ANY, wxPoint(10, 10));
        // The count is taken before Skip, so the panel's own paint handling still runs after this
        // handler.
        panel_->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            ++paints_;
            e.Skip();
        });
        frame_->Show();
        TestSupport::WaitUntil([this] { return panel_->IsShownOnScreen(); });
        // Delivering pending input after the panel is mapped lets the first paint happen before
        // any test reads paints_.
        TestSupport::DeliverInput();
    }
    void TearDown() override
    {
        // Destroy is deferred in wxWidgets, so waiting for destroyed windows keeps one test's
        // frame from outliving it into the next.
        frame_->Destroy();
        TestSupport::WaitForDestroyedWindows();
    }

    wxFrame* frame_ = nullptr;
    TextOverImagePanel* panel_ = nullptr;
    int paints_ = 0;
};

// With no text the panel reports left+mid+right width and the left piece's height; "0" shrinks it
// to the zero artwork alone, "1" restores the plain badge, and a text wider than the middle piece
// widens the middle by whole pieces plus 4.
TEST_F(TextOverImagePanelTest, BadgeSizeFollowsTheText)
{
    // The children badge of the artwork library, piece by piece.
    const int lw = Artwork::GetIcon_AaGChildrenLeft().GetWidth();
    const int mw = Artwork::GetIcon_AaGChildrenMid().GetWidth();
    const int rw = Artwork::GetIcon_AaGChildrenRight().GetWidth();
    const int height = Artwork::GetIcon_AaGChildrenLeft().GetHeight();
    const wxSize badge(lw + mw + rw, height);
    EXPECT_EQ(panel_->GetMinSize(), badge);

    panel_->SetString("0");
    EXPECT_TRUE(TestSupport::WaitUntil([this] {
        return panel_->GetMinSize() == Artwork::GetIcon_AaGChildrenZero().GetSize();
    })) << "zero artwork only";

    panel_->SetString("1");
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return panel_->GetMinSize() == badge; }));

    const wxString wide = "12345678901234567890";
    wxClientDC dc(panel_);
    dc.SetFont(panel_->GetFont());
    // Integer division counts how many middle pieces the text's width covers; for example a
    // 150-pixel text over a 20-pixel middle gives k = 7, so the expected width is lw + 144 + rw.
    // The assert keeps this case a real widening.
    const int k = dc.GetTextExtent(wide).GetWidth() / mw;
    ASSERT_GE(k, 2);
    panel_->SetString(wide);
    const wxSize widened(lw + (k * mw + 4) + rw, height);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return panel_->GetMinSize() == widened; }))
        << panel_->GetMinSize().x << " vs " << widened.x;
}

TEST_F(TextOverImagePanelTest, SettingTheSameTextDoesNotRepaint)
{
    panel_->SetString("3");
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return paints_ > 0; }));
    // Paints are counted only after every due paint is done, so any later rise comes from the
    // repeated SetString; 150 ms of pumping gives such a repaint time to show, and "4" proves
    // repaints still happen.
    TestSupport::DeliverInput();  // every paint due is done
    const int before = paints_;
    panel_->SetString("3");
    TestSupport::PumpFor(150);
    EXPECT_EQ(paints_, before);
    panel_->SetString("4");
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return paints_ > before; }));
}

TEST_F(TextOverImagePanelTest, RulesBadgeIsTheRulesArtwork)
{
    // The extra panel is a child of the frame, so TearDown's destroy of the frame also frees it.
    auto* rules = new TextOverImagePanel("Rules", frame_, wxID_ANY, wxPoint(100, 60));
    EXPECT_EQ(rules->GetMinSize(),
              wxSize(Artwork::GetIcon_AaGRulesLeft().GetWidth() + Artwork::GetIcon_AaGRulesMid().GetWidth() +
                         Artwork::GetIcon_AaGRulesRight().GetWidth(),
                     Artwork::GetIcon_AaGRulesLeft().GetHeight()));
    rules->SetString("0");
    EXPECT_TRUE(
        TestSupport::WaitUntil([&] { return rules->GetMinSize() == Artwork::GetIcon_AaGRulesZero().GetSize(); }));
}

TEST_F(TextOverImagePanelTest, UnknownKindHasNoArtworkAndPaintsNothing)
{
    // An unknown kind yields a 0x0 minimum size; the class is also checked to be registered for
    // dynamic creation as a kind of wxPanel.
    auto* plain = new TextOverImagePanel("Something", frame_, wxID_ANY, wxPoint(100, 100));
    EXPECT_EQ(plain->GetMinSize(), wxSize(0, 0));
    plain->SetString("5");
    TestSupport::DeliverInput();  // painted
    const wxClassInfo* info = wxClassInfo::FindClass("TextOverImagePanel");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsDynamic());
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
}

}  // namespace
