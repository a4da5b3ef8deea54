// The operand book of a rule row: its 37 pages made lazily (or all at once by the
// first book, which measures them), the size cache in the configuration with its
// freshness rules, the registration of the page classes, greying out, and the
// item a stored value picks.

#include "RuleRowsWorld.h"

#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "RuleRowRHSPageLayouts.h"
#include "RuleRowRHSPanels.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/hyperlink.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>

using namespace Vantrel;
using Book = RuleRowRHSChoiceBookWithHiddenCtrl;

namespace {

// A fixed clock value, so refresh times written to the cache and the ages computed from them come
// out exact in every test.
constexpr std::int64_t kNow = 1'800'000'000;
// The cache's lifetime in seconds, per the "56 days old" cases below: a size refreshed this long
// before kNow is still used, and one a second older is not.
constexpr std::int64_t kLifetime = 4838399;

class OperandBook : public ::testing::Test
{
protected:
    // Each test gets a fresh log, a new ini file in its own temp folder as the global
    // configuration, the pinned clock and no class-wide size. This keeps whether a book measures
    // its pages dependent only on what the test writes.
    void SetUp() override
    {
        TestSupport::ClearLog();
        m_ConfigPath = wxFileName(TestSupport::MakeTempFolder("config"), "studystation.ini").GetFullPath();
        // wxConfigBase::Set returns the previous global configuration, which is deleted here so it
        // does not outlive the switch.
        delete wxConfigBase::Set(
            new wxFileConfig(wxString(), wxString(), m_ConfigPath, wxString(), wxCONFIG_USE_LOCAL_FILE));
        Book::SetSecondsClock([] { return kNow; });
        // The measured or loaded size is class-wide, so without this a size from an earlier test
        // would stop the first book from building and measuring its pages.
        Book::ForgetClassWideSize();
        frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(900, 300));
        frame->Show();
    }
    void TearDown() override
    {
        // Destroying the frame also takes the books made as its children.
        frame->Destroy();
        delete wxConfigBase::Set(nullptr);
        // An empty function gives the clock back to the book, and forgetting the size again keeps
        // this test's state from reaching the next one.
        Book::SetSecondsClock({});
        Book::ForgetClassWideSize();
    }

    // The books are children of the frame, which owns them. ownerKind 4 is the default; the
    // help-text test uses 4 for a trial's rules and 2 for a block's.
    Book* NewBook(int ownerKind = 4) { return new Book(ownerKind, frame, 10106, wxDefaultPosition, wxDefaultSize, 0); }

    // Writes a whole cache group, or one missing the entry named by leaveOut. Note that height
    // comes before width in the arguments.
    void WriteCache(long version, long refresh, long height, long width, const char* leaveOut = nullptr)
    {
        wxConfigBase* config = wxConfigBase::Get();
        // The group is cleared first, so an entry left by an earlier case cannot make an
        // incomplete cache look whole.
        config->DeleteGroup("/RulesRowLayoutCaching");
        const std::pair<const char*, long> entries[] = {
            {"Version", version}, {"Refresh", refresh}, {"Height", height}, {"Width", width}};
        for (const auto& e : entries)
            if (!leaveOut || std::string(leaveOut) != e.first)
                config->Write(wxString("/RulesRowLayoutCaching/") + e.first, e.second);
    }

    wxString m_ConfigPath;
    wxFrame* frame = nullptr;
};

}  // namespace

