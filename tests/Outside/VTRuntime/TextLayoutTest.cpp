// Text stimuli on screens of several widths: wrapped within the margins, every drawn
// pixel inside the screen, smaller type only when wrapping is not enough, and a text
// too long for any type cut to the screen without measuring what does not show.

#include <gtest/gtest.h>

#include <functional>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/tokenzr.h>

#include "VTRuntime/VTTextLayout.h"

using Vantrel::VTTextLayout;

namespace {

const wxString kWelcome = "Welcome to the sample task.\nPress Space when you see a word or a picture.";
// Too long for one line at full type size on any of the screens, so it must wrap. The tests also
// repeat it to make texts that need smaller type.
const wxString kLong =
    "In this part of the study you will see one word at a time in the middle of the screen. Press the left "
    "key when the word names something alive and the right key when it names something that is not alive. "
    "Answer as quickly as you can while making as few mistakes as you can; there is no time to think twice.";

// Every drawn (non-black) pixel's bounding box.
wxRect DrawnExtent(const VTTextLayout& layout, const wxSize& screen)
{
    // The layout is drawn in white on a black bitmap of the screen's size. Any pixel with a
    // channel at 40 or above counts as drawn, which leaves out the faintest edge pixels.
    wxBitmap bitmap(screen);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        layout.Draw(dc, *wxWHITE);
    }
    const wxImage image = bitmap.ConvertToImage();
    // The start values lie outside the screen, so the first drawn pixel sets all four bounds. If
    // `right` is still -1, nothing was drawn and an empty rect is returned.
    int left = screen.x, right = -1, top = screen.y, bottom = -1;
    const unsigned char* rgb = image.GetData();
    for (int y = 0; y < screen.y; ++y)
        for (int x = 0; x < screen.x; ++x) {
            // The image data is three bytes (RGB) per pixel, row after row. The index is computed
            // as size_t.
            const unsigned char* p = rgb + 3 * (size_t(y) * screen.x + x);
            if (p[0] < 40 && p[1] < 40 && p[2] < 40) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    // The rect spans the two corner pixels, both included.
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

wxString Words(const wxString& text)
{
    wxString joined;
    // Splitting on spaces and newlines and dropping empty tokens joins the words with one space
    // each. Two texts then compare equal whenever they hold the same words in the same order,
    // wherever their lines break.
    for (const wxString& word : wxStringTokenize(text, " \n", wxTOKEN_STRTOK)) joined << word << ' ';
    return joined;
}

VTTextLayout Fit(const wxString& text, const wxSize& screen)
{
    // The 1×1 bitmap gives the memory DC a surface. Fit uses the DC only to measure text, and the
    // layout is drawn later on another DC.
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    return VTTextLayout::Fit(dc, text, screen);
}

// A device context that measures text with a real one and counts the characters it was
// asked to measure; it draws nothing.
class CountingDCImpl : public wxDCImpl
{
public:
    // The real DC is built on m_Scratch, which is declared before m_Real and so already exists.
    // `measured` is the caller's counter, which every measuring call adds to.
    CountingDCImpl(wxDC* owner, size_t& measured) : wxDCImpl(owner), m_Real(m_Scratch), m_Measured(measured) {}

    bool CanDrawBitmap() const override { return false; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override { m_Real.GetSize(width, height); }
    void DoGetSizeMM(int* width, int* height) const override { m_Real.GetSizeMM(width, height); }
    int GetDepth() const override { return m_Real.GetDepth(); }
    wxSize GetPPI() const override { return m_Real.GetPPI(); }
    // The font is kept both in the base's m_font and in the real DC, so measurements use the font
    // the layout asked for.
    void SetFont(const wxFont& font) override
    {
        m_font = font;
        m_Real.SetFont(font);
    }
    void SetPen(const wxPen&) override {}
    void SetBrush(const wxBrush&) override {}
    void SetBackground(const wxBrush&) override {}
    void SetBackgroundMode(int) override {}
    void SetPalette(const wxPalette&) override {}
    void SetLogicalFunction(wxRasterOperationMode) override {}
    wxCoord GetCharHeight() const override { return m_Real.GetCharHeight(); }
    wxCoord GetCharWidth() const override { return m_Real.GetCharWidth(); }
    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent, wxCoord* externalLeading,
                         const wxFont* font) const override
    {
        // Each call adds the length of the string it measures. Measuring the same characters twice
        // counts them twice, so the count reflects the work done, not the text's length.
        m_Measured += text.length();
        m_Real.GetTextExtent(text, x, y, descent, externalLeading, font);
    }
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        m_Measured += text.length();
        return m_Real.GetPartialTextExtents(text, widths);
    }
    // Every drawing call does nothing and reports failure where it must return something. Only
    // measuring has an effect.
    void Clear() override {}
    void DoSetClippingRegion(wxCoord, wxCoord, wxCoord, wxCoord) override {}
    void DoSetDeviceClippingRegion(const wxRegion&) override {}
    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }
    void DoDrawPoint(wxCoord, wxCoord) override {}
    void DoDrawLine(wxCoord, wxCoord, wxCoord, wxCoord) override {}
    void DoDrawArc(wxCoord, wxCoord, wxCoord, wxCoord, wxCoord, wxCoord) override {}
    void DoDrawEllipticArc(wxCoord, wxCoord, wxCoord, wxCoord, double, double) override {}
    void DoDrawRectangle(wxCoord, wxCoord, wxCoord, wxCoord) override {}
    void DoDrawRoundedRectangle(wxCoord, wxCoord, wxCoord, wxCoord, double) override {}
    void DoDrawEllipse(wxCoord, wxCoord, wxCoord, wxCoord) override {}
    void DoCrossHair(wxCoord, wxCoord) override {}
    void DoDrawIcon(const wxIcon&, wxCoord, wxCoord) override {}
    void DoDrawBitmap(const wxBitmap&, wxCoord, wxCoord, bool) override {}
    void DoDrawText(const wxString&, wxCoord, wxCoord) override {}
    void DoDrawRotatedText(const wxString&, wxCoord, wxCoord, double) override {}
    bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode, bool, wxCoord,
                wxCoord) override
    {
        return false;
    }
    void DoDrawLines(int, const wxPoint[], wxCoord, wxCoord) override {}
    void DoDrawPolygon(int, const wxPoint[], wxCoord, wxCoord, wxPolygonFillMode) override {}

