// libcurl's functions as the program uses them, each passing its call on to the
// real library, which is opened at the first call (see LazyNetworkLibraries.h).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "LazyNetworkLibraries.h"

#include <cstdarg>

namespace {

constexpr const char* kCurl = "libcurl.so.4";

template <class Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(OrbiskSDK::Detail::LazySymbol(kCurl, name));
}

}  // namespace

// Each forwarder finds its real function once (a function-local static).
#define LAZY_CURL(Result, name, Parameters, Arguments)                                                                 \
    extern "C" Result name Parameters                                                                                  \
    {                                                                                                                  \
        static const auto real = Real<Result(*) Parameters>(#name);                                                    \
        return real Arguments;                                                                                         \
    }

LAZY_CURL(CURLcode, curl_global_init, (long flags), (flags))
LAZY_CURL(curl_version_info_data*, curl_version_info, (CURLversion version), (version))
LAZY_CURL(CURL*, curl_easy_init, (), ())
LAZY_CURL(CURLcode, curl_easy_perform, (CURL * handle), (handle))
LAZY_CURL(void, curl_easy_cleanup, (CURL * handle), (handle))
LAZY_CURL(const char*, curl_easy_strerror, (CURLcode code), (code))
LAZY_CURL(curl_slist*, curl_slist_append, (curl_slist * list, const char* text), (list, text))
LAZY_CURL(void, curl_slist_free_all, (curl_slist * list), (list))
LAZY_CURL(curl_mime*, curl_mime_init, (CURL * handle), (handle))
LAZY_CURL(void, curl_mime_free, (curl_mime * mime), (mime))
LAZY_CURL(curl_mimepart*, curl_mime_addpart, (curl_mime * mime), (mime))
LAZY_CURL(CURLcode, curl_mime_name, (curl_mimepart * part, const char* name), (part, name))
LAZY_CURL(CURLcode, curl_mime_type, (curl_mimepart * part, const char* type), (part, type))
LAZY_CURL(CURLcode, curl_mime_data, (curl_mimepart * part, const char* data, size_t size), (part, data, size))
LAZY_CURL(CURLcode, curl_mime_filedata, (curl_mimepart * part, const char* path), (part, path))
LAZY_CURL(CURLM*, curl_multi_init, (), ())
LAZY_CURL(CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))
LAZY_CURL(CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* handle), (multi, handle))
LAZY_CURL(CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* handle), (multi, handle))
LAZY_CURL(CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running))
LAZY_CURL(CURLMcode, curl_multi_poll,
          (CURLM * multi, struct curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready),
          (multi, extra, count, timeoutMs, ready))
LAZY_CURL(CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi))
LAZY_CURL(CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))

// The two functions that take one further argument of the option's own type: a
// long, a curl_off_t, an object or a function pointer, each passed in one 64-bit
// integer register on the platforms the program is built for, so it is passed on
// as one.
static_assert(sizeof(long) == sizeof(void*) && sizeof(curl_off_t) == sizeof(void*),
              "curl's option values are passed on as one pointer-sized value");

// curl declares these two with an enum as their last named parameter, and clang
// warns that va_start after a parameter of a type that is promoted is undefined.
// Their enums are int-sized, so the promotion changes nothing, and the signatures
// must stay curl's own; the warning is silenced for the two alone.
static_assert(sizeof(CURLoption) == sizeof(int) && sizeof(CURLINFO) == sizeof(int),
              "curl's option and information enums are promoted to int unchanged");
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    static const auto real = Real<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    va_list values;
    va_start(values, option);
    void* value = va_arg(values, void*);
    va_end(values);
    return real(handle, option, value);
}

extern "C" CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    static const auto real = Real<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    va_list values;
    va_start(values, info);
    void* where = va_arg(values, void*);
    va_end(values);
    return real(handle, info, where);
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
