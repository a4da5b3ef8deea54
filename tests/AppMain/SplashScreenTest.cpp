// The start-up splash: its image from the shared-support folder, the status
// strip, and its owner's closing.
#include "VTSplashScreen.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include <VTPlugInCommon/VTResourceHelper.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include <memory>

namespace {

class SplashScreen : public ::testing::Test
{
protected:
    // The image handlers are needed for wxImage::LoadFile to read the splash image file.
    static void SetUpTestSuite() { wxInitAllImageHandlers(); }
    void TearDown() override { TestSupport::WaitForDestroyedWindows(); }

    static wxImage DisplayedImage(Vantrel::VTSplashScreen& splash)
    {
        // This reads the bitmap the splash window holds now, text included.
        return splash.GetSplashWindow()->GetBitmap().ConvertToImage();
    }
    static wxImage OriginalImage()
    {
        wxImage image;
        // The file is loaded directly to give a reference copy that no text has been drawn on.
        image.LoadFile(VTResourceHelper::FindPath_SharedSupport_OrWin32Substitute(
            Vantrel::RAII_SplashScreenHelper::kSplashFileName));
        return image;
    }
    // True when every pixel of `rect` is the same in both images.
    static bool SameIn(const wxImage& a, const wxImage& b, const wxRect& rect)
    {
        // The rectangle is inclusive: GetBottom is y + height - 1. Only red, green and blue are
        // compared, alpha is ignored, and the rectangle must lie inside both images.
        for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
            for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x)
                if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                    a.GetBlue(x, y) != b.GetBlue(x, y))
                    return false;
        return true;
    }
};

