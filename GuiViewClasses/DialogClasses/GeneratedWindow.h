#pragma once
// The editors name the generated-window pattern of the common UI toolkit as their own.

#include <UserInterface/Widgets/GeneratedWindow.h>

namespace Vantrel {
using Orbisk::GeneratedDialog;
using Orbisk::GeneratedPanel;
using Orbisk::GeneratedWindowT;
}  // namespace Vantrel
