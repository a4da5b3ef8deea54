/*
 * Checks the alert dialog that wxAlertBox opens as a window-modal child of a frame or panel. Each
 * test uses SheetTest::WhileModalChildOpen: one lambda opens the alert, and the other acts on it
 * while it is open, reading its buttons or pressing one. The test then checks what wxAlertBox
 * returned and which wxEVT_WINDOW_MODAL_DIALOG_CLOSED event reached the parent on the caller's
 * identifier. It also checks whether the parent's frame has room for another modal sheet, both
 * while the alert is open and after it closes. Further tests cover the overloads that take one to
 * eight labels, a wxAlert built directly, and the guard that moves an open dialog off the screen
 * for a while.
 */
#include "SheetTestSupport.h"
#include "TestSupport.h"
#include "UserInterface/Dialogs/ModalSheetSupport.h"
#include "UserInterface/Dialogs/wxAlert.h"
#include "UserInterface/Dialogs/wxAlertBox.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Buttons = std::vector<std::pair<int, wxString>>;

// The button row as the user sees it: labels, and "_" for each stretch spacer.
wxString ButtonRowLayout(wxDialog& dialog)
{
    // The row is read once, from the sizer that holds the first button found. Its items are joined
    // with single spaces, and each stretch spacer shows as "_". A dialog with no buttons gives an
    // empty string.
    wxString layout;
    for (wxWindow* child : dialog.GetChildren()) {
        auto* button = wxDynamicCast(child, wxButton);
        if (!button) continue;
        for (const wxSizerItem* item : button->GetContainingSizer()->GetChildren())
            layout += (layout.empty() ? "" : " ") + (item->IsSpacer() ? wxString("_") : item->GetWindow()->GetLabel());
        break;
    }
    return layout;
}

Buttons ButtonsOf(wxDialog& dialog)
{
    // Pairs of identifier and label, in the order of the dialog's children. For the alerts checked
    // here that order is the order in which the buttons were made.
    Buttons buttons;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* button = wxDynamicCast(child, wxButton)) buttons.emplace_back(button->GetId(), button->GetLabel());
    return buttons;
}

// Collects the closed events that reach the parent, so a test can see both the answer and any
// event sent on the wrong identifier.
struct ClosedEvents
{
    std::vector<int> codes;     // return codes seen on the alert's identifier
    int onOtherIdentifier = 0;  // closed events seen on an unrelated identifier
};

// The first handler records the return codes sent on the alert's identifier. The second counts
// events on the next identifier, which should stay at 0, so an answer sent on a shifted identifier
// shows up as a failure.
void BindClosed(wxWindow* parent, int id, ClosedEvents& seen)
{
    parent->Bind(
        wxEVT_WINDOW_MODAL_DIALOG_CLOSED,
        [&seen](wxWindowModalDialogEvent& e) { seen.codes.push_back(e.GetReturnCode()); }, id);
    parent->Bind(
        wxEVT_WINDOW_MODAL_DIALOG_CLOSED, [&seen](wxWindowModalDialogEvent&) { ++seen.onOtherIdentifier; }, id + 1);
}

// One row of the parameter table. Empty labels become spacers rather than buttons, so expected can
// hold fewer pairs than labels has entries.
struct AlertCase
{
    const char* name;
    wxArrayString labels;
    unsigned int defaultButton;
    Buttons expected;  // (identifier, label) in order of creation
    wxString press;    // label of the button the user presses
    int expectedCode;
    wxString layout;  // the button row: a leading spacer only when no label is empty
};

// Lets gtest print a case by its name instead of dumping its fields.
void PrintTo(const AlertCase& c, std::ostream* os) { *os << c.name; }

class AlertBoxTest : public ::testing::TestWithParam<AlertCase>
{};

TEST_P(AlertBoxTest, ButtonsGetConsecutiveIdentifiersAndThePressedOneAnswersOnTheCallersIdentifier)
{
    const AlertCase& c = GetParam();
    SheetTest::ParentFrame parent;
    ClosedEvents seen;
    BindClosed(parent.Get(), 32401, seen);
    int returned = 0;
    Buttons buttons;
    wxString layout;
    int defaultId = -1;
    bool vacantWhileOpen = true;
    // The first lambda runs while the alert is open: it records the buttons, the layout, the
    // default item and whether the frame has room, then clicks the button whose label equals
    // press. The second lambda opens the alert.
    ASSERT_TRUE(SheetTest::WhileModalChildOpen(
        parent.Get(),
        [&](wxDialog& alert) {
            EXPECT_EQ(alert.GetId(), 32401);
            EXPECT_TRUE(wxDynamicCast(&alert, wxAlert));
            buttons = ButtonsOf(alert);
            layout = ButtonRowLayout(alert);
            if (auto* item = alert.GetDefaultItem()) defaultId = item->GetId();
            vacantWhileOpen = Orbisk::WindowHasVacancyForNewModalSheet(parent.Get());
            for (auto& [id, label] : buttons) {
                if (label == c.press) SheetTest::Click(alert.FindWindow(id));
            }
        },
        [&] {
            returned = wxAlertBox(parent.Get(), 32401, "Clear the existing list items first?",
                                  "Choosing \"No\" will add imported items.", "Import", c.defaultButton, c.labels,
                                  "wxART_HELP");
        }));
    // wxAlertBox itself returns wxID_CANCEL, whatever the user pressed. The chosen button arrives
    // only as the return code of the closed event, checked below.
    EXPECT_EQ(returned, wxID_CANCEL);
    EXPECT_EQ(buttons, c.expected);
    EXPECT_EQ(layout, c.layout);
    // The default button is checked only when its index names a button that was made.
    if (c.defaultButton < c.expected.size()) {
        EXPECT_EQ(defaultId, static_cast<int>(c.defaultButton));
    }
    // An open alert takes the parent's place for a sheet, and the place is free again once the
    // alert has closed.
    EXPECT_FALSE(vacantWhileOpen);
    EXPECT_TRUE(Orbisk::WindowHasVacancyForNewModalSheet(parent.Get()));
    EXPECT_EQ(seen.codes, std::vector<int>{c.expectedCode});
    EXPECT_EQ(seen.onOtherIdentifier, 0);
}

