// The file panel in a shown window with the real event-type plug-ins: rows with the
// repeat mark, adding files (with the question about files already listed), adding
// a folder, importing paths (with the clear-first alert), the path tree, deleting,
// moving and clearing, and lists whose plug-in is missing or draws no previews.

#include "DialogQueue.h"
#include "EditorDriver.h"
#include "ScriptedDialog.h"
#include "StimlistPanelsFixture.h"
#include "TestSupport.h"

#include <EventDialogs/VTEventPlugInPage.h>
#include <StimlistEditorPanels/EditFileStimlist.h>
#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <VTCore/VTEvent.h>
#include <VTPlugInCommon/VTListViews.h>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

using namespace Vantrel;

namespace {

using Texts = std::vector<wxString>;

const wxString kPictureFilter =
    "Pictures (*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff)|*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff|"
    "All Files (*.*)|*.*";

std::vector<int> RowIcons(VTSimpleListView* list)
{
    std::vector<int> icons;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        wxListItem item;
        item.SetId(row);
        item.SetMask(wxLIST_MASK_IMAGE);
        list->GetItem(item);
        icons.push_back(item.GetImage());
    }
    return icons;
}

Texts RowTexts(VTSimpleListView* list)
{
    Texts texts;
    for (long row = 0; row < list->GetItemCount(); ++row) texts.push_back(list->GetItemText(row));
    return texts;
}

Texts TreeChain(wxTreeCtrl* tree)
{
    Texts chain;
    for (wxTreeItemId item = tree->GetRootItem(); item.IsOk();) {
        chain.push_back(tree->GetItemText(item));
        if (tree->GetChildrenCount(item, false) > 0 && !tree->IsExpanded(item)) chain.push_back("<collapsed>");
        wxTreeItemIdValue cookie;
        item = tree->GetFirstChild(item, cookie);
    }
    return chain;
}

Texts Split(const wxString& path)
{
    Texts parts{"/"};
    for (const auto& part : wxSplit(path.Mid(1), '/', '\0')) parts.push_back(part);
    return parts;
}

class FileListPanel : public StimlistPanels
{
protected:
    void SetUp() override
    {
        StimlistPanels::SetUp();
        a = MakePicture("a.png");
        b = MakePicture("b.png");
        c = MakePicture("c.png");
    }

    EditFileStimlist* Show(const Texts& paths, int kind = EventPlugIn::Pictures)
    {
        EditFileStimlist* panel = ShowFilePanelFor(kind, paths);
        EXPECT_NE(panel, nullptr);
        // The list handler fills the rows on its first idle time.
        TestSupport::WaitUntil([&] { return panel->GetFileList()->GetItemCount() == int(paths.size()); });
        return panel;
    }

    void ClickNew(EditFileStimlist* panel)
    {
        const std::size_t asked = m_FilesRequests.size();
        TestSupport::ClickWindow(panel->FindWindow(EditFileStimlist::ID_NEW));
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == asked + 1; }));
        EditorDriver::Settle();
    }

    void SelectRow(EditFileStimlist* panel, int row)
    {
        panel->GetFileList()->SetSelection(row);
        TestSupport::DeliverInput();
    }

    wxString a, b, c;
};

