/*
 * Tests how the experiment document creates, saves, opens, refuses and repairs files through a
 * wxDocManager, and checks that a pasted element is judged the same way as the same element inside
 * a document. Each test gets a fresh manager with the experiment template registered against a
 * view that does nothing, a cleared log and a temporary folder. TearDown closes every document, so
 * counts of open experiments start again from zero. Round trips compare TestModel::Describe
 * strings or saved bytes, while refusals and repairs are checked through the recorded log's
 * messages and levels. Fixtures come from STUDYSTATION_FIXTURES_DIR, and tests that need variants
 * write edited copies of a fixture's text.
 */
#include "ExperimentDescription.h"

#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/ElementDocumentText.h>
#include <VTCore/VTElements.h>
#include <VTCore/VTExperiment.h>

#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

using namespace Vantrel;

namespace {

// A view that does nothing, needed because the template creates a view for each document. OnCreate
// returns true, so each opened document keeps exactly one view, as the test for opening each file
// once checks. The dynamic-class macros let wxCLASSINFO name it when the template is registered.
class TestExperimentView : public wxView
{
public:
    bool OnCreate(wxDocument*, long) override { return true; }
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(TestExperimentView);
};
wxIMPLEMENT_DYNAMIC_CLASS(TestExperimentView, wxView);

std::string Fixture(const char* name) { return std::string(STUDYSTATION_FIXTURES_DIR) + "/" + name; }

class Documents : public ::testing::Test
{
protected:
    // The log is cleared first, so messages left over from an earlier test cannot satisfy a check.
    // The template has to be registered on the manager before any CreateDocument call can make an
    // experiment.
    void SetUp() override
    {
        TestSupport::ClearLog();
        manager = std::make_unique<wxDocManager>();
        VTExperiment::CreateOneWxDocTemplate(manager.get(), wxCLASSINFO(TestExperimentView));
        folder = TestSupport::MakeTempFolder("documents");
    }
    void TearDown() override
    {
        // Closing is forced so that modified documents do not hold up the teardown. The manager is
        // then destroyed before the next SetUp builds another one.
        manager->CloseDocuments(true);
        manager.reset();
    }

    VTExperiment* Open(const wxString& path)
    {
        // Opens silently, without prompts. A refused or missing file gives null, so callers test
        // the pointer and then read the log for the reason.
        return dynamic_cast<VTExperiment*>(manager->CreateDocument(path, wxDOC_SILENT));
    }
    wxString Path(const char* name) const { return wxString::FromUTF8(folder + "/" + name); }

    // What a document's bytes hold before its first element.
    static constexpr const char* kDocumentHead =
        R"({"format": "Study Station experiment", "version": 1, "elements": [)";

    // One element's text, opened as a document's only element (a stimulus list) and
    // pasted: whether each took it, paste's reason when it did not, and the pasted
    // element. The log is cleared before the open, so it holds open's reason.
    struct OpenedAndPasted
    {
        bool opens = false;
        bool pastes = false;
        wxString error;
        std::unique_ptr<Minimal_VTElement> pasted;
    };
    // Writes the element between kDocumentHead and a closing "]}", so the file holds it as its
    // only element, and opens that file with OnOpenDocument directly rather than through the
    // manager. It then pastes the same text into a new stimulus-list element made by
    // NewElementOfType with a null second argument, so the open and the paste both judge the same
    // bytes.
    OpenedAndPasted OpenAndPaste(const std::string& element, VTExperiment& opened)
    {
        OpenedAndPasted result;
        const wxString file = Path("pasted.vt6");
        EXPECT_TRUE(TestSupport::WriteWholeFile(file, kDocumentHead + element + "]}"));
        // The log is cleared after the file is written and before the open, so it holds only the
        // open's messages. The paste's reason goes into result.error instead.
        TestSupport::ClearLog();
        result.opens = opened.OnOpenDocument(file);
        result.pasted.reset(NewElementOfType(ElementType::StimList, nullptr));
        result.pastes = ElementFromDocumentText(*result.pasted, wxString::FromUTF8(element), result.error);
        return result;
    }

    std::unique_ptr<wxDocManager> manager;
    std::string folder;
};

}  // namespace

