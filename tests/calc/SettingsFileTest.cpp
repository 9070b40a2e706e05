// "Settings.xml": the written document, round trips, and files that are
// damaged, hand-edited or cannot be written.
#include "ReplaceFile.h"
#include "SettingsFixture.h"

#include <cstring>
#include <string>

namespace {

// The saved piece for a cell holding the default value with code 32779; the default Memory1
// content repeats it.
const char kZeroCell[] = "AAAAAAAAAAAA=32779,";

// One piece for each of the 11 cells.
std::string ElevenZeroCells() {
    std::string text;
    for (int i = 0; i < 11; ++i) text += kZeroCell;
    return text;
}

// Every font element carries Weight="400", so both documents here use that weight.
std::string FontElement(const char* name, const char* face, int size) {
    return std::string("<") + name + " Face=\"" + face + "\" Size=\"" + std::to_string(size) + "\" Weight=\"400\"/>";
}

// The document of a settings object with every default, written by hand.
std::string DefaultDocument() {
    // Element and attribute order matter, because the save tests compare whole documents and
    // ignore only white space after a '>'.
    return "<ZELCalcSettings>"
           "<MainWnd left=\"0\" top=\"0\" right=\"0\" bottom=\"0\" Topmost=\"0\" Appearance=\"0\"/>"
           "<Transparency Mode=\"0\"/><InputBox Mode=\"0\"/>"
           "<Represent Result=\"32779\" LenConv=\"32779\" VolConv=\"32779\" WeigConv=\"32779\" AreaConv=\"32779\" "
           "VelConv=\"32779\" TempConv=\"32779\" DataConv=\"32779\" WSERoots=\"32779\"/>"
           "<Math AnglesMode=\"0\"/><Startup SingleInstance=\"1\" TurnOnNumLockAfterStartup=\"1\"/>"
           "<DigitGrouping On=\"1\"/>"
           "<Graph Func1=\"255\" Func2=\"65280\" Func3=\"16711680\" Scale=\"16443110\" Axis=\"6710886\" "
           "DisplayAxes=\"1\" DisplayGrid=\"1\" GridStepModeX=\"0\" GridStepModeY=\"0\" CustomGridStepX=\"\" "
           "CustomGridStepY=\"\" MinX=\"-10\" MinY=\"-10\" MaxX=\"10\" MaxY=\"10\" YMode=\"0\"/>"
           "<Memory1 Content=\"" + ElevenZeroCells() + "\"/>" +
           FontElement("DisplayFont", "Courier New", -18) + FontElement("MinDisplayFont", "Courier New", -18) +
           FontElement("TapeFont", "Courier New", -18) + FontElement("ResultFont", "Courier New", -18) +
           FontElement("RegisterFont", "Courier New", -18) + FontElement("GraphFont", "Courier New", -12) +
           FontElement("ButtonsFont", "MS Sans Serif", -13) + "<Tape Save=\"1\"/></ZELCalcSettings>\r\n";
}

// A file with every field away from its default, tape lines and a register.
std::string EditedDocument() {
    // After loading, the test checks these values: Appearance 1 reads as kWindowMinimal, Result
    // 98315 is kept as a raw code, "&amp;" and "&lt;" come back as & and <, the TapeFont face is
    // empty, and cell 1 holds 5 with code 32780.
    return "<ZELCalcSettings>"
           "<MainWnd left=\"-5\" top=\"12\" right=\"640\" bottom=\"480\" Topmost=\"1\" Appearance=\"1\"/>"
           "<Transparency Mode=\"3\"/><InputBox Mode=\"2\"/>"
           "<Represent Result=\"98315\" LenConv=\"32780\" VolConv=\"32781\" WeigConv=\"32782\" AreaConv=\"32783\" "
           "VelConv=\"32784\" TempConv=\"32785\" DataConv=\"32786\" WSERoots=\"32787\"/>"
           "<Math AnglesMode=\"2\"/><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"0\"/>"
           "<DigitGrouping On=\"0\"/>"
           "<Graph Func1=\"1\" Func2=\"2\" Func3=\"3\" Scale=\"4\" Axis=\"5\" "
           "DisplayAxes=\"0\" DisplayGrid=\"0\" GridStepModeX=\"1\" GridStepModeY=\"2\" CustomGridStepX=\"0.5\" "
           "CustomGridStepY=\"a &amp; b &lt; c\" MinX=\"-1\" MinY=\"-2\" MaxX=\"3\" MaxY=\"4\" YMode=\"1\"/>"
           "<Memory1 Content=\"AAAAAAAAAAAA=32779,AAUAAAAAAAAA=32780," + std::string(kZeroCell) + kZeroCell +
           kZeroCell + kZeroCell + kZeroCell + kZeroCell + kZeroCell + kZeroCell + kZeroCell + "\"/>" +
           FontElement("DisplayFont", "Arial", -20) + FontElement("MinDisplayFont", "Lucida Console", -16) +
           FontElement("TapeFont", "", -18) + FontElement("ResultFont", "Courier New", -24) +
           FontElement("RegisterFont", "Courier New", -18) + FontElement("GraphFont", "Tahoma", -11) +
           FontElement("ButtonsFont", "MS Sans Serif", -13) +
           "<Tape Save=\"1\"><Line>b=5 = 5</Line><Line>1+2 = 3</Line></Tape></ZELCalcSettings>\r\n";
}

// The UTF-16LE bytes without the white space a DOM may put between tags
// (MSXML writes none, Wine's adds line breaks and tabs).
std::string WithoutIndentation(const std::string& bytes) {
    // Works in UTF-16LE units of two bytes. A run of CR, LF or tab units is dropped only when the
    // last kept unit is '>' and the run ends at '<' or at the end, so ">\r\n\t<" becomes "><"
    // while white space inside text stays. A final odd byte is never copied.
    std::string out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const bool blank = bytes[i + 1] == 0 && (bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t');
        // out holds whole units, so out.size() - 2 is the low byte of the last unit kept.
        if (blank && !out.empty() && out[out.size() - 2] == '>') {
            size_t j = i;
            while (j + 1 < bytes.size() && bytes[j + 1] == 0 && (bytes[j] == '\r' || bytes[j] == '\n' || bytes[j] == '\t'))
                j += 2;
            if (j + 1 >= bytes.size() || (bytes[j] == '<' && bytes[j + 1] == 0)) {
                // i is set two bytes short of j, so the loop's i += 2 lands on the first unit
                // after the run.
                i = j - 2;
                continue;
            }
        }
        out += bytes[i];
        out += bytes[i + 1];
    }
    return out;
}

}  // namespace

