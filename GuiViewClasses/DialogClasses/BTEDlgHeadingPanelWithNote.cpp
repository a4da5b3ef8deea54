/*
 * Heading panel for the block, trial and event editors: a name field with the at-a-glance strip
 * beside it, and a note area below. The note lives in m_Note. Two books with hidden tabs switch
 * together between a no-note page and a note page, depending on whether m_Note is empty, and the
 * right book's note page shows a read-only copy of the note. Clicking either link opens a modal
 * note sheet on m_Note; its OK handler trims the note and shows it again. The Set...Functor calls
 * pass straight through to the strip, and the UsePanelState... methods copy the shown note into
 * the model object.
 */
#include "BTEDlgHeadingPanelWithNote.h"

#include "AtAGlancePanel.h"

#include <DialogClasses/Interface_MasterVTObjectEditor.h>
#include <Resources/BitmapRsrc.h>
#include <UserInterface/Dialogs/NoteModalSheet.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTTrial.h>

#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(BTEDlgHeadingPanelWithNote, wxPanel);

BTEDlgHeadingPanelWithNote::BTEDlgHeadingPanelWithNote() = default;

BTEDlgHeadingPanelWithNote::BTEDlgHeadingPanelWithNote(const wxString& kindWord, int atAGlanceKind, wxWindow* parent,
                                                       Vantrel::Interface_MasterVTObjectEditor* master, int id,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : m_KindWord(kindWord), m_AtAGlanceKind(atAGlanceKind), m_Master(master)
{
    Create(parent, id, pos, size, style);
}

BTEDlgHeadingPanelWithNote::~BTEDlgHeadingPanelWithNote() = default;

void BTEDlgHeadingPanelWithNote::CreateControls()
{
    // Two columns: the left holds the heading label and then the Note link, and the growable right
    // column holds the name row and then the note display.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->AddGrowableCol(1);
    SetSizer(grid);

    m_Heading = new wxStaticText(this, ID_HEADING_LABEL, _("Block Name:"));
    grid->Add(m_Heading, wxSizerFlags().Right().CenterVertical().Border(wxRIGHT, 5));
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    m_Name = new wxTextCtrl(this, ID_NAME);
    nameRow->Add(m_Name, wxSizerFlags(3).CenterVertical());
    // A stretchable spacer between the name field and the strip; the spare width is split 3:1
    // between the field and this gap.
    nameRow->Add(30, 4, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The kind given to this panel selects the strip's tooltips (0 for a block).
    m_AtAGlance =
        new AtAGlancePanel(m_AtAGlanceKind, this, ID_AT_A_GLANCE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    nameRow->Add(m_AtAGlance, wxSizerFlags().CenterVertical());
    grid->Add(nameRow, wxSizerFlags().Expand().Border(wxTOP | wxLEFT | wxRIGHT, 5));

    auto link = [](wxWindow* parent, int id, const wxString& label) {
        auto* hyperlink = new wxHyperlinkCtrl(parent, id, label, wxString(), wxDefaultPosition, wxDefaultSize,
                                              wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT | wxBORDER_NONE);
        // All three link colours are the same blue, so a link looks the same whether plain,
        // visited or hovered.
        const wxColour blue(0, 0, 255);
        hyperlink->SetNormalColour(blue);
        hyperlink->SetVisitedColour(blue);
        hyperlink->SetHoverColour(blue);
        return hyperlink;
    };
    auto page = [](wxWindow* book, int id) {
        return new wxPanel(book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    };

    m_LeftBook =
        new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_LEFT_NOTE_BOOK, wxDefaultPosition, wxDefaultSize, 0, false);
    // Page 0 of each book is shown when there is no note; this left page is empty, so no "Note:"
    // link appears then.
    m_LeftBook->AddPage(page(m_LeftBook, 10035), "0", false, -1);
    wxPanel* notePage = page(m_LeftBook, 10036);
    m_NoteLink = link(notePage, ID_NOTE_LINK, _("Note:"));
    auto* noteSizer = new wxBoxSizer(wxVERTICAL);
    noteSizer->Add(m_NoteLink, wxSizerFlags().Right());
    notePage->SetSizer(noteSizer);
    m_LeftBook->AddPage(notePage, "1", false, -1);
    grid->Add(m_LeftBook, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));

    m_RightBook = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_RIGHT_NOTE_BOOK, wxDefaultPosition, wxDefaultSize,
                                                             0, false);
    // The right book's page 0 offers "Add Note..."; its page 1 shows the note itself.
    wxPanel* addPage = page(m_RightBook, 10034);
    m_AddNoteLink = link(addPage, ID_ADD_NOTE_LINK, _("Add Note..."));
    auto* addSizer = new wxBoxSizer(wxVERTICAL);
    addSizer->Add(m_AddNoteLink);
    addPage->SetSizer(addSizer);
    m_RightBook->AddPage(addPage, "0", false, -1);
    wxPanel* displayPage = page(m_RightBook, 10036);
    m_NoteDisplay = new wxTextCtrl(displayPage, ID_NOTE_DISPLAY, wxString(), wxDefaultPosition, wxSize(-1, 45),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxBORDER_SIMPLE);
    m_NoteDisplay->SetForegroundColour(wxColour(80, 80, 80));
    m_NoteDisplay->SetBackgroundColour(wxColour(255, 255, 239));
    // Disabled, so the note is never typed into directly; it changes only through the sheet or
    // through the setup call.
    m_NoteDisplay->Disable();
    auto* displaySizer = new wxBoxSizer(wxVERTICAL);
    displaySizer->Add(m_NoteDisplay, wxSizerFlags(1).Expand());
    displayPage->SetSizer(displaySizer);
    m_RightBook->AddPage(displayPage, "1", false, -1);
    grid->Add(m_RightBook, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));

    // The kind word replaces the placeholder label set above; for example, "Trial" gives "Trial
    // Name:".
    m_Heading->SetLabel(wxString::Format(_("%s Name:"), m_KindWord));
    // Both links open the same sheet; which of them is visible depends on whether a note exists.
    Bind(wxEVT_HYPERLINK, &BTEDlgHeadingPanelWithNote::OnClickNoteHyperlink, this, ID_NOTE_LINK);
    Bind(wxEVT_HYPERLINK, &BTEDlgHeadingPanelWithNote::OnClickNoteHyperlink, this, ID_ADD_NOTE_LINK);
    // m_Note is still empty here, so both books start on page 0 until InitialHeadingSetup runs.
    SetHiddenBooksPerCurrentNoteString();
}

