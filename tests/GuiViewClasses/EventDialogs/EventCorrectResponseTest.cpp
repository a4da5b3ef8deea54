// The event editor's Correct Response tab, worked with the pointer: the kind and the
// chosen responses of a plain event, of the selected items of its stimulus list and of
// the selected tags of a tag set; the unknown mark; and the question on OK when a row
// leaves no response correct, answered Yes (the row reverts to any response and the
// event is written) and No (nothing is written, the tab stays in front). The same done
// from the keyboard alone: Space on a row writes what a click on its mark writes. The
// correct responses kept among the accepted ones, by keys, saved, reopened and run.

#include "EventEditorFixture.h"

#include <ResponseDialogs/VTListCtrlResponses.h>
#include <VTCore/VTParticipantGroup.h>
#include <VTCore/VTTagSet.h>

#include <wx/uiaction.h>

#include "EveryoneRun.h"
#include "FixtureExperiment.h"
#include "KeyboardDriver.h"
#include "RunDriver.h"
#include "TimeScale.h"

#include <X11/keysym.h>

namespace {

// Helpers for the Correct Response tab. They find its controls by name, click list rows through
// the X server, and read a row's mark and the event's stored correct-response rows. words and
// itemIDs are filled by AddListEvent and read by the list-item tests.
class CorrectResponses : public EventEditor
{
protected:
    // A text list of the event's kind with these items, presented by a new event.
    VTEvent* AddListEvent(const wxString& name, const std::vector<wxString>& items)
    {
        // Each call adds another list named "Words" and points words at it. itemIDs only grows, so
        // a test that builds a second list event in the same fixture must clear itemIDs first.
        words = AddList("Words", EventPlugIn::Text);
        // IDs are pushed in item order, so itemIDs[i] belongs to row i of the item pool. It is the
        // poolRowID that the event's stored rows use for that item.
        for (const wxString& item : items) itemIDs.push_back(int(words->AddTextItem(item)));
        VTEvent* event = AddEvent(name, EventPlugIn::Text);
        // Linking the event to a stimulus list is what shows the item pool on the tab; a plain
        // event keeps the pool hidden.
        event->SetStimListID(int(words->GetID()));
        return event;
    }

    // Null when no control has that name or it is of another class; every caller asserts or
    // dereferences, so a renamed control fails the test.
    static VTListCtrlResponses* ResponsesList(wxDialog& d)
    {
        return dynamic_cast<VTListCtrlResponses*>(EditorDriver::Find(d, "checklist_responses"));
    }
    static VTSimpleListView* Pool(wxDialog& d, const char* name)
    {
        return dynamic_cast<VTSimpleListView*>(EditorDriver::Find(d, name));
    }
    // The kind of correct response. In these tests, index 1 is stored as CorrectKind::None and
    // index 2 as CorrectKind::Chosen, which enables the response list.
    static wxChoice* Kind(wxDialog& d) { return ChoiceOf(d, "choice_correct_response"); }

    // A pointer click in a list row: on its mark or on its text, with Ctrl held to add
    // the row to the selection.
    static void ClickRow(wxListCtrl* list, long row, bool onMark, bool withCtrl = false)
    {
        // ASSERT in a void helper only returns from the helper, so the caller goes on after a
        // failed click.
        ASSERT_NE(list, nullptr);
        // A click on a list that is hidden or disabled would reach nothing, so the helper waits
        // until the list is offered.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return list->IsShownOnScreen() && list->IsEnabled(); }))
            << "the list is not offered";
        wxRect r;
        // GetItemRect fails for a row out of range, which stops the click before the pointer
        // moves.
        ASSERT_TRUE(list->GetItemRect(row, r, wxLIST_RECT_BOUNDS));
        // The x offset 9 lands on the row's mark, the same offset ClickCheckBox uses for a check
        // box. The offset 40 lands on the text. The y is the row's middle.
        const wxPoint at(onMark ? r.x + 9 : r.x + 40, r.y + r.height / 2);
        TestSupport::PauseBetweenClicks();
        wxUIActionSimulator sim;
        // The pointer is moved and the input delivered before the press, so the click lands at the
        // new position.
        sim.MouseMove(list->ClientToScreen(at));
        TestSupport::DeliverInput();
        // Ctrl is held only around the click itself, so the modifier never leaks into the next
        // input.
        if (withCtrl) sim.KeyDown(WXK_CONTROL);
        sim.MouseClick();
        if (withCtrl) sim.KeyUp(WXK_CONTROL);
        TestSupport::DeliverInput();
        // Lets the list's handlers update the tab before the caller reads its state.
        EditorDriver::Settle();
    }
    // Exactly these pool rows selected, chosen as a user does.
    static void SelectPoolRows(VTSimpleListView* pool, const std::vector<long>& rows)
    {
        ASSERT_NE(pool, nullptr);
        // The first row gets a plain click, which replaces any selection; every later row is
        // Ctrl-clicked to add it. For {0, 1}, row 0 is clicked, then row 1 with Ctrl.
        for (std::size_t i = 0; i < rows.size(); ++i) ClickRow(pool, rows[i], false, i > 0);
        wxArrayInt selected;
        pool->GetSelections(selected);
        // Checks the count only, not which rows are selected.
        ASSERT_EQ(selected.size(), rows.size()) << "the pool did not take the selection";
    }
    static int MarkOf(VTListCtrlResponses* list, long row)
    {
        wxListItem item;
        item.SetId(row);
        item.SetMask(wxLIST_MASK_IMAGE);
        // The row's image index, compared by the tests with kUnknownImage; -1 when the row cannot
        // be read.
        return list->GetItem(item) ? item.GetImage() : -1;
    }

