// One user-defined constant or function: a name and a value text.
#pragma once

#include "StasheryApi.h"

namespace CoreStashery {

class Folder;

class STASHERY_API UserObject {
public:
    static const int kNameSize = 30;    // bytes, terminator included
    static const int kValueSize = 100;

    UserObject() noexcept;
    // Throws Error when a text does not fit its field.
    UserObject(const char* name, const char* value);
    UserObject(const UserObject& other) noexcept;
    UserObject& operator=(const UserObject& other) noexcept;
    virtual ~UserObject();

    const char* GetName() const noexcept { return m_name; }
    const char* GetValue() const noexcept { return m_value; }
    Folder* GetParent() const noexcept { return m_pParent; }

    // Replaces both texts; throws Error (and changes nothing) when one does not fit.
    void Set(const char* name, const char* value);
    // Unlinks from the parent's list; the caller owns the object afterwards.
    void Delete() noexcept;
    // Moves behind after in newParent's objects (pBegin, pEnd or an object there).
    void Move(Folder* newParent, const void* after);

private:
    friend class Folder;

    char m_name[kNameSize];
    char m_value[kValueSize];
    Folder* m_pParent;
};

}  // namespace CoreStashery
