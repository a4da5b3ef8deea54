// The operand page: built from its page's description, refilled from the experiment.

#include "RuleRowRHSPanels.h"

#include "RuleRowColours.h"
#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "RuleRowRHSPageLayouts.h"
#include "RulesHelperMappings.h"

#include <DialogClasses/HelpersToPopulateGuiUsingExperimentContent.h>
#include <Resources/BitmapRsrc.h>
#include <VTCore/OrderFormForParameterCreation.h>
#include <VTCore/PerExperimentParameterCollection.h>
#include <VTCore/VTExperiment.h>

#include <boost/bind/bind.hpp>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/hyperlink.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>

namespace Vantrel {

namespace {

// Grey for the labels whose layout sets grey, so hints stand back from the operand's own controls.
const wxColour kHintGrey(80, 80, 80);

// An empty text stays empty and is never looked up in the translations; any other is read as UTF-8
// and translated.
wxString Translated(const char* text) { return *text ? wxGetTranslation(wxString::FromUTF8(text)) : wxString(); }

// A parameter list: the names of the parameters that pass, selection kept.
void FillParameterNames(VTExperiment* experiment, wxChoice* choice,
                        const std::function<bool(const OrderFormForParameterCreation&)>& passes)
{
    // The prior selection's text is taken before the list is cleared and handed back once the
    // names are in, so a refill keeps the pick when that name is still listed. With no experiment,
    // or no parameter collection, the list is left empty.
    if (!choice) return;
    const wxString prior = ExperimentContentGuiHelpers::PriorChoicePreservationHelper(choice);
    choice->Clear();
    const auto parameters = experiment ? experiment->GetParameters() : nullptr;
    for (unsigned i = 0; parameters && i < parameters->ItemCount(); ++i) {
        const OrderFormForParameterCreation record = parameters->ItemDataAtIndex(i);
        if (passes(record)) choice->Append(record.name);
    }
    ExperimentContentGuiHelpers::SelectionRestorationHelper(choice, prior);
}

// Lists elements of one type by name and ID through the shared helper, with the same
// keep-and-restore of the selection as FillParameterNames.
void FillElementsKeepingSelection(VTExperiment* experiment, VTElementType type,
                                  const ExperimentContentGuiHelpers::ElementFilter& filter, wxChoice* choice)
{
    if (!choice) return;
    const wxString prior = ExperimentContentGuiHelpers::PriorChoicePreservationHelper(choice);
    ExperimentContentGuiHelpers::DoNameAndIDForVTItems(experiment, type, filter, choice);
    ExperimentContentGuiHelpers::SelectionRestorationHelper(choice, prior);
}

// No element carries this ID, nor do the choices' markers.
constexpr int kNoResponseChosen = -1;

// The ID an element list keeps as client data for the selected item. With no selection it reads
// item 0, so callers make sure the list has items, as the LevelAction and TagAction refills do by
// testing GetCount.
int SelectedClientId(wxChoice* choice)
{
    const int item = choice->GetSelection() >= 0 ? choice->GetSelection() : 0;
    return int(std::intptr_t(choice->GetClientData(unsigned(item))));
}

// The item a fresh pick shows in a list of elements: the first, unless it stands for
// no element at all (a response list's "unset" when the experiment has no responses).
int FirstElementItem(const wxChoice* choice)
{
    // An empty list has no item to show. A list whose first item carries the unset-response ID
    // shows nothing either: a response list is filled with the responses and then gets the unset
    // item last, so it comes first only when there are no responses.
    if (choice->IsEmpty()) return wxNOT_FOUND;
    const int unset = RulesHelperMappingsFromLeftSideToRightSideAndMore::UNIQUE_ID_FOR_UNDEF_RESPONSES();
    if (choice->HasClientUntypedData() && int(std::intptr_t(choice->GetClientData(0))) == unset) return wxNOT_FOUND;
    return 0;
}

}  // namespace

// Makes the controls of a page from its description.
struct RhsPageBuilder
{
    // Controls are added in the layout's order to one horizontal sizer. The limits sizer is made
    // when the first control flagged inLimitsSizer comes up and takes that place in the row with
    // proportion 1; later flagged controls go into it. Spacers get only sizer space, no window and
    // no member.
    static void Build(RuleRowRHSPage& page, const RhsPageLayout& layout)
    {
        page.SetBackgroundColour(kRuleRowBackground);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        page.SetSizer(sizer);
        for (const RhsControlLayout& c : layout.controls) {
            wxSizer* target = sizer;
            if (c.inLimitsSizer) {
                if (!page.m_LimitsSizer) {
                    page.m_LimitsSizer = new wxBoxSizer(wxHORIZONTAL);
                    sizer->Add(page.m_LimitsSizer, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 0);
                }
                target = page.m_LimitsSizer;
            }
            if (c.kind == RhsControlLayout::Kind::Spacer) {
                target->Add(c.width, c.height, c.proportion, wxALIGN_CENTER_VERTICAL | c.flags, c.border);
                continue;
            }
            // Each window is added and then stored in the member its role names, so the page's
            // getters return null for roles the layout does not use.
            wxWindow* window = Make(page, c);
            target->Add(window, c.proportion, wxALIGN_CENTER_VERTICAL | c.flags, c.border);
            Keep(page, c, window);
        }
    }

