#include "CloudDoubles.h"

#include "LengthenedTimeLimits.h"
#include "ScopedEnvironment.h"
#include "TestFiles.h"
#include "TimeScale.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace TestDoubles {

namespace {

std::string ScriptDir()
{
    const char* overridden = std::getenv("CLOUD_DOUBLES_SCRIPT_DIR");
    // The environment variable, when set, replaces the folder fixed at build time.
    return overridden ? overridden : CLOUD_DOUBLES_SCRIPT_DIR;
}

using TestSupport::ReadWholeFile;
using TestSupport::WriteWholeFile;

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string FromBase64(const QJsonValue& value)
{
    return QByteArray::fromBase64(value.toString().toLatin1()).toStdString();
}

// Each entry is a [name, value] array. Order and repeated names are kept as recorded.
HeaderList ReadHeaders(const QJsonValue& value)
{
    HeaderList headers;
    for (const QJsonValue& pair : value.toArray()) {
        const QJsonArray item = pair.toArray();
        headers.emplace_back(item.at(0).toString().toStdString(), item.at(1).toString().toStdString());
    }
    return headers;
}

// Waits for a double's ready file; reports the log when the double died.
bool WaitUntilReady(ChildProcess& process, const std::string& readyFile, const std::string& logFile, QJsonObject& ready,
                    std::string* error)
{
    // A loaded machine starts Python slowly: it is given as long as a test waits for anything.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(long(TestSupport::kLostMs));
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(readyFile)) {
            ready = QJsonDocument::fromJson(QByteArray::fromStdString(ReadWholeFile(readyFile))).object();
            // A file without "port" is taken as not yet complete and is read again on the next
            // pass.
            if (ready.contains("port")) return true;
        }
        // A process that ended before getting ready ends the wait early, and its log becomes the
        // error.
        if (!process.Running()) {
            if (error) *error = "double ended at start: " + ReadWholeFile(logFile);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (error) *error = "double did not report its port in time: " + ReadWholeFile(logFile);
    process.Stop();
    return false;
}

// Runs a double's script with its output logged in the state folder.
bool StartScript(ChildProcess& process, const std::vector<std::string>& argv, const std::string& state,
                 std::string* error)
{
    if (!process.Start(argv, state + "/double.out")) {
        // argv[0] is the interpreter, so argv[1] is the script.
        if (error) *error = "cannot start " + argv[1];
        return false;
    }
    return true;
}

// Ends a double and removes its state folder, if it has one.
void StopAndRemoveState(ChildProcess& process, std::string& state)
{
    process.Stop();
    if (!state.empty()) {
        std::error_code ignored;
        fs::remove_all(state, ignored);
        // Clearing the name makes a second Stop, such as the destructor's, skip the removal.
        state.clear();
    }
}

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const
{
    // Compares names without regard to case and returns the first match. An absent header gives an
    // empty string, the same as an empty value, and HasHeader tells the two apart.
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers)
        if (Lower(key) == wanted) return value;
    return std::string();
}

bool RecordedRequest::HasHeader(const std::string& name) const
{
    const std::string wanted = Lower(name);
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return Lower(h.first) == wanted; });
}

std::string InfoFileText(const std::string& researcherEmail, int participantLimit, bool promptInfo, bool runOnce,
                         bool noDelete, bool saveDesktop, const std::string& version)
{
    std::ostringstream text;
    // Writes one key=value line per setting, with booleans as 0 or 1. For example, runOnce=true
    // gives "run_once=1".
    text << "vt_ver=" << version << "\nr_email=" << researcherEmail << "\nmax_prtcpnt=" << participantLimit
         << "\nprompt_info=" << int(promptInfo) << "\nrun_once=" << int(runOnce) << "\nno_delete=" << int(noDelete)
         << "\nsave_desktop=" << int(saveDesktop) << "\n";
    return text.str();
}

std::string PackFolder(const std::string& folder, bool asZip)
{
    const std::string work = MakeStateFolder("package");
    const std::string archive = work + (asZip ? "/package.zip" : "/package.tar.gz");
    // For zip, the shell gets the folder as $0 and the archive as $1 and changes into the folder,
    // so entries are stored relative to it, as tar's -C does.
    const std::vector<std::string> argv =
        asZip ? std::vector<std::string>{"/bin/sh", "-c", "cd \"$0\" && exec zip -q -r \"$1\" .", folder, archive}
              : std::vector<std::string>{"/bin/tar", "-czf", archive, "-C", folder, "."};
    ChildProcess packer;
    std::string bytes;
    // Any failure to start, a non-zero exit, or running past the wait leaves the result empty. The
    // work folder is removed in every case.
    if (packer.Start(argv, work + "/pack.log") && packer.WaitForExit(int(TestSupport::kLostMs / 1000)) == 0)
        bytes = ReadWholeFile(archive);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return bytes;
}

