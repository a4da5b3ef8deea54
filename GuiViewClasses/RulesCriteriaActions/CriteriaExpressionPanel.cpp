/*
 * Edits a condition as criteria rows, with its negation shown on a hyperlink the host owns.
 * SetMetaPredicate gives the panel that link and its sizer, then loads the predicate's rows and
 * negation flag, or resets to the null state. Clicking the link flips the working negation, and
 * AdjustExpressionNegationGUI rewrites the label to match. GetMetaPredicate builds a new predicate
 * from the working rows and the working negation. Until SetMetaPredicate has supplied a link,
 * negation changes are ignored.
 */
#include "CriteriaExpressionPanel.h"

#include "RulesPanel.h"

#include <boost/make_shared.hpp>

#include <wx/hyperlink.h>

namespace Vantrel {

wxBEGIN_EVENT_TABLE(CriteriaExpressionPanel, wxPanel)
    EVT_IDLE(CriteriaExpressionPanel::OnIdle)
wxEND_EVENT_TABLE()

CriteriaExpressionPanel::CriteriaExpressionPanel(Interface_MasterVTObjectEditor* master, int editingContext,
                                                 wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                                 long style)
    : RulesSubpanelBuilderOfManyRows<ExpressionFromGUI>(editingContext, false, master)
{
    Create(parent, id, pos, size, style);
}

void CriteriaExpressionPanel::CreateControls()
{
    wxPanel* rows = MakeRowsArea(wxID_ANY, 10096);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    GetSizer()->Add(row, 0, wxEXPAND | wxALL, 1);
    row->Add(rows, 1, wxALL, 0);
}

void CriteriaExpressionPanel::SetMetaPredicate(boost::shared_ptr<MetaTFPredicate> predicate, VTExperiment*,
                                               wxHyperlinkCtrl* negationLink, wxSizer* linkSizer)
{
    m_ReportingEnabled = true;
    m_NegationLink = negationLink;
    m_LinkSizer = linkSizer;
    // The label starts as not negated for every load. The null branch below also sets the flags
    // explicitly.
    if (m_NegationLink) m_NegationLink->SetLabel(RulesPanel::ARE_MET_TEXT());
    if (predicate) {
        // The rows are filled into a newly made vector that is handed to the base together with
        // the predicate's negation flag.
        auto rows = boost::make_shared<std::vector<ExpressionFromGUI>>();
        predicate->RetrieveSafeCopyOfExpression(*rows);
        UseDataFromThisCollection(rows, predicate->ExpressionSetToBeNegated());
        return;
    }
    // No condition is no negated condition: a reused editor must not keep the
    // negation of the element it showed before.
    m_NegationWorking = m_NegationCommitted = false;
    GotoNullState();
    AdjustExpressionNegationGUI(false);
}

boost::shared_ptr<MetaTFPredicate> CriteriaExpressionPanel::GetMetaPredicate(VTExperiment* experiment,
                                                                             const wxString& name) const
{
    return MetaTFPredicate::FactoryFunction_MakeMetaPredUsingGUIInfo(experiment, m_Working, m_NegationWorking, name,
                                                                     RowCountForResult());
}

void CriteriaExpressionPanel::AdjustExpressionNegationGUI(bool negated)
{
    // With no link, neither the label nor m_NegationWorking changes.
    if (!m_NegationLink) return;
    m_NegationLink->SetLabel(negated ? RulesPanel::ARE_NOT_MET_TEXT() : RulesPanel::ARE_MET_TEXT());
    m_NegationWorking = negated;
    // The label's width changes between the two texts, so the host's link row is laid out again.
    if (m_LinkSizer) m_LinkSizer->Layout();
}

void CriteriaExpressionPanel::OnClickHyperlink()
{
    if (!m_NegationLink) return;
    // The label is the source of the current state. If it reads "are met", the negation becomes
    // true and the label becomes "are not met"; a second click reverses this.
    AdjustExpressionNegationGUI(m_NegationLink->GetLabel() == RulesPanel::ARE_MET_TEXT());
}

}  // namespace Vantrel