TEST_F(OperandBook, TheFirstBookMakesAndMeasuresEveryPageAndCachesTheSize)
{
    Book* first = NewBook();
    // With no size known, the first book builds all pages at once in index order.
    ASSERT_EQ(first->GetPageCount(), 37u);
    EXPECT_EQ(first->GetName(), "Expression Parameters");
    wxSize largest;
    for (int i = 0; i < Book::kPageCount; ++i) {
        EXPECT_EQ(first->GetPage(size_t(i)), first->PageAtIndex(i));
        EXPECT_EQ(first->GetPageText(size_t(i)), Book::PageLabel(i));
        // The expected size is the component-wise maximum of every page's best size.
        largest.IncTo(first->GetPage(size_t(i))->GetBestSize());
    }
    EXPECT_EQ(first->GetPageText(25), "Change background color");
    // Min, best and max all equal that maximum, so switching pages never changes the book's size.
    EXPECT_EQ(first->GetMinSize(), largest);
    EXPECT_EQ(first->GetBestSize(), largest);
    EXPECT_EQ(first->GetMaxSize(), largest);

    wxConfigBase* config = wxConfigBase::Get();
    EXPECT_EQ(config->ReadLong("/RulesRowLayoutCaching/Version", 0), 6);
    EXPECT_EQ(config->ReadLong("/RulesRowLayoutCaching/Refresh", 0), kNow);
    EXPECT_EQ(config->ReadLong("/RulesRowLayoutCaching/Width", 0), largest.GetWidth());
    EXPECT_EQ(config->ReadLong("/RulesRowLayoutCaching/Height", 0), largest.GetHeight());

    Book* second = NewBook();
    // Once the class-wide size is known, later books start empty and still report the measured
    // size.
    EXPECT_EQ(second->GetPageCount(), 0u);
    EXPECT_EQ(second->GetBestSize(), largest);
}