std::string MakeStateFolder(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place with a unique name. An empty string means no folder was
    // made.
    if (mkdtemp(pattern.data()) == nullptr) return std::string();
    return pattern;
}

// ---------------------------------------------------------------- cloud service

CloudServiceDouble::~CloudServiceDouble() { Stop(); }

bool CloudServiceDouble::Start(std::string* error, bool seedDemo)
{
    return Launch(error, seedDemo) && WaitUntilStarted(error);
}

bool CloudServiceDouble::Launch(std::string* error, bool seedDemo)
{
    // Stopping first ends any earlier process and removes its state before a new folder is made.
    Stop();
    m_State = MakeStateFolder("cloud-service-double");
    if (m_State.empty()) {
        if (error) *error = "no state folder";
        return false;
    }
    std::vector<std::string> argv{CLOUD_DOUBLES_PYTHON,
                                  ScriptDir() + "/cloud_service_double.py",
                                  "--state",
                                  m_State,
                                  "--remove-state-when-orphaned",
                                  "--api-key",
                                  m_ApiKey,
                                  "--mail-user",
                                  m_MailUser,
                                  "--mail-password",
                                  m_MailPassword};
    if (seedDemo) argv.push_back("--seed-demo");
    return StartScript(m_Process, argv, m_State, error);
}

bool CloudServiceDouble::WaitUntilStarted(std::string* error)
{
    QJsonObject ready;
    if (!WaitUntilReady(m_Process, m_State + "/cloud.ready.json", m_State + "/double.out", ready, error)) return false;
    // Takes the port and the paths of the CA, certificate and key files from the ready file.
    m_Port = ready.value("port").toInt();
    m_Ca = ready.value("ca").toString().toStdString();
    m_Cert = ready.value("cert").toString().toStdString();
    m_Key = ready.value("key").toString().toStdString();
    return true;
}

void CloudServiceDouble::Stop()
{
    StopAndRemoveState(m_Process, m_State);
    m_Port = 0;
}

std::string CloudServiceDouble::Host() const { return "127.0.0.1:" + std::to_string(m_Port); }

std::string CloudServiceDouble::CredentialsUrl() const { return "https://" + Host() + "/mail/relay-login.txt"; }

void CloudServiceDouble::SetSwitches(const std::string& json) { WriteWholeFile(m_State + "/switches.json", json); }

// Replaces the switches file with an empty JSON object.
void CloudServiceDouble::ClearSwitches() { SetSwitches("{}"); }

void CloudServiceDouble::AddExperiment(uint32_t code, const std::string& name, const std::string& expiryDate,
                                       const std::string& infoFileText, const std::string* packageBytes,
                                       int isTerminated)
{
    const std::string folder = m_State + "/experiments/" + std::to_string(code);
    // Creates experiments/<code> together with its empty results folder.
    fs::create_directories(folder + "/results");
    QJsonObject record{{"name", QString::fromStdString(name)},
                       {"expiry_date", QString::fromStdString(expiryDate)},
                       {"is_terminated", isTerminated}};
    WriteWholeFile(folder + "/exp_info", infoFileText);
    // rt_info is created empty only when absent, so existing content survives a second call.
    // exp_info and record.json are overwritten every time, and the package file is written only
    // when bytes are given.
    if (!fs::exists(folder + "/rt_info")) WriteWholeFile(folder + "/rt_info", "");
    if (packageBytes != nullptr) WriteWholeFile(folder + "/package", *packageBytes);
    WriteWholeFile(folder + "/record.json", QJsonDocument(record).toJson().toStdString());
}

void CloudServiceDouble::WriteExperimentFile(uint32_t code, const std::string& file, const std::string& bytes)
{
    const std::string folder = m_State + "/experiments/" + std::to_string(code);
    fs::create_directories(folder);
    WriteWholeFile(folder + "/" + file, bytes);
}

std::string CloudServiceDouble::ReadExperimentFile(uint32_t code, const std::string& file) const
{
    return ReadWholeFile(m_State + "/experiments/" + std::to_string(code) + "/" + file);
}

