/*
 * Builds and runs the trial variable editor. Construction creates the window and its layout, makes
 * one value editor per levels page, and loads the variable's levels into the editor of its type.
 * The type label and the levels page then follow the resulting type index. kTypes, m_Editors and
 * the levels book's pages share one index order: Location 0, Colour 1, TimeLimit 2. On OK,
 * GetDialogValues checks the name, then the levels, before storing anything. It then stores the
 * name through the base, then the description, the levels, the selection method and the save flag.
 * The method choice and the method book also share one index order, taken from LevelSelection.
 */
#include "VTEditTrialVariableDlg.h"

#include "TLSPManual.h"
#include "TLSPRandNoRepl.h"
#include "TLSPRandWithRepl.h"
#include "TLSPSequential.h"
#include "VTColorVariableEditor.h"
#include "VTIntVariableEditor.h"
#include "VTLocationVariableEditor.h"

#include <Resources/BitmapRsrc.h>
#include <UserInterface/CustomizedButtonControls/PictureButtonFocus.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Vantrel {

namespace {

// Pairs a variable type id with the label shown after "of type"; its position in kTypes is the
// type index.
struct TypeInfo
{
    int typeId;
    const char* label;  // shown as is, untranslated
};
// The order must match TypeIndex, the push order in CreateValueEditors and the page order of the
// levels book.
const TypeInfo kTypes[VTEditTrialVariableDlg::TypeCount] = {
    {VariableType::Location, "Location on the Screen"},
    {VariableType::Colour, "Color"},
    {VariableType::TimeLimit, "Time Limit"},
};

// The same window style as the constructor's default.
const long kEditorStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(VTEditTrialVariableDlg, wxDialog);

wxBEGIN_EVENT_TABLE(VTEditTrialVariableDlg, wxDialog)
    EVT_CHOICE(VTEditTrialVariableDlg::ID_METHOD, VTEditTrialVariableDlg::OnSelectorTypeChange)
wxEND_EVENT_TABLE()

VTEditTrialVariableDlg* EditorLaunchTraits<VTEditTrialVariableDlg>::Make(const EditorLaunchArgs& a)
{
    // The launcher's second extra value becomes the constructor's typeIndex.
    return new VTEditTrialVariableDlg(a.parent, a.experiment, a.listWindow, a.isNew, a.insertRepeatedly, a.secondExtra,
                                      VTEditTrialVariableDlg::ID_DIALOG, _("Edit Trial Variable"), wxDefaultPosition,
                                      wxDefaultSize, kEditorStyle);
}

bool VTEditTrialVariableDlg::EitherExplainThatCreationIsDisallowed_Or_LaunchTrialVarDialog(
    wxWindow* parent, VTExperiment* experiment, wxWindow* listWindow, bool isNew, bool insertRepeatedly, int typeIndex)
{
    // typeIndex travels as the second extra value, which Make passes back to the constructor.
    return FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditTrialVariableDlg>(
        parent, experiment, listWindow, isNew, insertRepeatedly, -1, typeIndex, {});
}

VTEditTrialVariableDlg::VTEditTrialVariableDlg(wxWindow* parent, VTExperiment* experiment, wxWindow* listWindow,
                                               bool isNew, bool insertRepeatedly, int typeIndex, int id,
                                               const wxString& caption, const wxPoint& pos, const wxSize& size,
                                               long style)
    : Base(experiment, listWindow, isNew, insertRepeatedly), m_TypeIndex(typeIndex)
{
    Create(parent, id, caption, pos, size, style);
    m_Book = m_Notebook;
    GuiInitialization(false);
    // This needs the panels and lists that Create built. It can also change m_TypeIndex to an
    // existing variable's type, so the label and levels page are set only after it.
    CreateValueEditors();
    // An out-of-range index such as -1 or 3 leaves the label as CreateControls set it and does not
    // change the levels page.
    if (m_TypeIndex >= 0 && m_TypeIndex < TypeCount) {
        m_TypeLabel->SetLabel(kTypes[m_TypeIndex].label);
        m_LevelsBook->SetSelection(size_t(m_TypeIndex));
    }
}

// The value editors go first: they take their handlers off the pages, which the
// window tree destroys afterwards.
VTEditTrialVariableDlg::~VTEditTrialVariableDlg() { m_Editors.clear(); }

bool VTEditTrialVariableDlg::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                    const wxSize& size, long style)
{
    return CompleteCreation(wxDialog::Create(parent, id, caption, pos, size, style));
}