// A new document from the template is unmodified and holds exactly one participant group, its
// default group. Every other element type starts empty. GetDefaultGroup reports the number of
// groups through its pointer argument.
TEST_F(Documents, NewDocumentIsAnEmptyRunnableExperiment)
{
    auto* doc =
        dynamic_cast<VTExperiment*>(manager->CreateDocument("Orbisk Study Station.vt6", wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(VTExperiment::GetNumOpen(), 1);
    EXPECT_FALSE(doc->IsModified());
    unsigned long groups = 0;
    EXPECT_NE(doc->GetDefaultGroup(&groups), nullptr);
    EXPECT_EQ(groups, 1u);
    EXPECT_FALSE(doc->IsLackingAnInputDevice());
    for (VTElementType t = 0; t < ElementType::Count; ++t)
        if (t != ElementType::ParticipantGroup) {
            EXPECT_TRUE(doc->GetReadOnlyElementsOfType(t).Empty()) << t;
        }
    // OnSetActive is what registers the document as the active experiment.
    doc->OnSetActive();
    EXPECT_EQ(VTExperiment::GetActiveExperiment(), doc);
}

TEST_F(Documents, SaveThenLoadGivesTheSameExperiment)
{
    VTExperiment original;
    TestModel::FillEveryField(original);
    // The description is taken before saving, so the comparison after loading covers every field
    // FillEveryField set.
    const std::string before = TestModel::Describe(original);
    const wxString file = Path("every-field.vt6");
    ASSERT_TRUE(original.OnSaveDocument(file)) << TestSupport::LogAsText();
    EXPECT_FALSE(original.IsModified());

    VTExperiment* loaded = Open(file);
    ASSERT_NE(loaded, nullptr) << TestSupport::LogAsText();
    EXPECT_EQ(TestModel::Describe(*loaded), before);
    EXPECT_FALSE(loaded->IsModified());
    // A clean round trip must produce no log records at all, not even warnings.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();

    // Links resolve after loading, and new ids do not collide with loaded ones.
    auto* block = dynamic_cast<VTBlock*>(loaded->GetReadOnlyElementsOfType(ElementType::Block)[1]);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->GetNumberOfUsedTrials(), 2u);
    EXPECT_EQ(block->GetUsedTrial(0)->GetName(), "Trial B");

    // Saving the loaded copy writes the same bytes.
    const wxString again = Path("again.vt6");
    ASSERT_TRUE(loaded->OnSaveDocument(again));
    // Equal bytes show that the saved file depends only on the model, since a loaded experiment
    // writes exactly what its original wrote.
    EXPECT_EQ(TestSupport::ReadWholeFile(again), TestSupport::ReadWholeFile(file));
    // A trial constructed against the loaded document draws a new id, and no loaded trial may
    // already hold that id.
    VTTrial fresh(loaded);
    EXPECT_EQ(loaded->LookupElementByTypeAndID(ElementType::Trial, fresh.GetID()), nullptr);
}

// Save writes one element at a time; the file is laid out byte for byte as Qt's
// indented writer lays out the whole document (each U+FEFF as its escape), as files
// written before hold it.
TEST_F(Documents, TheFileIsLaidOutAsTheWholeDocumentWrittenIndented)
{
    // Covers an empty experiment, the fully filled one, and texts holding U+FEFF at the start, at
    // the end and alone, as well as tabs, line breaks, braces and an empty item.
    const std::vector<std::pair<const char*, std::function<void(VTExperiment&)>>> cases = {
        {"no elements", [](VTExperiment&) {}},
        {"every field", [](VTExperiment& e) { TestModel::FillEveryField(e); }},
        {"texts with marks and line breaks",
         [](VTExperiment& e) {
             auto* list = new VTStimList(&e);
             list->SetName(wxString(wchar_t(0xFEFF)) + wxS("list"));
             list->SetDescription(wxS("first line\n\tsecond \u00e9\u2014") + wxString(wchar_t(0xFEFF)));
             list->AddTextItems({wxString(wchar_t(0xFEFF)), wxS("{\n}"), wxString()});
             e.GetElementsOfType(ElementType::StimList).AddElement(list, -1);
         }},
    };
    for (const auto& [name, fill] : cases) {
        SCOPED_TRACE(name);
        VTExperiment experiment;
        fill(experiment);
        const wxString file = Path("layout.vt6");
        ASSERT_TRUE(experiment.OnSaveDocument(file)) << TestSupport::LogAsText();
        const QByteArray saved = QByteArray::fromStdString(TestSupport::ReadWholeFile(file));
        QJsonParseError error;
        // The saved bytes are parsed with Qt and written back indented to give the reference
        // layout. Qt writes U+FEFF as its raw UTF-8 bytes EF BB BF, so those bytes are swapped for
        // the six-character escape before the two are compared.
        const QJsonDocument whole = QJsonDocument::fromJson(saved, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        QByteArray expected = whole.toJson(QJsonDocument::Indented);
        expected.replace(QByteArray("\xEF\xBB\xBF"), QByteArray("\\ufeff"));
        EXPECT_EQ(saved.toStdString(), expected.toStdString());
    }
}

TEST_F(Documents, SaveReplacesTheFileWholeOrNotAtAll)
{
    VTExperiment experiment;
    TestModel::FillEveryField(experiment);

    // Over an existing file: replaced, and no temporary file stays behind.
    const wxString file = Path("kept.vt6");
    TestSupport::WriteWholeFile(file, "previous contents");
    ASSERT_TRUE(experiment.OnSaveDocument(file)) << TestSupport::LogAsText();
    // A save over an existing file replaces it completely.
    EXPECT_NE(TestSupport::ReadWholeFile(file), "previous contents");
    wxArrayString files;
    // The temporary folder held only this file before the save, so a count of 1 means nothing
    // extra was left there.
    EXPECT_EQ(wxDir::GetAllFiles(wxString::FromUTF8(folder), &files), 1u);

    // Into a folder that does not exist: a message, and no file.
    const wxString nowhere = Path("no-such-folder/x.vt6");
    // A save into a missing folder must fail, log the save message and create no file there.
    EXPECT_FALSE(experiment.OnSaveDocument(nowhere));
    EXPECT_TRUE(TestSupport::LogContains("Could not save the experiment"));
    EXPECT_FALSE(wxFileName::FileExists(nowhere));

    // Into a folder that cannot be written: the old file stays as it was.
    const wxString readOnlyFolder = Path("readonly");
    ASSERT_TRUE(wxFileName::Mkdir(readOnlyFolder));
    const wxString blocked = readOnlyFolder + "/blocked.vt6";
    TestSupport::WriteWholeFile(blocked, "previous contents");
    // Removing write permission on the folder means no file, temporary or final, can be created in
    // it, so the old file must stay as it was.
    ASSERT_EQ(chmod(readOnlyFolder.utf8_str(), 0555), 0);
    const bool permissionsApply = access(readOnlyFolder.utf8_str(), W_OK) != 0;  // not for root
    if (permissionsApply) {
        EXPECT_FALSE(experiment.OnSaveDocument(blocked));
        EXPECT_EQ(TestSupport::ReadWholeFile(blocked), "previous contents");
        wxArrayString leftovers;
        EXPECT_EQ(wxDir::GetAllFiles(readOnlyFolder, &leftovers), 1u);
    }
    // Write permission is restored whether or not the check ran.
    chmod(readOnlyFolder.utf8_str(), 0755);
}

TEST_F(Documents, EachFileOpensAsOneDocument)
{
    VTExperiment* one = Open(Fixture("one-group.vt6"));
    VTExperiment* two = Open(Fixture("two-groups-balanced.vt6"));
    ASSERT_NE(one, nullptr) << TestSupport::LogAsText();
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(VTExperiment::GetNumOpen(), 2);
    EXPECT_EQ(one->GetViews().size(), 1u);
    // Opening a path that is already open returns the existing document and does not add a second
    // one.
    EXPECT_EQ(Open(Fixture("one-group.vt6")), one);  // already open: the same document
    EXPECT_EQ(VTExperiment::GetNumOpen(), 2);
    // A missing path gives null and leaves the count of open experiments unchanged.
    EXPECT_EQ(Open(Path("missing.vt6")), nullptr);
    EXPECT_EQ(VTExperiment::GetNumOpen(), 2);

    // The older extensions open through the same template.
    for (const char* name : {"older.vt5", "oldest.vt4"}) {
        // The .vt6 fixture's bytes are copied under the older extensions, so only the file name
        // differs between them.
        TestSupport::WriteWholeFile(Path(name),
                                    TestSupport::ReadWholeFile(wxString::FromUTF8(Fixture("timed-events.vt6"))));
        EXPECT_NE(Open(Path(name)), nullptr) << name << TestSupport::LogAsText();
    }
    EXPECT_EQ(VTExperiment::GetNumOpen(), 4);
}

TEST_F(Documents, InputDevicesAreWhatTheDocumentNamesAndTheKeyboardWhenItNamesNone)
{
    const std::string fixture = TestSupport::ReadWholeFile(wxString::FromUTF8(Fixture("timed-events.vt6")));
    // This is the field exactly as the fixture lays it out. Replacing the text in place gives
    // variants that differ only in this field.
    const std::string field = "\"inputPlugIns\": [\n      2100\n    ],\n";
    ASSERT_NE(fixture.find(field), std::string::npos);
    struct Case
    {
        const char* name;
        const char* replacement;  // nullptr: the field left out
        std::vector<int> inputs;
    } cases[] = {{"keyboard.vt6", "\"inputPlugIns\": [2100],\n", {2100}},
                 {"qnode.vt6", "\"inputPlugIns\": [2100, 2103],\n", {2100, 2103}},
                 {"none.vt6", "\"inputPlugIns\": [],\n", {}},
                 {"without-field.vt6", nullptr, {2100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = fixture;
        // A null replacement deletes the field. The cases show that a missing field falls back to
        // {2100}, while an explicitly empty list stays empty.
        text.replace(text.find(field), field.size(), c.replacement ? c.replacement : "");
        TestSupport::WriteWholeFile(Path(c.name), text);
        VTExperiment* experiment = Open(Path(c.name));
        ASSERT_NE(experiment, nullptr) << TestSupport::LogAsText();
        EXPECT_EQ(experiment->GetInputPlugInIDsInUse(), c.inputs);
    }
}

TEST_F(Documents, FixturesOpenWithTheirGroupsBlocksTrialsAndEvents)
{
    struct Expect
    {
        const char* file;
        std::size_t groups, blocks, trials, events;
        bool balanced;
    };
    const Expect cases[] = {{"one-group.vt6", 1, 1, 2, 3, false},
                            {"two-groups-balanced.vt6", 2, 2, 2, 3, true},
                            {"timed-events.vt6", 1, 1, 3, 3, true},
                            {"picture-stimulus.vt6", 1, 1, 1, 2, true}};
    // For each fixture the counts of groups, blocks, trials and events, and whether groups are
    // assigned in balance, must match the table, with nothing logged.
    for (const Expect& c : cases) {
        VTExperiment* doc = Open(Fixture(c.file));
        ASSERT_NE(doc, nullptr) << c.file << TestSupport::LogAsText();
        EXPECT_EQ(doc->GetReadOnlyElementsOfType(ElementType::ParticipantGroup).Size(), c.groups) << c.file;
        EXPECT_EQ(doc->GetReadOnlyElementsOfType(ElementType::Block).Size(), c.blocks) << c.file;
        EXPECT_EQ(doc->GetReadOnlyElementsOfType(ElementType::Trial).Size(), c.trials) << c.file;
        EXPECT_EQ(doc->GetReadOnlyElementsOfType(ElementType::Event).Size(), c.events) << c.file;
        EXPECT_EQ(doc->GetCloudSettings()->IsBalancedGroupAssignment(), c.balanced) << c.file;
        EXPECT_FALSE(doc->IsLackingAnInputDevice());
        // Every group's blocks, trials and events resolve.
        VTElementsList& groups = doc->GetReadOnlyElementsOfType(ElementType::ParticipantGroup);
        for (std::size_t g = 0; g < groups.Size(); ++g) {
            auto* group = dynamic_cast<VTParticipantGroup*>(groups[g]);
            for (unsigned b = 0; b < group->GetBlocksUsedByTheGroup().Size(); ++b) {
                auto* block = dynamic_cast<VTBlock*>(group->GetBlocksUsedByTheGroup().GetUsedElementPtr(b));
                ASSERT_NE(block, nullptr) << c.file;
                for (unsigned t = 0; t < block->GetNumberOfUsedTrials(); ++t) {
                    VTTrial* trial = block->GetUsedTrial(t);
                    ASSERT_NE(trial, nullptr) << c.file;
                    for (unsigned e = 0; e < trial->GetNumberOfUsedEvents(); ++e) {
                        VTEvent* event = trial->GetUsedEvent(e);
                        ASSERT_NE(event, nullptr);
                        // A positive time limit on every event means a run of any fixture ends
                        // without input.
                        EXPECT_GT(event->GetTimeLimitMs_OrNegativeOne(), 0) << "every fixture run ends by itself";
                    }
                }
            }
        }
        EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    }

    VTExperiment* one = Open(Fixture("one-group.vt6"));
    // In the one-group fixture, the cloud group rule names the default group, and that group is
    // also found by the name "Group A".
    EXPECT_EQ(one->GetCloudSettings()->m_GroupRule, one->GetDefaultGroup(nullptr)->GetID());
    EXPECT_EQ(one->GetGroupElementByName("Group A"), one->GetDefaultGroup(nullptr));

    VTExperiment* picture = Open(Fixture("picture-stimulus.vt6"));
    // The expected path is the full path of the PNG beside the fixture. Both the event's own
    // stimulus and each of the list event's two items must resolve to that file.
    const wxString expected = wxFileName(wxString::FromUTF8(Fixture("picture-stimulus.png"))).GetFullPath();
    auto* own = dynamic_cast<VTEvent*>(picture->GetReadOnlyElementsOfType(ElementType::Event)[0]);
    auto* fromList = dynamic_cast<VTEvent*>(picture->GetReadOnlyElementsOfType(ElementType::Event)[1]);
    const VTPresentableStimulus a = own->GetStimulusForPresentation();
    EXPECT_EQ(a.kind, VTPresentableStimulus::Kind::File);
    EXPECT_EQ(a.path, expected);
    EXPECT_TRUE(wxFileName::FileExists(a.path));
    ASSERT_EQ(fromList->GetNumberOfStimulusItems(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(fromList->GetStimulusForPresentation(i).path, expected) << i;
}

TEST_F(Documents, BadFilesAreRefusedWithAClearMessage)
{
    // Builds count sublists that each have a share of 900. Eleven of them total 9900, which is
    // within 10000, so the eleven-sublist case is refused for its count and not for its shares.
    auto repeatSublist = [](int count) {
        std::string joined;
        for (int i = 0; i < count; ++i) joined += std::string(i ? "," : "") + R"({"name": "s", "share": 900})";
        return joined;
    };
    const std::string good = TestSupport::ReadWholeFile(wxString::FromUTF8(Fixture("one-group.vt6")));
    // Unlike kDocumentHead, this head stops before the elements value, so each case supplies that
    // value itself, for example "{}" for a value that is not a list.
    const std::string head = R"({"format": "Study Station experiment", "version": 1, "elements": )";
    struct Case
    {
        const char* what;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "not a readable experiment"},
        {"not json", "{not json", "not a readable experiment"},
        {"truncated", good.substr(0, good.size() / 2), "not a readable experiment"},
        {"array root", "[1, 2]", "not an experiment"},
        {"other format", R"({"format": "Other", "version": 1})", "not an experiment"},
        {"no version", R"({"format": "Study Station experiment"})", "does not say which version"},
        {"version as text", R"({"format": "Study Station experiment", "version": "1"})",
         "\"version\" must be a whole number"},
        {"elements not a list", head + "{}}", "\"elements\" must be a list"},
        {"element not an object", head + "[3]}", "Element 1: it is not an object."},
        {"no id", head + R"([{"type": 0}]})", "needs a type and an id"},
        {"unused type", head + R"([{"type": 6, "id": 1}]})", "there is no element type 6"},
        {"type out of range", head + R"([{"type": 99, "id": 1}]})", "\"type\" must be a whole number from 0 to 12"},
        {"id zero", head + R"([{"type": 0, "id": 0}]})", "\"id\" must be a whole number from 1"},
        {"id too big", head + R"([{"type": 0, "id": 2147483648}]})", "\"id\" must be a whole number"},
        {"id fraction", head + R"([{"type": 0, "id": 1.5}]})", "\"id\" must be a whole number"},
        {"id infinite", head + R"([{"type": 0, "id": 1e999}]})", ""},
        {"duplicate ids", head + R"([{"type": 1, "id": 4}, {"type": 1, "id": 4}]})",
         "another trial already has the id 4"},
        {"link twice", head + R"([{"type": 1, "id": 9}, {"type": 0, "id": 1, "trials": {"links": [[9, 0], [9, 1]]}}]})",
         "name one element twice"},
        {"malformed link", head + R"([{"type": 0, "id": 1, "trials": {"links": [[1]]}}]})", "must be pairs"},
        {"duplicate rows", head + R"([{"type": 2, "id": 1, "correctRows": [{"row": -1}, {"row": -1}]}]})",
         "share one pool row"},
        {"duplicate items", head + R"([{"type": 8, "id": 1, "items": [{"id": 1}, {"id": 1}]}]})", "own id"},
        {"huge repetitions", head + R"([{"type": 1, "id": 1, "repetitions": 1000000000000}]})",
         "\"repetitions\" must be a whole number"},
        {"name not text", head + R"([{"type": 1, "id": 1, "name": 5}]})",
         "Element 1 (trial, id 1): the field \"name\" must be a text"},
        {"region not numbers", head + R"([{"type": 5, "id": 3, "region": [1, "2", 3, 4]}]})",
         "Element 1 (response, id 3): the field \"region\" must hold four whole numbers"},
        {"invalid utf-8", head + "[{\"type\": 1, \"id\": 1, \"name\": \"bad \xC3\x28 byte\"}]}",
         "not a readable experiment"},
        {"deep nesting", std::string(100000, '['), "not a readable experiment"},
        {"a key twice in an element", head + R"([{"type": 1, "id": 1, "name": "a", "name": "b"}]})",
         "a key named twice in one object"},
        {"a key twice at the top", R"({"format": "Study Station experiment", "version": 1, "version": 2})",
         "a key named twice in one object"},
        {"a key twice, spelt differently", head + R"([{"type": 1, "id": 1, "n\u0061me": "a", "name": "b"}]})",
         "a key named twice in one object"},
        {"text after the document", head + "[]} {}", "not a readable experiment"},
        {"level of the wrong type", head + R"([{"type": 3, "id": 1, "variableType": 2003, "levels": ["750"]}]})",
         "does not suit the variable's type"},
        {"parameter twice",
         R"({"format": "Study Station experiment", "version": 1, "experiment": {"parameters": [{"name": "a"}, {"name": "a"}]}})",
         "used twice"},
        {"background not a colour",
         R"({"format": "Study Station experiment", "version": 1, "experiment": {"backgroundColour": "grey"}})",
         "\"backgroundColour\" must be a colour written as #rrggbb"},
        {"save options missing",
         R"({"format": "Study Station experiment", "version": 1, "experiment": {"saveData": {"options": [true]}}})",
         "there must be 14 save options"},
        {"folder mode unknown",
         R"({"format": "Study Station experiment", "version": 1, "experiment": {"saveData": {"folderMode": 4}}})",
         "\"folderMode\" must be a whole number from 0 to 3"},
        {"one sublist", head + R"([{"type": 8, "id": 1, "sublists": [{"name": "a", "share": 10000}]}]})",
         "divided into 2 to 10 sublists"},
        {"eleven sublists", head + R"([{"type": 8, "id": 1, "sublists": [)" + repeatSublist(11) + "]}]}",
         "divided into 2 to 10 sublists"},
        {"sublist over the whole list", head + R"([{"type": 8, "id": 1, "sublists": [{"share": 10001}, {}]}]})",
         "\"share\" must be a whole number from 0 to 10000"},
        {"sensor patch beyond 32 bits",
         R"({"format": "Study Station experiment", "version": 1, "experiment": {"sensorPatch": {"x": 2147483648}}})",
         "\"x\" must be a whole number"},
    };
    auto repeat = [](const std::string& item, int count) {
        std::string joined;
        for (int i = 0; i < count; ++i) joined += (i ? "," : "") + item;
        return joined;
    };
    // Builds objects numbered 1 to count, so ids 1 to 99999 are all distinct and the duplicate id
    // 5 at the end is found only after every one of them has been read.
    auto numbered = [](const char* before, const char* after, int count) {
        std::string joined;
        for (int i = 1; i <= count; ++i) joined += (i > 1 ? "," : "") + std::string(before) + std::to_string(i) + after;
        return joined;
    };
    // Each hostile case sits one entry past a limit (200001 elements, 100001 links) or hides its
    // fault at the very end, so the limits and the duplicate check are tested at full size.
    const Case hostile[] = {
        {"too many elements", head + "[" + repeat(R"({"type": 1, "id": 1})", 200001) + "]}",
         "holds more than 200000 entries"},
        {"too many links", head + R"([{"type": 0, "id": 1, "trials": {"links": [)" + repeat("[1, 0]", 100001) + "]}}]}",
         "holds more than 100000 entries"},
        {"many list items repeated",
         head + R"([{"type": 8, "id": 1, "items": [)" + numbered(R"({"id": )", "}", 99999) + R"(, {"id": 5}]}]})",
         "own id"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), std::begin(hostile), std::end(hostile));
    for (const Case& c : all) {
        TestSupport::ClearLog();
        const wxString file = Path("bad.vt6");
        TestSupport::WriteWholeFile(file, c.content);
        // A refused file must leave no document in the manager, and the log must hold both the
        // general message and the case's own text.
        EXPECT_EQ(Open(file), nullptr) << c.what;
        EXPECT_TRUE(manager->GetDocuments().empty()) << c.what;
        EXPECT_TRUE(TestSupport::LogContains("Could not open the experiment"))
            << c.what << ": " << TestSupport::LogAsText();
        EXPECT_TRUE(TestSupport::LogContains(wxString::FromUTF8(c.message)))
            << c.what << ": " << TestSupport::LogAsText();
    }

    // Too large to be an experiment: refused before it is read.
    const wxString large = Path("large.vt6");
    {
        // QFile::resize sizes the empty file to 65 MiB without writing any content, so the refusal
        // has to come from the file's size.
        QFile f(QString::fromUtf8(large.utf8_str()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(65LL * 1024 * 1024));
    }
    TestSupport::ClearLog();
    EXPECT_EQ(Open(large), nullptr);
    EXPECT_TRUE(TestSupport::LogContains("too large"));
    // No experiment may stay open after the oversized file is refused.
    EXPECT_EQ(VTExperiment::GetNumOpen(), 0);
}

TEST_F(Documents, OptionalFieldsTakeTheirDefaults)
{
    const wxString file = Path("minimal.vt6");
    // Holds an event with only a type and an id, a group with an empty block list, and a variable
    // whose levels mix a bare string with an object that has a name and a text.
    TestSupport::WriteWholeFile(file, R"({"format": "Study Station experiment", "version": 1,
        "elements": [{"type": 2, "id": 3}, {"type": 9, "id": 2, "blocks": {"links": []}},
                     {"type": 3, "id": 4, "levels": ["750", {"name": "long", "text": "1500"}]}]})");
    VTExperiment* doc = Open(file);
    ASSERT_NE(doc, nullptr) << TestSupport::LogAsText();
    auto* event = dynamic_cast<VTEvent*>(doc->LookupElementByTypeAndID(ElementType::Event, 3));
    ASSERT_NE(event, nullptr);
    // A VTEvent built with a null pointer supplies the default values that the loaded event must
    // equal.
    const VTEvent defaults(nullptr);
    bool a, b, c, d, e, f, g, a2, b2, c2, d2, e2, f2, g2;
    int k, ms, v, k2, ms2, v2;
    event->GetCopiedInputSettingsForEditor(a, b, c, d, e, f, g, k, ms, v);
    defaults.GetCopiedInputSettingsForEditor(a2, b2, c2, d2, e2, f2, g2, k2, ms2, v2);
    EXPECT_EQ(std::make_tuple(a, b, c, d, e, f, g, k, ms, v), std::make_tuple(a2, b2, c2, d2, e2, f2, g2, k2, ms2, v2));
    EXPECT_EQ(event->GetPlugInID(), defaults.GetPlugInID());
    // A group that leaves out the flag runs all of its blocks.
    EXPECT_TRUE(doc->GetGroupElementById(2)->m_RunAllBlocks);
    EXPECT_EQ(doc->GetErrorCodes(), VTErrorCodes());
    EXPECT_EQ(doc->GetInputPlugInIDsInUse(), std::vector<int>{kKeyboardInputPlugInID}) << "the keyboard alone";
    auto* variable = dynamic_cast<VTTrialVariable*>(doc->LookupElementByTypeAndID(ElementType::TrialVariable, 4));
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->GetLevels(), (std::vector<wxString>{"750", "1500"}));
    EXPECT_EQ(variable->GetVariable().GetLevels()[1]->GetName(), "long");
    EXPECT_EQ(doc->GetParameters()->ItemCount(), 0u);
    const VTExperiment fresh;
    EXPECT_EQ(doc->GetBackgroundColour(), fresh.GetBackgroundColour());
    EXPECT_TRUE(doc->GetSaveDataOptions() == fresh.GetSaveDataOptions());
    EXPECT_TRUE(*doc->GetSensorPatch() == *fresh.GetSensorPatch());
}

// Another program writes U+FEFF as it is, where Save writes its escape: a text keeps
// it at its start, alone, twice or inside, in an element, a list item and the
// experiment's settings, and keeps it through another save.
TEST_F(Documents, ATextThatAHandMadeDocumentStartsWithAByteOrderMarkKeepsIt)
{
    const wxString mark(wchar_t(0xFEFF));
    const wxString file = Path("hand-made.vt6");
    // The raw bytes EF BB BF are U+FEFF in UTF-8. The file places them at the start of a text,
    // doubled, alone, and at the end of a text, in an element's name and description, in a list
    // item and in the lock reason.
    TestSupport::WriteWholeFile(file, "{\"format\": \"Study Station experiment\", \"version\": 1,\n"
                                      " \"experiment\": {\"locked\": true, \"lockReason\": \"\xEF\xBB\xBF"
                                      "busy\"},\n"
                                      " \"elements\": [{\"type\": 8, \"id\": 1, \"name\": \"\xEF\xBB\xBFwords\",\n"
                                      "   \"description\": \"\xEF\xBB\xBF\xEF\xBB\xBF caf\xC3\xA9 \xEF\xBB\xBF\",\n"
                                      "   \"items\": [{\"id\": 1, \"text\": \"\xEF\xBB\xBF\"}], \"nextItemID\": 2}]}");
    // Checks every placement of the mark in one go, so the same checks apply to the first open and
    // to the reopen after a save.
    const auto expectEveryMark = [&](VTExperiment& doc) {
        auto* list = dynamic_cast<VTStimList*>(doc.LookupElementByTypeAndID(ElementType::StimList, 1));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetName(), mark + "words");
        EXPECT_EQ(list->GetDescription(), mark + mark + wxS(" caf\u00e9 ") + mark);
        ASSERT_EQ(list->GetItemCount(), 1u);
        EXPECT_EQ(list->GetItem(0).text, mark);
        wxString reason;
        EXPECT_TRUE(doc.IsLocked(reason));
        EXPECT_EQ(reason, mark + "busy");
    };
    VTExperiment* doc = Open(file);
    ASSERT_NE(doc, nullptr) << TestSupport::LogAsText();
    expectEveryMark(*doc);
    const wxString again = Path("saved-again.vt6");
    // Save writes the escape and not the raw bytes, so the reopen checks that the escaped form
    // reads back to the same text.
    ASSERT_TRUE(doc->OnSaveDocument(again)) << TestSupport::LogAsText();
    VTExperiment reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(again)) << TestSupport::LogAsText();
    expectEveryMark(reopened);
}

// A pasted element is checked as an opened document is: the same bytes of an element
// are accepted by both with the same name (a raw U+FEFF kept, also after an escaped
// backslash) or refused by both for the same reason at the same place in the element
// (a backslash before a raw U+FEFF is no escape, not the text "\ufeff").
TEST_F(Documents, APastedElementIsAcceptedOrRefusedAsTheSameElementInADocumentIs)
{
    const wxString mark(wchar_t(0xFEFF));
    const struct
    {
        const char* what;
        std::string name;  // as the element's JSON holds it
        wxString pasted;   // the name read; empty: refused
    } cases[] = {
        {"a raw U+FEFF first", "\xEF\xBB\xBFx", mark + "x"},
        {"a raw U+FEFF last", "x\xEF\xBB\xBF", "x" + mark},
        {"a raw U+FEFF after an escaped backslash", "\\\\\xEF\xBB\xBFx", "\\" + mark + "x"},
        {"a backslash before a raw U+FEFF", "\\\xEF\xBB\xBFx", wxString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string element = R"({"type": 8, "id": 1, "name": ")" + c.name + R"("})";
        VTExperiment opened;
        const OpenedAndPasted taken = OpenAndPaste(element, opened);
        if (!c.pasted.empty()) {
            ASSERT_TRUE(taken.opens) << TestSupport::LogAsText();
            ASSERT_TRUE(taken.pastes) << taken.error;
            EXPECT_EQ(taken.pasted->GetName(), c.pasted);
            EXPECT_EQ(opened.LookupElementByTypeAndID(ElementType::StimList, 1)->GetName(), c.pasted);
            continue;
        }
        EXPECT_FALSE(taken.opens);
        EXPECT_FALSE(taken.pastes) << "pasted as \"" << taken.pasted->GetName() << "\"";
        // The escape's letter is the first byte after the backslash.
        const int at = int(element.find('\\')) + 2;
        // The element starts with 30 characters before its backslash, so the backslash is at index
        // 30 and at is 32, the 1-based offset of the byte after it. The open reports the same
        // position plus the length of kDocumentHead, because the file holds that head before the
        // element.
        EXPECT_EQ(taken.error, wxString::Format("the text is not an element (a malformed escape at byte %d).", at));
        EXPECT_TRUE(TestSupport::LogContains(
            wxString::Format("the file is not a readable experiment (a malformed escape at byte %d).",
                             int(std::strlen(kDocumentHead)) + at)))
            << TestSupport::LogAsText();
    }
}

// A pasted element may nest as deep as the same element may inside a document, where it
// stands below the root object and its "elements" list: no deeper.
TEST_F(Documents, APastedElementNestsAsDeepAsTheSameElementInADocument)
{
    for (const int depth : {510, 511, 512}) {
        SCOPED_TRACE(depth);
        // The element's object is the first level, each list inside it one more.
        const int lists = depth - 1;
        const std::string element = R"({"type": 8, "id": 1, "name": "deep", "nested": )" + std::string(lists, '[') +
                                    std::string(lists, ']') + "}";
        VTExperiment opened;
        const OpenedAndPasted taken = OpenAndPaste(element, opened);
        // The paste must agree with the open at all three depths, whether both accept or both
        // refuse.
        EXPECT_EQ(taken.pastes, taken.opens) << "open: " << TestSupport::LogAsText() << "\npaste: " << taken.error;
        if (depth == 510) {
            EXPECT_TRUE(taken.opens) << TestSupport::LogAsText();
            continue;
        }
        EXPECT_FALSE(taken.opens);
        EXPECT_TRUE(taken.error.Contains("nesting too deep")) << taken.error;
        EXPECT_TRUE(TestSupport::LogContains("nesting too deep")) << TestSupport::LogAsText();
    }
}

// A long text is read from the file's bytes straight into the model: it comes out as
// Qt's reader and the model's conversion make a short one (escapes, pairs, a lone half
// of a pair as '?'), its U+FEFF kept; beside a name that could be taken for its place,
// and refused as Qt refuses it when its bytes are not UTF-8.
TEST_F(Documents, ALongTextOpensAsAShortOneDoes)
{
    const std::string padding(70000, 'a');
    const std::string raw = "\xEF\xBB\xBF" + padding +
                            R"(\"\\\/\b\f\n\r\t\u0001caf)"
                            "\xC3\xA9"
                            R"(\ud800x\udbff\udfff)"
                            "\xF0\x9F\x98\x80"
                            R"(\uDC00\u00e9)";
    const wxString text = wxString(wchar_t(0xFEFF)) + wxString::FromUTF8(padding) + wxS("\"\\/\b\f\n\r\t") +
                          wxString(wchar_t(1)) + wxS("caf\u00e9?x") + wxString(wchar_t(0x10FFFF)) +
                          wxString(wchar_t(0x1F600)) + wxS("?\u00e9");
    const auto document = [&](const std::string& name, const std::string& description) {
        return R"({"format": "Study Station experiment", "version": 1, "elements": [{"type": 8, "id": 1, "name": ")" +
               name + R"(", "description": ")" + description + R"(", "items": [{"id": 1, "text": ")" + description +
               R"("}], "nextItemID": 2}]})";
    };
    // The second name is a lone high half followed by "0", so it reads as two characters, '?' and
    // '0', and must not be joined with anything around it.
    for (const std::string& name : {std::string("words"), std::string(R"(\udbff0)")}) {
        const wxString file = Path("long-text.vt6");
        TestSupport::WriteWholeFile(file, document(name, raw));
        VTExperiment doc;
        ASSERT_TRUE(doc.OnOpenDocument(file)) << TestSupport::LogAsText();
        auto* list = dynamic_cast<VTStimList*>(doc.LookupElementByTypeAndID(ElementType::StimList, 1));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->GetDescription() == text) << name;
        ASSERT_EQ(list->GetItemCount(), 1u);
        EXPECT_TRUE(list->GetItem(0).text == text) << name;
        EXPECT_EQ(list->GetName().length(), name == "words" ? 5u : 2u);
    }
    const wxString bad = Path("long-bad.vt6");
    // The byte 0xC3 starts a two-byte UTF-8 sequence, and '(' cannot continue it, so the long
    // text's bytes are not valid UTF-8.
    TestSupport::WriteWholeFile(bad, document("words", padding + "\xC3("));
    TestSupport::ClearLog();
    VTExperiment refused;
    EXPECT_FALSE(refused.OnOpenDocument(bad));
    EXPECT_TRUE(TestSupport::LogContains("is not a readable experiment (invalid UTF8 string at byte"))
        << TestSupport::LogAsText();
}