TEST_F(OperandBook, TheCachedSizeIsUsedOnlyWhileFreshAndWhole)
{
    struct Case
    {
        const char* name;
        long version, age, height, width;
        const char* leaveOut;
        bool used;
    };
    // Ages are subtracted from kNow. Any failed check (old version, height 4, width 100, a missing
    // entry, or too old) leaves the cache unused. A negative age, meaning a refresh after now, is
    // still accepted.
    const Case cases[] = {
        {"fresh", 6, 10, 30, 400, nullptr, true},
        {"older version", 5, 10, 30, 400, nullptr, false},
        {"too low", 6, 10, 4, 400, nullptr, false},
        {"too narrow", 6, 10, 30, 100, nullptr, false},
        {"no width", 6, 10, 30, 400, "Width", false},
        {"no refresh time", 6, 10, 30, 400, "Refresh", false},
        {"56 days old", 6, kLifetime + 1, 30, 400, nullptr, false},
        {"a second younger", 6, kLifetime, 30, 400, nullptr, true},
        {"written in the future", 6, -3600, 30, 400, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgetting the size before each case keeps a size found by the previous case from being
        // reported as found again.
        Book::ForgetClassWideSize();
        WriteCache(c.version, long(kNow - c.age), c.height, c.width, c.leaveOut);
        Book::GetConfigSavedSizeIfPossible();
        EXPECT_EQ(Book::FoundSizeInConfig(), c.used);
        if (c.used) {
            Book* book = NewBook();
            // A usable cache stands in for measuring, so the new book builds no page and reports
            // the stored width and height.
            EXPECT_EQ(book->GetPageCount(), 0u);  // nothing to measure
            EXPECT_EQ(book->GetBestSize(), wxSize(c.width, c.height));
        }
    }
    // A measured size too small to trust is used for the process but never written.
    Book::ForgetClassWideSize();
    wxConfigBase::Get()->DeleteGroup("/RulesRowLayoutCaching");
    // The same width 100 and height 4 that the cases reject are not written either, so the Version
    // entry never appears.
    Book::SaveLatestSizeToConfig(wxSize(100, 30));
    Book::SaveLatestSizeToConfig(wxSize(300, 4));
    EXPECT_FALSE(wxConfigBase::Get()->HasEntry("/RulesRowLayoutCaching/Version"));
}

TEST_F(OperandBook, PagesAreMadeOnDemandOncePerIndexFromTheirDescriptions)
{
    // A fresh cache makes the book start without pages, so the order in which pages appear below
    // comes only from on-demand creation.
    WriteCache(6, long(kNow), 30, 400);
    RuleRows::World w;
    Book* book = NewBook();
    // The experiment's lists are given before any page exists, so pages made later are filled from
    // it.
    book->RepopulateAllShownDropDowns(&w.x);
    ASSERT_EQ(book->GetPageCount(), 0u);

    book->SetSelection(24);
    EXPECT_EQ(book->GetPageCount(), 1u);
    // The selection is a position in the book, not a page index: page 24 is the first page made,
    // so it sits at position 0.
    EXPECT_EQ(book->GetSelection(), 0);
    // An index beyond the pages (an unmapped menu id) shows the operand-less page,
    // not whatever page happens to be first in the book.
    book->SetSelection(99999);
    // The operand-less page is index 1. It is made as the second page and sits at position 1.
    EXPECT_EQ(book->CurrentPageIndex(), 1);
    EXPECT_EQ(book->GetPageCount(), 2u);

    for (int i = 0; i < Book::kPageCount; ++i) {
        SCOPED_TRACE(i);
        const int position = book->EnsureChoicePanelExistence(size_t(i));
        wxWindow* page = book->PageAtIndex(i);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(book->GetPage(size_t(position)), page);
        ASSERT_EQ(wxString(page->GetClassInfo()->GetClassName()), "RuleRowRHSPage");
        EXPECT_EQ(static_cast<RuleRowRHSPage*>(page)->PageIndex(), i);
        // A second call for the same index returns the existing position instead of adding a
        // duplicate page.
        EXPECT_EQ(book->EnsureChoicePanelExistence(size_t(i)), position);
    }
    EXPECT_EQ(book->GetPageCount(), 37u);
    // Making every page logs nothing, so no page was refused registration.
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();

    // Pages made from an experiment list its content at once.
    auto* blocks = static_cast<RuleRowRHSPage*>(book->PageAtIndex(20))->FirstChoice();
    // Page 20's first list holds the experiment's blocks, and page 29's second list ends with the
    // item for a missing stored response.
    EXPECT_EQ(blocks->GetString(0), "Main");
    auto* responses = static_cast<RuleRowRHSPage*>(book->PageAtIndex(29))->SecondChoice();
    EXPECT_EQ(responses->GetString(responses->GetCount() - 1), "unset (no stored response)");
}

// One page class, made from the one table of pages: every page index has its row.
TEST_F(OperandBook, ThePageClassAndTheBookAreRegisteredAndEveryPageHasItsDescription)
{
    const wxClassInfo* info = wxClassInfo::FindClass("RuleRowRHSPage");
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetBaseClassName1(), wxT("wxPanel"));
    // The registered class can be created by name. The object made this way has no native window
    // yet, and unique_ptr deletes it as a wxObject.
    std::unique_ptr<wxObject> made(info->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<wxWindow*>(static_cast<RuleRowRHSPage*>(made.get()))->GetHandle(), nullptr);
    const wxClassInfo* book = wxClassInfo::FindClass("RuleRowRHSChoiceBookWithHiddenCtrl");
    ASSERT_NE(book, nullptr);
    EXPECT_STREQ(book->GetBaseClassName1(), wxT("wxChoicebook"));
    EXPECT_TRUE(book->IsKindOf(wxCLASSINFO(wxChoicebook)));

    for (int i = 0; i < Book::kPageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Book::PageLabel(i).empty());
        EXPECT_FALSE(RhsPageLayoutFor(i).controls.empty());
    }
    EXPECT_EQ(Book::PageLabel(RhsPage::CompareToResponse), "Compare to Response");
    EXPECT_EQ(Book::PageLabel(RhsPage::Timer), "Timer Parameter");
    // A label is empty for an index past the last page.
    EXPECT_TRUE(Book::PageLabel(RhsPage::Count).empty());
    EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();

    // A page needs the book as its parent: elsewhere it is refused its registration.
    TestSupport::ClearLog();
    // The page is given no book and the frame as its parent. The log line names its index and
    // label.
    auto* stray = new RuleRowRHSPage(RhsPage::DecrementCounter, nullptr, frame);
    EXPECT_TRUE(TestSupport::LogContains("Operand page 15 (Decrement counter) needs an operand book"))
        << TestSupport::LogAsText();
    stray->Destroy();
}

