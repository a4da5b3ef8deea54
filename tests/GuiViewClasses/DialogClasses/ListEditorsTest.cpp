// The list editors: the handlers' reselection after each action, checked against
// the experiment's order, and the list dialog over all elements of one type with
// the test group editor behind its New and Edit.

#include "DialogQueue.h"
#include "EditorFixture.h"
#include "TestEditors.h"

#include <DialogClasses/listeditdlg.h>
#include <VTCore/VTDeletionMgr.h>
#include <VTPlugInCommon/VTException.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

using namespace Vantrel;
using namespace EditorDriver;

namespace {

// A code-built window that gives its list and buttons the fixed ids of the
// handlers and edits the experiment's groups in their order.
class OrderedGroupsHost : public wxFrame, public IOrderedListEditor
{
public:
    enum
    {
        // Only the first id is fixed. The rest follow it in order, so ID_UP is 25715 and ID_EDIT
        // is 25719.
        ID_LIST = 25714,
        ID_UP,
        ID_DOWN,
        ID_DELETE,
        ID_NEW,
        ID_EDIT
    };

    // Pushing the handler puts it ahead of the frame, so the clicks reach it first. The handler
    // gets this window as the editor whose list and actions it drives.
    explicit OrderedGroupsHost(VTExperiment* experiment)
        : wxFrame(nullptr, wxID_ANY, "Ordered", wxPoint(0, 0), wxSize(420, 320)), m_Experiment(experiment)
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        m_List = new VTSimpleListView(this, ID_LIST, wxDefaultPosition, wxSize(400, 150));
        m_List->InitColumns();
        m_Adapter.Bind(m_List);
        top->Add(m_List, wxSizerFlags(1).Expand());
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (auto [id, label] :
             {std::pair{ID_NEW, "New"}, {ID_EDIT, "Edit"}, {ID_DELETE, "Delete"}, {ID_UP, "Up"}, {ID_DOWN, "Down"}})
            row->Add(new wxButton(this, id, label));
        top->Add(row);
        SetSizer(top);
        m_Handler = new VTOrderedListEditorEvtHandler(this);
        PushEventHandler(m_Handler);
    }
    // The handler is popped before it is deleted, so the frame never keeps a pointer to a deleted
    // handler.
    ~OrderedGroupsHost() override
    {
        RemoveEventHandler(m_Handler);
        delete m_Handler;
    }

    // An index of -1 means New. It appends a group named "New 1", "New 2" and so on, counting per
    // host, and returns whether the append worked. Any other index edits nothing and reports
    // success. The throw comes before any change, so a failure leaves the model as it was.
    bool EditItem(int index) override
    {
        if (throwOnEdit) throw VantrelSDK::VTException("Editing failed for the test.");
        if (index != -1) return true;
        auto* group = new CountedGroup(m_Experiment);
        group->SetName(wxString::Format("New %d", ++m_Created));
        return Groups().AddElement(group, -1);
    }
    // Removes the group at that model index together with its links. The list rows and the model
    // share one order, so the row index is the model index.
    void DeleteItem(unsigned int index) override { m_Experiment->DeleteElementAndItsLinks(Groups()[index]); }
    void FillList() override
    {
        // Rebuilds the rows from the experiment's groups in model order. The tests compare Rows
        // with Names on this basis.
        VTElementsListEditDlg::FillElementsList(m_Experiment, m_List, ElementType::ParticipantGroup);
    }
    IVTListCtrl* GetList() override { return &m_Adapter; }
    // Swaps the group with the one above it. The cases show Up is not offered on row 0, which
    // keeps index - 1 inside the list.
    void MoveItemUp(int index) override
    {
        if (throwOnMove) throw VantrelSDK::VTException("Moving failed for the test.");
        Groups().ExchangeElements(size_t(index), size_t(index - 1));
    }
    // Swaps the group with the one below it. The cases show Down is not offered on the last row.
    void MoveItemDown(int index) override
    {
        if (throwOnMove) throw VantrelSDK::VTException("Moving failed for the test.");
        Groups().ExchangeElements(size_t(index), size_t(index + 1));
    }

    VTSimpleListView* List() { return m_List; }
    VTOrderedListEditorEvtHandler* Handler() { return m_Handler; }
    // Read by EditItem, MoveItemUp and MoveItemDown. They let a test make the next action throw.
    bool throwOnEdit = false;
    bool throwOnMove = false;

private:
    VTElementsList& Groups() { return m_Experiment->GetElementsOfType(ElementType::ParticipantGroup); }

