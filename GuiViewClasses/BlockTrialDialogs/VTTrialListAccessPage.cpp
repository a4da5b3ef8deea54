/*
 * Builds the trial editor's list access page, which shows one of three pages according to how many
 * stimulus lists the trial uses, and moves the when-to-shuffle and pairing codes between its
 * radios and a trial. Loading keeps a pointer to the trial's working copy, picks the page, gives
 * both pages' radio groups the same codes and only then marks the page loaded. After that, each
 * many-lists radio change writes the chosen codes into the working copy, shows the presentation
 * count the data model derives from them and switches the side picture.
 * PropagateListAccessSettingsOntoTrial copies the visible page's codes onto a trial.
 */
#include "VTTrialListAccessPage.h"

#include "PageText.h"

#include <UserInterface/OrbiskChoiceBookWithHiddenCtrl.h>
#include <UserInterface/UtilityClasses/TextHelpers.h>
#include <Resources/BitmapRsrc.h>
#include <VTCore/ListAccessHelper.h>
#include <VTCore/VTTrial.h>

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <vector>

namespace Vantrel {

namespace {

// Fallback asked of a radio group with no radio on; it tells WhenCode and TypeCode to log an
// error.
constexpr int kNoCode = -1;

struct CodedRadio
{
    wxString label;
    int code;
    wxString note;  // under the radio; empty: none
};

// Fills a box with a group of radios, each with its note, none of them on.
void AddRadios(wxStaticBoxSizer* sizer, CodedRadioGroup& group, const std::vector<CodedRadio>& radios,
               const std::vector<int>& ids)
{
    wxStaticBox* box = sizer->GetStaticBox();
    for (size_t i = 0; i < radios.size(); ++i) {
        // ids and radios are paired by index, so each ids list must be at least as long as its
        // radios.
        sizer->Add(group.Add(box, ids[i], radios[i].label, radios[i].code), 0, wxALL, 2);
        if (!radios[i].note.empty())
            sizer->Add(PageText::Note(box, radios[i].note, PageText::kNoteGrey), 0, wxLEFT | wxBOTTOM, 20);
    }
    group.Close(box, true);
}

// The four when-to-shuffle radios.
void AddWhenRadios(wxStaticBoxSizer* sizer, CodedRadioGroup& group, const std::vector<int>& ids)
{
    // This order sets the radios' top-to-bottom order, and the ids lists passed in follow it.
    AddRadios(
        sizer, group,
        {{_("Never"), ListAccessHelper::kShuffleNever, wxString()},
         {_("Only once per experiment run"), ListAccessHelper::kShufflePerRun,
          _("The same randomized sequence will be used if trial is repeated")},
         {_("Once per participant group"), ListAccessHelper::kShufflePerGroup,
          _("Presentation will be in the same order for all participants within a group")},
         {_("Randomize every time the trial is presented"), ListAccessHelper::kShuffleEveryPresentation, wxString()}},
        ids);
}

// The three combination radios, each with its explanation.
void AddTypeRadios(wxStaticBoxSizer* sizer, CodedRadioGroup& group, const std::vector<int>& ids)
{
    AddRadios(
        sizer, group,
        {{_("Paired"), ListAccessHelper::kPaired, _("Item 1 from List A will always be used with item 1 from List B")},
         {_("Unpaired"), ListAccessHelper::kUnpaired,
          _("An item from List A may be used at random with any item from List B")},
         {_("Crossed"), ListAccessHelper::kCrossed, _("Every item from List A is used with every item from List B")}},
        ids);
}

// A line of text with the count in bold in its middle.
wxStaticText* CountLine(wxWindow* parent, wxSizer* sizer, const wxString& before, const wxString& placeholder,
                        const wxString& after)
{
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(new wxStaticText(parent, wxID_STATIC, before), 0, wxALIGN_CENTER_VERTICAL);
    // The placeholder sizes the count until ShowCountFor puts the real number in.
    auto* count = new wxStaticText(parent, wxID_STATIC, placeholder);
    Orbisk::SetLabelFontAndKeepItWhole(count, count->GetFont().Bold());
    line->Add(count, 0, wxALIGN_CENTER_VERTICAL);
    line->Add(new wxStaticText(parent, wxID_STATIC, after), 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(line, 0, wxALL, 5);
    // Returned so the page can later update the bold count on its own.
    return count;
}

}  // namespace

void VTTrialListAccessPage::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The book's page order is what the kNoListsPage, kOneListPage and kManyListsPage comparisons
    // below rely on.
    m_Book = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, ID_BOOK, wxDefaultPosition, wxDefaultSize, wxCHB_DEFAULT,
                                                        false);
    m_Book->AddPage(MakeNoListsPage(), _("Trial does not use any lists"), true);
    m_Book->AddPage(MakeOneListPage(), _("Accessing a single stimulus list"));
    m_Book->AddPage(MakeManyListsPage(), _("Accessing two or more lists"));
    top->Add(m_Book, 1, wxEXPAND | wxALL, 5);

