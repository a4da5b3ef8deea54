// The trial-subset and collection-function sheets, shown window-modally with a real
// experiment's tags: what the controls show for the value handed in, what OK hands
// back, and that Cancel hands back nothing.

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>
#include <NonPersistentHelpers/VTElementsList.h>

#include "DialogQueue.h"
#include "SheetDialogCollectionExpression.h"
#include "SheetDialogConfigureTIBSubset.h"
#include "TestSupport.h"

using namespace Vantrel;

namespace {

// Looks up a control of the dialog by id and casts it to the expected wx type; a missing id or a
// control of another type gives null, so callers that dereference the result rely on the sheet
// having built that control.
template <class T>
T* Child(wxWindow& parent, int id)
{
    return dynamic_cast<T*>(parent.FindWindow(id));
}

// Picks an item as the user does: the choice changes and sends its event.
void Pick(wxChoice* choice, int item)
{
    // An ASSERT in a void helper ends only this helper, not the calling test, so a missing choice
    // fails the test while the caller goes on.
    ASSERT_NE(choice, nullptr);
    choice->SetSelection(item);
    // SetSelection alone sends no event, so the handler the sheet bound is reached only by
    // building the wxEVT_CHOICE event by hand, carrying the item in its int as a real pick does.
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(item);
    event.SetEventObject(choice);
    choice->ProcessWindowEvent(event);
}

// Each test gets a fresh experiment with one tag set, "Difficulty", holding easy and hard, and a
// shown frame that the sheets open over.
class RuleSheets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ClearLog();
        // The tag set is made on the heap and handed to the experiment's tag-set list, which is
        // where the sheets read the tags they offer.
        auto* set = new VTTagSet(&x);
        set->SetName("Difficulty");
        x.GetElementsOfType(ElementType::TagSet).AddElement(set, -1);
        // The order of adding fixes the order in the sheet's tag choice: easy is item 0 and hard
        // is item 1, which the tests pick and check by index.
        easy = set->AddTag("easy");
        hard = set->AddTag("hard");
        frame = new wxFrame(nullptr, wxID_ANY, "Rules");
        frame->Show();
    }
    // Destroying the frame also takes down the sheets each test makes with new on it as parent;
    // the tests never delete those sheets themselves.
    void TearDown() override { frame->Destroy(); }

    VTExperiment x;
    VTTag* easy = nullptr;
    VTTag* hard = nullptr;
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(RuleSheets, TheSubsetSheetShowsTheSubsetAndHandsBackWhatWasChosenOnOK)
{
    auto* sheet = new SheetDialogConfigureTIBSubset(frame, 10048, "Subset of Trials");
    using S = SheetDialogConfigureTIBSubset;
    TrialSubsetDescription given;
    given.rangeMode = TrialSubsetDescription::kLastTrials;
    // With a count of 0 the sheet shows its spin's own value, 10, rather than 0.
    given.count = 0;  // keeps the spin's own value
    int oks = 0;
    TrialSubsetDescription got;
    // The callback runs only on OK and reads the sheet's description right then, so got holds what
    // OK handed back.
    sheet->ReinitializeWithData(&x, given, [&] {
        ++oks;
        got = sheet->ConstRefToTrialSubsetDescription();
    });
    // The queued step works the sheet once it is on screen; the checks after ShowWindowModal rely
    // on that step having already closed it.
    DialogQueue dialogs;
    dialogs.Then([&](wxDialog& d) {
        EXPECT_TRUE(Child<wxRadioButton>(d, S::ID_LAST_TRIALS)->GetValue());
        EXPECT_EQ(Child<wxSpinCtrl>(d, S::ID_COUNT)->GetValue(), 10);
        EXPECT_FALSE(Child<wxChoice>(d, S::ID_TAG)->IsEnabled());
        EXPECT_EQ(Child<wxChoice>(d, S::ID_TAG)->GetString(1), hard->GetLongName_PrependsTagSetNameToTag());
        TestSupport::ClickWindow(Child<wxRadioButton>(d, S::ID_ALL_TRIALS));
        // A changed count turns "Only the last" on again.
        auto* spin = Child<wxSpinCtrl>(d, S::ID_COUNT);
        spin->SetValue(25);
        // SetValue on the spin sends no event, so the spin event is built by hand with position
        // 25; only that event turns "Only the last" back on after the click on All trials.
        wxSpinEvent spun(wxEVT_SPINCTRL, spin->GetId());
        spun.SetEventObject(spin);
        spun.SetPosition(25);
        spin->ProcessWindowEvent(spun);
        EXPECT_TRUE(Child<wxRadioButton>(d, S::ID_LAST_TRIALS)->GetValue());
        // Ticking "use tag" is what enables the tag choice, so the pick of item 1, hard, must come
        // after it.
        TestSupport::ClickWindow(Child<wxCheckBox>(d, S::ID_USE_TAG));
        EXPECT_TRUE(Child<wxChoice>(d, S::ID_TAG)->IsEnabled());
        Pick(Child<wxChoice>(d, S::ID_TAG), 1);
        TestSupport::ClickWindow(d.FindWindow(wxID_OK));
    });
    sheet->ShowWindowModal();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(got.rangeMode, TrialSubsetDescription::kLastTrials);
    EXPECT_EQ(got.count, 25);
    EXPECT_TRUE(got.useTag);
    EXPECT_EQ(got.tagId, int(hard->GetID()));

    // Cancel after changes: nothing handed back; the next opening starts from the caller's value.
    dialogs.Then([&](wxDialog& d) {
        EXPECT_TRUE(Child<wxCheckBox>(d, S::ID_USE_TAG)->GetValue());
        EXPECT_EQ(Child<wxChoice>(d, S::ID_TAG)->GetStringSelection(), hard->GetLongName_PrependsTagSetNameToTag());
        TestSupport::ClickWindow(Child<wxRadioButton>(d, S::ID_ALL_TRIALS));
        TestSupport::ClickWindow(d.FindWindow(wxID_CANCEL));
    });
    // Reopened from what OK handed back, so the step expects the tag box ticked and hard selected;
    // the new callback only counts, and oks must stay at 1 after Cancel.
    sheet->ReinitializeWithData(&x, got, [&] { ++oks; });
    sheet->ShowWindowModal();
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(sheet->GetReturnCode(), wxID_CANCEL);
    // Both openings together must leave nothing in the log.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
}

