#pragma once
// The colours of a rule row: the background of the row and of its operand pages, and
// its links.

#include <wx/colour.h>

namespace Vantrel {

inline const wxColour kRuleRowBackground(230, 239, 247);
inline const wxColour kRuleRowLinkBlue(0, 0, 255);

}  // namespace Vantrel
