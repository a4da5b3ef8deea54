/*
 * Text helpers. GetNewName splits a name into a base and its trailing number, then counts up from
 * that number until the name is not in the list. The other helpers replace control characters in a
 * string, relabel and re-wrap a static text, or re-layout a label once it is realized.
 */
#include "UserInterface/UtilityClasses/TextHelpers.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace Orbisk {

wxString GetNewName(const wxString& name, const std::vector<wxString>* existing)
{
    auto taken = [existing](const wxString& candidate) {
        return existing != nullptr && std::find(existing->begin(), existing->end(), candidate) != existing->end();
    };

    // Example: "Layer12" gives digitsStart 5, base "Layer" and counter 12; "Layer" alone keeps
    // base "Layer" and counter 1.
    size_t digitsStart = name.length();
    while (digitsStart > 0 && name[digitsStart - 1] >= '0' && name[digitsStart - 1] <= '9') --digitsStart;
    wxString base = name;
    unsigned long long counter = 1;
    if (digitsStart < name.length()) {
        unsigned long long trailing = 0;
        // A run too long for a number counts as part of the base.
        if (name.Mid(digitsStart).ToULongLong(&trailing, 10)) {
            base = name.Left(digitsStart);
            counter = trailing;
        }
    }

    wxString candidate = name;
    while (taken(candidate)) candidate = base + wxString::Format("%llu", counter++);
    return candidate;
}

void StripBadCharsToGuaranteeSingleLineString(wxString& s)
{
    // Each character becomes one space, so the length is kept: "\r\n" turns into two spaces.
    for (const char* bad : {"\n", "\t", "\a", "\b", "\r"}) s.Replace(bad, " ");
}

void HelperFunctionChangeStaticTextIfNew(wxStaticText* label, wxSizer* sizer, wxSizer* secondSizer,
                                         const wxString& text, int wrapWidth)
{
    // Comparing first skips the relabel and both layouts when nothing changed.
    if (label->GetLabel() == text) return;
    label->SetLabel(text);
    if (wrapWidth != -999) {
        // The maximum width keeps the sizer from widening the label past the wrap width.
        label->SetMaxSize(wxSize(wrapWidth, -1));
        label->Wrap(wrapWidth);
    }
    sizer->Layout();
    if (secondSizer != nullptr) secondSizer->Layout();
}

void SetLabelFontAndKeepItWhole(wxWindow* label, const wxFont& font)
{
    label->SetFont(font);
    label->Bind(wxEVT_CREATE, [label](wxWindowCreateEvent& event) {
        event.Skip();
        // The handler reacts only to the label's own creation, not to any other window's create
        // event that reaches it.
        if (event.GetWindow() != label) return;
        label->InvalidateBestSize();
        label->SetSize(label->GetBestSize());
        if (wxWindow* parent = label->GetParent()) parent->Layout();
    });
}

}  // namespace Orbisk
