#include "OrbiskNetworking/VTSdkNetConnectionInfo.h"

#include "NetEnvironment.h"

#include <cstdlib>

namespace OrbiskSDK {

namespace Detail {

std::string ConfiguredUpdateHost()
{
    const char* configured = std::getenv("VANTREL_UPDATE_HOST");
    return configured != nullptr ? configured : "";
}

std::string ExtraTrustedCertificatesFile()
{
    const char* file = std::getenv("VANTREL_CA_BUNDLE");
    return file != nullptr ? file : "";
}

long TransferGuardMs()
{
    const char* value = std::getenv("VANTREL_TRANSFER_GUARD_SECONDS");
    if (value == nullptr || *value == '\0') return 0;
    char* end = nullptr;
    const long seconds = std::strtol(value, &end, 10);
    return (*end != '\0' || seconds < 0 || seconds > 86400) ? 0 : seconds * 1000;
}

}  // namespace Detail

std::string VTSdkNetConnectionInfo::UpdateHost()
{
    const std::string configured = Detail::ConfiguredUpdateHost();
    return configured.empty() ? VANTREL_DEFAULT_UPDATE_HOST_TEXT : configured;
}

}  // namespace OrbiskSDK