std::vector<std::pair<std::string, std::string>> CloudServiceDouble::Results(uint32_t code) const
{
    std::vector<std::pair<int, std::string>> names;
    const fs::path folder = m_State + "/experiments/" + std::to_string(code) + "/results";
    std::error_code ignored;
    // With the error code, a missing results folder gives an empty list instead of an exception.
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        const std::string name = entry.path().filename().string();
        names.emplace_back(std::atoi(name.c_str()), name);
    }
    // Sorts by the number at the start of each name, then by name, so "10" comes after "9". Names
    // that do not start with a digit count as 0.
    std::sort(names.begin(), names.end());
    std::vector<std::pair<std::string, std::string>> results;
    for (const auto& [number, name] : names) results.emplace_back(name, ReadWholeFile((folder / name).string()));
    return results;
}

int CloudServiceDouble::RefusedConnections() const
{
    const std::string log = ReadWholeFile(m_State + "/refused_connections.log");
    // One line per refused connection.
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
}

std::vector<RecordedRequest> CloudServiceDouble::Requests() const
{
    std::vector<RecordedRequest> requests;
    std::istringstream lines(ReadWholeFile(m_State + "/requests.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        // Blank or unparsable lines parse to an empty object and are skipped.
        if (entry.isEmpty()) continue;
        RecordedRequest request;
        request.method = entry.value("method").toString().toStdString();
        request.path = entry.value("path").toString().toStdString();
        request.headers = ReadHeaders(entry.value("headers"));
        request.body = FromBase64(entry.value("body_b64"));
        for (const QJsonValue& value : entry.value("parts").toArray()) {
            const QJsonObject part = value.toObject();
            RecordedPart recorded;
            recorded.name = part.value("name").toString().toStdString();
            // A part counts as a file only when its filename is a string.
            recorded.isFile = part.value("filename").isString();
            recorded.filename = part.value("filename").toString().toStdString();
            recorded.contentType = part.value("content_type").toString().toStdString();
            // Part data is read from a file in the state folder when the record names one, and
            // decoded from inline base64 otherwise.
            recorded.data = part.contains("data_file")
                                ? ReadWholeFile(m_State + "/" + part.value("data_file").toString().toStdString())
                                : FromBase64(part.value("data_b64"));
            request.parts.push_back(recorded);
        }
        requests.push_back(request);
    }
    return requests;
}

std::vector<RecordedRequest> CloudServiceDouble::RequestsTo(const std::string& path) const
{
    std::vector<RecordedRequest> matching;
    for (auto& request : Requests()) {
        const std::string bare = request.path.substr(0, request.path.find('?'));
        // Matches on a path prefix, with any query dropped. For example, "/api/x?y=1" matches
        // "/api", and so does "/apis".
        if (bare.compare(0, path.size(), path) == 0) matching.push_back(request);
    }
    return matching;
}

void CloudServiceDouble::ClearRequests()
{
    std::error_code ignored;
    fs::remove(m_State + "/requests.jsonl", ignored);
    // Removes both the request log and the requests folder, so later reads start from nothing.
    fs::remove_all(m_State + "/requests", ignored);
}

// ---------------------------------------------------------------- mail relay

SmtpRelayDouble::~SmtpRelayDouble() { Stop(); }

bool SmtpRelayDouble::Start(const std::string& cert, const std::string& key, const std::string& user,
                            const std::string& password, bool starttls, std::string* error)
{
    return Launch(cert, key, user, password, starttls, error) && WaitUntilStarted(error);
}

bool SmtpRelayDouble::Launch(const std::string& cert, const std::string& key, const std::string& user,
                             const std::string& password, bool starttls, std::string* error)
{
    Stop();
    m_State = MakeStateFolder("smtp-relay-double");
    if (m_State.empty()) {
        if (error) *error = "no state folder";
        return false;
    }
    std::vector<std::string> argv{CLOUD_DOUBLES_PYTHON,
                                  ScriptDir() + "/smtp_relay_double.py",
                                  "--state",
                                  m_State,
                                  "--remove-state-when-orphaned",
                                  "--user",
                                  user,
                                  "--password",
                                  password};
    // Without a certificate, no certificate arguments are passed.
    if (!cert.empty()) {
        argv.insert(argv.end(), {"--cert", cert, "--key", key});
    }
    if (!starttls) argv.push_back("--no-starttls");
    return StartScript(m_Process, argv, m_State, error);
}

bool SmtpRelayDouble::WaitUntilStarted(std::string* error)
{
    QJsonObject ready;
    if (!WaitUntilReady(m_Process, m_State + "/smtp.ready.json", m_State + "/double.out", ready, error)) return false;
    m_Port = ready.value("port").toInt();
    m_Ca = ready.value("ca").toString().toStdString();
    return true;
}

void SmtpRelayDouble::Stop()
{
    StopAndRemoveState(m_Process, m_State);
    m_Port = 0;
}

std::string SmtpRelayDouble::HostAndPort() const { return "127.0.0.1:" + std::to_string(m_Port); }

std::vector<StoredMessage> SmtpRelayDouble::Messages() const
{
    std::vector<StoredMessage> messages;
    // Messages are numbered from 1 in a gapless sequence. Reading stops at the first missing
    // number.
    for (int number = 1;; ++number) {
        const std::string base = m_State + "/messages/" + std::to_string(number);
        if (!fs::exists(base + ".json")) break;
        const QJsonObject summary =
            QJsonDocument::fromJson(QByteArray::fromStdString(ReadWholeFile(base + ".json"))).object();
        StoredMessage message;
        message.mailFrom = summary.value("mail_from").toString().toStdString();
        for (const QJsonValue& r : summary.value("rcpt_tos").toArray())
            message.recipients.push_back(r.toString().toStdString());
        message.headers = ReadHeaders(summary.value("headers"));
        for (const QJsonValue& value : summary.value("parts").toArray()) {
            const QJsonObject part = value.toObject();
            message.parts.push_back({part.value("content_type").toString().toStdString(),
                                     part.value("filename").toString().toStdString(),
                                     FromBase64(part.value("data_b64"))});
        }
        message.raw = ReadWholeFile(base + ".eml");
        messages.push_back(message);
    }
    return messages;
}

std::vector<std::pair<std::string, bool>> SmtpRelayDouble::AuthAttempts() const
{
    std::vector<std::pair<std::string, bool>> attempts;
    std::istringstream lines(ReadWholeFile(m_State + "/smtp_events.jsonl"));
    std::string line;
    while (std::getline(lines, line)) {
        const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        // Each line gives the login that was tried and whether it succeeded.
        attempts.emplace_back(entry.value("login").toString().toStdString(), entry.value("success").toBool());
    }
    return attempts;
}

// ---------------------------------------------------------------- environment

CloudDoublesEnvironment::CloudDoublesEnvironment() = default;

CloudDoublesEnvironment::~CloudDoublesEnvironment()
{
    Stop();
    // The variables come back as they were before Start once the doubles have ended.
    m_Variables.clear();
}

bool CloudDoublesEnvironment::Start(std::string* error, bool seedDemo)
{
    // Side by side: each double makes its own authority, and the bundle
    // trusts both.
    if (!m_Service.Launch(error, seedDemo)) return false;
    if (!m_Relay.Launch("", "", m_Service.MailUser(), m_Service.MailPassword(), true, error)) return false;
    if (!m_Service.WaitUntilStarted(error) || !m_Relay.WaitUntilStarted(error)) return false;
    // The bundle lives in the service's state folder and is removed with it.
    m_Bundle = m_Service.StateDir() + "/trusted-authorities.pem";
    WriteWholeFile(m_Bundle, ReadWholeFile(m_Service.CaFile()) + ReadWholeFile(m_Relay.CaFile()));
    // Started again, the variables point at the doubles anew and still come back as they
    // were before the first start.
    m_Variables.clear();
    const std::pair<const char*, std::string> variables[] = {
        {"VANTREL_CLOUD_HOST", m_Service.Host()},
        {"VANTREL_CLOUD_API_KEY", m_Service.ApiKey()},
        {"VANTREL_CA_BUNDLE", m_Bundle},
        {"VANTREL_MAIL_RELAY", m_Relay.HostAndPort()},
        {"VANTREL_MAIL_CREDENTIALS_URL", m_Service.CredentialsUrl()},
        {"VANTREL_MAIL_SENDER", kSender},
    };
    for (const auto& [name, value] : variables)
        m_Variables.push_back(std::make_unique<TestSupport::ScopedEnvironmentVariable>(name, value.c_str()));
    // The doubles answer as a loaded machine lets them: the program's guards against a
    // dead network (a connection that never comes up, a transfer that stalls, a relay
    // that never replies) wait as long as a test waits for anything before they give up.
    if (!m_TimeLimits) m_TimeLimits = std::make_unique<TestSupport::LengthenedTimeLimits>();
    return true;
}

void CloudDoublesEnvironment::Stop()
{
    // The relay is stopped before the service.
    m_Relay.Stop();
    m_Service.Stop();
}

}  // namespace TestDoubles
