// The Stimulus tab's "Create List..." and "Edit List...": the stimulus-list editor
// opened on a list of the event's kind, and the event presenting what it stored.
#include "EventEditorFixture.h"
#include "WindowDriver.h"

#include <StimListDialogs/VTEditStimListDlg.h>
#include <StimlistEditorPanels/Interface_StimlistDisplayingPanel.h>

using namespace EventEditorTesting;

namespace {

// Joins the item texts with single spaces and nothing leading: items cat, dog, emu give "cat dog
// emu"; an empty list gives an empty string.
wxString ItemTexts(const VTStimList& list)
{
    wxString texts;
    for (const VTStimListItem& item : list.GetItems()) texts << (texts.empty() ? "" : " ") << item.text;
    return texts;
}

}  // namespace

TEST_F(EventEditor, TheListButtonsOpenTheListEditorAndTheEventPresentsTheListItStored)
{
    // With an opener installed the list buttons are enabled, unlike the test below that installs
    // an empty one.
    InstallStimListEditorForEvents();
    VTEvent* event = AddEvent("Word", 330);
    // Plug-in 300 differs from the event's 330, so the lists choice must not offer it.
    AddList("Pictures", 300);  // of another kind: the text event offers none to edit

    // What each opened list editor is given and what it types.
    std::vector<wxString> titles, namesShown;
    EventEditorHook hook([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        Pick(OnActivePanel<wxChoice>(d, "ID_MN_USE_LIST_OR_FILE"), 1);
        // Before any list of the event's kind exists, Edit List is hidden.
        EXPECT_FALSE(OnActivePanel<wxWindow>(d, "ID_BT_EDIT_STIM_LIST")->IsShown());
        ClickOnPanel(d, "ID_BT_CREATE_LIST");
        wxChoice* lists = OnActivePanel<wxChoice>(d, "ID_MN_SELECT_LIST");
        ASSERT_EQ(lists->GetCount(), 1u);
        EXPECT_EQ(lists->GetString(0), "Words");
        // The created list is the one the event now uses: its id travels as the choice entry's
        // client data.
        EXPECT_EQ(d.WorkingEvent().GetStimListID(), int(reinterpret_cast<wxIntPtr>(lists->GetClientData(0))));

        ClickOnPanel(d, "ID_BT_EDIT_STIM_LIST");
        EditorDriver::Click(d, "wxID_OK");
    });
    // Scripts only list-editor dialogs, returning false for any other.
    hook.others = [&](wxDialog* dialog) {
        auto* editor = dynamic_cast<VTEditStimListDlg*>(dialog);
        if (!editor) return false;
        TestSupport::ScriptShownDialog(editor, [&](wxDialog& shown) {
            auto& lists = static_cast<VTEditStimListDlg&>(shown);
            titles.push_back(lists.GetTitle());
            namesShown.push_back(lists.GetNameField()->GetValue());
            // Only the first opening, from Create List, types the name; the second, from Edit
            // List, must already show "Words".
            if (titles.size() == 1) WindowDriver::Type(lists.GetNameField(), "Words");
            wxTextCtrl* items = lists.GetActivePanel()->GetListItemEntryTextArea_OrElseNull();
            ASSERT_NE(items, nullptr);
            WindowDriver::Type(items, titles.size() == 1 ? "cat\ndog" : "cat\ndog\nemu");
            WindowDriver::Settle(&lists);
            WindowDriver::Click(lists.FindWindow(wxID_OK));
        });
        return true;
    };
    ASSERT_TRUE(Launch(false, hook)) << TestSupport::LogAsText();

    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Text Stimulus List Editor");
    EXPECT_EQ(namesShown[1], "Words") << "Edit List opens the event's list";
    VTStimList* words = experiment->GetStimListIfacePtr(std::uint32_t(event->GetStimListID()));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->GetName(), "Words");
    EXPECT_EQ(words->GetPlugInID(), 330);
    // The second editing's three items replace the first's two.
    EXPECT_EQ(ItemTexts(*words), "cat dog emu");
    EXPECT_TRUE(event->IsListEvent());
    EXPECT_TRUE(experiment->IsModified());
}

// Without the list editor installed (a program that has none) the buttons are shown
// but not offered.
TEST_F(EventEditor, WithoutTheListEditorTheListButtonsAreNotOffered)
{
    // An empty opener leaves the program with no list editor.
    VTEditEventDlg::SetStimListEditorOpener({});
    AddEvent("Word", 330);
    EventEditorHook hook([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        Pick(OnActivePanel<wxChoice>(d, "ID_MN_USE_LIST_OR_FILE"), 1);
        wxWindow* create = OnActivePanel<wxWindow>(d, "ID_BT_CREATE_LIST");
        ASSERT_NE(create, nullptr);
        EXPECT_TRUE(create->IsShown());
        EXPECT_FALSE(create->IsEnabled());
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    // The dialog was cancelled, so Launch reports false.
    EXPECT_FALSE(Launch(false, hook));
}