    VTExperiment* m_Experiment;
    VTSimpleListView* m_List;
    // Bound to the list in the constructor. GetList hands it to the handler as its view of the
    // rows.
    IVTListCtrlImplForListCtrl m_Adapter;
    VTOrderedListEditorEvtHandler* m_Handler;
    int m_Created = 0;
};

class ListEditors : public EditorFixture<XrcEditors>
{
protected:
    void SetUp() override
    {
        EditorFixture<XrcEditors>::SetUp();
        ordered = new OrderedGroupsHost(experiment.get());
        ordered->Show();
        // Without this settle the list would still be empty when the first test reads it.
        Settle();  // the first idle event fills the list
    }
    void TearDown() override
    {
        ordered->Destroy();
        EditorFixture<XrcEditors>::TearDown();
    }
    // Reads the rows top to bottom, to compare with the model's names.
    std::vector<wxString> Rows()
    {
        std::vector<wxString> rows;
        for (int i = 0; i < ordered->List()->GetItemCount(); ++i) rows.push_back(ordered->List()->GetItemText(i));
        return rows;
    }
    // Settles first, so the enabled state read is the one for the selection that was just set.
    bool Offered(int id)
    {
        Settle();
        return ordered->FindWindow(id)->IsEnabled();
    }

    OrderedGroupsHost* ordered = nullptr;
};

}  // namespace

// After a rename and ReInit, the list refills from the model and the selection goes back to row 0,
// even though row 2 was selected before.
TEST_F(ListEditors, TheFirstIdleFillsTheListAndSelectsTheFirstRow)
{
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(ordered->List()->GetSelection(), 0);
    ordered->List()->SetSelection(2);
    Elements()[0]->SetName("Alpha 2");
    ordered->Handler()->ReInit();
    Settle();
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Alpha 2", "Beta", "Gamma"}));
    EXPECT_EQ(ordered->List()->GetSelection(), 0);
}

TEST_F(ListEditors, EachActionLeavesASensibleSelectionInTheModelsOrder)
{
    using Order = std::vector<wxString>;
    enum Action
    {
        New = OrderedGroupsHost::ID_NEW,
        Delete = OrderedGroupsHost::ID_DELETE,
        Up = OrderedGroupsHost::ID_UP,
        Down = OrderedGroupsHost::ID_DOWN
    };
    // One row of the table. "offered" says whether the button is enabled for that selection; when
    // it is not, the click is skipped and the order must stay the same.
    struct Case
    {
        Action action;
        const char* where;
        bool onlyRow;
        int selected;  // before; -1 none
        bool offered;
        Order order;    // after
        int selection;  // after
    };
    const Order abc{"Alpha", "Beta", "Gamma"};
    // Example: Delete on the last row, 2, leaves Alpha and Beta and selects row 1, the new last
    // row. New always selects the appended row.
    const Case cases[] = {
        {New, "first", false, 0, true, {"Alpha", "Beta", "Gamma", "New 1"}, 3},
        {New, "middle", false, 1, true, {"Alpha", "Beta", "Gamma", "New 1"}, 3},
        {New, "last", false, 2, true, {"Alpha", "Beta", "Gamma", "New 1"}, 3},
        {New, "only row", true, 0, true, {"Alpha", "New 1"}, 1},
        {New, "none", false, -1, true, {"Alpha", "Beta", "Gamma", "New 1"}, 3},
        {Delete, "first", false, 0, true, {"Beta", "Gamma"}, 0},
        {Delete, "middle", false, 1, true, {"Alpha", "Gamma"}, 1},
        {Delete, "last", false, 2, true, {"Alpha", "Beta"}, 1},
        {Delete, "only row", true, 0, true, {}, -1},
        {Delete, "none", false, -1, false, abc, -1},
        {Up, "first", false, 0, false, abc, 0},
        {Up, "middle", false, 1, true, {"Beta", "Alpha", "Gamma"}, 0},
        {Up, "last", false, 2, true, {"Alpha", "Gamma", "Beta"}, 1},
        {Up, "only row", true, 0, false, {"Alpha"}, 0},
        {Up, "none", false, -1, false, abc, -1},
        {Down, "first", false, 0, true, {"Beta", "Alpha", "Gamma"}, 1},
        {Down, "middle", false, 1, true, {"Alpha", "Gamma", "Beta"}, 2},
        {Down, "last", false, 2, false, abc, 2},
        {Down, "only row", true, 0, false, {"Alpha"}, 0},
        {Down, "none", false, -1, false, abc, -1},
    };
    // The fixture's host goes first, because each case builds its own host over a fresh
    // experiment.
    ordered->Destroy();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "action " << c.action << ", selection " << c.where);
        // A fresh experiment of three groups (or one) for each case.
        experiment = std::make_unique<VTExperiment>();
        // In the one-row cases, Count is 1 after Alpha is added, so only Alpha goes in.
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            if (!c.onlyRow || Count() == 0) Add(name);
        ordered = new OrderedGroupsHost(experiment.get());
        ordered->Show();
        Settle();
        ordered->List()->SetSelection(c.selected);
        // The Action values are the button ids, so each one finds its button directly.
        EXPECT_EQ(Offered(c.action), c.offered);
        if (c.offered) TestSupport::ClickWindow(ordered->FindWindow(c.action));
        EXPECT_EQ(Names(), c.order);
        EXPECT_EQ(Rows(), c.order) << "the list shows the model's order";
        EXPECT_EQ(ordered->List()->GetSelection(), c.selection);
        ordered->Destroy();
        // Waits until the destroyed host is really gone, so the next case starts with only its own
        // window.
        TestSupport::WaitForDestroyedWindows();
    }
    // Rebuilt so that TearDown has a host to destroy.
    ordered = new OrderedGroupsHost(experiment.get());
}

