// The two list-control adapters: what each does with the same calls.

#include <DialogClasses/IVTListCtrl.h>
#include <VTPlugInCommon/VTListViews.h>

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <memory>

using namespace Vantrel;

// Gives a report-mode list view and a list box the same six rows, a to f. Each is wrapped in its
// adapter, so a test can make the same call on both and compare the results.
class ListAdapters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Adapters", wxPoint(0, 0), wxSize(300, 400));
        view = new VTSimpleListView(frame, wxID_ANY, wxPoint(0, 0), wxSize(280, 60), wxLC_REPORT);
        view->InitColumns();
        box = new wxListBox(frame, wxID_ANY, wxPoint(0, 200), wxSize(280, 100));
        for (const char* text : {"a", "b", "c", "d", "e", "f"}) {
            view->AppendWithData(text, 0);
            box->Append(text);
        }
        // The view adapter takes its control in the constructor, while the box adapter is built
        // empty and bound through Init.
        overView = std::make_unique<IVTListCtrlImplForListCtrl>(view);
        overBox = std::make_unique<IVTListCtrlImplForListBox>();
        overBox->Init(box);
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    VTSimpleListView* view = nullptr;
    wxListBox* box = nullptr;
    std::unique_ptr<IVTListCtrlImplForListCtrl> overView;
    std::unique_ptr<IVTListCtrlImplForListBox> overBox;
};

// Through the list-control adapter, SetText leaves row 1 as "b". Only the list box row is renamed,
// and its selection on row 1 survives the rename.
TEST_F(ListAdapters, SetTextRenamesOnlyAListBoxRowAndKeepsItsSelection)
{
    overView->SetSelection(1);
    overBox->SetSelection(1);
    overView->SetText(1, "renamed");
    overBox->SetText(1, "renamed");
    EXPECT_EQ(view->GetItemText(1), "b");
    EXPECT_EQ(box->GetString(1), "renamed");
    EXPECT_EQ(overBox->GetSelection(), 1);
}

// The box adapter answers the row it inserted at. Row 6 equals the count, so it appends. A
// negative row, or row 8 beyond the count, gives -1 and adds nothing. The view adapter answers its
// new row count instead: 6 rows plus one gives 7, then 8.
TEST_F(ListAdapters, InsertAppendsAtTheCountAndAListBoxRefusesANegativeRow)
{
    EXPECT_EQ(overBox->Insert("x", -1), -1);
    EXPECT_EQ(overBox->GetCount(), 6);
    EXPECT_EQ(overBox->Insert("end", 6), 6);
    EXPECT_EQ(box->GetString(6), "end");
    EXPECT_EQ(overBox->Insert("end", 8), -1) << "beyond the count";
    EXPECT_EQ(overView->Insert("end", 6), 7) << "the view answers its new row count";
    EXPECT_EQ(view->GetItemText(6), "end");
    EXPECT_EQ(overView->Insert("first", 0), 8);
    EXPECT_EQ(view->GetItemText(0), "first");
}

TEST_F(ListAdapters, AListViewSelectionIsExactlyOneRowScrolledIntoView)
{
    // With rows 1, 3 and 4 selected, the adapter reports only the lowest one.
    for (long row : {1, 3, 4}) view->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(overView->GetSelection(), 1) << "the lowest selected row";
    // Selecting row 5 clears the earlier selections, which leaves exactly one row selected.
    overView->SetSelection(5);
    wxArrayInt rows;
    EXPECT_EQ(view->GetSelections(rows), 1);
    EXPECT_EQ(rows[0], 5);
    // Scrolling can land only after events run, hence the wait. Row 5 is visible once the top row
    // plus the rows per page reaches 6.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return view->GetTopItem() + view->GetCountPerPage() >= 6; }))
        << "row 5 is visible";
    overView->SetSelection(6);
    EXPECT_EQ(overView->GetSelection(), -1) << "a row beyond the count selects nothing";
}

TEST_F(ListAdapters, RowDataRoundTripsInBothAdapters)
{
    // The value is wider than 32 bits, so the check shows the row data keeps its full 64 bits in
    // both adapters.
    const unsigned long long data = 0x7fff12345678ULL;
    for (IVTListCtrl* adapter : {static_cast<IVTListCtrl*>(overView.get()), static_cast<IVTListCtrl*>(overBox.get())}) {
        adapter->SetUserData(2, data);
        EXPECT_EQ(adapter->GetUserData(2), data);
        EXPECT_EQ(adapter->GetCount(), 6);
    }
    EXPECT_EQ(overView->GetWnd(), view);
    EXPECT_EQ(overBox->GetWnd(), box);
    overBox->Clear();
    overView->Clear();
    EXPECT_EQ(overBox->GetCount(), 0);
    EXPECT_EQ(overView->GetCount(), 0);
}

// Adapters bound to no control give -1, 0 or null from every query. Every setter does nothing and
// must not fail.
TEST(ListAdaptersWithoutControls, AnswerNothingAndChangeNothing)
{
    IVTListCtrlImplForListBox box;
    IVTListCtrlImplForListCtrl view;
    for (IVTListCtrl* adapter : {static_cast<IVTListCtrl*>(&box), static_cast<IVTListCtrl*>(&view)}) {
        EXPECT_EQ(adapter->GetSelection(), -1);
        EXPECT_EQ(adapter->Insert("x", 0), -1);
        EXPECT_EQ(adapter->GetCount(), 0);
        EXPECT_EQ(adapter->GetUserData(0), 0u);
        EXPECT_EQ(adapter->GetWnd(), nullptr);
        adapter->SetSelection(0);
        adapter->SetText(0, "x");
        adapter->SetUserData(0, 1);
        adapter->Clear();
    }
}
