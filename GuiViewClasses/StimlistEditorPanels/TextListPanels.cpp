#include "TextListPanels.h"

#include "StimlistTextItems.h"

#include <VTCore/VTEvent.h>
#include <VTCore/VTStimList.h>

#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/valnum.h>
#include <wx/valtext.h>

namespace Vantrel {

wxIMPLEMENT_DYNAMIC_CLASS(EditTextStimlist, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(EditSPRStimlist, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(EditDigOutStimlist, wxPanel);

namespace {

// Each panel's import button must carry the id its base binds.
[[maybe_unused]] const int kTextPanelsImportIDsChecked =
    RunSanityCheckOnEachPanelButtonID(EditTextBasedList::ID_IMPORT_TEXT);

// The codes' validator: keys that could make a number but not an event code are
// refused as they are typed (line breaks pass, as every control key does), and the
// text is judged one line, one code, at a time, so that a list of several codes is
// as valid as each of its codes.
class CodeLinesValidator : public wxTextValidator
{
public:
    CodeLinesValidator() : wxTextValidator(wxFILTER_NUMERIC | wxFILTER_EXCLUDE_CHAR_LIST) { SetCharExcludes("-+e,.E"); }
    wxObject* Clone() const override { return new CodeLinesValidator(*this); }
    wxString IsValid(const wxString& text) const override
    {
        wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
        while (lines.HasMoreTokens()) {
            const wxString line = lines.GetNextToken().Strip(wxString::both);
            if (line.empty()) continue;
            const wxString problem = wxTextValidator::IsValid(line);
            if (!problem.empty()) return problem;
        }
        return wxString();
    }
};

}  // namespace

wxString EditTextStimlist::Heading() { return _("List of Words or Sentences:"); }

wxString EditTextStimlist::Hint()
{
    return _("For presenting words or single line sentences, \nplace one list item per line.\n\nYou "
             "can also present longer passages that span \nmore than one line, in which case you need "
             "to \nhave a period, or dot (\".\") on a line by itself to \nseparate the passages.");
}

wxString EditSPRStimlist::Heading() { return _("List of Words:"); }

wxString EditSPRStimlist::Hint()
{
    return _("For presenting passages that span more\nthan one line, you need to have a dot "
             "(\".\")\non a line by itself to separate the passages.\n\nTo separate segments of text, "
             "use a\nbackslash (\"\\\"); this can also be another\ncharacter if you have changed it in "
             "the\nEvent Editor.");
}

EditDigOutStimlist::EditDigOutStimlist(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : TextListPanelT(parent, id, pos, size, style)
{
    // Pasted text is checked when the list is written.
    m_TextArea->SetValidator(CodeLinesValidator());
}

wxString EditDigOutStimlist::Heading() { return _("List of Event Codes:"); }

wxString EditDigOutStimlist::Hint()
{
    return _("Type one event code per line, e.g.:\n\n    7\n    31\n    18\n \nand so forth.");
}

bool EditDigOutStimlist::PutItemsInProvidedList(VTStimList* list, bool quiet)
{
    if (!list || !m_TextArea) return false;
    const long insertionPoint = m_TextArea->GetInsertionPoint();
    wxStringTokenizer codes;
    ItemTokensOfTextArea(EventPlugIn::DigitalOutput, quiet, codes);
    m_CodesPut = long(codes.CountTokens());
    if (!TokensFitList(codes, quiet)) {
        RestoreInsertionPoint(insertionPoint);
        return false;
    }
    const std::vector<RefusedDigOutCode> invalid = PutDigOutTokensInList(*list, codes);
    if (!quiet)
        for (const RefusedDigOutCode& code : invalid) wxLogError("%s", code.Message());
    RestoreInsertionPoint(insertionPoint);
    return invalid.empty();
}

}  // namespace Vantrel
