// The researcher and account side of the service: login, profiles,
// experiment list and upload, delegates, passwords and e-mail templates.

#include "CloudClient/OmbraAPIHelper.h"

#include "JsonReading.h"
#include "ServicePath.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

using Vantrel::CloudTransport::ByteCount;
using Vantrel::CloudTransport::ReadInteger;
using Vantrel::CloudTransport::ReadInteger32;
using Vantrel::CloudTransport::ReadNumber;
using Vantrel::CloudTransport::WithCode;

namespace {

// Appends argument to path as given.
std::string WithArgument(const char* path, const char* argument) { return std::string(path) + argument; }
// Success only when "success" is JSON true; the empty object from a failed transfer reads as
// false.
bool Succeeded(const QJsonObject& reply) { return reply.value("success").toBool(); }

}  // namespace

// Stores the bearer line that ServiceHeaders adds to every later request on this object. For
// example, an access_token of abc gives "Authorization: Bearer abc". A refused or failed login
// clears it, so later calls go out without one.
bool OmbraAPIHelper::ParseJsonIntoLoginToken(const QJsonObject& reply)
{
    if (!Succeeded(reply)) {
        m_BearerHeader.clear();
        return false;
    }
    const QString token = reply.value("data").toObject().value("access_token").toString();
    m_BearerHeader = "Authorization: Bearer " + token.toStdString();
    return true;
}

// Fills profile only on success; on failure every field keeps its old value. A missing parent or
// subscription object yields empty strings and whatever the Read helpers give for absent values.
bool OmbraAPIHelper::ParseJsonIntoSubDetail(const QJsonObject& reply, SubDetail& profile)
{
    if (!Succeeded(reply)) return false;
    const QJsonObject data = reply.value("data").toObject();
    const QJsonObject subscription = data.value("current_subscription").toObject();
    const QJsonObject parent = data.value("parent").toObject();
    profile.name = data.value("name").toString();
    profile.email = data.value("email").toString();
    profile.expiry_date = subscription.value("expiry_date").toString();
    // A profile is a delegate only when role.slug equals "delegate" exactly.
    profile.is_delegate = data.value("role").toObject().value("slug").toString() == "delegate";
    profile.password_is_set = ReadInteger(data.value("set_password")) == 1;
    profile.parent_name = parent.value("name").toString();
    profile.parent_email = parent.value("email").toString();
    profile.delegates_allowed = ReadInteger32(subscription.value("number_of_delegates"));
    profile.delegates_in_use = ReadInteger32(data.value("delegates_count"));
    // The storage figures are read as numbers, then converted by ByteCount.
    const double limit = ReadNumber(subscription.value("limit_package"));
    const double used = ReadNumber(subscription.value("uploaded_experiments_size"));
    profile.storage_limit = ByteCount(limit);
    profile.storage_used = ByteCount(used);
    return true;
}

// JSON POST; on success the token is kept for the following calls on this object.
bool OmbraAPIHelper::Login(const char* email, const char* password)
{
    std::vector<CurlField> fields{{"email", email, false}, {"password", password, false}};
    return ParseJsonIntoLoginToken(MakeCurlCallNew("user/v1/login", fields, POST, nullptr));
}

bool OmbraAPIHelper::GetUserProfile(SubDetail& profile)
{
    std::vector<CurlField> none;
    return ParseJsonIntoSubDetail(MakeCurlCallNew("user/v1/profile", none, GET, nullptr), profile);
}

// user is appended to the path as given.
bool OmbraAPIHelper::AdminGetUserProfile(SubDetail& profile, const char* user)
{
    std::vector<CurlField> none;
    return ParseJsonIntoSubDetail(MakeCurlCallNew(WithArgument("admin/v1/profile/", user).c_str(), none, GET, nullptr),
                                  profile);
}

