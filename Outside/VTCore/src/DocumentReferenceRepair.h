#pragma once
// A document that a crash or an older version left with dangling references still
// opens: tags without their tag set and references to missing elements are dropped,
// each with a warning that names it. What rules name (blocks, events, parameters, ...)
// is kept even where it does not exist, with a warning: a run refuses such a rule,
// naming it and the item, and the editors show it as missing.

namespace Vantrel {

class VTExperiment;

void RepairReferences(VTExperiment& experiment);

}  // namespace Vantrel
