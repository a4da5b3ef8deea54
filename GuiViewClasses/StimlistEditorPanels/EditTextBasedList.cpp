/*
 * Turns the typed text of a text-based item panel into list items and back, and imports text files
 * into the text area. BuildTextListControls creates the text area, the item-count row and the
 * "Import..." button that the constructor's binding listens for. When the editor asks,
 * PutItemsInProvidedList cleans and tokenizes the text, checks the item count against the list
 * limit and only then reconciles the list. PopulateSelfWithThisList writes the list back as text.
 * Every step works on m_TextArea, which stays null until BuildTextListControls has run.
 */
#include "EditTextBasedList.h"

#include "StimlistFileChoosers.h"
#include "StimlistImportFiles.h"
#include "StimlistTextItems.h"

#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace Vantrel {

// The handler fires only for ID_IMPORT_TEXT, the id BuildTextListControls gives the button, so a
// panel that built its own button would need that same id.
EditTextBasedList::EditTextBasedList() { Bind(wxEVT_BUTTON, &EditTextBasedList::OnImportText, this, ID_IMPORT_TEXT); }

EditTextBasedList::~EditTextBasedList() = default;

wxSizer* EditTextBasedList::GetItemCountRowSizer() { return m_BottomRowSizer; }

void EditTextBasedList::BuildTextListControls(const wxString& heading, wxWindowID textAreaID, const wxString& hint)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(new wxStaticText(this, wxID_STATIC, heading), 0, wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(5, 4, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(textRow, 1, wxEXPAND, 0);
    m_TextArea = new wxTextCtrl(this, textAreaID, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    textRow->Add(m_TextArea, 1, wxEXPAND | wxALL, 5);
    auto* hintText = new wxStaticText(this, wxID_STATIC, hint);
    hintText->SetForegroundColour(wxColour(96, 96, 96));
    textRow->Add(hintText, 0, wxALL, 5);

    m_BottomRowSizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_BottomRowSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    m_ItemCountLabel = new wxStaticText(this, wxID_STATIC, _("_ items"));
    m_BottomRowSizer->Add(m_ItemCountLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_BottomRowSizer->Add(5, 5, 1, wxALL, 5);
    m_BottomRowSizer->Add(new wxButton(this, ID_IMPORT_TEXT, _("Import...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

bool EditTextBasedList::PreprocessText_TellMeIfLineWithLoneDotExists(bool quiet, wxString& text)
{
    // With no text area the cleaning runs on an empty string.
    const wxString value = m_TextArea ? m_TextArea->GetValue() : wxString();
    const CleanedStimlistText cleaned = CleanStimlistText(value);
    if (cleaned.onlyLoneDots && !quiet)
        wxLogWarning("The single dot \".\" is a stim list paragraph separator.  Vantrel cannot create a list that "
                     "consists only of single dots.\n\nTry placing blank (or non-blank) lines between the dots.");
    // The user sees the cleaned text once done typing; while typing it stays as typed.
    if (!quiet && m_TextArea && cleaned.text != value && !cleaned.onlyLoneDots) m_TextArea->ChangeValue(cleaned.text);
    text = cleaned.text;
    // This reports whether any lone-dot line was seen, not whether the text held only lone dots.
    return cleaned.loneDotSeen;
}

bool EditTextBasedList::ItemTokensOfTextArea(int kind, bool quiet, wxStringTokenizer& tokens)
{
    // Digital-output text skips CleanStimlistText and is split on newlines as it stands.
    if (kind == EventPlugIn::DigitalOutput) {
        // Codes are taken as typed: a blank or a carriage return makes a code invalid.
        tokens = StimlistTokenizer(m_TextArea->GetValue(), "\n");
        return true;
    }
    CleanedStimlistText cleaned;
    // When not quiet, this call may also rewrite the text area with the cleaned text.
    cleaned.loneDotSeen = PreprocessText_TellMeIfLineWithLoneDotExists(quiet, cleaned.text);
    // A text of lone dots only would empty the list: it stays as it was instead.
    if (cleaned.loneDotSeen && cleaned.text.empty()) return false;
    tokens = ItemTokenizerOfCleanedText(cleaned);
    return true;
}

void EditTextBasedList::RestoreInsertionPoint(long insertionPoint)
{
    // The clamp is needed because cleaning can shorten the text; with the caret at 40 and a
    // cleaned text of 30 characters, it goes to 30.
    if (m_TextArea->GetInsertionPoint() != insertionPoint)
        m_TextArea->SetInsertionPoint(std::min(insertionPoint, m_TextArea->GetLastPosition()));
}

bool EditTextBasedList::TokensFitList(const wxStringTokenizer& tokens, bool quiet)
{
    wxString message;
    if (StimlistItemCountFits(tokens.CountTokens(), message)) return true;
    if (!quiet) wxLogError(message);
    return false;
}

bool EditTextBasedList::PutItemsInProvidedList(VTStimList* list, bool quiet)
{
    if (!list || !m_TextArea) return false;
    // The caret is saved before tokenizing, because cleaning may replace the text area's value.
    const long insertionPoint = m_TextArea->GetInsertionPoint();
    wxStringTokenizer tokens;
    // The count is checked only once tokens were obtained; if either step fails, the list is left
    // untouched.
    const bool usable = ItemTokensOfTextArea(list->GetPlugInID(), quiet, tokens) && TokensFitList(tokens, quiet);
    if (usable) list->ReconcileItemsAgainstTokenSequence(tokens);
    RestoreInsertionPoint(insertionPoint);
    return usable;
}

void EditTextBasedList::PopulateSelfWithThisList(VTStimList* list)
{
    if (!list || !m_TextArea) return;
    std::vector<wxString> texts;
    // Only each item's text is shown.
    for (const auto& item : list->GetItems()) texts.push_back(item.text);
    const wxString shown = StimlistItemsAsText(texts);
    // The text area is rewritten only when its content differs from the list's text.
    if (shown != m_TextArea->GetValue()) m_TextArea->ChangeValue(shown);
}

void EditTextBasedList::OnImportText(wxCommandEvent&)
{
    std::vector<wxString> chosen;
    // A cancelled file choice leaves the text area as it was.
    if (!ChooseTextFilesToImport(this, chosen)) return;
    wxString imported;
    for (const auto& path : chosen) {
        wxString text;
        // The files together are held to the limit of one, so the text area stays usable.
        if (ReadStimlistImportFile(path, text) != ImportFileRead::Read ||
            imported.length() + text.length() > kMaxStimlistImportFileBytes) {
            wxMessageBox(wxString::Format("Can't read file \"%s\".", path), "Import error", wxOK | wxICON_ERROR, this);
            return;
        }
        // Files are joined with no separator added between them.
        imported << text;
    }
    // A text of more items than a list may hold is refused here, where it comes in.
    CleanedStimlistText cleaned = CleanStimlistText(imported);
    wxString message;
    if (!StimlistItemCountFits(ItemTokenizerOfCleanedText(cleaned).CountTokens(), message)) {
        wxMessageBox(message, "Import error", wxOK | wxICON_ERROR, this);
        return;
    }
    // The raw joined text replaces the whole text area; it is cleaned only later, when the editor
    // asks for the items.
    m_TextArea->ChangeValue(imported);
}

int RunSanityCheckOnEachPanelButtonID(int id)
{
    // Only ID_IMPORT_TEXT passes; any other id ends the program with a fatal log.
    if (id == EditTextBasedList::ID_IMPORT_TEXT) return 0;
    wxLogFatalError("The button id numbering scheme in the stim list dialog was broken.");
    return -1;
}

}  // namespace Vantrel
