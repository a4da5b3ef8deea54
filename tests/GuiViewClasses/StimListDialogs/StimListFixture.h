#pragma once
// What the stimulus-list suites share: an experiment with a host frame and a list
// view of its stimulus lists, the editor launched through its launcher on that
// view, the manager shown modally, real clicks and typing, and a save-and-reload
// round trip.

#include "DialogQueue.h"
#include "WindowDriver.h"

#include <StimListDialogs/VTEditStimListDlg.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>
#include <VTCore/VTTagSet.h>

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <functional>
#include <initializer_list>
#include <memory>

class wxCheckBox;
class wxChoice;
class wxFrame;
class wxTextCtrl;

namespace Vantrel {
class VTManageAllStimListsDlg;
class VTSimpleListView;
}  // namespace Vantrel

namespace StimListTesting {

// Real clicks, typing and picks, with time for the handlers (the dialog test kit).
using WindowDriver::Child;
using WindowDriver::Click;
using WindowDriver::ClickAt;
using WindowDriver::EnabledNow;
using WindowDriver::Pick;
using WindowDriver::Settle;
using WindowDriver::Type;
// Clicks the check box when it is not in `ticked` state already.
void Tick(wxCheckBox* box, bool ticked);
// Selects exactly these rows of a list view (the selection events a user's clicks send).
void SelectRows(Vantrel::VTSimpleListView* list, std::initializer_list<int> rows);
// "A B* C": the rows of a list view (column 0), the selected ones starred.
wxString Rows(Vantrel::VTSimpleListView* list);
// "a b c": the texts of a list's items in order.
wxString ItemTexts(const Vantrel::VTStimList& list);
// "SubList 1=0.5 SubList 2=0.5": a list's sublists with their fractions.
wxString SublistsOf(const Vantrel::VTStimList& list);
// The tag ids of the item at `position`.
std::vector<std::uint32_t> TagsOfItem(const Vantrel::VTStimList& list, std::size_t position);
// Shows page `page` of the editor's page book through its tabs' page change.
void ShowPage(Vantrel::VTEditStimListDlg& editor, int page);

class StimListFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A list of that kind and name holding text items.
    Vantrel::VTStimList* AddList(int kind, const wxString& name, std::initializer_list<const char*> items = {});
    // A tag set of the events' context with these tags.
    Vantrel::VTTagSet* AddTagSet(const wxString& name, std::initializer_list<const char*> tags,
                                 Vantrel::VTTagSet::TagsetContext context = Vantrel::VTTagSet::EventOrListItemContext);
    Vantrel::VTTag* TagOf(Vantrel::VTTagSet& set, unsigned index);
    Vantrel::VTElementsList& Lists();
    Vantrel::VTStimList* ListAt(std::size_t index);
    // The list view shows the experiment's lists; `selected` is selected.
    void Refill(int selected = -1);
    // Opens the editor through its launcher on the list view (the selected row for an
    // existing list); `script` works it and must end it. True when the launcher says so.
    // While it runs, `queue` answers the dialogs the editor opens.
    bool Edit(bool isNew, int kind, std::function<void(Vantrel::VTEditStimListDlg&)> script);
    // Shows the manager modally; `script` works and closes it, queueing the scripts
    // of the dialogs it opens on the queue it is given.
    void RunManager(std::function<void(Vantrel::VTManageAllStimListsDlg&, DialogQueue&)> script);
    std::unique_ptr<Vantrel::VTExperiment> SaveAndReload();

    std::unique_ptr<Vantrel::VTExperiment> experiment;
    wxFrame* host = nullptr;
    DialogQueue* queue = nullptr;
    Vantrel::VTSimpleListView* listView = nullptr;
};

}  // namespace StimListTesting
