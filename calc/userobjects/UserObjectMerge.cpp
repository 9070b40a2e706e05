#include "UserObjectMerge.h"

#include "UserObjectNodes.h"

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// An object and the descriptions of the folders from the root down to it.
template <class Object>
struct Placed {
    Object* object = nullptr;
    std::vector<std::string> path;
};

// The name an object is matched by: without case, a function's before "(".
std::string MatchKey(const char* name) {
    std::string key;
    for (const char* c = name; *c != '\0' && *c != '(' && *c != ' ' && *c != '\t'; ++c)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return key;
}

template <class Folder, class Object>
void Collect(Folder& folder, std::vector<std::string>& path, std::map<std::string, Placed<Object>>& found) {
    for (int i = 0; i < folder.GetStasheryCount(); ++i) {
        Object* object = UserObject::From(folder.GetUserObject(i));
        found.emplace(MatchKey(object->GetName()), Placed<Object>{object, path});   // the first of a name counts
    }
    for (int i = 0; i < folder.GetSubfoldersCount(); ++i) {
        auto* sub = UserObjectFolder::From(folder.GetSubfolder(i));
        path.push_back(sub->GetDescription());
        Collect(*sub, path, found);
        path.pop_back();
    }
}

template <class Folder, class Object>
std::map<std::string, Placed<Object>> Objects(Folder& root) {
    std::map<std::string, Placed<Object>> found;
    std::vector<std::string> path;
    Collect(root, path, found);
    return found;
}

bool Same(const UserObject& a, const UserObject& b) {
    return std::strcmp(a.GetName(), b.GetName()) == 0 && std::strcmp(a.GetValue(), b.GetValue()) == 0 &&
           a.GetDescription() == b.GetDescription() && a.IsHidden() == b.IsHidden();
}

// The folder of path below root, made (and marked changed) where missing.
UserObjectFolder& FolderOf(UserObjectFolder& root, const std::vector<std::string>& path) {
    UserObjectFolder* folder = &root;
    for (const std::string& description : path) {
        UserObjectFolder* next = nullptr;
        for (int i = 0; i < folder->GetSubfoldersCount() && next == nullptr; ++i) {
            auto* sub = UserObjectFolder::From(folder->GetSubfolder(i));
            if (sub->GetDescription() == description) next = sub;
        }
        if (next == nullptr) {
            next = new UserObjectFolder;
            next->SetDescription(description.c_str());
            folder->AddSubfolder(next);
            folder->MarkChanged();
        }
        folder = next;
    }
    return *folder;
}

void Take(UserObject& ours, const UserObject& theirs) {
    ours.Set(theirs.GetName(), theirs.GetDescription().c_str(), theirs.GetValue());
    ours.SetHidden(theirs.IsHidden());
}

void Add(UserObjectFolder& root, const Placed<const UserObject>& theirs) {
    auto* object = new UserObject;
    Take(*object, *theirs.object);
    FolderOf(root, theirs.path).AddUserObject(object);
}

void Remove(UserObjectFolder& root, UserObject* object) {
    object->Delete();
    delete object;
    root.MarkChanged();
}

}  // namespace

bool MergeObjectTrees(UserObjectFolder& ours, const UserObjectFolder& synced, const UserObjectFolder& theirs,
                      const ConflictQuestion& keepOurs) {
    auto mine = Objects<UserObjectFolder, UserObject>(ours);
    const auto before = Objects<const UserObjectFolder, const UserObject>(synced);
    const auto file = Objects<const UserObjectFolder, const UserObject>(theirs);
    auto ask = [&](ObjectConflict::Kind kind, const char* name) { return !keepOurs || keepOurs(ObjectConflict{kind, name}); };

    std::set<std::string> keys;
    for (const auto& entry : before) keys.insert(entry.first);
    for (const auto& entry : file) keys.insert(entry.first);
    bool changed = false;
    for (const std::string& key : keys) {
        const auto b = before.find(key), t = file.find(key);
        const auto o = mine.find(key);
        const bool inBase = b != before.end(), inFile = t != file.end(), inOurs = o != mine.end();
        const bool theyChanged = inFile && (!inBase || !Same(*t->second.object, *b->second.object));
        const bool weChanged = inOurs && (!inBase || !Same(*o->second.object, *b->second.object));
        if (inFile && inOurs) {
            if (!theyChanged || Same(*o->second.object, *t->second.object)) continue;
            if (weChanged && ask(ObjectConflict::kChangedInBoth, o->second.object->GetName())) continue;
            Take(*o->second.object, *t->second.object);
            changed = true;
        } else if (inFile) {
            // Added there, or deleted here (kept deleted unless changed there too).
            if (inBase && (!theyChanged || ask(ObjectConflict::kDeletedHereChangedThere, t->second.object->GetName())))
                continue;
            Add(ours, t->second);
            changed = true;
        } else if (inBase && inOurs) {
            // Deleted there: here too, unless changed here.
            if (weChanged && ask(ObjectConflict::kChangedHereDeletedThere, o->second.object->GetName())) continue;
            Remove(ours, o->second.object);
            changed = true;
        }
    }
    return changed;
}
