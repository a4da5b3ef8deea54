#pragma once
// What the document's reader, its read-back check and its reference repair share: an
// element's settings read from its object, and the element named for a message.

#include <wx/string.h>

namespace Vantrel {

class JsonFieldReader;
class Minimal_VTElement;

// The element's sort key and declared fields; the element finishes reading when they are all read.
void ReadElementFields(Minimal_VTElement& el, JsonFieldReader& f);

// "The stimulus list "Words" (id 1)".
wxString DescribeElement(const Minimal_VTElement& el);

}  // namespace Vantrel
