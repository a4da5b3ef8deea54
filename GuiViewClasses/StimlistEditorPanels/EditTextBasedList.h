#pragma once
// The common base of the item panels whose items are typed into one multi-line text
// area (text, reading and digital-output lists): the text becomes the list's items
// when the editor asks, the list is shown as text, and text files can be imported
// into the text area. The turning of text into items is in StimlistTextItems.h.

#include "Interface_StimlistDisplayingPanel.h"

#include <DialogClasses/GeneratedWindow.h>

class wxBoxSizer;
class wxStaticText;
class wxStringTokenizer;
class wxTextCtrl;

namespace Vantrel {

class EditTextBasedList : public GeneratedPanel, public Interface_StimlistDisplayingPanel
{
public:
    // Every text-based panel gives its "Import..." button this id.
    static constexpr int ID_IMPORT_TEXT = 10155;

    EditTextBasedList();
    ~EditTextBasedList() override;

    virtual void OnImportText(wxCommandEvent& event);

    bool PutItemsInProvidedList(VTStimList* list, bool quiet) override;
    void PopulateSelfWithThisList(VTStimList* list) override;
    wxTextCtrl* GetListItemEntryTextArea_OrElseNull() override { return m_TextArea; }
    wxStaticText* GetItemCountLabel() override { return m_ItemCountLabel; }
    wxSizer* GetItemCountRowSizer() override;

    // Cleans the text area's content (see CleanStimlistText) into `text`; unless
    // `quiet`, shows the cleaned text and warns about a text of lone dots only. True
    // when the content holds a lone-dot line.
    bool PreprocessText_TellMeIfLineWithLoneDotExists(bool quiet, wxString& text);

protected:
    // Builds the panel's controls: heading, text area with its hint, and the row with
    // the item count and the "Import..." button.
    void BuildTextListControls(const wxString& heading, wxWindowID textAreaID, const wxString& hint);

    // The tokens of the items the text area holds for a list of `kind`, cleaned
    // unless the kind is digital output; false (nothing to put in the list) when the
    // text held lone dots only.
    bool ItemTokensOfTextArea(int kind, bool quiet, wxStringTokenizer& tokens);
    // Whether the tokens fit a list a document can hold; when not, and not `quiet`,
    // the error says how many items there are and the limit.
    bool TokensFitList(const wxStringTokenizer& tokens, bool quiet);
    // Puts the caret back where it was before the text area was rewritten.
    void RestoreInsertionPoint(long insertionPoint);

    wxTextCtrl* m_TextArea = nullptr;
    wxBoxSizer* m_BottomRowSizer = nullptr;
    wxStaticText* m_ItemCountLabel = nullptr;
};

// Checks at start-up that a panel's import button has the id the base binds; a
// fatal error otherwise. 0 when it has, -1 when not.
int RunSanityCheckOnEachPanelButtonID(int id);

}  // namespace Vantrel