    // A linear search returning the first stored row with that pool row ID. -1 is the plain
    // event's row, an item ID is a list item's row, and a tag ID is a tag's row. nullptr means
    // nothing was stored, which the "nothing was written" checks rely on.
    const VTCorrectResponseRow* RowOf(const VTEvent* event, int poolRowID)
    {
        for (const auto& row : event->GetCorrectResponseRows())
            if (row.poolRowID == poolRowID) return &row;
        return nullptr;
    }

    VTStimList* words = nullptr;
    std::vector<int> itemIDs;
};

}  // namespace

// Three launches on one event: with no responses, then choosing Right by the pointer, then
// reopening to compare.
TEST_F(CorrectResponses, APlainEventTakesItsKindAndChosenResponses)
{
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    // Without responses the chosen kind is refused and the choice returns to the event's.
    EventEditorHook none([&](VTEditEventDlg& d) {
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        // Index 1 is allowed with no responses at all.
        Pick(Kind(d), 1);
        EXPECT_EQ(Kind(d)->GetSelection(), 1);
        // Index 2 needs responses, so the pick is refused with a message and the choice goes back
        // to 1.
        Pick(Kind(d), 2);
        EXPECT_EQ(Kind(d)->GetSelection(), 1);
        EditorDriver::Click(d, "wxID_OK");
    });
    // Launch returns true when the editor closes with OK and false on Cancel.
    ASSERT_TRUE(Launch(false, none)) << TestSupport::LogAsText();
    ASSERT_EQ(none.messages.size(), 1u);
    // The only message is the refusal. OK with kind 1 asks nothing.
    EXPECT_EQ(none.messages[0], "This option cannot be selected because no responses have been created yet.");
    EXPECT_EQ(event->GetResponseType(ElementType::Event, -1), CorrectKind::None);

    // Responses are listed in the order added: row 0 Left, row 1 Right.
    AddResponse("Left");
    VTResponse* right = AddResponse("Right");
    EventEditorHook choose([&](VTEditEventDlg& d) {
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        VTListCtrlResponses* responses = ResponsesList(d);
        ASSERT_NE(responses, nullptr);
        ASSERT_EQ(responses->GetItemCount(), 2);
        EXPECT_EQ(Kind(d)->GetSelection(), 1);
        EXPECT_FALSE(responses->IsEnabled()) << "responses are chosen only for the chosen kind";
        Pick(Kind(d), 2);
        EXPECT_TRUE(responses->IsEnabled());
        // A click on row 1's mark, which checks Right alone.
        ClickRow(responses, 1, true);
        EXPECT_TRUE(responses->IsChecked(1));
        EXPECT_FALSE(responses->IsChecked(0));
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, choose)) << TestSupport::LogAsText();
    EXPECT_TRUE(choose.messages.empty());
    const VTCorrectResponseRow* row = RowOf(event, -1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, CorrectKind::Chosen);
    // Only Right's ID is stored; Left stays unchosen.
    EXPECT_EQ(row->chosenResponseIDs, std::vector<std::uint32_t>{right->GetID()});

    // Shown again as stored.
    EventEditorHook look([&](VTEditEventDlg& d) {
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        EXPECT_EQ(Kind(d)->GetSelection(), 2);
        EXPECT_TRUE(ResponsesList(d)->IsChecked(1));
        EXPECT_FALSE(ResponsesList(d)->IsChecked(0));
        // A plain event has no stimulus list, so the item pool stays hidden.
        EXPECT_FALSE(Pool(d, "listbox_stim_list_items")->IsShown());
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, look));
}

