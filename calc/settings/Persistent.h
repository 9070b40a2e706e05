// Persistent: the calculator's one settings object. Every option, the window
// rectangle, the representation codes, seven fonts, the graph settings, the
// registers and the tape's keep flag live here; windows read and write the
// fields directly. It is also the arbitrary-precision core's host for the
// registers, the angle unit and the stored-image text (Base64, no pads, no
// line breaks). Load and Save handle "Settings.xml" beside the executable.
#pragma once

#include "Memory.h"
#include "SettingsMerge.h"
#include "WinTypes.h"

#include "APCore.h"
#include "afxstr.h"

#include <filesystem>
#include <string>
#include <vector>

class TapeHistory;
namespace ZelXml {
class XMLDOMElement;
}

// Told when a register changed (the full window refreshes its views).
class RegisterChangeSink {
public:
    virtual void RegisterChanged(int index) = 0;
protected:
    ~RegisterChangeSink() = default;
};

enum FontIndex { kFontDisplay, kFontMinDisplay, kFontTape, kFontResult, kFontRegister, kFontGraph, kFontButtons, kFontCount };
enum ReprIndex { kReprResult, kReprLenConv, kReprVolConv, kReprWeigConv, kReprAreaConv, kReprVelConv, kReprTempConv,
                 kReprDataConv, kReprWSERoots, kReprCount };
enum GraphColorIndex { kGraphFunc1, kGraphFunc2, kGraphFunc3, kGraphAxis, kGraphScale, kGraphColorCount };

enum WindowMode { kWindowFull = 0, kWindowMinimal = 1 };
enum TransparencyMode { kOpaque = 0, kAutoTransparent = 1, kTransparent25 = 2, kTransparent50 = 3, kTransparent75 = 4 };
enum InputBoxMode { kInputClear = 0, kInputLeave = 1, kInputPutResult = 2 };

class Persistent : public APCore::ExpressionItem::Environment, public APCore::Value::Environment {
public:
    Persistent();   // every field at its default
    Persistent(const Persistent&) = delete;
    Persistent& operator=(const Persistent&) = delete;
    virtual ~Persistent() = default;

    // Hands this object to the arbitrary-precision core (with the cancel poll).
    void InitCore(APCore::AppEnvironment* app);

    // "Settings.xml" beside the executable (Error 132 when no path can be made).
    static std::filesystem::path GetSettingsPath();

    // Reads the file over the current fields. A missing file changes nothing.
    // Throws Error 133 when the file cannot be read and an Error naming the
    // file when it is not a settings document; the fields then keep their
    // defaults, the file is kept aside at once (KeepDamagedBytes, named in
    // the error) and the next save merges nothing of it.
    // Values that are not numbers are skipped; out-of-range modes fall back.
    // Damaged register images are read as 0 and reported the same way after
    // the whole file was read; the file is kept aside the same way.
    void Load();
    void Load(const std::filesystem::path& path);
    // Writes the file through a temporary file that then replaces it (it is
    // saved after every change: no backup is made each time). Throws
    // Error 134 (with the path) when the file cannot be written. Registers
    // and tape lines that another copy of the program saved since this one
    // last read or wrote the file are kept (see SettingsMerge.h).
    void Save();
    void Save(const std::filesystem::path& path);

    // The document text of the fields (UTF-16), as Save writes it.
    std::u16string ToXml() const;
    // Reads a document text; false when it is no XML document with a root.
    bool FromXml(const std::u16string& text);

    bool IsFileKeptAside() const { return m_keepDamagedFile; }

    // ExpressionItem::Environment
    APCore::Value* GetRegister(int index) override;
    void RegisterChanged(int index) override;
    // Value::Environment
    int GetAngleUnit() override { return m_angleUnit; }
    void EncodeBlob(CComBSTR& out, const unsigned char* data, int size) override;
    void DecodeBlob(CComBSTR& in, unsigned char* data, int size) override;
    int GetBlobSize(CComBSTR& in) override;

    void ClearTouched();

