// The editing configuration's menu bar and toolbar against their tables, and
// the menu's accelerators as a user presses them.
#include "Editing/DummyWindowForMainMenuBarCode.h"
#include "Editing/VTToolBar.h"
#include "TestSupport.h"

#include <VTPlugInCommon/OrbiskImagesArtworkEtc.h>

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/translation.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// One row of a menu as the bar must hold it. ExpectItem compares each field with the matching
// wxMenuItem, and for separators it uses only the id.
struct ExpectedItem
{
    int id;  // wxID_SEPARATOR for a separator row
    const char* label;
    const char* help;
    int accelFlags;  // -1: the item has no accelerator
    int accelKey;
    int submenuItems;  // -1: no submenu
};

// Separator row. ExpectItem stops after IsSeparator, so its label, help and accelerator fields are
// never read.
const ExpectedItem kSep{wxID_SEPARATOR, "", "", -1, 0, -1};

struct ExpectedMenu
{
    const char* title;
    std::vector<ExpectedItem> items;
};

// Built once, on the first call, as a function-local static and handed out by reference. Menus are
// in bar order and items in position order, and that is how the tests index them.
const std::vector<ExpectedMenu>& ExpectedMenus()
{
    // An accelerator's flags and key are the ones parsed from the text after the tab in the label.
    // "&Open\tCtrl-O" gives wxACCEL_CTRL and 'O', "\tF1" gives wxACCEL_NORMAL and WXK_F1, and a
    // label without a tab has -1 and 0.
    static const std::vector<ExpectedMenu> menus = {
        {"&File",
         {{5002, "&New", "Opens a new window", -1, 0, -1},
          {5000, "&Open\tCtrl-O", "", wxACCEL_CTRL, 'O', -1},
          {5001, "&Close\tCtrl-W", "", wxACCEL_CTRL, 'W', -1},
          {5003, "&Save\tCtrl-S", "", wxACCEL_CTRL, 'S', -1},
          {5004, "Save &As...", "", -1, 0, -1},
          {10002, "Create an Experiment Pac&kage...\tCtrl-K", "", wxACCEL_CTRL, 'K', -1},
          kSep,
          {10032, "Publish...", "", -1, 0, -1},
          {10033, "Cloud Dashboard...", "", -1, 0, -1},
          kSep,
          {5006, "E&xit", "", -1, 0, -1}}},
        {"&Edit",
         {{5007, "&Undo\tCtrl-Z", "", wxACCEL_CTRL, 'Z', -1},
          kSep,
          {5031, "Cu&t\tCtrl-X", "", wxACCEL_CTRL, 'X', -1},
          {5032, "&Copy\tCtrl-C", "", wxACCEL_CTRL, 'C', -1},
          {5033, "&Paste\tCtrl-V", "", wxACCEL_CTRL, 'V', -1},
          {5034, "Delete", "", -1, 0, -1},
          kSep,
          {10004, "One &New Block...\tCtrl-N", "", wxACCEL_CTRL, 'N', -1},
          {10005, "Many New Blocks...", "", -1, 0, -1},
          {10007, "&Edit Block...\tCtrl-E", "", wxACCEL_CTRL, 'E', -1},
          {10008, "&Select", "", -1, 0, 2}}},
        {"E&xperiment",
         {{10011, "&Tag Sets...", "", -1, 0, -1},
          {10012, "Participant &Input...", "", -1, 0, -1},
          {10013, "Participant &Groups...", "", -1, 0, -1},
          {10014, "&Parameters...", "", -1, 0, -1},
          {10015, "Trial Le&vels...", "", -1, 0, -1},
          {10067, "Event Marking", "", -1, 0, 3},
          kSep,
          {10016, "&Stimulus Lists...", "", -1, 0, -1},
          {10017, "&Expand Events That Use Lists...", "", -1, 0, -1},
          kSep,
          {10018, "&Options...", "", -1, 0, -1},
          {10019, "&About This Experiment...", "", -1, 0, -1},
          {10020, "&Lock", "Lock experiment to prevent accidental editing", -1, 0, -1},
          kSep,
          {10021, "&Run...\tCtrl-R", "", wxACCEL_CTRL, 'R', -1}}},
        {"&Help",
         {{5015, "&Download Vantrel Manual...\tF1", "", wxACCEL_NORMAL, WXK_F1, -1},
          {10028, "Send Us &Feedback...", "", -1, 0, -1},
          kSep,
          {10029, "Experiments on the Web", "", -1, 0, -1},
          kSep,
          {5014, "&About Study Station...", "", -1, 0, -1}}},
    };
    return menus;
}