TEST_F(CorrectResponses, SpaceOnARowLinksAndUnlinksItsResponseAsAClickDoes)
{
    // Two launches on one event: the first links Right by keys, the second unlinks it by keys.
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    VTResponse* left = AddResponse("Left");
    VTResponse* right = AddResponse("Right");
    // The whole job by keys: the tab, the kind, the row, its mark and OK.
    auto byKeys = [&](bool expectChecked) {
        return [&, expectChecked](VTEditEventDlg& d) {
            auto* book = dynamic_cast<wxNotebook*>(EditorDriver::Find(d, "notebook"));
            ASSERT_TRUE(Keyboard::Focus(book));
            // At most five presses, each waiting until the tab changes. A press that turns nothing
            // ends the loop, and the ASSERT then reports it.
            for (int press = 0; press < 5 && book->GetSelection() != VTEditEventDlg::kCorrectResponseTab; ++press) {
                const int before = book->GetSelection();
                Keyboard::PressUntil(XK_Page_Down, Keyboard::Control, [&] { return book->GetSelection() != before; });
            }
            ASSERT_EQ(book->GetSelection(), VTEditEventDlg::kCorrectResponseTab)
                << "Ctrl+Page Down does not turn the tabs";
            // On the second launch the stored kind is already Chosen (index 2), so the kind step
            // is skipped.
            if (Kind(d)->GetSelection() != 2) {
                ASSERT_TRUE(Keyboard::TabTo(Kind(d))) << "the kind of correct response is out of the Tab order";
                // Each Down moves the choice one entry and waits for the change, at most three
                // times.
                for (int press = 0; press < 3 && Kind(d)->GetSelection() != 2; ++press) {
                    const int before = Kind(d)->GetSelection();
                    Keyboard::PressUntil(XK_Down, Keyboard::Plain, [&] { return Kind(d)->GetSelection() != before; });
                }
                ASSERT_EQ(Kind(d)->GetSelection(), 2) << "the arrows do not choose the kind";
            }
            VTListCtrlResponses* responses = ResponsesList(d);
            EXPECT_TRUE(responses->HasFlag(wxLC_NO_HEADER)) << "an empty header row";
            ASSERT_TRUE(TestSupport::WaitUntil([&] { return responses->IsEnabled(); }));
            ASSERT_TRUE(Keyboard::TabTo(responses)) << "the responses are out of the Tab order";
            // The first Down selects some row. If it lands on Left (row 0), one more Down reaches
            // Right.
            ASSERT_TRUE(Keyboard::PressUntil(XK_Down, Keyboard::Plain, [&] { return responses->GetSelection() >= 0; }));
            if (responses->GetSelection() == 0) {
                ASSERT_TRUE(
                    Keyboard::PressUntil(XK_Down, Keyboard::Plain, [&] { return responses->GetSelection() == 1; }));
            }
            // Space toggles Right's mark. The wait ends when the mark matches expectChecked: true
            // on the linking launch, false on the unlinking one.
            ASSERT_TRUE(Keyboard::PressUntil(XK_space, Keyboard::Plain,
                                             [&] { return responses->IsChecked(1) == expectChecked; }));
            EXPECT_FALSE(responses->IsChecked(0));
            wxWindow* ok = EditorDriver::Find(d, "wxID_OK");
            ASSERT_TRUE(Keyboard::TabTo(ok));
            // Space on the focused OK button closes the editor. On the unlinking launch, OK first
            // asks its question, answered from the hook's queue.
            Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return !d.IsShown(); });
        };
    };
    EventEditorHook link(byKeys(true));
    ASSERT_TRUE(Launch(false, link)) << TestSupport::LogAsText();
    EXPECT_TRUE(link.messages.empty());
    const VTCorrectResponseRow* row = RowOf(event, -1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, CorrectKind::Chosen);
    EXPECT_EQ(row->chosenResponseIDs, std::vector<std::uint32_t>{right->GetID()});
    // What the run scores against.
    EXPECT_TRUE(event->IsResponseCorrect(right));
    EXPECT_FALSE(event->IsResponseCorrect(left));

    // Space again takes the mark and the response away; with none left OK asks, and Yes
    // makes any response correct.
    EventEditorHook unlink(byKeys(false));
    // Queued for the question OK asks once no response is left.
    unlink.answers.push_back(wxID_YES);
    ASSERT_TRUE(Launch(false, unlink)) << TestSupport::LogAsText();
    ASSERT_EQ(unlink.messages.size(), 1u);
    // Yes turns the row to Any instead of keeping a Chosen kind with nothing chosen.
    EXPECT_EQ(event->GetResponseType(ElementType::Event, -1), CorrectKind::Any);
}

