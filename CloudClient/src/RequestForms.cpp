// The three request forms on which every operation of the client rests.

#include "CloudClient/OmbraAPIHelper.h"

#include "CloudClient/CurlCallbacks.h"
#include "CloudClient/CurlSession.h"
#include "CloudClient/JsonBody.h"
#include "CloudClient/ServiceConfiguration.h"
#include "CloudClient/ServiceReply.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Vantrel;
using namespace Vantrel::CloudTransport;

namespace {

// Plain concatenation of the configured base address and path; no separator is inserted.
std::string Address(const char* path) { return ServiceConfiguration::CloudBaseUrl() + path; }

QJsonObject ParseReply(const ReplyBuffer& reply) { return ParseServiceReply(reply.bytes); }

// The service's own "no": a JSON object whose "success" is false. Anything else that
// is not a success (no reply, an empty or unreadable one) says nothing of what the
// service did.
bool IsWellFormedRefusal(const QJsonObject& reply)
{
    const QJsonValue success = reply.value(QLatin1String("success"));
    return success.isBool() && !success.toBool();
}

std::string ApiKeyHeader() { return "X-Authorization: " + ServiceConfiguration::CloudApiKey(); }

// Turns on libcurl's transfer-info callback only when a ProgStruct is given; otherwise the handle
// keeps its default and no callback runs.
void WatchProgress(CURL* curl, ProgStruct* progress)
{
    if (progress == nullptr) return;
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress_callback);
}

// Read after the transfer; it stays 0 when no response status was received.
long ResponseStatus(CURL* curl)
{
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// The headers of every service request, in the order the service has always
// seen them; contentType (may be null) goes just before the token line.
SlistHandle ServiceHeaders(const std::string& bearerHeader, bool acceptJson, const char* contentType)
{
    SlistHandle headers;
    if (acceptJson) AppendHeader(headers, "accept: application/json");
    AppendHeader(headers, ApiKeyHeader().c_str());
    // The bearer line is left out while m_BearerHeader is empty, which is the case before a
    // successful login or after a refused one, since ParseJsonIntoLoginToken clears it.
    if (!bearerHeader.empty()) AppendHeader(headers, bearerHeader.c_str());
    if (contentType != nullptr) AppendHeader(headers, contentType);
    AppendHeader(headers, "X-CSRF-TOKEN: ");
    return headers;
}

// Runs a prepared request; libcurl's message, if any, lands in errorBuffer.
CURLcode PerformServiceRequest(CURL* curl, ProgStruct* progress, char* errorBuffer)
{
    // errorBuffer belongs to the caller's stack frame and must outlive curl_easy_perform, which
    // writes into it.
    WatchProgress(curl, progress);
    ApplyCommonOptions(curl, "https");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    return curl_easy_perform(curl);
}

}  // namespace

// Shared tail of MakeCurlCallNew and MakeCurlCall. It sets the address, the in-memory reply sink
// and the headers, applies the deadline, runs the request, then records status, delivery and
// oversize in that order. The oversize message therefore replaces any earlier error text. When the
// deadline has already passed, an empty object returns with TimedOut recorded. headers and any
// body the caller set must stay alive until this returns.
QJsonObject OmbraAPIHelper::SendForJsonReply(EasyHandle curl, const std::string& address, const SlistHandle& headers,
                                             bool hasBody, ProgStruct* progress)
{
    ReplyBuffer reply;
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, write_data);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    if (!ApplyDeadline(curl.get())) return QJsonObject();
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const CURLcode result = PerformServiceRequest(curl.get(), progress, errorBuffer);
    RecordTransferResult(result, errorBuffer, ResponseStatus(curl.get()));
    RecordDelivery(curl.get(), result, hasBody);
    if (reply.tooLarge) RecordOversizedTransfer(kMaxReplyBytes);
    // The handle is released before parsing; the reply bytes already sit in reply, so parsing
    // needs no handle.
    curl.reset();
    const QJsonObject parsed = ParseReply(reply);
    // An answer is downgraded to Refused only when its body is a JSON object whose "success" is a
    // literal false. For example, {"success":false} under status 200 becomes Refused, while an
    // empty or unreadable body stays Answered.
    if (m_Delivery == RequestDelivery::Answered && IsWellFormedRefusal(parsed)) m_Delivery = RequestDelivery::Refused;
    return parsed;
}

