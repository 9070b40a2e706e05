/*
 * Merges into our user-object folder tree what another copy changed between the synced tree (the
 * file as last read or written) and their tree (the file now). Folders turns the synced and their
 * trees into preorder lists, and MatchFolders pairs each of their folders with a synced one. Our
 * folders are found through the m_syncedId numbers that NumberSyncedFolders gave them.
 * TreeMerge::Run then works in a fixed order: folder renames and hides, folders new there, folder
 * moves, objects (added, changed, deleted or moved, asking the ConflictQuestion on conflicts), and
 * last the removal of folders deleted there. m_theirsInOurs records which of our folders stands
 * for each of theirs, so Resolve makes any folder only once.
 */
#include "UserObjectMerge.h"

#include "UserObjectNodes.h"

#include <cctype>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace {

// The name an object is matched by: without case, a function's before "(".
std::string MatchKey(const char* name) {
    // The key stops at "(", a space or a tab and is lowercased: "Sq(x)" gives "sq" and "Area x"
    // gives "area", so names differing only in case or argument text share one key.
    std::string key;
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (const char* c = name; *c != '\0' && *c != '(' && *c != ' ' && *c != '\t'; ++c)
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return key;
}

// The folders of a tree in preorder (the root first, each folder's
// subfolders in store order), each with the index of its parent.
template <class Folder>
struct FolderEntry {
    Folder* node;
    int parent;   // -1 for the root
};

// The index is taken before the push, so every subfolder records this entry as its parent.
// Example: a root with subfolders A and B, where A holds C, gives root 0 (-1), A 1 (0), C 2 (1), B
// 3 (0); children always come after their parent.
template <class Folder>
void CollectFolders(Folder& folder, int parent, std::vector<FolderEntry<Folder>>& found) {
    const int index = static_cast<int>(found.size());
    found.push_back({&folder, parent});
    for (int i = 0; i < folder.GetSubfoldersCount(); ++i)
        CollectFolders(*UserObjectFolder::From(folder.GetSubfolder(i)), index, found);
}

// The root is always index 0 with parent -1, which MatchFolders and TreeMerge rely on.
template <class Folder>
std::vector<FolderEntry<Folder>> Folders(Folder& root) {
    std::vector<FolderEntry<Folder>> found;
    CollectFolders(root, -1, found);
    return found;
}

using ConstFolders = std::vector<FolderEntry<const UserObjectFolder>>;

// An object and the index of its folder in its tree's Folders.
template <class Object>
struct Placed {
    Object* object = nullptr;
    int folder = 0;
};

// Maps each match key to its object and folder index. emplace keeps the first object met in
// preorder, so a later object with the same key stays out of the map and out of the merge.
template <class Folder, class Object>
std::map<std::string, Placed<Object>> Objects(const std::vector<FolderEntry<Folder>>& folders) {
    std::map<std::string, Placed<Object>> found;
    for (std::size_t f = 0; f < folders.size(); ++f)
        for (int i = 0; i < folders[f].node->GetStasheryCount(); ++i) {
            Object* object = UserObject::From(folders[f].node->GetUserObject(i));
            found.emplace(MatchKey(object->GetName()), Placed<Object>{object, static_cast<int>(f)});   // the first counts
        }
    return found;
}

// The descriptions from the top-level ancestor down to the folder itself. The loop stops at index
// 0, so the root gives an empty path and C in the example above gives {A, C}.
std::vector<std::string> PathOf(const ConstFolders& folders, int index) {
    std::vector<std::string> path;
    for (int i = index; i > 0; i = folders[i].parent) path.insert(path.begin(), folders[i].node->GetDescription());
    return path;
}

// Only the folder's own objects count, not those of its subfolders.
std::set<std::string> KeysIn(const UserObjectFolder& folder) {
    std::set<std::string> keys;
    for (int i = 0; i < folder.GetStasheryCount(); ++i) keys.insert(MatchKey(folder.GetUserObject(i)->GetName()));
    return keys;
}