TEST_F(CorrectResponses, APlainEventWithNoResponseChosenAsksOnOk)
{
    // One response exists, so index 2 can be picked, but no response is ever checked.
    VTEvent* event = AddEvent("Probe", EventPlugIn::Text);
    AddResponse("Left");
    int tabWhenAsked = -1;
    bool stillOpen = false;
    EventEditorHook no([&](VTEditEventDlg& d) {
        // The editor is left on tab 0 before OK, so the tab read after the question shows that the
        // editor itself turned back to Correct Response.
        ShowTab(d, 0);
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        Pick(Kind(d), 2);
        ShowTab(d, 0);
        // Kind 2 with nothing checked makes OK ask. The queued No keeps the editor open.
        EditorDriver::Click(d, "wxID_OK");
        // No: the editor stays open on the Correct Response tab.
        stillOpen = d.IsShown();
        tabWhenAsked = dynamic_cast<wxNotebook*>(EditorDriver::Find(d, "notebook"))->GetSelection();
        // Cancel closes the editor opened for the No answer, so Launch returns false.
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    no.answers.push_back(wxID_NO);
    EXPECT_FALSE(Launch(false, no));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(tabWhenAsked, VTEditEventDlg::kCorrectResponseTab);
    ASSERT_EQ(no.messages.size(), 1u);
    EXPECT_TRUE(no.messages[0].StartsWith("A selection is required on the Correct Responses tab.\n\nClick on \"Yes\""))
        << no.messages[0];
    // With No answered and then Cancel, no row exists for the plain event.
    EXPECT_EQ(RowOf(event, -1), nullptr) << "nothing was written";

    // A fresh launch, because the No launch stored nothing; kind 2 again, and this time Yes is
    // answered.
    EventEditorHook yes([&](VTEditEventDlg& d) {
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        Pick(Kind(d), 2);
        EditorDriver::Click(d, "wxID_OK");
    });
    yes.answers.push_back(wxID_YES);
    ASSERT_TRUE(Launch(false, yes)) << TestSupport::LogAsText();
    EXPECT_EQ(yes.messages.size(), 1u);
    EXPECT_EQ(event->GetResponseType(ElementType::Event, -1), CorrectKind::Any);
}

TEST_F(CorrectResponses, ListItemsTakeTheirOwnSettingsAndTheMixedOnesShowNoKindAndTheUnknownMark)
{
    // Rows of the item pool: 0 cat, 1 dog, 2 cow.
    VTEvent* event = AddListEvent("Words", {"cat", "dog", "cow"});
    VTResponse* left = AddResponse("Left");
    VTResponse* right = AddResponse("Right");
    EventEditorHook edit([&](VTEditEventDlg& d) {
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        VTSimpleListView* items = Pool(d, "listbox_stim_list_items");
        ASSERT_NE(items, nullptr);
        EXPECT_TRUE(items->IsShown());
        EXPECT_FALSE(Pool(d, "listbox_tag_values")->IsShown());
        auto* label = dynamic_cast<wxStaticText*>(EditorDriver::Find(d, "label_tag_value_list"));
        EXPECT_EQ(label->GetLabel(), "For the following text item(s):");
        ASSERT_EQ(items->GetItemCount(), 3);
        EXPECT_EQ(items->GetItemText(2), "cow");

        // Two items together: the kind and a response apply to both.
        SelectPoolRows(items, {0, 1});
        Pick(Kind(d), 2);
        ClickRow(ResponsesList(d), 0, true);
        // The first alone then takes a second response too.
        SelectPoolRows(items, {0});
        ClickRow(ResponsesList(d), 1, true);
        // Both again: Left is chosen for both, Right for one of them.
        SelectPoolRows(items, {0, 1});
        EXPECT_EQ(Kind(d)->GetSelection(), 2);
        EXPECT_TRUE(ResponsesList(d)->IsChecked(0));
        EXPECT_EQ(MarkOf(ResponsesList(d), 1), VTListCtrlResponses::kUnknownImage);
        // The second and the third differ in kind: none is shown, nothing can be chosen.
        SelectPoolRows(items, {1, 2});
        EXPECT_EQ(Kind(d)->GetSelection(), wxNOT_FOUND);
        EXPECT_FALSE(ResponsesList(d)->IsEnabled());
        SelectPoolRows(items, {2});
        // cow alone is set to index 1, which is stored as None.
        Pick(Kind(d), 1);
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    EXPECT_TRUE(edit.messages.empty());
    const VTCorrectResponseRow* cat = RowOf(event, itemIDs[0]);
    const VTCorrectResponseRow* dog = RowOf(event, itemIDs[1]);
    ASSERT_TRUE(cat && dog);
    EXPECT_EQ(cat->kind, CorrectKind::Chosen);
    // cat's IDs are stored in list order, Left then Right, though they were checked separately.
    EXPECT_EQ(cat->chosenResponseIDs, (std::vector<std::uint32_t>{left->GetID(), right->GetID()}));
    EXPECT_EQ(dog->kind, CorrectKind::Chosen);
    EXPECT_EQ(dog->chosenResponseIDs, std::vector<std::uint32_t>{left->GetID()});
    EXPECT_EQ(event->GetResponseType(ElementType::StimList, itemIDs[2]), CorrectKind::None);
}

TEST_F(CorrectResponses, AListItemLeftWithoutAResponseIsRemediedOrSentBack)
{
    // Two passes, No then Yes. Each pass builds its experiment, launching list and item IDs from
    // scratch, so the first pass's event and list do not carry into the second.
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
        experiment = std::make_unique<VTExperiment>();
        // The launching list is emptied so its only row is the new event, which AddEvent selects.
        list->Clear();
        itemIDs.clear();
        VTEvent* event = AddListEvent("Words", {"cat", "dog"});
        VTResponse* left = AddResponse("Left");
        bool stillOpen = false;
        EventEditorHook hook([&](VTEditEventDlg& d) {
            ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
            VTSimpleListView* items = Pool(d, "listbox_stim_list_items");
            // Both items are set to Chosen, then only cat gets Left. dog is left Chosen with
            // nothing chosen, which OK counts as 1 of the list items.
            SelectPoolRows(items, {0, 1});
            Pick(Kind(d), 2);
            SelectPoolRows(items, {0});
            ClickRow(ResponsesList(d), 0, true);
            EditorDriver::Click(d, "wxID_OK");
            stillOpen = d.IsShown();
            // Only the No pass leaves the editor open; Cancel then closes it.
            if (stillOpen) EditorDriver::Click(d, "wxID_CANCEL");
        });
        hook.answers.push_back(answer);
        // Launch is true only when Yes lets OK finish.
        EXPECT_EQ(Launch(false, hook), answer == wxID_YES) << TestSupport::LogAsText();
        ASSERT_EQ(hook.messages.size(), 1u);
        EXPECT_TRUE(hook.messages[0].StartsWith("No response is selected for 1 of the list items")) << hook.messages[0];
        if (answer == wxID_NO) {
            EXPECT_TRUE(stillOpen);
            // After No and Cancel, the event holds no rows for any item.
            EXPECT_TRUE(event->GetCorrectResponseRows().empty()) << "nothing was written";
            continue;
        }
        const VTCorrectResponseRow* cat = RowOf(event, itemIDs[0]);
        ASSERT_NE(cat, nullptr);
        EXPECT_EQ(cat->kind, CorrectKind::Chosen);
        EXPECT_EQ(cat->chosenResponseIDs, std::vector<std::uint32_t>{left->GetID()});
        // Yes turns dog, the item with no response, to Any and keeps cat's choice.
        EXPECT_EQ(event->GetResponseType(ElementType::StimList, itemIDs[1]), CorrectKind::Any);
    }
}

TEST_F(CorrectResponses, AListOfOneItemLeavesItUnselectedUntilTheUserSelectsIt)
{
    // A list with a single item; the item is not selected for the user.
    AddListEvent("Words", {"only"});
    AddResponse("Left");
    EventEditorHook hook([&](VTEditEventDlg& d) {
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        VTSimpleListView* items = Pool(d, "listbox_stim_list_items");
        ASSERT_EQ(items->GetItemCount(), 1);
        EXPECT_EQ(items->GetSelectedItemCount(), 0);
        // The kind stays disabled while no item is selected, and is enabled once the user selects
        // one.
        EXPECT_FALSE(Kind(d)->IsEnabled());
        SelectPoolRows(items, {0});
        EXPECT_TRUE(Kind(d)->IsEnabled());
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, hook));
}

TEST_F(CorrectResponses, TagsOfATagSetTakeTheSettingsAndAskOnOkWhenOneHasNoResponse)
{
    auto* side = new VTTagSet(experiment.get());
    side->SetName("Side");
    side->SetContext(VTTagSet::EventOrListItemContext);
    experiment->GetElementsOfType(ElementType::TagSet).AddElement(side, -1);
    // Tag IDs are the poolRowIDs of the event's rows in tag mode.
    const int leftTag = int(side->AddTag("left")->GetID());
    const int rightTag = int(side->AddTag("right")->GetID());
    VTEvent* event = AddListEvent("Words", {"cat", "dog"});
    VTResponse* press = AddResponse("Press");
    // Both passes work the same event. The No pass writes nothing, so the Yes pass starts from the
    // same stored state.
    for (const int answer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(answer == wxID_YES ? "Yes" : "No");
        EventEditorHook hook([&](VTEditEventDlg& d) {
            ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
            // The check box swaps the item pool for the tag pool and offers the tag sets; Side is
            // the only one.
            EditorDriver::Click(d, "check_use_tag_values");
            VTSimpleListView* tags = Pool(d, "listbox_tag_values");
            ASSERT_TRUE(tags->IsShown());
            EXPECT_FALSE(Pool(d, "listbox_stim_list_items")->IsShown());
            EXPECT_EQ(ChoiceOf(d, "choice_tagsets")->GetStringSelection(), "Side");
            ASSERT_EQ(tags->GetItemCount(), 2);
            // As with list items: both tags are set to Chosen, only left gets Press, and both
            // together then show Press with the unknown mark.
            SelectPoolRows(tags, {0, 1});
            Pick(Kind(d), 2);
            SelectPoolRows(tags, {0});
            ClickRow(ResponsesList(d), 0, true);
            SelectPoolRows(tags, {0, 1});
            EXPECT_EQ(MarkOf(ResponsesList(d), 0), VTListCtrlResponses::kUnknownImage);
            EditorDriver::Click(d, "wxID_OK");
            // Cancel is needed only after No, when OK left the editor open.
            if (d.IsShown()) EditorDriver::Click(d, "wxID_CANCEL");
        });
        hook.answers.push_back(answer);
        EXPECT_EQ(Launch(false, hook), answer == wxID_YES) << TestSupport::LogAsText();
        ASSERT_EQ(hook.messages.size(), 1u);
        EXPECT_TRUE(hook.messages[0].StartsWith("No response is selected for 1 of the tags")) << hook.messages[0];
        if (answer == wxID_NO) {
            // No tag-based state is stored after No.
            EXPECT_FALSE(event->IsUsingResponsesBasedOnTags()) << "nothing was written";
            continue;
        }
        // The chosen set is stored with the event, along with one row per tag.
        EXPECT_EQ(event->GetTagSetIDUsedForCorrectResponses(), int(side->GetID()));
        const VTCorrectResponseRow* leftRow = RowOf(event, leftTag);
        ASSERT_NE(leftRow, nullptr);
        EXPECT_EQ(leftRow->chosenResponseIDs, std::vector<std::uint32_t>{press->GetID()});
        // right, the tag with no response, is turned to Any by Yes.
        EXPECT_EQ(event->GetResponseType(ElementType::Tag, rightTag), CorrectKind::Any);
    }
    // Reopened in tag mode with the set's tags and the first selected.
    EventEditorHook look([&](VTEditEventDlg& d) {
        ShowTab(d, VTEditEventDlg::kCorrectResponseTab);
        EXPECT_TRUE(Checked(d, "check_use_tag_values"));
        EXPECT_EQ(Pool(d, "listbox_tag_values")->GetSelection(), 0);
        EXPECT_EQ(Kind(d)->GetSelection(), 2);
        EXPECT_TRUE(ResponsesList(d)->IsChecked(0));
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, look));
}

// A correct response is always one the event accepts, worked by keys: un-ticking F
// among the accepted responses while F is correct takes it out of the correct ones,
// and the note under the list says so; marking J correct ticks it among the accepted
// ones. Saved, reopened and run: F is ignored, J is recorded and correct. A document
// that holds a correct response its event does not accept opens with it taken out,
// the warning naming the event and the response.
TEST_F(CorrectResponses, ACorrectResponseIsAlwaysOneTheEventAccepts)
{
    VTExperiment& x = *experiment;
    // Rows in both lists follow creation order: 0 F, 1 J.
    VTResponse* f = Fixture::KeyResponse(x, "F", 'F');
    VTResponse* j = Fixture::KeyResponse(x, "J", 'J');
    VTEvent* probe = AddEvent("Probe", EventPlugIn::Text);
    probe->SetStimulusText("press");
    probe->AcceptInputSettingsForEditor(true, true, 0, 6000 * TestSupport::kTimeScale, -1);
    probe->AcceptEndEventSettings(false, true, false, true);
    // At the start F is the only accepted response and the only correct one, so row 0 is ticked in
    // both lists.
    probe->GetUsedResponses().AddChildElement(f);
    probe->SetResponseType(ElementType::Event, -1, CorrectKind::Chosen);
    probe->LinkCorrectResponse(ElementType::Event, -1, f);
    VTTrial* trial = Fixture::Add<VTTrial>(x, ElementType::Trial, "T");
    trial->AddUsedEvent(probe);
    Fixture::Add<VTBlock>(x, ElementType::Block, "B")->AddUsedTrial(trial);
    Fixture::Add<VTParticipantGroup>(x, ElementType::ParticipantGroup, "Everyone")->m_RunAllBlocks = true;

    // Read inside the script and compared after the editor closes.
    wxString noteAfterUntick, noteAfterMark;
    bool fStillCorrect = true, jAccepted = false;
    EventEditorHook edit([&](VTEditEventDlg& d) {
        TurnToTabByKeys(d, VTEditEventDlg::kCorrectResponseTab);
        auto* accepted =
            dynamic_cast<VTListCtrlCheckableSimple*>(EditorDriver::Find(d, "checklist_accepted_responses"));
        VTListCtrlResponses* correct = ResponsesList(d);
        auto* note = dynamic_cast<wxStaticText*>(EditorDriver::Find(d, "label_accepted_note"));
        ASSERT_TRUE(accepted && correct && note);
        EXPECT_FALSE(note->IsShown()) << "a note before anything changed";
        // What the note says, on one line (it is wrapped to the list's width).
        auto shownNote = [note] {
            wxString text = note->IsShownOnScreen() ? note->GetLabel() : wxString();
            text.Replace("\n", " ");
            return text;
        };
        // A row of a list reached by Tab and the arrows, then Space on it.
        auto spaceOnRow = [](wxListCtrl* rows, long row, const std::function<bool()>& done) {
            ASSERT_TRUE(Keyboard::TabTo(rows));
            ASSERT_TRUE(Keyboard::PressUntil(XK_Down, Keyboard::Plain, [&] {
                return rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) >= 0;
            }));
            for (int i = 0; i < 5 && rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) != row; ++i) {
                const long at = rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
                Keyboard::PressUntil(at < row ? XK_Down : XK_Up, Keyboard::Plain, [&] {
                    return rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) != at;
                });
            }
            ASSERT_EQ(rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), row);
            ASSERT_TRUE(Keyboard::PressUntil(XK_space, Keyboard::Plain, done));
            EditorDriver::Settle();
        };
        ASSERT_TRUE(accepted->IsChecked(0));
        ASSERT_TRUE(correct->IsChecked(0));
        // Unticking F among the accepted responses must also take it out of the correct ones.
        spaceOnRow(accepted, 0, [&] { return !accepted->IsChecked(0); });
        fStillCorrect = correct->IsChecked(0);
        noteAfterUntick = shownNote();
        // Marking J correct must also tick it among the accepted ones.
        spaceOnRow(correct, 1, [&] { return correct->IsChecked(1); });
        jAccepted = accepted->IsChecked(1);
        noteAfterMark = shownNote();
        wxWindow* ok = EditorDriver::Find(d, "wxID_OK");
        ASSERT_TRUE(Keyboard::TabTo(ok));
        Keyboard::PressUntil(XK_space, Keyboard::Plain, [&] { return !d.IsShown(); });
    });
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    EXPECT_TRUE(edit.messages.empty());
    EXPECT_FALSE(fStillCorrect) << "F stayed correct once the event no longer accepts it";
    EXPECT_EQ(noteAfterUntick, "\"F\" is no longer a correct response: a correct response is one the event accepts.");
    EXPECT_TRUE(jAccepted) << "J marked correct is not accepted";
    EXPECT_EQ(noteAfterMark, "\"J\" is now accepted: a correct response is one the event accepts.");
    // F was unticked and J added, so J alone is accepted and J alone is correct.
    EXPECT_EQ(probe->GetAcceptedResponses(), std::vector<VTResponse*>{j});
    ASSERT_NE(RowOf(probe, -1), nullptr);
    EXPECT_EQ(RowOf(probe, -1)->chosenResponseIDs, std::vector<std::uint32_t>{j->GetID()});

    // Saved, reopened and run: F is no response of the event, J ends it, correct.
    const wxString document = wxFileName(folder, "accepted.vt6").GetFullPath();
    // The document is saved to the test's temporary folder, then opened into a separate experiment
    // and built, so the run uses what was written.
    ASSERT_TRUE(x.OnSaveDocument(document)) << TestSupport::LogAsText();
    {
        VTExperiment reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(document)) << TestSupport::LogAsText();
        const wxString data = wxFileName(folder, "accepted.txt").GetFullPath();
        VTCompiledExperiment compiled({});
        ASSERT_TRUE(Fixture::BuildRunOfEveryone(reopened, data, compiled)) << TestSupport::LogAsText();
        // Both keys once the event is on screen (the report counts the onsets as the run goes).
        RunDriver driver;
        driver.FocusPresentation();
        // Both keys are sent once the report counts at least one onset. F is sent first and is not
        // accepted, so it must be ignored; J then ends the event.
        driver.Then(
            0,
            [] {
                wxUIActionSimulator().Char('f');
                wxUIActionSimulator().Char('j');
            },
            [&] { return compiled.GetLastReport().onsets >= 1; });
        driver.Begin();
        ASSERT_TRUE(compiled.Run(false, false)) << TestSupport::LogAsText();
        driver.Stop();
        const std::vector<Fixture::Row> rows = Fixture::ReadRows(data);
        // One block of one trial of one event gives one data row.
        ASSERT_EQ(rows.size(), 1u) << TestSupport::LogAsText();
        EXPECT_EQ(Fixture::Column(rows, "Response"), "J");
        EXPECT_EQ(Fixture::Column(rows, "Correctness"), "C");
    }

    // Written with F correct but not accepted (by an older version or by hand).
    probe->LinkCorrectResponse(ElementType::Event, -1, f);
    ASSERT_TRUE(x.OnSaveDocument(document)) << TestSupport::LogAsText();
    // The log is cleared, so the warning looked for comes from this opening only.
    TestSupport::ClearLog();
    VTExperiment repaired;
    ASSERT_TRUE(repaired.OnOpenDocument(document)) << TestSupport::LogAsText();
    EXPECT_TRUE(TestSupport::LogContains(
        wxString::Format("The event \"Probe\" (id %u) had the response \"F\" among its correct responses but does not "
                         "accept it; it is no longer a correct response.",
                         unsigned(probe->GetID())),
        wxLOG_Warning))
        << TestSupport::LogAsText();
    // The event is found by the same ID after the round trip.
    auto* opened = dynamic_cast<VTEvent*>(repaired.LookupElementByTypeAndID(ElementType::Event, probe->GetID()));
    ASSERT_NE(opened, nullptr);
    // F is dropped on opening, so J is the only correct response left.
    EXPECT_EQ(opened->GetCorrectResponseRows()[0].chosenResponseIDs, std::vector<std::uint32_t>{j->GetID()});
}
