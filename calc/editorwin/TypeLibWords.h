// The automation type library's names as highlighted words of the editor.
#pragma once

#include <oaidl.h>

namespace ProgEditor {

// Adds the library's classes, interface members and enumeration constants to
// the global word tree; members of the interface runtime get kRuntimeMember
// added to their kind (free-standing global functions of the scripts).
void AddTypeLibWords(ITypeLib* library, const IID& runtime);

}  // namespace ProgEditor
