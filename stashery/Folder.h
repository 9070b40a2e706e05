// A folder of user-defined objects; the two trees hang from m_pConstRoot and m_pFunctRoot.
#pragma once

#include "AutoPtr.h"
#include "List.h"
#include "StasheryApi.h"
#include "UserObject.h"

namespace CoreStashery {

class STASHERY_API Folder {
public:
    Folder() noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    // Deletes the objects, then the subfolders, each list from last to first.
    virtual ~Folder();

    Folder* GetParent() const noexcept { return m_pParent; }
    int GetSubfoldersCount() const noexcept { return m_subfolders.GetSize(); }
    int GetStasheryCount() const noexcept { return m_objects.GetSize(); }
    Folder* GetSubfolder(int i) noexcept { return m_subfolders[i]; }
    const Folder* GetSubfolder(int i) const noexcept { return m_subfolders[i]; }
    UserObject* GetUserObject(int i) noexcept { return m_objects[i]; }
    const UserObject* GetUserObject(int i) const noexcept { return m_objects[i]; }

    // The folder owns what is added or inserted.
    void AddSubfolder(Folder* folder);
    void AddUserObject(UserObject* object);
    void InsertSubfolder(Folder* folder, const void* after);
    void InsertUserObject(UserObject* object, const void* after);
    // Unlink without freeing; a child that is not there is ignored.
    void DeleteSubfolder(Folder* folder) noexcept;
    void DeleteUserObject(UserObject* object) noexcept;
    void Delete() noexcept;

    // Moves this folder behind after in newParent's subfolders. Throws Error
    // when newParent is this folder or lies in its subtree, or for a root.
    void Move(Folder* newParent, const void* after);
    // Reorders one of this folder's objects.
    void Move(const UserObject* object, const void* after);

    // Value text of the first constant named name (case-insensitive); null if none.
    const char* GetConstant(const char* name) const;
    // First function whose prototype is name followed by optional blanks and "(".
    const UserObject* GetFunction(const char* name) const;
    // Whether an object other than except bears the identifier part of name.
    bool NameIsUsed(const char* name, const UserObject* except) const;

    // Whether folder is this one or lies below it.
    bool Contains(const Folder* folder) const noexcept;

    static AutoPtr<Folder> m_pConstRoot;
    static AutoPtr<Folder> m_pFunctRoot;

private:
    friend class UserObject;

    Folder* m_pParent;
    List<Folder> m_subfolders;
    List<UserObject> m_objects;
};

}  // namespace CoreStashery
