// The event editor with the real event-type plug-ins, driven through real windows:
// every type created and edited (a test each), type switching, file and list modes, the remembered
// file filter, the Input tab's end options and time limits, and the preview through
// the runtime with everything restored afterwards.

#include "EventEditorFixture.h"
#include "KeyboardDriver.h"
#include "WindowLayout.h"

namespace {

struct EventTypeCase
{
    const char* type;  // the test's name
    int plugInID;
    const char* name;
    bool file;
    const char* text;
    bool loads;  // the type can present the picture chosen
};

void PrintTo(const EventTypeCase& c, std::ostream* os) { *os << c.type; }

// One test each, so that every type's round trip is timed and reported on its own.
class EventOfEachType : public EventEditor, public ::testing::WithParamInterface<EventTypeCase>
{};

}  // namespace

TEST_P(EventOfEachType, IsCreatedThenEdited)
{
    // Only the file's existence matters to the dialog; its base name also becomes the event's name
    // when the case gives no name.
    const wxString picture = wxFileName(folder, "face.png").GetFullPath();
    WriteFile(picture);
    const EventTypeCase& c = GetParam();
    // The log is cleared here so that the check at the end of the test sees only what creating and
    // editing this one event wrote.
    TestSupport::ClearLog();
    // Creation does not hand the new event back, so it is found later as the one pointer missing
    // from this snapshot.
    const std::vector<VTEvent*> before = Events();
    EventEditorHook hook([&](VTEditEventDlg& d) {
        SCOPED_TRACE("creating");
        ShowTab(d, 0);
        // TypeIndex gives a negative index when no page exists for the plug-in ID, and the
        // assertion stops the case before a wrong entry is picked.
        const int index = TypeIndex(d, c.plugInID);
        ASSERT_GE(index, 0) << "no page for the type";
        Pick(ChoiceOf(d, "ID_MN_EVENT_TYPE"), index);
        // The page's stand-in runtime environment, made by the experiment.
        ASSERT_NE(d.ActivePlugInInfo().page, nullptr);
        EXPECT_NE(d.ActivePlugInInfo().page->GetDummyDREPointer(), nullptr);
        EXPECT_EQ(d.GetCurrentPlugInIndex(), index);
        if (*c.name) EditorDriver::Enter(d, "text_name", c.name);
        if (c.file) {
            PressSelectFile(d);
            EXPECT_EQ(OnActivePanel<wxStaticText>(d, "label_stim_file")->GetLabel(),
                      c.loads ? "face.png" : "(no file chosen)");
        }
        if (*c.text) TypeOnPanel(d, "text_stimulus", c.text);
        // Only the rapid type (341) has a word-duration field; its value is checked after OK under
        // the plug-in setting "word_duration_ms".
        if (c.plugInID == 341) TypeOnPanel(d, "text_word_duration", "120");
        EditorDriver::Click(d, "wxID_OK");
    });
    // The picture is offered under "All Files" where the type's own filter would hide it.
    if (c.file) hook.files.push_back(FileTo(picture, c.loads ? 0 : 1));
    // Passing true opens the editor on a new event; the hook runs while the modal dialog is up,
    // and Launch returns true only when it closed with OK.
    ASSERT_TRUE(Launch(true, hook)) << TestSupport::LogAsText();
    VTEvent* event = nullptr;
    // If several pointers were new, the last would win; the size check below makes sure exactly
    // one event was added.
    for (VTEvent* e : Events())
        if (std::find(before.begin(), before.end(), e) == before.end()) event = e;
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(Events().size(), before.size() + 1);
    EXPECT_EQ(event->GetPlugInID(), c.plugInID);
    // A chosen file names an event that has no name yet.
    EXPECT_EQ(event->GetName(), *c.name ? wxString(c.name) : wxString("face"));
    if (c.file) {
        ASSERT_EQ(event->GetNumberOfUsedStimFiles(), 1u);
        EXPECT_EQ(event->GetStimFiles()[0], picture);
    }
    // The file types give an empty text, so this also checks that no stimulus text is stored for
    // them.
    EXPECT_EQ(event->GetStimulusText(), c.text);
    if (c.plugInID == 341) {
        EXPECT_EQ(event->GetPlugInSettings()["word_duration_ms"], "120");
    }

    // Opened again, the editor shows what was stored; a change is written back.
    SelectRowOf(event);
    EventEditorHook edit([&](VTEditEventDlg& d) {
        SCOPED_TRACE("editing");
        ShowTab(d, 0);
        // The editor reopens on the page of the stored type, not on whichever page was used last.
        EXPECT_EQ(d.GetCurrentPlugInIndex(), TypeIndex(d, c.plugInID));
        if (*c.text) {
            EXPECT_EQ(OnActivePanel<wxTextCtrl>(d, "text_stimulus")->GetValue(), c.text);
            // The appended " again" is what the stored text must read after this OK, proving the
            // edit is written back.
            TypeOnPanel(d, "text_stimulus", wxString(c.text) + " again");
        }
        if (c.file) {
            EXPECT_EQ(OnActivePanel<wxStaticText>(d, "label_stim_file")->GetLabel(),
                      c.loads ? "face.png" : "(no file chosen)");
        }
        if (c.plugInID == 341) {
            EXPECT_EQ(OnActivePanel<wxTextCtrl>(d, "text_word_duration")->GetValue(), "120");
        }
        // Tab 1 holds the record check box, which a new event has checked, so one click turns
        // recording off, as RecordsResponses shows after OK.
        ShowTab(d, 1);
        EditorDriver::Click(d, "check_record");
        EditorDriver::Click(d, "wxID_OK");
    });
    // Passing false edits the selected row instead of creating an event.
    ASSERT_TRUE(Launch(false, edit)) << TestSupport::LogAsText();
    EXPECT_FALSE(event->RecordsResponses());
    if (*c.text) {
        EXPECT_EQ(event->GetStimulusText(), wxString(c.text) + " again");
    }
    if (c.file) {
        // Reopening and confirming must not add a second copy of the chosen file.
        EXPECT_EQ(event->GetNumberOfUsedStimFiles(), 1u);
    }
    // A file the type cannot present is kept, and said so each time it is loaded.
    const std::string log = TestSupport::LogAsText();
    // Types that present the picture log nothing at all; Tone and Clip keep the png but log the
    // load failure, once when chosen and again when reopened.
    if (c.loads) {
        EXPECT_TRUE(log.empty()) << log;
    } else {
        EXPECT_NE(log.find("Failed to load a stimulus file."), std::string::npos) << log;
    }
}

