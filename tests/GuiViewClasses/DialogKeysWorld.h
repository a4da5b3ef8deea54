#pragma once
// The small document every dialog of the editors is opened on for the keys suite:
// two blocks of trials with text events and two groups (Fixture::TwoBlocks), a tag
// set, a colour and a location variable, a text stimulus list, a key and a mouse
// response, the mouse and the q-node with their responses, a counter parameter and a
// trial rule; the real event and input plug-ins loaded, with the test input plug-in;
// a host window with the list the editors are launched from.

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
    // From now on the test input plug-in's responses conflict with those of plug-in
    // `pluginID` (-1: with none's).
    static void TestInputConflictsWith(int pluginID);

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Vantrel::VTExperiment& Experiment();
    // The input plug-in becomes one of the document's, with its responses.
    void UseInput(int pluginID);
    // The element of that type and name.
    Vantrel::Minimal_VTElement* Element(Vantrel::VTElementType type, const wxString& name);
    // The launching list shows the elements of the element's type with its row
    // selected, as a click on it leaves the list.
    Vantrel::VTSimpleListView* ListWith(Vantrel::Minimal_VTElement* element);
    // What a Cancel must leave as it was: the document's bytes as saved (but for the
    // counters of the ids handed out), and how many values the sheets opened on their
    // own handed back.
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
