/*
 * Loads the user-object files and writes each problem they report as one line on standard error.
 */
#include "LoadUserObjects.h"

#include "ConsoleOutput.h"
#include "UserObjectFiles.h"

void LoadUserObjects() {
    UserObjectFileHooks hooks;
    hooks.problem = [](const Error& problem) { WriteLine(stderr, static_cast<const char*>(problem)); };
    LoadUserObjectFiles(hooks);
}
