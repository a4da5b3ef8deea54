#include "EditFileStimlist.h"

#include <VTCore/VTStimList.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Vantrel {

EditFileStimlist::EditFileStimlist(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

EditFileStimlist::~EditFileStimlist() = default;

void EditFileStimlist::CreateControls()
{
    m_BottomRowSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_BottomRowSizer);
    m_ItemCountLabel = new wxStaticText(this, wxID_STATIC, _("_ items"));
    m_BottomRowSizer->Add(m_ItemCountLabel, 0, wxALL, 5);
}

wxSizer* EditFileStimlist::GetItemCountRowSizer() { return m_BottomRowSizer; }
bool EditFileStimlist::PutItemsInProvidedList(VTStimList*, bool) { return true; }
void EditFileStimlist::PopulateSelfWithThisList(VTStimList* list) { m_List = list; }
void EditFileStimlist::DoConfigSetupForFileDlg() {}
void EditFileStimlist::OnModalSheetClosed(wxWindowModalDialogEvent&) {}
bool EditFileStimlist::AdapterMagic_EditItem(int) { return false; }
void EditFileStimlist::AdapterMagic_DeleteItem(int) {}
void EditFileStimlist::AdapterMagic_FillList() {}
void EditFileStimlist::AdapterMagic_MoveItemUp(int) {}
void EditFileStimlist::AdapterMagic_MoveItemDown(int) {}
void EditFileStimlist::OnAddFolder(wxCommandEvent&) {}
void EditFileStimlist::OnImportFiles(wxCommandEvent&) {}

}  // namespace Vantrel
