// The event editor's "Settings..." on the picture and text pages (which on-screen
// response a click on the stimulus is, or none, and whether clicking is allowed) and
// its list of the responses the event accepts: what OK stores, what Cancel drops,
// and a locked experiment.

#include "EventEditorFixture.h"

#include <wx/uiaction.h>

namespace {

std::vector<wxString> Entries(wxChoice* choice)
{
    std::vector<wxString> entries;
    for (unsigned i = 0; choice && i < choice->GetCount(); ++i) entries.push_back(choice->GetString(i));
    return entries;
}

class ClickAndAccept : public EventEditor
{
protected:
    VTResponse* AddMouseResponse(const wxString& name, int region)
    {
        VTResponse* response = AddResponse(name);
        response->SetPlugInID(InputPlugIn::Mouse);
        response->SetKeyCode(255);
        response->SetRegionMode(region);
        return response;
    }
    // Scripts the dialogs the editor opens besides its own, in turn.
    void ScriptOthers(EventEditorHook& hook)
    {
        hook.others = [this](wxDialog* dialog) {
            if (scripts.empty()) return false;
            auto script = scripts.front();
            scripts.pop_front();
            TestSupport::ScriptShownDialog(dialog, script);
            return true;
        };
    }
    std::deque<std::function<void(wxDialog&)>> scripts;
};

}  // namespace

