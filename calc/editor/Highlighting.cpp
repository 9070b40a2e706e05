/*
 * Loads syntax-highlighting language descriptions from XML strings into a process-wide list and
 * answers the painter's lookups against it. Each Language element becomes a CHighlighting whose
 * name, engine id, escape and prefix strings, lower-cased mark lists and word tree are filled by
 * ReadLanguage through two tables of element names and member pointers. Word lookups try the
 * language's own tree and then its further trees, which for loaded languages hold the shared
 * global tree. Marks and words compare case-insensitively: the stored side is lower-cased and
 * upper-case ASCII in the text is folded.
 */
#include "Highlighting.h"

#include "XmlDom.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <cctype>

namespace ProgEditor {

const CEditSettings g_editSettings;

namespace {

// Words are cut to this many bytes both when added and when looked up, so longer words are told
// apart by their first 1000 bytes only.
constexpr std::size_t kMaxWordLength = 1000;

std::string Lower(std::string text) {
    // tolower gets the byte as unsigned char, as the C library requires for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::u16string Widen(const std::string& text) {
#ifdef _WIN32
    // The first call measures and the second converts, both with the ANSI code page.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), reinterpret_cast<wchar_t*>(&wide[0]), n);
    return wide;
#else
    return std::u16string(text.begin(), text.end());   // the descriptions are ASCII
#endif
}

std::string Narrow(const std::u16string& text) {
#ifdef _WIN32
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, static_cast<int>(text.size()), &narrow[0], n, nullptr, nullptr);
    return narrow;
#else
    std::string narrow;
    // Off Windows, code units above 255 become '?'.
    for (char16_t c : text) narrow += c < 256 ? static_cast<char>(c) : '?';
    return narrow;
#endif
}

// The character data of the node's first child, untrimmed.
std::string ValueOf(const ZelXml::XMLDOMNode& node) {
    // An element with no child yields an empty string.
    const ZelXml::XMLDOMNode child = node.firstChild();
    return child ? Narrow(child.nodeValue()) : std::string();
}

// Maps a word-list element name to the kind its words record and, as a member pointer, the color
// pair they are drawn with.
struct WordList {
    const char16_t* element;
    int kind;
    const ColorPair CEditSettings::*colors;
};

// Properties and Methods share the members colors but keep separate kinds, which FindWord's
// filters tell apart.
const WordList kWordLists[] = {
    {u"Keywords", kKeyword, &CEditSettings::keywords},  {u"Objects", kObject, &CEditSettings::objects},
    {u"Properties", kProperty, &CEditSettings::members}, {u"Methods", kMethod, &CEditSettings::members},
    {u"Functions", kFunction, &CEditSettings::functions}, {u"Consts", kConstant, &CEditSettings::consts},
};

// Maps a mark element name to the CHighlighting vector its values are appended to.
struct MarkList {
    const char16_t* element;
    std::vector<std::string> CHighlighting::*marks;
};

const MarkList kMarkLists[] = {
    {u"FileExtension", &CHighlighting::m_extensions},
    {u"TextConstDelimiter", &CHighlighting::m_delimiters},
    {u"ClassMember", &CHighlighting::m_classMembers},
    {u"SingleLineComment", &CHighlighting::m_singleLineComments},
    {u"MultilineCommentStart", &CHighlighting::m_commentStarts},
    {u"MultilineCommentEnd", &CHighlighting::m_commentEnds},
};

std::vector<std::unique_ptr<CHighlighting>>& LanguageList() {
    // Function-local static, built on first use.
    static std::vector<std::unique_ptr<CHighlighting>> languages;
    return languages;
}

void ReadLanguage(const ZelXml::XMLDOMNode& element, CHighlighting& language, const CEditSettings& settings) {
    for (ZelXml::XMLDOMNode child = element.firstChild(); child; child = child.nextSibling()) {
        if (!child.isElement()) continue;
        const std::u16string name = child.nodeName();
        // Scalar fields keep the last such element, while mark elements append, so a language can
        // have several marks of each kind.
        if (name == u"LangName") language.m_name = ValueOf(child);
        else if (name == u"EngineProgID") language.m_engineProgID = ValueOf(child);
        else if (name == u"EscSeq") language.m_escape = ValueOf(child);
        else if (name == u"Prefixes") language.m_prefixes = ValueOf(child);
        for (const MarkList& list : kMarkLists)
            if (name == list.element) (language.*list.marks).push_back(Lower(ValueOf(child)));
        for (const WordList& list : kWordLists) {
            if (name != list.element) continue;
            for (ZelXml::XMLDOMNode word = child.firstChild(); word; word = word.nextSibling())
                if (word.isElement() && word.nodeName() == u"W")
                    language.m_words.Add(ValueOf(word), list.kind, &(settings.*list.colors));
        }
    }
}

}  // namespace

void CWordTree::Add(const std::string& word, int kind, const ColorPair* colors) {
    // Empty words are ignored. The key is the lower-cased, cut word, while the node keeps the word
    // as written.
    if (word.empty()) return;
    m_words.emplace(Lower(word.substr(0, kMaxWordLength)), WordNode{word, colors, kind});
}

