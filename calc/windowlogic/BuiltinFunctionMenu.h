// The built-in functions of the function menu: each menu command inserts
// its function's name.
#pragma once

struct BuiltinFunctionItem {
    unsigned id;
    const char* name;
};

const BuiltinFunctionItem* BuiltinFunctionItems(int* count);
// The name of a command of the function menu, or null.
const char* BuiltinFunctionOfCommand(unsigned id);
