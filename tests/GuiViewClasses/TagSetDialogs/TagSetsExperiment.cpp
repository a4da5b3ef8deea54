/*
 * Builds and inspects experiments for the tag set tests. AddSet registers a named set with its
 * context and tags; TagNames and TagCount read back what a set and the experiment hold;
 * SavedAndReloaded round-trips the experiment through a file.
 */
#include "TagSetsExperiment.h"

#include "WindowDriver.h"

#include "TestSupport.h"

#include <NonPersistentHelpers/VTElementsList.h>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/window.h>

namespace TagSets {

using namespace Vantrel;

// Failures are non-fatal expectations, so the set is still returned and the test goes on.
VTTagSet* AddSet(VTExperiment& experiment, const wxString& name, VTTagSet::TagsetContext context,
                 std::initializer_list<const char*> tags)
{
    auto* set = new VTTagSet(&experiment);
    set->SetName(name);
    set->SetContext(context);
    EXPECT_TRUE(experiment.GetElementsOfType(ElementType::TagSet).AddElement(set, -1));
    for (const char* tag : tags) EXPECT_NE(set->AddTag(tag, -1), nullptr);
    return set;
}

wxString TagNames(VTTagSet& set)
{
    wxString out;
    VTLinkT& tags = set.GetCollectionOfUsedTags_deprecated();
    // Names are joined with single spaces in the set's order, "?" for a null entry: Red, Green
    // gives "Red Green".
    for (unsigned i = 0; i < tags.Size(); ++i)
        out << (i ? " " : "") << (tags.GetUsedElementPtr(i) ? tags.GetUsedElementPtr(i)->GetName() : "?");
    return out;
}

std::size_t TagCount(VTExperiment& experiment) { return experiment.GetElementsOfType(ElementType::Tag).Size(); }

std::unique_ptr<VTExperiment> SavedAndReloaded(VTExperiment& experiment)
{
    const wxString file = wxString::FromUTF8(TestSupport::MakeTempFolder("tagsets") + "/tags.vt6");
    EXPECT_TRUE(experiment.OnSaveDocument(file)) << TestSupport::LogAsText();
    auto reloaded = std::make_unique<VTExperiment>();
    EXPECT_TRUE(reloaded->OnOpenDocument(file)) << TestSupport::LogAsText();
    // A save or open failure prints the log but still returns the reloaded experiment.
    wxRemoveFile(file);
    return reloaded;
}

void ClickAt(wxWindow* window, const wxPoint& point) { WindowDriver::ClickAt(window, point); }

}  // namespace TagSets