    static wxWindow* Make(RuleRowRHSPage& page, const RhsControlLayout& c)
    {
        // The window name comes from the layout, because the book finds the page's controls by
        // their names.
        const wxString name = wxString::FromUTF8(c.name);
        switch (c.kind) {
            case RhsControlLayout::Kind::Link: {
                // The link keeps one blue in every state, so a visited or hovered link looks like
                // a fresh one.
                auto* link = new wxHyperlinkCtrl(&page, c.id, Translated(c.text), wxString(), wxDefaultPosition,
                                                 wxDefaultSize, wxHL_DEFAULT_STYLE, name);
                link->SetNormalColour(kRuleRowLinkBlue);
                link->SetVisitedColour(kRuleRowLinkBlue);
                link->SetHoverColour(kRuleRowLinkBlue);
                return link;
            }
            case RhsControlLayout::Kind::Choice: {
                auto* choice = new wxChoice(&page, c.id, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                            wxDefaultValidator, name);
                // The items are translated as they are appended, so c.text, the preselected item,
                // is translated too before it is matched against them.
                for (const char* item : c.items) choice->Append(Translated(item));
                if (*c.text) choice->SetStringSelection(Translated(c.text));
                return choice;
            }
            case RhsControlLayout::Kind::Field:
                return new wxTextCtrl(&page, c.id, Translated(c.text), wxDefaultPosition, wxSize(c.width, -1), 0,
                                      wxDefaultValidator, name);
            case RhsControlLayout::Kind::Picker:
                return new wxColourPickerCtrl(&page, c.id, *wxWHITE, wxDefaultPosition, wxDefaultSize, 0,
                                              wxDefaultValidator, name);
            case RhsControlLayout::Kind::Label:
            default: {
                // Labels and any kind the switch does not name are made as static text; a label
                // without a layout name keeps the toolkit's default name.
                auto* label = new wxStaticText(&page, c.id, Translated(c.text), wxDefaultPosition, wxDefaultSize, 0,
                                               name.empty() ? wxString(wxStaticTextNameStr) : name);
                if (c.grey) label->SetForegroundColour(kHintGrey);
                return label;
            }
        }
    }