// Picture, Word, Reading and Rapid can present the picture, Tone and Clip cannot; the name
// generator uses the type field, so the cases report as IsCreatedThenEdited/Picture and so on, and
// "one\\two" holds a single backslash.
INSTANTIATE_TEST_SUITE_P(EventEditor, EventOfEachType,
                         ::testing::Values(EventTypeCase{"Picture", 300, "", true, "", true},
                                           EventTypeCase{"Tone", 311, "Tone", true, "", false},
                                           EventTypeCase{"Clip", 320, "Clip", true, "", false},
                                           EventTypeCase{"Word", 330, "Word", false, "hello world", true},
                                           EventTypeCase{"Reading", 340, "Reading", false, "one\\two", true},
                                           EventTypeCase{"Rapid", 341, "Rapid", false, "a b c", true}),
                         [](const ::testing::TestParamInfo<EventTypeCase>& info) { return info.param.type; });

TEST_F(EventEditor, SwitchingTheTypeKeepsEachTypesSettingsAndOnlyTheChosenOneIsWritten)
{
    // The event starts as the Word type (330) with its own text, so the later checks can tell the
    // two pages' fields apart.
    VTEvent* event = AddEvent("Sentence", 330);
    event->SetStimulusText("plain words");
    EventEditorHook hook([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        wxChoice* types = ChoiceOf(d, "ID_MN_EVENT_TYPE");
        // Switching to Reading (340) and typing there must not touch the Word page's fields.
        Pick(types, TypeIndex(d, 340));
        TypeOnPanel(d, "text_stimulus", "read\\me");
        TypeOnPanel(d, "text_segment_character", "|");
        // Back on Word, the text typed before the switch is still shown, so each page keeps its
        // own values while the dialog is open.
        Pick(types, TypeIndex(d, 330));
        EXPECT_EQ(OnActivePanel<wxTextCtrl>(d, "text_stimulus")->GetValue(), "plain words");
        Pick(types, TypeIndex(d, 340));
        EXPECT_EQ(OnActivePanel<wxTextCtrl>(d, "text_stimulus")->GetValue(), "read\\me");
        EXPECT_EQ(OnActivePanel<wxTextCtrl>(d, "text_segment_character")->GetValue(), "|");
        // The stored event is untouched until OK.
        EXPECT_EQ(event->GetPlugInID(), 330);
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, hook)) << TestSupport::LogAsText();
    // After OK only the page that was active is written: the ID, text and segment character all
    // come from Reading, and the Word text is replaced.
    EXPECT_EQ(event->GetPlugInID(), 340);
    EXPECT_EQ(event->GetStimulusText(), "read\\me");
    EXPECT_EQ(event->GetPlugInSettings()["segment_character"], "|");
}

