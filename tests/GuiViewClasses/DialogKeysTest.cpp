// Every dialog and sheet the editors open, opened as they open it on a small document
// (made afresh for each key) and worked by real keys: it opens with the keyboard focus
// on a control; a change made by keys there, or in a control Tab reaches, shows;
// Escape closes the dialog as its Cancel (or Done) button does and the document keeps
// nothing of the change; Return presses its default button and OK's work reaches the
// document; except where the control takes Return as its own input, and in a list
// whose rows open, where Return opens the selected row's dialog (Escape there closes
// only that one) and the dialog stays open with the focus back on the list.

#include "DialogKeysWorld.h"

#include "DialogKeys.h"
#include "DialogQueue.h"
#include "EditorDriver.h"
#include "RuleRowEvents.h"
#include "TestSupport.h"
#include "WindowDriver.h"

#include <BlockTrialEditors/VTEditBlockDlg.h>
#include <BlockTrialEditors/VTEditTrialDlg.h>
#include <DialogClasses/BTEDlgHeadingPanelWithNote.h>
#include <DialogClasses/EditVTElementT.h>
#include <DialogClasses/VTOptionsDlg.h>
#include <EventDialogs/VTEditEventDlg.h>
#include <EventDialogs/VTEventPlugInPage.h>
#include <ExperimentInfo/VTExperimentInfoDlg.h>
#include <ExperimentInfo/VTMetadataDlg.h>
#include <GroupDialogs/VTEditGroupDlg.h>
#include <GroupDialogs/VTParticipantGroupsDlg.h>
#include <Parameters/ParametersDialog.h>
#include <ResponseDialogs/VTEditResponseDlg.h>
#include <ResponseDialogs/VTParticipantInputDlg.h>
#include <RulesCriteriaActions/RulesPanel.h>
#include <RulesCriteriaActions/SheetDialogCollectionExpression.h>
#include <RulesCriteriaActions/SheetDialogConfigureTIBSubset.h>
#include <StimListDialogs/VTEditStimListDlg.h>
#include <StimListDialogs/VTManageAllStimListsDlg.h>
#include <TagSetDialogs/VTEditTagSetDlg.h>
#include <TagSetDialogs/VTManageAllTagSetsDlg.h>
#include <TrialVariables/VTEditTrialVariableDlg.h>
#include <TrialVariables/VTManageAllTrialLevelsDlg.h>
#include <UserInterface/Dialogs/NoteModalSheet.h>
#include <VTCore/VTBlock.h>
#include <VTCore/VTTrial.h>
#include <VTPlugInCommon/VTListViews.h>
#include <VTPlugInCommon/VTPanels.h>
#include <VTRuntime/VTPlugIn.h>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <functional>
#include <string>
#include <vector>

using namespace Vantrel;
using namespace DialogKeysTesting;
using DialogKeys::Key;

