/*
 * Runs the application's preparation step, then hands control to wxWidgets' entry point, whose
 * result becomes the exit code.
 */
#include "AppFactory.h"

#include <wx/init.h>

int main(int argc, char** argv)
{
    Vantrel::PrepareToStartTheApplication();
    return wxEntry(argc, argv);
}
