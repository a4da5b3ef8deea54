/*
 * Shows one experiment's parameters in an HTML list box and the selected parameter's edit panel as
 * a page of a choice book, and writes edits straight into the experiment's parameter collection.
 * m_EditedIndex (the row whose panel is shown) and m_CurrentPanel (that panel) are shared by every
 * handler. Selecting a row, creating a parameter and pressing Done each first call
 * MutateCurrentParameter. It has the panel commit its fields into a record while RefusalReasons
 * collects any logged refusal, then stores the record with ReplaceItem. Deleting skips that
 * commit, and PopulateParameterList rebuilds the rows and clamps m_EditedIndex after each change.
 */
#include "ParametersDialog.h"

#include "ParamEditPanels.h"

#include <Resources/BitmapRsrc.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>
#include <UserInterface/CustomizedButtonControls/PictureButtonFocus.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTCore/VTExperiment.h>
#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/htmllbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace Vantrel {

// Registers the class with wx run-time type information, which is why the default constructor
// exists.
wxIMPLEMENT_DYNAMIC_CLASS(ParametersDialog, wxDialog);

// Every panel exists at once and all their name fields route to one handler, which ignores events
// from any field but the shown panel's.
wxBEGIN_EVENT_TABLE(ParametersDialog, wxDialog)
    EVT_LISTBOX(ParametersDialog::ID_LIST, ParametersDialog::OnSelectParameter)
    EVT_BUTTON(ParametersDialog::ID_CREATE, ParametersDialog::OnCreateParameter)
    EVT_BUTTON(ParametersDialog::ID_DELETE, ParametersDialog::OnRemoveParameter)
    EVT_BUTTON(wxID_CANCEL, ParametersDialog::OnDone)
    EVT_TEXT(TextParamEditPanel::ID_NAME, ParametersDialog::OnParamNameFieldChange)
    EVT_TEXT(CounterParamEditPanel::ID_NAME, ParametersDialog::OnParamNameFieldChange)
    EVT_TEXT(10177, ParametersDialog::OnParamNameFieldChange)  // the collection panel's name
    EVT_TEXT(ResponseParamEditPanel::ID_NAME, ParametersDialog::OnParamNameFieldChange)
    EVT_TEXT(TimerParamEditPanel::ID_NAME, ParametersDialog::OnParamNameFieldChange)
    EVT_UPDATE_UI(ParametersDialog::ID_DELETE, ParametersDialog::OnUpdateDelete)
wxEND_EVENT_TABLE()

namespace {

using Artwork = Orbisk::OrbiskImagesArtworkEtc;

// While it lives, takes the errors and warnings logged in its place (a panel's
// reasons for refusing its values), so that the refusal is one message whose main
// text is the reason itself.
class RefusalReasons : public wxLog
{
public:
    // Installs itself as the active log target and keeps the previous one, which the destructor
    // puts back, so capture lasts exactly as long as the object's scope.
    RefusalReasons() : m_Previous(wxLog::SetActiveTarget(this)) {}
    ~RefusalReasons() override { wxLog::SetActiveTarget(m_Previous); }
    RefusalReasons(const RefusalReasons&) = delete;
    RefusalReasons& operator=(const RefusalReasons&) = delete;
    const wxString& Text() const { return m_Text; }

protected:
    // Messages are kept instead of forwarded: nothing logged while this is active reaches the
    // previous target.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        // wx log levels grow less severe as they rise, so this keeps fatal errors, errors and
        // warnings and drops the rest.
        if (level > wxLOG_Warning) return;
        // Reasons are joined one per line: errors "A" then "B" give "A\nB", with no leading
        // newline.
        m_Text << (m_Text.empty() ? "" : "\n") << msg;
    }

private:
    // What SetActiveTarget returned, possibly null; restored on destruction.
    wxLog* m_Previous;
    wxString m_Text;
};

// The create menu's types, in menu order, with their labels and new names.
struct TypeInfo
{
    int type;
    const char* menuText;
    const char* newName;
};
// The order must match the create menu's items, because CreateControls stores item ids by index
// into this table and TypeOfMenuItem reads them back by the same index.
const TypeInfo kTypes[] = {
    {ParameterType::Text, "   Text", "Untitled Text Parameter"},
    {ParameterType::Counter, "   Counter", "Untitled Counter Parameter"},
    {ParameterType::Response, "   Response", "Untitled Response Parameter"},
    {ParameterType::Timer, "   Timer", "Untitled Timer Parameter"},
    {ParameterType::Collection, "   Collection of Trials", "Untitled Collection Parameter"},
};

