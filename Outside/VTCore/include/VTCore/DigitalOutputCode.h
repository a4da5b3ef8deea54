#pragma once
// The code of an item of a digital-output list ("List of Event Codes"): the byte a run
// writes to the trigger interface. One rule for the list editor, which refuses a code
// that is none, and for the run, which refuses a document holding one.

#include <wx/string.h>

namespace Vantrel {

// What DigitalOutputCodeOf gives for a text that is no code.
constexpr int kNoDigitalOutputCode = -2;

// The byte the text stands for: a whole number from 0 to 255 of at most three digits and
// nothing else (no sign, blank or line break); kNoDigitalOutputCode for any other text,
// the empty one included.
int DigitalOutputCodeOf(const wxString& text);

}  // namespace Vantrel
