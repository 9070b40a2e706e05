/*
 * Stores the calculator's options, register memory and tape in an XML settings file next to the
 * module, and hosts the arbitrary-precision core's registers. One table binds each plain element's
 * attributes to fields by pointer. That same table drives reading, writing, and the byte snapshot
 * OptionsState uses to detect changes. Load parses the file and records a sync point. Save rereads
 * the file under a lock, merges what another copy wrote since that sync point, and writes the
 * result atomically. A file that could not be read is copied aside before it is replaced.
 */
#include "Persistent.h"

#include "AnsiText.h"
#include "DblCore.h"
#include "Errors.h"
#include "FileBytes.h"
#include "ModuleFolder.h"
#include "ReplaceFile.h"
#include "SaveLock.h"
#include "SettingsMerge.h"
#include "SettingsMessages.h"
#include "SettingsText.h"
#include "TapeHistory.h"
#include "XmlDom.h"
#include "atlcomcli.h"
#include "atlenc.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

const char16_t kRootName[] = u"ZELCalcSettings";
const char kSettingsFile[] = "Settings.xml";
const char16_t* const kFontElements[kFontCount] = {u"DisplayFont", u"MinDisplayFont", u"TapeFont", u"ResultFont",
                                                   u"RegisterFont", u"GraphFont", u"ButtonsFont"};
// Encoded text carries neither padding nor line breaks.
const unsigned kBase64Flags = ATL_BASE64_FLAG_NOPAD | ATL_BASE64_FLAG_NOCRLF;

// One attribute of an element and the field it maps to.
struct Attribute {
    // The kind alone decides how the untyped field pointer is cast when reading, writing and
    // snapshotting, so each helper below must pair a field type with the matching kind.
    enum Kind { Int, Bool, Color, Text };
    const char16_t* name;
    Kind kind;
    void* field;
};

Attribute IntAttr(const char16_t* name, int& field) { return {name, Attribute::Int, &field}; }
Attribute LongAttr(const char16_t* name, LONG& field) {
    // LONG fields are read and written through int casts, which only works while both types have
    // the same size.
    static_assert(sizeof(LONG) == sizeof(int), "LONG is 32 bits");
    return {name, Attribute::Int, &field};
}
Attribute BoolAttr(const char16_t* name, bool& field) { return {name, Attribute::Bool, &field}; }
Attribute ColorAttr(const char16_t* name, COLORREF& field) { return {name, Attribute::Color, &field}; }
Attribute TextAttr(const char16_t* name, CStringA& field) { return {name, Attribute::Text, &field}; }

// The plain elements in file order with their attributes in file order
// ("Memory1", the fonts and "Tape" have their own code).
struct ElementBinding {
    const char16_t* name;
    std::vector<Attribute> attributes;
};

