#pragma once
// Whether the rows of a rule (or of a feedback) name all their operands need: a row
// that names no element, tag, trial variable, response, colour or parameter where its
// operand shape needs one, or names one that is not an element of the type its item
// needs, is refused when the edits are applied (the rules page's "Apply", the editors'
// OK), naming the row, instead of when a run starts.
//
// A row that still reads as the stored form it came from keeps what that form names
// although the experiment lacks it (a document may name an element it no longer
// holds): the row shows it as missing and gives it back unchanged, and the run refuses
// it until it is changed.

#include <VTCore/OrderFormForActionCreation.h>
#include <VTCore/OrderFormForExpressionCreation.h>

#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace Vantrel {

class VTExperiment;

// What the rows are checked against: the experiment whose elements and parameters the
// rows must name (none: only what a row lacks is checked), and the forms as stored.
template <class Form>
struct RowCheck
{
    const VTExperiment* experiment = nullptr;
    std::vector<Form> stored;
};

// The sentence that refuses the action at `rowIndex` (from 0) of a rule, naming the row
// and its item; empty when the form names all its item needs, or is of no item the
// vocabulary knows (the run refuses that one, naming it).
wxString IncompleteActionText(const OrderFormForActionCreation& form, std::size_t rowIndex,
                              const RowCheck<OrderFormForActionCreation>& check = {});
// The same for the criterion at `rowIndex`.
wxString IncompleteCriterionText(const ExpressionFromGUI& form, std::size_t rowIndex,
                                 const RowCheck<ExpressionFromGUI>& check = {});
// The sentence of the first incomplete row; empty when none is.
wxString FirstIncompleteAction(const std::vector<OrderFormForActionCreation>& forms,
                               const RowCheck<OrderFormForActionCreation>& check = {});
wxString FirstIncompleteCriterion(const std::vector<ExpressionFromGUI>& forms,
                                  const RowCheck<ExpressionFromGUI>& check = {});

}  // namespace Vantrel