// The ids of the pages' controls are described with the pages: a control the user
// works has an id whose meaning is the same on every page (the row binds its handlers
// to them), every settings link has the id the book handles, and none is an id of
// the row's own windows, whose handlers would take its events.
TEST_F(OperandBook, EveryWorkedControlHasAnIdOfOneMeaningClearOfTheRowsOwn)
{
    using Kind = RhsControlLayout::Kind;
    using Row = RuleComponentRowPanel;
    // Ids of the row's own windows. A page control sharing one of them would send its events to
    // the row's handlers for that window.
    const int rowIds[] = {
        Row::kAndOrLinkId,         Row::kLeftSideId,         Row::kOperandBookId,      Row::kRowMenuId,
        Row::ID_JOINER_WORDS_PAGE, Row::ID_JOINER_LINK_PAGE, Row::ID_JOINER_SIZE_PAGE, Row::ID_MIDDLE,
        Row::ID_ALIGNMENT};
    EXPECT_EQ(Book::kSettingsLinkId, RhsControl::ID_SETTINGS_LINK);
    std::map<int, Kind> kindOfId;
    for (int page = 0; page < RhsPage::Count; ++page) {
        for (const RhsControlLayout& c : RhsPageLayoutFor(page).controls) {
            // Spacers and labels are skipped because the user does not work them.
            if (c.kind == Kind::Spacer || c.kind == Kind::Label) continue;
            SCOPED_TRACE(
                wxString::Format("page %d (%s), control %s", page, Book::PageLabel(page), c.name).utf8_string());
            EXPECT_NE(c.id, wxID_ANY) << "no handler of the row reaches it";
            EXPECT_EQ(std::count(std::begin(rowIds), std::end(rowIds), c.id), 0) << c.id << " is the row's own";
            if (c.kind == Kind::Link) {
                EXPECT_EQ(c.id, Book::kSettingsLinkId);
            }
            // The first control seen with an id fixes its kind. A later control with the same id
            // must be of that kind, or emplace reports the existing entry with a different kind.
            const auto [known, added] = kindOfId.emplace(c.id, c.kind);
            EXPECT_TRUE(added || known->second == c.kind) << c.id << " stands for two kinds of control";
        }
    }
    EXPECT_GE(kindOfId.size(), 20u);
}

TEST_F(OperandBook, ALockedExperimentGreysOutEveryOperandControl)
{
    WriteCache(6, long(kNow), 30, 400);
    RuleRows::World w;
    Book* book = NewBook();
    book->RepopulateAllShownDropDowns(&w.x);
    // Every page is made, so each page's controls have been added to the list that PlayDead walks.
    for (int i = 0; i < Book::kPageCount; ++i) book->EnsureChoicePanelExistence(size_t(i));
    auto* page0 = static_cast<RuleRowRHSPage*>(book->PageAtIndex(0));
    auto* page1 = static_cast<RuleRowRHSPage*>(book->PageAtIndex(1));
    auto* page3 = static_cast<RuleRowRHSPage*>(book->PageAtIndex(3));
    const std::vector<wxWindow*>& registered = book->m_WidgetsForPlayDead;
    // One control of each sampled kind (first list, settings link, second list) is checked to be
    // in the list.
    for (wxWindow* control : {static_cast<wxWindow*>(page0->FirstChoice()), static_cast<wxWindow*>(page1->Link()),
                              static_cast<wxWindow*>(page3->SecondChoice())})
        EXPECT_NE(std::find(registered.begin(), registered.end(), control), registered.end());

    const auto all = [&](bool enabled) {
        // IsThisEnabled reads each control's own state, so a disabled parent page cannot make a
        // control look greyed out.
        for (wxWindow* control : registered)
            if (control->IsThisEnabled() != enabled) return false;
        return true;
    };
    w.x.SetLocked(true, "Received from the cloud");
    // With false, the greying follows the experiment's lock. With true, the controls are greyed
    // even when the experiment is unlocked.
    book->PlayDead(false);
    EXPECT_TRUE(all(false));
    w.x.SetLocked(false);
    book->PlayDead(false);
    EXPECT_TRUE(all(true));
    book->PlayDead(true);
    EXPECT_TRUE(all(false));
}