TEST_F(Documents, DamagedDocumentsOpenWithTheirDanglingReferencesDroppedAndNamed)
{
    const std::string head = R"({"format": "Study Station experiment", "version": 1, "elements": )";
    std::string manyLinks;
    // Exactly 100000 links, the most a list may hold, all pointing at trials that do not exist.
    // The warning reports the count and only the first five ids.
    for (int i = 1; i <= 100000; ++i) manyLinks += (i > 1 ? ",[" : "[") + std::to_string(i) + ", 0]";
    struct Case
    {
        const char* what;
        std::string content;
        const char* warning;
        std::function<void(VTExperiment&)> check;
    };
    // Each damaged file must open, log its own warning at warning level, and pass its check of
    // what was removed or reset.
    const Case cases[] = {
        {"dangling link",
         head + R"([{"type": 1, "id": 4}, {"type": 0, "id": 1, "trials": {"links": [[99, 0], [4, 0]]}}]})",
         "The block \"\" (id 1) referred to a trial with id 99 that does not exist",
         [](VTExperiment& x) {
             auto* block = dynamic_cast<VTBlock*>(x.LookupElementByTypeAndID(ElementType::Block, 1));
             ASSERT_EQ(block->GetNumberOfUsedTrials(), 1u);
             EXPECT_NE(block->GetUsedTrial(0), nullptr);
         }},
        {"many links to nothing", head + R"([{"type": 0, "id": 1, "trials": {"links": [)" + manyLinks + "]}}]}",
         "referred to 100000 trials that do not exist (ids 1, 2, 3, 4, 5, ...)",
         [](VTExperiment& x) {
             EXPECT_EQ(
                 dynamic_cast<VTBlock*>(x.LookupElementByTypeAndID(ElementType::Block, 1))->GetNumberOfUsedTrials(),
                 0u);
         }},
        {"orphan tag",
         head +
             R"([{"type": 12, "id": 7, "name": "red", "parent": 3}, {"type": 1, "id": 2, "tags": {"links": [[7, 0]]}}]})",
         "The tag \"red\" (id 7) belongs to no tag set; it was removed.",
         [](VTExperiment& x) {
             EXPECT_EQ(x.LookupElementByTypeAndID(ElementType::Tag, 7), nullptr);
             EXPECT_TRUE(
                 dynamic_cast<VTTrial*>(x.LookupElementByTypeAndID(ElementType::Trial, 2))->GetUsedTags().Empty());
         }},
        {"missing tag set and list", head + R"([{"type": 2, "id": 1, "stimListID": 5, "tagSetIDForCorrect": 6}]})",
         "referred to a tag set with id 6 that does not exist",
         [](VTExperiment& x) {
             auto* event = dynamic_cast<VTEvent*>(x.LookupElementByTypeAndID(ElementType::Event, 1));
             EXPECT_FALSE(event->IsListEvent());
             EXPECT_EQ(event->GetTagSetIDUsedForCorrectResponses(), -1);
             EXPECT_TRUE(TestSupport::LogContains("referred to a stimulus list with id 5"));
         }},
        {"missing chosen response",
         head +
             R"([{"type": 5, "id": 2}, {"type": 2, "id": 1, "responses": {"links": [[2, 0]]},
                    "correctRows": [{"row": -1, "kind": 2, "chosen": [8, 2]}]}]})",
         "referred to a response with id 8",
         [](VTExperiment& x) {
             auto* event = dynamic_cast<VTEvent*>(x.LookupElementByTypeAndID(ElementType::Event, 1));
             EXPECT_EQ(event->GetCorrectResponseRows()[0].chosenResponseIDs, (std::vector<std::uint32_t>{2}));
         }},
        {"a removed list item's leftovers",
         head + R"([{"type": 8, "id": 3, "items": [{"id": 1, "text": "a"}], "nextItemID": 3},
                    {"type": 2, "id": 1, "stimListID": 3,
                     "correctRows": [{"row": 1, "kind": 1}, {"row": 2, "kind": 2, "chosen": []}]}]})",
         "correct responses for a list item with id 2 that no longer exists",
         [](VTExperiment& x) {
             auto* event = dynamic_cast<VTEvent*>(x.LookupElementByTypeAndID(ElementType::Event, 1));
             ASSERT_EQ(event->GetCorrectResponseRows().size(), 1u);
             EXPECT_EQ(event->GetCorrectResponseRows()[0].poolRowID, 1);
             // The removed item's id is not given out again.
             EXPECT_EQ(x.GetStimListIfacePtr(3)->AddTextItem("b"), 3u);
         }},
        {"a sublist tag and a partner list that are gone", head + R"([{"type": 8, "id": 3, "syncPartner": 9,
                     "sublists": [{"name": "a", "share": 5000, "tag": 44}, {"name": "b", "share": 5000}]}]})",
         "referred to a stimulus list with id 9",
         [](VTExperiment& x) {
             VTStimList* list = x.GetStimListIfacePtr(3);
             // The missing partner list is cleared to 0, and the sublist keeps its name while its
             // missing tag is cleared to 0, so the list keeps both sublists.
             EXPECT_EQ(list->GetSyncSenseiID(), 0u);
             ASSERT_EQ(list->GetSublists().size(), 2u);
             EXPECT_EQ(list->GetSublists()[0].tagID, 0u);
             EXPECT_EQ(list->GetSublists()[0].name, "a");
             EXPECT_TRUE(TestSupport::LogContains("referred to a tag with id 44"));
         }},
        {"a group rule naming a missing group",
         R"({"format": "Study Station experiment", "version": 1, "experiment": {"cloud": {"groupRule": 12}}})",
         "referred to a participant group with id 12",
         [](VTExperiment& x) { EXPECT_TRUE(x.GetCloudSettings()->IsBalancedGroupAssignment()); }},
    };
    for (const Case& c : cases) {
        TestSupport::ClearLog();
        const wxString file = Path("damaged.vt6");
        TestSupport::WriteWholeFile(file, c.content);
        VTExperiment* doc = Open(file);
        ASSERT_NE(doc, nullptr) << c.what << ": " << TestSupport::LogAsText();
        EXPECT_TRUE(TestSupport::LogContains(wxString::FromUTF8(c.warning), wxLOG_Warning))
            << c.what << ": " << TestSupport::LogAsText();
        EXPECT_FALSE(TestSupport::LogContains("Could not open")) << c.what;
        // Repairs made while opening do not mark the document as modified.
        EXPECT_FALSE(doc->IsModified()) << c.what;
        c.check(*doc);
        // The repaired document saves and opens again without a word.
        const wxString again = Path("repaired.vt6");
        ASSERT_TRUE(doc->OnSaveDocument(again)) << c.what;
        // The damaged document's views are deleted before the repaired copy is opened.
        doc->DeleteAllViews();
        TestSupport::ClearLog();
        ASSERT_NE(Open(again), nullptr) << c.what << ": " << TestSupport::LogAsText();
        // A repaired file must open without any log record, which shows the repairs were saved.
        EXPECT_TRUE(TestSupport::RecordedLog().empty()) << c.what << ": " << TestSupport::LogAsText();
        manager->CloseDocuments(true);
    }
}

