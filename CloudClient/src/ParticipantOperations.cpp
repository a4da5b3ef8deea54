// The operations that the participant's cloud panel calls.

#include "CloudClient/OmbraAPIHelper.h"

#include "CloudClient/TaskFileLimits.h"
#include "CloudClient/TaskFolderNames.h"
#include "JsonReading.h"
#include "ServicePath.h"

#include <algorithm>

#include <QJsonObject>
#include <wx/filefn.h>

using Vantrel::CloudTransport::ReadInteger;
using Vantrel::CloudTransport::ReadInteger32;
using Vantrel::CloudTransport::WithCode;

namespace {

// Builds the local path of a task file by joining GetCloudFolderPath(code), the platform separator
// and name, so every task file of one code lands in the same folder.
wxString TaskFile(int64_t code, const char* name)
{
    return OmbraAPIHelper::GetCloudFolderPath(code) + wxFILE_SEP_PATH + name;
}

}  // namespace

bool OmbraAPIHelper::GetExperimentDetail(int64_t code, ExpInfo& info)
{
    std::vector<CurlField> none;
    const QJsonObject reply =
        MakeCurlCallNew(WithCode("user/v1/get-experiment-details/", code).c_str(), none, GET, nullptr);
    // A reply that says success under an HTTP error status is still a failure.
    if (DidCurlRequestFail() || !reply.value("success").toBool()) return false;
    const QJsonObject data = reply.value("data").toObject();
    // info.code must be set before the next line, which derives task_code from it.
    info.code = static_cast<uint32_t>(ReadInteger32(data.value("code")));
    info.task_code = ObfuscateExperimentID(info.code);
    // is_terminated is true only when the field reads exactly 1; a missing or other value gives
    // false.
    info.is_terminated = ReadInteger(data.value("is_terminated")) == 1;
    info.name = data.value("name").toString();
    info.expiry_date = data.value("expiry_date").toString();
    return true;
}

// Narrows the download cap for one transfer. m_DownloadLimit, which DownloadFile copies into its
// sink, is set to the smaller of its own value and limit, then restored, so later downloads keep
// the client's own cap. For example, an own cap of 10 MB and a limit of 64 KB give 64 KB for this
// file. The result is true whatever happens, so the outcome must be read from the recorded failure
// state.
bool OmbraAPIHelper::DownloadTaskFile(const char* path, int64_t code, const char* name, std::uint64_t limit)
{
    const wxString file = TaskFile(code, name);
    const std::uint64_t ownLimit = m_DownloadLimit;
    m_DownloadLimit = std::min(ownLimit, limit);
    MakeFileDLRequest(path, code, file.fn_str());
    m_DownloadLimit = ownLimit;
    return true;
}

bool OmbraAPIHelper::GetExpInfoFile(int64_t code)
{
    return DownloadTaskFile("user/v1/download-info-file", code, Vantrel::kTaskInfoFileName,
                            Vantrel::kMaxExpInfoDownloadBytes);
}

bool OmbraAPIHelper::GetRTInfoFile(int64_t code)
{
    return DownloadTaskFile("user/v1/download-rtinfo-file", code, Vantrel::kTaskRunInfoFileName,
                            Vantrel::kMaxRunInfoDownloadBytes);
}

// Moves packagePath between threads. Under pathGuard, when one is given, the path is taken and
// packagePath is emptied. The download then runs unlocked, and the path is put back. The lock is
// held only around the two exchanges, so the GUI thread can poll packagePath while the transfer
// runs.
wxString OmbraAPIHelper::GetExpPackage_Progress(int64_t code, ProgStruct* progress, wxString& packagePath,
                                                std::mutex* pathGuard)
{
    wxString path;
    {
        // A default-constructed unique_lock owns no mutex, so with a null pathGuard the block runs
        // unlocked and nothing is released at its end.
        std::unique_lock<std::mutex> lock;
        if (pathGuard != nullptr) lock = std::unique_lock<std::mutex>(*pathGuard);
        path = packagePath;
        packagePath.clear();  // an empty path tells the GUI thread the download is under way
    }
    MakeFileDLRequest_Progress("user/v1/download-experiment", code, progress, path.fn_str());
    {
        std::unique_lock<std::mutex> lock;
        if (pathGuard != nullptr) lock = std::unique_lock<std::mutex>(*pathGuard);
        packagePath = path;  // handed back whatever the outcome
    }
    return path;
}

wxString OmbraAPIHelper::GetExpPackage(int64_t code, const wxString& packagePath)
{
    MakeFileDLRequest("user/v1/download-experiment", code, packagePath.fn_str());
    return packagePath;
}

// GetRTInfoFile's result is not checked, so the lines are counted in the local run-info file
// whatever the download's outcome.
int OmbraAPIHelper::GetNumCurrentParticipants(int64_t code)
{
    GetRTInfoFile(code);
    return CountRunInfoLines(TaskFile(code, Vantrel::kTaskRunInfoFileName));
}

// Multipart upload where experiment_code goes as text and result_file as the contents of the file
// at that path. An empty reply object reads as false.
bool OmbraAPIHelper::UploadExpResults(const char* experimentCode, const char* resultFile)
{
    std::vector<CurlField> fields{{"experiment_code", experimentCode, false}, {"result_file", resultFile, true}};
    return MakeCurlCall("user/v1/upload-result", fields, nullptr).value("success").toBool();
}

// JSON PUT whose code sits in the path through WithCode; content is the only body field.
bool OmbraAPIHelper::AppendRtInfo(int64_t code, const std::string& content)
{
    std::vector<CurlField> fields{{"content", content, false}};
    return MakeCurlCallNew(WithCode("user/v1/update-rtinfo-file/", code).c_str(), fields, PUT, nullptr)
        .value("success")
        .toBool();
}
