/*
 * Helpers that drive wx widgets and render lists as short strings for assertions, plus a test
 * fixture for the stimulus-list dialogs. SetUp gives each test a new experiment, a shown host
 * frame and a list view, and TearDown takes them down in reverse order. Edit and RunManager hand
 * each dialog the code opens to a DialogQueue script while the call runs, so a modal dialog is
 * worked from inside its own loop. SaveAndReload writes the experiment to a temporary file, opens
 * that file into a separate experiment and deletes the file.
 */
#include "StimListFixture.h"

#include "EditorDriver.h"
#include "TestSupport.h"

#include <DialogClasses/EditVTElementT.h>
#include <StimListDialogs/VTManageAllStimListsDlg.h>
#include <NonPersistentHelpers/VTElementsList.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace Vantrel;

namespace StimListTesting {

void Tick(wxCheckBox* box, bool ticked)
{
    ASSERT_NE(box, nullptr);
    // A click toggles the box, so it is sent only on a mismatch; the second check fails if the
    // click did not take.
    if (box->GetValue() != ticked) Click(box);
    ASSERT_EQ(box->GetValue(), ticked);
}

void SelectRows(VTSimpleListView* list, std::initializer_list<int> rows)
{
    // Clears every current selection first, so afterwards exactly the given rows are selected.
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemState(row, wxLIST_STATE_SELECTED)) list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (int row : rows) list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Settle(wxGetTopLevelParent(list));
}

wxString Rows(VTSimpleListView* list)
{
    // Settles first so that pending selection and idle handlers have updated the rows before they
    // are read.
    Settle(wxGetTopLevelParent(list));
    wxString out;
    // A space goes before every row but the first and a star after each selected one, so three
    // rows with the middle one selected read "A B* C".
    for (int row = 0; row < list->GetCount(); ++row)
        out << (row ? " " : "") << list->GetItemText(row)
            << (list->GetItemState(row, wxLIST_STATE_SELECTED) ? "*" : "");
    return out;
}

wxString ItemTexts(const VTStimList& list)
{
    wxString out;
    for (std::size_t i = 0; i < list.GetItemCount(); ++i) out << (i ? " " : "") << list.GetItem(i).text;
    return out;
}

wxString SublistsOf(const VTStimList& list)
{
    wxString out;
    for (const VTSublistSummary& sublist : list.GetAllSublists())
        out << (out.empty() ? "" : " ") << sublist.name << "=" << wxString::Format("%g", sublist.fraction);
    return out;
}

std::vector<std::uint32_t> TagsOfItem(const VTStimList& list, std::size_t position)
{
    return list.GetItem(position).tagIDs;
}

void ShowPage(VTEditStimListDlg& editor, int page)
{
    // The page book's SetSelection sends the page-change events that a tab click would send.
    editor.GetPageBook()->SetSelection(std::size_t(page));
    Settle(&editor);
}

// ---- fixture

void StimListFixture::SetUpTestSuite() { EditorDriver::LoadProgramResources(); }

void StimListFixture::SetUp()
{
    TestSupport::ClearLog();
    experiment = std::make_unique<VTExperiment>();
    // The list view is the frame's child, so destroying the frame in TearDown also destroys the
    // view.
    host = new wxFrame(nullptr, wxID_ANY, "Lists", wxPoint(0, 0), wxSize(320, 320));
    listView = new VTSimpleListView(host, wxID_ANY, wxPoint(0, 0), wxSize(300, 250));
    // Columns must exist before Refill appends rows.
    listView->InitColumns();
    host->Show();
}

void StimListFixture::TearDown()
{
    // Cleared so that an answerer capturing a test's locals is not called after that test ends.
    VTDeletionMgr::SetAnswerer(nullptr);
    host->Destroy();
    // Launchers destroy their editors lazily; let them go before the experiment.
    TestSupport::DeliverInput();
    experiment.reset();
}

