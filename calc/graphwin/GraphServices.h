// What the calculator hands the graph windows when it opens one: its
// settings (looks, ranges, codes), the double core's host (the registers
// are copied into it) and the help file.
#pragma once

class DblCoreEnvironment;
class HelpFile;
class Persistent;

struct GraphServices {
    Persistent& settings;
    DblCoreEnvironment& dblEnvironment;
    const HelpFile& help;
};
