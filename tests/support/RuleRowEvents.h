#pragma once
// The events a user's picks, choices and typing send to rule rows and to the rules
// page's gears menu and name sheet, for the rule editor's suites.

#include "RuleComponentRowPanel.h"
#include "RuleMenuTables.h"
#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "RulesPanel.h"
#include "SheetDialogObjectNameOrRename.h"

#include <UserInterface/CustomizedButtonControls/ChoiceDropdownExtendedMenu.h>
#include <UserInterface/CustomizedButtonControls/DropdownButton.h>

#include "KeyboardDriver.h"
#include "TestSupport.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <vector>

namespace RuleRows {

// A pick from the row's left-side menu, as the drop-down's popup reports it.
inline void PickLeftSide(Vantrel::RuleComponentRowPanel* row, int menuId)
{
    wxCommandEvent pick(wxEVT_MENU, menuId);
    row->LeftSide()->GetEventHandler()->ProcessEvent(pick);
}

// The Down presses that walk a row's plain left-side menu in that editing context,
// opened with nothing highlighted, to the item; -1 when the menu does not offer it.
inline int DownsToLeftSideItem(int context, bool isAction, int menuId)
{
    int downs = 0;
    for (const Vantrel::RuleMenuEntry& entry :
         Vantrel::MenuEntriesForContext(context, isAction ? Vantrel::GLOBAL_VECTOR_ACTIONS_MENU_INFOS()
                                                          : Vantrel::GLOBAL_VECTOR_CRITERIA_MENU_INFOS())) {
        if (entry.kind == Vantrel::RuleMenuEntry::Separator || entry.row->extendedOnly) continue;
        ++downs;
        if (entry.row->menuId == menuId) return downs;
    }
    return -1;
}

// Picks the item on the row's left side as a user does by keys: Tab to the row's
// left side, Space opens its menu, the arrows walk it and Return picks. The row's
// dialog must have the keyboard.
inline void PickLeftSideByKeys(Vantrel::RuleComponentRowPanel* row, int context, int menuId)
{
    ChoiceDropdownExtendedMenu* leftSide = row->LeftSide();
    ASSERT_TRUE(Keyboard::TabTo(leftSide)) << "the row's drop-down is out of the Tab order";
    const int downs = DownsToLeftSideItem(context, row->IsActionRow(), menuId);
    ASSERT_GT(downs, 0);
    auto opened = std::make_shared<bool>(false);
    const auto onOpen = [opened](wxMenuEvent& e) {
        *opened = true;
        e.Skip();
    };
    leftSide->Bind(wxEVT_MENU_OPEN, onOpen);
    std::vector<Keyboard::Script::Step> steps;
    steps.push_back({XK_Down, Keyboard::Plain, [opened] { return *opened; }});
    for (int i = 1; i < downs; ++i) steps.push_back({XK_Down, Keyboard::Plain, {}});
    steps.push_back({XK_Return, Keyboard::Plain, {}});
    Keyboard::Script walk(steps);
    Keyboard::Press(XK_space);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return walk.Done() && row->GetIdOfSelectedLHS() == menuId; }))
        << "picked " << row->GetIdOfSelectedLHS() << ", menu opened: " << *opened;
    leftSide->Unbind(wxEVT_MENU_OPEN, onOpen);
    TestSupport::DeliverInput();
}

// A pick in the row's gear menu, as the menu button reports it.
inline void PickRowMenu(Vantrel::RuleComponentRowPanel* row, int itemId)
{
    wxCommandEvent event(wxEVT_BUTTON, Vantrel::RuleComponentRowPanel::kRowMenuId);
    event.SetInt(itemId);
    event.SetEventObject(row->RowMenuButton());
    row->RowMenuButton()->GetEventHandler()->ProcessEvent(event);
}

inline wxWindow* OnPage(Vantrel::RuleComponentRowPanel* row, const char* name)
{
    return row->OperandBook()->GetCurrentPage()->FindWindow(name);
}

// A choice changed as by the user: the selection, then its event.
inline void Choose(wxChoice* choice, const wxString& text)
{
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->SetStringSelection(text)) << text;
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(choice->GetSelection());
    event.SetString(text);
    // As the toolkit's own event: the item's client data travels with it.
    if (choice->HasClientUntypedData()) event.SetClientData(choice->GetClientData(unsigned(choice->GetSelection())));
    choice->GetEventHandler()->ProcessEvent(event);
}

// Typed on the keyboard into the field, replacing what it held.
inline void TypeInto(wxTextCtrl* field, const wxString& text)
{
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    field->SelectAll();
    wxUIActionSimulator().Text(text.utf8_str());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return field->GetValue() == text; })) << field->GetValue();
}

// Typed on the keyboard into the current operand page's field of that name.
inline void TypeInto(Vantrel::RuleComponentRowPanel* row, const char* name, const wxString& text)
{
    auto* field = dynamic_cast<wxTextCtrl*>(OnPage(row, name));
    ASSERT_NE(field, nullptr) << name;
    TypeInto(field, text);
}

// A pick in the rules page's gears menu; its command arrives from the event loop.
inline void Gears(Vantrel::RulesPanel* panel, Vantrel::RulesPanel::MenuItem item)
{
    wxCommandEvent pick(wxEVT_MENU, panel->MenuId(item));
    panel->GetGears()->GetEventHandler()->ProcessEvent(pick);
    TestSupport::DeliverInput();
}

// Types the name into the name sheet and presses the button.
inline std::function<void(wxDialog&)> NameSheet(const wxString& name, int button = wxID_OK)
{
    return [name, button](wxDialog& d) {
        dynamic_cast<SheetDialogObjectNameOrRename&>(d).GetNameField()->SetValue(name);
        TestSupport::DeliverInput();  // the OK button follows the text at the next update
        TestSupport::ClickWindow(d.FindWindow(button));
    };
}

}  // namespace RuleRows
