// Adding files to a file stimulus list: chosen files, a folder's files and paths
// imported from text files. Each asks about files already in the list where the
// user picked them, and all of them add at most kMaxFilesAddedAtOnce files.

#include "EditFileStimlist.h"

#include "FileStimlistItems.h"
#include "StimlistFileChoosers.h"
#include "StimlistImportFiles.h"

#include <EventDialogs/VTEventPlugInPage.h>
#include <UserInterface/Dialogs/wxAlertBox.h>
#include <UserInterface/UtilityClasses/ProgressDlgWrapper.h>
#include <VTCore/ElementDocumentText.h>
#include <VTCore/VTStimList.h>
#include <VTPlugInCommon/VTSdkEventPlugin.h>

#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace Vantrel {

namespace {

// The progress window waits this long before it shows, so quick work never flashes it.
constexpr long kFolderProgressDelayMs = 1200;

// How many of `wanted` new files the list can take: a document holds at most
// kMaxDocumentListEntries items of a list, so the rest are not added (with a warning).
std::size_t FilesThatFit(const VTStimList& list, std::size_t wanted)
{
    const std::size_t most = std::size_t(kMaxDocumentListEntries);
    const std::size_t room = list.GetItemCount() < most ? most - list.GetItemCount() : 0;
    if (wanted <= room) return wanted;
    wxLogWarning(_("A list holds at most %d items; only %zu of the %zu files are added."), kMaxDocumentListEntries,
                 room, wanted);
    return room;
}

}  // namespace

std::vector<wxString> EditFileStimlist::PathsToAddAfterDuplicatesQuestion(const std::vector<wxString>& sortedPaths,
                                                                          bool& duplicatesAdded)
{
    duplicatesAdded = false;
    const std::set<std::size_t> listed = m_List->WhichIndicesInTheGivenArrayDuplicateCurrentListContent(sortedPaths);
    if (listed.empty()) return sortedPaths;
    const int answer = wxMessageBox(
        wxString::Format(
            _("%d of the files being added are already in this list of stimuli.  Are you sure you want to add them "
              "again?"),
            int(listed.size())),
        "Vantrel", wxYES_NO | wxICON_EXCLAMATION, this);
    if (answer == wxYES) {
        duplicatesAdded = true;
        return sortedPaths;
    }
    std::vector<wxString> fresh;
    for (std::size_t i = 0; i < sortedPaths.size(); ++i)
        if (listed.count(i) == 0) fresh.push_back(sortedPaths[i]);
    return fresh;
}

void EditFileStimlist::AddPathsAndRefill(const std::vector<wxString>& paths)
{
    const std::size_t fit = FilesThatFit(*m_List, paths.size());
    m_List->AddTextItems(std::vector<wxString>(paths.begin(), paths.begin() + long(fit)));
    AdapterMagic_FillList();
}

bool EditFileStimlist::AdapterMagic_EditItem(int index)
{
    if (index != -1 || !m_List) return false;
    m_RedrawOnIdle = true;
    FilesChoiceRequest request;
    request.title = wxString::Format(_("Select One or More %s"), m_PlugInName);
    request.wildcard = m_FileFilter;
    request.filterIndex = std::max(0, m_LastFilterIndex);
    wxArrayString chosen;
    if (!ChooseExistingFiles(this, request, chosen)) return false;
    std::vector<wxString> sorted = SortedPaths(chosen);
    if (sorted.size() > kMaxFilesAddedAtOnce) {
        wxLogWarning(_("Only the first %d of the %d chosen files are added."), int(kMaxFilesAddedAtOnce),
                     int(sorted.size()));
        sorted.resize(kMaxFilesAddedAtOnce);
    }
    m_LastFilterIndex = request.filterIndex;
    if (m_EventPlugIn) VTEventPlugInPage::SetLastExtIndex(m_PlugInKey, m_FileFilter, m_LastFilterIndex);
    bool duplicatesAdded = false;
    AddPathsAndRefill(PathsToAddAfterDuplicatesQuestion(sorted, duplicatesAdded));
    return true;
}