void VTEditTrialVariableDlg::FitToControls()
{
    // Makes the fitted size the window's minimum size; without a sizer, nothing happens.
    if (GetSizer()) GetSizer()->SetSizeHints(this);
}

void VTEditTrialVariableDlg::CreateValueEditors()
{
    // The push order fixes each editor's index. It must stay Location, Colour, TimeLimit to match
    // kTypes and the levels pages. The numbers editor splits its text at ','.
    m_Editors.push_back(std::make_shared<VTLocationVariableEditor>(m_LocationPanel, m_LocationList));
    m_Editors.push_back(std::make_shared<VTColorVariableEditor>(m_ColorPanel, m_ColorList));
    m_Editors.push_back(std::make_shared<VTIntVariableEditor>(m_NumbersPanel, m_NumbersText, ','));

    Orbisk::Var::Variable& variable = TheTempObject()->GetVariable();
    if (IsNewObject()) {
        // A new variable is loaded into the editor the caller chose without comparing types. Its
        // temporary variable may still be of another type, which GetDialogValues handles by
        // remaking it with the editor's type.
        if (VTVariableEditorBase* editor = CurrentValueEditor()) editor->TransferDataToWindow(variable);
        return;
    }
    // An existing variable picks its editor by type id; a Colour variable, for example, gives
    // index 1. When no editor matches, m_TypeKnown stays false, m_TypeIndex keeps the caller's
    // value, and no levels are loaded.
    m_TypeKnown = false;
    for (size_t i = 0; i < m_Editors.size(); ++i) {
        if (m_Editors[i]->GetTypeID() != variable.GetType()) continue;
        m_TypeIndex = int(i);
        m_TypeKnown = true;
        m_Editors[i]->TransferDataToWindow(variable);
        break;
    }
}

VTVariableEditorBase* VTEditTrialVariableDlg::CurrentValueEditor() const
{
    // Null for -1 or any index from the vector's size upward, for example 3.
    return m_TypeIndex >= 0 && size_t(m_TypeIndex) < m_Editors.size() ? m_Editors[size_t(m_TypeIndex)].get() : nullptr;
}

bool VTEditTrialVariableDlg::Validate()
{
    // The name check runs first because it may edit the text control, so the emptiness test sees
    // the edited text.
    return CheckElementName_PossiblyEditingTheTextControl() && !m_NameCtrl->GetValue().empty();
}

bool VTEditTrialVariableDlg::CheckElementName_PossiblyEditingTheTextControl()
{
    const bool ok = Base::CheckElementName_PossiblyEditingTheTextControl();
    // A refused name moves focus to the name field. The null test covers calls made before
    // CreateControls has built it.
    if (!ok && m_NameCtrl) m_NameCtrl->SetFocus();
    return ok;
}

void VTEditTrialVariableDlg::SetDialogValues(VTTrialVariable& variable)
{
    Base::SetDialogValues(variable);
    const int method = variable.GetVariable().GetMethod();
    // A stored method outside the choice's range leaves the choice as it was (Sequential after
    // CreateControls). The book then follows the choice either way, so the shown page always
    // matches it.
    if (method >= 0 && unsigned(method) < m_MethodChoice->GetCount()) m_MethodChoice->SetSelection(method);
    m_MethodBook->SetSelection(size_t(m_MethodChoice->GetSelection()));
    // The page is loaded only after the book has switched, so the page for the stored method gets
    // the variable.
    if (TLSPBase* page = GetCurrentSelectorPagePtr()) page->SetGuiBasedOnVariable(&variable.GetVariable());
    // ChangeValue sets the text without sending a text-changed event.
    m_Description->ChangeValue(variable.GetDescription());
    m_SaveToData->SetValue(variable.GetSaveToDataFlag());
}

