// The help file's path and the NumLock switch, in process.
#include "ZELCalcApp.h"

#include <gtest/gtest.h>

#include <vector>

// Each case pairs the program's path with an optional topic: the expected path replaces ".exe"
// with ".chm", or appends ".chm" when there is no extension (the dot in "my.dir" stays), then adds
// "::/" and the topic when one is given.
TEST(HelpPath, TakesTheProgramNameWithTheChmExtension) {
    struct Case {
        const char* module;
        const char* topic;
        const char* expected;
    } cases[] = {
        {"C:\\Program Files\\ZEL\\ZELCalc.exe", nullptr, "C:\\Program Files\\ZEL\\ZELCalc.chm"},
        {"C:\\ZEL\\ZELCalc.exe", "Using\\Graph.htm", "C:\\ZEL\\ZELCalc.chm::/Using\\Graph.htm"},
        {"\\\\server\\share\\ZELCalc.exe", "Using\\EqSolver.htm", "\\\\server\\share\\ZELCalc.chm::/Using\\EqSolver.htm"},
        {"C:\\my.dir\\ZELCalc", nullptr, "C:\\my.dir\\ZELCalc.chm"},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpFilePath(c.module, c.topic), c.expected) << c.module;
}

namespace {
std::vector<DWORD> g_sent;
// Receives each key event TurnOnNumLock sends, checks it is NumLock with scan code 69, and keeps
// only its flags.
void Record(BYTE key, BYTE scan, DWORD flags) {
    EXPECT_EQ(key, VK_NUMLOCK);
    EXPECT_EQ(scan, 69);
    g_sent.push_back(flags);
}
}  // namespace

TEST(NumLock, PressesTheKeyOnlyWhenTheStateDiffers) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Bit 0 is NumLock's toggle. Asking for the current state sends nothing, and asking for the
    // opposite sends an extended press, then its release.
    const bool on = (keys[VK_NUMLOCK] & 1) != 0;
    g_sent.clear();
    TurnOnNumLock(on, &Record);
    EXPECT_TRUE(g_sent.empty());
    TurnOnNumLock(!on, &Record);
    ASSERT_EQ(g_sent.size(), 2u);
    EXPECT_EQ(g_sent[0], static_cast<DWORD>(KEYEVENTF_EXTENDEDKEY));
    EXPECT_EQ(g_sent[1], static_cast<DWORD>(KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP));
}
