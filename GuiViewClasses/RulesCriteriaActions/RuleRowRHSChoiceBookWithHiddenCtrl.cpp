// The operand book: lazy pages, the size cache, selection, values between the
// row's state and the current page, the settings links and greying out.

#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"

#include "RuleMenuTables.h"
#include "RuleRowColours.h"

#include "RuleRowRHSPageLayouts.h"
#include "RuleRowRHSPanels.h"
#include "RulesHelperMappings.h"
#include "RulesSubmenusMadnessHelper.h"

#include <Resources/BitmapRsrc.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTElementType.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/config.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdint>
#include <limits>

namespace Vantrel {

namespace {

// Stored with each cached size and compared on read, so a saved size with any other version is
// ignored and the pages are measured again.
constexpr long kCacheVersion = 6;
// A cached size is used only while its age, now minus the saved refresh time, is at most this many
// seconds.
constexpr std::int64_t kCacheLifetimeSeconds = 4838399;  // 56 days less a second
// Returned by CurrentPageIndex when the book has no current page or the current page is in no slot
// of m_Pages.
constexpr int kNoPageIndex = -1;

// Holds a clock shared by every instance; it is empty until SetSecondsClock sets one, and an empty
// clock makes NowSeconds read the system clock.
std::function<std::int64_t()>& SecondsClock()
{
    static std::function<std::int64_t()> clock;
    return clock;
}

// Whole seconds since 1970; -1 outside what the cache's entries can hold.
std::int64_t NowSeconds()
{
    // A clock set through SetSecondsClock takes precedence over the system clock.
    const std::int64_t now =
        SecondsClock()
            ? SecondsClock()()
            : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // The refresh time is written as a long, so values below zero or at or above the 32-bit
    // maximum become -1; for example 2147483647 gives -1.
    return now < 0 || now >= std::numeric_limits<std::int32_t>::max() ? -1 : now;
}

// Passing true asks wxWidgets to create the default configuration object on first use; callers
// still check for null.
wxConfigBase* Config() { return wxConfigBase::Get(true); }

// Process-wide opener for the trials-in-block subset sheet, shared by every book and empty until
// SetSheetOpeners gives it one.
RuleRowRHSChoiceBookWithHiddenCtrl::SubsetSheetOpener& SubsetOpener()
{
    static RuleRowRHSChoiceBookWithHiddenCtrl::SubsetSheetOpener opener;
    return opener;
}
// Process-wide opener for the collection option sheet, likewise empty until SetSheetOpeners sets
// it.
RuleRowRHSChoiceBookWithHiddenCtrl::CollectionSheetOpener& CollectionOpener()
{
    static RuleRowRHSChoiceBookWithHiddenCtrl::CollectionSheetOpener opener;
    return opener;
}

// Showing or hiding through the containing sizer, followed by Layout, lets neighbours take or give
// back the space; a window outside any sizer is only shown or hidden.
void ShowInItsSizer(wxWindow* window, bool show)
{
    if (wxSizer* sizer = window->GetContainingSizer()) {
        sizer->Show(window, show, true);
        sizer->Layout();
    } else {
        window->Show(show);
    }
}

}  // namespace

// Size shared by every book; a width of 0 means no size is known yet, and CalculateOurSize fills
// it from the config or by measuring pages.
wxSize RuleRowRHSChoiceBookWithHiddenCtrl::m_PreferredSizeBasedOnChildPanels(0, 0);
// Set only when GetConfigSavedSizeIfPossible finds a valid cached entry; once set,
// CalculateOurSize copies it over the measured size each time.
boost::shared_ptr<wxSize> RuleRowRHSChoiceBookWithHiddenCtrl::m_FoundSizingInfoFromConfig;

wxIMPLEMENT_DYNAMIC_CLASS(RuleRowRHSChoiceBookWithHiddenCtrl, wxChoicebook);

// Page changes, clicks on any link with kSettingsLinkId, and idle events are routed to this book.
wxBEGIN_EVENT_TABLE(RuleRowRHSChoiceBookWithHiddenCtrl, Orbisk::OrbiskChoiceBookWithHiddenCtrl)
    EVT_CHOICEBOOK_PAGE_CHANGED(wxID_ANY, RuleRowRHSChoiceBookWithHiddenCtrl::OnPageChanged)
    EVT_HYPERLINK(RuleRowRHSChoiceBookWithHiddenCtrl::kSettingsLinkId,
                  RuleRowRHSChoiceBookWithHiddenCtrl::OnClickSubsetHyperlink)
    EVT_IDLE(RuleRowRHSChoiceBookWithHiddenCtrl::OnIdle)
wxEND_EVENT_TABLE()

void RuleRowRHSChoiceBookWithHiddenCtrl::SetSheetOpeners(SubsetSheetOpener subset, CollectionSheetOpener collection)
{
    // Replaces the openers for every book, not only this one.
    SubsetOpener() = std::move(subset);
    CollectionOpener() = std::move(collection);
}

RuleRowRHSChoiceBookWithHiddenCtrl::RuleRowRHSChoiceBookWithHiddenCtrl() = default;

RuleRowRHSChoiceBookWithHiddenCtrl::RuleRowRHSChoiceBookWithHiddenCtrl(int ownerKind_, wxWindow* parent, int id,
                                                                       const wxPoint& pos, const wxSize& size,
                                                                       long style)
    : ownerKind(ownerKind_)
{
    // The cached size is read before Create, because SpecializedCreateControls builds every page
    // only when no size is known yet; reversing these steps would build all pages even with a
    // valid cache.
    if (!m_FoundSizingInfoFromConfig && m_PreferredSizeBasedOnChildPanels.GetWidth() < 1)
        GetConfigSavedSizeIfPossible();
    Create(parent, id, pos, size, style);
    // The timer fires OnAutoOpenTimer, which opens the collection sheet after a page switch to the
    // collection operand.
    m_AutoOpenTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &RuleRowRHSChoiceBookWithHiddenCtrl::OnAutoOpenTimer, this, m_AutoOpenTimer.GetId());
}