// For each folder of theirs the folder of base it is (-1: new there).
// Folders have no names of their own: first the same path of descriptions,
// then (deepest first) the most objects and matched subfolders in common,
// then the one folder left on each side under the same parent (a renamed
// empty folder).
std::vector<int> MatchFolders(const ConstFolders& base, const ConstFolders& theirs) {
    std::vector<int> match(theirs.size(), -1);
    std::vector<bool> used(base.size(), false);
    match[0] = 0;
    used[0] = true;
    // A deque per path pairs sibling folders that share a description in preorder. Example: base
    // has two "Misc" folders at 1 and 2; their first "Misc" takes 1, the second takes 2, and a
    // third stays unmatched for the later passes.
    std::map<std::vector<std::string>, std::deque<int>> basePaths;
    for (std::size_t b = 1; b < base.size(); ++b) basePaths[PathOf(base, static_cast<int>(b))].push_back(static_cast<int>(b));
    for (std::size_t t = 1; t < theirs.size(); ++t) {
        // An unknown path adds an empty deque here, which the check below skips.
        std::deque<int>& same = basePaths[PathOf(theirs, static_cast<int>(t))];
        if (same.empty()) continue;
        match[t] = same.front();
        used[same.front()] = true;
        same.pop_front();
    }

    // Walks backwards, so every subfolder of t (all later in preorder) is settled before t is
    // scored and can add to its score.
    for (std::size_t t = theirs.size(); t-- > 1;) {
        if (match[t] != -1) continue;
        const std::set<std::string> keys = KeysIn(*theirs[t].node);
        int best = -1, bestScore = 0;
        for (std::size_t b = 1; b < base.size(); ++b) {
            if (used[b]) continue;
            int score = 0;
            // The score is the object keys both folders hold, plus t's matched subfolders whose
            // base match sits under b. Example: their keys {a,b,c}, base keys {a,b,x} and one such
            // subfolder give 2+1=3.
            for (const std::string& key : KeysIn(*base[b].node)) score += static_cast<int>(keys.count(key));
            for (std::size_t c = t + 1; c < theirs.size(); ++c)
                if (theirs[c].parent == static_cast<int>(t) && match[c] != -1 && base[match[c]].parent == static_cast<int>(b))
                    ++score;
            // Strictly greater, so a tie keeps the lower base index, and a score of 0 never makes
            // a match.
            if (score > bestScore) best = static_cast<int>(b), bestScore = score;
        }
        if (best != -1) {
            match[t] = best;
            used[best] = true;
        }
    }

    // Only for a folder whose parent is matched. theirsLeft counts t itself, so the pair is made
    // only when t is its parent's sole unmatched subfolder and exactly one unused base folder sits
    // under the matched parent.
    for (std::size_t t = 1; t < theirs.size(); ++t) {
        const int parent = match[theirs[t].parent];
        if (match[t] != -1 || parent == -1) continue;
        int theirsLeft = 0, baseLeft = 0, only = -1;
        for (std::size_t s = 1; s < theirs.size(); ++s)
            if (theirs[s].parent == theirs[t].parent && match[s] == -1) ++theirsLeft;
        for (std::size_t b = 1; b < base.size(); ++b)
            if (!used[b] && base[b].parent == parent) ++baseLeft, only = static_cast<int>(b);
        if (theirsLeft == 1 && baseLeft == 1) {
            match[t] = only;
            used[only] = true;
        }
    }
    return match;
}

// Compares the full name with case, so a rename that keeps the match key (for example a change of
// case) still counts as a change.
bool Same(const UserObject& a, const UserObject& b) {
    return std::strcmp(a.GetName(), b.GetName()) == 0 && std::strcmp(a.GetValue(), b.GetValue()) == 0 &&
           a.GetDescription() == b.GetDescription() && a.IsHidden() == b.IsHidden();
}

void Take(UserObject& ours, const UserObject& theirs) {
    ours.Set(theirs.GetName(), theirs.GetDescription().c_str(), theirs.GetValue());
    ours.SetHidden(theirs.IsHidden());
}