// Built fresh on each call, holding pointers into s, so the result must not outlive s. The order
// here is the element order of a written file.
std::vector<ElementBinding> PlainElements(Persistent& s) {
    return {
        {u"MainWnd", {LongAttr(u"left", s.m_windowRect.left), LongAttr(u"top", s.m_windowRect.top),
                      LongAttr(u"right", s.m_windowRect.right), LongAttr(u"bottom", s.m_windowRect.bottom),
                      BoolAttr(u"Topmost", s.m_topmost), IntAttr(u"Appearance", s.m_windowMode)}},
        {u"Transparency", {IntAttr(u"Mode", s.m_transparencyMode)}},
        {u"InputBox", {IntAttr(u"Mode", s.m_inputBoxMode)}},
        {u"Represent", {IntAttr(u"Result", s.m_reprCodes[kReprResult]), IntAttr(u"LenConv", s.m_reprCodes[kReprLenConv]),
                        IntAttr(u"VolConv", s.m_reprCodes[kReprVolConv]), IntAttr(u"WeigConv", s.m_reprCodes[kReprWeigConv]),
                        IntAttr(u"AreaConv", s.m_reprCodes[kReprAreaConv]), IntAttr(u"VelConv", s.m_reprCodes[kReprVelConv]),
                        IntAttr(u"TempConv", s.m_reprCodes[kReprTempConv]), IntAttr(u"DataConv", s.m_reprCodes[kReprDataConv]),
                        IntAttr(u"WSERoots", s.m_reprCodes[kReprWSERoots])}},
        {u"Math", {IntAttr(u"AnglesMode", s.m_angleUnit)}},
        {u"Startup", {BoolAttr(u"SingleInstance", s.m_singleInstance),
                      BoolAttr(u"TurnOnNumLockAfterStartup", s.m_numLockAtStartup)}},
        {u"DigitGrouping", {BoolAttr(u"On", s.m_digitGrouping)}},
        {u"Graph", {ColorAttr(u"Func1", s.m_graphColors[kGraphFunc1]), ColorAttr(u"Func2", s.m_graphColors[kGraphFunc2]),
                    ColorAttr(u"Func3", s.m_graphColors[kGraphFunc3]), ColorAttr(u"Scale", s.m_graphColors[kGraphScale]),
                    ColorAttr(u"Axis", s.m_graphColors[kGraphAxis]), BoolAttr(u"DisplayAxes", s.m_displayAxes),
                    BoolAttr(u"DisplayGrid", s.m_displayGrid), IntAttr(u"GridStepModeX", s.m_gridStepModeX),
                    IntAttr(u"GridStepModeY", s.m_gridStepModeY), TextAttr(u"CustomGridStepX", s.m_customGridStepX),
                    TextAttr(u"CustomGridStepY", s.m_customGridStepY), TextAttr(u"MinX", s.m_minX),
                    TextAttr(u"MinY", s.m_minY), TextAttr(u"MaxX", s.m_maxX), TextAttr(u"MaxY", s.m_maxY),
                    IntAttr(u"YMode", s.m_yMode)}},
    };
}

std::u16string Decimal(long long n) {
    // Digits and the minus sign are ASCII, so widening each char one by one gives the same text.
    std::string text = std::to_string(n);
    return std::u16string(text.begin(), text.end());
}

void ReadAttribute(const ZelXml::XMLDOMElement& element, const Attribute& attribute) {
    std::u16string text;
    // A missing attribute leaves its field unchanged.
    if (!element.getAttribute(attribute.name, text)) return;
    if (attribute.kind == Attribute::Text) {
        *static_cast<CStringA*>(attribute.field) = WideToAnsi(text).c_str();
        return;
    }
    int number;
    if (!ParseInt32(text, number)) return;   // not a number: the field keeps its value
    switch (attribute.kind) {
    case Attribute::Int: *static_cast<int*>(attribute.field) = number; break;
    // Any nonzero number counts as true.
    case Attribute::Bool: *static_cast<bool*>(attribute.field) = number != 0; break;
    // Colors travel as the int value of the COLORREF. For example, 0xFAE6E6 is written as 16443110
    // and read back to the same color.
    case Attribute::Color: *static_cast<COLORREF*>(attribute.field) = static_cast<COLORREF>(number); break;
    case Attribute::Text: break;
    }
}

void WriteAttribute(ZelXml::XMLDOMElement& element, const Attribute& attribute) {
    std::u16string text;
    switch (attribute.kind) {
    case Attribute::Int: text = Decimal(*static_cast<int*>(attribute.field)); break;
    case Attribute::Bool: text = Decimal(*static_cast<bool*>(attribute.field) ? 1 : 0); break;
    case Attribute::Color: text = Decimal(static_cast<int>(*static_cast<COLORREF*>(attribute.field))); break;
    case Attribute::Text: text = AnsiToWide(static_cast<CStringA*>(attribute.field)->GetString()); break;
    }
    element.setAttribute(attribute.name, text);
}

// The face cut to what LOGFONTA holds (31 characters and the terminator),
// never leaving half of a double-byte character.
void StoreFace(LOGFONTA& font, const std::string& face) {
    // The length is first capped at 31 bytes, so a 40-byte face keeps at most 31 of them.
    std::size_t length = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
#if defined(_WIN32)
    std::size_t i = 0;
    while (i < length) {
        const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(face[i])) ? 2 : 1;
        // If a lead byte sits at index 30, its pair would end past 31. The loop then stops, and
        // the cut falls at 30.
        if (i + step > length) break;
        i += step;
    }
    length = i;