    auto* side = new wxBoxSizer(wxVERTICAL);
    m_Pictures = new Orbisk::OrbiskChoiceBookWithHiddenCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                            wxCHB_DEFAULT, false);
    // MoveToProperHelperIcon relies on this order: each with-shuffle picture directly follows its
    // no-shuffle one, and the blank page comes last.
    const struct
    {
        const char* name;
        const char* image;
    } pictures[] = {
        {"cr_no_shuffle", "stimlist_list_access/crossed_no_shuffle.png"},
        {"cr_with_shuffle", "stimlist_list_access/crossed_with_shuffle.png"},
        {"paired_no_shuff", "stimlist_list_access/paired_no_shuffle.png"},
        {"paired_w_shuff", "stimlist_list_access/paired_with_shuffle.png"},
        {"unpaired_no_shuff", "stimlist_list_access/unpaired_no_shuffle.png"},
        {"unpaired_w_shuff", "stimlist_list_access/unpaired_with_shuffle.png"},
        {"BLANK", nullptr},
    };
    for (const auto& picture : pictures) {
        auto* panel = new wxPanel(m_Pictures);
        // The blank entry gets an empty panel.
        if (picture.image) {
            auto* sizer = new wxBoxSizer(wxVERTICAL);
            sizer->Add(PageText::Picture(panel, picture.image));
            panel->SetSizer(sizer);
        }
        m_Pictures->AddPage(panel, picture.name);
    }
    // Starts blank until a trial is loaded.
    m_Pictures->SetSelection(kBlankPicture);
    side->Add(m_Pictures, 0, wxALL, 5);
    auto* help = new wxBitmapButton(this, ID_HELP, GetBitmapRsrc("icon_question_mark_std.png"));
    help->SetBitmapCurrent(GetBitmapRsrc("icon_question_mark_hover.png"));
    help->Hide();
    side->Add(help);
    top->Add(side, 0, wxEXPAND);
    SetSizer(top);

    // Only the many-lists radios are bound; clicking the single-list page's radios does not
    // refresh the count or the picture.
    for (int radio : {ID_MANY_PAIRED, ID_MANY_UNPAIRED, ID_MANY_CROSSED, ID_MANY_NEVER, ID_MANY_PER_RUN,
                      ID_MANY_PER_GROUP, ID_MANY_EVERY})
        FindWindow(radio)->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateHelpTextAndHelperIcons(); });
}

wxPanel* VTTrialListAccessPage::MakeNoListsPage()
{
    auto* page = new wxPanel(m_Book, ID_NO_LISTS);
    page->SetSizer(PageText::EmptyState(
        page, "icon_stimulus_lists_w100.png",
        {PageText::LargeHeading(page, _("No stimulus lists are used in this trial"), 350, 10043)},
        _("Using stimulus lists is recommended whenever possible. They greatly reduce the time and effort needed to "
          "create an experiment.\n\nFor example, presenting 25 trials would require that you create 25 events and 25 "
          "trials if not using a stimulus list, but only 1 event and 1 trial when using a list."),
        400));
    return page;
}

