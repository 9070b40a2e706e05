// String ids the controls raise; the texts are in the program's resources.
#pragma once

#define IDS_CLIPBOARD_UNAVAILABLE 340
#define IDS_CLIPBOARD_PASTE_UNAVAILABLE 342   // also the views' own id