// m_ExpInfos is cleared before the request, so a failed call leaves the list empty rather than
// stale.
bool OmbraAPIHelper::GetCloudExpList()
{
    m_ExpInfos.clear();
    std::vector<CurlField> none;
    const QJsonObject reply = MakeCurlCallNew("user/v1/get-all-experiments", none, GET, nullptr);
    if (!Succeeded(reply)) return false;
    for (const QJsonValue& element : reply.value("data").toArray()) {
        const QJsonObject record = element.toObject();
        ExpInfo info;
        info.code = static_cast<uint32_t>(ReadInteger32(record.value("code")));
        // task_code derives from info.code, so this must follow the line that sets code.
        info.task_code = ObfuscateExperimentID(info.code);
        info.is_terminated = ReadInteger(record.value("is_terminated")) == 1;
        info.name = record.value("name").toString();
        info.expiry_date = record.value("expiry_date").toString();
        info.size = ReadInteger32(record.value("size"));
        m_ExpInfos.push_back(info);
    }
    return true;
}

// m_DelegateArray is assigned before the success check, so it holds whatever "data" array the
// reply carried, empty when none. m_Delegates is rebuilt only on success and is left empty
// otherwise.
void OmbraAPIHelper::GetDelegateList()
{
    std::vector<CurlField> none;
    const QJsonObject reply = MakeCurlCallNew("user/v1/get-delegates", none, GET, nullptr);
    m_DelegateArray = reply.value("data").toArray();
    m_Delegates.clear();
    if (!Succeeded(reply)) return;
    for (const QJsonValue& element : m_DelegateArray) {
        const QJsonObject record = element.toObject();
        SubDetail delegate;
        delegate.name = record.value("name").toString();
        delegate.email = record.value("email").toString();
        delegate.expiry_date = record.value("current_subscription").toObject().value("expiry_date").toString();
        m_Delegates.push_back(delegate);
    }
}

// Multipart upload of two files plus the expiry date as ISO text, with progress reported through
// progress. On refusal code is set to 0 and message takes the reply's "message", which is empty
// when the transfer failed. On success code comes from data.code.
bool OmbraAPIHelper::UploadExperiment(const char* experimentFile, const char* infoFile, const QDate& expiryDate,
                                      ProgStruct* progress, int32_t& code, std::string& message)
{
    std::vector<CurlField> fields{{"experiment_file", experimentFile, true},
                                  {"info_file", infoFile, true},
                                  {"experiment_expiry_date", expiryDate.toString(Qt::ISODate).toStdString(), false}};
    const QJsonObject reply = MakeCurlCall("user/v1/upload-experiment", fields, progress);
    if (!Succeeded(reply)) {
        code = 0;
        message = reply.value("message").toString().toStdString();
        return false;
    }
    code = ReadInteger32(reply.value("data").toObject().value("code"));
    return true;
}

bool OmbraAPIHelper::UploadExpInfoFile(int64_t code, const char* infoFile)
{
    std::vector<CurlField> fields{{"info_file", infoFile, true}};
    return Succeeded(MakeCurlCall(WithCode("user/v1/replace-info-file/", code).c_str(), fields, nullptr));
}

// The day count travels as the string given, in a PATCH body, with code in the path.
bool OmbraAPIHelper::ExtendExperimentExpiry(int64_t code, const char* days)
{
    std::vector<CurlField> fields{{"number_of_days", days, false}};
    return Succeeded(
        MakeCurlCallNew(WithCode("user/v1/extend-experiment-expiry-date/", code).c_str(), fields, PATCH, nullptr));
}

// On refusal the reply's message is kept through RecordServiceMessage; on success the previous
// message is left as it was.
bool OmbraAPIHelper::CreateDelegate(const char* name, const char* email, const char* password, const char* days)
{
    std::vector<CurlField> fields{
        {"name", name, false}, {"email", email, false}, {"password", password, false}, {"number_of_days", days, false}};
    const QJsonObject reply = MakeCurlCallNew("user/v1/add-delegate", fields, POST, nullptr);
    if (!Succeeded(reply)) RecordServiceMessage(reply);
    return Succeeded(reply);
}

// Only non-null, non-empty arguments become fields; with both empty the PUT is sent with no body.
bool OmbraAPIHelper::UpdateProfile(const char* name, const char* email)
{
    std::vector<CurlField> fields;
    if (name != nullptr && *name != '\0') fields.push_back({"name", name, false});
    if (email != nullptr && *email != '\0') fields.push_back({"email", email, false});
    const QJsonObject reply = MakeCurlCallNew("user/v1/update-profile", fields, PUT, nullptr);
    if (!Succeeded(reply)) RecordServiceMessage(reply);
    return Succeeded(reply);
}

