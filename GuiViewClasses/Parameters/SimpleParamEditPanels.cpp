// The panels of the text, response and timer parameters, and the panel shown while
// no parameter is selected.

#include "ParamEditPanels.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Vantrel {

// Registers the panels with wx run-time type information, naming wxPanel as their base.
wxIMPLEMENT_DYNAMIC_CLASS(TextParamEditPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ResponseParamEditPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(TimerParamEditPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(NoParamInfoPanel, wxPanel);

// ---- Text

void TextParamEditPanel::CreateControls()
{
    // Text parameters start with an empty name in the skeleton. The lambda receives the inner
    // panel and sizer and adds this type's own rows to them.
    const Skeleton skeleton{ID_INNER,     _("Text Parameter Name:"), ID_NAME, wxString(), ID_SAVE, ID_DESCRIPTION, -1,
                            wxDefaultSize};
    BuildSkeleton(skeleton, [this](wxPanel* inner, wxBoxSizer* sizer) {
        sizer->Add(new wxStaticText(inner, wxID_STATIC, _("Initial Text:")), 0, wxLEFT | wxRIGHT | wxTOP, 5);
        sizer->Add(15, 1, 0);
        // The text field starts empty until SetGuiBasedOnOrderForm fills it.
        m_InitialText = new wxTextCtrl(inner, ID_INITIAL_TEXT, wxString());
        sizer->Add(m_InitialText, 0, wxEXPAND | wxALL, 5);
    });
}

void TextParamEditPanel::SetGuiBasedOnOrderForm()
{
    ShowCommonFields();
    // ChangeValue refills the field without sending a text event.
    m_InitialText->ChangeValue(m_Form.text);
}

OrderFormForParameterCreation TextParamEditPanel::CommitGuiStateToOrderForm(bool* ok)
{
    // Copied into the form before the common commit builds the record. No check is made, so any
    // text, including empty text, is accepted.
    m_Form.text = m_InitialText->GetValue();
    return CommitNameAndCommonFields(ok);
}

// ---- Response

void ResponseParamEditPanel::CreateControls()
{
    const Skeleton skeleton{ID_INNER, _("Response Parameter Name:"),
                            ID_NAME,  _("Untitled Response Parameter 1"),
                            ID_SAVE,  ID_DESCRIPTION,
                            -1,       wxDefaultSize};
    // Adds only a spacer. With no overrides of its own, the base class's form handling is used.
    BuildSkeleton(skeleton, [](wxPanel*, wxBoxSizer* sizer) { sizer->Add(5, 5, 0); });
}

// ---- Timer

void TimerParamEditPanel::CreateControls()
{
    // Only the name keeps a fixed id, because the dialog's event table binds that id.
    const Skeleton skeleton{
        wxID_ANY,     _("Timer Parameter Name:"), ID_NAME, _("Untitled Timer Parameter 1"), wxID_ANY, wxID_ANY, -1,
        wxDefaultSize};
    BuildSkeleton(skeleton, [](wxPanel* inner, wxBoxSizer* sizer) {
        for (const wxString& line :
             {_("You can start, stop, and reset the"), _("timer using a rule or feedback"), _("action.")}) {
            auto* note = new wxStaticText(inner, wxID_STATIC, line);
            // The note is drawn in grey to set it apart from editable fields.
            note->SetForegroundColour(wxColour(128, 128, 128));
            sizer->Add(note, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
        }
        sizer->Add(5, 5, 0);
    });
}

// ---- No parameter selected

void NoParamInfoPanel::CreateControls()
{
    // Builds its own layout rather than a skeleton, so this panel has no name field.
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxPanel(this, ID_INNER, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    inner->SetSizer(sizer);
    // Stretch spacers with proportions 1 above and 3 below place the hint about a quarter of the
    // way down.
    sizer->Add(5, 5, 1);
    auto* hint = new wxStaticText(inner, wxID_STATIC,
                                  _("No parameters currently exist. To create a parameter, click the add button at "
                                    "the bottom left."));
    // Wrapped at 320 pixels.
    hint->Wrap(320);
    sizer->Add(hint, 0, wxEXPAND | wxALL, 5);
    sizer->Add(5, 10, 3);
}

// The dialog does not call this for this panel (MutateCurrentParameter returns first), but it
// still returns the form unchanged.
OrderFormForParameterCreation NoParamInfoPanel::CommitGuiStateToOrderForm(bool* ok)
{
    *ok = true;
    return m_Form;
}

}  // namespace Vantrel
