// The calculator's process-wide objects the main windows and the scripting
// side use; defined in ZELCalcApp.cpp, in the order of their construction.
#pragma once

class Persistent;
class DblCoreEnvironment;
class TapeHistory;

extern Persistent g_settings;
extern DblCoreEnvironment g_dblEnvironment;
extern TapeHistory g_tapeHistory;
