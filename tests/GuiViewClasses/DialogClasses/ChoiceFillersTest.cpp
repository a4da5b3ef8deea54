// Choices filled from the experiment's content.

#include <DialogClasses/HelpersToPopulateGuiUsingExperimentContent.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTEvent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>
#include <VTCore/VTTrialVariable.h>

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <memory>

using namespace Vantrel;
using namespace Vantrel::ExperimentContentGuiHelpers;

namespace {

// Builds a frame that owns two choices, and an experiment holding three events named Fixation,
// Target and Mask. The tests rely on these events sitting at indices 0, 1 and 2, in that order.
class ChoiceFillers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Choices");
        first = new wxChoice(frame, wxID_ANY);
        second = new wxChoice(frame, wxID_ANY);
        for (const char* name : {"Fixation", "Target", "Mask"}) {
            auto* event = new VTEvent(&experiment);
            event->SetName(name);
            experiment.GetElementsOfType(ElementType::Event).AddElement(event, -1);
        }
    }
    // The frame owns both choices and any choice a test adds to it, so destroying the frame
    // removes them all.
    void TearDown() override { frame->Destroy(); }

    // The lookup can return null. The tests only call it with indices 0 to 2, which SetUp filled.
    VTElement* Event(int i)
    {
        return experiment.GetElementsOfType(ElementType::Event)
            .GetDowncastOldschoolBTEElement_CALLER_CHECK_FOR_NULL_RETURN(size_t(i));
    }
    // The fillers store numbers, such as element ids or level numbers, as per-item client data
    // rather than real pointers. Casting back through wxUIntPtr recovers the number.
    static unsigned Data(wxChoice* choice, unsigned i)
    {
        return unsigned(reinterpret_cast<wxUIntPtr>(choice->GetClientData(i)));
    }
    // Follows the order a dialog uses. The selected text must be captured before the fill replaces
    // the items, because the restore looks the selection up by that text afterwards.
    void Refill()
    {
        const wxString prior = PriorChoicePreservationHelper(first);
        DoNameAndIDForVTItems(&experiment, ElementType::Event, ElementFilter(), first);
        SelectionRestorationHelper(first, prior);
    }

    VTExperiment experiment;
    wxFrame* frame = nullptr;
    wxChoice* first = nullptr;
    wxChoice* second = nullptr;
};

}  // namespace

TEST_F(ChoiceFillers, ARefillKeepsTheSelectionByItsTextElseTakesTheFirstItem)
{
    // With nothing selected, the helper returns a marker string that no event name matches, so the
    // next restore falls back to the first item.
    EXPECT_EQ(PriorChoicePreservationHelper(first), ".*^$#@notFinDAble-=");
    Refill();
    EXPECT_EQ(first->GetSelection(), 0) << "no prior selection: the first item";
    // Trace: with "Mask" at row 2 selected, the refill finds the same text again. Row 2 keeps
    // event 2's id as its data.
    first->SetSelection(2);
    Refill();
    EXPECT_EQ(first->GetStringSelection(), "Mask");
    EXPECT_EQ(Data(first, 2), Event(2)->GetID());
    Event(2)->SetName("Mask 2");
    Refill();
    EXPECT_EQ(first->GetSelection(), 0) << "a renamed selection falls back to the first item, not to nothing";
    auto* empty = new wxChoice(frame, wxID_ANY);
    // The fallback to the first item needs at least one item, so an empty choice stays at
    // wxNOT_FOUND.
    SelectionRestorationHelper(empty, "Fixation");
    EXPECT_EQ(empty->GetSelection(), wxNOT_FOUND);
}

TEST_F(ChoiceFillers, ACustomNameShowsInTheFirstChoiceOnlyAndFiltersApply)
{
    // The filter drops Target, so each choice gets rows Fixation and Mask. Only the first choice
    // shows the decorated name. Both choices carry the element id as data, not the row, so Mask's
    // row 1 holds event 2's id.
    DoCustomNameStringAndIDForVTItems(
        &experiment, ElementType::Event, [](const Minimal_VTElement* e) { return "<" + e->GetName() + ">"; },
        [](const Minimal_VTElement* e) { return e->GetName() != "Target"; }, first, second);
    ASSERT_EQ(first->GetCount(), 2u);
    ASSERT_EQ(second->GetCount(), 2u);
    EXPECT_EQ(first->GetString(1), "<Mask>");
    EXPECT_EQ(second->GetString(1), "Mask");
    EXPECT_EQ(Data(first, 1), Event(2)->GetID());
    EXPECT_EQ(Data(second, 1), Event(2)->GetID());
    // The count is 3, not 5, so the fill replaces the choice's items instead of appending to them.
    DoNameAndIDForVTItems(&experiment, ElementType::Event, &EventIsNonList, first);
    EXPECT_EQ(first->GetCount(), 3u) << "no list events here";
}