private:
    wxBitmap m_Scratch{1, 1};
    wxMemoryDC m_Real;
    size_t& m_Measured;
};

class CountingDC : public wxDC
{
public:
    // wxDC takes the impl it is given and deletes it along with itself.
    explicit CountingDC(size_t& measured) : wxDC(new CountingDCImpl(this, measured)) {}
};

// How many characters laying `text` out measures.
size_t MeasuredToFit(const wxString& text, const wxSize& screen, VTTextLayout* layout = nullptr)
{
    size_t measured = 0;
    CountingDC dc(measured);
    const VTTextLayout fitted = VTTextLayout::Fit(dc, text, screen);
    // The layout is copied out only when the caller asks for it. The return value is the number of
    // characters measured.
    if (layout) *layout = fitted;
    return measured;
}

}  // namespace

TEST(TextLayout, EveryCharacterIsDrawnInsideTheScreenAtEachWidth)
{
    const wxSize screens[] = {{1024, 768}, {1280, 800}, {1920, 1080}};
    // The last text is one word with no break point, far wider than a line, so it must be cut
    // across lines letter by letter.
    const wxString texts[] = {kWelcome, kLong, kLong + "\n\n" + kLong + "\n\n" + kLong,
                              "Pneumonoultramicroscopicsilicovolcanoconiosis" + wxString('X', 60)};
    for (const wxSize& screen : screens) {
        for (const wxString& text : texts) {
            SCOPED_TRACE(wxString::Format("%dx%d: %s", screen.x, screen.y, text.Left(30)).utf8_string());
            const VTTextLayout layout = Fit(text, screen);
            ASSERT_FALSE(layout.lines.empty());
            wxString joined;
            for (const wxString& line : layout.lines) joined << line << '\n';
            // The normal texts must keep every word in order. For the one long word, the lines
            // joined without newlines must give back the exact text, with no letter dropped or
            // added.
            if (!text.StartsWith("Pneumono")) {
                EXPECT_EQ(Words(joined), Words(text)) << "no word lost or cut";
            } else {
                wxString letters = joined;
                letters.Replace("\n", "");
                EXPECT_EQ(letters, text);
            }
            const wxSize margins = VTTextLayout::Margins(screen);
            // Each line's rect must stay between the side margins. Only the horizontal margins are
            // checked here; vertically the drawn pixels need only stay on the screen.
            for (const wxRect& r : layout.lineRects) {
                EXPECT_GE(r.x, margins.x);
                EXPECT_LE(r.GetRight(), screen.x - margins.x);
            }
            const wxRect drawn = DrawnExtent(layout, screen);
            ASSERT_FALSE(drawn.IsEmpty());
            // Glyphs may overhang their advance a little, never to the screen's edge.
            EXPECT_GE(drawn.x, margins.x / 2) << drawn.x;
            EXPECT_LE(drawn.GetRight(), screen.x - 1 - margins.x / 2) << drawn.GetRight();
            EXPECT_GE(drawn.y, 0);
            EXPECT_LE(drawn.GetBottom(), screen.y - 1);
        }
    }
}