// Adds chosen files to a list that already holds a, checking the order they are added in and the
// question about repeats. The chooser returns c, a, b with the filter at index 1 chosen. That
// index is what the next request offers first.
TEST_F(FileListPanel, AddedFilesAreSortedAndFilesAlreadyListedAreAddedOnlyWhenTheUserSaysYes)
{
    EditFileStimlist* panel = Show({a});
    EXPECT_EQ(panel->GetItemCountLabel()->GetLabel(), "_ items");
    EXPECT_EQ(panel->GetFileFilter(), kPictureFilter);

    DialogQueue boxes;
    // Boxes are answered in order. The first add asks about the already listed a and gets No. The
    // later add of a gets Yes.
    boxes.Answer(wxID_NO).Answer(wxID_YES);
    NextFilesChosen({c, a, b}, 1);
    ClickNew(panel);
    EXPECT_TRUE(m_FilesRequests[0].title.StartsWith("Select One or More ")) << m_FilesRequests[0].title;
    EXPECT_EQ(m_FilesRequests[0].wildcard, kPictureFilter);
    EXPECT_EQ(m_FilesRequests[0].filterIndex, 0);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0], "1 of the files being added are already in this list of stimuli.  Are you sure "
                                   "you want to add them again?"
                                   " | Vantrel");
    // The duplicate a was refused, so only b and c join the existing a. They are sorted, although
    // they were chosen as c, a, b.
    EXPECT_EQ(ItemTexts(), (Texts{a, b, c}));
    EXPECT_EQ(RowTexts(panel->GetFileList()), (Texts{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(RowIcons(panel->GetFileList()), (std::vector<int>{0, 0, 0}));

    // The filter chosen last time is offered first, and kept where the event editor keeps it.
    NextFilesChosen({a}, 1);
    ClickNew(panel);
    EXPECT_EQ(m_FilesRequests[1].filterIndex, 1);
    EXPECT_EQ(ItemTexts(), (Texts{a, b, c, a}));
    // Once a is listed twice, both of its rows carry icon 1. The rows listed once keep icon 0.
    EXPECT_EQ(RowIcons(panel->GetFileList()), (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(VTEventPlugInPage::GetLastExtIndex("Picture", kPictureFilter), 1);

    // Cancelling the chooser adds nothing.
    NextFilesChosen({});
    ClickNew(panel);
    EXPECT_EQ(ItemTexts().size(), 4u);
    // Only the two duplicate questions raised a box; the cancelled chooser opened none.
    EXPECT_EQ(boxes.Opened(), 2);
}

TEST_F(FileListPanel, AddingAFolderAddsItsSuitableFilesInOrder)
{
    EditFileStimlist* panel = Show({});
    // The folder also holds a file that the picture filter leaves out, so only a, b and c are
    // expected.
    MakeFile("notes.txt", "not a picture");
    // The folder chooser will return the fixture's temporary folder, where SetUp made a, b and c.
    NextFolderChosen(wxString::FromUTF8(m_Folder.c_str()));
    PickOption(panel, panel->GetAddFolderCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FolderRequests == 1; }));
    EXPECT_EQ(ItemTexts(), (Texts{a, b, c}));
    EXPECT_EQ(panel->GetFileList()->GetItemCount(), 3);

    // A cancelled folder chooser changes nothing.
    PickOption(panel, panel->GetAddFolderCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FolderRequests == 2; }));
    EXPECT_EQ(ItemTexts().size(), 3u);
}

// Answers the clear-first alert with the button of that label.
std::function<void(wxDialog&)> Press(const wxString& label)
{
    // The returned handler clicks each child of the alert whose label matches exactly.
    return [label](wxDialog& alert) {
        for (wxWindow* child : alert.GetChildren())
            if (child->GetLabel() == label) TestSupport::ClickWindow(child);
    };
}

TEST_F(FileListPanel, ImportingIntoAListAsksToClearItFirst)
{
    EditFileStimlist* panel = Show({c});
    // The paths file surrounds a with spaces, adds an empty line and a whitespace-only line, and
    // ends b with CRLF. The import must trim all of this and yield exactly a then b.
    const wxString paths =
        MakeFile("paths.txt", std::string("  ") + a.utf8_string() + "  \n\n \t\n" + b.utf8_string() + "\r\n");
    DialogQueue alerts;
    wxString alertTitle;
    // The alert's title is kept for the check below, then Yes is pressed so the list is cleared
    // first.
    alerts.Then([&](wxDialog& alert) {
        alertTitle = alert.GetTitle();
        Press("Yes")(alert);
    });
    NextFilesChosen({paths});
    PickOption(panel, panel->GetImportCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 1; }));
    EXPECT_EQ(alertTitle, "Import From Text File");
    EXPECT_EQ(m_FilesRequests[0].title, "Select One or More Text Files");
    // Answering Yes removed c before the import, so only the imported a and b remain.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return ItemTexts() == Texts{a, b}; })) << ItemTexts().size();
    EXPECT_EQ(panel->GetFileList()->GetItemCount(), 2);

    // "No" adds to what is there; both files are listed already, and the duplicates
    // question, answered No, leaves them out.
    alerts.Then(Press("No")).Answer(wxID_NO);
    NextFilesChosen({paths});
    PickOption(panel, panel->GetImportCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 2; }));
    EXPECT_EQ(ItemTexts(), (Texts{a, b}));
    EXPECT_EQ(alerts.Messages().back(), "2 of the files being added are already in this list of stimuli.  Are you "
                                        "sure you want to add them again?"
                                        " | Vantrel");
    // One dialog comes from the first import; the second import brings the alert and the
    // duplicates question.
    EXPECT_EQ(alerts.Opened(), 3);
}