namespace {

// The processes the rows are run in.
enum class Batch
{
    Lists,
    Editors,
    Sheets
};

// What a dialog keeps of what was done in it.
enum class Keeps
{
    WhatOkTakes,  // Cancel keeps nothing of it; OK keeps it
    EveryAction,  // each action takes effect at once; "Done" only closes the dialog
    Nothing       // a message: nothing in it changes, and what the dialog that showed it
                  // did is that dialog's
};

struct DialogRow
{
    const char* name;
    Batch batch;
    Keeps keeps;
    // What its Cancel (or Done) button ends it with, and its default button.
    int cancelCode;
    int defaultCode;
    // Opens the dialog on the world, with `check` run inside its modal loop.
    std::function<void(World&, const Script& check)> open;
    // For a dialog that opens with the focus in a control that takes Return as its own
    // input: given the dialog as it opened, what shows that the control took it.
    // Null: Return presses the default button.
    std::function<std::function<bool()>(wxDialog&)> returnTakenBy = {};
    // The control the keys are for when not the one the focus starts on, reached by Tab.
    std::function<wxWindow*(wxDialog&)> keysIn = {};
    // For a list whose rows open: the title of the dialog Return opens on its selected
    // row. A row of the table that opens one makes no change first: the row of the
    // same dialog where the focus starts makes it.
    const char* returnOpens = nullptr;
};

// ---- how the dialogs are opened

// A dialog made for this one opening, shown modally and destroyed.
void ShowOnce(wxDialog* dialog, const Script& check)
{
    DialogQueue queue;
    queue.Then(check);
    dialog->ShowModal();
    dialog->Destroy();
}

// A dialog opened from another one: `opener` works the outer dialog until it opens the
// dialog under test, then ends it.
template <class Launch>
void Nested(const Launch& launch, const Script& opener, const Script& check)
{
    DialogQueue queue;
    queue.Then(opener).Then(check);
    launch();
}

// An element editor through its launcher, on the list row of the named element, or
// on a new element (`isNew`) from the list the named element is in.
template <class Dlg>
void LaunchEditor(World& w, VTElementType type, const wxString& name, int extra, const Script& check,
                  bool isNew = false)
{
    DialogQueue queue;
    queue.Then(check);
    FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<Dlg>(
        w.host, &w.Experiment(), w.ListWith(w.Element(type, name)), isNew, false, extra, 0, {});
}

bool LaunchVariableEditor(World& w, const wxString& name, int typeIndex)
{
    return VTEditTrialVariableDlg::EitherExplainThatCreationIsDisallowed_Or_LaunchTrialVarDialog(
        w.host, &w.Experiment(), w.ListWith(w.Element(ElementType::TrialVariable, name)), false, false, typeIndex);
}

// The colour variable's editor, with `check` run inside its modal loop.
void InkEditor(World& w, const Script& check)
{
    DialogQueue queue;
    queue.Then(check);
    LaunchVariableEditor(w, "Ink", VTEditTrialVariableDlg::ColorType);
}

// A level's value dialog, from the levels page of the variable's editor.
void ValueDialog(World& w, const wxString& variable, int typeIndex, int pageId, const Script& check)
{
    using Dlg = VTEditTrialVariableDlg;
    Nested([&] { LaunchVariableEditor(w, variable, typeIndex); },
           [&](wxDialog& editor) {
               wxWindow* page = editor.FindWindow(pageId);
               ASSERT_NE(page, nullptr);
               auto* levels = dynamic_cast<VTSimpleListView*>(page->FindWindow(Dlg::ID_LIST));
               ASSERT_NE(levels, nullptr);
               levels->SetSelection(0);
               TestSupport::ClickWindow(page->FindWindow(Dlg::ID_EDIT));
               TestSupport::ClickWindow(editor.FindWindow(wxID_OK));
           },
           check);
}

// The trial editor on the trial.
void TrialEditor(World& w, const wxString& trial, const Script& check)
{
    VTEditTrialDlg* editor = VTEditTrialDlg::GetSingletonEditor(
        &w.Experiment(), w.ListWith(w.Element(ElementType::Trial, trial)), false, false, false);
    ASSERT_NE(editor, nullptr);
    DialogQueue queue;
    queue.Then(check);
    editor->ShowModal();
}

// The trial editor on trial P1: `toDialog` opens the dialog under test from it, and
// then OK takes what reached the trial into the document.
void FromTrialEditor(World& w, const std::function<void(BlockTrialFrameParts&)>& toDialog, const Script& check)
{
    VTEditTrialDlg* editor = VTEditTrialDlg::GetSingletonEditor(
        &w.Experiment(), w.ListWith(w.Element(ElementType::Trial, "P1")), false, false, false);
    ASSERT_NE(editor, nullptr);
    Nested([&] { editor->ShowModal(); },
           [&](wxDialog&) {
               toDialog(editor->Frame());
               TestSupport::ClickWindow(editor->Frame().m_OK);
           },
           check);
}

// The gears menu of the trial editor's rules page, with the trial rule selected.
void FromRulesGears(World& w, RulesPanel::MenuItem item, const Script& check)
{
    FromTrialEditor(
        w,
        [&](BlockTrialFrameParts& frame) {
            frame.m_Notebook->SetSelection(size_t(frame.m_Notebook->FindPage(frame.m_Rules)));
            frame.m_Rules->GetList()->SetSelection(0);
            TestSupport::DeliverInput();
            RuleRows::Gears(frame.m_Rules, item);
        },
        check);
}

// The participant input dialog with the keyboard's page shown.
void ParticipantInput(World& w, const std::vector<Script>& scripts)
{
    DialogQueue queue;
    for (const Script& script : scripts) queue.Then(script);
    VTParticipantInputDlg::LaunchModalParticipantInputDlg(w.host, &w.Experiment());
}

// The page of the device selected in the participant input dialog (the keyboard's
// when it opens).
wxWindow* KeyboardPage(wxDialog& input)
{
    auto* pages = dynamic_cast<VTPanelSwitcher*>(input.FindWindow("panel_switcher_main"));
    return pages ? pages->GetSelectedPage() : nullptr;
}

// The responses list of the device selected in the participant input dialog.
wxWindow* ResponsesList(wxDialog& input)
{
    wxWindow* page = KeyboardPage(input);
    return page ? page->FindWindow("list") : nullptr;
}

// A click on a row of a list: on its tick box (`onTick`), or on its text.
void ClickRow(wxListCtrl* list, long row, bool onTick = false)
{
    wxRect r;
    ASSERT_TRUE(list->GetItemRect(row, r, wxLIST_RECT_BOUNDS)) << row;
    WindowDriver::ClickAt(list, wxPoint(onTick ? r.x + 9 : r.x + 60, r.y + r.height / 2));
}

// A click on the participant input dialog's row of the named device.
void ClickDevice(wxDialog& input, const wxString& name, bool onTick)
{
    auto* devices = dynamic_cast<wxListCtrl*>(EditorDriver::Find(input, "list_available"));
    ASSERT_NE(devices, nullptr);
    for (long row = 0; row < devices->GetItemCount(); ++row)
        if (devices->GetItemText(row).Contains(name)) return ClickRow(devices, row, onTick);
    ADD_FAILURE() << "no device " << name;
}

// The tags list of the tag sets dialog, its first tag clicked.
wxWindow* FirstTagClicked(wxDialog& tagSets)
{
    auto* tags = dynamic_cast<wxListCtrl*>(tagSets.FindWindow(XRCID("ID_LISTVALS")));
    if (tags && tags->GetItemCount() > 0) ClickRow(tags, 0);
    return tags;
}

// The first control of the page a dialog's book shows that Tab reaches.
wxWindow* FirstControlOfThePageShown(wxDialog& d)
{
    wxBookCtrlBase* book = nullptr;
    for (wxWindow* child : d.GetChildren())
        if (!book) book = dynamic_cast<wxBookCtrlBase*>(child);
    wxWindow* page = book ? book->GetCurrentPage() : nullptr;
    std::function<wxWindow*(wxWindow*)> first = [&](wxWindow* parent) -> wxWindow* {
        for (wxWindow* child : parent->GetChildren()) {
            // Of a group of radio buttons, Tab reaches the one selected.
            auto* radio = dynamic_cast<wxRadioButton*>(child);
            if (child->IsShownOnScreen() && child->IsEnabled() && child->CanAcceptFocus() &&
                (!radio || radio->GetValue()))
                return child;
            if (wxWindow* inner = first(child)) return inner;
        }
        return nullptr;
    };
    return page ? first(page) : nullptr;
}

// The rules list of the trial editor, on its page, its first rule clicked.
wxWindow* FirstRuleClicked(wxDialog& trialEditor)
{
    BlockTrialFrameParts& frame = dynamic_cast<VTEditTrialDlg&>(trialEditor).Frame();
    frame.m_Notebook->SetSelection(size_t(frame.m_Notebook->FindPage(frame.m_Rules)));
    TestSupport::DeliverInput();
    wxListCtrl* rules = frame.m_Rules->GetList();
    if (rules->GetItemCount() > 0) ClickRow(rules, 0);
    return rules;
}

// The levels list of the colour variable's editor.
wxWindow* ColourLevels(wxDialog& editor)
{
    wxWindow* page = editor.FindWindow(VTEditTrialVariableDlg::ID_COLOR_PAGE);
    return page ? page->FindWindow(VTEditTrialVariableDlg::ID_LIST) : nullptr;
}

// ---- the dialogs

const std::vector<DialogRow>& Dialogs()
{
    static const std::vector<DialogRow> rows = {
        // The lists of all elements of a type, whose actions take effect at once: "Done".
        {"Tag Sets",
         Batch::Lists,
         Keeps::EveryAction,
         wxID_CANCEL,
         wxID_CANCEL,
         [](World& w, const Script& check) { ShowOnce(new VTManageAllTagSetsDlg(w.host, &w.Experiment()), check); },
         {},
         {},
         "Edit Tag Set"},
        {"Participant Groups",
         Batch::Lists,
         Keeps::EveryAction,
         wxID_CANCEL,
         wxID_CANCEL,
         [](World& w, const Script& check) { ShowOnce(new VTParticipantGroupsDlg(w.host, &w.Experiment()), check); },
         {},
         {},
         "Group Editor"},
        {"Trial Variables",
         Batch::Lists,
         Keeps::EveryAction,
         wxID_CANCEL,
         wxID_CANCEL,
         [](World& w, const Script& check) {
             ShowOnce(new VTManageAllTrialLevelsDlg(w.host, &w.Experiment(), wxID_ANY, _("Trial Variables"),
                                                    wxDefaultPosition, wxSize(560, 400),
                                                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER),
                      check);
         },
         {},
         {},
         "Edit Trial Variable"},
        {"Stimulus Lists",
         Batch::Lists,
         Keeps::EveryAction,
         wxID_CANCEL,
         wxID_CANCEL,
         [](World& w, const Script& check) { ShowOnce(new VTManageAllStimListsDlg(w.host, &w.Experiment()), check); },
         {},
         {},
         "Text Stimulus List Editor"},
        {"Parameters", Batch::Lists, Keeps::EveryAction, wxID_CANCEL, wxID_CANCEL,
         [](World& w, const Script& check) {
             ShowOnce(new ParametersDialog(&w.Experiment(), w.host, wxID_ANY, _("Parameters"), wxDefaultPosition,
                                           wxSize(620, 440)),
                      check);
         }},
        {"Participant Input", Batch::Lists, Keeps::EveryAction, wxID_CANCEL, wxID_CANCEL,
         [](World& w, const Script& check) { ParticipantInput(w, {check}); }},
        {"Participant Input, a response",
         Batch::Lists,
         Keeps::EveryAction,
         wxID_CANCEL,
         wxID_CANCEL,
         [](World& w, const Script& check) { ParticipantInput(w, {check}); },
         {},
         ResponsesList,
         "Keyboard Response"},
        {"Tag Sets, a tag",
         Batch::Lists,
         Keeps::EveryAction,
         wxID_CANCEL,
         wxID_CANCEL,
         [](World& w, const Script& check) { ShowOnce(new VTManageAllTagSetsDlg(w.host, &w.Experiment()), check); },
         {},
         FirstTagClicked,
         "Please enter Value"},
        {"Tag value prompt", Batch::Lists, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             VTManageAllTagSetsDlg* manager = nullptr;
             Nested(
                 [&] {
                     manager = new VTManageAllTagSetsDlg(w.host, &w.Experiment());
                     manager->ShowModal();
                     manager->Destroy();
                 },
                 [&](wxDialog& d) {
                     manager->GetListView()->SetSelection(0);
                     TestSupport::DeliverInput();
                     manager->GetTagsListView()->SetSelection(0);
                     EditorDriver::Click(d, "ID_VAL_EDIT");
                     EditorDriver::Click(d, "wxID_CANCEL");
                 },
                 check);
         }},

        // The element editors, each on an element of the document.
        {"Tag Set", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             LaunchEditor<VTEditTagSetDlg>(w, ElementType::TagSet, "Colour", -1, check);
         }},
        {"Participant Group", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             LaunchEditor<VTEditGroupDlg>(w, ElementType::ParticipantGroup, "Main only", -1, check);
         }},
        // It opens in the levels list (the next row): its name is changed.
        {"Trial Variable",
         Batch::Editors,
         Keeps::WhatOkTakes,
         wxID_CANCEL,
         wxID_OK,
         InkEditor,
         {},
         [](wxDialog& d) -> wxWindow* { return EditorDriver::NameCtrl(d); }},
        {"Trial Variable, a level",
         Batch::Editors,
         Keeps::WhatOkTakes,
         wxID_CANCEL,
         wxID_OK,
         InkEditor,
         {},
         ColourLevels,
         "Enter New Color"},
        {"Color value", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             ValueDialog(w, "Ink", VTEditTrialVariableDlg::ColorType, VTEditTrialVariableDlg::ID_COLOR_PAGE, check);
         }},
        {"Location value", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             ValueDialog(w, "Spot", VTEditTrialVariableDlg::LocationType, VTEditTrialVariableDlg::ID_LOCATION_PAGE,
                         check);
         }},
        {"New Tag Set", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             LaunchEditor<VTEditTagSetDlg>(w, ElementType::TagSet, "Colour", -1, check, true);
         }},
        {"Stimulus List", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             LaunchEditor<VTEditStimListDlg>(w, ElementType::StimList, "Words", 330, check);
         }},
        {"Event", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             LaunchEditor<VTEditEventDlg>(w, ElementType::Event, "Word P1", -1, check);
         }},
        {"Event Settings", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             Nested(
                 [&] {
                     FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditEventDlg>(
                         w.host, &w.Experiment(), w.ListWith(w.Element(ElementType::Event, "Word P1")), false, false,
                         -1, 0, {});
                 },
                 [](wxDialog& d) {
                     VTEventPlugInPage* page = dynamic_cast<VTEditEventDlg&>(d).ActivePlugInInfo().page;
                     ASSERT_NE(page, nullptr);
                     TestSupport::ClickWindow(wxWindow::FindWindowByName("ID_BT_MISC_SETTINGS", page->GetPanel()));
                     EditorDriver::Click(d, "wxID_OK");
                 },
                 check);
         }},
        {"Key response", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             ParticipantInput(w, {[](wxDialog& input) {
                                      wxWindow* page = KeyboardPage(input);
                                      ASSERT_NE(page, nullptr);
                                      auto* list = dynamic_cast<VTSimpleListView*>(page->FindWindow("list"));
                                      ASSERT_NE(list, nullptr);
                                      list->SetSelection(0);
                                      TestSupport::DeliverInput();
                                      TestSupport::ClickWindow(page->FindWindow("ID_EDIT"));
                                      EditorDriver::Click(input, "wxID_CANCEL");
                                  },
                                  check});
         },
         // The key field takes the first key pressed, Return as well: it is what the editor is for.
         [](wxDialog& d) -> std::function<bool()> {
             auto* key = dynamic_cast<wxTextCtrl*>(d.FindWindow(XRCID("text_key")));
             return [key] { return key && key->GetValue() == _("Return"); };
         }},
        {"q-node response", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             ParticipantInput(w, {[](wxDialog& input) {
                                      ClickDevice(input, "q-node", false);
                                      auto* list = dynamic_cast<VTSimpleListView*>(ResponsesList(input));
                                      ASSERT_NE(list, nullptr);
                                      list->SetSelection(0);
                                      TestSupport::DeliverInput();
                                      TestSupport::ClickWindow(KeyboardPage(input)->FindWindow("ID_EDIT"));
                                      EditorDriver::Click(input, "wxID_CANCEL");
                                  },
                                  check});
         }},
        {"On-screen response", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             LaunchEditor<VTEditResponseDlg>(w, ElementType::Response, "Click", InputPlugIn::Mouse, check);
         }},
        {"Block", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             VTEditBlockDlg* editor = VTEditBlockDlg::GetSingletonBlockEditor(
                 &w.Experiment(), w.ListWith(w.Element(ElementType::Block, "Practice")), false, false, false);
             ASSERT_NE(editor, nullptr);
             DialogQueue queue;
             queue.Then(check);
             editor->ShowModal();
         }},
        {"Trial", Batch::Editors, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) { TrialEditor(w, "P2", check); }},
        // The trial's rules list: a row opens its name sheet, which has no title.
        {"Trial, a rule",
         Batch::Editors,
         Keeps::WhatOkTakes,
         wxID_CANCEL,
         wxID_OK,
         [](World& w, const Script& check) { TrialEditor(w, "P1", check); },
         {},
         FirstRuleClicked,
         ""},

        // The sheets the editors open, and the experiment's own dialogs.
        {"Rule name", Batch::Sheets, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) { FromRulesGears(w, RulesPanel::MenuRename, check); }},
        {"Share Rule With Trials", Batch::Sheets, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) { FromRulesGears(w, RulesPanel::MenuAttach, check); }},
        {"Subset of Trials", Batch::Sheets, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             auto* sheet = new SheetDialogConfigureTIBSubset(w.host, 10048, _("Subset of Trials"));
             sheet->ReinitializeWithData(&w.Experiment(), TrialSubsetDescription(), [&w] { ++w.handedBack; });
             DialogQueue queue;
             queue.Then(check);
             sheet->ShowWindowModal();
             sheet->Destroy();
         }},
        {"Select Trial Collection Option", Batch::Sheets, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             auto* sheet = new SheetDialogCollectionExpression(w.host, 10066, _("Select Trial Collection Option"));
             sheet->ReinitializeWithData(
                 &w.Experiment(), CollectionFunctionInfo(), [&w] { ++w.handedBack; }, 4);
             DialogQueue queue;
             queue.Then(check);
             sheet->ShowWindowModal();
             sheet->Destroy();
         }},
        {"Note", Batch::Sheets, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             FromTrialEditor(
                 w,
                 [](BlockTrialFrameParts& frame) {
                     TestSupport::ClickWindow(
                         frame.m_Heading->FindWindow(BTEDlgHeadingPanelWithNote::ID_ADD_NOTE_LINK));
                 },
                 check);
         },
         [](wxDialog& d) -> std::function<bool()> {
             auto* field = dynamic_cast<wxTextCtrl*>(d.FindWindow(NoteModalSheet::TextFieldId));
             return [field] { return field && field->GetValue().Contains("\n"); };
         }},
        // It opens on its link, which Return would follow: the keys go to its OK button.
        {"Input conflict",
         Batch::Sheets,
         Keeps::Nothing,
         wxID_OK,
         wxID_OK,
         [](World& w, const Script& check) {
             World::TestInputConflictsWith(InputPlugIn::Mouse);
             ParticipantInput(w, {[](wxDialog& input) {
                                      ClickDevice(input, "Test Input", true);
                                      EditorDriver::Click(input, "wxID_CANCEL");
                                  },
                                  check});
             World::TestInputConflictsWith(-1);
         },
         {},
         [](wxDialog& d) { return d.FindWindow(wxID_OK); }},
        {"Experiment Information", Batch::Sheets, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) { ShowOnce(new VTExperimentInfoDlg(w.host, &w.Experiment()), check); }},
        {"Metadata", Batch::Sheets, Keeps::WhatOkTakes, wxID_CANCEL, wxID_OK,
         [](World& w, const Script& check) {
             DialogQueue queue;
             queue.Then(check);
             VTMetadataDlg::EditExperimentMetadata(w.host, &w.Experiment());
         },
         // A grid takes Return to its next row, or into the cell being edited.
         [](wxDialog& d) -> std::function<bool()> {
             auto* grid = dynamic_cast<wxGrid*>(d.FindWindow(XRCID("id_metadata")));
             const int row = grid ? grid->GetGridCursorRow() : -1;
             return [grid, row] { return grid && (grid->GetGridCursorRow() != row || grid->IsCellEditControlShown()); };
         }},
        // It opens in the tree of its pages, which keeps nothing: the page shown is changed.
        {"Experiment Options",
         Batch::Sheets,
         Keeps::WhatOkTakes,
         wxID_CANCEL,
         wxID_OK,
         [](World& w, const Script& check) { ShowOnce(new VTOptionsDlg(w.host, &w.Experiment()), check); },
         {},
         FirstControlOfThePageShown},
    };
    return rows;
}

