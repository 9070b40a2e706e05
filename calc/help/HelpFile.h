// The program's help file: the ".chm" beside the program, opened at a topic
// over a window. Whoever opens help hands over the file; nothing here knows
// which program it belongs to.
#pragma once

#include "afxwin.h"

#include <filesystem>
#include <string>

class HelpFile {
public:
    // The help file of the program at modulePath.
    explicit HelpFile(const std::filesystem::path& modulePath);

    // Opens the file over owner, at topic when one is given; a missing or
    // unopened file is said in a message box rather than ignored.
    void Show(const char* topic, HWND owner) const;

private:
    std::filesystem::path m_file;   // the ".chm" looked for
    std::string m_module;           // the program's path, as the help call takes it
};

// The help file's path of a program path: its extension becomes "chm";
// with a topic, "::/" and the topic follow.
CString HelpFilePath(const char* modulePath, const char* topic);