bool VTEditTrialVariableDlg::GetDialogValues(VTTrialVariable& variable)
{
    // A bad name returns before the levels are checked; focus has already moved to the name field.
    if (!CheckElementName_PossiblyEditingTheTextControl()) return false;
    // The levels are checked before anything is stored: refused levels keep the
    // dialog open on the Levels tab with the variable untouched.
    VTVariableEditorBase* editor = m_TypeKnown ? CurrentValueEditor() : nullptr;
    if (editor && !editor->CanTransferDataFromWindow()) {
        m_Notebook->SetSelection(LevelsTab);
        // Only the time-limit page gets focus, on its text; the list pages just become visible.
        if (m_TypeIndex == TimeLimitType) m_NumbersText->SetFocus();
        return false;
    }
    // The base may still refuse after the levels passed, and nothing below has been stored at that
    // point.
    if (!Base::GetDialogValues(variable)) return false;
    variable.SetDescription(m_Description->GetValue());

    if (editor) {
        // Only a new variable can meet an editor of another type: it is made anew
        // with the type the caller chose.
        std::unique_ptr<Orbisk::Var::Variable> created;
        // For example, a temporary variable made as Location while the caller chose Colour gives
        // an editor type of Colour. A Colour variable with the same name is then created, filled,
        // and swapped in.
        if (editor->GetTypeID() != variable.GetVariable().GetType())
            created.reset(
                Orbisk::Var::VarType::CreateNewVariable(editor->GetTypeID(), variable.GetVariable().GetName()));
        editor->TransferDataFromWindow(created ? *created : variable.GetVariable());
        // release hands ownership of the new variable to ReplaceVariable, so the unique_ptr no
        // longer deletes it.
        if (created) variable.ReplaceVariable(created.release(), true);
    } else {
        // With an unknown type, the levels stay untouched while the name, description, method and
        // flag are still stored.
        wxLogWarning(_("The trial variable \"%s\" is of an unknown type (%d): its levels were left as they were."),
                     variable.GetName(), variable.GetVariable().GetType());
    }

    // GetVariable is asked for again here, after any replacement above, rather than held from
    // before.
    if (TLSPBase* page = GetCurrentSelectorPagePtr()) page->CommitGuiStateToVariable(&variable.GetVariable());
    variable.SetSaveToDataFlag(m_SaveToData->GetValue());
    return true;
}

int VTEditTrialVariableDlg::InsertNewItemIntoListbox(int position, VTTrialVariable& variable)
{
    // Builds the list row for the variable at position in the editor's list control.
    return ElementEditorCore::InsertElementRow(*TheListCtrl(), position, variable);
}

void VTEditTrialVariableDlg::OnSelectorTypeChange(wxCommandEvent&)
{
    const int selection = m_MethodChoice->GetSelection();
    // A selection of -1 (nothing chosen) leaves the book on its current page.
    if (selection >= 0) m_MethodBook->SetSelection(size_t(selection));
}

TLSPBase* VTEditTrialVariableDlg::GetCurrentSelectorPagePtr()
{
    const int selection = m_MethodChoice ? m_MethodChoice->GetSelection() : -1;
    // Null before the choice exists, for a selection beyond the book's pages, or when the page is
    // not a TLSPBase.
    if (selection < 0 || size_t(selection) >= m_MethodBook->GetPageCount()) return nullptr;
    return dynamic_cast<TLSPBase*>(m_MethodBook->GetPage(size_t(selection)));
}

// ---- layout

void VTEditTrialVariableDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(nameRow, 0, wxEXPAND | wxALL, 10);
    nameRow->Add(new wxStaticText(this, ID_NAME_LABEL, _("Name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_NameCtrl =
        new wxTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text_name");
    nameRow->Add(m_NameCtrl, 5, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* ofType = new wxStaticText(this, ID_OF_TYPE, _("of type "));
    ofType->SetForegroundColour(wxColour(128, 128, 128));
    nameRow->Add(ofType, 0, wxALIGN_CENTER_VERTICAL);
    // The default label; the constructor replaces it when the type index is in range.
    m_TypeLabel = new wxStaticText(this, ID_TYPE_LABEL, "Location on the Screen");
    nameRow->Add(m_TypeLabel, 0, wxALIGN_CENTER_VERTICAL);

    m_Notebook = new wxNotebook(this, ID_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxBK_TOP, "notebook");
    top->Add(m_Notebook, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    m_LevelsBook = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(m_Notebook, ID_LEVELS_BOOK, wxDefaultPosition,
                                                              wxDefaultSize, wxBK_DEFAULT, false);
    m_LocationPanel = new wxPanel(m_LevelsBook, ID_LOCATION_PAGE);
    // Both lists and their buttons reuse the same ids on separate panels, because the list
    // handlers bind those fixed numbers.
    m_LocationList = new VTSimpleListView(m_LocationPanel, ID_LIST, wxDefaultPosition, wxDefaultSize,
                                          wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE);
    LayoutListPage(m_LocationPanel, m_LocationList, false);
    m_LevelsBook->AddPage(m_LocationPanel, _("Locations"));
    m_ColorPanel = new wxPanel(m_LevelsBook, ID_COLOR_PAGE);
    m_ColorList = new VTListCtrlColor(m_ColorPanel, ID_LIST, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_NONE);
    // Only the colour page's Delete button gets a hover image.
    LayoutListPage(m_ColorPanel, m_ColorList, true);
    m_LevelsBook->AddPage(m_ColorPanel, _("Color"));
    m_LevelsBook->AddPage(CreateNumbersPage(m_LevelsBook), _("Numbers"));
    // The notebook's pages must be added in the order of the Tab enum, since LevelsTab (0) is
    // selected by index.
    m_Notebook->AddPage(m_LevelsBook, _("Levels"));
    m_Notebook->AddPage(CreateSelectionPage(m_Notebook), _("Level Selection"));
    m_Notebook->AddPage(CreateOptionsPage(m_Notebook), _("Options"));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_CancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "wxID_CANCEL");
    buttons->Add(m_CancelButton, 0, wxALL, 5);
    m_OKButton =
        new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "wxID_OK");
    // Makes OK the button that Enter presses.
    m_OKButton->SetDefault();
    buttons->Add(m_OKButton, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
}

wxBitmapButton* VTEditTrialVariableDlg::CreateListButton(wxWindow* page, int id, const wxString& image,
                                                         const wxString& tip)
{
    // The window name warns whoever edits the layout: the list handlers bind the id.
    auto* button = new wxBitmapButton(page, id, GetBitmapResource(image + "_std.png"), wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE, wxDefaultValidator,
                                      wxString::Format("you will BREAK VANTREL if this id changes from %d", id));
    // Each image name has two files, "_std.png" and "_disabled.png"; the second is shown while the
    // button is disabled.
    button->SetBitmapDisabled(GetBitmapResource(image + "_disabled.png"));
    Orbisk::ShowFocusRing(button);
    // An empty tip, as with Up and Down, leaves both the help text and the tooltip unset.
    // Otherwise the help text is always set, and the tooltip only when ShowToolTips allows it.
    if (!tip.empty()) {
        button->SetHelpText(tip);
        if (ShowToolTips()) button->SetToolTip(tip);
    }
    return button;
}

void VTEditTrialVariableDlg::LayoutListPage(wxPanel* page, wxWindow* list, bool deleteHasHoverImage)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(listRow, 1, wxEXPAND | wxALL, 5);
    listRow->Add(list, 1, wxEXPAND);
    auto* moves = new wxBoxSizer(wxVERTICAL);
    moves->Add(CreateListButton(page, ID_UP, "icon_lb_move_up", wxString()), 0, wxLEFT | wxBOTTOM, 3);
    moves->Add(CreateListButton(page, ID_DOWN, "icon_lb_move_dn", wxString()), 0, wxLEFT, 3);
    listRow->Add(moves, 0, wxALIGN_TOP);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(CreateListButton(page, ID_NEW, "icon_lb_new", _("New...")), 0, wxRIGHT, 3);
    wxBitmapButton* remove = CreateListButton(page, ID_DELETE, "icon_lb_delete", _("Delete"));
    if (deleteHasHoverImage) remove->SetBitmapCurrent(GetBitmapResource("icon_lb_delete_hover.png"));
    buttons->Add(remove, 0, wxRIGHT, 3);
    buttons->Add(CreateListButton(page, ID_EDIT, "icon_lb_edit", _("Edit")), 0);
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
}

wxPanel* VTEditTrialVariableDlg::CreateNumbersPage(wxWindow* book)
{
    m_NumbersPanel = new wxPanel(book, ID_NUMBERS_PAGE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_NumbersPanel->SetSizer(sizer);
    m_NumbersText =
        new wxTextCtrl(m_NumbersPanel, ID_NUMBERS, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    sizer->Add(m_NumbersText, 1, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(m_NumbersPanel, ID_NUMBERS_HINT,
                                _("(Type the integer values separated by a comma, e.g. \"10,20,30\")")),
               0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    return m_NumbersPanel;
}

wxPanel* VTEditTrialVariableDlg::CreateSelectionPage(wxWindow* book)
{
    auto* page = new wxPanel(book, ID_SELECTION_PAGE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    sizer->Add(new wxStaticText(page, wxID_STATIC, _("When choosing levels, use the following order:")), 0, wxALL, 5);
    // The labels are indexed by LevelSelection. The pages below are added in the same order, so
    // the choice index, the page index and the stored method all agree.
    const wxString methods[LevelSelection::MethodCount] = {_("Sequential"), _("Random with no replacement"),
                                                           _("Random with replacement"), _("Manual")};
    m_MethodChoice =
        new wxChoice(page, ID_METHOD, wxDefaultPosition, wxDefaultSize, LevelSelection::MethodCount, methods);
    // Sequential stays selected for a new variable until SetDialogValues loads a stored method.
    m_MethodChoice->SetSelection(LevelSelection::Sequential);
    sizer->Add(m_MethodChoice, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_MethodBook = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(page, ID_METHOD_BOOK, wxDefaultPosition, wxDefaultSize,
                                                              wxBK_DEFAULT, false);
    const long pageStyle = wxTAB_TRAVERSAL | wxNO_BORDER;
    m_MethodBook->AddPage(
        new TLSPSequential(m_MethodBook, ID_SEQUENTIAL_PAGE, wxDefaultPosition, wxDefaultSize, pageStyle),
        methods[LevelSelection::Sequential]);
    m_MethodBook->AddPage(
        new TLSPRandNoRepl(m_MethodBook, ID_RAND_NO_REPL_PAGE, wxDefaultPosition, wxDefaultSize, pageStyle),
        methods[LevelSelection::RandomNoReplacement]);
    m_MethodBook->AddPage(
        new TLSPRandWithRepl(m_MethodBook, ID_RAND_WITH_REPL_PAGE, wxDefaultPosition, wxDefaultSize, pageStyle),
        methods[LevelSelection::RandomWithReplacement]);
    m_MethodBook->AddPage(new TLSPManual(m_MethodBook, ID_MANUAL_PAGE, wxDefaultPosition, wxDefaultSize, pageStyle),
                          methods[LevelSelection::Manual]);
    sizer->Add(m_MethodBook, 1, wxEXPAND | wxALL, 5);
    return page;
}

wxPanel* VTEditTrialVariableDlg::CreateOptionsPage(wxWindow* book)
{
    auto* page = new wxPanel(book, ID_OPTIONS_PAGE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);
    m_SaveToData = new wxCheckBox(page, ID_SAVE_TO_DATA, _("Save trial level in the collected data file"));
    // Unchecked until SetDialogValues loads the variable's flag.
    m_SaveToData->SetValue(false);
    sizer->Add(m_SaveToData, 0, wxALL, 5);
    sizer->Add(new wxStaticLine(page, ID_OPTIONS_LINE), 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticText(page, ID_DESCRIPTION_LABEL, _("Description of This Variable:")), 0, wxLEFT | wxRIGHT,
               5);
    // No fixed id, since the text is only ever reached through m_Description.
    m_Description = new wxTextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    sizer->Add(m_Description, 1, wxEXPAND | wxALL, 5);
    return page;
}

// Names are full file names, such as the "_std.png" and "_disabled.png" images used by
// CreateListButton.
wxBitmap VTEditTrialVariableDlg::GetBitmapResource(const wxString& name) { return GetBitmapRsrc(name); }

}  // namespace Vantrel