TEST_F(FileListPanel, TheListIsClearedOnlyWhenTheImportGoesAhead)
{
    EditFileStimlist* panel = Show({c});
    DialogQueue alerts;
    // "Yes", then the chooser is cancelled: the list stays.
    alerts.Then(Press("Yes"));
    NextFilesChosen({});
    PickOption(panel, panel->GetImportCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 1; }));
    // The chooser was cancelled after Yes, so c survives. Clearing waits until there is something
    // to import.
    EXPECT_EQ(ItemTexts(), Texts{c});

    // "Yes", then a file with missing paths: each is named, nothing is imported, nothing cleared.
    const wxString missing = wxString::FromUTF8((m_Folder + "/missing.png").c_str());
    // Mixes a valid path with an absolute path to a file that does not exist and a relative path.
    const wxString bad = MakeFile("bad.txt", a.utf8_string() + "\n" + missing.utf8_string() + "\nno/such\n");
    alerts.Then(Press("Yes"));
    NextFilesChosen({bad});
    PickOption(panel, panel->GetImportCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 2; }));
    // Even the valid a is not imported: the bad lines stop the whole import, and c stays.
    EXPECT_EQ(ItemTexts(), Texts{c});
    EXPECT_TRUE(TestSupport::LogContains(
        "\"" + missing + "\" is either not a valid file path or this file does not exist!", wxLOG_Error));
    EXPECT_TRUE(TestSupport::LogContains("\"no/such\" is either not a valid file path or this file does not exist!",
                                         wxLOG_Error));

    // A list file that is not UTF-8 is named and skipped.
    const wxString latin1 = MakeFile("latin1.txt", "caf\xe9\n");
    alerts.Then(Press("Yes"));
    NextFilesChosen({latin1});
    PickOption(panel, panel->GetImportCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 3; }));
    EXPECT_TRUE(TestSupport::LogContains("\"" + latin1 + "\" is not a valid text file!", wxLOG_Error));
    EXPECT_EQ(ItemTexts(), Texts{c});
    // Three import attempts, each raising exactly one clear-first alert.
    EXPECT_EQ(alerts.Opened(), 3);
}

TEST_F(FileListPanel, ImportingIntoAnEmptyListAsksNothingAndReportsFilesThePlugInCannotShow)
{
    EditFileStimlist* panel = Show({});
    // The name passes the picture filter but the content is no picture, so the plug-in cannot read
    // it.
    const wxString notAPicture = MakeFile("z.png", "not a picture at all");
    const wxString paths = MakeFile("paths.txt", b.utf8_string() + "\n" + notAPicture.utf8_string() + "\n");
    DialogQueue none;
    NextFilesChosen({paths});
    PickOption(panel, panel->GetImportCommandID());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_FilesRequests.size() == 1; }));
    // The list was empty, so no clear-first alert was needed.
    EXPECT_EQ(none.Opened(), 0);
    // The unreadable file is still added; it is only reported in the error log.
    EXPECT_EQ(ItemTexts(), (Texts{b, notAPicture}));
    EXPECT_TRUE(
        TestSupport::LogContains("File type error. At least one imported file is not readable using the", wxLOG_Error));
}

TEST_F(FileListPanel, SelectingARowShowsItsFolderAsAnExpandedChainThatCannotCollapse)
{
    EditFileStimlist* panel = Show({a, b});
    EXPECT_TRUE(panel->GetShowChoice()->IsEnabled());
    EXPECT_EQ(panel->GetShowChoice()->GetSelection(), EditFileStimlist::kPreviewPage);
    panel->GetShowChoice()->SetSelection(EditFileStimlist::kLocationPage);
    // SetSelection raises no wxEVT_CHOICE, so the test sends the event itself to make the panel
    // switch its view book.
    wxCommandEvent choose(wxEVT_CHOICE, EditFileStimlist::ID_SHOW_CHOICE);
    choose.SetInt(EditFileStimlist::kLocationPage);
    panel->GetShowChoice()->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(panel->GetViewBook()->GetSelection(), EditFileStimlist::kLocationPage);

    // Row 1 is b, which lies in the fixture folder, so the tree shows that folder's chain.
    SelectRow(panel, 1);
    wxTreeCtrl* tree = panel->GetPathTree();
    const Texts expected = Split(wxString::FromUTF8(m_Folder.c_str()));
    EXPECT_EQ(TreeChain(tree), expected);
    // The panel undoes the collapse: after settling, the chain reads fully expanded again.
    tree->Collapse(tree->GetRootItem());
    EditorDriver::Settle();
    EXPECT_EQ(TreeChain(tree), expected);

    // Deselecting clears the tree; "Clear List" empties list, rows and tree.
    SelectRow(panel, 0);
    // Dropping the selected state of the only selected row leaves nothing selected, which empties
    // the tree.
    panel->GetFileList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    TestSupport::DeliverInput();
    EXPECT_FALSE(tree->GetRootItem().IsOk());
    SelectRow(panel, 0);
    PickOption(panel, panel->GetClearCommandID());
    EXPECT_EQ(m_List->GetItemCount(), 0u);
    EXPECT_EQ(panel->GetFileList()->GetItemCount(), 0);
    EXPECT_FALSE(tree->GetRootItem().IsOk());
    // A second Clear on an empty list leaves it empty.
    PickOption(panel, panel->GetClearCommandID());
    EXPECT_EQ(m_List->GetItemCount(), 0u);
}

