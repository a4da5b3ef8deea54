#pragma once
// Whether an action row names all its operands need: an action that names no
// element, tag, trial variable, colour or parameter where its operand shape needs
// one is refused when the rule's edits are applied, naming the row, instead of when
// a run starts.

#include <VTCore/OrderFormForActionCreation.h>

#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace Vantrel {

// The sentence that refuses the action at `rowIndex` (from 0) of a rule, naming the row
// and its item; empty when the form names all its item needs, or is of no item the
// vocabulary knows (the run refuses that one, naming it).
wxString IncompleteActionText(const OrderFormForActionCreation& form, std::size_t rowIndex);
// The sentence of the first incomplete action of the rows; empty when none is.
wxString FirstIncompleteAction(const std::vector<OrderFormForActionCreation>& forms);

}  // namespace Vantrel