TEST_F(ListEditors, EditAndMoveFailuresAreShownAndLeaveTheListAsItWas)
{
    // Row 1 can move both up and down, so both clicks reach the throwing moves. The list must
    // still show the model's unchanged order, with row 1 still selected.
    ordered->List()->SetSelection(1);
    ordered->throwOnEdit = true;
    TestSupport::ClickWindow(ordered->FindWindow(OrderedGroupsHost::ID_EDIT));
    EXPECT_TRUE(TestSupport::LogContains("Editing failed for the test.", wxLOG_Error)) << TestSupport::LogAsText();
    ordered->throwOnMove = true;
    TestSupport::ClickWindow(ordered->FindWindow(OrderedGroupsHost::ID_UP));
    TestSupport::ClickWindow(ordered->FindWindow(OrderedGroupsHost::ID_DOWN));
    EXPECT_TRUE(TestSupport::LogContains("Moving failed for the test.", wxLOG_Error));
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(Names(), Rows());
    EXPECT_EQ(ordered->List()->GetSelection(), 1);
}

// ---- the list dialog over all groups, with the test group editor

namespace {

using GroupEditor = XrcEditors::EndInsertEditor;

class TestGroupsListDlg : public VTElementsListEditDlg
{
public:
    TestGroupsListDlg(VTExperiment* experiment, const wxString& purpose)
        : VTElementsListEditDlg(nullptr, experiment, "Participant Groups", purpose, ElementType::ParticipantGroup)
    {}
    // Runs the group editor first, creating when the index is -1. If the editor cannot open or is
    // declined, the base step is skipped and false is returned. Otherwise the base EditItem
    // completes the action.
    bool EditItem(int index) override
    {
        if (!FriendToElementDialogs::EitherExplainThatCreationIsDisallowed_Or_LaunchDialog<GroupEditor>(
                this, m_Experiment, m_List, index == -1, false, -1, 0, {}))
            return false;
        return VTElementsListEditDlg::EditItem(index);
    }
};

// The dynamic_cast gives null if the id names a control of another type.
wxString Description(wxDialog& dialog)
{
    return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID("text_description")))->GetValue();
}

}  // namespace

class ElementsListDialog : public EditorFixture<XrcEditors>
{
protected:
    // Beta, at row 1, gets a note for the description pane to show. Every deletion prompt is
    // answered yes, so deletes go ahead without a message box.
    void SetUp() override
    {
        EditorFixture<XrcEditors>::SetUp();
        At(1)->SetNotes("Beta's note");
        VTDeletionMgr::SetAnswerer([](wxWindow*, const wxString&) { return true; });
    }
    void TearDown() override
    {
        // Cleared so that later tests get the default prompt.
        VTDeletionMgr::SetAnswerer(nullptr);
        EditorFixture<XrcEditors>::TearDown();
    }
    VTSimpleListView* List(wxDialog& dialog)
    {
        return dynamic_cast<VTSimpleListView*>(dialog.FindWindow(XRCID("list")));
    }
};