// JSON form: all fields become one body through BuildJsonBody. hasBody follows the field list, not
// the body text, so an empty list sends no body. body must stay in scope until the send, because
// CURLOPT_POSTFIELDS keeps a pointer to it rather than a copy.
QJsonObject OmbraAPIHelper::MakeCurlCallNew(const char* path, std::vector<CurlField>& fields, HTTPRequest method,
                                            ProgStruct* progress)
{
    EasyHandle curl = StartTransferWithHandle();
    if (!curl) return QJsonObject();
    const std::string body = BuildJsonBody(fields);
    const bool hasBody = !fields.empty();

    // A method outside these cases sets no method option, and the handle keeps libcurl's default.
    switch (method) {
        case POST: curl_easy_setopt(curl.get(), CURLOPT_POST, 1L); break;
        case GET: curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L); break;
        case PUT: curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "PUT"); break;
        case PATCH: curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "PATCH"); break;
        case DELETE: curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    }

    // Every JSON-form request carries the JSON accept and content-type lines, also a GET or DELETE
    // without a body.
    const SlistHandle headers = ServiceHeaders(m_BearerHeader, true, "Content-Type: application/json");
    if (hasBody) {
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    } else if (method == POST) {
        // A POST without fields would otherwise read its body from stdin.
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, "");
    }
    return SendForJsonReply(std::move(curl), Address(path), headers, hasBody, progress);
}

// Multipart form: each field becomes one part, sent as text, or as the file at the given path when
// isFile is set. mime lives in this frame, so it outlives the transfer run inside
// SendForJsonReply. Without fields no form is attached.
QJsonObject OmbraAPIHelper::MakeCurlCall(const char* path, std::vector<CurlField>& fields, ProgStruct* progress)
{
    EasyHandle curl = StartTransferWithHandle();
    if (!curl) return QJsonObject();

    MimeHandle mime;
    const bool hasBody = !fields.empty();
    if (hasBody) {
        mime.reset(curl_mime_init(curl.get()));
        for (const auto& field : fields) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_name(part, field.name.c_str());
            if (field.isFile)
                curl_mime_filedata(part, field.value.c_str());
            else
                curl_mime_data(part, field.value.c_str(), CURL_ZERO_TERMINATED);
        }
        curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    }

    const SlistHandle headers = ServiceHeaders(m_BearerHeader, true, nullptr);
    return SendForJsonReply(std::move(curl), Address(path), headers, hasBody, progress);
}

// Streams the reply into localFile through a sink capped at m_DownloadLimit. Every path returns
// true; callers learn of failure through the recorded error state. The file is opened with "wb"
// before the request, so existing content is truncated, and a failed transfer still leaves the
// file behind, possibly partial.
bool OmbraAPIHelper::DownloadFile(const char* path, int64_t id, ProgStruct* progress, const char* localFile,
                                  bool acceptJson)
{
    const std::string address = Address(path) + "/" + std::to_string(id);
    EasyHandle curl = StartTransferWithHandle();
    if (!curl) return true;
    FILE* file = std::fopen(localFile, "wb");
    if (file == nullptr) {
        m_CurlFailed = true;
        m_CurlError = std::string("Cannot write the file ") + localFile + ": " + std::strerror(errno);
        return true;
    }

    SlistHandle headers = ServiceHeaders(m_BearerHeader, acceptJson, nullptr);

    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
    // sink lives on this frame and must outlive curl_easy_perform, which writes through it.
    FileSink sink;
    sink.file = file;
    sink.limit = m_DownloadLimit;
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, write_data_file_bounded);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    if (!ApplyDeadline(curl.get())) {
        std::fclose(file);
        return true;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const CURLcode result = PerformServiceRequest(curl.get(), progress, errorBuffer);
    RecordTransferResult(result, errorBuffer, ResponseStatus(curl.get()));
    // The message names sink.limit, which is the cap in effect for this call, such as the narrowed
    // one from DownloadTaskFile.
    if (sink.tooLarge) RecordOversizedTransfer(sink.limit);
    curl.reset();
    // A close error is reported only when nothing failed earlier, so the first error's text is
    // kept.
    if (std::fclose(file) != 0 && !m_CurlFailed) {
        m_CurlFailed = true;
        m_CurlError = std::string("Cannot write the file ") + localFile + ": " + std::strerror(errno);
    }
    return true;
}
