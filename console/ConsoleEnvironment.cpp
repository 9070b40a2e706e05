/*
 * Hands out registers by index; out-of-range indexes throw Error.
 */
#include "ConsoleEnvironment.h"

APCore::Value* ConsoleEnvironment::GetRegister(int index) {
    if (index < 0 || index >= APCore::kRegisterCount) throw Error();
    return &m_registers[index];
}
