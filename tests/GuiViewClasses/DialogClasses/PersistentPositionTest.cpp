// Dialogs that reopen where the user left them, and the selection of an item by
// the element it carries.

#include <DialogClasses/persdlg.h>

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/frame.h>

using namespace Vantrel;

namespace {

// A dialog whose persistence name is set per instance, so each test reads and writes its own
// config group and tests cannot disturb each other's stored geometry.
class RememberingDialog : public wxDialogPersistentPosition
{
public:
    explicit RememberingDialog(const wxString& name) : m_Name(name)
    {
        // The resize border lets `SetSize` change both width and height, which the tests later
        // expect to find stored.
        Create(nullptr, wxID_ANY, "Remembering", wxDefaultPosition, wxSize(300, 200),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    }
    wxString GetPersistenceName() const override { return m_Name; }

private:
    wxString m_Name;
};

// Shows a fresh dialog of that name, lets `act` work on it, hides and destroys it.
wxRect ShowAndHide(const wxString& name, const std::function<void(wxDialog&)>& act = {})
{
    auto* dialog = new RememberingDialog(name);
    dialog->Show();
    // The geometry is read only once the window is really on screen and pending events are
    // processed, so `shownAt` is where the dialog was actually placed on opening.
    TestSupport::WaitUntil([&] { return dialog->IsShownOnScreen(); });
    TestSupport::DeliverInput();
    const wxRect shownAt = dialog->GetRect();
    if (act) act(*dialog);
    TestSupport::DeliverInput();
    // The dialog is hidden and then destroyed. By the time this returns, its geometry has been
    // written or skipped.
    dialog->Hide();
    dialog->Destroy();
    return shownAt;
}

wxConfigBase& Config() { return *wxConfigBase::Get(); }

}  // namespace

TEST(PersistentPosition, AFirstOpeningLeavesItsGeometryForTheNext)
{
    const wxString name = "FirstOpeningDialog";
    // The test relies on a config in which this name has no group yet.
    EXPECT_FALSE(Config().HasGroup("/" + name));
    const wxRect placed(30, 40, 360, 250);
    ShowAndHide(name, [&](wxDialog& d) { d.SetSize(placed); });
    ASSERT_TRUE(Config().HasGroup("/" + name));
    EXPECT_EQ(Config().ReadLong("/" + name + "/window_width", -1), 360);
    EXPECT_EQ(Config().ReadLong("/" + name + "/window_height", -1), 250);
    // The stored position is read back rather than assumed to be (30, 40), because the window
    // system may move the dialog. Only the stored size is asserted exactly.
    const wxRect stored(Config().ReadLong("/" + name + "/window_x", -1),
                        Config().ReadLong("/" + name + "/window_y", -1), 360, 250);
    EXPECT_EQ(ShowAndHide(name), stored);
}

TEST(PersistentPosition, APartlyOffScreenDialogWritesNothingAndKeepsThePreviousGeometry)
{
    const wxString name = "OffScreenDialog";
    ShowAndHide(name, [](wxDialog& d) { d.SetSize(wxRect(20, 30, 300, 220)); });
    const long width = Config().ReadLong("/" + name + "/window_width", -1);
    const wxRect display = wxGetClientDisplayRect();
    // The dialog starts 50 pixels left of the display's right edge and is 400 wide, so 350 pixels
    // fall off screen. The width stored by the first opening must stay unchanged.
    ShowAndHide(name, [&](wxDialog& d) { d.SetSize(wxRect(display.GetRight() - 50, 30, 400, 220)); });
    EXPECT_EQ(Config().ReadLong("/" + name + "/window_width", -1), width);
}

TEST(PersistentPosition, StoredValuesThatDoNotFitAreIgnored)
{
    struct Case
    {
        const char* name;
        bool complete;
        wxRect rect;
    };
    const wxRect display = wxGetClientDisplayRect();
    const Case cases[] = {
        {"PartialEntriesDialog", false, wxRect(10, 10, 333, 222)},
        {"TooLargeDialog", true, wxRect(0, 0, display.width + 500, display.height + 500)},
    };
    for (const Case& c : cases) {
        Config().SetPath(wxString("/") + c.name);
        Config().Write("window_x", c.rect.x);
        Config().Write("window_y", c.rect.y);
        Config().Write("window_width", c.rect.width);
        // "PartialEntriesDialog" lacks `window_height`. "TooLargeDialog" is complete but 500
        // pixels larger than the display each way.
        if (c.complete) Config().Write("window_height", c.rect.height);
        // The path is reset to the root so that later relative accesses do not land in this case's
        // group.
        Config().SetPath("/");
        wxRect rect;
        EXPECT_FALSE(wxDialogPersistentPosition::ReadStoredRect(c.name, rect)) << c.name;
        // Only the size is compared: a rejected rect must not set the reopened dialog's size.
        EXPECT_NE(ShowAndHide(c.name).GetSize(), c.rect.GetSize()) << c.name;
    }
}

TEST(SelectItemByVTElementPtr, SelectsTheFirstItemCarryingTheElement)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Choices");
    auto* choice = new wxChoice(frame, wxID_ANY);
    int a = 0, b = 0;
    choice->Append("none", static_cast<void*>(nullptr));
    // The addresses of `a` and `b` serve only as client data whose identity is matched.
    choice->Append("a", &a);
    choice->Append("b", &b);
    // Starting the selection at 1 makes the move to 2 observable.
    choice->SetSelection(1);
    const auto* elementB = reinterpret_cast<const Minimal_VTElement*>(&b);
    EXPECT_EQ(VTDialogBase::SelectItemByVTElementPtr(*choice, elementB), 2);
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_EQ(VTDialogBase::SelectItemByVTElementPtr(*choice, reinterpret_cast<const Minimal_VTElement*>(&frame)), -1);
    EXPECT_EQ(choice->GetSelection(), 2) << "no match leaves the selection";
    // A null element matches item 0, whose client data is null.
    EXPECT_EQ(VTDialogBase::SelectItemByVTElementPtr(*choice, nullptr), 0);
    auto* empty = new wxChoice(frame, wxID_ANY);
    // With no items, even null finds nothing.
    EXPECT_EQ(VTDialogBase::SelectItemByVTElementPtr(*empty, nullptr), -1);
    frame->Destroy();
}
