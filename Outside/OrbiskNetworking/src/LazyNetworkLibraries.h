#pragma once
// libcurl and OpenSSL, with the dozens of libraries they bring (TLS, Kerberos,
// LDAP, SSH, ...), are opened the first time a transfer needs them, not when the
// program starts: start-up uses no network, and every library loaded at start
// makes each symbol look-up of the program slower. The program's libraries call
// the usual curl_* and OpenSSL functions; the definitions in
// LazyCurl.cpp and LazyOpenSsl.cpp open the real library on first use and pass
// each call on.

namespace OrbiskSDK::Detail {

// The function `name` of the shared library `soname`, opened once; ends the
// program with a message naming both when either cannot be found, as starting
// without the library did before.
void* LazySymbol(const char* soname, const char* name);

}  // namespace OrbiskSDK::Detail