// True when folder is ancestor or lies anywhere below it. The parent chain ends at nullptr above
// the root.
bool Within(const CoreStashery::Folder* folder, const CoreStashery::Folder* ancestor) {
    for (; folder != nullptr; folder = folder->GetParent())
        if (folder == ancestor) return true;
    return false;
}

// One merge of theirs into ours over synced.
class TreeMerge {
public:
    // The initializers read m_base and m_theirs, so those members must stay declared before
    // m_theirsToBase and the vectors sized from them.
    TreeMerge(UserObjectFolder& ours, const UserObjectFolder& synced, const UserObjectFolder& theirs,
              const ConflictQuestion& keepOurs)
        : m_ours(ours), m_base(Folders(synced)), m_theirs(Folders(theirs)), m_keepOurs(keepOurs),
          m_theirsToBase(MatchFolders(m_base, m_theirs)), m_baseToTheirs(m_base.size(), -1),
          m_oursById(m_base.size(), nullptr), m_theirsInOurs(m_theirs.size(), nullptr) {
        // MatchFolders gives each base folder at most one of theirs (through used), so this
        // inverse is well defined.
        for (std::size_t t = 0; t < m_theirs.size(); ++t)
            if (m_theirsToBase[t] != -1) m_baseToTheirs[m_theirsToBase[t]] = static_cast<int>(t);
        // Our root always gets id 0. A folder made since the sync (-1) or with an id outside
        // synced's folder count is left out, and where two of ours share an id, the first in
        // preorder wins.
        for (const FolderEntry<UserObjectFolder>& entry : Folders(ours)) {
            const int id = entry.parent == -1 ? 0 : entry.node->m_syncedId;
            if (id >= 0 && id < static_cast<int>(m_base.size()) && m_oursById[id] == nullptr) m_oursById[id] = entry.node;
        }
    }

    // The order matters: new folders exist before moves need them as targets, objects move after
    // the folders do, and folders are removed last so that those emptied by object removal can go.
    bool Run() {
        MergeFolderAttributes();
        for (std::size_t t = 1; t < m_theirs.size(); ++t)
            if (m_theirsToBase[t] == -1) Resolve(static_cast<int>(t));   // new there
        MergeFolderMoves();
        MergeObjects();
        RemoveFoldersDeletedThere();
        return m_changed;
    }

private:
    // The synced id of a folder of ours (-1: new here).
    int IdOf(const CoreStashery::Folder* folder) const {
        // Null (the parent of the root) and folders absent from m_oursById give -1.
        if (folder == nullptr) return -1;
        for (std::size_t b = 0; b < m_oursById.size(); ++b)
            if (m_oursById[b] == folder) return static_cast<int>(b);
        return -1;
    }

    // The folder of ours that is their folder t: the same one, one both
    // copies added alike, or one made now (in the place it has there).
    UserObjectFolder* Resolve(int t) {
        // The cache makes each of their folders resolve to one folder of ours, so a new folder is
        // made only once.
        if (m_theirsInOurs[t] != nullptr) return m_theirsInOurs[t];
        const int b = m_theirsToBase[t];
        UserObjectFolder* found = b != -1 ? m_oursById[b] : nullptr;
        if (found == nullptr) {
            const UserObjectFolder& theirs = *m_theirs[t].node;
            // The recursion ends at the root: m_theirsToBase[0] is 0 and m_oursById[0] is always
            // our root.
            UserObjectFolder* parent = Resolve(m_theirs[t].parent);
            // Reuses a subfolder that is new here with the same description. Two new folders there
            // with one description under one parent therefore both land in the same folder here.
            for (int i = 0; i < parent->GetSubfoldersCount() && found == nullptr; ++i) {
                auto* sub = UserObjectFolder::From(parent->GetSubfolder(i));
                if (IdOf(sub) == -1 && sub->GetDescription() == theirs.GetDescription()) found = sub;
            }
            if (found == nullptr) {
                // A made folder keeps m_syncedId -1. Its parent is marked so the tree shows as
                // modified when saved.
                found = new UserObjectFolder;
                found->SetDescription(theirs.GetDescription().c_str());
                found->SetHidden(theirs.IsHidden());
                parent->AddSubfolder(found);
                parent->MarkChanged();
                m_changed = true;
            }
        }
        m_theirsInOurs[t] = found;
        return found;
    }

