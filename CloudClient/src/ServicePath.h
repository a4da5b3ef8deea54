#pragma once
// The service's paths that end in a task code.

#include <cstdint>
#include <string>

namespace Vantrel {
namespace CloudTransport {

inline std::string WithCode(const char* path, int64_t code) { return path + std::to_string(code); }

}  // namespace CloudTransport
}  // namespace Vantrel