TEST(TextLayout, TypeShrinksOnlyWhenWrappingCannotMakeItFit)
{
    const wxSize screen(1280, 800);
    const VTTextLayout welcome = Fit(kWelcome, screen);
    const VTTextLayout wrapped = Fit(kLong, screen);
    const VTTextLayout longer = Fit(kLong + "\n\n" + kLong + "\n\n" + kLong + "\n\n" + kLong, screen);
    // Full type is the screen height divided by 20: 800 / 20 = 40 points. The welcome text and the
    // wrapped paragraph both keep it.
    EXPECT_EQ(welcome.pointSize, screen.y / 20);
    EXPECT_EQ(wrapped.pointSize, screen.y / 20) << "wrapping alone makes it fit";
    EXPECT_GT(wrapped.lines.size(), 2u);
    // Four copies of the long paragraph do not fit at 40 points even when wrapped. The type
    // shrinks until the last line ends above the bottom margin.
    EXPECT_LT(longer.pointSize, screen.y / 20);
    EXPECT_LE(longer.lineRects.back().GetBottom(), screen.y - VTTextLayout::Margins(screen).y);
}

TEST(TextLayout, ATextBeyondTheSmallestTypeShowsFromItsStartOnTheScreenWithoutMeasuringTheRest)
{
    const wxSize screen(1024, 768);
    // Each text at two lengths, the second ten times the first: both fill the screen
    // with the same start, so laying them out measures the same (counted, not timed).
    const std::function<wxString(int)> kinds[] = {
        [](int n) {
            wxString words;
            for (int i = 0; i < 4000 * n; ++i) words << "word" << i << ' ';
            return words;
        },
        [](int n) { return wxString('W', 200000 * n); },
        [](int n) { return wxString('\n', 50000 * n) + "end"; },
    };
    for (const auto& kind : kinds) {
        const wxString text = kind(10);
        SCOPED_TRACE(text.Left(20).utf8_string());
        VTTextLayout layout;
        const size_t measured = MeasuredToFit(text, screen, &layout);
        const size_t measuredOfATenth = MeasuredToFit(kind(1), screen);
        // The full text is ten times the short one, but measuring it may cost at most twice as
        // much. The count must also stay below the text's length, so not every character is
        // measured.
        EXPECT_LE(measured, 2 * measuredOfATenth) << "measured " << measured << " of " << text.length();
        EXPECT_LT(measured, text.length());
        ASSERT_FALSE(layout.lines.empty());
        EXPECT_EQ(layout.lines.size(), layout.lineRects.size());
        // The first line must be the start of the text. It can also be empty, as with the newline
        // text, whose first lines are blank.
        EXPECT_TRUE(text.StartsWith(layout.lines.front()) || layout.lines.front().empty());
        EXPECT_GE(layout.lineRects.front().y, 0);
        EXPECT_LE(layout.lineRects.back().GetBottom(), screen.y - 1);
        for (const wxRect& r : layout.lineRects) EXPECT_LE(r.GetRight(), screen.x - VTTextLayout::Margins(screen).x);
    }
}