    // What the user sets is this copy's change, also where it equals what
    // the file holds: an assignment or store of a register's value (the
    // core's assignments come through RegisterChanged) and a choice of a
    // display format (code is the field the choice wrote: a register's code
    // marks that register). Each one schedules the background save.
    void RegisterAssigned(int index);
    void FormatChosen(const int* code);
    // Something the user may have changed in the options, the window's mode,
    // fonts or graph settings: the background save is scheduled when they
    // differ from what the file got last.
    void NoteOptionChanges();
    // Runs where a change asks for the background save (set by the program).
    void (*m_pScheduleSave)() = nullptr;

    // The graph's custom grid step of an axis as the plot uses it: the text
    // evaluated by the double core when the axis is in custom mode; 0
    // (automatic) otherwise, and for a text that does not give a positive
    // finite number (a damaged or hand-edited file, a constant deleted since).
    double CustomGridStepX() const { return CustomGridStep(m_gridStepModeX, m_customGridStepX); }
    double CustomGridStepY() const { return CustomGridStep(m_gridStepModeY, m_customGridStepY); }
    static double CustomGridStep(int mode, const CStringA& text);

    // ---- fields -----------------------------------------------------------
    RECT m_windowRect;
    int m_transparencyMode;
    bool m_topmost;
    bool m_singleInstance;
    bool m_digitGrouping;
    bool m_numLockAtStartup;
    int m_solverPlotValue;             // never stored
    COLORREF m_solverColors[2];        // never stored
    LOGFONTA m_fonts[kFontCount];
    int m_reprCodes[kReprCount];
    int m_angleUnit;                   // 0 radians, 1 degrees, 2 grads
    int m_windowMode;                  // WindowMode
    int m_inputBoxMode;                // InputBoxMode
    Memory m_memory;
    bool m_touched[Memory::kCellCount];
    COLORREF m_graphColors[kGraphColorCount];
    bool m_displayAxes;
    bool m_displayGrid;
    int m_gridStepModeX;
    int m_gridStepModeY;
    CStringA m_customGridStepX;
    CStringA m_customGridStepY;
    CStringA m_minX, m_maxX, m_minY, m_maxY;
    int m_yMode;
    int* m_pCurrentCode;               // the code the last used representation button edits
    bool m_nonDecimalBlocked;          // never stored
    int m_inactivityDelay;             // ms; never stored
    int m_automaticLevel;              // percent; never stored
    bool m_keepTape;
    int m_tapeLines;                   // never stored
    bool m_loaded;                     // a file was read to its end

    // Not owned; set by the program.
    TapeHistory* m_pTape = nullptr;
    RegisterChangeSink* m_pRegisterSink = nullptr;

private:
    void ReadElement(const ZelXml::XMLDOMElement& element);
    std::u16string ToXml(const std::string& registers, const std::vector<std::string>& tapeLines) const;
    std::vector<std::string> TapeLines(std::size_t from, std::size_t count) const;
    // What this copy knew of the file at its last read or write.
    void MarkSynced(const std::vector<std::string>& tapeLines);
    // The options' fields (everything but the registers' values and the tape) as bytes.
    std::string OptionsState() const;
    void ScheduleSave() const {
        if (m_pScheduleSave != nullptr) m_pScheduleSave();
    }

    // Keeps a damaged file's bytes aside; the text of problem saying where.
    std::string KeepDamaged(const std::filesystem::path& path, const std::string& bytes, const char* problem);

    bool m_keepDamagedFile = false;          // until the next save, which merges nothing of it
    std::string m_damagedBytes;              // what the file held then
    std::filesystem::path m_damagedCopy;     // where they are kept; empty until they are
    int m_damagedRegisters = 0;   // pieces of "Memory1" that did not load
    std::string m_syncedRegisters;           // this copy's registers then
    std::vector<std::string> m_syncedTape;   // the file's tape lines then
    std::string m_syncedOptions;             // OptionsState then
    RegisterChoices m_chosen{std::vector<bool>(Memory::kCellCount), std::vector<bool>(Memory::kCellCount)};   // set since then
};

// The default font of each slot.
LOGFONTA DefaultFont(FontIndex index);
