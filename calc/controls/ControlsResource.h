// String ids the controls raise; the texts are in the program's resources.
#pragma once

#define IDS_CLIPBOARD_UNAVAILABLE 340