bool OmbraAPIHelper::DeleteExperiment(int64_t code)
{
    std::vector<CurlField> none;
    return Succeeded(MakeCurlCallNew(WithCode("user/v1/delete-experiment/", code).c_str(), none, DELETE, nullptr));
}

bool OmbraAPIHelper::DeleteDelegate(const char* user)
{
    std::vector<CurlField> none;
    const QJsonObject reply =
        MakeCurlCallNew(WithArgument("user/v1/delete-delegate/", user).c_str(), none, DELETE, nullptr);
    if (!Succeeded(reply)) RecordServiceMessage(reply);
    return Succeeded(reply);
}

// On success token is read from data.reset_password_token; on failure token is left untouched.
bool OmbraAPIHelper::GetPwdResetToken(const char* email, std::string& token)
{
    std::vector<CurlField> fields{{"email", email, false}};
    const QJsonObject reply = MakeCurlCallNew("user/v1/forget-password", fields, POST, nullptr);
    if (!Succeeded(reply)) {
        RecordServiceMessage(reply);
        return false;
    }
    token = reply.value("data").toObject().value("reset_password_token").toString().toStdString();
    return true;
}

bool OmbraAPIHelper::ResetPwdWithToken(const char* token, const char* password)
{
    std::vector<CurlField> fields{{"token", token, false}, {"password", password, false}};
    const QJsonObject reply = MakeCurlCallNew("user/v1/reset-password", fields, POST, nullptr);
    if (!Succeeded(reply)) RecordServiceMessage(reply);
    return Succeeded(reply);
}

bool OmbraAPIHelper::ChangePassword(const char* currentPassword, const char* newPassword)
{
    std::vector<CurlField> fields{{"current_password", currentPassword, false}, {"password", newPassword, false}};
    const QJsonObject reply = MakeCurlCallNew("user/v1/change-password", fields, PATCH, nullptr);
    if (!Succeeded(reply)) RecordServiceMessage(reply);
    return Succeeded(reply);
}

// user appears twice: in the path and as the new_email field.
bool OmbraAPIHelper::AdminUpdateProfile(const char* user, const char* name)
{
    std::vector<CurlField> fields{{"name", name, false}, {"new_email", user, false}};
    const QJsonObject reply =
        MakeCurlCallNew(WithArgument("admin/v1/update-user-profile/", user).c_str(), fields, PUT, nullptr);
    if (!Succeeded(reply)) RecordServiceMessage(reply);
    return Succeeded(reply);
}

// Results are appended without clearing, so entries already in slugs remain. A failure leaves
// slugs as given.
bool OmbraAPIHelper::GetEmailTypes(std::vector<std::string>& slugs)
{
    std::vector<CurlField> none;
    const QJsonObject reply = MakeCurlCallNew("admin/v1/email-types", none, GET, nullptr);
    if (!Succeeded(reply)) return false;
    for (const QJsonValue& element : reply.value("data").toArray())
        slugs.push_back(element.toObject().value("slug").toString().toStdString());
    return true;
}

// Multipart form: file_content sends the contents of the file at contentFile, and slug goes into
// the path.
bool OmbraAPIHelper::UpdateEmailContent(const char* slug, const char* subject, const char* contentFile)
{
    std::vector<CurlField> fields{{"email_subject", subject, false}, {"file_content", contentFile, true}};
    const QJsonObject reply =
        MakeCurlCall(WithArgument("admin/v1/update-email-content/", slug).c_str(), fields, nullptr);
    if (!Succeeded(reply)) RecordServiceMessage(reply);
    return Succeeded(reply);
}

// The result comes from DownloadFile, which returns true on every path, so the outcome must be
// read from the recorded failure state.
bool OmbraAPIHelper::GetAllDataFiles(int64_t code, const char* localFile)
{
    return MakeFileDLRequest("user/v1/download-result", code, localFile);
}
