/*
 * Opens every dropped file as a document through the document manager, without prompts.
 */
#include "DnDFile.h"

#include <wx/docview.h>

namespace Vantrel {

bool DnDFile::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    for (const wxString& file : files) m_DocManager->CreateDocument(file, wxDOC_SILENT);
    return true;
}

}  // namespace Vantrel