// The fixture's settings have every default, so the saved file must match DefaultDocument in
// UTF-16LE apart from indentation.
TEST_F(SettingsTest, DefaultsAreWrittenAsTheDocumentOfTheFormat) {
    m_settings.Save(File("Settings.xml"));
    EXPECT_EQ(WithoutIndentation(ReadBytes(File("Settings.xml"))), WithoutIndentation(Utf16Bytes(DefaultDocument())));
}

TEST_F(SettingsTest, EditedFileRoundTripsByteForByte) {
    // The document is written as raw UTF-16LE bytes, the form the loader reads.
    WriteBytes(File("Settings.xml"), Utf16Bytes(EditedDocument()));
    m_settings.Load(File("Settings.xml"));
    EXPECT_TRUE(m_settings.m_loaded);
    EXPECT_EQ(m_settings.m_windowRect.left, -5);
    EXPECT_EQ(m_settings.m_windowMode, kWindowMinimal);
    EXPECT_EQ(m_settings.m_reprCodes[kReprResult], 98315);
    EXPECT_EQ(m_settings.m_customGridStepY, "a & b < c");
    EXPECT_EQ(m_settings.m_memory[1].GetInt(), 5);
    EXPECT_EQ(m_settings.m_memory[1].m_code, 32780);
    EXPECT_STREQ(m_settings.m_fonts[kFontTape].lfFaceName, "");
    ASSERT_EQ(m_tape.m_entries.size(), 2u);
    EXPECT_EQ(m_tape.m_entries.front(), "b=5 = 5");

    // The document comes back as written; a file this program wrote comes back byte for byte.
    m_settings.Save(File("Written.xml"));
    // The first comparison ignores indentation a DOM may add. The second file is loaded from this
    // one and saved again, and it must equal it exactly.
    const std::string written = ReadBytes(File("Written.xml"));
    EXPECT_EQ(WithoutIndentation(written), WithoutIndentation(Utf16Bytes(EditedDocument())));
    TapeHistory tape;
    Persistent again;
    again.m_pTape = &tape;
    again.Load(File("Written.xml"));
    again.Save(File("Again.xml"));
    EXPECT_EQ(ReadBytes(File("Again.xml")), written);
}