TEST_F(SplashScreen, OwnerShowsTheSharedSupportImageWithItsTextAndClosesItOnce)
{
    const wxImage original = OriginalImage();
    ASSERT_TRUE(original.IsOk()) << "splash image missing from the shared-support folder";

    auto owner = std::make_shared<Vantrel::RAII_SplashScreenHelper>(true, "Loading preferences...");
    auto* splash = dynamic_cast<Vantrel::VTSplashScreen*>(owner->GetHidableWindowPtr());
    ASSERT_NE(splash, nullptr);
    // The progress display handed out is the splash window itself, seen through its
    // IPlugInLoadProgressDisplay base.
    EXPECT_EQ(owner->GetDisplayPtr(), static_cast<Vantrel::IPlugInLoadProgressDisplay*>(splash));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return splash->IsShownOnScreen(); }));
    EXPECT_EQ(splash->GetSplashWindow()->GetBitmap().GetSize(), original.GetSize());

    // The text went into the bottom strip; the rest of the image is untouched.
    const wxImage shown = DisplayedImage(*splash);
    // The strip covers the last 35 rows. For an image 300 high that is rows 265 to 299, and the
    // check below covers rows 0 to 264.
    const wxRect strip(0, original.GetHeight() - 35, original.GetWidth(), 35);
    EXPECT_FALSE(SameIn(shown, original, strip));
    EXPECT_TRUE(SameIn(shown, original, wxRect(0, 0, original.GetWidth(), original.GetHeight() - 35)));

    // A click does not close it.
    int destroyed = 0;
    // Only the splash's own destroy events are counted, not those of its children. Skip lets the
    // default destroy handling continue.
    splash->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == splash) ++destroyed;
        e.Skip();
    });
    TestSupport::ClickWindow(splash);
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(destroyed, 0);

    // Both dismissal points release the owner; the splash closes once.
    std::shared_ptr<Vantrel::RAII_SplashScreenHelper> second = owner;
    owner.reset();
    EXPECT_EQ(destroyed, 0);
    second.reset();
    second.reset();
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return destroyed == 1; }));
    // After this wait, the count must still be 1, showing there was no second destroy.
    TestSupport::PumpFor(50);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SplashScreen, NoSplashWhenNotAskedOrWhenTheImageIsMissing)
{
    {
        // When it is not asked to show anything, the helper makes no splash at all.
        Vantrel::RAII_SplashScreenHelper owner(false, "Loading preferences...");
        EXPECT_EQ(owner.GetDisplayPtr(), nullptr);
        EXPECT_EQ(owner.GetHidableWindowPtr(), nullptr);
    }
    const std::string empty = TestSupport::MakeTempFolder("nosupport");
    {
        // With the shared-support folder pointed at an empty directory, the image cannot be found,
        // so no display is offered and, as checked below, nothing is logged.
        const TestSupport::ScopedEnvironmentVariable noSupport("VANTREL_SHARED_SUPPORT_DIR", empty.c_str());
        Vantrel::RAII_SplashScreenHelper owner(true, "Loading preferences...");
        EXPECT_EQ(owner.GetDisplayPtr(), nullptr);
    }
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

TEST_F(SplashScreen, ATextTallerThanTheStripStartsAtItsTopAndSavesExactlyTheStrip)
{
    const wxImage original = OriginalImage();
    ASSERT_TRUE(original.IsOk());
    // The strip here is 6 pixels high, smaller than the text. The saved area is then exactly the
    // last 6 rows of the image.
    auto* splash = new Vantrel::VTSplashScreen(wxBitmap(original), 10, 6);
    splash->SetString("Tall text");
    const wxRect saved = splash->GetSavedStripRect();
    EXPECT_EQ(saved, wxRect(0, original.GetHeight() - 6, original.GetWidth(), 6));
    splash->Destroy();
}

TEST_F(SplashScreen, AShorterSecondTextLeavesNoRemainsOfTheFirst)
{
    const wxImage original = OriginalImage();
    ASSERT_TRUE(original.IsOk());
    auto* splash = new Vantrel::VTSplashScreen(wxBitmap(original), 10, 35);
    splash->Show();
    // A long text is shown first, so the strip saved on this first call covers everything the
    // later, shorter text could touch.
    splash->ShowText("Loading plug-in: a rather long plug-in name for the status line...");
    const wxRect saved = splash->GetSavedStripRect();
    EXPECT_EQ(saved.x, 0);
    EXPECT_EQ(saved.width, original.GetWidth());
    EXPECT_GT(saved.height, 5);
    EXPECT_LE(saved.height, 35);
    EXPECT_GE(saved.y, original.GetHeight() - 35);  // centred in the strip
    splash->ShowText("i");
    const wxImage shown = DisplayedImage(*splash);
    // Right of the short text the strip is as the original image again.
    const wxRect beyondSecond(40, saved.y, original.GetWidth() - 40, saved.height);
    EXPECT_TRUE(SameIn(shown, original, beyondSecond));
    EXPECT_FALSE(SameIn(shown, original, wxRect(0, saved.y, 40, saved.height)));
    // The saved rectangle is taken on the first text and not recomputed on later ones.
    EXPECT_EQ(splash->GetSavedStripRect(), saved);  // taken once
    splash->Destroy();
}

// Texts shown before the splash's first paint need no repaint of their own (that
// paint draws them); once it is on screen, each text is painted at once.
TEST_F(SplashScreen, TextsAreRepaintedAtOnceOnlyOnceTheSplashHasBeenPainted)
{
    const wxImage original = OriginalImage();
    ASSERT_TRUE(original.IsOk());
    auto* splash = new Vantrel::VTSplashScreen(wxBitmap(original), 10, 35);
    int paints = 0;
    splash->GetSplashWindow()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    // Before the first paint, ShowText must not force a paint of its own, so paints stays 0 after
    // both texts.
    splash->Show();
    splash->ShowText("Loading plug-in one...");
    splash->ShowText("Loading plug-in two...");
    EXPECT_FALSE(splash->IsPaintedOnce());
    EXPECT_EQ(paints, 0);

    ASSERT_TRUE(TestSupport::WaitUntil([&] { return splash->IsPaintedOnce(); }));
    TestSupport::DeliverInput();  // every paint due is done
    const int before = paints;
    // Once the splash has been painted, ShowText paints at once, so the count rises before control
    // returns to the event loop.
    splash->ShowText("Loading user-interface elements...");
    EXPECT_GT(paints, before) << "painted without waiting for the event loop";
    splash->Destroy();
}

}  // namespace
