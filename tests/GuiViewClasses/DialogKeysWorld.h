#pragma once
// The small document every dialog of the editors is opened on for the keys suite:
// two blocks of trials with text events and two groups (Fixture::TwoBlocks), a tag
// set, a colour and a location variable, a text stimulus list, a key and a mouse
// response, a counter parameter and a trial rule; the real event and input plug-ins
// loaded; a host window with the list the editors are launched from.

#include <VTCore/VTExperiment.h>

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

class wxDialog;
class wxFrame;

namespace Fixture {
struct TwoBlocks;
}

namespace Vantrel {
class Minimal_VTElement;
class VTRule;
class VTSimpleListView;
}  // namespace Vantrel

namespace DialogKeysTesting {

// Runs inside a dialog's modal loop and ends it.
using Script = std::function<void(wxDialog&)>;

class World
{
public:
    // The plug-ins and the program's resources, once per process.
    static void LoadOnce();

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Vantrel::VTExperiment& Experiment();
    // The element of that type and name.
    Vantrel::Minimal_VTElement* Element(Vantrel::VTElementType type, const wxString& name);
    // The launching list shows the elements of the element's type with its row
    // selected, as a click on it leaves the list.
    Vantrel::VTSimpleListView* ListWith(Vantrel::Minimal_VTElement* element);
    // What a Cancel must leave as it was: the document's bytes as saved, and how many
    // values the sheets opened on their own handed back.
    std::string Stored();

    wxFrame* host = nullptr;
    Vantrel::VTRule* trialRule = nullptr;
    // Bumped by the OK functions the sheets opened without an editor are given.
    int handedBack = 0;

private:
    std::unique_ptr<Fixture::TwoBlocks> m_Document;
    Vantrel::VTSimpleListView* m_List = nullptr;
    wxString m_SavedFile;
};

}  // namespace DialogKeysTesting
