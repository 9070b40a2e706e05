// The calculator's process-wide objects that windows outside the main
// window use; defined in ZELCalcApp.cpp, in the order of their construction.
#pragma once

class Persistent;
class DblCoreEnvironment;
class TapeHistory;

extern Persistent g_settings;
extern DblCoreEnvironment g_dblEnvironment;
extern TapeHistory g_tapeHistory;
