/*
 * Builds a one-shot HTTPS download from a host and a path, letting the environment replace the
 * host and add a certificate file, and lengthening both time limits when the environment asks.
 * Host and path are checked before any transfer. A bad one is reported through the download's own
 * completion rather than the return value, so the caller always gets an object back and learns the
 * result in one way.
 */
#include "OrbiskNetworking/VTSdkNetConnectionInfo.h"

#include "NetEnvironment.h"
#include "SimpleFileDownload.h"

#include <OrbiskTimeLimits/TimeLimitVariables.h>

#include <boost/make_shared.hpp>

#include <chrono>

namespace OrbiskSDK {

Interface_StrategyForConnectingLocalSocketToRemoteEndpoint::
    ~Interface_StrategyForConnectingLocalSocketToRemoteEndpoint() = default;

namespace {

// host or host:port, nothing that could change the URL's authority or path.
bool IsPlainHost(const std::string& host)
{
    if (host.empty()) return false;
    for (char c : host) {
        // Colon and brackets allow a port and a bracketed IPv6 literal; any other character, such
        // as '@', '/' or '?', fails the check.
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                             c == '-' || c == ':' || c == '[' || c == ']';
        if (!allowed) return false;
    }
    return true;
}

bool IsPlainPath(const std::string& path)
{
    // The path is appended straight after the host, so without a leading '/' a path "x" on host
    // "h" would make the host "hx".
    if (path.empty() || path[0] != '/') return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '#') return false;
    return true;
}

}  // namespace

boost::shared_ptr<Interface_StrategyForConnectingLocalSocketToRemoteEndpoint>
VTSdkNetConnectionInfo::AsyncSimpleFileDownload(const std::string& host, const std::string& path,
                                                DownloadCompletion completion, unsigned connectTimeoutMs,
                                                unsigned totalTimeoutMs, unsigned attempts)
{
    const std::string configured = Detail::ConfiguredUpdateHost();
    const std::string effectiveHost = configured.empty() ? host : configured;
    const std::string extraCertificates = Detail::ExtraTrustedCertificatesFile();

    Detail::TransferRequest request;
    request.url = "https://" + effectiveHost + path;
    // For example, 5000 ms built in with the variable at 30 becomes 30000 ms; when the variable is
    // unset, 5000 ms stays.
    const auto lengthened = [](unsigned builtInMs) {
        return long(Orbisk::Lengthened(std::chrono::milliseconds(builtInMs), Orbisk::kTransferGuard).count());
    };
    request.connectTimeoutMs = lengthened(connectTimeoutMs);
    request.totalTimeoutMs = lengthened(totalTimeoutMs);
    request.maximumBytes = MaximumReplyBytes;
    request.extraTrustedCertificates = extraCertificates;

    auto download = boost::make_shared<Detail::SimpleFileDownload>(std::move(request), attempts, std::move(completion));
    // The host checked is the effective one, so a configured replacement is validated too.
    if (!IsPlainHost(effectiveHost))
        download->FailWithoutTransfer("The download host \"" + effectiveHost + "\" is not a valid host name.");
    else if (!IsPlainPath(path))
        download->FailWithoutTransfer("The download path \"" + path + "\" is not valid.");
    else
        download->Start();
    return download;
}

}  // namespace OrbiskSDK
