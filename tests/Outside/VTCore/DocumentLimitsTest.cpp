// Every limit the document reader holds a file to, at the limit and one past it: at
// the limit the document saves and opens again; one past it Save refuses, naming what
// is too large, and writes nothing, so no saved document is one that will not open.

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/ElementDocumentText.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <functional>
#include <set>
#include <string>

using namespace Vantrel;

namespace {

constexpr int kListLimit = kMaxDocumentListEntries;
// The reader's limits on the whole file (VTExperimentJsonFormat).
constexpr int kElementLimit = 200000;
constexpr long long kFileBytesLimit = 64LL * 1024 * 1024;

class DocumentLimits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ClearLog();
        folder = TestSupport::MakeTempFolder("document-limits");
    }
    wxString Path(const std::string& name) const { return wxString::FromUTF8(folder + "/" + name); }

    // Saves and opens again; the message of a refusal, empty when both succeeded.
    static wxString SaveAndReopen(VTExperiment& experiment, const wxString& file)
    {
        TestSupport::ClearLog();
        if (!experiment.OnSaveDocument(file)) return TestSupport::LogAsText();
        VTExperiment reopened;
        if (!reopened.OnOpenDocument(file)) return "saved, but did not open again: " + TestSupport::LogAsText();
        return wxString();
    }

    std::string folder;
};

VTStimList* AddList(VTExperiment& experiment, std::size_t items)
{
    auto* list = new VTStimList(&experiment);
    list->SetName("Words");
    std::vector<wxString> texts(items, wxS("w"));
    list->AddTextItems(texts);
    experiment.GetElementsOfType(ElementType::StimList).AddElement(list, -1);
    return list;
}

void AddParameters(VTExperiment& experiment, int count)
{
    for (int i = 1; i <= count; ++i)
        ASSERT_TRUE(experiment.GetParameters()->AddNewItem(
            OrderFormForParameterCreation(wxString::Format("p%d", i), ParameterType::Counter)));
}

// Tags are the smallest elements: one tag set and its tags.
void AddTags(VTExperiment& experiment, int elements)
{
    auto* set = new VTTagSet(&experiment);
    experiment.GetElementsOfType(ElementType::TagSet).AddElement(set, -1);
    VTElementsList& tags = experiment.GetElementsOfType(ElementType::Tag);
    for (int i = 1; i < elements; ++i) {
        auto* tag = new VTTag(&experiment);
        tag->SetParentTagSetID(set->GetID());
        tags.AddElement(tag, -1);
    }
}

struct Limit
{
    const char* name;
    // Fills an empty experiment with `past` false: the most the reader takes; true: one more.
    std::function<void(VTExperiment&, bool past)> fill;
    const char* refusal;  // what the refusal names
};

void PrintTo(const Limit& c, std::ostream* os) { *os << c.name; }

class EachLimit : public DocumentLimits, public ::testing::WithParamInterface<Limit>
{};

TEST_P(EachLimit, SavesAndOpensAtTheLimitAndIsRefusedByNameOnePastIt)
{
    const Limit& c = GetParam();
    {
        VTExperiment at;
        c.fill(at, false);
        EXPECT_EQ(SaveAndReopen(at, Path("at.vt6")), wxString());
    }
    VTExperiment past;
    c.fill(past, true);
    const wxString file = Path("past.vt6");
    TestSupport::ClearLog();
    EXPECT_FALSE(past.OnSaveDocument(file));
    EXPECT_TRUE(TestSupport::LogContains(c.refusal, wxLOG_Error)) << TestSupport::LogAsText();
    EXPECT_FALSE(wxFileName::FileExists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, EachLimit,
    ::testing::Values(Limit{"ListItems",
                            [](VTExperiment& x, bool past) { AddList(x, std::size_t(kListLimit) + (past ? 1 : 0)); },
                            "The stimulus list \"Words\" (id 1): the list \"items\" holds more than 100000 entries."},
                      Limit{"Parameters",
                            [](VTExperiment& x, bool past) { AddParameters(x, kListLimit + (past ? 1 : 0)); },
                            "The experiment's settings: the list \"parameters\" holds more than 100000 entries."},
                      Limit{"Elements", [](VTExperiment& x, bool past) { AddTags(x, kElementLimit + (past ? 1 : 0)); },
                            "the experiment holds more than 200000 elements."}),
    [](const ::testing::TestParamInfo<Limit>& info) { return std::string(info.param.name); });

TEST_F(DocumentLimits, AFileOfTheLargestSizeOpensAndOneByteMoreIsNeverWritten)
{
    // A list's description pads the file to the size wanted: the file grows by one
    // byte per character.
    VTExperiment experiment;
    VTStimList* list = AddList(experiment, 1);
    list->SetDescription(wxS("d"));
    const wxString probe = Path("probe.vt6");
    ASSERT_TRUE(experiment.OnSaveDocument(probe)) << TestSupport::LogAsText();
    const long long bare = (long long)(wxFileName::GetSize(probe).GetValue());

    // Each text is made once and handed to the list as it is: a text of 64 million
    // characters copied takes a quarter of a gigabyte each time.
    list->SetDescription(wxString(wxS('d'), std::size_t(1 + kFileBytesLimit - bare)));
    const wxString largest = Path("largest.vt6");
    EXPECT_EQ(SaveAndReopen(experiment, largest), wxString());
    EXPECT_EQ((long long)(wxFileName::GetSize(largest).GetValue()), kFileBytesLimit);

    list->SetDescription(wxString(wxS('d'), std::size_t(2 + kFileBytesLimit - bare)));
    TestSupport::ClearLog();
    EXPECT_FALSE(experiment.OnSaveDocument(largest));
    EXPECT_TRUE(TestSupport::LogContains("the experiment would take more than 64 MB", wxLOG_Error))
        << TestSupport::LogAsText();
    // The earlier file is still there, whole.
    EXPECT_EQ((long long)(wxFileName::GetSize(largest).GetValue()), kFileBytesLimit);
}

TEST_F(DocumentLimits, AnElementIsJudgedAsTheReaderWouldJudgeIt)
{
    VTExperiment experiment;
    VTStimList* list = AddList(experiment, std::size_t(kListLimit));
    wxString error;
    EXPECT_TRUE(ElementFitsDocument(*list, error)) << error;
    list->AddTextItem("one more");
    EXPECT_FALSE(ElementFitsDocument(*list, error));
    EXPECT_EQ(error, "The stimulus list \"Words\" (id 1): the list \"items\" holds more than 100000 entries.");
}

TEST_F(DocumentLimits, ReconcilingALongTextKeepsEveryIdDistinctAndKeepsTheIdsOfItemsThatStay)
{
    VTExperiment experiment;
    VTStimList* list = AddList(experiment, 0);
    list->AddTextItems({"keep", "drop"});
    const std::uint32_t kept = list->GetItem(0).id;
    wxString text = "keep";
    for (int i = 0; i < kListLimit; ++i) text << "\n" << i;
    wxStringTokenizer tokens(text, "\n", wxTOKEN_RET_EMPTY);
    list->ReconcileItemsAgainstTokenSequence(tokens);
    ASSERT_EQ(list->GetItemCount(), std::size_t(kListLimit) + 1);
    EXPECT_EQ(list->GetItem(0).id, kept);
    std::set<std::uint32_t> ids;
    for (const auto& item : list->GetItems()) ids.insert(item.id);
    EXPECT_EQ(ids.size(), list->GetItemCount());
    // Ids of removed items are not given out again.
    EXPECT_EQ(ids.count(kept + 1), 0u);
}

}  // namespace