// Checks one menu item against its row. Anything the item lacks is mapped to the table's sentinels
// (-1 flags, 0 key, -1 submenu), so a missing accelerator or submenu compares as a plain number.
void ExpectItem(const wxMenuItem* item, const ExpectedItem& expected)
{
    // Names the row in every failure below, since all rows go through the same checks.
    SCOPED_TRACE(wxString(expected.label).utf8_string());
    if (expected.id == wxID_SEPARATOR) {
        EXPECT_TRUE(item->IsSeparator());
        return;
    }
    EXPECT_EQ(item->GetId(), expected.id);
    // The compared label includes the mnemonic ampersand and the tab-separated accelerator text,
    // exactly as the table writes it.
    EXPECT_EQ(item->GetItemLabel(), wxString(expected.label));
    // An item given no help text shows the GUI library's stock help of a standard identifier.
    const wxString help = *expected.help ? wxString(expected.help) : wxGetStockHelpString(expected.id);
    EXPECT_EQ(item->GetHelp(), help);
    // Item 10020 is the only check item the table expects; every other row must be a normal item.
    EXPECT_EQ(item->GetKind(), expected.id == 10020 ? wxITEM_CHECK : wxITEM_NORMAL);
    // GetAccel returns a new entry that the caller must delete, or null when the label names no
    // accelerator; the unique_ptr frees it.
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    EXPECT_EQ(accel ? accel->GetFlags() : -1, expected.accelFlags);
    EXPECT_EQ(accel ? accel->GetKeyCode() : 0, expected.accelKey);
    const wxMenu* submenu = item->GetSubMenu();
    // For example, the row with id 10008 must own a submenu of 2 items and the row with id 10067
    // one of 3.
    EXPECT_EQ(submenu ? static_cast<int>(submenu->GetMenuItemCount()) : -1, expected.submenuItems);
}

TEST(MenuBar, HoldsTheFourMenusWithEveryItemOfTheTable)
{
    // The bar is built without a frame, so the test owns it and the unique_ptr deletes it.
    std::unique_ptr<wxMenuBar> bar(DummyWindowForMainMenuBarCode::CreateMenuBar());
    const auto& menus = ExpectedMenus();
    // Fatal here, because the loop below indexes the table by the bar's menu positions.
    ASSERT_EQ(bar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m) {
        SCOPED_TRACE(menus[m].title);
        EXPECT_EQ(bar->GetMenuLabel(m), wxString(menus[m].title));
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // Also fatal, because items[i++] would read past the row vector if the menu were longer
        // than its row list.
        ASSERT_EQ(items.size(), menus[m].items.size());
        size_t i = 0;
        for (const wxMenuItem* item : items) ExpectItem(item, menus[m].items[i++]);
    }

    // The submenus, in their own order: Event Marking's identifiers are not in label order.
    const struct
    {
        int id;
        const char* label;
        int accelKey;
    } submenuRows[] = {{10009, "&All\tCtrl-A", 'A'},
                       {10010, "&None", 0},
                       {10034, "TTL...", 0},
                       {10036, "BIOPAC AcqKnowledge...", 0},
                       {10035, "Lab Streaming Layer (LSL)...", 0}};
    // Rows 0 and 1 belong to the Select submenu at positions 0 and 1. Rows 2 to 4 belong to Event
    // Marking at position r - 2, so r = 4 reads its third item, id 10035, which sits after 10036.
    const wxMenu* select = bar->FindItem(10008)->GetSubMenu();
    const wxMenu* marking = bar->FindItem(10067)->GetSubMenu();
    // 5 is the number of rows in submenuRows.
    for (size_t r = 0; r < 5; ++r) {
        const wxMenu* sub = r < 2 ? select : marking;
        const wxMenuItem* item = sub->FindItemByPosition(r < 2 ? r : r - 2);
        SCOPED_TRACE(submenuRows[r].label);
        EXPECT_EQ(item->GetId(), submenuRows[r].id);
        EXPECT_EQ(item->GetItemLabel(), wxString(submenuRows[r].label));
        std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        EXPECT_EQ(accel ? accel->GetKeyCode() : 0, submenuRows[r].accelKey);
    }
}