wxString Joined(const std::vector<wxString>& texts)
{
    wxString joined;
    for (const wxString& text : texts) joined << (joined.empty() ? "" : ", ") << "\"" << text << "\"";
    return joined;
}

std::string Text(const wxString& text) { return text.utf8_string(); }

// Where two saved documents first differ, for a failure message.
std::string FirstDifference(const std::string& before, const std::string& after)
{
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    const size_t from = at < 40 ? 0 : at - 40;
    return "; before: \"" + before.substr(from, 100) + "\", after: \"" + after.substr(from, 100) + "\"";
}

// How often `part` is in `text`.
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

void CheckByKeys(const DialogRow& row)
{
    SCOPED_TRACE(row.name);
    for (Key key : {Key::Escape, Key::Return}) {
        const char* keyName = key == Key::Escape ? "Escape" : "Return";
        SCOPED_TRACE(keyName);
        // Return's OK changes the document, and so may the dialog that opens this one:
        // each key starts from the document as made.
        World w;
        const std::string before = w.Stored();
        const bool changeFirst = row.keeps == Keeps::WhatOkTakes && !row.returnOpens;
        DialogKeys::Outcome outcome;
        int shown = 0;
        row.open(w, [&](wxDialog& d) {
            ++shown;
            DialogKeys::Plan plan;
            plan.key = key;
            plan.closeCode = row.cancelCode;
            plan.keysIn = row.keysIn;
            plan.changeFirst = changeFirst;
            if (key == Key::Return) plan.returnTakenBy = row.returnTakenBy;
            plan.returnOpensARow = row.returnOpens != nullptr;
            outcome = DialogKeys::Press(d, plan);
        });
        ASSERT_EQ(shown, 1) << "the dialog did not open";
        const std::string after = w.Stored();
        EXPECT_TRUE(outcome.opened.empty()) << keyName << " opened " << Text(Joined(outcome.opened));
        EXPECT_EQ(Text(outcome.startFault), "") << "when it opened";
        if (row.keysIn) {
            EXPECT_NE(Text(outcome.keysAt), "nothing")
                << "Tab from " << Text(outcome.startFocus) << " never reached the control the keys are for";
        }
        if (changeFirst) {
            EXPECT_TRUE(outcome.changeTried) << "no change by keys could be made in " << Text(outcome.keysAt);
            if (outcome.changeTried) {
                EXPECT_TRUE(outcome.changed)
                    << "its key for a change (a letter, Space, an arrow) did nothing in " << Text(outcome.keysAt);
            }
        }
        if (key == Key::Escape) {
            EXPECT_TRUE(outcome.closed) << "Escape left it open; the focus was on " << Text(outcome.keysAt);
            if (outcome.closed) {
                EXPECT_EQ(outcome.code, row.cancelCode) << "Escape's result is not its Cancel button's";
            }
            if (row.keeps != Keeps::Nothing) {
                EXPECT_TRUE(after == before)
                    << "Escape kept what was changed before it" << FirstDifference(before, after);
            }
        } else if (row.returnTakenBy) {
            EXPECT_TRUE(outcome.returnTaken) << "Return did not reach " << Text(outcome.keysAt);
        } else if (row.returnOpens) {
            const DialogKeys::OpenedByReturn& opened = outcome.returnOpened;
            EXPECT_TRUE(opened.shown) << "Return did not open \"" << row.returnOpens << "\" from "
                                      << Text(outcome.keysAt);
            EXPECT_FALSE(outcome.closed) << "Return closed the dialog; the focus was on " << Text(outcome.keysAt);
            if (opened.shown) {
                EXPECT_EQ(Text(opened.title), row.returnOpens) << "Return opened another dialog";
                EXPECT_EQ(Text(opened.startFault), "") << "when \"" << row.returnOpens << "\" opened";
                EXPECT_TRUE(opened.closed)
                    << "Escape left \"" << row.returnOpens << "\" open; the focus was on " << Text(opened.startFocus);
                if (opened.closed) {
                    EXPECT_EQ(opened.code, wxID_CANCEL)
                        << "Escape's result in \"" << row.returnOpens << "\" is not its Cancel button's";
                }
                EXPECT_TRUE(outcome.openAfter) << "the dialog closed with the one its row opened";
                if (outcome.openAfter) {
                    EXPECT_EQ(Text(outcome.focusAfter), Text(outcome.keysAt))
                        << "the focus did not come back to the list";
                }
            }
            EXPECT_TRUE(after == before) << "opening a row and cancelling it changed the document"
                                         << FirstDifference(before, after);
        } else {
            EXPECT_TRUE(outcome.closed) << "Return did not press the default button; the focus was on "
                                        << Text(outcome.keysAt);
            if (outcome.closed) {
                EXPECT_EQ(outcome.code, row.defaultCode) << "Return's result is not its default button's";
            }
            if (changeFirst && outcome.changed) {
                EXPECT_FALSE(after == before) << "OK's work did not reach the document; the change was in "
                                              << Text(outcome.keysAt) << ": " << Text(outcome.changedTo);
                // A typed text is kept as typed.
                const std::string typed = Text(outcome.changedTo);
                if (outcome.typed) {
                    EXPECT_GT(Occurrences(after, typed), Occurrences(before, typed))
                        << "the text typed, \"" << typed << "\", did not reach the document";
                }
            } else if (row.keeps == Keeps::EveryAction) {
                EXPECT_TRUE(after == before) << "Done changed the document" << FirstDifference(before, after);
            }
        }
    }
}

class DialogKeysTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { World::LoadOnce(); }
    static void TearDownTestSuite() { VTPlugIn::DeleteAllObjects(); }

    void Run(Batch batch)
    {
        for (const DialogRow& row : Dialogs())
            if (row.batch == batch) CheckByKeys(row);
    }
};

}  // namespace

TEST_F(DialogKeysTest, TheListsOfAllElements) { Run(Batch::Lists); }

TEST_F(DialogKeysTest, TheElementEditors) { Run(Batch::Editors); }

TEST_F(DialogKeysTest, TheSheetsAndTheExperimentsDialogs) { Run(Batch::Sheets); }