TEST_F(ClickAndAccept, SettingsOffersTheResponsesPlacedAtTheStimulusAndOkStoresTheChoice)
{
    VTResponse* onIt = AddMouseResponse("On it", VTResponse::kRegionModeAutomatic);
    AddMouseResponse("Anywhere", VTResponse::kRegionModeAnywhere);
    VTResponse* alsoOnIt = AddMouseResponse("Also on it", VTResponse::kRegionModeAutomatic);
    VTEvent* word = AddEvent("Word", EventPlugIn::Text);

    std::vector<wxString> offered;
    bool allowedAtFirst = false, keptShown = false;
    EventEditorHook first([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        scripts.push_back([&](wxDialog& settings) {
            auto* clickable = ChoiceOf(settings, "ID_MN_CLICKABLE_RESPONSE");
            offered = Entries(clickable);
            allowedAtFirst = Checked(settings, "ID_CB_ALLOW_CLICKING");
            Pick(clickable, clickable->FindString("Also on it"));
            EditorDriver::Click(settings, "wxID_OK");
        });
        ClickOnPanel(d, "ID_BT_MISC_SETTINGS");
        // Shown again as chosen; a change left with Cancel is no change.
        scripts.push_back([&](wxDialog& settings) {
            auto* clickable = ChoiceOf(settings, "ID_MN_CLICKABLE_RESPONSE");
            keptShown = clickable->GetStringSelection() == "Also on it";
            Pick(clickable, 0);
            EditorDriver::Click(settings, "wxID_CANCEL");
        });
        ClickOnPanel(d, "ID_BT_MISC_SETTINGS");
        EditorDriver::Click(d, "wxID_OK");
    });
    ScriptOthers(first);
    ASSERT_TRUE(Launch(false, first)) << TestSupport::LogAsText();
    EXPECT_EQ(offered, (std::vector<wxString>{"(none)", "On it", "Also on it"}));
    EXPECT_TRUE(allowedAtFirst);
    EXPECT_TRUE(keptShown);
    EXPECT_EQ(word->ClickableResponseID(), int(alsoOnIt->GetID()));
    EXPECT_EQ(word->EffectiveClickableResponseID(), int(alsoOnIt->GetID()));

    // Clicking forbidden, then the editor cancelled: the event keeps what it had.
    EventEditorHook cancelled([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        scripts.push_back([&](wxDialog& settings) {
            EditorDriver::Click(settings, "ID_CB_ALLOW_CLICKING");
            EditorDriver::Click(settings, "wxID_OK");
        });
        ClickOnPanel(d, "ID_BT_MISC_SETTINGS");
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    ScriptOthers(cancelled);
    EXPECT_FALSE(Launch(false, cancelled));
    EXPECT_FALSE(word->ForbidsClickability());

    // Forbidden and kept; the response that is no longer placed at the stimulus is dropped.
    alsoOnIt->SetRegionMode(VTResponse::kRegionModeAnywhere);
    bool noneShown = false;
    EventEditorHook forbid([&](VTEditEventDlg& d) {
        ShowTab(d, 2);  // the pool is looked at again with the correct responses
        ShowTab(d, 0);
        scripts.push_back([&](wxDialog& settings) {
            noneShown = ChoiceOf(settings, "ID_MN_CLICKABLE_RESPONSE")->GetSelection() == 0;
            EditorDriver::Click(settings, "ID_CB_ALLOW_CLICKING");
            EditorDriver::Click(settings, "wxID_OK");
        });
        ClickOnPanel(d, "ID_BT_MISC_SETTINGS");
        EditorDriver::Click(d, "wxID_OK");
    });
    ScriptOthers(forbid);
    ASSERT_TRUE(Launch(false, forbid)) << TestSupport::LogAsText();
    EXPECT_TRUE(noneShown);
    EXPECT_TRUE(word->ForbidsClickability());
    EXPECT_EQ(word->ClickableResponseID(), 0);
    EXPECT_EQ(word->EffectiveClickableResponseID(), 0);
    (void)onIt;
}

// Pictures and text have the button; sound, whose stimulus cannot be clicked, has none.
TEST_F(ClickAndAccept, OnlyTheVisibleStimuliHaveSettings)
{
    struct Case
    {
        int plugInID;
        bool offered;
    };
    for (const Case c : {Case{EventPlugIn::Pictures, true}, Case{EventPlugIn::Text, true}, Case{311, false}}) {
        SCOPED_TRACE(c.plugInID);
        AddEvent("E", c.plugInID);
        bool found = !c.offered;
        EventEditorHook hook([&](VTEditEventDlg& d) {
            ShowTab(d, 0);
            found = OnActivePanel<wxWindow>(d, "ID_BT_MISC_SETTINGS") != nullptr;
            EditorDriver::Click(d, "wxID_CANCEL");
        });
        Launch(false, hook);
        EXPECT_EQ(found, c.offered);
    }
}

// The accepted responses: a tick adds the response to the event on OK, Cancel drops
// it; a locked experiment's list does not move.
TEST_F(ClickAndAccept, TheAcceptedResponsesAreTickedStoredOnOkAndFixedWhenLocked)
{
    VTResponse* yes = AddResponse("Yes");
    VTResponse* no = AddResponse("No");
    VTEvent* word = AddEvent("Word", EventPlugIn::Text);
    word->GetUsedResponses().AddChildElement(no);

    auto accepted = [](wxDialog& d) {
        return dynamic_cast<VTListCtrlCheckableSimple*>(EditorDriver::Find(d, "checklist_accepted_responses"));
    };
    std::vector<bool> shown;
    EventEditorHook tick([&](VTEditEventDlg& d) {
        ShowTab(d, 2);
        VTListCtrlCheckableSimple* list = accepted(d);
        ASSERT_TRUE(list);
        for (long row = 0; row < list->GetItemCount(); ++row) shown.push_back(list->IsChecked(row));
        ClickCheckBox(list, 0);  // Yes on
        ClickCheckBox(list, 1);  // No off
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, tick)) << TestSupport::LogAsText();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(word->GetAcceptedResponses(), std::vector<VTResponse*>{yes});

    EventEditorHook cancelled([&](VTEditEventDlg& d) {
        ShowTab(d, 2);
        ClickCheckBox(accepted(d), 1);
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, cancelled));
    EXPECT_EQ(word->GetAcceptedResponses(), std::vector<VTResponse*>{yes});

    experiment->SetLocked(true, "Locked for the study.");
    bool enabled = true;
    EventEditorHook locked([&](VTEditEventDlg& d) {
        ShowTab(d, 2);
        enabled = accepted(d)->IsEnabled();
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    Launch(false, locked);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(word->GetAcceptedResponses(), std::vector<VTResponse*>{yes});
}