// Two bars made one after the other must share no menus or items, and must start out the same.
TEST(MenuBar, EveryCallGivesAnIndependentBarAndLockIsTheOnlyCheckItemUnticked)
{
    std::unique_ptr<wxMenuBar> first(DummyWindowForMainMenuBarCode::CreateMenuBar());
    std::unique_ptr<wxMenuBar> second(DummyWindowForMainMenuBarCode::CreateMenuBar());
    ASSERT_NE(first.get(), second.get());
    // Distinct first menus show that the menus themselves are built anew, not shared between bars.
    EXPECT_NE(first->GetMenu(0), second->GetMenu(0));
    int checkItems = 0;
    for (size_t m = 0; m < first->GetMenuCount(); ++m) {
        for (const wxMenuItem* item : first->GetMenu(m)->GetMenuItems()) {
            // Only checkable items are counted. Exactly one is expected, item 10020, and it must
            // start unticked.
            if (!item->IsCheckable()) continue;
            ++checkItems;
            EXPECT_EQ(item->GetId(), 10020);
            EXPECT_FALSE(item->IsChecked());
        }
        EXPECT_EQ(first->GetMenu(m)->GetMenuItemCount(), second->GetMenu(m)->GetMenuItemCount());
    }
    EXPECT_EQ(checkItems, 1);
    // Changing one bar leaves the other as it was.
    first->FindItem(10020)->Check(true);
    // Ticking item 10020 in the first bar must not tick it in the second.
    EXPECT_FALSE(second->FindItem(10020)->IsChecked());
    EXPECT_EQ(second->FindItem(wxID_ABOUT)->GetItemLabel(), "&About Study Station...");
}

// The frame class is registered with wxWidgets' run-time type information. IsDynamic being false
// means wxCreateDynamicObject cannot make it from its name. It still reports itself as an MDI
// parent frame.
TEST(MenuBar, TheFrameClassCannotBeCreatedByName)
{
    const wxClassInfo* info = wxClassInfo::FindClass("DummyWindowForMainMenuBarCode");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsDynamic());
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxMDIParentFrame)));
}

// A frame that records the commands it receives.
class CommandFrame : public wxFrame
{
public:
    // A top-level frame at a fixed place and size, so it can be shown, raised and given simulated
    // keys.
    CommandFrame() : wxFrame(nullptr, wxID_ANY, "Editing bars", wxPoint(30, 30), wxSize(640, 360))
    {
        // Every menu command, whether it comes from an accelerator or from the menu, is recorded
        // by identifier in order of arrival.
        Bind(wxEVT_MENU, [this](wxCommandEvent& e) { commands.push_back(e.GetId()); });
    }
    std::vector<int> commands;
};