#endif
    // Zeroing first leaves the terminator in place and removes any leftover bytes of a longer
    // earlier face.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::memcpy(font.lfFaceName, face.data(), length);
}

std::u16string BytesToWide(const std::string& bytes) {
    // Bytes are read as little-endian UTF-16, so "A\0" becomes u"A". An odd trailing byte is
    // dropped.
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

std::string WideToBytes(const std::u16string& text) {
    std::string bytes(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // This is the inverse, low byte first, so an even-length byte string survives BytesToWide
        // followed by WideToBytes unchanged.
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

// A BSTR's Base64 characters (anything else is skipped by the decoder).
std::string Base64Chars(const CComBSTR& text) {
    std::string chars;
    chars.reserve(text.Length());
    for (unsigned i = 0; i < text.Length(); ++i)
        if (text.m_str[i] < 0x80) chars += static_cast<char>(text.m_str[i]);
    return chars;
}

// The registers' text and the tape lines of a settings file's bytes; false
// when they are no settings document.
bool ReadSavedState(const std::string& bytes, std::string& registers, std::vector<std::string>& tapeLines) {
    ZelXml::DOMDocument document;
    std::u16string text = BytesToWide(bytes);
    // A leading byte-order mark is removed before parsing.
    if (!text.empty() && text[0] == u'\xFEFF') text.erase(0, 1);
    if (!document.loadXML(text)) return false;
    ZelXml::XMLDOMElement root = document.documentElement();
    if (!root) return false;
    for (ZelXml::XMLDOMNode node = root.firstChild(); node; node = node.nextSibling()) {
        if (!node.isElement()) continue;
        const ZelXml::XMLDOMElement element(node);
        const std::u16string name = element.nodeName();
        std::u16string content;
        // Only the Memory1 and Tape elements are read here. A later Memory1 overwrites an earlier
        // one's text.
        if (name == u"Memory1" && element.getAttribute(u"Content", content)) registers = WideToAnsi(content);
        if (name != u"Tape") continue;
        // Only Line children are collected, appended in document order.
        for (ZelXml::XMLDOMNode line = element.firstChild(); line; line = line.nextSibling())
            if (line.isElement() && line.nodeName() == u"Line")
                tapeLines.push_back(WideToAnsi(ZelXml::XMLDOMElement(line).text()));
    }
    return true;
}

}  // namespace

// The button font has its own height and face and leaves the precision and pitch fields at zero.
// Every other font uses height -18, except the graph font, which uses -12.
LOGFONTA DefaultFont(FontIndex index) {
    LOGFONTA font;
    std::memset(&font, 0, sizeof font);
    font.lfWeight = 400;
    font.lfCharSet = 204;
    if (index == kFontButtons) {
        font.lfHeight = -13;
        std::strcpy(font.lfFaceName, "MS Sans Serif");
        return font;
    }
    font.lfHeight = index == kFontGraph ? -12 : -18;
    font.lfOutPrecision = 1;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 17;
    std::strcpy(font.lfFaceName, "Courier New");
    return font;
}

// m_pCurrentCode points into this object's own m_reprCodes, so a copied Persistent would point
// into its source.
Persistent::Persistent()
    : m_windowRect{0, 0, 0, 0},
      m_transparencyMode(kOpaque),
      m_topmost(false),
      m_singleInstance(true),
      m_digitGrouping(true),
      m_numLockAtStartup(true),
      m_solverPlotValue(0),
      m_solverColors{0x666666, 0xFAE6E6},
      m_angleUnit(0),
      m_windowMode(kWindowFull),
      m_inputBoxMode(kInputClear),
      m_touched{},
      m_graphColors{0x0000FF, 0x00FF00, 0xFF0000, 0x666666, 0xFAE6E6},
      m_displayAxes(true),
      m_displayGrid(true),
      m_gridStepModeX(0),
      m_gridStepModeY(0),
      m_minX("-10"),
      m_maxX("10"),
      m_minY("-10"),
      m_maxY("10"),
      m_yMode(0),
      m_pCurrentCode(&m_reprCodes[kReprResult]),
      m_nonDecimalBlocked(false),
      m_inactivityDelay(5000),
      m_automaticLevel(50),
      m_keepTape(true),
      m_tapeLines(20),
      m_loaded(false) {
    // Each font starts from its default, so an element missing from the file keeps that default.
    for (int i = 0; i < kFontCount; ++i) m_fonts[i] = DefaultFont(static_cast<FontIndex>(i));
    for (int& code : m_reprCodes) code = kReprDecimal;
}

void Persistent::InitCore(APCore::AppEnvironment* app) { APCore::InitCore(app, this, this); }

std::filesystem::path Persistent::GetSettingsPath() { return GetModuleFolderPath(kSettingsFile); }

// ---- reading ---------------------------------------------------------------------

void Persistent::ReadElement(const ZelXml::XMLDOMElement& element) {
    const std::u16string name = element.nodeName();
    for (const ElementBinding& binding : PlainElements(*this)) {
        // The first plain element with a matching name reads all of its attributes, and the method
        // returns.
        if (name != binding.name) continue;
        for (const Attribute& attribute : binding.attributes) ReadAttribute(element, attribute);
        return;
    }
    if (name == u"Memory1") {
        std::u16string content;
        // Damaged pieces are added up across the file. Load resets the count before parsing and
        // checks it afterwards.
        if (element.getAttribute(u"Content", content)) m_damagedRegisters += m_memory.Load(WideToAnsi(content));
        return;
    }
    for (int i = 0; i < kFontCount; ++i) {
        if (name != kFontElements[i]) continue;
        LOGFONTA& font = m_fonts[i];
        std::u16string face;
        // A missing Face attribute leaves face empty, and StoreFace then blanks the face name.
        element.getAttribute(u"Face", face);   // missing: an empty face
        StoreFace(font, WideToAnsi(face));
        ReadAttribute(element, LongAttr(u"Size", font.lfHeight));
        ReadAttribute(element, LongAttr(u"Weight", font.lfWeight));
        return;
    }
    if (name == u"Tape") {
        ReadAttribute(element, BoolAttr(u"Save", m_keepTape));
        // Lines are only read when Save is on and a tape is attached. Load measures what LoadLines
        // added by the entry count.
        if (m_keepTape && m_pTape != nullptr) m_pTape->LoadLines(element);
    }
}

bool Persistent::FromXml(const std::u16string& text) {
    ZelXml::DOMDocument document;
    const bool hasBom = !text.empty() && text[0] == u'\xFEFF';
    if (!document.loadXML(hasBom ? text.substr(1) : text)) return false;
    ZelXml::XMLDOMElement root = document.documentElement();
    if (!root) return false;
    // Elements with unknown names match nothing in ReadElement and are skipped.
    for (ZelXml::XMLDOMNode node = root.firstChild(); node; node = node.nextSibling())
        if (node.isElement()) ReadElement(ZelXml::XMLDOMElement(node));
    // Modes the windows cannot show fall back to their defaults.
    if (m_windowMode != kWindowFull && m_windowMode != kWindowMinimal) m_windowMode = kWindowFull;
    // A mode outside the shown range, for example a value from a newer file, falls back to opaque.
    if (m_transparencyMode < kOpaque || m_transparencyMode > kTransparent75) m_transparencyMode = kOpaque;
    // This is only set after a successful parse.
    m_loaded = true;
    return true;
}

double Persistent::CustomGridStep(int mode, const CStringA& text) {
    // Only mode 1 uses the custom text. A result of 0 means there is no custom step.
    if (mode != 1 || text.IsEmpty()) return 0;
    try {
        const double step = DblCore::ExpressionItem(text.GetString()).GetDouble();
        // "0", "-3" or an infinite result all give 0, as does an expression that throws.
        return step > 0 && std::isfinite(step) ? step : 0;
    } catch (const Error&) {
        return 0;
    }
}

void Persistent::Load() { Load(GetSettingsPath()); }

void Persistent::Load(const std::filesystem::path& path) {
    std::string bytes;
    // A sync point is recorded first, so even a missing file leaves one that matches the current
    // state.
    MarkSynced({});
    m_keepDamagedFile = false;
    m_damagedBytes.clear();
    m_damagedCopy.clear();
    switch (ReadFileBytes(path, bytes)) {
    // A missing file is not an error: the defaults stay in effect.
    case ReadResult::Missing: return;
    case ReadResult::Failed: throw Error(kMsgReadFile, PathToAnsi(path).c_str());
    case ReadResult::Read: break;
    }
    bool read = false;
    m_damagedRegisters = 0;
    // Entries are counted before and after parsing to learn how many the file's tape added.
    const std::size_t tapeBefore = m_pTape != nullptr ? m_pTape->m_entries.size() : 0;
    try {
        read = FromXml(BytesToWide(bytes));
    } catch (const ZelXml::XmlError& failure) {
        throw Error(failure.what(), PathToAnsi(path).c_str());
    }
    // A document with no root, or one that fails to parse, is kept aside, and the message names
    // where it went.
    if (!read) throw Error(KeepDamaged(path, bytes, kTextSettingsDamaged).c_str(), PathToAnsi(path).c_str());
    const std::size_t tapeAfter = m_pTape != nullptr ? m_pTape->m_entries.size() : 0;
    // TapeLines(0, n) takes the first n entries. For example, with 3 entries before and 8 after,
    // entries 0 through 4 become the synced tape.
    MarkSynced(TapeLines(0, tapeAfter - tapeBefore));
    // The counter was reset just before FromXml, so this counts only this file's damaged pieces.
    if (m_damagedRegisters > 0) {
        // The rest is read; the registers' old text is kept aside with the file.
        throw Error(KeepDamaged(path, bytes, kTextRegistersDamaged).c_str(), PathToAnsi(path).c_str());
    }
}

std::string Persistent::KeepDamaged(const std::filesystem::path& path, const std::string& bytes, const char* problem) {
    // Kept now, while the file holds these bytes: another copy may replace it before this one saves.
    m_keepDamagedFile = true;
    // The bytes are remembered so that Save can tell whether the file on disk is still the damaged
    // one.
    m_damagedBytes = bytes;
    m_damagedCopy = KeepDamagedBytes(path, bytes);
    // When no copy could be made, the message says the file will be kept at save time instead.
    if (m_damagedCopy.empty()) return std::string(problem) + kTextDamagedKeptAtSave;
    return std::string(problem) + kTextDamagedKeptAs + "\"" + PathToAnsi(m_damagedCopy.filename()) + "\".";
}

void Persistent::MarkSynced(const std::vector<std::string>& tapeLines) {
    // The registers' text and the options snapshot become the merge base. The per-cell choice
    // flags restart as all false.
    m_syncedRegisters = m_memory.Save();
    m_syncedOptions = OptionsState();
    m_chosen.values.assign(Memory::kCellCount, false);
    m_chosen.formats.assign(Memory::kCellCount, false);
    m_syncedTape = tapeLines;
    if (m_pTape != nullptr) m_pTape->MarkSynced();
}

std::vector<std::string> Persistent::TapeLines(std::size_t from, std::size_t count) const {
    std::vector<std::string> lines;
    if (m_pTape == nullptr) return lines;
    const std::deque<CStringA>& entries = m_pTape->m_entries;
    // Entries are taken from index from onward, stopping at count lines or at the end of the tape.
    for (std::size_t i = from; i < entries.size() && lines.size() < count; ++i) lines.emplace_back(entries[i].GetString());
    return lines;
}

// ---- writing ---------------------------------------------------------------------

std::u16string Persistent::ToXml() const {
    // A negative line limit keeps no lines.
    const std::size_t lines = m_tapeLines > 0 ? static_cast<std::size_t>(m_tapeLines) : 0;
    return ToXml(m_memory.Save(), TapeLines(0, lines));
}

std::u16string Persistent::ToXml(const std::string& registers, const std::vector<std::string>& tapeLines) const {
    // PlainElements needs a non-const Persistent. Its fields are only read here.
    Persistent& self = const_cast<Persistent&>(*this);   // the bindings are only read here
    ZelXml::DOMDocument document;
    ZelXml::XMLDOMElement root = document.createElement(kRootName);
    document.appendChild(root);
    auto add = [&](const char16_t* name) {
        ZelXml::XMLDOMElement element = document.createElement(name);
        root.appendChild(element);
        return element;
    };
    for (const ElementBinding& binding : PlainElements(self)) {
        ZelXml::XMLDOMElement element = add(binding.name);
        for (const Attribute& attribute : binding.attributes) WriteAttribute(element, attribute);
    }
    // Memory1 is written after the plain elements and before the fonts.
    add(u"Memory1").setAttribute(u"Content", AnsiToWide(registers));
    for (int i = 0; i < kFontCount; ++i) {
        ZelXml::XMLDOMElement element = add(kFontElements[i]);
        element.setAttribute(u"Face", AnsiToWide(m_fonts[i].lfFaceName));
        element.setAttribute(u"Size", Decimal(m_fonts[i].lfHeight));
        element.setAttribute(u"Weight", Decimal(m_fonts[i].lfWeight));
    }
    ZelXml::XMLDOMElement tape = add(u"Tape");
    tape.setAttribute(u"Save", Decimal(m_keepTape ? 1 : 0));
    // With Save off, the Tape element carries only its Save attribute.
    if (m_keepTape)
        for (const std::string& text : tapeLines) {
            ZelXml::XMLDOMElement line = document.createElement(u"Line");
            tape.appendChild(line);
            line.setText(AnsiToWide(text));
        }
    return document.xml();
}

void Persistent::Save() { Save(GetSettingsPath()); }

void Persistent::Save(const std::filesystem::path& path) {
    const std::size_t maxLines = m_tapeLines > 0 ? static_cast<std::size_t>(m_tapeLines) : 0;
    // The lock covers the whole reread, merge and write, so another copy cannot write in between.
    const SaveLock lock(path);
    std::string registers = m_memory.Save();
    std::vector<std::string> tapeLines;
    // What another copy saved since this one last read or wrote the file
    // stays (a damaged file is kept aside instead, never merged).
    std::string bytes, theirRegisters;
    std::vector<std::string> theirLines;
    bool merged = false;
    try {
        // The damaged bytes are never merged; a file another copy wrote since is.
        merged = ReadFileBytes(path, bytes) == ReadResult::Read && !(m_keepDamagedFile && bytes == m_damagedBytes) &&
                 ReadSavedState(bytes, theirRegisters, theirLines);
    } catch (const ZelXml::XmlError&) {
        merged = false;   // unreadable: this copy's state is written
    }
    if (merged) {
        // The tape is merged from the entries added since the sync point. The registers are merged
        // three ways, with m_chosen marking the cells this copy changed.
        const std::size_t added = m_pTape != nullptr ? m_pTape->AddedSinceSync() : 0;
        const bool cleared = m_pTape != nullptr && m_pTape->ClearedSinceSync();
        registers = MergeRegisterTexts(registers, m_syncedRegisters, theirRegisters, m_chosen);
        tapeLines = MergeTapeLines(TapeLines(0, added), theirLines, m_syncedTape, cleared, maxLines);
    } else {
        // Without a merge, this copy's first maxLines entries are written.
        tapeLines = TapeLines(0, maxLines);
    }
    std::u16string text;
    try {
        text = ToXml(registers, tapeLines);
    } catch (const ZelXml::XmlError& failure) {
        throw Error(failure.what(), PathToAnsi(path).c_str());
    }
    // The damaged file was not copied aside at load. It is tried again now, and a failure stops
    // the save before anything is written.
    if (m_keepDamagedFile && m_damagedCopy.empty()) {
        // The file that could not be read is kept, never silently replaced.
        m_damagedCopy = KeepDamagedBytes(path, m_damagedBytes);
        if (m_damagedCopy.empty()) throw Error(kMsgOpenFile, PathToAnsi(DamagedCopyPath(path)).c_str());
    }
    // On failure nothing below runs, so the sync point and the damaged-file state stay as they
    // were.
    if (!WriteFileAtomically(path, WideToBytes(text))) throw Error(kMsgOpenFile, PathToAnsi(path).c_str());
    // The sync point records what was just written. With the tape off, no lines are recorded.
    MarkSynced(m_keepTape ? tapeLines : std::vector<std::string>());
    m_keepDamagedFile = false;
    m_damagedBytes.clear();
    m_damagedCopy.clear();
}

// ---- host of the arbitrary-precision core ---------------------------------------------

APCore::Value* Persistent::GetRegister(int index) {
    // Every access marks the cell, including reads.
    m_touched[index] = true;
    return &m_memory[index];
}

void Persistent::RegisterChanged(int index) {
    m_touched[index] = false;
    // A core's store counts as a chosen value for the merge and schedules a save. The sink, when
    // there is one, is told of the change.
    RegisterAssigned(index);
    if (m_pRegisterSink != nullptr) m_pRegisterSink->RegisterChanged(index);
}

void Persistent::RegisterAssigned(int index) {
    // Indexes out of range are ignored: no flag is set and no save is scheduled.
    if (index < 0 || index >= Memory::kCellCount) return;
    m_chosen.values[static_cast<std::size_t>(index)] = true;
    ScheduleSave();
}

void Persistent::FormatChosen(const int* code) {
    // The cell is found by the address of its code field. A pointer to any other code marks no
    // cell but still schedules a save.
    for (int i = 0; i < Memory::kCellCount; ++i)
        if (code == &m_memory[i].m_code) m_chosen.formats[static_cast<std::size_t>(i)] = true;
    ScheduleSave();
}

void Persistent::NoteOptionChanges() {
    // A save is scheduled only when the byte snapshot differs from the one taken at the last sync.
    if (OptionsState() != m_syncedOptions) ScheduleSave();
}

std::string Persistent::OptionsState() const {
    Persistent& self = const_cast<Persistent&>(*this);   // the bindings are only read here
    std::string state;
    // Fields are appended as raw bytes. Whole LOGFONTA structures are included, whose unused face
    // bytes are zero from DefaultFont or StoreFace.
    auto add = [&state](const void* field, std::size_t size) { state.append(static_cast<const char*>(field), size); };
    for (const ElementBinding& binding : PlainElements(self))
        for (const Attribute& attribute : binding.attributes) {
            switch (attribute.kind) {
            case Attribute::Int: add(attribute.field, sizeof(int)); break;
            case Attribute::Bool: add(attribute.field, sizeof(bool)); break;
            case Attribute::Color: add(attribute.field, sizeof(COLORREF)); break;
            case Attribute::Text: {
                const CStringA& text = *static_cast<const CStringA*>(attribute.field);
                state.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
                // A NUL separates the texts, so "ab" followed by "c" differs from "a" followed by
                // "bc".
                state += '\0';
                break;
            }
            }
        }
    for (const LOGFONTA& font : m_fonts) add(&font, sizeof font);
    for (int i = 0; i < Memory::kCellCount; ++i) add(&m_memory[i].m_code, sizeof(int));
    add(&m_keepTape, sizeof m_keepTape);
    return state;
}

void Persistent::ClearTouched() {
    for (bool& mark : m_touched) mark = false;
}

void Persistent::EncodeBlob(CComBSTR& out, const unsigned char* data, int size) {
    // The buffer gets the required length, and the encoder then sets length to what it actually
    // wrote.
    int length = Base64EncodeGetRequiredLength(size, kBase64Flags);
    std::string text(static_cast<std::size_t>(length), '\0');
    // A failed encode produces an empty string.
    if (!Base64Encode(data, size, &text[0], &length, kBase64Flags)) length = 0;
    text.resize(static_cast<std::size_t>(length));
    out = CComBSTR(text.c_str());
}

void Persistent::DecodeBlob(CComBSTR& in, unsigned char* data, int size) {
    const std::string chars = Base64Chars(in);
    // length starts at the buffer size, which tells the decoder how much room data has.
    int length = size;
    Base64Decode(chars.data(), static_cast<int>(chars.size()), data, &length);
}

int Persistent::GetBlobSize(CComBSTR& in) {
    const std::string chars = Base64Chars(in);
    int length = 0;
    // With no buffer, the decoder only reports in length how many bytes it would produce.
    Base64Decode(chars.data(), static_cast<int>(chars.size()), nullptr, &length);
    return length;
}