// Makes a type's edit panel as a page of the book.
template <class Panel>
Panel* AddPanel(Orbisk::OrbiskChoiceBookWithHiddenCtrl* book, wxWindowID id, const wxString& label)
{
    // Create builds the panel's rows before it becomes a page, and the page is added unselected
    // (image -1) so adding does not switch pages.
    auto* panel = new Panel;
    panel->Create(book, id);
    // Pages are numbered in the order they are added, and the Page* enum relies on that order.
    book->AddPage(panel, label, false, -1);
    return panel;
}

}  // namespace

ParametersDialog::ParametersDialog() = default;

// The collection is taken before Create runs, because Create fills the list from it; experiment
// must not be null.
ParametersDialog::ParametersDialog(VTExperiment* experiment, wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_Experiment(experiment), m_Parameters(experiment->GetParameters())
{
    Create(parent, id, caption, pos, size, style);
}

ParametersDialog::~ParametersDialog() = default;

bool ParametersDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // If the underlying window cannot be created, nothing else is built and false is returned.
    if (!CompleteCreation(wxDialog::Create(parent, id, caption, pos, size, style))) return false;
    PopulateParameterList();
    // Showing the no-information panel first makes the commit inside OnSelectParameter a no-op. If
    // there are parameters, PopulateParameterList has selected row 0 (m_EditedIndex starts at 0),
    // so that row's panel is then shown.
    ShowPanel(PageNone, m_NoParamPanel);
    wxCommandEvent none;
    OnSelectParameter(none);
    return true;
}

void ParametersDialog::FitToControls()
{
    // SetSizeHints fits the dialog and makes that size its minimum.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
}

wxBitmap ParametersDialog::GetBitmapResource(const wxString& name) { return GetBitmapRsrc(name); }