TEST_F(RuleSheets, TheSubsetSheetWithoutTagsOrWithAGoneTagSaysSo)
{
    using S = SheetDialogConfigureTIBSubset;
    VTExperiment bare;
    auto* sheet = new SheetDialogConfigureTIBSubset(frame, 10048, "Subset of Trials");
    TrialSubsetDescription gone;
    gone.useTag = true;
    // 4242 matches no tag of x, so reinitializing logs the mismatch at once, before any showing.
    gone.tagId = 4242;
    sheet->ReinitializeWithData(&x, gone, {});
    EXPECT_TRUE(TestSupport::LogContains("Tag from subset data does not match any known tag."));
    TestSupport::ClearLog();
    sheet->ReinitializeWithData(&bare, TrialSubsetDescription(), {});
    DialogQueue dialogs;
    dialogs.Then([&](wxDialog& d) {
        // Nothing to filter by: the box is not offered and a note says why.
        EXPECT_FALSE(Child<wxCheckBox>(d, S::ID_USE_TAG)->IsEnabled());
        EXPECT_TRUE(d.FindWindow(S::ID_NO_TAGS)->IsShownOnScreen());
        // The click goes to the disabled box anyway, to show that it neither ticks the box nor
        // reaches the empty tag list, where a selection would log an error.
        TestSupport::ClickWindow(Child<wxCheckBox>(d, S::ID_USE_TAG));
        EXPECT_FALSE(TestSupport::LogContains("Selection error on tag list.")) << TestSupport::LogAsText();
        EXPECT_FALSE(Child<wxCheckBox>(d, S::ID_USE_TAG)->GetValue());
        EXPECT_FALSE(Child<wxChoice>(d, S::ID_TAG)->IsEnabled());
        TestSupport::ClickWindow(d.FindWindow(wxID_OK));
    });
    sheet->ShowWindowModal();
    EXPECT_FALSE(sheet->ConstRefToTrialSubsetDescription().useTag);
}

