// The application factory the GUI library uses to create the one VTApp. It
// lives in the library (not beside main) so tests can run the real application.
#include "AppFactory.h"

#include "AppEnvironment.h"

#include "VTApp.h"

wxIMPLEMENT_APP_NO_MAIN(Vantrel::VTApp);

namespace Vantrel {

void PrepareToStartTheApplication() { AppEnvironment::AskToolkitToSkipOpenGl(); }

}  // namespace Vantrel