wxPanel* VTTrialListAccessPage::MakeOneListPage()
{
    auto* page = new wxPanel(m_Book, ID_ONE_LIST);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_OneCount =
        CountLine(page, sizer, _("This trial uses a stimulus list; this will result in "), "120", _(" presentations."));
    auto* when = new wxStaticBoxSizer(wxVERTICAL, page, _("Randomize:"));
    AddWhenRadios(when, m_OneWhen, {ID_ONE_NEVER, ID_ONE_PER_RUN, ID_ONE_PER_GROUP, ID_ONE_EVERY});
    sizer->Add(when, 0, wxEXPAND | wxALL, 5);
    sizer->Add(
        PageText::Note(page, _("The following options are available only when trial\nuses two or more stimulus lists."),
                       PageText::kNoteGrey),
        0, wxALL, 5);
    auto* type = new wxStaticBoxSizer(wxVERTICAL, page, wxString());
    AddTypeRadios(type, m_OneType, {ID_ONE_PAIRED, ID_ONE_UNPAIRED, ID_ONE_CROSSED});
    // The pairing radios on the single-list page stay disabled, since pairing needs two or more
    // lists; they still load codes and answer GetListAccType_PageOne.
    m_OneType.Enable(false);
    sizer->Add(type, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
    return page;
}

wxPanel* VTTrialListAccessPage::MakeManyListsPage()
{
    auto* page = new wxPanel(m_Book, ID_MANY_LISTS);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* when = new wxStaticBoxSizer(wxVERTICAL, page, _("Randomize:"));
    AddWhenRadios(when, m_ManyWhen, {ID_MANY_NEVER, ID_MANY_PER_RUN, ID_MANY_PER_GROUP, ID_MANY_EVERY});
    sizer->Add(when, 0, wxEXPAND | wxALL, 5);
    auto* type = new wxStaticBoxSizer(wxVERTICAL, page,
                                      _("The trial is linked to events that use 2 stimulus lists. List access is:"));
    // Kept so that the heading can name the trial's list count once a trial is loaded.
    m_TypeBox = type->GetStaticBox();
    AddTypeRadios(type, m_ManyType, {ID_MANY_PAIRED, ID_MANY_UNPAIRED, ID_MANY_CROSSED});
    sizer->Add(type, 0, wxEXPAND | wxALL, 5);
    m_ManyCount =
        CountLine(page, sizer, _("Selected option will result in "), "1000", _(" presentations of this trial."));
    page->SetSizer(sizer);
    return page;
}

namespace {

int WhenCode(const CodedRadioGroup& group)
{
    // With no radio on in the group, the error is logged and the never-shuffle code is returned
    // instead.
    const int code = group.SelectedCode(kNoCode);
    if (code != kNoCode) return code;
    wxLogError(_("Error while processing randomization of Stimulus Lists."));
    return ListAccessHelper::kShuffleNever;
}

int TypeCode(const CodedRadioGroup& group)
{
    const int code = group.SelectedCode(kNoCode);
    if (code != kNoCode) return code;
    wxLogError(_("Error while processing List Access type."));
    // Same as WhenCode, falling back to the paired code.
    return ListAccessHelper::kPaired;
}

}  // namespace

// Each getter logs an error and falls back when its group has no radio on.
int VTTrialListAccessPage::GetWhenListRand_PageOne() const { return WhenCode(m_OneWhen); }
int VTTrialListAccessPage::GetWhenListRand_PageTwo() const { return WhenCode(m_ManyWhen); }
int VTTrialListAccessPage::GetListAccType_PageOne() const { return TypeCode(m_OneType); }
int VTTrialListAccessPage::GetListAccType_PageTwo() const { return TypeCode(m_ManyType); }

void VTTrialListAccessPage::MoveToProperHelperIcon(bool blank, int when, int type)
{
    int page = kBlankPicture;
    if (!blank) {
        // Any shuffle other than never counts as shuffled and adds 1: paired with per-run
        // shuffling picks the paired-with-shuffle picture.
        const int shuffled = when != ListAccessHelper::kShuffleNever ? 1 : 0;
        switch (type) {
            case ListAccessHelper::kCrossed: page = kCrossedNoShuffle + shuffled; break;
            case ListAccessHelper::kPaired: page = kPairedNoShuffle + shuffled; break;
            case ListAccessHelper::kUnpaired: page = kUnpairedNoShuffle + shuffled; break;
            // An unknown type leaves the blank picture.
            default: break;
        }
    }
    m_Pictures->SetSelection(size_t(page));
}

// The codes go into the working copy; the count shown is what the data model makes of them.
void VTTrialListAccessPage::ShowCountFor(int when, int type, wxStaticText* count)
{
    m_WorkingCopy->SetListAccessConfiguration(when, type);
    // Read after the write, so the count reflects the codes just chosen, and the working copy
    // keeps them.
    const unsigned long long presentations = m_WorkingCopy->GetReadOnlyReferenceToListAccess().PostExpansionItemCount();
    Orbisk::HelperFunctionChangeStaticTextIfNew(count, count->GetContainingSizer(), nullptr,
                                                wxString::Format("%llu", presentations), -999);
}

void VTTrialListAccessPage::OnRepaintExpansionCountText_ManyListPanel()
{
    // Skipped unless the many-lists page shows and a working copy is set.
    if (m_Book->GetSelection() != kManyListsPage || !m_WorkingCopy) return;
    ShowCountFor(GetWhenListRand_PageTwo(), GetListAccType_PageTwo(), m_ManyCount);
}

void VTTrialListAccessPage::OnRepaintExpansionCountText_SingleListPanel()
{
    if (m_Book->GetSelection() != kOneListPage || !m_WorkingCopy) return;
    ShowCountFor(GetWhenListRand_PageOne(), GetListAccType_PageOne(), m_OneCount);
}

void VTTrialListAccessPage::UpdateHelpTextAndHelperIcons()
{
    // Radio events before the first load change nothing.
    if (!m_Loaded) return;
    // At most one of the two repaints does anything, since each checks the shown page.
    OnRepaintExpansionCountText_ManyListPanel();
    OnRepaintExpansionCountText_SingleListPanel();
    // Only the many-lists page gets a picture; the other pages show the blank one.
    if (m_Book->GetSelection() == kManyListsPage)
        MoveToProperHelperIcon(false, GetWhenListRand_PageTwo(), GetListAccType_PageTwo());
    else
        MoveToProperHelperIcon(true, 0, 0);
}

void VTTrialListAccessPage::AssignListAccessGuiControlStatesFromTrial(VTTrial& workingCopy)
{
    m_WorkingCopy = &workingCopy;
    // A local copy of the list access, read for the codes and the list count.
    const ListAccessHelper access = workingCopy.GetReadOnlyReferenceToListAccess();
    const int lists = workingCopy.GetNumberOfStimLists();
    // 0 lists gives the no-lists page, 1 the single-list page, and 2 or more the many-lists page.
    m_Book->SetSelection(size_t(lists == 0 ? kNoListsPage : lists == 1 ? kOneListPage : kManyListsPage));
    // A code that matches no radio shows none of them on, never the previous trial's.
    const bool knownWhen = m_OneWhen.Select(access.WhenToShuffle());
    // Both groups are built by AddWhenRadios with one code set, so the first group's answer stands
    // for both.
    m_ManyWhen.Select(access.WhenToShuffle());
    // An unknown code leaves both groups with no radio on, and the error is logged once.
    if (!knownWhen) wxLogError(_("Trial contained an invalid setting for when to randomize lists."));
    const bool knownType = m_OneType.Select(access.ListAccessType());
    m_ManyType.Select(access.ListAccessType());
    if (!knownType) wxLogError(_("Trial contained an invalid setting for List Access."));
    // Set before the refresh, which does nothing until the page is loaded.
    m_Loaded = true;
    UpdateHelpTextAndHelperIcons();
    // Relabelled after the refresh; Layout then fits the changed heading.
    m_TypeBox->SetLabel(wxString::Format(_("The trial is linked to events that use %d stimulus lists. List access is:"),
                                         access.HowManyStimlists()));
    Layout();
}

void VTTrialListAccessPage::PropagateListAccessSettingsOntoTrial(VTTrial& trial)
{
    switch (m_Book->GetSelection()) {
        // No page chosen: an error is logged and both codes are set to 0.
        case wxNOT_FOUND:
            wxLogError(_("Error while applying List Access settings."));
            trial.SetListAccessConfiguration(0, 0);
            break;
        // A trial without lists keeps its configuration untouched.
        case kNoListsPage: break;
        // The single-list page also passes the code of its disabled pairing radios.
        case kOneListPage: trial.SetListAccessConfiguration(GetWhenListRand_PageOne(), GetListAccType_PageOne()); break;
        case kManyListsPage:
            trial.SetListAccessConfiguration(GetWhenListRand_PageTwo(), GetListAccType_PageTwo());
            break;
        // Any other page number also resets both codes to 0.
        default: trial.SetListAccessConfiguration(0, 0); break;
    }
}

int VTTrialListAccessPage::GetListAccessPage() const { return m_Book->GetSelection(); }
int VTTrialListAccessPage::GetPicturePage() const { return m_Pictures->GetSelection(); }

wxString VTTrialListAccessPage::GetShownCount() const
{
    // Any page but the many-lists one reports the single-list count.
    return (m_Book->GetSelection() == kManyListsPage ? m_ManyCount : m_OneCount)->GetLabel();
}

wxString VTTrialListAccessPage::GetTypeBoxLabel() const { return m_TypeBox->GetLabel(); }

bool VTTrialListAccessPage::ShufflesListItems() const
{
    const int page = m_Book->GetSelection();
    // True only when some radio is on and it is not the one with code 0; with no radio on, the
    // answer is false.
    if (page == kOneListPage) return m_OneWhen.HasSelection() && !m_OneWhen.RadioOf(0)->GetValue();
    if (page == kManyListsPage) return m_ManyWhen.HasSelection() && !m_ManyWhen.RadioOf(0)->GetValue();
    // The no-lists page never shuffles.
    return false;
}

}  // namespace Vantrel
