#pragma once
// The three text-based item panels: text lists, self-paced reading / RSVP lists and
// digital-output code lists. They differ in heading, hint and text-area id; the
// digital-output panel also filters keystrokes and accepts digits only.

#include "EditTextBasedList.h"

namespace Vantrel {

class EditTextStimlist : public EditTextBasedList
{
    wxDECLARE_DYNAMIC_CLASS(EditTextStimlist);

public:
    static constexpr int ID_TEXT_AREA = 10151;

    EditTextStimlist() = default;
    EditTextStimlist(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;
};

class EditSPRStimlist : public EditTextBasedList
{
    wxDECLARE_DYNAMIC_CLASS(EditSPRStimlist);

public:
    static constexpr int ID_TEXT_AREA = 10158;

    EditSPRStimlist() = default;
    EditSPRStimlist(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;
};

class EditDigOutStimlist : public EditTextBasedList
{
    wxDECLARE_DYNAMIC_CLASS(EditDigOutStimlist);

public:
    static constexpr int ID_TEXT_AREA = 10154;

    EditDigOutStimlist() = default;
    EditDigOutStimlist(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Codes hold digits only: a list with any other code is refused, each such code
    // reported unless `quiet`, and the list is left as it was.
    bool PutItemsInProvidedList(VTStimList* list, bool quiet) override;
};

}  // namespace Vantrel
