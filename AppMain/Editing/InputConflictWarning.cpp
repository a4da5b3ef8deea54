/*
 * Builds the input-conflict warning into a row the caller owns: a warning icon, then a column
 * holding the message over a link to the conflicts page.
 */
#include "Editing/InputConflictWarning.h"

#include "WebAddresses.h"

#include <Resources/BitmapRsrc.h>

#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace Vantrel {

wxStaticText* AddInputConflictWarning(wxWindow* parent, wxSizer* row, int linkId, int columnBorders,
                                      int messageAlignment)
{
    // A fixed 21 by 18 slot, so the row keeps its height whatever the picture's size.
    row->Add(new wxStaticBitmap(parent, wxID_STATIC, GetBitmapRsrc("icon_warning_std.png"), wxDefaultPosition,
                                wxSize(21, 18), 0),
             0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxALIGN_CENTER_VERTICAL | columnBorders, 5);
    auto* message = new wxStaticText(
        parent, wxID_STATIC, _("These input devices may conflict. You can change settings in Participant Input."),
        wxDefaultPosition, wxSize(280, -1), 0);
    // Wrapped at the same 280 pixels as its width, so long text adds lines rather than width.
    message->Wrap(280);
    column->Add(message, 1, messageAlignment | wxALL, 5);
    column->Add(new wxHyperlinkCtrl(parent, linkId, _("More Information..."), kInputDeviceConflictsUrl,
                                    wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE),
                0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    return message;
}

}  // namespace Vantrel
