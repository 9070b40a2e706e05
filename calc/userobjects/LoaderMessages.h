// Message ids of the user-object files, from the program's own string table,
// and the texts of the failures that have no id.
#pragma once

const unsigned kMsgCannotCreatePath = 132;   // "Cannot create settings file path."
const unsigned kMsgCannotReadFile = 133;     // "Cannot read the file."
const unsigned kMsgCannotOpenFile = 134;     // "Cannot open the file."

const char kTextNotXml[] = "The file is not a well-formed XML document.";
const char kTextXmlComponent[] = "The XML component failed.";
