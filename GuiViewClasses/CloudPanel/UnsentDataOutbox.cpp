/*
 * Keeps copies of run data files on disk until their hand-back is done, and sends again whatever
 * is left. Each entry is a folder under OutboxFolder, named by run id, that holds the copied data
 * file and a small JSON record with the address, the run-info line and the progress flags.
 * AddToOutbox builds an entry in a dot-prefixed staging folder and renames it into place.
 * UpdateOutboxEntry rewrites the record through a temporary file and a rename. ReadOutbox skips
 * dot-prefixed folders and any entry whose record or data file does not check out. SendOutbox
 * drives RunHandBack over the entries, and SendOutboxInBackgroundOnce runs it once per process on
 * a shared worker guarded by a mutex.
 */
#include "UnsentDataOutbox.h"

#include "CloudJobNames.h"

#include "CloudClient/CurlSession.h"

#include "CloudTaskSupport/BackgroundJob.h"
#include "VTCore/JsonDocumentScanner.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace fs = std::filesystem;

namespace Vantrel {

namespace {

constexpr const char* kEntryRecord = "send.json";
// A record file larger than 64 KiB reads as empty, so its entry is skipped by ReadOutbox and
// refused by UpdateOutboxEntry.
constexpr std::uintmax_t kMaxRecordBytes = 64 * 1024;
// A record is one flat object.
constexpr int kMaxRecordNesting = 8;

// Gives an empty string when the size cannot be read or exceeds kMaxRecordBytes; callers treat
// that as no record at all.
std::string ReadSmallFile(const fs::path& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxRecordBytes) return std::string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a record beside its final name, then moves it there: a reader finds the
// old record or the new one, never half of one.
bool WriteRecord(const fs::path& folder, const QJsonObject& record)
{
    const fs::path temporary = folder / (std::string(kEntryRecord) + ".new");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << QJsonDocument(record).toJson().toStdString();
        // The stream is flushed before it is tested, so a failed write shows up here and not only
        // when the stream closes.
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    fs::rename(temporary, folder / kEntryRecord, error);
    return !error;
}

// These are the three fields that change as a hand-back proceeds; the first write and every update
// share this function, so both store them under the same keys.
void PutState(QJsonObject& record, const HandBackRequest& request)
{
    record["run_info_line"] = QString::fromStdString(request.runInfoLine);
    record["upload_may_have_arrived"] = request.uploadMayHaveArrived;
    record["mail_sent"] = request.mailSent;
}

// State of the single background send. `started` stops a second start and is read and written only
// under `mutex`.
struct Sender
{
    std::mutex mutex;
    bool started = false;
    BackgroundJob<ProgStruct> worker{OutboxJobName()};
};

Sender& TheSender()
{
    // A function-local static is built on first use, which sets its destruction order at exit
    // relative to libcurl's set-up (see SendOutboxInBackgroundOnce).
    static Sender sender;
    return sender;
}

}  // namespace

std::string OutboxFolder() { return std::string(wxStandardPaths::Get().GetUserDataDir().fn_str()) + "/Unsent Data"; }

std::string AddToOutbox(const HandBackRequest& request)
{
    std::error_code error;
    const fs::path box(OutboxFolder());
    fs::create_directories(box, error);
    // The staging name begins with a dot, so ReadOutbox ignores a staging folder left behind by an
    // interrupted add.
    const fs::path staging = box / (".new-" + request.runId);
    const fs::path entry = box / request.runId;
    // A staging folder left by an earlier attempt with the same run id is cleared first.
    fs::remove_all(staging, error);
    fs::create_directories(staging, error);
    const fs::path copy = staging / fs::path(request.dataFile).filename();
    fs::copy_file(request.dataFile, copy, fs::copy_options::overwrite_existing, error);
    if (!error) {
        QJsonObject record;
        // The code is stored as a string and parsed back with toLong in ReadOutbox; an entry whose
        // code does not parse is skipped.
        record["experiment_code"] = QString::number(request.experimentCode);
        record["run_id"] = QString::fromStdString(request.runId);
        record["mail_to"] = QString::fromStdString(request.mailTo);
        // Only the file name is stored. ReadOutbox rebuilds the full path from the entry's own
        // folder.
        record["data_file"] = QString::fromStdString(copy.filename().string());
        PutState(record, request);
        if (!WriteRecord(staging, record)) error = std::make_error_code(std::errc::io_error);
    }
    // The entry appears whole or not at all: a half-written one is never sent.
    if (!error) fs::rename(staging, entry, error);
    // On any failure the staging folder is removed, so a failed add leaves nothing behind and the
    // caller gets an empty string.
    if (error) {
        wxLogVerbose("The data file could not be kept in the outbox: %s", error.message());
        fs::remove_all(staging, error);
        return std::string();
    }
    return entry.string();
}

bool UpdateOutboxEntry(const std::string& entryFolder, const HandBackRequest& request)
{
    if (entryFolder.empty()) return false;
    const fs::path folder(entryFolder);
    // A missing, oversized or unparsable record gives an empty object, and the update is refused.
    QJsonObject record =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadSmallFile(folder / kEntryRecord))).object();
    if (record.isEmpty()) return false;
    PutState(record, request);
    const bool written = WriteRecord(folder, record);
    if (!written) wxLogVerbose("The outbox entry '%s' could not be brought up to date.", entryFolder);
    return written;
}

