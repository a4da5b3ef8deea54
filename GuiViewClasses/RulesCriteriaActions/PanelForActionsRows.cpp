/*
 * Is the action-row panel of the many-rows base, built from action forms. Creating it builds a
 * single rows area. Stored forms come in through UseTheseActions, and GetActionList turns the
 * working rows into a new named action list.
 */
#include "PanelForActionsRows.h"

namespace Vantrel {

wxBEGIN_EVENT_TABLE(PanelForActionsRows, wxPanel)
    EVT_IDLE(PanelForActionsRows::OnIdle)
wxEND_EVENT_TABLE()

PanelForActionsRows::PanelForActionsRows(Interface_MasterVTObjectEditor* master, int editingContext, wxWindow* parent,
                                         int id, const wxPoint& pos, const wxSize& size, long style)
    : RulesSubpanelBuilderOfManyRows<OrderFormForActionCreation>(editingContext, true, master)
{
    Create(parent, id, pos, size, style);
}

void PanelForActionsRows::CreateControls()
{
    wxPanel* rows = MakeRowsArea(10251, wxID_ANY);
    GetSizer()->Add(rows, 0, wxEXPAND | wxALL, 1);
}

void PanelForActionsRows::UseTheseActions(boost::shared_ptr<const std::vector<OrderFormForActionCreation>> forms)
{
    UseDataFromThisCollection(forms, false);
}

boost::shared_ptr<VTActionList> PanelForActionsRows::GetActionList(const wxString& name) const
{
    // Takes the experiment from the master editor when there is one, otherwise from the panel's
    // own m_Experiment. It builds the list from m_Working, limited to RowCountForResult rows.
    return ActionFactory::MakeActionListFromOrderForms(m_Master ? m_Master->TheExperiment() : m_Experiment, m_Working,
                                                       name, RowCountForResult());
}

}  // namespace Vantrel