// Each accelerator of the menu sends its command and no other. The toolkit adds no
// shortcut of its own to items whose label names none: Ctrl+N is "One New Block..."
// only (not File>New too), and Ctrl+Q (File>Exit's stock shortcut) sends nothing,
// so Ctrl+R, pressed after it, is the first command to arrive.
TEST(MenuBar, AcceleratorsOnAFrameSendTheirCommands)
{
    // Allocated on the heap because wxWidgets deletes top-level windows itself after Destroy.
    auto* frame = new CommandFrame;
    // The frame takes ownership of the bar. The accelerators named in the labels act only once the
    // bar is attached.
    frame->SetMenuBar(DummyWindowForMainMenuBarCode::CreateMenuBar());
    frame->Show();
    frame->Raise();
    // Simulated keys go to the active window, so the test stops here if the frame never becomes
    // shown and active.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return frame->IsShownOnScreen() && frame->IsActive(); }));
    TestSupport::DeliverInput();
    wxUIActionSimulator sim;
    // A key code with its modifier mask, in the form wxUIActionSimulator::Char takes them.
    struct Key
    {
        int key, modifiers;
    };
    // Each row is a key sequence and the single command it must produce. The last row presses
    // Ctrl+Q, which must send nothing, then Ctrl+R, so the first command to arrive must be 10021.
    const struct
    {
        std::vector<Key> keys;
        int id;
    } presses[] = {{{{'r', wxMOD_CONTROL}}, 10021}, {{{'o', wxMOD_CONTROL}}, wxID_OPEN},
                   {{{'k', wxMOD_CONTROL}}, 10002}, {{{WXK_F1, wxMOD_NONE}}, wxID_HELP_CONTENTS},
                   {{{'n', wxMOD_CONTROL}}, 10004}, {{{'q', wxMOD_CONTROL}, {'r', wxMOD_CONTROL}}, 10021}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.id);
        // Emptied for each row so a row sees only the commands of its own keys.
        frame->commands.clear();
        // Letters are given in lower case with the control modifier, as a user types them.
        for (const Key& key : press.keys) sim.Char(key.key, key.modifiers);
        // Waits only for the first command; the extra delivery below gives any second one time to
        // arrive before the comparison.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !frame->commands.empty(); }));
        TestSupport::DeliverInput();  // a second command, had one been sent, is in by now
        // Exactly one command, the expected one. An accelerator that also fired File>New or
        // File>Exit would fail here.
        EXPECT_EQ(frame->commands, std::vector<int>{press.id});
    }
    // Destroy defers deletion to the event loop instead of deleting the frame at once.
    frame->Destroy();
    TestSupport::WaitForDestroyedWindows();
}

// A message catalogue in the .mo format, built in memory from pairs.
std::string MessageCatalogue(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    // N pairs give N originals and N translations.
    const uint32_t count = static_cast<uint32_t>(pairs.size());
    // The header is seven 32-bit words (28 bytes), so the originals table starts at 28. Each table
    // entry is a length and an offset (8 bytes). With 4 pairs, the translations table starts at 60
    // and the string text at 92.
    const uint32_t originals = 28, translations = originals + 8 * count;
    // Offset of the first string byte, after both tables.
    uint32_t text = translations + 8 * count;
    // The .mo header holds the format's magic number, revision 0, the string count, the two table
    // offsets, and a hash table of size 0 at offset 0. A reader therefore has no hash table to
    // use.
    std::vector<uint32_t> header{0x950412de, 0, count, originals, translations, 0, 0};
    std::vector<uint32_t> tables;
    std::string strings;
    // Pass 0 writes every original and pass 1 every translation. The entries thus lie in one
    // vector as the originals table followed by the translations table, matching the offsets
    // computed above.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& pair : pairs) {
            const std::string& s = pass == 0 ? pair.first : pair.second;
            // The stored length leaves out the terminating NUL that is appended after the string.
            tables.push_back(static_cast<uint32_t>(s.size()));
            // Offset from the start of the catalogue: the text base plus the bytes already
            // written. For example, the string after "&About " (7 bytes plus its NUL) starts at
            // text + 8.
            tables.push_back(text + static_cast<uint32_t>(strings.size()));
            strings += s;
            strings += '\0';
        }
    }
    // The words are copied in the machine's own byte order; the .mo format lets a reader tell the
    // order from the magic number.
    std::string bytes(reinterpret_cast<const char*>(header.data()), header.size() * 4);
    bytes.append(reinterpret_cast<const char*>(tables.data()), tables.size() * 4);
    return bytes + strings;
}

