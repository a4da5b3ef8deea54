#pragma once
// One element as a document stores it (its envelope and declared fields), as
// compact JSON text: for tools and for tests of the field declarations. And the
// limits a document holds its settings to, which the places that make a value
// (imports, editors) enforce as the reader does.

#include <wx/string.h>

namespace Vantrel {

class Minimal_VTElement;

// Entries of one list of a document (links, list items, levels, parameters) at most.
constexpr int kMaxDocumentListEntries = 100000;

wxString ElementToDocumentText(const Minimal_VTElement& element);
// Reads the element's fields (not its type or id) from such a text; false with
// `error` when the text or a field is malformed.
bool ElementFromDocumentText(Minimal_VTElement& element, const wxString& text, wxString& error);
// Whether a document holding the element as it is would open again; when not,
// `error` names the element and the setting the reader would refuse.
bool ElementFitsDocument(const Minimal_VTElement& element, wxString& error);

}  // namespace Vantrel