void EditFileStimlist::OnAddFolder(wxCommandEvent&)
{
    if (!m_List) return;
    wxString folder;
    if (!ChooseFolder(this, folder)) return;
    // The window shows only when the work takes long, and lets the user stop; the
    // files added until then stay.
    Orbisk::ProgressDlgWrapper progress(wxPD_CAN_ABORT | wxPD_APP_MODAL, kFolderProgressDelayMs,
                                        wxGetTopLevelParent(this), "Vantrel", 1);
    const FolderFiles files = ListFolderWhileTheWindowsStayResponsive(folder, progress);
    if (files.unreadable) {
        wxLogError(_("Can't read folder \"%s\"."), folder);
        return;
    }
    if (files.truncated)
        wxLogWarning(_("Only the first %d suitable files of \"%s\" are added."), int(files.paths.size()), folder);
    const std::size_t fit = FilesThatFit(*m_List, files.paths.size());
    progress.UpdateTheMaxRange(int(fit));
    std::vector<wxString> added;
    for (std::size_t i = 0; i < fit && !files.stopped; ++i) {
        progress.UpdateItemAndText(int(i), FolderProgressLabel(files.paths[i]));
        if (progress.TheUserCanceled()) break;
        added.push_back(files.paths[i]);
    }
    m_List->AddTextItems(added);
    progress.HideAndDestroy();
    AdapterMagic_FillList();
}

FolderFiles EditFileStimlist::ListFolderWhileTheWindowsStayResponsive(const wxString& folder,
                                                                      Orbisk::ProgressDlgWrapper& progress)
{
    // A folder on a slow or huge file system can take long to list: a worker lists it
    // while this thread keeps drawing the windows (kept from the user's input meanwhile,
    // all but the progress window's Cancel).
    auto stop = std::make_shared<std::atomic<bool>>(false);
    const std::vector<wxString> extensions = ExtensionsOfWildcard(m_FileFilter);
    std::future<FolderFiles> listing = std::async(std::launch::async, [folder, extensions, stop] {
        return GetFileNamesInFolder(folder, extensions, stop.get());
    });
    while (listing.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        progress.UpdateTheText(FolderProgressLabel(folder));
        if (progress.TheUserCanceled()) *stop = true;
        wxSafeYield(progress.GetDialog_CanReturnNull(), true);
    }
    return listing.get();
}

void EditFileStimlist::StartImportAskingToClearFirst()
{
    if (!m_List) return;
    if (m_List->GetItemCount() == 0) {
        ImportPathsFromTextFiles(false);
        return;
    }
    wxAlertBox(wxGetTopLevelParent(this), ID_CLEAR_FIRST_ALERT, _("Clear the existing list items first?"),
               _("Choosing \"No\" will add imported items to the existing list items."), _("Import From Text File"), 1,
               _("No"), _("Yes"), "wxART_HELP");
}

void EditFileStimlist::OnModalSheetClosed(wxWindowModalDialogEvent& event)
{
    if (event.GetId() != ID_CLEAR_FIRST_ALERT) {
        event.Skip();
        return;
    }
    ImportPathsFromTextFiles(event.GetReturnCode() == 1);
}

void EditFileStimlist::OnImportFiles(wxCommandEvent&) { ImportPathsFromTextFiles(false); }

void EditFileStimlist::ImportPathsFromTextFiles(bool clearFirst)
{
    if (!m_List) return;
    m_RedrawOnIdle = true;
    std::vector<wxString> chosen;
    // Cancelling here leaves the list as it was, even after "Yes" to clearing it.
    if (!ChooseTextFilesToImport(this, chosen)) return;
    ImportedPaths imported;
    for (const auto& textFile : chosen) {
        wxString text;
        switch (ReadStimlistImportFile(textFile, text)) {
            case ImportFileRead::Read: CollectImportedPaths(text, imported); break;
            case ImportFileRead::NotUtf8:
            case ImportFileRead::CannotOpen: wxLogError("\"%s\" is not a valid text file!", textFile); break;
            case ImportFileRead::TooLarge: wxLogError(_("\"%s\" is too large to be a list of files."), textFile); break;
        }
    }
    for (const auto& line : imported.badLines)
        wxLogError("\"%s\" is either not a valid file path or this file does not exist!", line);
    // One bad line spoils the import: nothing is added, and the list is not cleared.
    if (!imported.badLines.empty()) return;
    if (imported.tooMany) wxLogWarning(_("Only the first %d imported files are added."), int(kMaxFilesAddedAtOnce));
    if (m_EventPlugIn &&
        VantrelSDK::VTSdkEventPlugin::DetectedLoadabilityProblemInListOfFiles(m_EventPlugIn, imported.paths, true))
        wxLogError("File type error. At least one imported file is not readable using the %s list type.", m_PlugInName);
    if (imported.paths.empty()) return;
    if (clearFirst) m_List->RemoveAndDestroyAllItems();
    bool duplicatesAdded = false;
    AddPathsAndRefill(PathsToAddAfterDuplicatesQuestion(imported.paths, duplicatesAdded));
    ClearPathTreeAndPreview();
}

}  // namespace Vantrel
