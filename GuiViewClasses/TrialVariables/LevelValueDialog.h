#pragma once
// What the colour and location value dialogs share: a generated dialog with the
// level's name field (exchanged with `m_NameText` by its validator) and a centred
// Cancel/OK row. OK is offered only while the name is given and used by no other
// level (case counts) and the dialog's own fields allow it.

#include <DialogClasses/GeneratedWindow.h>

#include <wx/list.h>
#include <wx/string.h>

class wxSizer;
class wxTextCtrl;
class wxUpdateUIEvent;

namespace Vantrel {

class LevelValueDialog : public GeneratedDialog
{
    wxDECLARE_EVENT_TABLE();

public:
    void OnUpdateOK(wxUpdateUIEvent& event);

    // Exchanged with the name control by its validator.
    wxString m_NameText;

protected:
    // The step after creation: keeps the names the other levels use, ties the name
    // field to `m_NameText` and gives it the focus with its text selected.
    void TakeUsedNamesAndFocusName(const wxStringList& usedNames);
    // A centred row "Cancel" (wxID_CANCEL), "OK" (wxID_OK, the default button).
    void AddCancelOkRow(wxSizer* sizer);
    // Whether the fields besides the name allow OK.
    virtual bool OwnFieldsAllowOK() const { return true; }

    wxTextCtrl* m_Name = nullptr;

private:
    wxStringList m_UsedNames;
};

}  // namespace Vantrel
