// The OpenSSL functions the trusted-certificate hook uses, each passing its call
// on to the real library, opened at the first call (see LazyNetworkLibraries.h).
// The hook runs inside a transfer, when libcurl has loaded OpenSSL already. Hidden,
// so they serve this library only and never stand in for OpenSSL's own calls.
#include <openssl/opensslv.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "LazyNetworkLibraries.h"

namespace {

#define OPENSSL_SONAME_PART2(major) #major
#define OPENSSL_SONAME_PART(major) OPENSSL_SONAME_PART2(major)
constexpr const char* kCrypto = "libcrypto.so." OPENSSL_SONAME_PART(OPENSSL_VERSION_MAJOR);
constexpr const char* kSsl = "libssl.so." OPENSSL_SONAME_PART(OPENSSL_VERSION_MAJOR);

template <class Function>
Function Real(const char* library, const char* name)
{
    return reinterpret_cast<Function>(OrbiskSDK::Detail::LazySymbol(library, name));
}

}  // namespace

#define LAZY_OPENSSL(library, Result, name, Parameters, Arguments)                                                     \
    extern "C" __attribute__((visibility("hidden"))) Result name Parameters                                            \
    {                                                                                                                  \
        static const auto real = Real<Result(*) Parameters>(library, #name);                                           \
        return real Arguments;                                                                                         \
    }

LAZY_OPENSSL(kCrypto, BIO*, BIO_new_file, (const char* path, const char* mode), (path, mode))
LAZY_OPENSSL(kCrypto, int, BIO_free, (BIO * bio), (bio))
LAZY_OPENSSL(kCrypto, STACK_OF(X509_INFO) *, PEM_X509_INFO_read_bio,
             (BIO * bio, STACK_OF(X509_INFO) * into, pem_password_cb* callback, void* data),
             (bio, into, callback, data))
LAZY_OPENSSL(kCrypto, void, X509_INFO_free, (X509_INFO * info), (info))
LAZY_OPENSSL(kCrypto, int, X509_STORE_add_cert, (X509_STORE * store, X509* certificate), (store, certificate))
LAZY_OPENSSL(kCrypto, int, OPENSSL_sk_num, (const OPENSSL_STACK* stack), (stack))
LAZY_OPENSSL(kCrypto, void*, OPENSSL_sk_value, (const OPENSSL_STACK* stack, int i), (stack, i))
LAZY_OPENSSL(kCrypto, void, OPENSSL_sk_pop_free, (OPENSSL_STACK * stack, void (*release)(void*)), (stack, release))
LAZY_OPENSSL(kSsl, X509_STORE*, SSL_CTX_get_cert_store, (const SSL_CTX* context), (context))