TEST_F(FileListPanel, DeleteAndMoveButtonsChangeTheListAtOnce)
{
    EditFileStimlist* panel = Show({a, b, c});
    SelectRow(panel, 0);
    EditorDriver::Settle();
    // Move Up is disabled while the first row is selected.
    EXPECT_FALSE(panel->FindWindow(EditFileStimlist::ID_MOVE_UP)->IsEnabled());
    TestSupport::ClickWindow(panel->FindWindow(EditFileStimlist::ID_MOVE_DOWN));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return ItemTexts() == Texts{b, a, c}; }));
    // The selection follows the moved item a to row 1.
    EXPECT_EQ(panel->GetFileList()->GetSelection(), 1);
    TestSupport::ClickWindow(panel->FindWindow(EditFileStimlist::ID_DELETE));
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return ItemTexts() == Texts{b, c}; }));
    SelectRow(panel, 1);
    EditorDriver::Settle();
    // Move Down is disabled on the last row.
    EXPECT_FALSE(panel->FindWindow(EditFileStimlist::ID_MOVE_DOWN)->IsEnabled());
    // Moving past either end does nothing.
    panel->AdapterMagic_MoveItemDown(1);
    panel->AdapterMagic_MoveItemUp(0);
    panel->AdapterMagic_DeleteItem(-1);
    EXPECT_EQ(ItemTexts(), (Texts{b, c}));
}

TEST_F(FileListPanel, APlugInWithoutPreviewsShowsTheLocationOnly)
{
    // The Audio plug-in is present but draws no previews, so the show choice is disabled and fixed
    // on the location page.
    EditFileStimlist* panel = Show({}, EventPlugIn::Audio);
    ASSERT_NE(panel->GetEventPlugIn(), nullptr);
    EXPECT_FALSE(panel->GetShowChoice()->IsEnabled());
    EXPECT_EQ(panel->GetShowChoice()->GetSelection(), EditFileStimlist::kLocationPage);
    EXPECT_EQ(panel->GetViewBook()->GetSelection(), EditFileStimlist::kLocationPage);
}

TEST_F(FileListPanel, WithoutItsPlugInAnyFileMayBeAddedWithoutPreview)
{
    // Sound labels are files, but no loaded event type presents them.
    m_List = std::make_unique<VTStimList>(m_Experiment.get());
    m_List->SetFilePlugInID(EventPlugIn::SoundLabels);
    auto* panel = new EditFileStimlist(m_Host, wxID_ANY);
    m_Panel = panel;
    m_Host->GetSizer()->Add(panel, 1, wxEXPAND);
    panel->PopulateSelfWithThisList(m_List.get());
    panel->DoConfigSetupForFileDlg();
    m_Host->Show();
    m_Host->Layout();
    EXPECT_TRUE(TestSupport::LogContains("kind 310", wxLOG_Error));
    EXPECT_EQ(panel->GetEventPlugIn(), nullptr);
    // Without a plug-in only the All Files filter is offered.
    EXPECT_EQ(panel->GetFileFilter(), "All Files (*.*)|*.*");
    EXPECT_FALSE(panel->GetShowChoice()->IsEnabled());
    const wxString notes = MakeFile("notes.txt", "text");
    NextFilesChosen({notes, a});
    ClickNew(panel);
    // Any file type is accepted, and the added paths are sorted.
    EXPECT_EQ(ItemTexts(), (Texts{a, notes}));
    SelectRow(panel, 0);
    // The path tree still works without a plug-in.
    EXPECT_TRUE(panel->GetPathTree()->GetRootItem().IsOk());
}

}  // namespace