void RemoveFromOutbox(const std::string& entryFolder)
{
    std::error_code error;
    if (!entryFolder.empty()) fs::remove_all(entryFolder, error);
}

std::vector<OutboxEntry> ReadOutbox()
{
    std::vector<OutboxEntry> entries;
    std::error_code error;
    // Iteration stops at the first error; a missing outbox folder gives an empty list.
    for (fs::directory_iterator it(OutboxFolder(), error), end; !error && it != end; it.increment(error)) {
        const fs::path folder = it->path();
        // Names starting with '.' are staging folders from AddToOutbox; plain files in the outbox
        // are not entries.
        if (folder.filename().string().rfind('.', 0) == 0 || !it->is_directory()) continue;
        const QByteArray recordText = QByteArray::fromStdString(ReadSmallFile(folder / kEntryRecord));
        // A record that repeats a key is no record of ours (and Qt's parser would lose memory on it).
        const QJsonObject record = Vantrel::IsJsonWithDistinctKeys(recordText, kMaxRecordNesting)
                                       ? QJsonDocument::fromJson(recordText).object()
                                       : QJsonObject();
        const QString dataName = record.value("data_file").toString();
        bool codeRead = false;
        // experiment_code must be a JSON string holding a number; a numeric JSON value reads as an
        // empty string here and the entry is skipped.
        const long code = record.value("experiment_code").toString().toLong(&codeRead);
        // Only a plain name inside the entry's own folder is accepted as its data file.
        if (!codeRead || dataName.isEmpty() || dataName.contains('/') || dataName == ".." || dataName == ".") continue;
        OutboxEntry entry;
        entry.folder = folder.string();
        entry.request.experimentCode = code;
        entry.request.runId = record.value("run_id").toString().toStdString();
        entry.request.runInfoLine = record.value("run_info_line").toString().toStdString();
        entry.request.uploadMayHaveArrived = record.value("upload_may_have_arrived").toBool();
        entry.request.mailSent = record.value("mail_sent").toBool();
        entry.request.mailTo = record.value("mail_to").toString().toStdString();
        entry.request.dataFile = (folder / dataName.toStdString()).string();
        // An entry whose data file is gone, or is not a regular file, stays on disk but is not
        // returned.
        if (!fs::is_regular_file(entry.request.dataFile, error)) continue;
        entries.push_back(entry);
    }
    return entries;
}

void SendOutbox(const OmbraAPIHelper& client)
{
    for (OutboxEntry& entry : ReadOutbox()) {
        PrepareFailureMail(entry.request);
        const std::string folder = entry.folder;
        const HandBackResult result = RunHandBack(
            client, entry.request, [folder](const HandBackRequest& state) { UpdateOutboxEntry(folder, state); });
        // Entries that are not done stay on disk, with their updated record, for the next start.
        if (HandBackIsDone(result)) RemoveFromOutbox(entry.folder);
    }
}

void SendOutboxInBackgroundOnce(const OmbraAPIHelper& client)
{
    // Data waiting means a transfer soon: libcurl is set up before the sender first
    // exists, so that at exit the sender (waiting for its worker) goes before
    // libcurl's TLS clean-up. Without data, start-up loads no network library.
    const bool waiting = !ReadOutbox().empty();
    if (waiting) Vantrel::CloudTransport::EnsureGlobalInit();
    Sender& sender = TheSender();
    std::lock_guard<std::mutex> lock(sender.mutex);
    // A second call in the same process returns here, even when the first call found nothing to
    // send.
    if (sender.started) return;
    sender.started = true;
    if (!waiting) return;
    // The worker holds its own copy of the client, so the caller's object need not outlive the
    // send.
    sender.worker.Start([client = OmbraAPIHelper(client)](ProgStruct&) {
        SendOutbox(client);
        return true;
    });
}

void ResetOutboxSenderForTesting()
{
    Sender& sender = TheSender();
    std::lock_guard<std::mutex> lock(sender.mutex);
    // Shuts the worker down with a 10-second limit before `started` is cleared for the next start.
    sender.worker.ShutDown(std::chrono::seconds(10));
    sender.started = false;
}

bool WaitForOutboxSender(int waitMilliseconds)
{
    Sender& sender = TheSender();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(sender.mutex);
            // The lock is held only for this check and is released during the 20 ms sleep, so the
            // sender can be started or reset in between.
            if (!sender.worker.InFlight() || sender.worker.TakeOutcome()) return true;
        }
        // With a wait of 0 or less, the check above still runs once before this gives up.
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace Vantrel
