#pragma once
// The event page's "Settings..." dialog: which on-screen response a click on the
// event's stimulus stands for (one of the experiment's on-screen responses placed
// automatically at the stimulus, or none) and whether clicking is allowed at all. It
// edits the event editor's order form, which the editor stores on the event on OK.
//
// Controls (window names): "ID_CB_ALLOW_CLICKING", "ID_MN_CLICKABLE_RESPONSE" (entry
// 0 "(none)", then the pool's responses in the experiment's order), "wxID_OK" (the
// default button, which Return presses from the check box and the choice too),
// "wxID_CANCEL".

#include <wx/dialog.h>

#include <vector>

class wxCheckBox;
class wxChoice;

namespace VantrelSDK {

struct MiscEventSettingsOrderForm;

class ClickableStimulusDialog : public wxDialog
{
public:
    ClickableStimulusDialog(wxWindow* parent, const MiscEventSettingsOrderForm& form);

    // The choices made, into the form.
    void ApplyTo(MiscEventSettingsOrderForm& form) const;

    // Opens the dialog on `form` and writes it back on OK; true then.
    static bool EditModally(wxWindow* parent, MiscEventSettingsOrderForm& form);

private:
    void OnAllowClicking(wxCommandEvent& event);

    wxCheckBox* m_Allow = nullptr;
    wxChoice* m_Response = nullptr;
    // The response id of each entry after "(none)".
    std::vector<int> m_Pool;
};

}  // namespace VantrelSDK
