// The program's nodes of the two user-object trees: the store's folder and
// object with a description, a hidden flag and a changed mark. Every node of
// CoreStashery::Folder::m_pConstRoot and m_pFunctRoot is one of these.
#pragma once

#include "Errors.h"
#include "Folder.h"

#include <string>
#include <vector>

namespace ZelXml {
class DOMDocument;
class XMLDOMElement;
}

class UserObjectBase {
public:
    virtual ~UserObjectBase() = default;
    virtual bool IsFolder() const = 0;
    virtual bool IsHidden() const { return m_hidden; }

    const std::string& GetDescription() const { return m_description; }
    bool IsChanged() const { return m_changed; }
    void MarkChanged() { m_changed = true; }
    void SetHidden(bool hidden);

protected:
    // A description counts as changed unless both the stored and the new one are empty.
    void StoreDescription(const char* text);
    void ReadCommonAttributes(const ZelXml::XMLDOMElement& element);
    void WriteCommonAttributes(ZelXml::XMLDOMElement& element) const;

    std::string m_description;
    bool m_hidden = false;
    bool m_changed = false;
};

class UserObject : public UserObjectBase, public CoreStashery::UserObject {
public:
    bool IsFolder() const override { return false; }

    // Marks the object changed when name or value differ or the description
    // counts as changed. Throws the store's Error (and changes nothing) when
    // the name or the value does not fit.
    void Set(const char* name, const char* description, const char* value);

    // Throws the store's Error when the name or the value does not fit, and
    // DamagedUserObjectFile when "Hidden" is not a number.
    void Load(const ZelXml::XMLDOMElement& element);
    void Save(ZelXml::XMLDOMElement& element) const;

    static UserObject* From(CoreStashery::UserObject* object) { return static_cast<UserObject*>(object); }
    static const UserObject* From(const CoreStashery::UserObject* object) { return static_cast<const UserObject*>(object); }
};

class UserObjectFolder : public UserObjectBase, public CoreStashery::Folder {
public:
    bool IsFolder() const override { return true; }
    // Its own mark, a subfolder's IsModified or an object's mark.
    virtual bool IsModified() const;

    void SetDescription(const char* text);

    // Objects whose name or value the store cannot hold are left out; their
    // errors are appended to refused. Throws DamagedUserObjectFile.
    void Load(const ZelXml::XMLDOMElement& element, std::vector<Error>& refused);
    // Writes the folder into element, its subfolders before its objects; the
    // changed marks stay (see ClearChangedMarks).
    void Save(ZelXml::DOMDocument& document, ZelXml::XMLDOMElement& element) const;
    // Clears the marks of this folder and its subfolders (objects keep theirs),
    // once the tree has been written.
    void ClearChangedMarks();

    // A root's file as this program last read or wrote it (empty: none), so
    // that a save sees what another copy of the program wrote since.
    std::string m_syncedFile;
    // Whether m_syncedFile read as a tree (a damaged file is never backed up).
    bool m_syncedFileGood = false;
    // This folder's place in the preorder of that file's folders (-1: made since).
    int m_syncedId = -1;

    static UserObjectFolder* From(CoreStashery::Folder* folder) { return static_cast<UserObjectFolder*>(folder); }
    static const UserObjectFolder* From(const CoreStashery::Folder* folder) { return static_cast<const UserObjectFolder*>(folder); }
};

// A file whose content is not a user-object tree; what says the reason.
struct DamagedUserObjectFile {
    const char* what;
};
