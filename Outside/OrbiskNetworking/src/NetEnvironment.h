#pragma once
// What this library reads from the environment, read in UpdateHost.cpp only
// (README.md lists the variables). Read on every call, so a changed environment
// takes effect at the next download.

#include <string>

namespace OrbiskSDK {
namespace Detail {

// VANTREL_UPDATE_HOST: host[:port] that replaces every download's host; "" when unset or empty.
std::string ConfiguredUpdateHost();
// VANTREL_CA_BUNDLE: a PEM file trusted besides the system's certificates; "" when unset.
std::string ExtraTrustedCertificatesFile();
// VANTREL_TRANSFER_GUARD_SECONDS, in milliseconds: the least time a download's time limits
// allow (they are only ever lengthened to it), for doubles on a loaded machine; 0 when
// unset or not a number.
long TransferGuardMs();

}  // namespace Detail
}  // namespace OrbiskSDK
