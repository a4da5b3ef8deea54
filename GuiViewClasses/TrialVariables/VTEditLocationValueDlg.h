#pragma once
// The small dialog that edits one location level: its name and its X and Y in
// pixels from the centre of the screen. OK is offered only while the name is
// given and used by no other level, and X and Y are whole 32-bit integers. The
// texts reach the public strings through validators when the dialog ends with OK.

#include "LevelValueDialog.h"

namespace Vantrel {

class VTEditLocationValueDlg : public LevelValueDialog
{
    wxDECLARE_DYNAMIC_CLASS(VTEditLocationValueDlg);

public:
    enum
    {
        ID_NAME_LABEL = 10135,
        ID_NAME = 10136,
        ID_X_LABEL = 10137,
        ID_X = 10138,
        ID_X_UNIT = 10139,
        ID_Y_LABEL = 10140,
        ID_Y = 10141,
        ID_Y_UNIT = 10142,
        ID_ORIGIN_NOTE = 10143
    };

    VTEditLocationValueDlg() = default;
    VTEditLocationValueDlg(wxWindow* parent, const wxStringList& usedNames, int id, const wxString& caption,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Exchanged with the text controls by their validators.
    wxString m_XText;
    wxString m_YText;

protected:
    // X and Y read as whole 32-bit integers.
    bool OwnFieldsAllowOK() const override;

private:
    wxTextCtrl* m_X = nullptr;
    wxTextCtrl* m_Y = nullptr;
};

}  // namespace Vantrel