// Identifiers count only the buttons that are made. In "Keep, empty, Discard" the empty label
// becomes a spacer and Discard gets identifier 1. The row starts with a spacer only when no label
// is empty. Only the first four labels become buttons, so six labels give A to D, and pressing D
// answers 3.
INSTANTIATE_TEST_SUITE_P(
    Choices, AlertBoxTest,
    ::testing::Values(
        AlertCase{"OneChoice", CreateChoices("OK"), 0, {{0, "OK"}}, "OK", 0, "_ OK"},
        AlertCase{"GapThenOk", CreateChoices("", "OK"), 0, {{0, "OK"}}, "OK", 0, "_ OK"},
        AlertCase{"NoYesDefaultYes", CreateChoices("No", "Yes"), 1, {{0, "No"}, {1, "Yes"}}, "Yes", 1, "_ No Yes"},
        AlertCase{"GapInTheMiddle",
                  CreateChoices("Keep", "", "Discard"),
                  0,
                  {{0, "Keep"}, {1, "Discard"}},
                  "Discard",
                  1,
                  "Keep _ Discard"},
        AlertCase{"FourChoices",
                  CreateChoices("One", "Two", "Three", "Four"),
                  3,
                  {{0, "One"}, {1, "Two"}, {2, "Three"}, {3, "Four"}},
                  "Three",
                  2,
                  "_ One Two Three Four"},
        AlertCase{"SixLabelsMakeFourButtons",
                  CreateChoices("A", "B", "C", "D", "E", "F"),
                  0,
                  {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}},
                  "D",
                  3,
                  "_ A B C D"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each overload with n single labels must make the same buttons that CreateChoices would make from
// those labels, up to a limit of four buttons.
TEST(AlertBoxOverloadsTest, SingleLabelOverloadsMatchCreateChoices)
{
    SheetTest::ParentFrame parent;
    const wxString l[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
    const std::function<void(wxWindow*)> shows[] = {
        [&](wxWindow* p) { wxAlertBox(p, 7, "m", "i", "t", 0, l[0], "wxART_HELP"); },
        [&](wxWindow* p) { wxAlertBox(p, 7, "m", "i", "t", 0, l[0], l[1], "wxART_HELP"); },
        [&](wxWindow* p) { wxAlertBox(p, 7, "m", "i", "t", 0, l[0], l[1], l[2], "wxART_HELP"); },
        [&](wxWindow* p) { wxAlertBox(p, 7, "m", "i", "t", 0, l[0], l[1], l[2], l[3], "wxART_HELP"); },
        [&](wxWindow* p) { wxAlertBox(p, 7, "m", "i", "t", 0, l[0], l[1], l[2], l[3], l[4], "wxART_HELP"); },
        [&](wxWindow* p) { wxAlertBox(p, 7, "m", "i", "t", 0, l[0], l[1], l[2], l[3], l[4], l[5], "wxART_HELP"); },
        [&](wxWindow* p) {
            wxAlertBox(p, 7, "m", "i", "t", 0, l[0], l[1], l[2], l[3], l[4], l[5], l[6], "wxART_HELP");
        },
        [&](wxWindow* p) {
            wxAlertBox(p, 7, "m", "i", "t", 0, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], "wxART_HELP");
        },
    };
    // CreateChoices with eight labels must equal the array built from all eight entries of l.
    EXPECT_EQ(CreateChoices(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]), wxArrayString(8, l));
    for (int n = 1; n <= 8; ++n) {
        Buttons buttons;
        ASSERT_TRUE(SheetTest::WhileModalChildOpen(
            parent.Get(),
            [&](wxDialog& alert) {
                buttons = ButtonsOf(alert);
                // Button 0 is pressed by handing a wxEVT_BUTTON to its event handler directly,
                // without a click, so each alert closes before the next overload is shown.
                wxCommandEvent press(wxEVT_BUTTON, 0);
                press.SetEventObject(alert.FindWindow(0));
                alert.FindWindow(0)->GetEventHandler()->ProcessEvent(press);
            },
            [&] { shows[n - 1](parent.Get()); }));
        // One to four labels give as many buttons, and five to eight labels still give four.
        ASSERT_EQ(buttons.size(), static_cast<size_t>(std::min(n, 4))) << n;
        for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i].second, l[i]);
    }
}

