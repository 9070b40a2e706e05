/*
 * Holds a name and a value in fixed char fields, checking both lengths before copying either so a
 * refused Set leaves the object unchanged. Unlinking and moving go through the parent folder's
 * object list, and a move checks its target before unlinking.
 */
#include "UserObject.h"

#include "Errors.h"
#include "Folder.h"

#include <cstring>

namespace CoreStashery {
namespace {

// Texts that do not fit are refused rather than cut: a cut formula would
// silently compute something else.
void CheckFits(const char* name, const char* value) {
    // kNameSize counts the terminator, so 30 bytes allow 29 characters; a length of 30 is refused.
    if (name != nullptr && std::strlen(name) >= static_cast<size_t>(UserObject::kNameSize))
        throw Error("The name is too long: at most 29 characters.", name);
    if (value != nullptr && std::strlen(value) >= static_cast<size_t>(UserObject::kValueSize))
        throw Error("The value is too long: at most 99 characters.", name);
}

void CopyText(char* field, const char* text) {
    // A null text is stored as empty.
    std::strcpy(field, text != nullptr ? text : "");
}

}  // namespace

UserObject::UserObject() noexcept : m_name{}, m_value{}, m_pParent(nullptr) {}

UserObject::UserObject(const char* name, const char* value) : m_name{}, m_value{}, m_pParent(nullptr) {
    CheckFits(name, value);
    CopyText(m_name, name);
    CopyText(m_value, value);
}

// A copy keeps the parent pointer but is not in that parent's list.
UserObject::UserObject(const UserObject& other) noexcept : m_pParent(other.m_pParent) {
    std::memcpy(m_name, other.m_name, sizeof m_name);
    std::memcpy(m_value, other.m_value, sizeof m_value);
}

UserObject& UserObject::operator=(const UserObject& other) noexcept {
    if (this != &other) {
        std::memcpy(m_name, other.m_name, sizeof m_name);
        std::memcpy(m_value, other.m_value, sizeof m_value);
        m_pParent = other.m_pParent;
    }
    return *this;
}

UserObject::~UserObject() = default;

void UserObject::Set(const char* name, const char* value) {
    CheckFits(name, value);
    CopyText(m_name, name);
    CopyText(m_value, value);
}

void UserObject::Delete() noexcept {
    if (m_pParent != nullptr) m_pParent->m_objects.Delete(this);
}

void UserObject::Move(Folder* newParent, const void* after) {
    if (newParent == m_pParent) {
        newParent->m_objects.Move(this, after);
        return;
    }
    // Checked before Delete, so a bad after leaves the object in its old folder.
    if (newParent->m_objects.GetPosAfter(after) < 0) throw Error();
    Delete();
    m_pParent = newParent;
    newParent->m_objects.Insert(this, after);
}

}  // namespace CoreStashery
