/*
 * Holds the helpers the rule sheets share and hands the operand book its two sheet openers. Each
 * opener looks for its sheet among the request's parent's children by class and id, makes it on
 * first use, reloads it with the experiment and the current value, and shows it window-modally.
 * When OK is clicked the sheet passes its edited value to the book's callback. FinishSheet closes
 * a sheet whether it was shown modally or not.
 */
#include "RuleSheets.h"

#include "RuleRowRHSChoiceBookWithHiddenCtrl.h"
#include "SheetDialogCollectionExpression.h"
#include "SheetDialogConfigureTIBSubset.h"

#include <DialogClasses/HelpersToPopulateGuiUsingExperimentContent.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTTagSet.h>
#include <NonPersistentHelpers/VTElementsList.h>

#include <wx/choice.h>
#include <wx/intl.h>

namespace Vantrel {

namespace {

constexpr int kSubsetSheetId = 10048;
constexpr int kCollectionSheetId = 10066;

// The parent's sheet of that class and id, made on first use.
template <class Sheet>
Sheet* SheetOf(wxWindow* parent, int id, const wxString& title, long style)
{
    // Reusing a found child means each parent has at most one sheet of each kind, whatever the
    // number of openings.
    for (wxWindow* child : parent->GetChildren())
        if (auto* sheet = dynamic_cast<Sheet*>(child); sheet && sheet->GetId() == id) return sheet;
    return new Sheet(parent, id, title, wxDefaultPosition, wxDefaultSize, style);
}

}  // namespace

void FinishSheet(wxDialog& sheet, int code)
{
    // A modal sheet is ended with EndModal; a sheet shown window-modally is only hidden, with the
    // code kept for reading later.
    if (sheet.IsModal()) {
        sheet.EndModal(code);
        return;
    }
    sheet.SetReturnCode(code);
    sheet.Hide();
}

void RefillTagChoice(wxChoice* choice, VTExperiment* experiment)
{
    namespace Fill = ExperimentContentGuiHelpers;
    const wxString prior = Fill::PriorChoicePreservationHelper(choice);
    // Tag names are listed with their tag set's name put in front, so tags of the same name in
    // different sets can be told apart.
    Fill::DoCustomNameStringAndIDForVTItems(experiment, ElementType::Tag,
                                            &GuiHelper::NameGetter_PrependsTagSetNameToTag, {}, choice);
    Fill::SelectionRestorationHelper(choice, prior);
}

const VTTag* FindTag(VTExperiment* experiment, int tagID)
{
    // Element IDs below 1 and a missing experiment find no tag.
    if (!experiment || tagID < 1) return nullptr;
    return dynamic_cast<const VTTag*>(
        experiment->GetElementsOfType(ElementType::Tag).LookupElementPtrByID(std::uint32_t(tagID)));
}

void InstallRuleSheets()
{
    using Book = RuleRowRHSChoiceBookWithHiddenCtrl;
    Book::SetSheetOpeners(
        [](const Book::SheetRequest& request, const TrialSubsetDescription& subset,
           std::function<void(const TrialSubsetDescription&)> ok) {
            // A request without a parent opens nothing and never calls ok.
            if (!request.parent) return;
            auto* sheet =
                SheetOf<SheetDialogConfigureTIBSubset>(request.parent, kSubsetSheetId, _("Subset of Trials"),
                                                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
            // The OK callback reads the sheet's description at the moment OK is clicked, not the
            // subset that was passed in.
            sheet->ReinitializeWithData(request.experiment, subset,
                                        [sheet, ok] { ok(sheet->ConstRefToTrialSubsetDescription()); });
            sheet->ShowWindowModal();
        },
        [](const Book::SheetRequest& request, const CollectionFunctionInfo& info,
           std::function<void(const CollectionFunctionInfo&)> ok) {
            if (!request.parent) return;
            auto* sheet = SheetOf<SheetDialogCollectionExpression>(
                request.parent, kCollectionSheetId, _("Select Trial Collection Option"),
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
            // The collection sheet also receives the request's owner kind, so it can set itself up
            // for whoever opened it.
            sheet->ReinitializeWithData(
                request.experiment, info, [sheet, ok] { ok(sheet->ConstRefToCollFunc()); }, request.ownerKind);
            sheet->ShowWindowModal();
        });
}

}  // namespace Vantrel
