#pragma once
// The small dialog that edits one colour level: its name and its colour. OK is
// offered only while the name is given and used by no other level.

#include "LevelValueDialog.h"

class wxColourPickerCtrl;

namespace Vantrel {

class VTEditColorValueDlg : public LevelValueDialog
{
    wxDECLARE_DYNAMIC_CLASS(VTEditColorValueDlg);

public:
    enum
    {
        ID_NAME_LABEL = 10000,
        ID_NAME = 10001,
        ID_PICKER = 10002
    };

    VTEditColorValueDlg() = default;
    VTEditColorValueDlg(wxWindow* parent, const wxStringList& usedNames, int id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls() override;

    void SetColor(const wxColour& colour);
    wxColour GetColor() const;

protected:
    // Fitted, then centred on the screen.
    void FitToControls() override;

private:
    wxColourPickerCtrl* m_Picker = nullptr;
};

}  // namespace Vantrel
