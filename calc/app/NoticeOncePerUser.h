// A notice about the files beside the program, said once to each user: not
// again by a second copy, nor at every start, while it says the same.
#pragma once

#include <windows.h>

#include <string>

// Shows text in a box with the information icon under the program's caption,
// unless this user was told the same text by this program's folder before.
// The notice is marked as told before the box shows, so a copy started
// meanwhile stays quiet. A registry that cannot be written still lets it show.
void ShowNoticeOncePerUser(HWND owner, const char* topic, const std::string& text);