    // A folder renamed or hidden there (and not here) takes that.
    void MergeFolderAttributes() {
        // Takes their change only when ours still has the base value. Example: base "Old", theirs
        // "New" and ours "Old" give "New", but ours "Mine" stays. The setters mark the folder
        // changed themselves.
        for (std::size_t b = 0; b < m_base.size(); ++b) {
            UserObjectFolder* ours = m_oursById[b];
            if (ours == nullptr || m_baseToTheirs[b] == -1) continue;
            const UserObjectFolder &base = *m_base[b].node, &theirs = *m_theirs[m_baseToTheirs[b]].node;
            if (theirs.GetDescription() != base.GetDescription() && ours->GetDescription() == base.GetDescription()) {
                ours->SetDescription(theirs.GetDescription().c_str());
                m_changed = true;
            }
            if (theirs.IsHidden() != base.IsHidden() && ours->IsHidden() == base.IsHidden()) {
                ours->SetHidden(theirs.IsHidden());
                m_changed = true;
            }
        }
    }

    // A folder moved there (and not here) moves here too.
    void MergeFolderMoves() {
        // Starts at 1 because the root never moves.
        for (std::size_t b = 1; b < m_base.size(); ++b) {
            UserObjectFolder* ours = m_oursById[b];
            const int t = m_baseToTheirs[b];
            if (ours == nullptr || t == -1) continue;
            const int baseParent = m_base[b].parent;
            // Skips when ours was moved here (our parent is not the base parent) or when theirs
            // was not moved. A parent that is new there has match -1, which never equals a base
            // parent, so it counts as a move.
            if (IdOf(ours->GetParent()) != baseParent || m_theirsToBase[m_theirs[t].parent] == baseParent) continue;
            UserObjectFolder* target = Resolve(m_theirs[t].parent);
            // Moving into itself or its own subtree would make a cycle, so that move is skipped.
            if (target == ours->GetParent() || Within(target, ours)) continue;
            // The old parent is marked before Move, because afterwards GetParent returns the
            // target.
            UserObjectFolder::From(ours->GetParent())->MarkChanged();
            ours->Move(target, CoreStashery::pEnd);
            target->MarkChanged();
            m_changed = true;
        }
    }

    // True means keep ours. With no function set, ours is always kept.
    bool Ask(ObjectConflict::Kind kind, const char* name) {
        return !m_keepOurs || m_keepOurs(ObjectConflict{kind, name});
    }

    void Add(const Placed<const UserObject>& theirs) {
        auto* object = new UserObject;
        Take(*object, *theirs.object);
        UserObjectFolder* folder = Resolve(theirs.folder);
        folder->AddUserObject(object);
        folder->MarkChanged();
        m_changed = true;
    }

    // The parent is marked before Delete detaches the object and delete frees it.
    void Remove(UserObject* object) {
        UserObjectFolder::From(object->GetParent())->MarkChanged();
        object->Delete();
        delete object;
        m_ours.MarkChanged();
        m_changed = true;
    }

    // An object moved there (and not here) moves here too.
    void Follow(UserObject& ours, const Placed<const UserObject>& base, const Placed<const UserObject>& theirs) {
        if (m_theirsToBase[theirs.folder] == base.folder || IdOf(ours.GetParent()) != base.folder) return;
        UserObjectFolder* target = Resolve(theirs.folder);
        if (target == ours.GetParent()) return;
        UserObjectFolder::From(ours.GetParent())->MarkChanged();
        ours.Move(target, CoreStashery::pEnd);
        target->MarkChanged();
        m_changed = true;
    }

