// The event editor's list of the responses the event accepts (beside its correct
// responses): a mark adds the response to the event's responses or takes it away,
// in the working copy, so OK keeps it and Cancel drops it. A locked experiment's
// marks do not move. The two lists stay consistent: a response marked correct is
// accepted, and one no longer accepted is no longer correct; the note under the list
// says which response the other list changed.

#include "VTEditEventDlg.h"

#include <DialogClasses/ElementEditorCore.h>
#include <ResponseDialogs/VTListCtrlResponses.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTResponse.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Vantrel {

// Builds the accepted-responses checklist inside the XRC holder panel. Without that panel nothing
// is created, m_Accepted stays null, and the methods that check it skip their list work.
void VTEditEventDlg::InitAcceptedResponses()
{
    auto* holder = dynamic_cast<wxPanel*>(ElementEditorCore::FindByXrcName(this, "panel_accepted_responses"));
    if (!holder) return;
    m_Accepted = new VTListCtrlCheckableSimple();
    m_Accepted->Create(holder, wxID_ANY, wxDefaultPosition, wxSize(260, 110), wxLC_REPORT | wxLC_SINGLE_SEL,
                       wxDefaultValidator, "checklist_accepted_responses");
    m_Accepted->InitColumns();
    if (holder->GetSizer()) holder->GetSizer()->Add(m_Accepted, 1, wxEXPAND);
    // A left click reports the row and its new mark to OnAcceptedResponseToggled; no other
    // observer is set.
    m_Accepted->SetLeftClickObservers([this](long row, bool accepted) { OnAcceptedResponseToggled(row, accepted); },
                                      {});
    m_AcceptedNote = dynamic_cast<wxStaticText*>(ElementEditorCore::FindByXrcName(this, "label_accepted_note"));
    if (m_AcceptedNote) m_AcceptedNote->Hide();
}

// Rows match the experiment's responses by position, because FillAcceptedResponses appends one row
// per response in that order, so row 2 is the third response. A negative row, such as -1 for no
// selection, or a row past the end gives null.
VTResponse* VTEditEventDlg::ResponseAtRow(long row) const
{
    if (!m_Experiment) return nullptr;
    VTElementsList& responses = m_Experiment->GetReadOnlyElementsOfType(ElementType::Response);
    return row >= 0 && std::size_t(row) < responses.Size() ? dynamic_cast<VTResponse*>(responses[std::size_t(row)])
                                                           : nullptr;
}

void VTEditEventDlg::ShowAcceptedNote(const wxString& note)
{
    if (!m_AcceptedNote) return;
    m_AcceptedNote->SetLabel(note);
    // Wrapped to the list's 260 DIP width. The parent is laid out again because showing or hiding
    // the note changes its size.
    m_AcceptedNote->Wrap(m_AcceptedNote->GetParent()->FromDIP(260));
    m_AcceptedNote->Show(!note.empty());
    m_AcceptedNote->GetParent()->Layout();
}

// Rebuilds every row from the working copy: a row is checked when the event's used responses hold
// that response's ID. The list is disabled while the dialog is locked, and any earlier note is
// cleared.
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
    ShowAcceptedNote(wxString());
}

void VTEditEventDlg::OnAcceptedResponseToggled(long row, bool accepted)
{
    VTResponse* response = ResponseAtRow(row);
    // The row's mark has already changed by the time this runs, so when the change cannot apply
    // (no response, no working copy or a locked dialog) the mark is put back.
    if (!response || !TheTempObject() || DialogIsLocked()) {
        m_Accepted->Check(row, !accepted);
        return;
    }
    VTEvent& event = WorkingEvent();
    VTUsedElements& used = event.GetUsedResponses();
    // Adding is skipped when the ID is already present, so a response is not added twice.
    if (accepted && used.GetIndexByID(response->GetID()) < 0) {
        used.AddChildElement(response);
    } else if (!accepted) {
        used.RemoveUsedElement_BEHAVIOR_WARNING_CanRemoveMultipleItems(response);
        // A response that was correct but is no longer accepted is removed from the correct
        // responses of every row. The Correct Response tab is then redrawn, and the note says why.
        const std::vector<std::uint32_t> unaccepted = event.CorrectResponsesNotAccepted();
        if (std::find(unaccepted.begin(), unaccepted.end(), response->GetID()) != unaccepted.end() &&
            event.RemoveCorrectResponseFromEveryRow(response->GetID())) {
            SetCorrectResponsesOntoGUI();
            ShowAcceptedNote(wxString::Format(
                _("\"%s\" is no longer a correct response: a correct response is one the event accepts."),
                response->GetName()));
        }
    }
}

void VTEditEventDlg::OnCorrectResponseMarked(long row, bool correct)
{
    VTResponse* response = ResponseAtRow(row);
    // Only a new correct mark matters; unmarking, or marking a response that is already accepted,
    // leaves the accepted list as it is.
    if (!correct || !response || !TheTempObject()) return;
    VTUsedElements& used = WorkingEvent().GetUsedResponses();
    if (used.GetIndexByID(response->GetID()) >= 0) return;
    used.AddChildElement(response);
    if (m_Accepted && row < m_Accepted->GetItemCount()) m_Accepted->Check(row, true);
    ShowAcceptedNote(wxString::Format(_("\"%s\" is now accepted: a correct response is one the event accepts."),
                                      response->GetName()));
}

int VTEditEventDlg::DeviceOfTheEvent()
{
    // The selected correct response decides first. With none selected, the selection is -1 and
    // gives null, so the first accepted response decides: accepted responses from plug-ins 5 then
    // 7 give 5.
    if (const VTResponse* response = ResponseAtRow(m_Responses ? m_Responses->GetSelection() : -1))
        return response->GetPlugInID();
    if (!TheTempObject()) return -1;
    const std::vector<VTResponse*> accepted = WorkingEvent().GetAcceptedResponses();
    return accepted.empty() ? -1 : accepted.front()->GetPlugInID();
}

}  // namespace Vantrel