TEST(AlertTest, MessageIsBoldAndWrappedAndAnEmptyLabelListMakesNoButtons)
{
    SheetTest::ParentFrame parent;
    wxString longMessage;
    for (int i = 0; i < 60; ++i) longMessage += "word ";
    // Built directly with an empty label list, identifier 55 and no bitmap, and never shown.
    auto* alert = new wxAlert(parent.Get(), longMessage, "details", "Title", 0, wxArrayString(), 55, wxNullBitmap);
    EXPECT_EQ(alert->GetButtonsCreated(), 0);
    EXPECT_FALSE(alert->HasSpacers());
    EXPECT_TRUE(ButtonsOf(*alert).empty());
    EXPECT_EQ(alert->GetMessageLabel()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    // The message font must be at least as large as the informative font, because the message is
    // greater than the informative size minus 1.
    EXPECT_GT(alert->GetMessageLabel()->GetFont().GetPointSize(),
              alert->GetInformativeLabel()->GetFont().GetPointSize() - 1);
    EXPECT_LE(alert->GetMessageLabel()->GetBestSize().GetWidth(), 400);
    EXPECT_TRUE(alert->GetMessageLabel()->GetLabel().Contains("\n")) << "wrapped at 400 pixels";
    EXPECT_EQ(alert->GetTitle(), "Title");
    // The class can be made by name, as resources do; what is made here is never created as a window.
    const std::unique_ptr<wxObject> byName(wxCreateDynamicObject("wxAlert"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->GetClassInfo()->GetClassName(), wxString("wxAlert"));
}

TEST(AlertTest, HidingGuardMovesAnOpenModalDialogOffScreenAndBackWithoutEndingIt)
{
    SheetTest::ParentFrame parent;
    ClosedEvents seen;
    BindClosed(parent.Get(), 900, seen);
    wxPoint before, after;
    bool modalWhileHidden = false;
    bool visibleWhileHidden = true;
    ASSERT_TRUE(SheetTest::WhileModalChildOpen(
        parent.Get(),
        [&](wxDialog& alert) {
            before = alert.GetPosition();
            {
                Orbisk::RAII_TemporaryHidingForOpenModalDialog hidden(&alert);
                // Off the screen once the toolkit has moved it (a dialog left on it is a
                // failure, seen when the wait gives up).
                visibleWhileHidden = !TestSupport::WaitUntil(
                    [&] { return !wxDisplay(0u).GetGeometry().Intersects(alert.GetScreenRect()); });
                // While the alert is hidden it must still be shown and modal: the guard moves it
                // away without ending it.
                modalWhileHidden = alert.IsModal() && alert.IsShown();
            }
            // Once the guard has gone out of scope, the alert should come back to where it was
            // before.
            TestSupport::WaitUntil([&] { return alert.GetPosition() == before; });
            after = alert.GetPosition();
            // Button 1 is "Yes", so the closed event below carries code 1.
            SheetTest::Click(alert.FindWindow(1));
        },
        [&] { wxAlertBox(parent.Get(), 900, "Preview", "", "", 1, "No", "Yes", "wxART_HELP"); }));
    EXPECT_TRUE(modalWhileHidden);
    EXPECT_FALSE(visibleWhileHidden);
    EXPECT_EQ(after, before);
    EXPECT_EQ(seen.codes, std::vector<int>{1});
}

TEST(AlertTest, AnAlertOnAPanelOccupiesItsFrame)
{
    SheetTest::ParentFrame parent;
    auto* panel = new wxPanel(parent.Get());
    bool frameVacant = true;
    ASSERT_TRUE(SheetTest::WhileModalChildOpen(
        panel,
        [&](wxDialog& alert) {
            // The alert's parent is a panel, but the frame that holds the panel is the one that
            // loses its room for a sheet.
            frameVacant = Orbisk::WindowHasVacancyForNewModalSheet(parent.Get());
            SheetTest::Click(alert.FindWindow(0));
        },
        [&] { wxAlertBox(panel, 31, "On a panel", "", "", 0, "OK", "wxART_INFORMATION"); }));
    EXPECT_FALSE(frameVacant);
    EXPECT_TRUE(Orbisk::WindowHasVacancyForNewModalSheet(parent.Get()));
}

TEST(AlertTest, NoVacancyForANullWindowAndVacancyWithoutSheets)
{
    SheetTest::ParentFrame parent;
    // A null window never has room for a sheet.
    EXPECT_FALSE(Orbisk::WindowHasVacancyForNewModalSheet(nullptr));
    EXPECT_TRUE(Orbisk::WindowHasVacancyForNewModalSheet(parent.Get()));
    // A guard made with null is only constructed and destroyed here, and nothing else is checked.
    Orbisk::RAII_TemporaryHidingForOpenModalDialog nothing(nullptr);  // harmless
}

}  // namespace
