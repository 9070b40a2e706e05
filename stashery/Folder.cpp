/*
 * Keeps trees of folders holding user objects, each child linking back to its parent so moves,
 * unlinks and ancestry checks can walk upward. Adding or inserting hands ownership to the folder's
 * lists, and the destructor frees the whole subtree; unlinking leaves freeing to the caller.
 * Lookups share one depth-first search with a match rule: constants by whole name, functions and
 * name clashes by the identifier before the bracket of a prototype.
 */
#include "Folder.h"

#include "Errors.h"
#include "NameCompare.h"

#include <cstring>

namespace CoreStashery {

// Each root is deleted at program end, taking its whole tree with it through the Folder
// destructor.
AutoPtr<Folder> Folder::m_pConstRoot;
AutoPtr<Folder> Folder::m_pFunctRoot;

namespace {

const char* SkipBlanks(const char* p) noexcept {
    while (*p == ' ') ++p;
    return p;
}

// Whether stored begins with the first n bytes of name and then ends or,
// when allowEnd is false or true, continues with optional blanks and "(".
bool MatchesIdentifier(const char* stored, const char* name, std::size_t n, bool allowEnd) noexcept {
    // The length test keeps the prefix compare within stored. With name "area" and n 4, "Area (r)"
    // leaves " (r)", which passes after the blanks; "areas(r)" leaves "s(r)" and fails; "area"
    // alone passes only when allowEnd is true.
    if (std::strlen(stored) < n || !PrefixEqualNoCase(stored, name, n)) return false;
    const char* rest = stored + n;
    if (*rest == '\0') return allowEnd;
    return *SkipBlanks(rest) == '(';
}

// Depth-first: own objects from last to first, then subfolders from last to first.
template <class Match>
const UserObject* Search(const Folder& folder, const Match& match) {
    // Scanning from the last index makes the match nearest the end of a list win.
    for (int i = folder.GetStasheryCount() - 1; i >= 0; --i) {
        const UserObject* object = folder.GetUserObject(i);
        if (match(*object)) return object;
    }
    for (int i = folder.GetSubfoldersCount() - 1; i >= 0; --i)
        if (const UserObject* hit = Search(*folder.GetSubfolder(i), match)) return hit;
    return nullptr;
}

}  // namespace

Folder::Folder() noexcept : m_pParent(nullptr) {}

Folder::~Folder() {
    m_objects.DeleteAll();
    m_subfolders.DeleteAll();
}

void Folder::AddSubfolder(Folder* folder) {
    // The parent link is set after Add, so a failed growth leaves the child unlinked and still the
    // caller's.
    m_subfolders.Add(folder);
    folder->m_pParent = this;
}

void Folder::AddUserObject(UserObject* object) {
    m_objects.Add(object);
    object->m_pParent = this;
}

void Folder::InsertSubfolder(Folder* folder, const void* after) {
    // Insert throws when after is not found, before the parent link changes.
    m_subfolders.Insert(folder, after);
    folder->m_pParent = this;
}

void Folder::InsertUserObject(UserObject* object, const void* after) {
    m_objects.Insert(object, after);
    object->m_pParent = this;
}

void Folder::DeleteSubfolder(Folder* folder) noexcept { m_subfolders.Delete(folder); }

void Folder::DeleteUserObject(UserObject* object) noexcept { m_objects.Delete(object); }

void Folder::Delete() noexcept {
    if (m_pParent != nullptr) m_pParent->m_subfolders.Delete(this);
}

bool Folder::Contains(const Folder* folder) const noexcept {
    for (; folder != nullptr; folder = folder->m_pParent)
        if (folder == this) return true;
    return false;
}

void Folder::Move(Folder* newParent, const void* after) {
    // A root has no place to move from, and a folder moved into its own
    // subtree would form a cycle cut off from the tree.
    if (m_pParent == nullptr || newParent == nullptr || Contains(newParent)) throw Error();
    if (newParent == m_pParent) {
        newParent->m_subfolders.Move(this, after);
        return;
    }
    // The target position is checked before unlinking, so a bad after leaves the folder where it
    // was.
    if (newParent->m_subfolders.GetPosAfter(after) < 0) throw Error();
    Delete();
    m_pParent = newParent;
    newParent->m_subfolders.Insert(this, after);
}

void Folder::Move(const UserObject* object, const void* after) { m_objects.Move(object, after); }

const char* Folder::GetConstant(const char* name) const {
    const UserObject* hit =
        Search(*this, [name](const UserObject& o) { return EqualNoCase(o.GetName(), name); });
    return hit != nullptr ? hit->GetValue() : nullptr;
}

const UserObject* Folder::GetFunction(const char* name) const {
    const std::size_t n = std::strlen(name);
    return Search(*this, [name, n](const UserObject& o) {
        return MatchesIdentifier(o.GetName(), name, n, false);
    });
}

bool Folder::NameIsUsed(const char* name, const UserObject* except) const {
    const char* bracket = std::strchr(name, '(');
    // Only the part before a bracket is compared: "f(x)" gives n 1, and allowEnd lets a constant
    // named "F" count as a clash too.
    const std::size_t n = bracket != nullptr ? static_cast<std::size_t>(bracket - name) : std::strlen(name);
    return Search(*this, [name, n, except](const UserObject& o) {
               return &o != except && MatchesIdentifier(o.GetName(), name, n, true);
           }) != nullptr;
}

}  // namespace CoreStashery
