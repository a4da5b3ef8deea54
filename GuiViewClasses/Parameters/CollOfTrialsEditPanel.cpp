/*
 * Builds the panel for a collection of trials: the shared skeleton plus one row holding a check
 * box and a number field for a size limit. A sizeLimit of -1 in the record means no limit, both
 * when the record is shown and when it is committed.
 */
#include "ParamEditPanels.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace Vantrel {

// Lets wxWidgets create the panel from its class name.
wxIMPLEMENT_DYNAMIC_CLASS(CollOfTrialsEditPanel, wxPanel);

namespace {
// What the size field offers while the collection has no limit.
constexpr int kSuggestedLimit = 20;
}  // namespace

void CollOfTrialsEditPanel::CreateControls()
{
    const Skeleton skeleton{ID_INNER, _("Collection Name:"), ID_NAME, _("Untitled Collection 1"),
                            ID_SAVE,  ID_DESCRIPTION,        -1,      wxSize(15, 10)};
    BuildSkeleton(skeleton, [this](wxPanel* inner, wxBoxSizer* sizer) {
        wxBoxSizer* line = NewRow();
        m_HasLimit = new wxCheckBox(inner, ID_HAS_LIMIT, _("Limit collection size to"));
        line->Add(m_HasLimit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_Limit = new wxTextCtrl(inner, ID_LIMIT, wxString(), wxDefaultPosition, wxSize(50, -1));
        line->Add(m_Limit, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        sizer->Add(line, 0);
    });
    ApplyNumberValidator(m_Limit);
}

void CollOfTrialsEditPanel::SetGuiBasedOnOrderForm()
{
    ShowCommonFields();
    // An unlimited record still fills the field with 20, so checking the box offers a value.
    const bool limited = m_Form.sizeLimit != -1;
    m_HasLimit->SetValue(limited);
    m_Limit->ChangeValue(wxString::Format("%d", limited ? int(m_Form.sizeLimit) : kSuggestedLimit));
}

OrderFormForParameterCreation CollOfTrialsEditPanel::CommitGuiStateToOrderForm(bool* ok)
{
    // An empty field reads as 0 through ReadNumber; the limit is stored whether or not the name
    // passes.
    m_Form.sizeLimit = m_HasLimit->GetValue() ? ReadNumber(m_Limit->GetValue()) : -1;
    return CommitNameAndCommonFields(ok);
}

}  // namespace Vantrel