// Hands the same in-memory catalogue to wxTranslations for whichever domain it asks for.
class MemoryCatalogueLoader : public wxTranslationsLoader
{
public:
    explicit MemoryCatalogueLoader(std::string data) : data_(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        // The buffer does not own the bytes; they stay held in data_ by the loader.
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(data_.data(), data_.size()), domain);
    }
    // Reports German as the only language, whatever the domain.
    wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(1, "de"); }

private:
    std::string data_;
};

TEST(MenuBar, TheAboutItemTranslatesAroundTheProgramName)
{
    // wxTranslations::Set takes ownership and deletes whatever was set before; Set(nullptr) below
    // deletes this object.
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    // SetLoader takes ownership of the loader. "&About " and "..." are separate entries, and they
    // only match if the About label is looked up as those two pieces with the program name between
    // them.
    translations->SetLoader(new MemoryCatalogueLoader(MessageCatalogue({{"&About ", "\xc3\x9c&ber "},
                                                                        {"...", " \xe2\x80\xa6"},
                                                                        {"&Help", "&Hilfe"},
                                                                        {"Study Station", "Lernplatz"}})));
    translations->SetLanguage("de");
    // Fatal if the catalogue cannot be loaded, since every label check below would then compare
    // untranslated text.
    ASSERT_TRUE(translations->AddCatalog("studystation"));
    std::unique_ptr<wxMenuBar> bar(DummyWindowForMainMenuBarCode::CreateMenuBar());
    // Removed right after the bar is built. The labels are already translated by then, and later
    // tests must see no translations.
    wxTranslations::Set(nullptr);
    EXPECT_EQ(bar->GetMenuLabel(3), "&Hilfe");
    // The expected label is the translation of "&About ", then the program name untranslated
    // (although the catalogue has an entry for it), then the translation of "...", which begins
    // with its own space.
    EXPECT_EQ(bar->FindItem(wxID_ABOUT)->GetItemLabel(), wxString::FromUTF8("\xc3\x9c&ber Study Station \xe2\x80\xa6"));
}

// Compares only the RGB bytes, three per pixel, so a 16 by 16 pair compares 768 bytes and alpha is
// never looked at. An invalid bitmap on either side, or a size mismatch, counts as a difference.
bool SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
    const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    return memcmp(ia.GetData(), ib.GetData(), static_cast<size_t>(ia.GetWidth()) * ia.GetHeight() * 3) == 0;
}

// One toolbar position as ExpectToolTable expects it; separators use only the id.
struct ExpectedTool
{
    int id;  // wxID_SEPARATOR for a separator
    const char* label;
    const char* shortHelp;
    const char* longHelp;
    // Base name of the artwork. ".png" and "_disabled.png" are appended to find the normal and
    // disabled pictures.
    const char* picture;
};

// Fifteen rows in toolbar position order; ExpectToolTable walks them by index.
const ExpectedTool kToolTable[] = {
    {5000, "Open", "Open Experiment", "Open Experiment", "icon_open"},
    {5003, "Save", "Save Experiment", "Save Experiment", "icon_save"},
    {wxID_SEPARATOR, "", "", "", ""},
    {5031, "Cut", "Cut", "Cut the selection and put it on the clipboard", "icon_cut"},
    {5032, "Copy", "Copy", "Copy the selection and put it on the clipboard", "icon_copy"},
    {5033, "Paste", "Paste", "Insert Clipboard contents", "icon_paste"},
    {wxID_SEPARATOR, "", "", "", ""},
    {10117, "New Item", "New Item", "New Item", "vt_add"},
    {10118, "Edit Item", "Edit Item", "Edit selected item", "vt_edit"},
    {10119, "Delete Item", "Delete Item", "Delete selected item(s)", "vt_delete"},
    {wxID_SEPARATOR, "", "", "", ""},
    {10144, "Move Down", "Move Down", "Move selected item(s) down", "vt_nav_down"},
    {10145, "Move Up", "Move Up", "Move selected item(s) up", "vt_nav_up"},
    {wxID_SEPARATOR, "", "", "", ""},
    {10146, "Run", "Run", "Run experiment", "icon_run"},
};

