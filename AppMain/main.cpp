#include "AppEnvironment.h"
#include "AppFactory.h"

#include <wx/init.h>

int main(int argc, char** argv)
{
    Vantrel::AppEnvironment::AskToolkitToSkipOpenGl();
    Vantrel::EnsureApplicationFactoryIsLinked();
    return wxEntry(argc, argv);
}