TEST_F(Documents, AFileFromANewerVersionIsRefusedWithItsOwnMessage)
{
    const wxString file = Path("newer.vt6");
    // Element type 99 would fail element checks, so the newer-version message shows that the
    // version is checked before any element is read.
    TestSupport::WriteWholeFile(file,
                                R"({"format": "Study Station experiment", "version": 2, "elements": [{"type": 99}]})");
    EXPECT_EQ(Open(file), nullptr);
    EXPECT_TRUE(manager->GetDocuments().empty());
    EXPECT_TRUE(TestSupport::LogContains("was made by a newer version of Study Station (format 2; this version reads "
                                         "up to 1). Please update Study Station to open it.",
                                         wxLOG_Error))
        << TestSupport::LogAsText();
    // A newer file gets only its own message, not the general "Could not open" one.
    EXPECT_FALSE(TestSupport::LogContains("Could not open")) << TestSupport::LogAsText();
}

TEST_F(Documents, ACancelledNewTagSetLeavesNothingBehind)
{
    auto* doc =
        dynamic_cast<VTExperiment*>(manager->CreateDocument("Orbisk Study Station.vt6", wxDOC_NEW | wxDOC_SILENT));
    ASSERT_NE(doc, nullptr);
    auto* existing = new VTTagSet(doc);
    existing->SetName("Shapes");
    doc->GetElementsOfType(ElementType::TagSet).AddElement(existing, -1);
    existing->AddTag("round");

    // A new set, as the tag set editor makes it, gets tags and is cancelled.
    {
        std::unique_ptr<VTTagSet> created(new VTTagSet(doc));
        // A set marked temporary can hold tags without them entering the document's tag list. The
        // counts after both blocks, one set and one tag, show that nothing leaked.
        created->SetTemporary(true);
        ASSERT_NE(created->AddTag("red"), nullptr);
        ASSERT_NE(created->AddTag("blue", 0), nullptr);
        EXPECT_EQ(created->GetNumberOfUsedTags(), 2u);
    }
    // A working copy of an existing set gets a tag and is cancelled.
    {
        // The working copy's new tag stays out of the original set, which still has only "round".
        std::unique_ptr<VTTagSet> copy(VTTagSet::CreateTemporary_CallerMustDelete(existing, nullptr));
        ASSERT_NE(copy->AddTag("square"), nullptr);
        EXPECT_EQ(existing->GetNumberOfUsedTags(), 1u);
    }
    EXPECT_EQ(doc->GetReadOnlyElementsOfType(ElementType::TagSet).Size(), 1u);
    EXPECT_EQ(doc->GetReadOnlyElementsOfType(ElementType::Tag).Size(), 1u);

    // Confirmed edits bring their tags along: a new set handed over, a committed copy.
    auto* confirmed = new VTTagSet(doc);
    VTTag* green = confirmed->AddTag("green");
    // Adding the set to the document brings its tag into lookups by id.
    ASSERT_TRUE(doc->GetElementsOfType(ElementType::TagSet).AddElement(confirmed, -1));
    EXPECT_EQ(doc->LookupElementByTypeAndID(ElementType::Tag, green->GetID()), green);
    std::unique_ptr<VTTagSet> copy(VTTagSet::CreateTemporary_CallerMustDelete(existing, nullptr));
    const std::uint32_t squareID = copy->AddTag("square", 0)->GetID();
    // Committing the copy moves "square" into the existing set under the same id, with that set as
    // its parent. The test expects it at index 0.
    ASSERT_TRUE(existing->CopySettingsFrom(*copy));
    copy.reset();
    ASSERT_EQ(existing->GetNumberOfUsedTags(), 2u);
    auto* square = dynamic_cast<VTTag*>(existing->GetCollectionOfUsedTags_deprecated().GetUsedElementPtr(0));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetID(), squareID);
    EXPECT_EQ(square->GetParentTagset_CallerMustCheckForNull(), existing);
    // The document now holds three tags: round, green and square.
    EXPECT_EQ(doc->GetReadOnlyElementsOfType(ElementType::Tag).Size(), 3u);

    const wxString file = Path("tags.vt6");
    ASSERT_TRUE(doc->OnSaveDocument(file));
    TestSupport::ClearLog();
    VTExperiment loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(file)) << TestSupport::LogAsText();
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    EXPECT_EQ(loaded.GetReadOnlyElementsOfType(ElementType::Tag).Size(), 3u);
    EXPECT_EQ(loaded.GetReadOnlyElementsOfType(ElementType::TagSet).Size(), 2u);
}

