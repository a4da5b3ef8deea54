#pragma once

namespace Vantrel {

// What every entry point does before wxEntry (the program's main, and the probes
// and harnesses that run the real application object, so they start as it does):
// asks GTK to skip its OpenGL set-up (AppEnvironment::AskToolkitToSkipOpenGl) and, by
// being referenced, keeps the factory's registration, which only runs at static
// initialisation, in the link.
void PrepareToStartTheApplication();

}  // namespace Vantrel