TEST_F(RuleSheets, TheCollectionSheetHandsBackTheFunctionChosenOnOK)
{
    using S = SheetDialogCollectionExpression;
    auto* sheet = new SheetDialogCollectionExpression(frame, 10066, "Select Trial Collection Option");
    CollectionFunctionInfo got;
    int oks = 0;
    DialogQueue dialogs;
    // One case per opening: the context and starting value handed in, steps before OK (may be
    // empty), the expected function, negation and tag id, and a log line expected or null.
    struct Case
    {
        const char* title;
        int context;
        CollectionFunctionInfo given;
        std::function<void(wxDialog&)> work;
        int function;
        bool doesNotContain;
        // -1 is expected whenever no tag is chosen; 0 stands for hard's id, which is known only
        // once the fixture has run.
        int tagId;  // 0: the hard tag's
        const char* logged;
    };
    CollectionFunctionInfo removed;
    removed.function = CollectionFunctionInfo::kNumberCorrect;
    CollectionFunctionInfo contains;
    contains.function = CollectionFunctionInfo::kContainsTrialToo;
    const std::vector<Case> cases = {
        {"a removed function shows as full",
         4,
         removed,
         {},
         CollectionFunctionInfo::kIsFull,
         false,
         -1,
         "Experiment uses an option from Beta 5 that is now removed."},
        {"percentage of a tag (picking checks the tagged button)", 4, CollectionFunctionInfo(),
         [](wxDialog& d) {
             Pick(Child<wxChoice>(d, S::ID_TAG_FUNCTION), 1);
             Pick(Child<wxChoice>(d, S::ID_TAG), 1);
             EXPECT_TRUE(Child<wxRadioButton>(d, S::ID_TAGGED)->GetValue());
         },
         CollectionFunctionInfo::kPercentTagged, false, 0, nullptr},
        {"does not contain, in trial rules", 4, CollectionFunctionInfo(),
         [](wxDialog& d) { Pick(Child<wxChoice>(d, S::ID_CONTAINS), 1); }, CollectionFunctionInfo::kContainsTrial, true,
         -1, nullptr},
        {"contains, in trial criteria (clicking the current trial's text)", 3, CollectionFunctionInfo(),
         [](wxDialog& d) { TestSupport::ClickWindow(d.FindWindow(S::ID_CURRENT_TRIAL_TEXT)); },
         CollectionFunctionInfo::kContainsTrialToo, false, -1, nullptr},
        {"average reaction time", 2, CollectionFunctionInfo(),
         [](wxDialog& d) { TestSupport::ClickWindow(Child<wxRadioButton>(d, S::ID_AVERAGE_RT)); },
         CollectionFunctionInfo::kAverageRT, false, -1, nullptr},
        {"membership outside the trial contexts keeps its code", 1, contains,
         [](wxDialog& d) {
             // Here the membership button is shown selected but disabled, and OK hands back the
             // given function unchanged while the context is logged as corrupt.
             EXPECT_FALSE(Child<wxRadioButton>(d, S::ID_MEMBERSHIP)->IsEnabled());
             EXPECT_TRUE(Child<wxRadioButton>(d, S::ID_MEMBERSHIP)->GetValue());
         },
         CollectionFunctionInfo::kContainsTrialToo, false, -1, "Corrupt expression context."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Cleared per case, so a logged line belongs to the case that expects it.
        TestSupport::ClearLog();
        sheet->ReinitializeWithData(
            &x, c.given,
            [&] {
                ++oks;
                got = sheet->ConstRefToCollFunc();
            },
            c.context);
        // The step captures c by reference, which holds because it runs within this iteration's
        // ShowWindowModal.
        dialogs.Then([&](wxDialog& d) {
            if (c.work) c.work(d);
            TestSupport::ClickWindow(d.FindWindow(wxID_OK));
        });
        // Counting from before makes each case prove that exactly one OK callback ran.
        const int before = oks;
        sheet->ShowWindowModal();
        EXPECT_EQ(oks, before + 1);
        EXPECT_EQ(got.function, c.function);
        EXPECT_EQ(got.doesNotContain, c.doesNotContain);
        EXPECT_EQ(got.tagId, c.tagId == 0 ? int(hard->GetID()) : c.tagId);
        if (c.logged) {
            EXPECT_TRUE(TestSupport::LogContains(c.logged)) << TestSupport::LogAsText();
        }
    }
    // Cancel hands back nothing.
    sheet->ReinitializeWithData(
        &x, CollectionFunctionInfo(), [&] { ++oks; }, 4);
    // Average RT is chosen before Cancel, so an unchanged count shows that a change followed by
    // Cancel hands nothing back.
    dialogs.Then([&](wxDialog& d) {
        TestSupport::ClickWindow(Child<wxRadioButton>(d, S::ID_AVERAGE_RT));
        TestSupport::ClickWindow(d.FindWindow(wxID_CANCEL));
    });
    const int before = oks;
    sheet->ShowWindowModal();
    EXPECT_EQ(oks, before);
    EXPECT_EQ(sheet->GetReturnCode(), wxID_CANCEL);
}