TEST_F(Documents, IdsAreNeverGivenOutAgainAfterAReload)
{
    VTExperiment x;
    auto* a = new VTTrial(&x);
    auto* b = new VTTrial(&x);
    x.GetElementsOfType(ElementType::Trial).AddElement(a, -1);
    x.GetElementsOfType(ElementType::Trial).AddElement(b, -1);
    const std::uint32_t removed = b->GetID();
    // The deleted trial's id was the highest given out. A new trial in the reloaded file must
    // still get a higher one, so the next-id counter travels through the file.
    ASSERT_TRUE(x.DeleteElementAndItsLinks(b));
    const wxString file = Path("ids.vt6");
    ASSERT_TRUE(x.OnSaveDocument(file));
    VTExperiment loaded;
    ASSERT_TRUE(loaded.OnOpenDocument(file));
    VTTrial fresh(&loaded);
    EXPECT_GT(fresh.GetID(), removed);
}

namespace {

TEST_F(Documents, TheLargestIdsSaveToADocumentThatOpensAgain)
{
    // A list item and elements with the largest id once stepped the next-id counters
    // past it, and the saved file was refused.
    const std::string text =
        R"({"format": "Study Station experiment", "version": 1, "elements": [
             {"type": 8, "id": 2147483647, "items": [{"id": 2147483647, "text": "top"}]},
             {"type": 2, "id": 2147483647, "name": "last"}]})";
    const wxString file = Path("largest.vt6");
    TestSupport::WriteWholeFile(file, text);
    VTExperiment* doc = Open(file);
    ASSERT_NE(doc, nullptr) << TestSupport::LogAsText();
    VTStimList* list = doc->GetStimListIfacePtr(2147483647u);
    ASSERT_NE(list, nullptr);
    // The next item and element take free ids below the top.
    const std::uint32_t item = list->AddTextItem("next");
    EXPECT_GE(item, 1u);
    EXPECT_LT(item, 2147483647u);
    const std::uint32_t element = doc->AllocateNewElementID(ElementType::Event);
    EXPECT_GE(element, 1u);
    EXPECT_LT(element, 2147483647u);

    // doc is reassigned to each newly opened document, so the second pass saves the reopened copy.
    // Each reopen must hold both items, "top" and "next".
    for (const char* name : {"saved.vt6", "saved-again.vt6"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(doc->OnSaveDocument(Path(name))) << TestSupport::LogAsText();
        TestSupport::ClearLog();
        doc = Open(Path(name));
        ASSERT_NE(doc, nullptr) << TestSupport::LogAsText();
        list = doc->GetStimListIfacePtr(2147483647u);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetItemCount(), 2u);
    }
}

