// Ids of the string resources that StartProgramOrReport reads from the
// instance it is given: a program that asks it for a report holds these texts.
#pragma once

#define IDS_CANNOT_START 2
#define IDS_ERROR_CAPTION 3
