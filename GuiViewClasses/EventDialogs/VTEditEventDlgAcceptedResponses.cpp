// The event editor's list of the responses the event accepts (beside its correct
// responses): a mark adds the response to the event's responses or takes it away,
// in the working copy, so OK keeps it and Cancel drops it. A locked experiment's
// marks do not move.

#include "VTEditEventDlg.h"

#include <DialogClasses/ElementEditorCore.h>
#include <ResponseDialogs/VTListCtrlResponses.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/sizer.h>

namespace Vantrel {

void VTEditEventDlg::InitAcceptedResponses()
{
    auto* holder = dynamic_cast<wxPanel*>(ElementEditorCore::FindByXrcName(this, "panel_accepted_responses"));
    if (!holder) return;
    m_Accepted = new VTListCtrlCheckableSimple();
    m_Accepted->Create(holder, wxID_ANY, wxDefaultPosition, wxSize(260, 110), wxLC_REPORT | wxLC_SINGLE_SEL,
                       wxDefaultValidator, "checklist_accepted_responses");
    m_Accepted->InitColumns();
    if (holder->GetSizer()) holder->GetSizer()->Add(m_Accepted, 1, wxEXPAND);
    m_Accepted->SetLeftClickObservers([this](long row, bool accepted) { OnAcceptedResponseToggled(row, accepted); },
                                      {});
}

void VTEditEventDlg::FillAcceptedResponses()
{
    if (!m_Accepted || !m_Experiment || !TheTempObject()) return;
    m_Accepted->Clear();
    const VTUsedElements& used = WorkingEvent().GetUsedResponses();
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    for (std::size_t i = 0; i < responses.Size(); ++i) {
        const long row = m_Accepted->Append(responses[i]->GetName());
        m_Accepted->Check(row, used.GetIndexByID(responses[i]->GetID()) >= 0);
    }
    m_Accepted->Enable(!DialogIsLocked());
}

void VTEditEventDlg::OnAcceptedResponseToggled(long row, bool accepted)
{
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    auto* response = row >= 0 && std::size_t(row) < responses.Size()
                         ? dynamic_cast<VTResponse*>(responses[std::size_t(row)])
                         : nullptr;
    if (!response || !TheTempObject() || DialogIsLocked()) {
        m_Accepted->Check(row, !accepted);
        return;
    }
    VTUsedElements& used = WorkingEvent().GetUsedResponses();
    if (accepted && used.GetIndexByID(response->GetID()) < 0)
        used.AddChildElement(response);
    else if (!accepted)
        used.RemoveUsedElement_BEHAVIOR_WARNING_CanRemoveMultipleItems(response);
}

int VTEditEventDlg::DeviceOfTheEvent()
{
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    const int selected = m_Responses ? m_Responses->GetSelection() : -1;
    if (selected >= 0 && std::size_t(selected) < responses.Size())
        if (auto* response = dynamic_cast<VTResponse*>(responses[std::size_t(selected)]))
            return response->GetPlugInID();
    if (!TheTempObject()) return -1;
    const std::vector<VTResponse*> accepted = WorkingEvent().GetAcceptedResponses();
    return accepted.empty() ? -1 : accepted.front()->GetPlugInID();
}

}  // namespace Vantrel