TEST_F(EventEditor, AnEventTakesItsStimulusFromAFileOrFromAListOfItsKind)
{
    const wxString picture = wxFileName(folder, "house.png").GetFullPath();
    WriteFile(picture);
    // Two picture lists and one list of type 311 let the test check that a picture event is
    // offered only the two picture lists.
    VTStimList* faces = AddList("Faces", 300);
    VTStimList* houses = AddList("Houses", 300);
    AddList("Sounds", 311);
    VTEvent* event = AddEvent("Picture", 300);
    // Having a file already, the event opens in file mode, selection 0.
    event->AddStimFile(picture);
    EventEditorHook toList([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        wxChoice* mode = OnActivePanel<wxChoice>(d, "ID_MN_USE_LIST_OR_FILE");
        wxChoice* lists = OnActivePanel<wxChoice>(d, "ID_MN_SELECT_LIST");
        ASSERT_TRUE(mode && lists);
        EXPECT_EQ(mode->GetSelection(), 0);
        EXPECT_TRUE(OnActivePanel<wxWindow>(d, "ID_BT_SELECT_FILE")->IsShown());
        EXPECT_FALSE(lists->IsShown());
        // Only the lists of the event's kind are offered.
        ASSERT_EQ(lists->GetCount(), 2u);
        EXPECT_EQ(lists->GetString(0), "Faces");
        // Selection 1 is list mode; it shows the list menu and hides the file button.
        Pick(mode, 1);
        EXPECT_TRUE(lists->IsShown());
        EXPECT_FALSE(OnActivePanel<wxWindow>(d, "ID_BT_SELECT_FILE")->IsShown());
        // Index 1 of the filtered menu is "Houses", since "Faces" is first and the tone list is
        // absent.
        Pick(lists, 1);
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, toList)) << TestSupport::LogAsText();
    EXPECT_EQ(event->GetStimListID(), int(houses->GetID()));
    EXPECT_EQ(event->GetNumberOfUsedStimFiles(), 0u) << "a list event keeps no files of its own";

    EventEditorHook toFile([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        wxChoice* mode = OnActivePanel<wxChoice>(d, "ID_MN_USE_LIST_OR_FILE");
        // Reopened, the editor shows list mode and the list chosen before.
        EXPECT_EQ(mode->GetSelection(), 1);
        EXPECT_EQ(OnActivePanel<wxChoice>(d, "ID_MN_SELECT_LIST")->GetSelection(), 1);
        Pick(mode, 0);
        PressSelectFile(d);
        EditorDriver::Click(d, "wxID_OK");
    });
    // The queued dialog answer picks the picture under filter 0.
    toFile.files.push_back(FileTo(picture, 0));
    ASSERT_TRUE(Launch(false, toFile)) << TestSupport::LogAsText();
    // Choosing file mode and a file drops the link to the list.
    EXPECT_FALSE(event->IsListEvent());
    ASSERT_EQ(event->GetNumberOfUsedStimFiles(), 1u);
    (void)faces;

    // Rapid serial presentation also offers the reading lists.
    AddList("Passages", 340);
    // The rapid type (341) is offered both the 340 list and its own 341 list, two entries in all.
    AddList("Words", 341);
    VTEvent* rapid = AddEvent("Rapid", 341);
    EventEditorHook rsvp([&](VTEditEventDlg& d) {
        wxChoice* lists = OnActivePanel<wxChoice>(d, "ID_MN_SELECT_LIST");
        ASSERT_NE(lists, nullptr);
        EXPECT_EQ(lists->GetCount(), 2u);
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    // Cancel makes Launch return false, and the event keeps its type.
    EXPECT_FALSE(Launch(false, rsvp));
    EXPECT_EQ(rapid->GetPlugInID(), 341);
}

TEST_F(EventEditor, TheFileFilterChosenLastIsOfferedAgainAfterTheConfigurationIsReloaded)
{
    const wxString picture = wxFileName(folder, "tree.png").GetFullPath();
    WriteFile(picture);
    AddEvent("Tree", 300);
    wxString wildcard;
    VTPlugIn::GetSdkBaseEventPtr(300)->GetString(101, wildcard);
    // The wildcard alternates descriptions and patterns, so "A|*.a|B|*.b" gives four tokens and
    // tokens[2] is the second filter's description "B".
    const wxArrayString tokens = wxSplit(wildcard, '|', '\0');
    ASSERT_GE(tokens.size(), 4u) << "the picture type offers at least two filters";

    EventEditorHook first([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        PressSelectFile(d);
        PressSelectFile(d);  // cancelled: nothing changes
        EditorDriver::Click(d, "wxID_OK");
    });
    // The first dialog picks the file under filter 1; the second is answered with an empty path,
    // which the test treats as a cancel.
    first.files.push_back(FileTo(picture, 1));
    first.files.push_back(FileTo(wxString(), 0));
    ASSERT_TRUE(Launch(false, first)) << TestSupport::LogAsText();
    ASSERT_EQ(first.answered.size(), 2u);
    // No choice is stored yet, so the first dialog opens on filter 0 with the type's wildcard.
    EXPECT_EQ(first.answered[0].filterShown, 0);
    EXPECT_EQ(first.answered[0].wildcard, wildcard);
    // The second dialog opens on filter 1, the one used for the file picked just before.
    EXPECT_EQ(first.answered[1].filterShown, 1);
    EXPECT_EQ(EventAt(0)->GetStimFiles().at(0), picture);

    // The configuration is read again from its file.
    delete wxConfigBase::Set(new wxFileConfig("t", "t", configPath, wxString(), wxCONFIG_USE_LOCAL_FILE));
    wxString key;
    VTPlugIn::GetSdkBaseEventPtr(300)->GetString(5001, key);
    // The configuration keeps the filter's description, not its index, under a key made from the
    // type's string.
    EXPECT_EQ(wxConfigBase::Get()->Read("/EventEditDialog/" + key + "/DefaultStimFileFilter"), tokens[2]);
    // GetLastExtIndex maps the stored description back to an index by finding it in the wildcard,
    // giving 1 for tokens[2].
    EXPECT_EQ(VTEventPlugInPage::GetLastExtIndex(key, wildcard), 1);
    EventEditorHook second([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        PressSelectFile(d);
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    // The empty answer cancels the dialog; only the filter it opened on is checked.
    second.files.push_back(FileTo(wxString(), 0));
    EXPECT_FALSE(Launch(false, second));
    ASSERT_EQ(second.answered.size(), 1u);
    // After the reload the dialog still opens on filter 1, so the choice survived through the
    // file-backed configuration.
    EXPECT_EQ(second.answered[0].filterShown, 1);

    // A stored description the wildcard does not hold, and an empty one, give the first filter.
    VTEventPlugInPage::SetLastExtIndex(key, wildcard, 99);
    EXPECT_EQ(VTEventPlugInPage::GetLastExtIndex(key, wildcard), 0);
    wxConfigBase::Get()->Write("/EventEditDialog/" + key + "/DefaultStimFileFilter", "Nothing of this");
    EXPECT_EQ(VTEventPlugInPage::GetLastExtIndex(key, wildcard), 0);
}

TEST_F(EventEditor, TheEndOptionsExcludeEachOtherAndTheLastIsKept)
{
    VTEvent* event = AddEvent("Prompt", 330);
    // The event starts with any response and the time limit checked, as the first checks in the
    // hook show.
    event->AcceptEndEventSettings(false, true, false, true);
    EventEditorHook hook([&](VTEditEventDlg& d) {
        ShowTab(d, 1);
        auto* timeLimit = dynamic_cast<wxCheckBox*>(EditorDriver::Find(d, "check_time_limit"));
        // While a response option is on, the time limit is worded as an alternative ending.
        EXPECT_EQ(timeLimit->GetLabel(), "...or a time limit, whichever happens first. The time limit is:");
        // The two response options exclude each other, but the time limit stays alongside either.
        EditorDriver::Click(d, "check_correct_response");
        EXPECT_FALSE(Checked(d, "check_any_response"));
        EXPECT_TRUE(Checked(d, "check_time_limit"));
        // Ending immediately clears every other option and hides or disables the fixed-limit
        // field.
        EditorDriver::Click(d, "check_immediately");
        EXPECT_FALSE(Checked(d, "check_correct_response"));
        EXPECT_FALSE(Checked(d, "check_time_limit"));
        EXPECT_FALSE(EditorDriver::ShownAndEnabled(d, "text_limit_fixed"));
        // The last one stays, with the message.
        EditorDriver::Click(d, "check_immediately");
        EXPECT_TRUE(Checked(d, "check_immediately"));
        // The time limit alone clears immediately and is reworded as the only ending.
        EditorDriver::Click(d, "check_time_limit");
        EXPECT_FALSE(Checked(d, "check_immediately"));
        EXPECT_EQ(timeLimit->GetLabel(), "Only after a time limit. The time limit is:");
        EXPECT_TRUE(EditorDriver::ShownAndEnabled(d, "text_limit_fixed"));
        EditorDriver::Click(d, "check_delay_fb_actions");
        // The end flags and the delay reach the event being edited at once.
        EXPECT_TRUE(d.WorkingEvent().DelaysFeedbackUntilTimeLimit());
        EXPECT_TRUE(d.WorkingEvent().GetEndEventOption(EndEventOption::TimeLimit));
        // The reset-timer option starts on, so this click stores it off, as ResetsReactionTimer
        // shows after OK.
        EditorDriver::Click(d, "check_reset_timer");
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, hook)) << TestSupport::LogAsText();
    // The messages come only from the attempt to uncheck the last ending option.
    ASSERT_EQ(hook.messages.size(), 1u);
    EXPECT_EQ(hook.messages[0], "At least one event ending option must be selected.");
    EXPECT_FALSE(event->EndsImmediately());
    EXPECT_TRUE(event->GetEndEventOption(EndEventOption::TimeLimit));
    EXPECT_FALSE(event->GetEndEventOption(EndEventOption::AnyResponse));
    EXPECT_TRUE(event->DelaysFeedbackUntilTimeLimit());
    EXPECT_FALSE(event->ResetsReactionTimer());
}

TEST_F(EventEditor, ATimeLimitIsFixedOrTakenFromATrialVariable)
{
    // A trial variable of the time-limit kind is what the variable menu is expected to list, as
    // its single entry "Limit".
    auto* variable = new VTTrialVariable(experiment.get());
    variable->SetName("Limit");
    variable->SetVariableType(VariableType::TimeLimit);
    experiment->GetElementsOfType(ElementType::TrialVariable).AddElement(variable, -1);
    VTEvent* event = AddEvent("Timed", 330);
    // Only the time limit ends the event, so the fixed-limit field is in use from the start.
    event->AcceptEndEventSettings(false, false, false, true);

    // A limit that is no number refuses OK, naming the field; the dialog stays open.
    EventEditorHook fixed([&](VTEditEventDlg& d) {
        ShowTab(d, 1);
        // "12x" and "-5" are both refused, each with one message while the dialog stays modal,
        // which makes the two messages counted after.
        EditorDriver::Enter(d, "text_limit_fixed", "12x");
        EditorDriver::Click(d, "wxID_OK");
        EXPECT_TRUE(d.IsModal());
        EditorDriver::Enter(d, "text_limit_fixed", "-5");
        EditorDriver::Click(d, "wxID_OK");
        EXPECT_TRUE(d.IsModal());
        EditorDriver::Enter(d, "text_limit_fixed", "750");
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, fixed)) << TestSupport::LogAsText();
    ASSERT_EQ(fixed.messages.size(), 2u);
    // The message names the field and echoes the rejected text.
    EXPECT_TRUE(fixed.messages[0].Contains("fixed time limit")) << fixed.messages[0];
    EXPECT_TRUE(fixed.messages[0].Contains("12x"));
    EXPECT_EQ(event->GetTimeLimitMs_OrNegativeOne(), 750);

    EventEditorHook variableLimit([&](VTEditEventDlg& d) {
        ShowTab(d, 1);
        // Selection 1 of the time-limit menu takes the limit from a trial variable.
        Pick(ChoiceOf(d, "choice_time_limit"), 1);
        wxChoice* variables = ChoiceOf(d, "choice_limit_variable");
        ASSERT_EQ(variables->GetCount(), 1u);
        EXPECT_EQ(variables->GetString(0), "Limit");
        EXPECT_TRUE(EditorDriver::ShownAndEnabled(d, "choice_limit_variable"));
        Pick(variables, 0);
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, variableLimit)) << TestSupport::LogAsText();
    EXPECT_EQ(event->GetTimeLimitVariableID(), int(variable->GetID()));

    EventEditorHook reopened([&](VTEditEventDlg& d) {
        // Reopened, the editor shows the variable mode and the variable chosen before, without
        // moving to the tab first.
        EXPECT_EQ(ChoiceOf(d, "choice_time_limit")->GetSelection(), 1);
        EXPECT_EQ(ChoiceOf(d, "choice_limit_variable")->GetSelection(), 0);
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, reopened));

    // Without a time-limit variable the variable limit becomes a fixed one, saying so.
    experiment->DeleteElementAndItsLinks(variable);
    EventEditorHook none([&](VTEditEventDlg& d) {
        ShowTab(d, 1);
        wxChoice* variables = ChoiceOf(d, "choice_limit_variable");
        // With no variable of the kind, the menu holds one disabled placeholder entry.
        EXPECT_EQ(variables->GetString(0), "(No time limit trial variable created yet)");
        EXPECT_FALSE(variables->IsEnabled());
        // Choosing the variable mode with nothing to choose makes OK fall back to a fixed limit
        // and answer one message.
        Pick(ChoiceOf(d, "choice_time_limit"), 1);
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, none)) << TestSupport::LogAsText();
    ASSERT_EQ(none.messages.size(), 1u);
    EXPECT_TRUE(none.messages[0].StartsWith("You have selected a variable time limit."));
    bool b[7];
    int kind = -99, ms = -99, variableID = -99;
    // The seven flags are filled but not examined; the check is on the limit kind, the
    // milliseconds and the variable ID.
    event->GetCopiedInputSettingsForEditor(b[0], b[1], b[2], b[3], b[4], b[5], b[6], kind, ms, variableID);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(variableID, -1);
    // Kind 0 is the fixed limit, the variable ID is cleared to -1, and the milliseconds keep the
    // 750 stored earlier.
    EXPECT_EQ(ms, 750);
}

TEST_F(EventEditor, ThePreviewRunsTheEventAndLeavesTheExperimentAsItWas)
{
    // A selected block outside the preview lets the test see that the preview leaves the selection
    // and the run options as it found them.
    auto* kept = new VTBlock(experiment.get());
    kept->SetName("Kept");
    kept->SetSelected(true);
    experiment->GetElementsOfType(ElementType::Block).AddElement(kept, -1);
    VTEvent* event = AddEvent("Shown", 330);
    event->SetStimulusText("Preview me");
    event->AcceptEndEventSettings(false, false, false, true);
    // The 250 ms limit lets the previewed event end by itself, so the preview can run to its end
    // without input.
    event->AcceptInputSettingsForEditor(true, true, 0, 250, -1);
    // The file is never written, so previewing this event has to fail with a reason.
    const wxString missing = wxFileName(folder, "gone.png").GetFullPath();
    VTEvent* broken = AddEvent("Broken", 300);
    broken->AddStimFile(missing);
    // The experiment starts unmodified and minimally locked, the state every restoration check
    // compares against.
    experiment->Modify(false);
    experiment->SetLockStateMinimal_forUseInPreview(true);

    // Element counts per type show whether the preview left any element it made behind.
    const auto sizes = [&] {
        std::vector<std::size_t> n;
        for (VTElementType type = 0; type < ElementType::Count; ++type)
            n.push_back(experiment->GetElementsOfType(type).Size());
        return n;
    };
    const std::vector<std::size_t> before = sizes();
    // The same checks run after each of the three previews, each under its own trace.
    const auto expectRestored = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(sizes(), before);
        EXPECT_FALSE(experiment->IsModified());
        EXPECT_TRUE(experiment->m_LockStateMinimal);
        EXPECT_TRUE(kept->IsSelected());
        EXPECT_FALSE(experiment->GetRunOptions().IsRunningSelectedBlocksOnly());
    };

    SelectRowOf(event);
    bool ranToItsEnd = false;
    wxString previewProblem = "not run";
    EventEditorHook run([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        // The preview presents what is typed on the page, while Cancel later keeps the stored
        // text.
        TypeOnPanel(d, "text_stimulus", "Typed just now");
        // The preview shows the presentation window while the run lasts.
        ClickOnPanel(d, "ID_BT_PREVIEW");
        previewProblem = d.ActivePlugInInfo().page->GetLastPreviewProblem();
        ranToItsEnd = d.ActivePlugInInfo().page->GetLastPreviewRanToItsEnd();
        // Once the preview click has returned, the presentation window is hidden again.
        EXPECT_FALSE(VantrelSDK::GetPresenter()->IsVisible());
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, run));
    EXPECT_TRUE(ranToItsEnd) << "the event was presented until its time limit ended it";
    EXPECT_EQ(previewProblem, "");
    expectRestored("after a preview that ran");
    EXPECT_EQ(event->GetStimulusText(), "Preview me") << "Cancel keeps the stored event";

    // A stimulus that cannot be presented: nothing is shown, the reason is given,
    // and the experiment is restored all the same.
    SelectRowOf(broken);
    TestSupport::ClearLog();
    EventEditorHook failing([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        ClickOnPanel(d, "ID_BT_PREVIEW");
        previewProblem = d.ActivePlugInInfo().page->GetLastPreviewProblem();
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, failing));
    // The failure reason names the missing file and says it does not exist.
    EXPECT_TRUE(previewProblem.Contains("gone.png")) << previewProblem;
    EXPECT_TRUE(previewProblem.Contains("does not exist")) << previewProblem;
    // The failure is also written to the log.
    EXPECT_NE(TestSupport::LogAsText().find("The preview could not run"), std::string::npos);
    expectRestored("after a preview that failed");

    // A locked experiment shows its pages read-only; a plug-in that asks the page for a
    // preview there gets one, and the experiment keeps nothing of it.
    experiment->SetLocked(true, "A task from the cloud");
    SelectRowOf(event);
    TestSupport::ClearLog();
    EventEditorHook locked([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        // The page of a locked experiment is read-only, so the preview is asked of the page
        // directly; it returns true.
        EXPECT_TRUE(d.ActivePlugInInfo().page->ProcessPreviewEvent(false));
        ranToItsEnd = d.ActivePlugInInfo().page->GetLastPreviewRanToItsEnd();
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, locked));
    EXPECT_TRUE(ranToItsEnd);
    expectRestored("after a preview of a locked experiment");
    wxString reason;
    // The preview leaves the lock in place.
    EXPECT_TRUE(experiment->IsLocked(reason));
    EXPECT_TRUE(TestSupport::LogAsText().empty()) << TestSupport::LogAsText();
}

TEST_F(EventEditor, AnEventWhoseTypeIsNotLoadedOpensWithoutATypeAndIsNotSavedUntilOneIsChosen)
{
    // No loaded plug-in has ID 999, so the event has no page to open on.
    VTEvent* event = AddEvent("Orphan", 999);
    EventEditorHook hook([&](VTEditEventDlg& d) {
        EXPECT_EQ(ChoiceOf(d, "ID_MN_EVENT_TYPE")->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(d.ActivePlugInInfo().page, nullptr);
        EXPECT_EQ(d.ActivePlugInInfo().instance, nullptr);
        ShowTab(d, 1);
        // OK is refused while no type is chosen; the dialog stays modal and the refusal goes to
        // the log.
        EditorDriver::Click(d, "check_immediately");
        EditorDriver::Click(d, "wxID_OK");
        EXPECT_TRUE(d.IsModal());
        EXPECT_NE(TestSupport::LogAsText().find("Invalid selection for event type."), std::string::npos);
        ShowTab(d, 0);
        Pick(ChoiceOf(d, "ID_MN_EVENT_TYPE"), TypeIndex(d, 330));
        TypeOnPanel(d, "text_stimulus", "found a home");
        EditorDriver::Click(d, "wxID_OK");
    });
    ASSERT_TRUE(Launch(false, hook));
    EXPECT_EQ(event->GetPlugInID(), 330);
    EXPECT_EQ(event->GetStimulusText(), "found a home");
    // The ending chosen before the refused OK is kept through the later OK.
    EXPECT_TRUE(event->EndsImmediately());
}

// Every text, button, check box and spin control of every tab shows whole, also
// when the editor is opened a second time.
TEST_F(EventEditor, EveryTabShowsItsControlsWhole)
{
    AddEvent("First", 330);
    AddResponse("Left");
    // The whole check is repeated on a second opening of the editor.
    for (int opening = 0; opening < 2; ++opening) {
        std::vector<std::string> faults(5);
        EventEditorHook look([&](VTEditEventDlg& d) {
            for (int tab = 0; tab < 5; ++tab) {
                ShowTab(d, tab);
                // CutOffControls returns text naming the cut-off controls, so an empty string per
                // tab means every control shows whole.
                faults[size_t(tab)] = TestSupport::CutOffControls(&d).utf8_string();
            }
            EditorDriver::Click(d, "wxID_CANCEL");
        });
        EXPECT_FALSE(Launch(false, look));
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_EQ(faults[size_t(tab)], "") << "tab " << tab << ", opening " << opening;
    }
}

TEST_F(EventEditor, TheTabOpenAtOkIsTheTabTheNextEditorOpensOn)
{
    AddEvent("First", 330);
    // Two different tabs, 3 then 1, so a tab left over from the first round cannot pass the
    // second.
    for (int tab : {3, 1}) {
        EventEditorHook confirm([&](VTEditEventDlg& d) {
            ShowTab(d, tab);
            EditorDriver::Click(d, "wxID_OK");
        });
        ASSERT_TRUE(Launch(false, confirm));
        int opened = -1;
        EventEditorHook look([&](VTEditEventDlg& d) {
            // The selection is read before ShowTab moves it.
            opened = dynamic_cast<wxNotebook*>(EditorDriver::Find(d, "notebook"))->GetSelection();
            ShowTab(d, 0);  // Cancel does not move it
            EditorDriver::Click(d, "wxID_CANCEL");
        });
        EXPECT_FALSE(Launch(false, look));
        EXPECT_EQ(opened, tab);
    }
}

TEST_F(EventEditor, ASoundIsPreviewedBehindABlankBackdropAndLeavesNothingBehind)
{
    const wxString tone = wxFileName(folder, "tone.wav").GetFullPath();
    ASSERT_TRUE(MediaTest::MakeTone(tone, 200, "wav"));
    VTEvent* event = AddEvent("Tone", 311);
    event->AddStimFile(tone);
    event->AcceptEndEventSettings(false, false, false, true);
    // The 400 ms time limit ends the preview without input.
    event->AcceptInputSettingsForEditor(true, true, 0, 400, -1);
    // The experiment is marked unmodified so that the check after the preview can show the preview
    // changed nothing.
    experiment->Modify(false);
    const std::size_t trials = experiment->GetElementsOfType(ElementType::Trial).Size();
    const std::size_t events = experiment->GetElementsOfType(ElementType::Event).Size();
    // The sink is cleared so that exactly one record means the preview played the tone once.
    MediaTest::ClearSinkRecords();
    bool ranToItsEnd = false;
    EventEditorHook run([&](VTEditEventDlg& d) {
        ShowTab(d, 0);
        // The page labels the chosen file by its name only.
        EXPECT_EQ(OnActivePanel<wxStaticText>(d, "label_stim_file")->GetLabel(), "tone.wav");
        ClickOnPanel(d, "ID_BT_PREVIEW");
        ranToItsEnd = d.ActivePlugInInfo().page->GetLastPreviewRanToItsEnd();
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, run));
    EXPECT_TRUE(ranToItsEnd) << TestSupport::LogAsText();
    EXPECT_EQ(MediaTest::SinkRecords().size(), 1u) << "the tone was played";
    // The trial and event counts match, so the preview kept no element it made.
    EXPECT_EQ(experiment->GetElementsOfType(ElementType::Trial).Size(), trials);
    EXPECT_EQ(experiment->GetElementsOfType(ElementType::Event).Size(), events);
    EXPECT_FALSE(experiment->IsModified());
}

// Tab walks every tab of the event editor and stops only at controls that do
// something: not at the heading's panels, nor at the feedback page's pictures and notes.
// The accepted responses, one untitled column, show no header row.
TEST_F(EventEditor, TabStopsOnlyAtControlsThatDoSomething)
{
    AddEvent("First", 330);
    AddResponse("Left");
    std::vector<std::string> idle(5);
    bool acceptedHeader = true;
    EventEditorHook look([&](VTEditEventDlg& d) {
        auto* book = dynamic_cast<wxNotebook*>(EditorDriver::Find(d, "notebook"));
        ASSERT_NE(book, nullptr);
        auto* accepted = dynamic_cast<wxListCtrl*>(EditorDriver::Find(d, "checklist_accepted_responses"));
        ASSERT_NE(accepted, nullptr);
        // The flag is read once, since the list control is the same on every tab.
        acceptedHeader = !accepted->HasFlag(wxLC_NO_HEADER);
        for (int tab = 0; tab < 5; ++tab) {
            ShowTab(d, tab);
            // Focus starts on the notebook so the walk covers the controls of the tab just shown.
            ASSERT_TRUE(Keyboard::Focus(book));
            // IdleStops returns text naming the tab stops that do nothing, so an empty string per
            // tab passes.
            idle[size_t(tab)] = Keyboard::IdleStops(Keyboard::TabStops()).utf8_string();
        }
        EditorDriver::Click(d, "wxID_CANCEL");
    });
    EXPECT_FALSE(Launch(false, look));
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(idle[size_t(tab)], "") << "tab " << tab;
    EXPECT_FALSE(acceptedHeader) << "the accepted responses show an empty header row";
}