VTStimList* StimListFixture::AddList(int kind, const wxString& name, std::initializer_list<const char*> items)
{
    auto* list = new VTStimList(experiment.get());
    list->SetName(name);
    list->SetFilePlugInID(kind);
    for (const char* item : items) list->AddTextItem(item);
    EXPECT_TRUE(Lists().AddElement(list, -1));
    return list;
}

VTTagSet* StimListFixture::AddTagSet(const wxString& name, std::initializer_list<const char*> tags,
                                     VTTagSet::TagsetContext context)
{
    auto* set = new VTTagSet(experiment.get());
    set->SetName(name);
    set->SetContext(context);
    EXPECT_TRUE(experiment->GetElementsOfType(ElementType::TagSet).AddElement(set, -1));
    // A null tag marks a failed add, and the test goes on with the set as built.
    for (const char* tag : tags) EXPECT_NE(set->AddTag(tag, -1), nullptr);
    return set;
}

VTTag* StimListFixture::TagOf(VTTagSet& set, unsigned index)
{
    // Yields null when the used element at that index is not a tag.
    return dynamic_cast<VTTag*>(set.GetCollectionOfUsedTags_deprecated().GetUsedElementPtr(index));
}

VTElementsList& StimListFixture::Lists() { return experiment->GetElementsOfType(ElementType::StimList); }

VTStimList* StimListFixture::ListAt(std::size_t index) { return dynamic_cast<VTStimList*>(Lists()[index]); }

void StimListFixture::Refill(int selected)
{
    listView->Clear();
    for (std::size_t i = 0; i < Lists().Size(); ++i)
        listView->AppendWithData(Lists()[i]->GetName(), reinterpret_cast<wxUIntPtr>(Lists()[i]));
    listView->SetSelection(selected);
}

bool StimListFixture::Edit(bool isNew, int kind, std::function<void(VTEditStimListDlg&)> script)
{
    DialogQueue dialogs;
    // Valid only while Edit runs, because `dialogs` is a local that ends with the call.
    queue = &dialogs;
    dialogs.Then([&](wxDialog& d) {
        auto* editor = dynamic_cast<VTEditStimListDlg*>(&d);
        ASSERT_NE(editor, nullptr);
        script(*editor);
    });
    const bool result =
        FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<VTEditStimListDlg>(
            host, experiment.get(), listView, isNew, false, kind, 0, {});
    queue = nullptr;
    // Fails when the launcher opened no dialog, for example when it only explained that creation
    // is refused.
    EXPECT_GE(dialogs.Opened(), 1);
    return result;
}

void StimListFixture::RunManager(std::function<void(VTManageAllStimListsDlg&, DialogQueue&)> script)
{
    DialogQueue dialogs;
    dialogs.Then([&](wxDialog& d) {
        auto* manager = dynamic_cast<VTManageAllStimListsDlg*>(&d);
        ASSERT_NE(manager, nullptr);
        // The list is filled at the first idle event.
        Settle(manager);
        script(*manager, dialogs);
    });
    auto* manager = new VTManageAllStimListsDlg(host, experiment.get());
    // Each script ends by clicking Cancel, so any other return code fails the test.
    EXPECT_EQ(manager->ShowModal(), wxID_CANCEL);
    manager->Destroy();
    // Waits so the manager is gone before the fixture destroys the host and the experiment.
    TestSupport::WaitForDestroyedWindows();
}

std::unique_ptr<VTExperiment> StimListFixture::SaveAndReload()
{
    const wxString file = wxString::FromUTF8(TestSupport::MakeTempFolder("stimlists") + "/lists.vt6");
    EXPECT_TRUE(experiment->OnSaveDocument(file)) << TestSupport::LogAsText();
    auto reloaded = std::make_unique<VTExperiment>();
    // On failure the log is printed, which holds the reason for the failed save or load.
    EXPECT_TRUE(reloaded->OnOpenDocument(file)) << TestSupport::LogAsText();
    wxRemoveFile(file);
    return reloaded;
}

}  // namespace StimListTesting
