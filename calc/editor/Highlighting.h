// Languages for syntax highlighting: read from an XML description, with
// word trees searched without regard to letter case, and a process-wide
// tree of the automation type library's names.
#pragma once

#include "EditSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ProgEditor {

enum WordKind {
    kKeyword = 0, kObject = 1, kProperty = 2, kMethod = 3, kFunction = 4, kConstant = 5,
    kRuntimeMember = 256   // added to the kind of the script runtime's global members
};

// Lookup filters by where the word stands.
enum WordFilter { kOnlyConstants = 5, kAnyKind = 6, kAfterMember = 7, kFreeStanding = 8 };

struct WordNode {
    std::string word;         // as written
    const ColorPair* colors;  // fields of the settings
    int kind;
};

// Words ordered by their lower-case form; the first of equal words stays.
class CWordTree {
public:
    void Add(const std::string& word, int kind, const ColorPair* colors);
    const WordNode* Find(const std::string& lowerWord) const;
    bool Empty() const { return m_words.empty(); }
    void Clear() { m_words.clear(); }

private:
    std::map<std::string, WordNode> m_words;
};

class CHighlighting {
public:
    std::string m_name;
    std::string m_engineProgID;
    std::string m_escape;
    std::string m_prefixes;
    std::vector<std::string> m_delimiters, m_classMembers, m_singleLineComments, m_commentStarts, m_commentEnds;
    std::vector<std::string> m_extensions;
    CWordTree m_words;
    std::vector<const CWordTree*> m_furtherTrees;
};

// The text's length of mark at text[pos], or 0: a mark matches where each
// character is equal, or the text has the upper-case form of a lower-case mark letter.
int MatchMark(const char* text, int length, int pos, const std::string& mark);
// The first mark of the list that matches at pos (its length), or 0.
int MatchAnyMark(const char* text, int length, int pos, const std::vector<std::string>& marks);

inline bool IsIdentChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Replaces the process-wide languages by those of the descriptions (XML texts
// in the ANSI code page); a text that does not parse adds nothing.
void LoadLanguageDescriptions(const std::vector<std::string>& descriptions, const CEditSettings& settings);
const std::vector<std::unique_ptr<CHighlighting>>& Languages();
// The language of a program name by its extension, or null.
const CHighlighting* FindLanguage(const std::string& fileName);
// The extension: after the last ".", up to a following "?"; empty when the
// dot is missing, first or last.
std::string FileExtension(const std::string& fileName);
// The type library's names (kinds and colours already chosen).
CWordTree& GlobalWords();
const WordNode* FindWord(const CHighlighting& language, const char* word, int length, int filter);

}  // namespace ProgEditor