TEST_F(OperandBook, AStoredValuePicksItsItemByIdThenTextElseAnItemThatShowsItMissing)
{
    auto* choice = new wxChoice(frame, wxID_ANY);
    const std::pair<const char*, int> items[] = {{"three", 3}, {"seven", 7}, {"nine", 9}};
    // Each item carries its id as client data: 3, 7 and 9 at positions 0 to 2.
    for (const auto& item : items) choice->Append(item.first, reinterpret_cast<void*>(std::intptr_t(item.second)));
    struct Case
    {
        int id;
        const char* text;
        bool negativeAllowed;
        int selected;
        const char* logged;
    };
    // An id that matches wins over the text (7 picks "seven" although the text says "nine"). An id
    // below 1 falls back to the text. Text that matches nothing adds an item at position 3, and an
    // unknown id adds one at position 4. The last case shows that id 9 is still found with
    // negativeAllowed set.
    const Case cases[] = {
        {7, "nine", false, 1, nullptr},
        {0, "nine", false, 2, nullptr},
        {-1, "No Parameters", false, 0, nullptr},
        {-1, "", false, 0, nullptr},
        {-1, "gone", false, 3, nullptr},
        {12, "", false, 4, nullptr},
        // Shown again, the missing items are not added twice.
        {-1, "gone", false, 3, nullptr},
        {12, "", false, 4, nullptr},
        {9, "", true, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TestSupport::ClearLog();
        // The selection is cleared, so an item picked by an earlier case cannot pass for this
        // case's result.
        choice->SetSelection(wxNOT_FOUND);
        Book::SetSelectionUsingLatestData(choice, c.id, c.text, c.negativeAllowed);
        EXPECT_EQ(choice->GetSelection(), c.selected);
        // Positions 3 and up are added items. An id of 1 or more is labelled as a missing element,
        // and otherwise the stored name is labelled as missing.
        if (c.selected >= 3) {
            EXPECT_EQ(choice->GetStringSelection(),
                      c.id >= 1 ? Book::MissingElementLabel(c.id) : Book::MissingNameLabel(c.text));
        }
        if (c.logged)
            EXPECT_TRUE(TestSupport::LogContains(c.logged)) << TestSupport::LogAsText();
        else
            EXPECT_TRUE(TestSupport::RecordedLog().empty()) << TestSupport::LogAsText();
    }
}

TEST_F(OperandBook, TheCollectionSheetOpensFromATimerAfterARealPick)
{
    WriteCache(6, long(kNow), 30, 400);
    int opened = 0;
    // The second opener counts each opening and confirms at once with the average-RT function,
    // standing in for the user's OK.
    Book::SetSheetOpeners({}, [&opened](const Book::SheetRequest&, const CollectionFunctionInfo&,
                                        std::function<void(const CollectionFunctionInfo&)> ok) {
        ++opened;
        CollectionFunctionInfo info;
        info.function = CollectionFunctionInfo::kAverageRT;
        ok(info);
    });
    RuleRows::World w;
    Book* book = NewBook();
    book->RepopulateAllShownDropDowns(&w.x);
    int notified = 0;
    book->SetNotificationFunctor([&notified] { ++notified; });
    book->SetSelection(3);
    book->AdjustHyperlinkForPage(14103, 30, 28000);
    // The pick of page 30 counts as a real one only after this call. Without it, showing the page
    // opens nothing.
    book->NotifyRealHumanClick();
    book->SetSelection(30);
    // The sheet opens from a timer, not inside SetSelection, so events are pumped until it has
    // run.
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return opened == 1; }));
    EXPECT_EQ(book->ConstRefToCollFunc().function, CollectionFunctionInfo::kAverageRT);
    EXPECT_GE(notified, 2);  // the automatic opening, then the sheet's OK
    // Without a real click, coming back to the page opens nothing.
    book->SetSelection(3);
    book->SetSelection(30);
    TestSupport::PumpFor(400);
    EXPECT_EQ(opened, 1);
    // Resetting the openers keeps the lambda, which refers to this test's local counter, from
    // being called after the test ends.
    Book::SetSheetOpeners({}, {});
}