    // The casts trust the layout to give each role a control of the matching kind, for instance a
    // Choice for Choice1; a role on a control of another kind would store a pointer of the wrong
    // type.
    static void Keep(RuleRowRHSPage& page, const RhsControlLayout& c, wxWindow* window)
    {
        using R = RhsControlLayout::Role;
        switch (c.role) {
            case R::Choice1: page.m_Choice1 = static_cast<wxChoice*>(window); break;
            case R::Choice2: page.m_Choice2 = static_cast<wxChoice*>(window); break;
            case R::Field: page.m_Field = static_cast<wxTextCtrl*>(window); break;
            case R::Link: page.m_Link = static_cast<wxHyperlinkCtrl*>(window); break;
            case R::Picker: page.m_Picker = static_cast<wxColourPickerCtrl*>(window); break;
            case R::Message: page.m_Message = static_cast<wxStaticText*>(window); break;
            case R::FixedUnits: page.m_FixedUnits = static_cast<wxStaticText*>(window); break;
            case R::MinLabel: page.m_MinLabel = static_cast<wxStaticText*>(window); break;
            case R::MaxLabel: page.m_MaxLabel = static_cast<wxStaticText*>(window); break;
            case R::None: break;
        }
    }
};

wxIMPLEMENT_DYNAMIC_CLASS(RuleRowRHSPage, wxPanel);

RuleRowRHSPage::RuleRowRHSPage(int pageIndex, VTExperiment* experiment, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Construct(pageIndex, experiment, parent, id, pos, size, style);
}

void RuleRowRHSPage::Construct(int pageIndex, VTExperiment* experiment, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Set before Create, because CreateControls builds from the layout of this index.
    m_PageIndex = pageIndex;
    Create(parent, id, pos, size, style);
    // The page holds the operand's controls and is nothing to operate itself: a page
    // that only tells something (or whose link is hidden) is no stop of the Tab key.
    m_container.DisableSelfFocus();
    const RhsPageLayout& layout = RhsPageLayoutFor(m_PageIndex);
    // The page works only inside the operand book, which greys out its registered controls and
    // receives the callbacks from the tag and level refills.
    auto* book = dynamic_cast<RuleRowRHSChoiceBookWithHiddenCtrl*>(parent);
    if (!book) {
        // Nothing would grey its controls out, and the refills that call back into
        // the book would have none.
        wxLogError("Operand page %d (%s) needs an operand book as its parent.", m_PageIndex,
                   wxString::FromUTF8(layout.label));
    } else {
        // The page's children are matched to the layout's non-spacer controls by position, so the
        // walk relies on the children being exactly those windows in the order Build made them.
        // Only the controls marked registered go to the book's list for greying out.
        size_t next = 0;
        const wxWindowList& children = GetChildren();
        for (const RhsControlLayout& c : layout.controls) {
            if (c.kind == RhsControlLayout::Kind::Spacer) continue;
            wxWindow* window = next < children.size() ? children[next] : nullptr;
            ++next;
            if (c.registered && window) book->m_WidgetsForPlayDead.push_back(window);
        }
    }
    // The layout's filler, such as one of the operator fillers, receives the first choice, which
    // may be null when the page has none.
    if (layout.filler) layout.filler(m_Choice1);
    // Lists filled from the experiment need the book as well, since the tag and level refills call
    // back into it.
    if (experiment && book) RepopulateUsingExperimentData(book, experiment);
    // Sizes the page to its controls once they are made and filled.
    if (GetSizer()) GetSizer()->Fit(this);
}

bool RuleRowRHSPage::ListsElements(const wxChoice* choice) const
{
    using R = RhsControlLayout::Role;
    // Only the page's two choices can list elements. The first layout control with the matching
    // role decides, and a page with no control of that role answers false.
    if (!choice || (choice != m_Choice1 && choice != m_Choice2)) return false;
    const R role = choice == m_Choice1 ? R::Choice1 : R::Choice2;
    for (const RhsControlLayout& c : RhsPageLayoutFor(m_PageIndex).controls)
        if (c.role == role) return c.listsElements;
    return false;
}

void RuleRowRHSPage::ShowFirstElements(RuleRowRHSChoiceBookWithHiddenCtrl* book)
{
    const RhsPageLayout& layout = RhsPageLayoutFor(m_PageIndex);
    // On a tag-action page, choosing the first tag set also has the book refill the tags of that
    // set, and the two flags tell it whether this is the trial-tag page or the all-trials-in-block
    // page.
    if (ListsElements(m_Choice1)) {
        m_Choice1->SetSelection(FirstElementItem(m_Choice1));
        if (book && layout.refill == RhsPageLayout::Refill::TagAction && m_Choice1->GetSelection() >= 0 &&
            m_Choice1->HasClientUntypedData())
            book->RespondToTagSetSelection_Private(SelectedClientId(m_Choice1), layout.tagPage == RhsPage::SetTrialTag,
                                                   layout.tagPage == RhsPage::SetTagOnAllTrialsInBlock);
    }
    if (ListsElements(m_Choice2)) m_Choice2->SetSelection(FirstElementItem(m_Choice2));
}

void RuleRowRHSPage::CreateControls() { RhsPageBuilder::Build(*this, RhsPageLayoutFor(m_PageIndex)); }

wxBitmap RuleRowRHSPage::GetBitmapResource(const wxString& name)
{
    // The timer page was laid out without artwork and looks nothing up.
    return m_PageIndex == RhsPage::Timer ? wxNullBitmap : GetBitmapRsrc(name);
}

void RuleRowRHSPage::SetVisibilityForSecondsMinutesOptions(bool show)
{
    wxSizer* sizer = GetSizer();
    if (!sizer) return;
    // The third argument makes Show search nested sizers as well, so the controls are found even
    // when they sit in the limits sizer. Exactly one of the units choice and the fixed label is
    // shown, and the row is laid out again after the swap.
    if (m_Choice2) sizer->Show(m_Choice2, show, true);
    if (m_FixedUnits) sizer->Show(m_FixedUnits, !show, true);
    sizer->Layout();
}

void RuleRowRHSPage::RepopulateUsingExperimentData(RuleRowRHSChoiceBookWithHiddenCtrl* book, VTExperiment* experiment)
{
    using Refill = RhsPageLayout::Refill;
    const RhsPageLayout& layout = RhsPageLayoutFor(m_PageIndex);
    const int type = layout.parameterType;
    const auto ofType = [type](const OrderFormForParameterCreation& p) { return p.type == type; };
    switch (layout.refill) {
        case Refill::None: return;
        case Refill::Parameters:
            // A parameter type of -1 lists every parameter except collections; any other type
            // lists only parameters of that type.
            if (type == -1)
                FillParameterNames(experiment, m_Choice1, [](const OrderFormForParameterCreation& p) {
                    return p.type != ParameterType::Collection;
                });
            else
                FillParameterNames(experiment, m_Choice1, ofType);
            // The mixed list is followed by a new layout of the row.
            if (type == -1 && GetSizer()) GetSizer()->Layout();
            return;
        case Refill::BoundedCounters:
            // The count is reset before each refill and grows only while counters with both a
            // minimum and a maximum are appended. With three counters of which only one has both
            // limits, it ends at 1 and AtLeastOneCounterIsUsable answers true.
            m_UsableCounters = 0;
            FillParameterNames(experiment, m_Choice1, [this, type](const OrderFormForParameterCreation& p) {
                const bool usable = p.type == type && p.hasMin && p.hasMax;
                if (usable) ++m_UsableCounters;
                return usable;
            });
            return;
        case Refill::BothParameters:
            FillParameterNames(experiment, m_Choice1, ofType);
            FillParameterNames(experiment, m_Choice2, ofType);
            return;
        case Refill::Elements: {
            ExperimentContentGuiHelpers::ElementFilter filter;
            // Only event lists are filtered, to the events that are not lists; every other element
            // type lists all of its elements.
            if (layout.elementType == ElementType::Event) filter = ExperimentContentGuiHelpers::EventIsNonList;
            FillElementsKeepingSelection(experiment, layout.elementType, filter, m_Choice1);
            return;
        }
        case Refill::LevelAction:
            FillElementsKeepingSelection(experiment, ElementType::TrialVariable, {}, m_Choice1);
            // After the trial variables are listed, the book is told the ID of the selected one,
            // which is item 0 when nothing was selected before.
            if (book && m_Choice1 && m_Choice1->GetCount() > 0)
                book->RespondToTrialVariableSelection_Private(SelectedClientId(m_Choice1));
            return;
        case Refill::TagAction:
            FillElementsKeepingSelection(experiment, ElementType::TagSet, {}, m_Choice1);
            if (book && m_Choice1 && m_Choice1->GetCount() > 0)
                book->RespondToTagSetSelection_Private(SelectedClientId(m_Choice1),
                                                       layout.tagPage == RhsPage::SetTrialTag,
                                                       layout.tagPage == RhsPage::SetTagOnAllTrialsInBlock);
            else if (m_Choice2)
                m_Choice2->Clear();  // no tag set, so no tags: as empty as the list of sets
            return;
        case Refill::Responses: {
            if (!m_Choice2) return;
            // The row keeps the chosen response by its element ID: the page shows that
            // one again, whatever the responses are called now.
            const int chosen = m_Choice2->GetSelection() >= 0 && m_Choice2->HasClientUntypedData()
                                   ? SelectedClientId(m_Choice2)
                                   : kNoResponseChosen;
            // The responses come first and the unset item is appended last, which is why
            // FirstElementItem can tell an experiment without responses by the unset ID on item 0.
            ExperimentContentGuiHelpers::DoNameAndIDForVTItems(experiment, ElementType::Response, {}, m_Choice2);
            m_Choice2->Append(_("unset (no stored response)"),
                              reinterpret_cast<void*>(std::intptr_t(
                                  RulesHelperMappingsFromLeftSideToRightSideAndMore::UNIQUE_ID_FOR_UNDEF_RESPONSES())));
            // Nothing chosen yet (a new page): the first response, as every list of
            // elements shows its first.
            m_Choice2->SetSelection(chosen == kNoResponseChosen ? FirstElementItem(m_Choice2) : wxNOT_FOUND);
            for (unsigned i = 0; chosen != kNoResponseChosen && i < m_Choice2->GetCount(); ++i)
                if (int(std::intptr_t(m_Choice2->GetClientData(i))) == chosen) m_Choice2->SetSelection(int(i));
            return;
        }
    }
}

}  // namespace Vantrel