TEST_F(Documents, ManyOrphanTagsAreRemovedWithOneWarning)
{
    std::string elements;
    // Builds 20000 tags whose parent tag set 99 does not exist.
    for (int id = 1; id <= 20000; ++id)
        elements += (id > 1 ? "," : "") + std::string(R"({"type": 12, "id": )") + std::to_string(id) +
                    R"(, "name": "t", "parent": 99})";
    const wxString file = Path("orphans.vt6");
    TestSupport::WriteWholeFile(file, R"({"format": "Study Station experiment", "version": 1, "elements": [)" +
                                          elements + "]}");
    VTExperiment* doc = Open(file);
    ASSERT_NE(doc, nullptr) << TestSupport::LogAsText();
    EXPECT_EQ(doc->GetElementsOfType(ElementType::Tag).Size(), 0u);
    int warnings = 0;
    // The file logs a single warning that gives the count and names the first tag, not one warning
    // per removed tag.
    for (const auto& record : TestSupport::RecordedLog())
        if (record.level == wxLOG_Warning) ++warnings;
    EXPECT_EQ(warnings, 1) << TestSupport::LogAsText();
    EXPECT_TRUE(TestSupport::LogContains(
        "20000 tags belong to no tag set and were removed; the first: The tag \"t\" (id 1).", wxLOG_Warning))
        << TestSupport::LogAsText();
}

}  // namespace