// With no file, Load throws nothing and leaves m_loaded false, and every checked field keeps its
// default.
TEST_F(SettingsTest, MissingFileKeepsTheDefaults) {
    m_settings.Load(File("Settings.xml"));
    EXPECT_FALSE(m_settings.m_loaded);
    EXPECT_EQ(m_settings.m_windowMode, kWindowFull);
    EXPECT_EQ(m_settings.m_transparencyMode, kOpaque);
    EXPECT_TRUE(m_settings.m_singleInstance);
    EXPECT_EQ(m_settings.m_reprCodes[kReprResult], kReprDecimal);
    EXPECT_EQ(m_settings.m_memory[0].GetType(), 0u);
}

TEST_F(SettingsTest, HandEditedFilesAreReadValueByValue) {
    struct Case {
        const char* what;
        const char* xml;
        void (*check)(const Persistent&);
    } cases[] = {
        {"only Math", "<ZELCalcSettings><Math AnglesMode=\"1\"/></ZELCalcSettings>",
         [](const Persistent& s) {
             // A file holding only Math still sets m_loaded, and the window rectangle and fonts
             // keep their defaults.
             EXPECT_EQ(s.m_angleUnit, 1);
             EXPECT_TRUE(s.m_loaded);
             EXPECT_EQ(s.m_windowRect.right, 0);
             EXPECT_EQ(s.m_fonts[kFontDisplay].lfHeight, -18);
         }},
        {"root of another name", "<Other><InputBox Mode=\"1\"/></Other>",
         [](const Persistent& s) { EXPECT_EQ(s.m_inputBoxMode, 1); }},
        {"a later duplicate overrides", "<R><Math AnglesMode=\"1\"/><Math AnglesMode=\"2\"/></R>",
         [](const Persistent& s) { EXPECT_EQ(s.m_angleUnit, 2); }},
        {"unknown window mode means the full window", "<R><MainWnd Appearance=\"7\"/></R>",
         [](const Persistent& s) { EXPECT_EQ(s.m_windowMode, kWindowFull); }},
        {"unknown transparency means opaque", "<R><Transparency Mode=\"9\"/></R>",
         [](const Persistent& s) { EXPECT_EQ(s.m_transparencyMode, kOpaque); }},
        {"negative transparency means opaque", "<R><Transparency Mode=\"-1\"/></R>",
         [](const Persistent& s) { EXPECT_EQ(s.m_transparencyMode, kOpaque); }},
        {"values that are not numbers are skipped",
         "<R><MainWnd left=\"abc\" top=\"12x\" right=\"99999999999\" bottom=\" 7 \"/><Startup SingleInstance=\"\"/></R>",
         [](const Persistent& s) {
             // "abc", "12x" and "99999999999" (beyond a 32-bit int) are rejected and leave 0,
             // while " 7 " with spaces around it is read as 7. The empty SingleInstance keeps the
             // default true.
             EXPECT_EQ(s.m_windowRect.left, 0);
             EXPECT_EQ(s.m_windowRect.top, 0);
             EXPECT_EQ(s.m_windowRect.right, 0);
             EXPECT_EQ(s.m_windowRect.bottom, 7);
             EXPECT_TRUE(s.m_singleInstance);
         }},
        {"any non-zero boolean is true", "<R><Startup SingleInstance=\"0\" TurnOnNumLockAfterStartup=\"-3\"/></R>",
         [](const Persistent& s) {
             // "-3" counts as true, since any non-zero value does.
             EXPECT_FALSE(s.m_singleInstance);
             EXPECT_TRUE(s.m_numLockAtStartup);
         }},
        {"a long face is cut to 31 characters",
         "<R><TapeFont Face=\"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn\" Size=\"-10\"/></R>",
         [](const Persistent& s) {
             // 31 characters are kept; the face buffer also holds the terminating zero.
             EXPECT_STREQ(s.m_fonts[kFontTape].lfFaceName, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
             EXPECT_EQ(s.m_fonts[kFontTape].lfHeight, -10);
             EXPECT_EQ(s.m_fonts[kFontTape].lfWeight, 400);
         }},
        {"a font without a face gets an empty face", "<R><GraphFont Size=\"-9\" Weight=\"700\"/></R>",
         [](const Persistent& s) {
             // With no Face the face is empty while Size and Weight are still read; lfCharSet
             // comes out as 204 with no attribute for it in the text.
             EXPECT_STREQ(s.m_fonts[kFontGraph].lfFaceName, "");
             EXPECT_EQ(s.m_fonts[kFontGraph].lfWeight, 700);
             EXPECT_EQ(s.m_fonts[kFontGraph].lfCharSet, 204);
         }},
        {"colours are unsigned", "<R><Graph Func1=\"-1\"/></R>",
         [](const Persistent& s) { EXPECT_EQ(s.m_graphColors[kGraphFunc1], 0xFFFFFFFFu); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads into a fresh Persistent, so fields its text does not name keep their
        // defaults.
        Persistent settings;
        LoadText(settings, c.xml);
        c.check(settings);
    }
}

// The file keeps the step texts as typed; the plot reads one that gives no
// step (not an expression, not above 0, a name no longer defined) as automatic.
TEST_F(SettingsTest, DamagedGridStepsAreReadAsAutomatic) {
    // The double core is set up before any step text is evaluated. "2*2.5" gives 5 and mode 0
    // gives 0 whatever the text; empty, unparsable, non-positive, divide-by-zero and unknown-name
    // texts give 0 too.
    DblCoreEnvironment dbl(m_settings);
    AppEnvironmentDbl dblApp;
    dbl.InitCore(&dblApp);
    struct Case { int mode; const char* text; double step; };
    const Case cases[] = {
        {1, "2*2.5", 5}, {1, "0.25", 0.25}, {0, "2", 0}, {1, "", 0},
        {1, "abc", 0}, {1, "1+", 0}, {1, "-1", 0}, {1, "0", 0}, {1, "1/0", 0}, {1, "nosuchconstant*2", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Persistent::CustomGridStep(c.mode, CStringA(c.text)), c.step) << c.text;

    LoadText(m_settings, "<R><Graph GridStepModeX=\"1\" CustomGridStepX=\"abc\" GridStepModeY=\"1\" "
                         "CustomGridStepY=\"3\"/></R>");
    // CustomGridStepX reads "abc" as 0 and Y reads 3, while the field keeps the typed text for the
    // next save.
    EXPECT_EQ(m_settings.CustomGridStepX(), 0);
    EXPECT_EQ(m_settings.CustomGridStepY(), 3);
    EXPECT_EQ(m_settings.m_customGridStepX, "abc");   // written back as it was read
}

TEST_F(SettingsTest, LeadingByteOrderMarkIsSkipped) {
    // "\xFF\xFE" is the UTF-16LE byte order mark; Load must get past it to reach AnglesMode.
    WriteBytes(File("Settings.xml"), "\xFF\xFE" + Utf16Bytes("<R><Math AnglesMode=\"2\"/></R>"));
    m_settings.Load(File("Settings.xml"));
    EXPECT_EQ(m_settings.m_angleUnit, 2);
}

TEST_F(SettingsTest, TapeLinesComeBackNewestFirstAndStayOutWhenNotKept) {
    // The first <Line> in the file becomes entries[0], the newest. The comment node between the
    // lines is not taken as a line.
    LoadText(m_settings, "<R><Tape Save=\"1\"><Line>new</Line><!-- c --><Line>old</Line></Tape></R>");
    ASSERT_EQ(m_tape.m_entries.size(), 2u);
    EXPECT_EQ(m_tape.m_entries[0], "new");
    EXPECT_EQ(m_tape.m_entries[1], "old");

    TapeHistory other;
    Persistent notKept;
    notKept.m_pTape = &other;
    // With Save="0" the lines in the file are not loaded. On saving, a line held in memory still
    // yields an empty <Tape Save="0"/>.
    LoadText(notKept, "<R><Tape Save=\"0\"><Line>x</Line></Tape></R>");
    EXPECT_TRUE(other.m_entries.empty());
    other.m_entries.push_front("kept in memory only");
    notKept.Save(File("Out.xml"));
    const std::string written = ReadBytes(File("Out.xml"));
    EXPECT_NE(written.find(Utf16Bytes("<Tape Save=\"0\"/>")), std::string::npos);
}

TEST_F(SettingsTest, OnlyTheNewestTwentyTapeLinesAreSaved) {
    // push_back makes "0" the newest entry. Of 25 entries, the save keeps "0" to "19" and drops
    // the five oldest.
    for (int i = 0; i < 25; ++i) m_tape.m_entries.push_back(CStringA(std::to_string(i).c_str()));
    m_settings.Save(File("Settings.xml"));
    TapeHistory loaded;
    Persistent again;
    again.m_pTape = &loaded;
    again.Load(File("Settings.xml"));
    ASSERT_EQ(loaded.m_entries.size(), 20u);
    EXPECT_EQ(loaded.m_entries.front(), "0");
    EXPECT_EQ(loaded.m_entries.back(), "19");
}

// Each damaged file is kept under a name of its own, named in the report:
// one damaged earlier is never written over.
TEST_F(SettingsTest, DamagedFilesAreReportedAndEachKeptAside) {
    // Kept names go Settings.xml.damaged, then .2, .3 and .4 in order. The last entry repeats the
    // second one's bytes and is expected to reuse its name, so no .5 appears.
    const struct {
        std::string bytes;
        const char* keptAs;
    } damaged[] = {
        {Utf16Bytes("<ZELCalcSettings><Math AnglesMode=\"1\"/>"), "Settings.xml.damaged"},   // cut short
        {Utf16Bytes("not xml at all"), "Settings.xml.2.damaged"},
        {std::string("<ZELCalcSettings/>"), "Settings.xml.3.damaged"},   // 8-bit text
        {std::string(), "Settings.xml.4.damaged"},                       // empty
        {Utf16Bytes("not xml at all"), "Settings.xml.2.damaged"},        // the same bytes again: kept once
    };
    for (const auto& file : damaged) {
        WriteBytes(File("Settings.xml"), file.bytes);
        Persistent settings;
        // Load reports damage by throwing Error; returning normally fails the test.
        try {
            settings.Load(File("Settings.xml"));
            ADD_FAILURE() << "no report";
        } catch (const Error& e) {
            // Error converts to std::string and to const char*, and its message must name the kept
            // file in quotes.
            EXPECT_NE(std::string(e).find(std::string("kept as \"") + file.keptAs + "\""), std::string::npos)
                << static_cast<const char*>(e);
        }
        EXPECT_FALSE(settings.m_loaded);
        EXPECT_EQ(settings.m_angleUnit, 0);
        EXPECT_TRUE(settings.IsFileKeptAside());
        // The kept copy exists right after Load, before any Save.
        EXPECT_EQ(ReadBytes(File(file.keptAs)), file.bytes) << "kept at once";

        // Saving over a damaged file writes the defaults, leaves no backup and clears the
        // kept-aside flag.
        settings.Save(File("Settings.xml"));
        EXPECT_FALSE(std::filesystem::exists(BackupPath(File("Settings.xml")))) << "no backup of a damaged file";
        EXPECT_EQ(WithoutIndentation(ReadBytes(File("Settings.xml"))), WithoutIndentation(Utf16Bytes(DefaultDocument())));
        EXPECT_FALSE(settings.IsFileKeptAside());
    }
    // Every kept file still holds its own bytes at the end, so no later damaged file wrote over an
    // earlier copy.
    for (const auto& file : damaged) EXPECT_EQ(ReadBytes(File(file.keptAs)), file.bytes) << file.keptAs;
    EXPECT_FALSE(std::filesystem::exists(File("Settings.xml.5.damaged")));
}

TEST_F(SettingsTest, SaveReplacesTheFileWithoutLeavingATemporaryOne) {
    WriteBytes(File("Settings.xml"), Utf16Bytes("<R/>"));
    m_settings.m_angleUnit = 1;
    m_settings.Save(File("Settings.xml"));
    EXPECT_NE(ReadBytes(File("Settings.xml")).find(Utf16Bytes("AnglesMode=\"1\"")), std::string::npos);
    // Neither a ".tmp" file nor a backup may remain in the folder after the file is replaced.
    for (const auto& entry : std::filesystem::directory_iterator(File("")))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_FALSE(std::filesystem::exists(BackupPath(File("Settings.xml"))));
}

TEST_F(SettingsTest, UnwritableFileIsReportedWithItsPath) {
    // A folder that does not exist makes Save fail. The error must start with "Cannot open the
    // file.\r\n" (rfind at position 0 checks a prefix) and must name the file.
    const std::filesystem::path path = File("no-such-folder") / "Settings.xml";
    try {
        m_settings.Save(path);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e).rfind("Cannot open the file.\r\n", 0), 0u) << static_cast<const char*>(e);
        EXPECT_NE(std::string(e).find("Settings.xml"), std::string::npos);
    }
}

TEST_F(SettingsTest, DamagedRegistersAreReportedAndTheFileKeptAside) {
    // Cell 0's piece is not Base64 and cell 1's is sound. Load throws a report naming the
    // registers and the file, yet reads everything else.
    const std::string bytes = Utf16Bytes("<ZELCalcSettings><Math AnglesMode=\"1\"/>"
                                         "<Memory1 Content=\"!!!!=32780,AAUAAAAAAAAA=32781,\"/></ZELCalcSettings>");
    WriteBytes(File("Settings.xml"), bytes);
    Persistent settings;
    try {
        settings.Load(File("Settings.xml"));
        FAIL() << "no report";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e).find("registers"), std::string::npos) << static_cast<const char*>(e);
        EXPECT_NE(std::string(e).find("Settings.xml"), std::string::npos);
    }
    // m_loaded, the angle unit and cell 1 (5 with code 32781) show that one damaged register does
    // not stop the load.
    EXPECT_TRUE(settings.m_loaded) << "the rest of the file is read";
    EXPECT_EQ(settings.m_angleUnit, 1);
    EXPECT_EQ(settings.m_memory[0].GetInt(), 0);
    EXPECT_EQ(settings.m_memory[1].GetInt(), 5);
    EXPECT_EQ(settings.m_memory[1].m_code, 32781);
    EXPECT_TRUE(settings.IsFileKeptAside());
    // The save writes a sound file and leaves the original damaged bytes at DamagedCopyPath.
    settings.Save(File("Settings.xml"));
    EXPECT_EQ(ReadBytes(DamagedCopyPath(File("Settings.xml"))), bytes) << "the damaged text is kept";

    // A sound file read afterwards reports nothing and keeps nothing aside.
    Persistent again;
    // The file just saved loads without a report; an exception here would fail the test.
    again.Load(File("Settings.xml"));
    EXPECT_FALSE(again.IsFileKeptAside());
}
