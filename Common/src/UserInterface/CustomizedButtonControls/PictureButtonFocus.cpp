/*
 * Gives a borderless picture button a visible focused look by copying its picture and painting a
 * ring of the system selection colour over its outer pixels, so its size does not change.
 */
#include "UserInterface/CustomizedButtonControls/PictureButtonFocus.h"

#include <wx/bmpbuttn.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace Orbisk {

wxBitmap WithFocusRing(const wxBitmap& picture)
{
    // An invalid picture is returned unchanged, with no ring.
    if (!picture.IsOk()) return picture;
    // Drawn pixel by pixel into the image: a memory DC on a bitmap with alpha leaves
    // what it draws transparent on GTK.
    wxImage image = picture.ConvertToImage();
    const wxColour ring = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Pictures smaller than 8 pixels on either side get a one-pixel ring: a 6×20 picture keeps a
    // 4×18 middle.
    const int thickness = (width >= 8 && height >= 8) ? 2 : 1;
    // Alpha is added so the ring pixels can be made opaque while the inner pixels keep their own
    // transparency.
    if (!image.HasAlpha()) image.InitAlpha();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool onRing = x < thickness || y < thickness || x >= width - thickness || y >= height - thickness;
            if (!onRing) continue;
            image.SetRGB(x, y, ring.Red(), ring.Green(), ring.Blue());
            image.SetAlpha(x, y, wxALPHA_OPAQUE);
        }
    }
    return wxBitmap(image);
}

void ShowFocusRing(wxBitmapButton* button, const wxBitmap& focused)
{
    if (button) button->SetBitmapFocus(WithFocusRing(focused));
}

void ShowFocusRing(wxBitmapButton* button)
{
    if (button) ShowFocusRing(button, button->GetBitmapLabel());
}

}  // namespace Orbisk
