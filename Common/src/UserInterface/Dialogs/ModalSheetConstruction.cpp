/*
 * Shared steps for making and ending the toolkit's sheets. CreateSheet sets up the dialog, lets
 * the caller make its controls, then fits the sheet to them and centres it. EndSheetWithCode ends
 * a sheet whether or not it runs a modal loop. The other helpers make the OK button, the Cancel/OK
 * row and the icon-beside-texts body.
 */
#include "UserInterface/Dialogs/ModalSheetConstruction.h"

#include <VTPlugInCommon/VTDialogReturnKey.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace Orbisk {

void CreateSheet(wxDialog& sheet, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                 const wxSize& size, long style, const std::function<void()>& createControls)
{
    sheet.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    VantrelSDK::LetReturnPressTheDefaultButton(sheet);
    // The qualified call runs wxDialog's own creation rather than any Create that the sheet's
    // class declares.
    sheet.wxDialog::Create(parent, id, caption, pos, size, style);
    createControls();
    // Fits the sheet to its controls and keeps that size as its minimum; a sheet with no sizer
    // keeps the size it was given.
    if (sheet.GetSizer()) sheet.GetSizer()->SetSizeHints(&sheet);
    sheet.Centre(wxBOTH);
}

void EndSheetWithCode(wxDialog& sheet, int code)
{
    // Outside a modal loop the sheet is only hidden, and its return code still records the answer.
    if (sheet.IsModal()) {
        sheet.EndModal(code);
    } else {
        sheet.SetReturnCode(code);
        sheet.Hide();
    }
}

wxButton* NewSheetOkButton(wxDialog* sheet)
{
    auto* ok =
        new wxButton(sheet, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Okay Button");
    // Being the default, it is what Return presses under the rule installed in CreateSheet.
    ok->SetDefault();
    return ok;
}

wxButton* AddCancelAndOkButtons(wxDialog* sheet, wxSizer* top)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* cancel = new wxButton(sheet, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Cancel Button");
    buttons->Add(cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxButton* ok = NewSheetOkButton(sheet);
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return ok;
}

SheetIconRow NewIconBesideTexts(wxDialog* sheet, const wxBitmap& art, SheetIconPlace place)
{
    const bool top = place == SheetIconPlace::Top;
    SheetIconRow layout{new wxBoxSizer(wxHORIZONTAL), new wxStaticBitmap(sheet, wxID_STATIC, art),
                        new wxBoxSizer(wxVERTICAL)};
    // Top leaves the icon unaligned at the row's top with a 15-pixel border, and lets the column
    // expand; Centred centres both with 5-pixel borders.
    const int iconFlags = top ? int(wxALL) : wxALIGN_CENTER_VERTICAL | wxALL;
    const int textsFlags = top ? wxEXPAND | wxALL : wxALIGN_CENTER_VERTICAL | wxALL;
    layout.row->Add(layout.icon, 0, iconFlags, top ? 15 : 5);
    layout.row->Add(layout.texts, 0, textsFlags, 5);
    return layout;
}

}  // namespace Orbisk