void BTEDlgHeadingPanelWithNote::InitialHeadingSetup(const wxString& name, const wxString& note)
{
    // ChangeValue sends no text-change event, unlike SetValue, so loading the model does not look
    // like an edit.
    m_Name->ChangeValue(name);
    m_NoteDisplay->ChangeValue(note);
    m_Note = note;
    m_Name->SetFocus();
    SetHiddenBooksPerCurrentNoteString();
}

// The model takes the note as displayed, and the display is updated only at setup and when the
// sheet is confirmed.
wxString BTEDlgHeadingPanelWithNote::NoteShown() const { return m_NoteDisplay->GetValue(); }

void BTEDlgHeadingPanelWithNote::UsePanelStateToMutateActualGivenBlock(Vantrel::VTBlock& block)
{
    block.SetNotes(NoteShown());
}

void BTEDlgHeadingPanelWithNote::UsePanelStateToMutateActualGivenTrial(Vantrel::VTTrial& trial)
{
    trial.SetNotes(NoteShown());
}

void BTEDlgHeadingPanelWithNote::UsePanelStateToMutateActualGivenEvent(Vantrel::VTEvent& event)
{
    event.SetNotes(NoteShown());
}

void BTEDlgHeadingPanelWithNote::SetHasRandomFunctor(boost::function<bool()> f) { m_AtAGlance->SetHasRandomFunctor(f); }
void BTEDlgHeadingPanelWithNote::SetHasLoopingFunctor(boost::function<bool()> f)
{
    m_AtAGlance->SetHasLoopingFunctor(f);
}
void BTEDlgHeadingPanelWithNote::SetHasTagsFunctor(boost::function<bool()> f) { m_AtAGlance->SetHasTagsFunctor(f); }
void BTEDlgHeadingPanelWithNote::SetNumChildrenFunctor(boost::function<wxString()> f, bool childrenAreTrials)
{
    m_AtAGlance->SetNumChildrenFunctor(f, childrenAreTrials);
}
void BTEDlgHeadingPanelWithNote::SetNumRulesFunctor(boost::function<wxString()> f)
{
    m_AtAGlance->SetNumRulesFunctor(f);
}

void BTEDlgHeadingPanelWithNote::OnClickNoteHyperlink(wxHyperlinkEvent&)
{
    // No sheet opens while the master editor is locked; with no master, the links always open it.
    if (m_Master && m_Master->DialogIsLocked()) return;
    // The sheet gets m_Note's address; the display and the books follow only when the OK callback
    // runs.
    NoteModalSheetBox(wxGetTopLevelParent(this), &m_Note, [this] { OnNoteModalSheetOK(); });
}

void BTEDlgHeadingPanelWithNote::OnNoteModalSheetOK()
{
    // Trailing whitespace is cut, so a note of only spaces becomes empty and both books go back to
    // page 0.
    m_Note.Trim(true);
    m_NoteDisplay->ChangeValue(m_Note);
    SetHiddenBooksPerCurrentNoteString();
}

void BTEDlgHeadingPanelWithNote::SetHiddenBooksPerCurrentNoteString()
{
    // Page 0 when there is no note, page 1 when there is one; both books switch together.
    const size_t page = m_Note.empty() ? 0 : 1;
    m_LeftBook->SetSelection(page);
    m_RightBook->SetSelection(page);
    // A new layout is needed because the pages differ in size; for example, the note display is 45
    // pixels tall.
    Layout();
}

// Unlike the strip's own version, this looks any name up in the shared bitmap resources.
wxBitmap BTEDlgHeadingPanelWithNote::GetBitmapResource(const wxString& name) { return Vantrel::GetBitmapRsrc(name); }