// Stops the timer so it cannot deliver an event to a destroyed book.
RuleRowRHSChoiceBookWithHiddenCtrl::~RuleRowRHSChoiceBookWithHiddenCtrl() { m_AutoOpenTimer.Stop(); }

bool RuleRowRHSChoiceBookWithHiddenCtrl::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                                long style)
{
    // The result of the base Create is not checked; this method returns true in every case.
    Orbisk::OrbiskChoiceBookWithHiddenCtrl::Create(parent, id, pos, size, style);
    SpecializedCreateControls();
    return true;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SpecializedCreateControls()
{
    // Only while no class-wide size is known does a book build all of its pages, so
    // CalculateOurSize can measure them; later books make their pages lazily in
    // EnsureChoicePanelExistence.
    if (!m_FoundSizingInfoFromConfig && m_PreferredSizeBasedOnChildPanels.GetWidth() <= 0)
        FirstTimeOnly_CreateControls();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::FirstTimeOnly_CreateControls()
{
    SetName(wxS("Expression Parameters"));
    // Pages are added in index order with their labels, so in such a book each page's position
    // equals its index; slots that already hold a page are skipped.
    for (int index = 0; index < kPageCount; ++index) {
        if (m_Pages[index]) continue;
        AddPageKeepingIndexes(MakePage(index, nullptr), PageLabel(index));
    }
}

wxString RuleRowRHSChoiceBookWithHiddenCtrl::PageLabel(int pageIndex)
{
    // An empty layout label yields an empty string without a translation lookup.
    const char* label = RhsPageLayoutFor(pageIndex).label;
    return *label ? wxGetTranslation(wxString::FromUTF8(label)) : wxString();
}

// Makes the page of an index and stores it; not yet in the book.
wxWindow* RuleRowRHSChoiceBookWithHiddenCtrl::MakePage(int pageIndex, VTExperiment* experiment)
{
    // The page is parented to the book but becomes a book page only through AddPageKeepingIndexes;
    // the slot is overwritten, so callers check it first.
    auto* page = new RuleRowRHSPage(pageIndex, experiment, this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxTAB_TRAVERSAL | wxNO_BORDER);
    page->SetBackgroundColour(kRuleRowBackground);
    m_Pages[pageIndex] = page;
    return page;
}

// ---- Size.

wxSize RuleRowRHSChoiceBookWithHiddenCtrl::GetMinSize() const { return CalculateOurSize(); }
// Both limits return the same size, so sizers keep the book at one fixed size whichever page is
// shown.
wxSize RuleRowRHSChoiceBookWithHiddenCtrl::GetMaxSize() const { return CalculateOurSize(); }

wxSize RuleRowRHSChoiceBookWithHiddenCtrl::CalculateOurSize() const
{
    // A size read from the config replaces the class-wide size on each call.
    if (m_FoundSizingInfoFromConfig) m_PreferredSizeBasedOnChildPanels = *m_FoundSizingInfoFromConfig;
    if (m_PreferredSizeBasedOnChildPanels.GetWidth() > 0) return m_PreferredSizeBasedOnChildPanels;
    wxSize largest(0, 0);
    // IncTo keeps the larger value in each dimension; pages of 200x30 and 150x40 give 200x40.
    for (size_t i = 0; i < GetPageCount(); ++i) largest.IncTo(GetPage(i)->GetBestSize());
    m_PreferredSizeBasedOnChildPanels = largest;
    // The measured size is kept for every later book and is written to the config only if it
    // passes the thresholds there.
    SaveLatestSizeToConfig(largest);
    return m_PreferredSizeBasedOnChildPanels;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::GetConfigSavedSizeIfPossible()
{
    if (m_FoundSizingInfoFromConfig) return;
    wxConfigBase* config = Config();
    if (!config) return;
    long version = 0, refresh = 0, height = 0, width = 0;
    // Each Read returns false for an absent key, so all four keys must be present.
    const bool found = config->Read(wxS("/RulesRowLayoutCaching/Version"), &version, 0) &&
                       config->Read(wxS("/RulesRowLayoutCaching/Refresh"), &refresh, 0) &&
                       config->Read(wxS("/RulesRowLayoutCaching/Height"), &height, 0) &&
                       config->Read(wxS("/RulesRowLayoutCaching/Width"), &width, 0);
    // For example, an entry refreshed at T and read at T+4838400 has an age one second past the
    // lifetime and is rejected.
    const std::int64_t age = NowSeconds() - std::int64_t(refresh);
    // The same minimum height and width as on saving apply here, so a cached size too small to
    // show the pages is ignored.
    if (found && version == kCacheVersion && height >= 5 && width >= 101 && age <= kCacheLifetimeSeconds)
        m_FoundSizingInfoFromConfig.reset(new wxSize(int(width), int(height)));
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SaveLatestSizeToConfig(const wxSize& size)
{
    // Sizes below the thresholds are never written, keeping the config in line with what
    // GetConfigSavedSizeIfPossible accepts.
    if (size.GetHeight() < 5 || size.GetWidth() < 101) return;
    wxConfigBase* config = Config();
    if (!config) return;
    config->Write(wxS("/RulesRowLayoutCaching/Version"), kCacheVersion);
    // The write time is saved as the refresh time; Flush commits all four values at once.
    config->Write(wxS("/RulesRowLayoutCaching/Refresh"), long(NowSeconds()));
    config->Write(wxS("/RulesRowLayoutCaching/Height"), long(size.GetHeight()));
    config->Write(wxS("/RulesRowLayoutCaching/Width"), long(size.GetWidth()));
    config->Flush();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetSecondsClock(std::function<std::int64_t()> clock)
{
    // An empty function returns NowSeconds to the system clock.
    SecondsClock() = std::move(clock);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ForgetClassWideSize()
{
    // Clearing both makes the next CalculateOurSize measure the pages again and the next
    // constructor reread the config.
    m_PreferredSizeBasedOnChildPanels = wxSize(0, 0);
    m_FoundSizingInfoFromConfig.reset();
}

wxBitmap RuleRowRHSChoiceBookWithHiddenCtrl::GetBitmapResource(const wxString& name) { return GetBitmapRsrc(name); }

// ---- Pages and selection.

int RuleRowRHSChoiceBookWithHiddenCtrl::EnsureChoicePanelExistence(size_t pageIndex)
{
    // An index without a page (an unmapped menu id) shows the operand-less page.
    const int index = pageIndex < size_t(kPageCount) ? int(pageIndex) : int(RhsPage::NoOperand);
    // Pages are built on first demand here; a book built lazily holds pages in the order they were
    // asked for, so positions need not match indexes.
    if (!m_Pages[index]) {
        // The two tag pages are built without the experiment and then filled through
        // RepopulateUsingExperimentData with this book; every other page receives the experiment
        // when it is built.
        const bool tagPage = index == RhsPage::SetTrialTag || index == RhsPage::SetTagOnAllTrialsInBlock;
        wxWindow* page = MakePage(index, tagPage ? nullptr : m_Experiment);
        if (!page) return 0;
        if (tagPage && m_Experiment)
            static_cast<RuleRowRHSPage*>(page)->RepopulateUsingExperimentData(this, m_Experiment);
        // A page added here gets an empty label, and since it was appended its position is the
        // last one.
        AddPageKeepingIndexes(page, wxString());
        return int(GetPageCount()) - 1;
    }
    // For a page already built, its position in the book is looked up; if the page is not in the
    // book, position 0 is returned.
    const int position = FindPage(m_Pages[index]);
    return position == wxNOT_FOUND ? 0 : position;
}

wxWindow* RuleRowRHSChoiceBookWithHiddenCtrl::PageAtIndex(int pageIndex) const
{
    // Indexes outside the page range give null rather than reading past m_Pages.
    return pageIndex >= 0 && pageIndex < kPageCount ? m_Pages[pageIndex] : nullptr;
}

int RuleRowRHSChoiceBookWithHiddenCtrl::CurrentPageIndex() const
{
    const wxWindow* current = GetCurrentPage();
    // Maps the current page back to its index by searching the slots.
    for (int i = 0; current && i < kPageCount; ++i)
        if (m_Pages[i] == current) return i;
    return kNoPageIndex;
}

// The toolkit selects the first page added to an empty book by position, through
// the same calls that take page indexes here; while a page is added they are its.
void RuleRowRHSChoiceBookWithHiddenCtrl::AddPageKeepingIndexes(wxWindow* page, const wxString& label)
{
    if (!page) return;
    // While the flag is set, SetSelection and ChangeSelection pass positions straight to the base;
    // otherwise position 0 chosen by the toolkit would be read as page index 0 and could create
    // that page.
    m_AddingPage = true;
    AddPage(page, label, false, -1);
    m_AddingPage = false;
}

int RuleRowRHSChoiceBookWithHiddenCtrl::SetSelection(size_t pageIndex)
{
    // Here pageIndex is really a position, from the toolkit during AddPage.
    if (m_AddingPage) return Orbisk::OrbiskChoiceBookWithHiddenCtrl::SetSelection(pageIndex);
    // The collection sheet is queued to open only on a real click that moves onto the collection
    // page from another page; OnIdle consumes the flag.
    if (pageIndex == RhsPage::CompareToCollection && m_LastPageIndex != RhsPage::CompareToCollection &&
        m_RealHumanClick)
        m_PendingAutoOpenCollSheet = true;
    // The index becomes a position, building the page if needed. An unmapped index, such as -1
    // turned into a huge size_t, selects the operand-less page, while m_LastPageIndex records -1.
    const int position = EnsureChoicePanelExistence(pageIndex);
    m_LastPageIndex = int(pageIndex);
    return Orbisk::OrbiskChoiceBookWithHiddenCtrl::SetSelection(size_t(position));
}

int RuleRowRHSChoiceBookWithHiddenCtrl::ChangeSelection(size_t pageIndex)
{
    if (m_AddingPage) return Orbisk::OrbiskChoiceBookWithHiddenCtrl::ChangeSelection(pageIndex);
    // Same index-to-position translation as SetSelection, but no page-changed event, no auto-open
    // queueing, and m_LastPageIndex stays unchanged.
    return Orbisk::OrbiskChoiceBookWithHiddenCtrl::ChangeSelection(size_t(EnsureChoicePanelExistence(pageIndex)));
}

// ---- Left-side picks.

void RuleRowRHSChoiceBookWithHiddenCtrl::ChooseBookPanelByMenuId(int menuId, bool isAction)
{
    // No submenu, not a parameter right-hand side, and no submenu maps.
    ChooseBookPanelByMenuIdAndSubmenuId(menuId, isAction, -1, false, {});
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ChooseBookPanelByMenuIdAndSubmenuId(
    int menuId, bool isAction, int submenuId, bool parameterRHS,
    const boost::shared_ptr<const RulesSubmenusMadnessHelper>& submenuMaps)
{
    // Action picks and expression picks use different menu-to-page tables.
    SetBookPanelByMenuId(menuId, submenuId, submenuMaps, isAction ? MapActionMenuToBookPage : MapExprMenuToBookPage,
                         parameterRHS);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SetBookPanelByMenuId(
    int menuId, int submenuId, const boost::shared_ptr<const RulesSubmenusMadnessHelper>& submenuMaps,
    const std::function<const std::map<int, unsigned long>&()>& pageMap, bool parameterRHS)
{
    using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;
    int page = -1;
    // The parameter path needs the submenu maps to name the parameter; without an experiment or
    // its parameters the type stays -1.
    if (submenuId > 0 && Mappings::TheIdBelongsToScalarParameterSubmenu(submenuId) && submenuMaps) {
        const wxString name = submenuMaps->ElNameByMenuId(submenuId);
        const VTExperiment* experiment = submenuMaps->GetExperiment();
        const int type =
            experiment && experiment->GetParameters() ? experiment->GetParameters()->GetParamTypeByParamName(name) : -1;
        page = Mappings::GetPageIndexForParameterLHS(type, parameterRHS);
        // Only on a non-RHS pick does a timer parameter show the seconds/minutes dropdown; a
        // counter gets its min/max text in either case.
        if (parameterRHS)
            AdjustParamRHS(type, name);
        else if (type == ParameterType::Timer)
            SetVisibilityForSecondsMinutesChoiceDropdown(true);
        if (type == ParameterType::Counter) AdjustRandomCounterMinMaxText(name, true);
    } else {
        // Every other pick is mapped through the table chosen by the caller.
        page = Mappings::PageForPick(menuId, submenuId, -1, pageMap, parameterRHS);
        // Last typed text compared to a parameter is handled as a text parameter when it maps to
        // page 0.
        if (menuId == RuleMenuId::LastTypedText && parameterRHS && page == 0)
            AdjustParamRHS(ParameterType::Text, wxString());
    }
    // The link is set before selecting; AdjustHyperlinkForPage builds the target page if it is
    // missing, clamping a negative page to 0.
    AdjustHyperlinkForPage(menuId, page, submenuId);
    // A page of -1 becomes a huge size_t here, which selects the operand-less page.
    SetSelection(size_t(page));
}

void RuleRowRHSChoiceBookWithHiddenCtrl::TakePlacementStep(const RowPlacement& placement,
                                                           GUIDataNeededByRulesHelper& state)
{
    // Runs at most one follow-up step for a placed row; None or any unlisted value does nothing.
    switch (placement.bookStep) {
        case RowPlacement::BookStep::None: return;
        case RowPlacement::BookStep::CounterLimits: AdjustRandomCounterMinMaxText(placement.bookStepName, true); return;
        case RowPlacement::BookStep::LevelActions:
            RespondToSelectionForLevelBasedActions(placement.bookStepId, state);
            return;
        case RowPlacement::BookStep::TagsOfSet:
            PopulateParticularFineGrainedTagsForGivenTagSet(placement.bookStepId);
            return;
        case RowPlacement::BookStep::LevelCriteria:
            RespondToSelectionForLevelBasedCriteria(placement.bookStepId, state);
            return;
    }
}

// ---- Values between row and page.

void RuleRowRHSChoiceBookWithHiddenCtrl::PutLatestStringsIntoFieldsAndChoices(const GUIDataNeededByRulesHelper& state)
{
    // The row's subset and collection settings are copied before the page is examined, so links
    // and sheets read them even when no page is current.
    m_Subset.reset(new TrialSubsetDescription(state.trialSubset));
    AcceptNewCollFuncSettings(state.collectionFunction);
    wxWindow* page = GetCurrentPage();
    if (!page) return;
    const auto* operandPage = dynamic_cast<const RuleRowRHSPage*>(page);
    // False for pages that are not RuleRowRHSPage, so their choices never get a missing-element
    // item while empty.
    const auto listsElements = [operandPage](const wxChoice* choice) {
        return operandPage && operandPage->ListsElements(choice);
    };
    // What an earlier form named missing is no item of this one.
    DropMissingItems();
    // The first choice is set and its tag-set and trial-variable responses run before the second
    // choice, which is set only afterwards.
    if (auto* choice = dynamic_cast<wxChoice*>(page->FindWindow("rule_rhs_choice1"))) {
        SelectStoredValue(choice, state.elementIdOne, state.choiceString, listsElements(choice));
        RespondToTagSetSelection_Private(state.elementIdOne, false, false);
        RespondToTrialVariableSelection_Private(state.elementIdOne);
    }
    if (auto* choice = dynamic_cast<wxChoice*>(page->FindWindow("rule_rhs_choice2")))
        SelectStoredValue(choice, state.elementIdTwo, state.secondChoiceString, listsElements(choice));
    if (auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow("rule_rhs_field1")))
        field->ChangeValue(state.textFieldContent);
    if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(page->FindWindow("rule_color_picker")))
        picker->SetColour(state.colour);
    // The units label marks a collection-function page, whose panels follow the row's collection
    // settings.
    if (page->FindWindow("rule_rhs_units_label"))
        state.collectionFunction.AdjustVisiblePanelsForCurrentInfo(page, m_Experiment);
}

namespace {

// Selects an item added to the choice after its page was laid out: the choice takes
// the room its new text needs, so the item is read whole.
int SelectMissingItemAddedAfterLayout(wxChoice* choice, int item)
{
    // InvalidateBestSize makes the sizer compute the width again with the new label.
    choice->SetSelection(item);
    choice->InvalidateBestSize();
    if (wxSizer* sizer = choice->GetContainingSizer()) sizer->Layout();
    return item;
}

}  // namespace

void RuleRowRHSChoiceBookWithHiddenCtrl::SetSelectionUsingLatestData(wxChoice* choice, int id, const wxString& text,
                                                                     bool negativeIdsAllowed, bool listsElements)
{
    if (!choice) return;
    const unsigned count = choice->GetCount();
    // Ids are stored as pointer-sized integers in untyped client data; ids below 1 are matched
    // only when the choice allows negative ids. For example, id 7 with data 3 and 7 selects the
    // second item.
    if ((id >= 1 || negativeIdsAllowed) && count > 0 && choice->HasClientUntypedData()) {
        for (unsigned i = 0; i < count; ++i)
            if (int(std::intptr_t(choice->GetClientData(i))) == id) {
                choice->SetSelection(int(i));
                return;
            }
    }
    // The text match is case sensitive, and an empty text never matches.
    const int byText = choice->FindString(text, true);
    if (!text.empty() && byText != wxNOT_FOUND) {
        choice->SetSelection(byText);
        return;
    }
    // What the rule names and the experiment lacks is shown as missing, never replaced
    // by another item: a commit gives it back as it was, and the run refuses it. A list
    // of elements is one also while the experiment has none of its type (it is empty
    // then, and holds no client data yet).
    if (id >= 1 && (choice->HasClientUntypedData() || (listsElements && count == 0))) {
        SelectMissingItemAddedAfterLayout(
            choice, choice->Append(MissingElementLabel(id), reinterpret_cast<void*>(static_cast<std::intptr_t>(id))));
        return;
    }
    // A rule that names what the experiment lacks by name only (id -1) gets one "missing" item per
    // name, reused if already shown.
    if (id == -1 && !text.empty() && text != wxS("No Parameters")) {
        const wxString label = MissingNameLabel(text);
        const int shown = choice->FindString(label, true);
        if (shown != wxNOT_FOUND)
            choice->SetSelection(shown);
        else
            SelectMissingItemAddedAfterLayout(choice, choice->Append(label));
        return;
    }
    // An empty choice is left without a selection; otherwise the first item is the fallback, as
    // with id 0 and empty text.
    if (count == 0) return;
    choice->SetSelection(0);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::SelectStoredValue(wxChoice* choice, int id, const wxString& text,
                                                           bool listsElements)
{
    // Any item appended during selection is the last one, so its label is recorded for
    // DropMissingItems.
    const unsigned before = choice->GetCount();
    SetSelectionUsingLatestData(choice, id, text, WidgetUsesNegativeNumberClientData(choice), listsElements);
    if (choice->GetCount() > before) m_MissingItems.emplace_back(choice, choice->GetString(choice->GetCount() - 1));
}

void RuleRowRHSChoiceBookWithHiddenCtrl::DropMissingItems()
{
    // Items are found by label rather than position, since refills may have moved them; each
    // recorded choice must still exist.
    for (const auto& [choice, label] : m_MissingItems) {
        // A refill since may have taken the item out already.
        const int item = choice->FindString(label, true);
        if (item != wxNOT_FOUND) choice->Delete(unsigned(item));
    }
    m_MissingItems.clear();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ShowFirstElementsOnEveryPage()
{
    DropMissingItems();
    // Missing items go first so they are not among what the pages show.
    for (wxWindow* page : m_Pages)
        if (page) static_cast<RuleRowRHSPage*>(page)->ShowFirstElements(this);
}

wxString RuleRowRHSChoiceBookWithHiddenCtrl::MissingElementLabel(int id)
{
    // Translated label for an element id the experiment lacks.
    return wxString::Format(_("(missing: id %d)"), id);
}

wxString RuleRowRHSChoiceBookWithHiddenCtrl::MissingNameLabel(const wxString& name)
{
    // Translated label for a name the experiment lacks.
    return wxString::Format(_("(missing: \"%s\")"), name);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::RefreshCurrentPage()
{
    wxWindow* page = GetCurrentPage();
    if (!page) return;
    // Each control on the current page re-sends an event carrying its present value, so handlers
    // bring the row up to date; a first choice that is not a wxChoice is logged.
    if (wxWindow* first = page->FindWindow("rule_rhs_choice1")) {
        auto* choice = dynamic_cast<wxChoice*>(first);
        if (choice)
            ForceChoiceControlToEmitEvent(choice);
        else
            wxLogError("Drop-down list is null.");
    }
    ForceEventFromSecondDropDownChoiceOnSpecificPanel(-1);
    if (auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow("rule_rhs_field1")))
        field->SetValue(field->GetValue());
    if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(page->FindWindow("rule_color_picker"))) {
        // The colour event is processed synchronously through the picker's own handler.
        wxColourPickerEvent event(picker, picker->GetId(), picker->GetColour());
        picker->GetEventHandler()->ProcessEvent(event);
    }
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ForceEventFromSecondDropDownChoice()
{
    ForceEventFromSecondDropDownChoiceOnSpecificPanel(-1);
}

wxChoice* RuleRowRHSChoiceBookWithHiddenCtrl::ForceEventFromSecondDropDownChoiceOnSpecificPanel(int pageIndex)
{
    wxWindow* page = nullptr;
    // A non-negative index builds and adds that page if needed; a negative one uses the current
    // page. Returns the choice that fired, or null.
    if (pageIndex >= 0) {
        EnsureChoicePanelExistence(size_t(pageIndex));
        page = PageAtIndex(pageIndex);
    } else {
        page = GetCurrentPage();
    }
    if (!page) return nullptr;
    wxWindow* second = page->FindWindow("rule_rhs_choice2");
    if (!second) return nullptr;
    auto* choice = dynamic_cast<wxChoice*>(second);
    if (!choice) {
        wxLogError("Drop-down list is null.");
        return nullptr;
    }
    ForceChoiceControlToEmitEvent(choice);
    return choice;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::ForceChoiceControlToEmitEvent(wxChoice* choice)
{
    if (!choice) {
        wxLogError("Drop-down list is null.");
        return;
    }
    // A choice with no selection sends nothing.
    const int selection = choice->GetSelection();
    if (selection < 0) return;
    // Builds the same event a user pick would, including the item's client object or data, so
    // handlers read it as usual.
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetInt(selection);
    event.SetString(choice->GetString(unsigned(selection)));
    event.SetEventObject(choice);
    if (choice->HasClientObjectData())
        event.SetClientObject(choice->GetClientObject(unsigned(selection)));
    else if (choice->HasClientUntypedData())
        event.SetClientData(choice->GetClientData(unsigned(selection)));
    // ProcessEvent handles the event synchronously, before this method returns.
    choice->GetEventHandler()->ProcessEvent(event);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::AcceptNewSubsetSettings(const TrialSubsetDescription& subset)
{
    m_Subset.reset(new TrialSubsetDescription(subset));
}

void RuleRowRHSChoiceBookWithHiddenCtrl::AcceptNewCollFuncSettings(const CollectionFunctionInfo& info)
{
    // A fresh object replaces the old one, so copies held elsewhere keep the previous settings.
    m_CollFunc.reset(new CollectionFunctionInfo());
    *m_CollFunc = info;
}

bool RuleRowRHSChoiceBookWithHiddenCtrl::NowShowingCollectionFunction() const
{
    const wxWindow* page = GetCurrentPage();
    // Only collection-function pages contain the units label.
    return page && page->FindWindow("rule_rhs_units_label");
}

bool RuleRowRHSChoiceBookWithHiddenCtrl::WidgetUsesNegativeNumberClientData(const wxWindow* window) const
{
    if (!window) return false;
    // Only the second choices of these two pages use negative ids as client data; a page not yet
    // built answers false.
    for (int index : {RhsPage::CompareToResponse, RhsPage::CompareToTag})
        if (auto* page = static_cast<RuleRowRHSPage*>(m_Pages[index]))
            if (page->SecondChoice() == window) return true;
    return false;
}

// ---- Links and greying out.

void RuleRowRHSChoiceBookWithHiddenCtrl::AdjustHyperlinkForPage(int menuId, int pageIndex, int submenuId)
{
    // A negative page index is clamped to 0; the page is built if needed and read by its position.
    const int position = EnsureChoicePanelExistence(size_t(std::max(pageIndex, 0)));
    wxWindow* page = position < int(GetPageCount()) ? GetPage(size_t(position)) : nullptr;
    if (!page) return;
    if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(page->FindWindow("settings_hyperlink"))) {
        using Mappings = RulesHelperMappingsFromLeftSideToRightSideAndMore;
        // Block score picks in this inclusive id range show the link with the subset summary;
        // collection parameter submenus show it too, and m_LinkContextId later decides which sheet
        // a click opens.
        if (menuId >= RuleMenuId::BlockPercentCorrect && menuId <= RuleMenuId::BlockAverageRT) {
            ShowInItsSizer(link, true);
            m_LinkContextId = submenuId;
            AdjustTIBLink(link, nullptr);
        } else if (submenuId >= 0 && Mappings::TheIdBelongsToCollParameterSubmenu(submenuId)) {
            ShowInItsSizer(link, true);
            m_LinkContextId = submenuId;
        } else {
            ShowInItsSizer(link, false);
        }
    }
    // The zero-timer hint is shown only for the pause-timer pick.
    if (wxWindow* hint = page->FindWindow("id_helptext_zero_timer"))
        ShowInItsSizer(hint, menuId == RuleMenuId::PauseTimer);
}

void RuleRowRHSChoiceBookWithHiddenCtrl::AdjustTIBLink(wxHyperlinkCtrl* link, wxWindow* page)
{
    // Either the link or a page to find it on must be given; m_Subset must already be set, as it
    // is dereferenced.
    if (!link && !page) {
        wxLogError("Unable to locate non-null TIB hyperlink.");
        return;
    }
    wxString tagName;
    const int tagId = m_Subset->GetRangeTagID();
    // The tag name is looked up only for a positive tag id with an experiment; otherwise the
    // summary gets an empty name.
    if (tagId > 0 && m_Experiment)
        if (const auto* tag = dynamic_cast<const VTTag*>(
                m_Experiment->LookupElementByTypeAndID(ElementType::Tag, std::uint32_t(tagId))))
            tagName = tag->GetName();
    const wxString summary = m_Subset->GetFriendlySummaryText(tagName);
    if (!link) link = dynamic_cast<wxHyperlinkCtrl*>(page->FindWindow("settings_hyperlink"));
    if (!link) {
        wxLogError("Unable to locate link for showing: %s", summary);
        return;
    }
    link->SetLabel(summary);
    // The label's length changes with the summary, so the sizer is laid out again.
    if (wxSizer* sizer = link->GetContainingSizer()) sizer->Layout();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::PlayDead(bool dead)
{
    wxString reason;
    // A locked experiment disables the widgets whatever the caller asks; PlayDead(false) still
    // disables them then. The lock reason is not used.
    if (m_Experiment) dead = dead || m_Experiment->IsLocked(reason);
    for (wxWindow* window : m_WidgetsForPlayDead) window->Enable(!dead);
}

// ---- Events.

void RuleRowRHSChoiceBookWithHiddenCtrl::OnPageChanged(wxBookCtrlEvent& event)
{
    // Skip lets other handlers see the page change as well.
    event.Skip();
    if (m_AutomaticForcedEvents) RefreshCurrentPage();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnClickSubsetHyperlink(wxHyperlinkEvent& event)
{
    // A context id from a collection parameter submenu opens the collection sheet; any other,
    // including -1, opens the subset sheet.
    if (m_LinkContextId >= 0 &&
        RulesHelperMappingsFromLeftSideToRightSideAndMore::TheIdBelongsToCollParameterSubmenu(m_LinkContextId))
        OnCollFunctionLink(event);
    else
        OnVarSubsetLink(event);
}

// Opened once the click's handling is over: a window-modal sheet shown from inside
// another control's event can lose its first input. A disabled link opens nothing.
template <class Opener, class Value, class Ok>
void RuleRowRHSChoiceBookWithHiddenCtrl::OpenSheetSoon(const wxHyperlinkEvent& event, const Opener& opener,
                                                       const Value& value, Ok ok, const char* missing)
{
    // The value is copied into the deferred call, so the sheet shows the settings as of the click,
    // while the opener is checked only when the call runs.
    const auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source && !source->IsEnabled()) return;
    CallAfter([this, &opener, value, ok, missing] {
        if (!opener) {
            wxLogError(missing);
            return;
        }
        // The sheet is parented to the top-level window and returns its result through ok.
        opener({wxGetTopLevelParent(this), m_Experiment, ownerKind}, value, ok);
    });
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnVarSubsetLink(wxHyperlinkEvent& event)
{
    // On OK, the sheet's subset is written back through OnOkTibSubsetSheet.
    OpenSheetSoon(
        event, SubsetOpener(), *m_Subset, [this](const TrialSubsetDescription& subset) { OnOkTibSubsetSheet(subset); },
        "The trials-in-block subset sheet is not available.");
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnCollFunctionLink(wxHyperlinkEvent& event)
{
    // On OK, the sheet's settings are written back through OnOkCollFuncSheet.
    OpenSheetSoon(
        event, CollectionOpener(), *m_CollFunc, [this](const CollectionFunctionInfo& info) { OnOkCollFuncSheet(info); },
        "The collection option sheet is not available.");
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnOkTibSubsetSheet(const TrialSubsetDescription& subset)
{
    *m_Subset = subset;
    // The link on the current page is relabelled with the new summary before the row is notified.
    AdjustTIBLink(nullptr, GetCurrentPage());
    if (m_NotificationFunctor) m_NotificationFunctor();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnOkCollFuncSheet(const CollectionFunctionInfo& info)
{
    *m_CollFunc = info;
    // Collection panels follow the new settings before the row is notified.
    if (wxWindow* page = GetCurrentPage()) m_CollFunc->AdjustVisiblePanelsForCurrentInfo(page, m_Experiment);
    if (m_NotificationFunctor) m_NotificationFunctor();
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // After a real click, the current page is laid out once the click has been handled.
    if (m_RealHumanClick)
        if (wxWindow* page = GetCurrentPage())
            if (page->GetSizer()) page->GetSizer()->Layout();
    // The pending open stays queued until an idle event finds the collection page current.
    if (m_PendingAutoOpenCollSheet && CurrentPageIndex() == RhsPage::CompareToCollection) {
        m_PendingAutoOpenCollSheet = false;
        // Panels are adjusted and the row notified before the sheet opens.
        m_CollFunc->AdjustVisiblePanelsForCurrentInfo(m_Pages[RhsPage::CompareToCollection], m_Experiment);
        if (m_NotificationFunctor) m_NotificationFunctor();
        // The sheet follows a moment later, from a timer: the GUI thread never sleeps for it.
        m_AutoOpenTimer.StartOnce(250);
    }
    // Cleared at each idle, so the flag covers only picks made since the previous idle.
    m_RealHumanClick = false;
}

void RuleRowRHSChoiceBookWithHiddenCtrl::OnAutoOpenTimer(wxTimerEvent&)
{
    auto* page = static_cast<RuleRowRHSPage*>(m_Pages[RhsPage::CompareToCollection]);
    // Nothing opens if the collection page was never built or has no link.
    if (!page || !page->Link()) return;
    // The user moved on meanwhile (another operand, another page, the editor closed
    // or closing): the sheet would stand on nothing the user sees.
    wxWindow* top = wxGetTopLevelParent(this);
    if (CurrentPageIndex() != RhsPage::CompareToCollection || !page->IsShownOnScreen() || !top ||
        top->IsBeingDeleted() || !top->IsShownOnScreen())
        return;
    // The synthetic click takes the user's path, including the disabled-link check and the
    // deferred open.
    wxHyperlinkEvent click(page->Link(), page->Link()->GetId(), wxString());
    OnCollFunctionLink(click);
}

}  // namespace Vantrel