TEST_F(ChoiceFillers, TrialLevelsCarryTheirNumberAndText)
{
    auto* variable = new VTTrialVariable(&experiment);
    variable->SetName("Delay");
    variable->SetLevels({"100", "250", "400"});
    experiment.GetElementsOfType(ElementType::TrialVariable).AddElement(variable, -1);
    const std::vector<wxString> levels = variable->GetLevels();
    // Both fills label a level the same way, e.g. "Level 2 (250)" for the second level. Only the
    // stored number differs: the zero-based fill stores 1 for that level and the other stores 2.
    PopulateDropdownWithTrialLevels_ZeroBased(&experiment, int(variable->GetID()), first);
    PopulateDropdownWithTrialLevels_CountingFrom_1_NotZeroBased(&experiment, int(variable->GetID()), second);
    ASSERT_EQ(first->GetCount(), 3u);
    for (unsigned k = 1; k <= 3; ++k) {
        EXPECT_EQ(first->GetString(k - 1), wxString::Format("Level %u (%s)", k, levels[k - 1]));
        EXPECT_EQ(Data(first, k - 1), k - 1);
        EXPECT_EQ(Data(second, k - 1), k);
    }
    // An id with no trial variable leaves the three items from the earlier fill in place.
    PopulateDropdownWithTrialLevels_ZeroBased(&experiment, 9999, first);
    EXPECT_EQ(first->GetCount(), 3u) << "an unknown variable changes nothing";
}

TEST_F(ChoiceFillers, AParameterSubsetLeavesOutOneNameAndShowsTheNoneTextDisabledWhenEmpty)
{
    auto parameters = experiment.GetParameters();
    parameters->AddNewItem(OrderFormForParameterCreation("Score", ParameterType::Counter));
    parameters->AddNewItem(OrderFormForParameterCreation("Clock", ParameterType::Timer));
    parameters->AddNewItem(OrderFormForParameterCreation("Lives", ParameterType::Counter));
    // Score and Lives are counters and Lives is left out, so only Score remains and the choice
    // stays enabled.
    PutSubsetOfParametersOnChoiceDropdown(&experiment, first, ParameterType::Counter, "Lives", "(none)");
    ASSERT_EQ(first->GetCount(), 1u);
    EXPECT_EQ(first->GetString(0), "Score");
    EXPECT_TRUE(first->IsEnabled());
    // The only timer is the excluded Clock. The empty result turns into a single selected "(none)"
    // item, and the choice is disabled so it cannot be picked.
    PutSubsetOfParametersOnChoiceDropdown(&experiment, first, ParameterType::Timer, "Clock", "(none)");
    ASSERT_EQ(first->GetCount(), 1u);
    EXPECT_EQ(first->GetString(0), "(none)");
    EXPECT_EQ(first->GetSelection(), 0);
    EXPECT_FALSE(first->IsEnabled());
}

TEST_F(ChoiceFillers, FrontItemsAndTagNames)
{
    AddClientDataItemToFrontOf_wxChoice("Any", reinterpret_cast<void*>(wxUIntPtr(7)), first);
    ASSERT_EQ(first->GetCount(), 1u) << "an empty choice gets the item appended";
    DoNameAndIDForVTItems(&experiment, ElementType::Event, ElementFilter(), second);
    // On a filled choice the item goes in at row 0 with its data 7, and Fixation moves down to row
    // 1.
    AddClientDataItemToFrontOf_wxChoice("Any", reinterpret_cast<void*>(wxUIntPtr(7)), second);
    EXPECT_EQ(second->GetString(0), "Any");
    EXPECT_EQ(Data(second, 0), 7u);
    EXPECT_EQ(second->GetString(1), "Fixation");

    auto* set = new VTTagSet(&experiment);
    set->SetName("Colour");
    experiment.GetElementsOfType(ElementType::TagSet).AddElement(set, -1);
    VTTag* red = set->AddTag("Red");
    ASSERT_NE(red, nullptr);
    // The name built for a tag holds both the set's name and the tag's name. An element that is
    // not a tag, or null, gets the fixed error text instead.
    EXPECT_TRUE(GuiHelper::NameGetter_PrependsTagSetNameToTag(red).Contains("Colour"));
    EXPECT_TRUE(GuiHelper::NameGetter_PrependsTagSetNameToTag(red).Contains("Red"));
    EXPECT_EQ(GuiHelper::NameGetter_PrependsTagSetNameToTag(Event(0)), "{{ error. invalid tag element. }}");
    EXPECT_EQ(GuiHelper::NameGetter_PrependsTagSetNameToTag(nullptr), "{{ error. invalid tag element. }}");
    // Membership is decided by the set's id, so the id one higher does not match.
    EXPECT_TRUE(TagBelongsToGivenSet(red, int(set->GetID())));
    EXPECT_FALSE(TagBelongsToGivenSet(red, int(set->GetID()) + 1));
    EXPECT_TRUE(TagSetIsForTrials(set));
}
