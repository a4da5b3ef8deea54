#pragma once
// A shown frame hosting one item panel of the stimulus-list editor, as the editor
// does (it forwards the file panel's clear-first alert), an experiment with the
// list, the real event-type plug-ins, a configuration file of the test's own, and
// choosers that answer in place of the system's file and folder windows.

#include <StimlistEditorPanels/StimlistFileChoosers.h>
#include <VTCore/VTExperiment.h>
#include <VTCore/VTStimList.h>

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/string.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class wxConfigBase;
class wxFrame;
class wxPanel;
class wxTextCtrl;

namespace Vantrel {
class EditFileStimlist;
}

class StimlistPanels : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A list of `kind` in the experiment's working-copy role (not among its lists),
    // holding `texts`, and the panel for it, filled from it and shown.
    wxPanel* ShowPanelFor(int kind, const std::vector<wxString>& texts);
    Vantrel::EditFileStimlist* ShowFilePanelFor(int kind, const std::vector<wxString>& paths);

    std::vector<wxString> ItemTexts() const;
    // Types `keys` at the end of the control's text with the real keyboard ("\n" is
    // the Return key) and waits until the control shows what it then should: its
    // text before and `shown` (the keys themselves unless given).
    static void Type(wxTextCtrl* control, const wxString& keys, const wxString& shown = wxString());
    // The files the next file chooser picks (in this order), or a cancel when empty.
    void NextFilesChosen(std::vector<wxString> paths, int filterIndex = 0);
    void NextFolderChosen(const wxString& folder);
    // A file in the test's folder with these bytes; its full path.
    wxString MakeFile(const std::string& name, const std::string& bytes);
    // A small picture file the picture plug-in can show.
    wxString MakePicture(const std::string& name);
    // Picks a command of the file panel's options menu, as the menu does.
    void PickOption(Vantrel::EditFileStimlist* panel, int command);

    struct FilesAnswer
    {
        std::vector<wxString> paths;
        int filterIndex = 0;
    };
    std::deque<FilesAnswer> m_FilesAnswers;
    std::deque<wxString> m_FolderAnswers;
    // What the file choosers were asked, in order.
    std::vector<Vantrel::FilesChoiceRequest> m_FilesRequests;
    int m_FolderRequests = 0;

    std::string m_Folder;
    std::unique_ptr<Vantrel::VTExperiment> m_Experiment;
    std::unique_ptr<Vantrel::VTStimList> m_List;
    wxFrame* m_Host = nullptr;
    wxPanel* m_Panel = nullptr;
    wxConfigBase* m_PreviousConfig = nullptr;
};