TEST_F(ElementsListDialog, NewEditAndDeleteGoThroughTheEditorAndTheModel)
{
    TestGroupsListDlg dialog(experiment.get(), "Groups decide which blocks run.");
    EXPECT_EQ(dialog.GetPersistenceName(), "VTElementsListEditDlg_Of_Type_9");
    // Each Then handles the next modal dialog in the order it opens. The first entry drives the
    // list dialog, and its New and Edit clicks open the two editors that the later entries fill
    // in.
    DialogQueue queue;
    queue
        .Then([&](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Participant Groups");
            EXPECT_EQ(dynamic_cast<wxStaticText*>(d.FindWindow(XRCID("text_purpose")))->GetLabel(),
                      "Groups decide which blocks run.");
            VTSimpleListView* list = List(d);
            EXPECT_EQ(list->GetSelection(), 0);
            Click(d, "ID_NEW");  // the group editor opens (next entry)
            EXPECT_EQ(list->GetItemText(3), "Delta");
            EXPECT_EQ(list->GetSelection(), 3) << "a created item ends up selected as the last row";
            list->SetSelection(1);
            Settle();
            EXPECT_EQ(Description(d), "Beta's note");
            Click(d, "ID_EDIT");  // the editor renames Beta
            EXPECT_EQ(list->GetItemText(1), "Beta 2");
            EXPECT_EQ(list->GetSelection(), 1);
            // Deleting "Beta 2" moves Gamma up into row 1. Gamma has no note, so the description
            // is empty.
            Click(d, "ID_DELETE");
            EXPECT_EQ(list->GetSelection(), 1) << "the row that took the deleted one's place";
            EXPECT_EQ(Description(d), "");
            Click(d, "wxID_CANCEL");
        })
        .Then([&](wxDialog& editor) {
            Enter(editor, "text_name", "Delta");
            Click(editor, "wxID_OK");
        })
        .Then([&](wxDialog& editor) {
            EXPECT_EQ(NameCtrl(editor)->GetValue(), "Beta");
            Enter(editor, "text_name", "Beta 2");
            Click(editor, "wxID_OK");
        });
    dialog.ShowModal();
    // The changes were made on the model as each action ran, so cancelling the list dialog keeps
    // them.
    EXPECT_EQ(Names(), (std::vector<wxString>{"Alpha", "Gamma", "Delta"}));
    EXPECT_TRUE(experiment->IsModified());
}

TEST_F(ElementsListDialog, AnEmptyPurposeTakesNoSpaceAndAnotherTypeIsNotDeleted)
{
    VTElementsListEditDlg dialog(nullptr, experiment.get(), "Blocks", wxString(), ElementType::Block);
    // An empty purpose leaves the purpose text hidden, so it takes no space.
    EXPECT_FALSE(dialog.FindWindow(XRCID("text_purpose"))->IsShown());
    auto* block = new VTBlock(experiment.get());
    block->SetName("Block");
    experiment->GetElementsOfType(ElementType::Block).AddElement(block, -1);
    DialogQueue queue;
    queue
        .Then([&](wxDialog& d) {
            Click(d, "ID_DELETE");
            EXPECT_EQ(List(d)->GetItemCount(), 1);
            Click(d, "wxID_CANCEL");
        })
        .Answer(wxID_OK);
    dialog.ShowModal();
    EXPECT_EQ(queue.LastTitle(), "Warning");
    EXPECT_EQ(experiment->GetElementsOfType(ElementType::Block).Size(), 1u);
}

TEST_F(ElementsListDialog, AnEditorThatCannotOpenIsReportedAndTheListStays)
{
    TestGroupsListDlg dialog(experiment.get(), wxString());
    DialogQueue queue;
    queue.Then([&](wxDialog& d) {
        VTSimpleListView* list = List(d);
        list->SetSelection(2);
        // Zeroing the row's data leaves it pointing at no element, so the editor cannot open. The
        // error is logged, the rows and selection stay, and the experiment is not marked modified.
        list->SetUserData(2, 0);  // a row that lost its element
        Click(d, "ID_EDIT");
        EXPECT_TRUE(TestSupport::LogContains("Error with list items in base dialog.", wxLOG_Error));
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetSelection(), 2);
        Click(d, "wxID_CANCEL");
    });
    dialog.ShowModal();
    EXPECT_FALSE(experiment->IsModified());
}