void ParametersDialog::CreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);
    auto* intro = new wxBoxSizer(wxHORIZONTAL);
    main->Add(intro, 0, wxALL, 4);
    intro->Add(new wxStaticText(this, wxID_STATIC,
                                _("Parameters allow you to create more advanced experiments, e.g. by using\ncounters "
                                  "or evaluating moving averages using collections.")),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 10);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    // The list column takes proportion 3 and the panel column 4, so spare width is shared 3:4.
    main->Add(columns, 1, wxEXPAND | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 3, wxEXPAND | wxALL, 5);
    m_List = new wxSimpleHtmlListBox(this, ID_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                     wxHLB_DEFAULT_STYLE | wxBORDER_SIMPLE);
    left->Add(m_List, 1, wxEXPAND | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 4, wxEXPAND | wxALL, 5);
    m_Book = new Orbisk::OrbiskChoiceBookWithHiddenCtrl();
    m_Book->Create(this, ID_BOOK);
    right->Add(m_Book, 1, wxEXPAND, 0);
    m_NoParamPanel = AddPanel<NoParamInfoPanel>(m_Book, 10055, _("No Parameter Selected"));
    m_TextPanel = AddPanel<TextParamEditPanel>(m_Book, 10057, _("Text Parameter"));
    m_CounterPanel = AddPanel<CounterParamEditPanel>(m_Book, 10058, _("Counter Parameter"));
    m_ResponsePanel = AddPanel<ResponseParamEditPanel>(m_Book, 10061, _("Response Parameter"));
    m_CollectionPanel = AddPanel<CollOfTrialsEditPanel>(m_Book, 10062, _("Collection of Correctness"));
    // The timer panel is added last so that it lands on page 5, PageTimer, although its menu item
    // is fourth.
    m_TimerPanel = AddPanel<TimerParamEditPanel>(m_Book, wxID_ANY, _("Timer Parameter"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(buttons, 0, wxALL, 5);
    buttons->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_CreateButton = new DropdownButton(&DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Basic>, this,
                                        ID_CREATE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                        &DropdownButton::Kept<&Artwork::GetListboxSupportIcon_New_DropDown_Disabled>);
    buttons->Add(m_CreateButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_DeleteButton = new wxBitmapButton(this, ID_DELETE, GetBitmapResource("icon_lb_delete_std.png"), wxDefaultPosition,
                                        wxDefaultSize, wxBORDER_NONE);
    m_DeleteButton->SetBitmapDisabled(GetBitmapResource("icon_lb_delete_disabled.png"));
    m_DeleteButton->SetBitmapCurrent(GetBitmapResource("icon_lb_delete_hover.png"));
    Orbisk::ShowFocusRing(m_DeleteButton);
    if (ShowToolTips()) m_DeleteButton->SetToolTip(_("Delete the selected parameter"));
    buttons->Add(m_DeleteButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Cleared first so building the menu again does not duplicate items. The heading's id is kept
    // out of m_MenuItemIds, so choosing it resolves to -1.
    m_CreateButton->ClearDropdownMenu();
    const int heading = m_CreateButton->AddDropdownMenuItem("Create a Parameter of type:");
    m_CreateButton->EnableItemById(heading, false);
    // The loop count of 5 matches kTypes and m_MenuItemIds.
    for (int i = 0; i < 5; ++i) m_MenuItemIds[i] = m_CreateButton->AddDropdownMenuItem(kTypes[i].menuText);

    auto* done = new wxButton(this, wxID_CANCEL, _("Done"));
    // Done carries wxID_CANCEL, so Escape and closing the dialog reach OnDone too; as default
    // button, Enter presses it.
    done->SetDefault();
    main->Add(done, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    main->Add(15, 5, 0);
}

wxString ParametersDialog::RowText(const wxString& name)
{
    // "(empty)" goes out unescaped, as literal row text.
    if (name.empty()) return "(empty)";
    // The list draws markup: every name is shown as the text it is.
    wxString text = name;
    // The ampersand must be escaped first, or the entities added next would be escaped again ("<"
    // would become "&amp;lt;").
    text.Replace("&", "&amp;");
    text.Replace("<", "&lt;");
    text.Replace(">", "&gt;");
    // Markup collapses runs of spaces, so each space becomes a non-breaking one: "A & B" becomes
    // "A&nbsp;&amp;&nbsp;B".
    text.Replace(" ", "&nbsp;");
    return text;
}

void ParametersDialog::PopulateParameterList()
{
    m_List->Clear();
    // Rows are rebuilt from the collection, so a committed rename or a deletion appears here.
    for (unsigned i = 0; i < m_Parameters->ItemCount(); ++i)
        m_List->Append(RowText(m_Parameters->ItemDataAtIndex(i).name));
    if (m_List->IsEmpty()) {
        m_List->SetSelection(wxNOT_FOUND);
    } else {
        // The clamp is only reached with at least one row, so its upper bound is never below 0.
        // For example, with m_EditedIndex 2 and 2 rows left, it becomes 1.
        m_EditedIndex = std::clamp(m_EditedIndex, 0, int(m_List->GetCount()) - 1);
        m_List->SetSelection(m_EditedIndex);
    }
    // The button is set directly here, and OnUpdateDelete keeps it in step afterwards.
    m_DeleteButton->Enable(m_List->GetSelection() != wxNOT_FOUND);
}

// Runs at update-UI time, so the button follows selection changes made outside these handlers too.
void ParametersDialog::OnUpdateDelete(wxUpdateUIEvent& event) { event.Enable(m_List->GetSelection() != wxNOT_FOUND); }

void ParametersDialog::ShowPanel(int page, ParamEditPanelBase* panel)
{
    // The page and the panel must correspond, since m_CurrentPanel is what gets committed, while
    // the page is what the user sees.
    m_Book->ChangeSelection(size_t(page));
    m_CurrentPanel = panel;
}

int ParametersDialog::TypeOfMenuItem(int itemId) const
{
    // The menu's order is text, counter, response, timer, collection; the first match counts.
    for (int i = 0; i < 5; ++i)
        if (m_MenuItemIds[i] == itemId) return kTypes[i].type;
    // -1 for the heading item or any unknown id.
    return -1;
}

bool ParametersDialog::MutateCurrentParameter()
{
    // The no-information panel holds no parameter: nothing to write.
    if (!m_CurrentPanel || m_CurrentPanel == m_NoParamPanel || m_List->IsEmpty()) return true;
    // Taken from the form before the commit. It is the key ReplaceItem looks up, and it is put
    // back if the new name is taken.
    const wxString oldName = m_CurrentPanel->RetrieveParamNameFromForm();
    bool ok = false;
    wxString reasons;
    OrderFormForParameterCreation record;
    {
        RefusalReasons refusal;
        record = m_CurrentPanel->CommitGuiStateToOrderForm(&ok);
        reasons = refusal.Text();
    }
    if (ok) {
        const OrderFormForParameterCreation stored =
            m_Parameters->ItemDataAtIndex(unsigned(std::max(0, m_EditedIndex)));
        // An unchanged record writes nothing, does not mark the document modified and skips the
        // lock check, so a locked experiment with no edits passes silently.
        if (stored == record) return true;
        // A locked experiment is not changed: the edits go, with the reason, and the user may leave.
        wxString reason;
        if (m_Experiment->IsLocked(reason)) {
            wxLogError("%s", reason);
            // The form is set back to the stored record before the GUI is refilled, and the row
            // loses any name typed live. Returning true lets navigation or Done go on.
            m_CurrentPanel->SetParamOrderFormBeingEdited(stored);
            m_CurrentPanel->SetGuiBasedOnOrderForm();
            if (unsigned(m_EditedIndex) < m_List->GetCount())
                m_List->SetString(unsigned(m_EditedIndex), RowText(stored.name));
            return true;
        }
        // Only a successful replace marks the document modified.
        if (m_Parameters->ReplaceItem(oldName, record)) {
            m_Experiment->Modify(true);
            return true;
        }
        // A failed replace is reported as a name clash. The old name goes back into the form, and
        // false keeps the user on the panel.
        m_CurrentPanel->OverrideParamNameInForm(oldName);
        wxLogError("A parameter with this name already exists! Please choose a different one.");
        return false;
    }
    // A panel may refuse without logging a reason, so a generic message is used then.
    if (reasons.empty()) reasons = "Unable to commit changes to currently-selected parameter.";
    wxLogError("%s", reasons);
    return false;
}

void ParametersDialog::OnSelectParameter(wxCommandEvent&)
{
    // Read before committing, since the list has already moved to the row the user clicked.
    const int selected = m_List->GetSelection();
    // Whatever was typed is committed before the panel goes, or the user stays on it.
    if (!MutateCurrentParameter()) {
        // On refusal, the highlight returns to the row still being edited.
        m_List->SetSelection(m_EditedIndex);
        return;
    }
    // m_EditedIndex is left unchanged here, so a later rebuild reselects that row.
    if (selected == wxNOT_FOUND) {
        // Nothing selected: the edited row shows its stored name again.
        if (m_EditedIndex >= 0 && unsigned(m_EditedIndex) < m_List->GetCount())
            m_List->SetString(unsigned(m_EditedIndex),
                              RowText(m_Parameters->ItemDataAtIndex(unsigned(m_EditedIndex)).name));
        ShowPanel(PageNone, m_NoParamPanel);
        return;
    }
    m_EditedIndex = selected;
    // The rebuild shows any name just committed and reselects the new row.
    PopulateParameterList();
    const OrderFormForParameterCreation record = m_Parameters->ItemDataAtIndex(unsigned(selected));
    switch (record.type) {
        case ParameterType::Text: ShowPanel(PageText, m_TextPanel); break;
        case ParameterType::Counter: ShowPanel(PageCounter, m_CounterPanel); break;
        case ParameterType::Response: ShowPanel(PageResponse, m_ResponsePanel); break;
        case ParameterType::Timer: ShowPanel(PageTimer, m_TimerPanel); break;
        case ParameterType::Collection: ShowPanel(PageCollection, m_CollectionPanel); break;
        // An unknown type leaves the previously shown panel and page in place.
        default: wxLogError("Selected parameter has unknown type."); return;
    }
    // The form must be set before the GUI is filled, because SetGuiBasedOnOrderForm reads the form
    // (the text panel fills its field from it).
    m_CurrentPanel->SetParamOrderFormBeingEdited(record);
    m_CurrentPanel->SetGuiBasedOnOrderForm();
}

void ParametersDialog::OnCreateParameter(wxCommandEvent& event)
{
    // The event's int is matched against the ids the menu gave its items.
    const int type = TypeOfMenuItem(event.GetInt());
    if (type < 0) {
        wxLogError("Received request to create an unknown parameter type %d.", event.GetInt());
        return;
    }
    wxString reason;
    // The lock is checked before committing, so a locked experiment refuses creation without
    // touching the current edits.
    if (m_Experiment->IsLocked(reason)) {
        wxLogError("%s", reason);
        return;
    }
    // What was typed is kept first; a refused commit keeps the user on it and creates nothing.
    if (!MutateCurrentParameter()) return;
    const char* baseName = "";
    // Types in kTypes are distinct, so at most one entry matches.
    for (const TypeInfo& info : kTypes)
        if (info.type == type) baseName = info.newName;
    // The name is built from the type's base name and the names already visible.
    const wxString name = Orbisk::GetNewName(baseName, m_Parameters->GetVisibleParamNamesVector());
    if (!m_Parameters->AddNewItem(OrderFormForParameterCreation(name, type))) {
        wxLogError("The parameter \"%s\" could not be created.", name);
        return;
    }
    m_Experiment->Modify(true);
    // The new parameter is taken to be the collection's last item.
    m_EditedIndex = int(m_Parameters->ItemCount()) - 1;
    PopulateParameterList();
    // Switches to the no-information panel so that OnSelectParameter's commit finds nothing to
    // write. Otherwise the old panel's record would be compared against the new row that
    // m_EditedIndex now points at.
    ShowPanel(PageNone, m_NoParamPanel);
    wxCommandEvent select;
    OnSelectParameter(select);
    // Only reached with a real parameter panel, that is, when the new record's type was known.
    if (m_CurrentPanel != m_NoParamPanel) m_CurrentPanel->SelectParamName();
}

void ParametersDialog::OnRemoveParameter(wxCommandEvent&)
{
    // The selected row, and only it, is deleted.
    const int selected = m_List->GetSelection();
    if (selected == wxNOT_FOUND) return;
    const wxString name = m_Parameters->ItemDataAtIndex(unsigned(selected)).name;
    // If the deletion manager declines, nothing changes.
    if (!VTDeletionMgr(this, m_Experiment, name).HandleDeletionOfParameter()) return;
    m_Experiment->Modify(true);
    // The clamp in PopulateParameterList then picks the row to show. Deleting row 2 of 3 selects
    // new row 1, while deleting row 0 selects the parameter that moved up into row 0.
    m_EditedIndex = selected;
    // The deleted parameter's edits go with it.
    ShowPanel(PageNone, m_NoParamPanel);
    PopulateParameterList();
    wxCommandEvent select;
    OnSelectParameter(select);
}

void ParametersDialog::OnDone(wxCommandEvent& event)
{
    // Skipping lets the default cancel handling close the dialog; without the skip, the dialog
    // stays open on a refused commit.
    if (MutateCurrentParameter()) event.Skip();
}

void ParametersDialog::OnParamNameFieldChange(wxCommandEvent& event)
{
    wxTextCtrl* field = m_CurrentPanel ? m_CurrentPanel->GetNameField() : nullptr;
    // Only the shown panel's field counts; the other panels' fields share this handler.
    if (!field || event.GetEventObject() != field) return;
    // The typing filter lets pasted text through: barred characters are taken out here.
    const wxString typed = field->GetValue();
    const wxString kept = ParamEditPanelBase::StripBarredNameCharacters(typed);
    if (kept != typed) {
        // The caret moves back by the number of characters removed and is capped at the new
        // length. With 12 characters typed, the caret at 8 and 2 removed, it lands at 6.
        const long removed = long(typed.length() - kept.length());
        const long at = std::max(0L, field->GetInsertionPoint() - removed);
        // ChangeValue sends no text event, so this handler is not re-entered.
        field->ChangeValue(kept);
        field->SetInsertionPoint(std::min(at, long(kept.length())));
    }
    // The row follows the name as it is typed, but only while the edited row is the selected one.
    if (m_List->GetSelection() == m_EditedIndex && m_EditedIndex != wxNOT_FOUND)
        m_List->SetString(unsigned(m_EditedIndex), RowText(kept));
}

}  // namespace Vantrel
