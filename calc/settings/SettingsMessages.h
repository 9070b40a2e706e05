// Message ids and texts of the settings file.
#pragma once

const unsigned kMsgSettingsPath = 132;   // "Cannot create settings file path."
const unsigned kMsgReadFile = 133;       // "Cannot read the file."
const unsigned kMsgOpenFile = 134;       // "Cannot open the file."

const char kTextSettingsDamaged[] =
    "The settings file is damaged and was not read; the calculator starts with its default settings.";
const char kTextRegistersDamaged[] =
    "The memory registers in the settings file are damaged; the damaged ones start at 0.";
// Followed by the name of the copy kept aside.
const char kTextDamagedKeptAs[] = " The file is kept as ";
const char kTextDamagedKeptAtSave[] = " The file will be kept aside before it is replaced.";

// A save at exit that failed: what is lost, the reason, and what the buttons do.
const char kCaptionRunNotSaved[] = "Not saved";
const char kTextRunNotSaved[] = "The settings, registers and tape of this run were not saved.";
const char kTextUserObjectsNotSaved[] = "The constants and functions changed in this run were not saved.";
const char kTextRunNotSavedChoices[] =
    "Try Again saves them again; Continue leaves without saving them; Cancel keeps the calculator open.";
const char kTextRunNotSavedAtEnd[] =
    "Try Again saves them again; Cancel ends the calculator without saving them.";

// The full window's status line while the saves that follow each change fail.
const char kTextRunSaveFailing[] = "Not saved: registers, tape";