    void MergeObjects() {
        // Built after the folder passes, so it sees folders made or moved. Keys come from base and
        // theirs only, so an object added only here is never touched.
        auto mine = Objects<UserObjectFolder, UserObject>(Folders(m_ours));
        const auto before = Objects<const UserObjectFolder, const UserObject>(m_base);
        const auto file = Objects<const UserObjectFolder, const UserObject>(m_theirs);
        std::set<std::string> keys;
        for (const auto& entry : before) keys.insert(entry.first);
        for (const auto& entry : file) keys.insert(entry.first);
        for (const std::string& key : keys) {
            const auto b = before.find(key), t = file.find(key);
            const auto o = mine.find(key);
            const bool inBase = b != before.end(), inFile = t != file.end(), inOurs = o != mine.end();
            const bool theyChanged = inFile && (!inBase || !Same(*t->second.object, *b->second.object));
            const bool weChanged = inOurs && (!inBase || !Same(*o->second.object, *b->second.object));
            if (inFile && inOurs) {
                UserObject& ours = *o->second.object;
                if (inBase) Follow(ours, b->second, t->second);
                // Nothing to do when they did not change it or ours already equals theirs, which
                // covers both copies making the same change. An object added in both copies
                // differently has no base, so both count as changed and kChangedInBoth is asked.
                if (!theyChanged || Same(ours, *t->second.object)) continue;
                if (weChanged && Ask(ObjectConflict::kChangedInBoth, ours.GetName())) continue;
                Take(ours, *t->second.object);
                m_changed = true;
            } else if (inFile) {
                // Added there, or deleted here (kept deleted unless changed there too).
                if (inBase && (!theyChanged || Ask(ObjectConflict::kDeletedHereChangedThere, t->second.object->GetName())))
                    continue;
                Add(t->second);
            } else if (inBase && inOurs) {
                // Deleted there: here too, unless changed here.
                if (weChanged && Ask(ObjectConflict::kChangedHereDeletedThere, o->second.object->GetName())) continue;
                Remove(o->second.object);
            }
        }
    }

    // A folder deleted there goes here too when nothing here is left in it
    // and it was not renamed, hidden or moved here; deepest first.
    void RemoveFoldersDeletedThere() {
        // Deepest first: base A(1) holds C(2), both deleted there and empty here. C goes first,
        // leaving A with no subfolders, so A goes in the same pass.
        for (std::size_t b = m_base.size(); b-- > 1;) {
            UserObjectFolder* ours = m_oursById[b];
            if (ours == nullptr || m_baseToTheirs[b] != -1) continue;
            const UserObjectFolder& base = *m_base[b].node;
            if (ours->GetSubfoldersCount() != 0 || ours->GetStasheryCount() != 0 ||
                ours->GetDescription() != base.GetDescription() || ours->IsHidden() != base.IsHidden() ||
                IdOf(ours->GetParent()) != m_base[b].parent)
                continue;
            UserObjectFolder::From(ours->GetParent())->MarkChanged();
            // Cleared before the folder is freed, so m_oursById never holds a deleted folder.
            m_oursById[b] = nullptr;
            ours->Delete();
            delete ours;
            m_ours.MarkChanged();
            m_changed = true;
        }
    }

    // The references and the folder entries point into the caller's trees and question, which must
    // outlive the merge. MergeObjectTrees keeps them alive by using a temporary.
    UserObjectFolder& m_ours;
    const ConstFolders m_base, m_theirs;
    const ConflictQuestion& m_keepOurs;
    std::vector<int> m_theirsToBase, m_baseToTheirs;
    std::vector<UserObjectFolder*> m_oursById;       // by synced id: the folder of ours, if it is still here
    std::vector<UserObjectFolder*> m_theirsInOurs;   // by their index, once resolved
    bool m_changed = false;
};

}  // namespace

// The ids equal the indices Folders gives the same tree, which is what m_oursById relies on when
// the synced tree is read from that file.
void NumberSyncedFolders(UserObjectFolder& root) {
    int id = 0;
    for (const FolderEntry<UserObjectFolder>& entry : Folders(root)) entry.node->m_syncedId = id++;
}

bool MergeObjectTrees(UserObjectFolder& ours, const UserObjectFolder& synced, const UserObjectFolder& theirs,
                      const ConflictQuestion& keepOurs) {
    return TreeMerge(ours, synced, theirs, keepOurs).Run();
}
