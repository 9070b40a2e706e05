#include "ObjectTreeFile.h"

#include "AnsiText.h"
#include "FileBytes.h"
#include "LoaderMessages.h"
#include "ModuleFolder.h"
#include "ReplaceFile.h"
#include "SaveLock.h"
#include "UserObjectMerge.h"
#include "UserObjectNodes.h"
#include "XmlDom.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The file's bytes as UTF-16 little-endian code units; an odd last byte is dropped.
std::u16string BytesToWide(const std::string& bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

std::string WideToBytes(const std::u16string& text) {
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

Error XmlComponentError(const ZelXml::XmlError& failure, const std::string& path) {
    std::string text = std::string(kTextXmlComponent) + " " + failure.what();
    return Error(text.c_str(), path.c_str());
}

std::unique_ptr<UserObjectFolder> ParseTree(const std::string& bytes, std::vector<Error>& refused) {
    ZelXml::DOMDocument document;
    document.loadXML(BytesToWide(bytes));
    ZelXml::XMLDOMElement rootElement = document.documentElement();
    if (!rootElement) throw DamagedUserObjectFile{kTextNotXml};
    std::unique_ptr<UserObjectFolder> tree(new UserObjectFolder);
    tree->Load(rootElement, refused);
    return tree;
}

// The tree of a file's bytes; an empty tree for no bytes, none for a damaged file.
std::unique_ptr<UserObjectFolder> TreeOfBytes(const std::string& bytes) {
    if (bytes.empty()) return std::unique_ptr<UserObjectFolder>(new UserObjectFolder);
    std::vector<Error> refused;
    try {
        return ParseTree(bytes, refused);
    } catch (const DamagedUserObjectFile&) {
    } catch (const ZelXml::XmlError&) {
    }
    return nullptr;
}

// What another copy of the program wrote to the file since this tree was
// last read or written is merged into the tree first. True when the file
// holds a tree (its bytes in bytes): only such a file is backed up.
bool MergeFileChanges(UserObjectFolder& tree, const std::filesystem::path& path, const ConflictQuestion& keepOurs,
                      std::string& bytes) {
    if (ReadFileBytes(path, bytes) != ReadResult::Read || bytes.empty()) return false;
    const bool same = bytes == tree.m_syncedFile;
    if (same && tree.m_syncedFileGood) return true;
    const std::unique_ptr<UserObjectFolder> theirs = same ? nullptr : TreeOfBytes(bytes);
    if (theirs == nullptr) {
        // A damaged file is kept aside before the save replaces it: once (a
        // copy kept at the load is found again), also where it was damaged
        // since this copy read it (by a hand or another program).
        if (KeepDamagedBytes(path, bytes).empty())
            throw Error(kMsgCannotOpenFile, PathToAnsi(DamagedCopyPath(path)).c_str());
        return false;
    }
    std::unique_ptr<UserObjectFolder> synced = TreeOfBytes(tree.m_syncedFile);
    if (synced == nullptr) synced.reset(new UserObjectFolder);
    MergeObjectTrees(tree, *synced, *theirs, keepOurs);
    return true;
}

}  // namespace

void LoadObjectTreeFromFile(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const std::filesystem::path& path,
                            const RefusedObjectHandler& onRefused) {
    UserObjectFolder* empty = new UserObjectFolder;
    root = empty;
    std::string bytes;
    switch (ReadFileBytes(path, bytes)) {
    case ReadResult::Missing:
        empty->SetDescription("Root");
        return;
    case ReadResult::Failed:
        throw Error(kMsgCannotReadFile, PathToAnsi(path).c_str());
    case ReadResult::Read:
        break;
    }
    empty->m_syncedFile = bytes;
    std::vector<Error> refused;
    std::unique_ptr<UserObjectFolder> tree;
    try {
        tree = ParseTree(bytes, refused);
    } catch (const DamagedUserObjectFile& damage) {
        throw Error(damage.what, PathToAnsi(path).c_str());
    } catch (const ZelXml::XmlError& failure) {
        throw XmlComponentError(failure, PathToAnsi(path));
    }
    tree->m_syncedFile = bytes;
    tree->m_syncedFileGood = true;
    NumberSyncedFolders(*tree);
    root = tree.release();
    if (onRefused)
        for (const Error& refusal : refused) onRefused(Error(static_cast<const char*>(refusal), PathToAnsi(path).c_str()));
}

void LoadObjectTree(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const char* fileName,
                    const RefusedObjectHandler& onRefused) {
    std::filesystem::path path;
    try {
        path = GetModuleFolderPath(fileName);
    } catch (...) {
        root = new UserObjectFolder;
        throw;
    }
    LoadObjectTreeFromFile(root, path, onRefused);
}

bool SaveObjectTreeToFile(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const std::filesystem::path& path,
                          const ConflictQuestion& keepOurs, SaveMerge merge) {
    if (!root) return false;
    UserObjectFolder* tree = UserObjectFolder::From(root.Get());
    if (!tree->IsModified()) return false;
    const SaveLock lock(path);
    if (merge == SaveMerge::kUnlessChangedThere) {
        std::string bytes;
        const ReadResult read = ReadFileBytes(path, bytes);
        const bool unchanged = read == ReadResult::Missing ? tree->m_syncedFile.empty()
                                                           : read == ReadResult::Read && bytes == tree->m_syncedFile;
        if (!unchanged) return false;
    }
    std::u16string text;
    std::string previous;
    bool previousGood = false;
    try {
        previousGood = MergeFileChanges(*tree, path, keepOurs, previous);
        ZelXml::DOMDocument document;
        ZelXml::XMLDOMElement rootElement = document.createElement(u"Folder");
        document.appendChild(rootElement);
        tree->Save(document, rootElement);
        text = document.xml();
    } catch (const ZelXml::XmlError& failure) {
        throw XmlComponentError(failure, PathToAnsi(path));
    }
    const std::string bytes = WideToBytes(text);
    // The file replaced stays as the backup when it was good (and not the same).
    if (previousGood && previous != bytes) KeepBackup(path, previous);
    if (!WriteFileAtomically(path, bytes)) throw Error(kMsgCannotOpenFile, PathToAnsi(path).c_str());
    tree->m_syncedFile = bytes;
    tree->m_syncedFileGood = true;
    NumberSyncedFolders(*tree);
    tree->ClearChangedMarks();
    return true;
}

bool SaveObjectTree(CoreStashery::AutoPtr<CoreStashery::Folder>& root, const char* fileName,
                    const ConflictQuestion& keepOurs, SaveMerge merge) {
    if (!root || !UserObjectFolder::From(root.Get())->IsModified()) return false;
    return SaveObjectTreeToFile(root, GetModuleFolderPath(fileName), keepOurs, merge);
}
