#pragma once
// The three text-based item panels: text lists, self-paced reading / RSVP lists and
// digital-output code lists. They differ in heading, hint and text-area id; the
// digital-output panel also filters keystrokes and accepts digits only.

#include "EditTextBasedList.h"

namespace Vantrel {

// What the text-based panels share: the text area's id and the construction that
// builds the panel with the heading and hint `Panel` gives (its static `Heading`
// and `Hint`, which the panel's constructor may call before the panel is complete).
template <class Panel, int TextAreaID>
class TextListPanelT : public EditTextBasedList
{
public:
    static constexpr int ID_TEXT_AREA = TextAreaID;

    TextListPanelT() = default;
    TextListPanelT(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
    {
        Create(parent, id, pos, size, style);
    }

    void CreateControls() override { BuildTextListControls(Panel::Heading(), ID_TEXT_AREA, Panel::Hint()); }
};

class EditTextStimlist : public TextListPanelT<EditTextStimlist, 10151>
{
    wxDECLARE_DYNAMIC_CLASS(EditTextStimlist);

public:
    using TextListPanelT::TextListPanelT;
    static wxString Heading();
    static wxString Hint();
};

class EditSPRStimlist : public TextListPanelT<EditSPRStimlist, 10158>
{
    wxDECLARE_DYNAMIC_CLASS(EditSPRStimlist);

public:
    using TextListPanelT::TextListPanelT;
    static wxString Heading();
    static wxString Hint();
};

class EditDigOutStimlist : public TextListPanelT<EditDigOutStimlist, 10154>
{
    wxDECLARE_DYNAMIC_CLASS(EditDigOutStimlist);

public:
    EditDigOutStimlist() = default;
    // The text area takes digits only as they are typed.
    EditDigOutStimlist(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    static wxString Heading();
    static wxString Hint();

    // Codes hold digits only: a list with any other code is refused, each such code
    // reported unless `quiet`, and the list is left as it was.
    bool PutItemsInProvidedList(VTStimList* list, bool quiet) override;
    // The codes last put, taken or not: while the user types a code the list refuses,
    // the list keeps what it held, and the count is still of the lines typed.
    std::size_t ItemCountShown(std::size_t listCount) const override
    {
        return m_CodesPut >= 0 ? std::size_t(m_CodesPut) : listCount;
    }

private:
    // How many codes the text held when it was last put into a list; -1 before.
    long m_CodesPut = -1;
};

}  // namespace Vantrel
