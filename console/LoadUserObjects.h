// The user's constants and functions from the files beside the executable.
#pragma once

// Loads "Constants.xml" then "Functions.xml". A file that cannot be read or is
// damaged is reported on standard error, naming it, and its tree stays empty;
// objects too long for the store are reported there and left out.
void LoadUserObjects();