void ExpectToolTable(const wxToolBar* toolbar)
{
    EXPECT_EQ(toolbar->GetToolPacking(), 0);
    // Fatal, since the loop reads kToolTable and the tools by the same 15 positions.
    ASSERT_EQ(toolbar->GetToolsCount(), 15u);
    for (size_t i = 0; i < 15; ++i) {
        const ExpectedTool& expected = kToolTable[i];
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        SCOPED_TRACE(expected.label);
        if (expected.id == wxID_SEPARATOR) {
            EXPECT_TRUE(tool->IsSeparator());
            continue;
        }
        EXPECT_EQ(tool->GetId(), expected.id);
        EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL);
        EXPECT_EQ(tool->GetLabel(), expected.label);
        EXPECT_EQ(tool->GetShortHelp(), expected.shortHelp);
        EXPECT_EQ(tool->GetLongHelp(), expected.longHelp);
        EXPECT_EQ(tool->GetClientData(), nullptr);
        const wxString picture(expected.picture);
        using Artwork = Orbisk::OrbiskImagesArtworkEtc;
        // Pictures must match by pixels, not by bitmap identity. For example, "icon_cut" must show
        // "icon_cut.png" when enabled and "icon_cut_disabled.png" when disabled.
        EXPECT_TRUE(SamePixels(tool->GetNormalBitmap(), Artwork::GetIcon_ToolBarIcon(picture + ".png")));
        EXPECT_TRUE(SamePixels(tool->GetDisabledBitmap(), Artwork::GetIcon_ToolBarIcon(picture + "_disabled.png")));
    }
}

// CreateToolbarItems is static and fills any wxToolBar. The same table must therefore come out on
// the class's own toolbar and on the stock one a frame creates.
TEST(Toolbar, FillsItsOwnClassAndAPlainToolbarWithTheTable)
{
    auto* frame = new CommandFrame;
    // The frame parents the toolbar and deletes it along with itself.
    auto* own = new VTToolBar(frame, wxID_ANY);
    frame->SetToolBar(own);
    VTToolBar::CreateToolbarItems(own);
    ExpectToolTable(own);

    auto* other = new wxFrame(nullptr, wxID_ANY, "plain");
    wxToolBar* plain = other->CreateToolBar();
    VTToolBar::CreateToolbarItems(plain);
    ExpectToolTable(plain);

    const wxClassInfo* info = wxClassInfo::FindClass("VTToolBar");
    ASSERT_NE(info, nullptr);
    // Unlike the menu frame class, the toolbar class can be created by name.
    EXPECT_TRUE(info->IsDynamic());
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxToolBar)));
    other->Destroy();
    frame->Destroy();
    TestSupport::WaitForDestroyedWindows();
}

// Only exact picture names, with extension and case as stored, give a valid bitmap; anything else
// gives an invalid one. The icon lookup gives no valid icon for any name tried.
TEST(Toolbar, BitmapResourcesKnowTheTwentySixPictureNamesOnly)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "resources");
    auto* toolbar = new VTToolBar(frame, wxID_ANY);
    // Known names, including a disabled variant, must give the same pixels as the artwork library.
    for (const char* name : {"icon_help.png", "icon_help_disabled.png", "icon_new.png", "vt_nav_up_disabled.png"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(
            SamePixels(toolbar->GetBitmapResource(name), Orbisk::OrbiskImagesArtworkEtc::GetIcon_ToolBarIcon(name)));
    }
    for (const char* name :
         {"", "icon_help", "ICON_HELP.png", "icon_help_disabled_disabled.png", "icon_warning_std.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(toolbar->GetBitmapResource(name).IsOk());
    }
    // Even a name the bitmap lookup knows gives no valid icon.
    EXPECT_FALSE(toolbar->GetIconResource("icon_help.png").IsOk());
    frame->Destroy();
    TestSupport::WaitForDestroyedWindows();
}

}  // namespace
