// Setters and change marks of the user-object nodes.
#include "UserObjectNodes.h"

#include <cstring>

void UserObjectBase::SetHidden(bool hidden) {
    // Marks only a real toggle, so setting the same value leaves the mark alone.
    if (hidden != m_hidden) m_changed = true;
    m_hidden = hidden;
}

void UserObjectBase::StoreDescription(const char* text) {
    if (text == nullptr) text = "";
    // Null counts as empty. Storing "x" over "x" still marks the node changed.
    if (!(m_description.empty() && *text == '\0')) m_changed = true;
    m_description = text;
}

void UserObject::Set(const char* name, const char* description, const char* value) {
    if (name == nullptr) name = "";
    if (value == nullptr) value = "";
    bool differs = std::strcmp(name, GetName()) != 0 || std::strcmp(value, GetValue()) != 0;
    // differs is computed first, because after the base Set, GetName and GetValue return the new
    // text.
    CoreStashery::UserObject::Set(name, value);   // throws before anything changed
    if (differs) m_changed = true;
    StoreDescription(description);
}

void UserObjectFolder::SetDescription(const char* text) { StoreDescription(text); }

bool UserObjectFolder::IsModified() const {
    if (m_changed) return true;
    for (int i = 0; i < GetSubfoldersCount(); ++i)
        if (From(GetSubfolder(i))->IsModified()) return true;
    for (int i = 0; i < GetStasheryCount(); ++i)
        if (UserObject::From(GetUserObject(i))->IsChanged()) return true;
    return false;
}

void UserObjectFolder::ClearChangedMarks() {
    m_changed = false;
    for (int i = 0; i < GetSubfoldersCount(); ++i) From(GetSubfolder(i))->ClearChangedMarks();
}
