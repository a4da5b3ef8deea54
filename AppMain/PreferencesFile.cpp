/*
 * Finds the preferences file, checks it before wx's file configuration reads it, and installs that
 * configuration as the global one. ConfigureTheSingletonWxConfigObject sets the names, takes the
 * path from PreferencesFilePath and has ValidateConfigFile judge the text. A file that fails the
 * checks is renamed with " (old)" added. A file with repeated recent-file keys sends the user to a
 * dialog that offers to delete the repeats or to move the file aside. Only a file that could not
 * be moved aside is kept away from the configuration object.
 */
#include "PreferencesFile.h"

#include "AppIdentity.h"
#include "DisplayEssentials.h"
#include "PreferencesText.h"

#include <DialogClasses/DialogLayouts.h>

#include <wx/app.h>
#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/dialog.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/stdpaths.h>
#include <wx/xrc/xmlres.h>

namespace Vantrel {
namespace {

// The user's answer to the duplicates dialog.
enum class DuplicatesChoice
{
    DeleteDuplicates,
    MoveFile,
    LeaveAlone
};

DuplicatesChoice AskWhatToDoWithDuplicates()
{
    wxDialog dialog;
    EnsureDialogLayoutsLoaded();
    // If the layout cannot be loaded, the file is left as it is, with no dialog.
    if (!wxXmlResource::Get()->LoadDialog(&dialog, nullptr, "dlg_delete_preferences"))
        return DuplicatesChoice::LeaveAlone;
    const int answer = dialog.ShowModal();
    // The radio button is read after the dialog closes. The stack object still exists, so its
    // value is the user's final choice. If the button is missing, the answer counts as a move.
    auto* deleteChoice = wxDynamicCast(dialog.FindWindow(XRCID("id_delete_duplicates")), wxRadioButton);
    const bool deleteSelected = deleteChoice && deleteChoice->GetValue();
    if (answer != wxID_OK) return DuplicatesChoice::LeaveAlone;
    return deleteSelected ? DuplicatesChoice::DeleteDuplicates : DuplicatesChoice::MoveFile;
}

}  // namespace

wxString PreferencesFilePath()
{
    // This sets the layout for the whole process, and must come before the file name is asked for,
    // because it decides which folder the name is built in.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return wxFileConfig::GetLocalFileName(AppNameForConfig, 0);
}

bool ValidateConfigFile(const wxString& path)
{
    EnsureThatGUIDisplayEssentialsAreInitialized();
    wxString text;
    const PreferencesVerdict verdict = ReadPreferencesText(path, text);
    // A file that exists but cannot be opened or read is left in place and still handed on.
    if (verdict == PreferencesVerdict::Unreadable) return true;
    if (verdict != PreferencesVerdict::Readable) {
        // Set aside whole, as the duplicates' move does: nothing of it is lost, and the
        // configuration classes start from an empty file.
        const wxString aside = path + " (old)";
        // Renaming with overwrite on replaces any earlier " (old)" file.
        if (wxRenameFile(path, aside, true)) {
            wxLogWarning(_("The preferences file \"%s\" was not read because %s. It was moved to \"%s\", and "
                           "the default preferences are used."),
                         path, PreferencesVerdictReason(verdict), aside);
            return true;
        }
        wxLogWarning(_("The preferences file \"%s\" was not read because %s, and it could not be moved aside. "
                       "The default preferences are used, and changes to them are not saved."),
                     path, PreferencesVerdictReason(verdict));
        return false;
    }

    // Each line keeps its own ending, so rejoining the lines gives back the rest of the text
    // unchanged.
    const std::vector<wxString> lines = PreferencesLines(text);
    const std::vector<std::size_t> duplicates = LaterDuplicateHistoryLines(lines);
    if (duplicates.empty()) return true;
    switch (AskWhatToDoWithDuplicates()) {
        case DuplicatesChoice::DeleteDuplicates: {
            // The kept lines are written as UTF-8. If the file cannot be opened for writing, it
            // stays as it was.
            wxFFile file(path, "wb");
            if (file.IsOpened()) file.Write(JoinedWithout(lines, duplicates), wxConvUTF8);
            break;
        }
        case DuplicatesChoice::MoveFile: wxRenameFile(path, path + " (old)", true); break;
        case DuplicatesChoice::LeaveAlone: break;
    }
    // Every path that reads the file returns true. Only a bad file that could not be renamed
    // returns false.
    return true;
}

bool ConfigureTheSingletonWxConfigObject(wxApp& app)
{
    app.SetVendorName(VendorNameForConfig);
    app.SetAppName(AppNameForConfig);
    const wxString path = PreferencesFilePath();
    // A file that could not be set aside is never handed to the configuration
    // classes: they keep the preferences in memory only.
    const long localFile = ValidateConfigFile(path) ? wxCONFIG_USE_LOCAL_FILE : 0;
    // The GUI library writes the file with a temporary file in its folder, so
    // the folder must exist before the first flush.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // Set returns the object that was global before, and it is deleted here. The file is decoded
    // with wxConvAuto, which detects the encoding.
    delete wxConfigBase::Set(new wxFileConfig(AppNameForConfig, VendorNameForConfig, wxEmptyString, wxEmptyString,
                                              localFile | wxCONFIG_USE_GLOBAL_FILE, wxConvAuto()));
    // Always true; a bad file only changes the flags above.
    return true;
}

}  // namespace Vantrel