const WordNode* CWordTree::Find(const std::string& lowerWord) const {
    const auto found = m_words.find(lowerWord);
    return found != m_words.end() ? &found->second : nullptr;
}

int MatchMark(const char* text, int length, int pos, const std::string& mark) {
    const int n = static_cast<int>(mark.size());
    // An empty mark, or one running past length, never matches; the result is the mark's length or
    // 0.
    if (n == 0 || pos + n > length) return 0;
    for (int i = 0; i < n; ++i) {
        const char c = text[pos + i];
        const char m = mark[static_cast<std::size_t>(i)];
        // Only upper-case ASCII in the text is folded, so marks must be lower case: text "REM"
        // matches mark "rem" and returns 3, but mark "REM" does not match text "rem".
        if (c != m && !(c >= 'A' && c <= 'Z' && c - 'A' + 'a' == m)) return 0;
    }
    return n;
}

int MatchAnyMark(const char* text, int length, int pos, const std::vector<std::string>& marks) {
    // The first mark in list order that matches wins, not the longest: with "/" listed before
    // "//", the text "//" returns 1.
    for (const std::string& mark : marks)
        if (const int n = MatchMark(text, length, pos, mark)) return n;
    return 0;
}

void LoadLanguageDescriptions(const std::vector<std::string>& descriptions, const CEditSettings& settings) {
    auto& languages = LanguageList();
    // Languages from any earlier load are dropped.
    languages.clear();
    for (const std::string& description : descriptions) {
        // An XmlError ends only the current description; languages already inserted from it stay.
        try {
            ZelXml::DOMDocument document;
            // A description that does not parse, or whose root is not ScriptLanguageDefinition, is
            // skipped.
            if (!document.loadXML(Widen(description))) continue;
            const ZelXml::XMLDOMElement root = document.documentElement();
            if (!root || root.nodeName() != u"ScriptLanguageDefinition") continue;
            for (ZelXml::XMLDOMNode child = root.firstChild(); child; child = child.nextSibling()) {
                if (!child.isElement() || child.nodeName() != u"Language") continue;
                auto language = std::make_unique<CHighlighting>();
                // The global tree is searched after the language's own words.
                language->m_furtherTrees.push_back(&GlobalWords());
                ReadLanguage(child, *language, settings);
                // Later descriptions end up first, so FindLanguage prefers the last loaded
                // language when two share an extension.
                languages.insert(languages.begin(), std::move(language));   // newest first
            }
        } catch (const ZelXml::XmlError&) {
            // no XML component: the editor paints plain text
        }
    }
}

const std::vector<std::unique_ptr<CHighlighting>>& Languages() { return LanguageList(); }

std::string FileExtension(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    // No dot, a leading dot or a trailing dot gives an empty extension: ".profile" and "a." both
    // give "".
    if (dot == std::string::npos || dot == 0 || dot + 1 == fileName.size()) return std::string();
    const std::size_t stop = fileName.find('?', dot + 1);
    // Text after a '?' is cut off: "page.asp?id=1" gives "asp".
    return fileName.substr(dot + 1, stop == std::string::npos ? std::string::npos : stop - dot - 1);
}

const CHighlighting* FindLanguage(const std::string& fileName) {
    const std::string extension = FileExtension(fileName);
    // An entry matches when it is a case-folded prefix of the extension, since MatchMark starts at
    // 0 and ignores what follows; an empty extension matches nothing.
    for (const auto& language : LanguageList())
        for (const std::string& entry : language->m_extensions)
            if (MatchMark(extension.c_str(), static_cast<int>(extension.size()), 0, entry) != 0)
                return language.get();
    return nullptr;
}

CWordTree& GlobalWords() {
    // Shared by every language loaded here through m_furtherTrees.
    static CWordTree words;
    return words;
}

const WordNode* FindWord(const CHighlighting& language, const char* word, int length, int filter) {
    // Empty words and words starting with a digit are never looked up.
    if (length <= 0 || (word[0] >= '0' && word[0] <= '9')) return nullptr;
    const std::string lower = Lower(std::string(word, static_cast<std::size_t>(std::min<int>(length, kMaxWordLength))));
    auto passes = [filter](int kind) {
        // Any filter value other than the three listed accepts every kind.
        switch (filter) {
        case kOnlyConstants: return kind == kConstant;
        case kAfterMember: return kind == kProperty || kind == kMethod;
        case kFreeStanding: return kind != kProperty && kind != kMethod;
        default: return true;
        }
    };
    const CWordTree* own = &language.m_words;
    // A word found in the own tree but rejected by the filter still lets the further trees be
    // searched.
    if (const WordNode* node = own->Find(lower); node != nullptr && passes(node->kind)) return node;
    for (const CWordTree* tree : language.m_furtherTrees)
        if (const WordNode* node = tree->Find(lower); node != nullptr && passes(node->kind)) return node;
    return nullptr;
}

}  // namespace ProgEditor
