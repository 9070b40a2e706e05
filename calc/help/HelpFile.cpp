/*
 * Builds the help file's path from the program's path and opens it at a topic through HTML Help;
 * when the file is missing or the help call returns no window, a message box names the file that
 * was looked for.
 */
#include "HelpFile.h"

#include "AnsiText.h"

#include <htmlhelp.h>

namespace {

const char kHelpCaption[] = "Help";
const char kHelpFileMissing[] = "The help file was not found:";
const char kHelpFileUnopened[] = "The help file could not be opened:";

}  // namespace

CString HelpFilePath(const char* modulePath, const char* topic) {
    std::string path = modulePath;
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.find_last_of('.');
    // Only a dot after the last separator counts as an extension: for "C:\a.b\calc" nothing is cut
    // and ".chm" is simply appended.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    path += ".chm";
    if (topic != nullptr) {
        path += "::/";
        path += topic;
    }
    return CString(path.c_str());
}

HelpFile::HelpFile(const std::filesystem::path& modulePath)
    : m_file(std::filesystem::path(modulePath).replace_extension(".chm")), m_module(PathToAnsi(modulePath)) {}

void HelpFile::Show(const char* topic, HWND owner) const {
    // The message shows the plain file path, while the help call gets the path with "::/" and the
    // topic added.
    const CString file = HelpFilePath(m_module.c_str(), nullptr);
    const CString path = HelpFilePath(m_module.c_str(), topic);
    // No help file is shipped: say which file was looked for rather than nothing.
    std::error_code ignored;
    const char* problem = nullptr;
    if (!std::filesystem::is_regular_file(m_file, ignored))
        problem = kHelpFileMissing;
    else if (::HtmlHelpA(owner, path.GetString(), HH_DISPLAY_TOPIC, 0) == nullptr)
        problem = kHelpFileUnopened;
    if (problem == nullptr) return;
    const std::string text = std::string(problem) + "\r\n" + file.GetString();
    ::MessageBoxA(owner, text.c_str(), kHelpCaption, MB_OK | MB_ICONINFORMATION);
}