TEST_F(OperandBook, HelpTextsPickTheMessagePageTheUnitsAndTheCounterLimits)
{
    WriteCache(6, long(kNow), 30, 400);
    RuleRows::World w;
    const auto page = [](Book* book, int index) { return static_cast<RuleRowRHSPage*>(book->PageAtIndex(index)); };

    Book* trialRules = NewBook(4);
    trialRules->RepopulateAllShownDropDowns(&w.x);
    trialRules->SetHelpTextById(15022);  // "Repeat current block" in a trial's rules
    // For this owner kind, the id shows the message page 28 with its own text.
    EXPECT_EQ(trialRules->CurrentPageIndex(), 28);
    EXPECT_EQ(page(trialRules, 28)->Message()->GetLabel(), "Skips remaining trials in this block and restarts.");

    Book* blockRules = NewBook(2);
    blockRules->SetSelection(1);
    blockRules->SetHelpTextById(15022);
    // For a block's rules, the same id shows the operand-less page 1.
    EXPECT_EQ(blockRules->CurrentPageIndex(), 1);
    EXPECT_EQ(blockRules->PageAtIndex(3), nullptr);  // hiding the units makes no page

    trialRules->SetHelpTextById(14101);  // "Time since start of block": its unit is chosen
    EXPECT_TRUE(page(trialRules, 3)->SecondChoice()->IsShown());
    trialRules->SetHelpTextById(13094);  // "Trial's reaction time": milliseconds only
    EXPECT_FALSE(page(trialRules, 3)->SecondChoice()->IsShown());
    // When the unit list is hidden, it is also set to milliseconds.
    EXPECT_EQ(page(trialRules, 3)->SecondChoice()->GetStringSelection(), "milliseconds");

    // "Assign random number": the limits of the counter, or the message without a bounded counter.
    trialRules->SetSelection(16);
    // With a counter that has limits, the labels show its minimum and maximum. A name that finds
    // no counter shows "?".
    trialRules->AdjustRandomCounterMinMaxText("Score", true);
    EXPECT_EQ(trialRules->CurrentPageIndex(), 16);
    EXPECT_EQ(page(trialRules, 16)->MinLabel()->GetLabel(), "1");
    EXPECT_EQ(page(trialRules, 16)->MaxLabel()->GetLabel(), "9");
    trialRules->AdjustRandomCounterMinMaxText("Nothing", true);
    EXPECT_EQ(page(trialRules, 16)->MinLabel()->GetLabel(), "?");

    VTExperiment unbounded;
    // The experiment's only counter is created without limits, so the random-number action shows
    // the message page instead of the limits.
    unbounded.GetParameters()->AddNewItem(OrderFormForParameterCreation("Loose", ParameterType::Counter));
    Book* noLimits = NewBook(4);
    noLimits->RepopulateAllShownDropDowns(&unbounded);
    noLimits->SetSelection(16);
    noLimits->SetHelpTextById(15011);
    EXPECT_EQ(noLimits->CurrentPageIndex(), 28);
    EXPECT_EQ(page(noLimits, 28)->Message()->GetLabel(), "Action works only with counters that have min/max limits.");
}
