/*
 * Holds one process-wide pointer to the runtime that core code calls into, and gives the
 * interface's default method bodies. Each default does nothing and reports zero, null or false, so
 * an implementation overrides only the calls it supports.
 */
#include <VTCore/RuntimeHooks.h>

namespace Vantrel {

namespace {
// A function-local static is zero-initialised before any caller reaches it, whatever the order of
// static initialisation.
Interface_RuntimeForCore*& Registered()
{
    static Interface_RuntimeForCore* runtime = nullptr;
    return runtime;
}
}  // namespace

Interface_RuntimeForCore::~Interface_RuntimeForCore() = default;

unsigned Interface_RuntimeForCore::CreateDefaultResponses(VTPlugIn*, VTExperiment&) { return 0; }
std::shared_ptr<DynamicRuntimeEnvironment> Interface_RuntimeForCore::CreateRuntimeEnvironment(const VTExperiment&, bool)
{
    return nullptr;
}
bool Interface_RuntimeForCore::CapturePlugInSettings(int, std::string&) { return false; }
bool Interface_RuntimeForCore::ApplyPlugInSettings(int, const std::string&) { return false; }
bool Interface_RuntimeForCore::ShowResponseInWindow(const VTResponse&, wxWindow&,
                                                    VantrelSDK::Interface_EditResponseWindowHelper*)
{
    return false;
}
bool Interface_RuntimeForCore::ReadResponseFromWindow(VTResponse&, const wxWindow&,
                                                      VantrelSDK::Interface_EditResponseWindowHelper*)
{
    return false;
}

// Only stores the pointer and never deletes it; passing nullptr leaves no runtime registered.
void SetRuntimeForCore(Interface_RuntimeForCore* runtime) { Registered() = runtime; }

Interface_RuntimeForCore* GetRuntimeForCore() { return Registered(); }

}  // namespace Vantrel
