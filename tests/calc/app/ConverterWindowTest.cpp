// The seven unit converters driven as a user drives them: opened from the
// calculator's menu, numbers typed into a unit's box, "Convert", the other
// boxes read back, the representation menu chosen by its keys.
#include "CalcWindowDriver.h"
#include "ConverterResource.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace calcwindow;

namespace {

enum Converter : UINT {
    kVolume = ID_CONVERT_VOLUME, kLength = ID_CONVERT_LENGTH, kWeight = ID_CONVERT_WEIGHT, kArea = ID_CONVERT_AREA,
    kVelocity = ID_CONVERT_VELOCITY, kTemperature = ID_CONVERT_TEMPERATURE, kData = ID_CONVERT_DATA,
};
const int kRepr = IDC_CONVERTER_REPR;
// The label and box of unit row k.
const int kLabels[] = {IDC_UNIT_LABEL_0,  IDC_UNIT_LABEL_1,  IDC_UNIT_LABEL_2,  IDC_UNIT_LABEL_3,  IDC_UNIT_LABEL_4,
                       IDC_UNIT_LABEL_5,  IDC_UNIT_LABEL_6,  IDC_UNIT_LABEL_7,  IDC_UNIT_LABEL_8,  IDC_UNIT_LABEL_9,
                       IDC_UNIT_LABEL_10, IDC_UNIT_LABEL_11, IDC_UNIT_LABEL_12, IDC_UNIT_LABEL_13, IDC_UNIT_LABEL_14,
                       IDC_UNIT_LABEL_15, IDC_UNIT_LABEL_16, IDC_UNIT_LABEL_17};
const int kBoxes[] = {IDC_UNIT_EDIT_0,  IDC_UNIT_EDIT_1,  IDC_UNIT_EDIT_2,  IDC_UNIT_EDIT_3,  IDC_UNIT_EDIT_4,
                      IDC_UNIT_EDIT_5,  IDC_UNIT_EDIT_6,  IDC_UNIT_EDIT_7,  IDC_UNIT_EDIT_8,  IDC_UNIT_EDIT_9,
                      IDC_UNIT_EDIT_10, IDC_UNIT_EDIT_11, IDC_UNIT_EDIT_12, IDC_UNIT_EDIT_13, IDC_UNIT_EDIT_14,
                      IDC_UNIT_EDIT_15, IDC_UNIT_EDIT_16, IDC_UNIT_EDIT_17};
const char kMenuClass[] = "#32768";

// Length rows used below.
enum LengthUnit { kInches = 0, kFeet = 1, kMiles = 3, kMeters = 6, kKilometers = 7, kChains = 12, kAU = 15,
                  kLightYears = 16 };

class Converters : public CalcWindow {
protected:
    void Open(UINT command, const char* title) {
        Step(title);
        PostMessageA(m_window, WM_COMMAND, command, 0);
        m_dialog = WaitForWindow(m_app->Id(), kDialogClass, title, 15000);
        ASSERT_NE(m_dialog, nullptr) << title;
    }
    void Close() {
        PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitWindowGone(m_dialog, 5000));
        m_dialog = nullptr;
    }
    void TearDown() override {
        if (m_dialog != nullptr) PostMessageA(m_dialog, WM_COMMAND, IDCANCEL, 0);
        CalcWindow::TearDown();
    }

    HWND Box(int row) const { return GetDlgItem(m_dialog, kBoxes[row]); }
    std::string BoxText(int row) const { return Text(Box(row)); }
    std::string Label(int row) const { return Text(GetDlgItem(m_dialog, kLabels[row])); }
    bool ConvertEnabled() const { return IsWindowEnabled(GetDlgItem(m_dialog, IDOK)) != FALSE; }

    // Typed key by key over the box's whole text, as a user replaces it.
    void TypeInto(int row, const char* text) {
        SendMessageA(Box(row), EM_SETSEL, 0, -1);
        for (const char* p = text; *p; ++p) SendMessageA(Box(row), WM_CHAR, static_cast<unsigned char>(*p), 1);
    }
    // The box's text replaced at once (a paste), with the change notice the box sends.
    void PasteInto(int row, const char* text) {
        SendMessageA(Box(row), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    void Convert() { SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
    // Convert with a message box expected: its text, answered with OK.
    std::string ConvertRefused() {
        PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return ErrorBoxText();
    }
    std::vector<std::string> AllBoxes(int count) const {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) texts.push_back(BoxText(i));
        return texts;
    }

    // Opens the representation menu and sends the keys of a choice (item
    // mnemonics, or a number of Down presses and Enter), then Escape to close
    // whatever stays open.
    void ChooseRepresentation(const char* keys, int downs = 0) {
        PostMessageA(GetDlgItem(m_dialog, kRepr), BM_CLICK, 0, 0);
        HWND menu = WaitForWindow(m_app->Id(), kMenuClass, "", 10000);
        ASSERT_NE(menu, nullptr) << "no representation menu";
        PauseForScreenshot();
        for (const char* k = keys; *k; ++k)
            AfterMenuKey([&] { PostMessageA(m_dialog, WM_CHAR, static_cast<unsigned char>(*k), 1); });
        for (int i = 0; i < downs; ++i) AfterMenuKey([&] { PostMessageA(m_dialog, WM_KEYDOWN, VK_DOWN, 1); });
        if (downs > 0) AfterMenuKey([&] { PostMessageA(m_dialog, WM_KEYDOWN, VK_RETURN, 1); });
        for (int i = 0; i < 3 && WaitForWindow(m_app->Id(), kMenuClass, "", 300) != nullptr; ++i)
            PostMessageA(m_dialog, WM_KEYDOWN, VK_ESCAPE, 1);
        ASSERT_TRUE(Eventually([&] { return WaitForWindow(m_app->Id(), kMenuClass, "", 0) == nullptr; }));
        SendMessageA(m_dialog, WM_NULL, 0, 0);   // the choice applied
    }
    std::string ReprCaption() const { return Text(GetDlgItem(m_dialog, kRepr)); }

    // Time to take a screenshot of the open dialog (ZEL_CONVERTER_SHOW_SECONDS).
    void PauseForScreenshot() {
        if (const char* seconds = std::getenv("ZEL_CONVERTER_SHOW_SECONDS")) Sleep(1000 * std::atoi(seconds));
    }

    HWND m_dialog = nullptr;
};

// Each dialog from its menu command: its caption, its unit rows and a
// conversion with exact digits (the displays in the default "Dec" code with
// digit grouping).
TEST_F(Converters, EachConverterOpensFromTheMenuAndConvertsExactly) {
    Start(Quiet());
    const struct {
        UINT command;
        const char* title;
        int units;
        const char* firstUnit;
        const char* lastUnit;
        int source;
        const char* typed;
        std::vector<std::pair<int, const char*>> shown;   // row, text
    } cases[] = {
        {kLength, "Length units converter", 18, "Inches", "Parsecs", kLightYears, "1",
         {{kKilometers, "9.4607304726e+12"}, {kAU, "63 241.0770842663"}, {kLightYears, "1"}}},
        {kVolume, "Volume units converter", 17, "Teaspoons", "Barrel", 6, "1",   // US Gallons
         {{7, "231"}, {0, "768"}, {11, "3.785411784"}}},
        {kWeight, "Weight units converter", 14, "Ounces", "Carats", 6, "1",      // Kilograms
         {{5, "1 000"}, {13, "5 000"}, {1, "2.2046226218"}}},
        {kArea, "Area units converter", 16, "Square Inches", "Townships", 1, "1",   // Square Feet
         {{0, "144"}, {5, "929.0304"}, {2, "0.1111111111"}}},
        {kVelocity, "Velocity units converter", 18, "Centimeters/hour", "C", 17, "1",
         {{8, "299 792.458"}, {11, "2.99792458e+8"}}},
        {kTemperature, "Temperature units converter", 5, "Fahrenheit", "Reaumur", 1, "-40",   // Celsius
         {{0, "-40"}, {2, "233.15"}, {3, "419.67"}, {4, "-32"}}},
        {kData, "Data units converter", 10, "Bits", "Petabytes", 4, "1",          // Kilobytes
         {{0, "8 192"}, {3, "8"}, {2, "1 024"}, {8, "9.3132257462e-10"}}},   // no digit lost
    };
    for (const auto& c : cases) {
        Open(c.command, c.title);
        EXPECT_EQ(Label(0), c.firstUnit) << c.title;
        EXPECT_EQ(Label(c.units - 1), c.lastUnit) << c.title;
        if (c.units < 18) {
            EXPECT_EQ(Box(c.units), nullptr) << c.title << ": no row past the units";
        }
        EXPECT_EQ(ReprCaption(), "Dec") << c.title;
        EXPECT_FALSE(ConvertEnabled()) << c.title << ": nothing typed yet";
        Convert();   // Enter with nothing typed: no source, nothing happens
        EXPECT_EQ(BoxText(0), "") << c.title;

        TypeInto(c.source, c.typed);
        EXPECT_TRUE(ConvertEnabled()) << c.title;
        Convert();
        EXPECT_FALSE(ConvertEnabled()) << c.title;
        for (const auto& [row, text] : c.shown) EXPECT_EQ(BoxText(row), text) << c.title << " row " << row;
        for (int i = 0; i < c.units; ++i) EXPECT_NE(BoxText(i), "") << c.title << " row " << i;
        PauseForScreenshot();
        Close();
    }
}

// Typing empties the other boxes and makes the box the source; the source
// box shows its converted value except for the astronomical lengths.
TEST_F(Converters, TypingMovesTheSourceAndEmptiesTheOthers) {
    Start(Quiet());
    Open(kLength, "Length units converter");
    TypeInto(kMeters, "1");
    Convert();
    EXPECT_EQ(BoxText(kFeet), "3.280839895");
    EXPECT_EQ(BoxText(kChains), "0.049709596");
    EXPECT_EQ(BoxText(kInches), "39.3700787402");
    // Small values keep their digits in the exponent form.
    EXPECT_EQ(BoxText(kAU), "6.6845871223e-12");
    EXPECT_EQ(BoxText(kLightYears), "1.057000834e-16");
    EXPECT_EQ(BoxText(17), "3.2407792894e-17");   // parsecs

    TypeInto(kFeet, "3");
    std::vector<std::string> expected(18, "");
    expected[kFeet] = "3";
    EXPECT_EQ(AllBoxes(18), expected) << "only the typed box keeps text";
    PostMessageA(Box(kFeet), WM_KEYDOWN, VK_RETURN, 1);   // Enter converts too
    EXPECT_TRUE(Eventually([&] { return BoxText(kInches) == "36"; })) << BoxText(kInches);
    EXPECT_EQ(BoxText(kMeters), "0.9144");

    TypeInto(kAU, "1.0");
    Convert();
    EXPECT_EQ(BoxText(kAU), "1.0") << "the astronomical source keeps its text";
    EXPECT_EQ(BoxText(kKilometers), "1.495978707e+8");
    EXPECT_EQ(BoxText(kLightYears), "1.581250741e-5");
    Close();
}

// A click on "Convert" gives it the focus, and the conversion disables it:
// the focus must land on a box, or the keyboard is dead.
TEST_F(Converters, ConvertLeavesTheFocusOnTheFirstBox) {
    Start(Quiet());
    Open(kLength, "Length units converter");
    TypeInto(kMeters, "2");
    HWND convert = GetDlgItem(m_dialog, IDOK);
    SendMessageA(m_dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(convert), TRUE);   // as the mouse press does
    SendMessageA(convert, BM_CLICK, 0, 0);
    EXPECT_EQ(BoxText(kFeet), "6.56167979");
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(m_dialog, nullptr), &info));
    EXPECT_EQ(info.hwndFocus, Box(0));
    Close();
}

// Grouped and comma input, the converter's own output read back, and text
// that is not a number refused with a message.
TEST_F(Converters, ReadsGroupedAndCommaInputAndRefusesOtherText) {
    Start(Quiet());
    Open(kLength, "Length units converter");
    TypeInto(kMeters, "1 609,344");
    Convert();
    EXPECT_EQ(BoxText(kMiles), "1");
    EXPECT_EQ(BoxText(kMeters), "1 609.344");
    EXPECT_EQ(BoxText(kFeet), "5 280");

    PasteInto(kMeters, BoxText(kMeters).c_str());   // its own grouped output, as the source again
    PasteInto(kFeet, "10 560");
    Convert();
    EXPECT_EQ(BoxText(kMiles), "2");

    TypeInto(kMeters, "12abc");
    EXPECT_EQ(ConvertRefused(), "Invalid number\r\n12abc");
    EXPECT_EQ(BoxText(kMeters), "12abc");
    EXPECT_EQ(BoxText(kFeet), "") << "nothing converted";
    EXPECT_TRUE(ConvertEnabled()) << "the text still waits for a number";
    TypeInto(kMeters, "");
    SendMessageA(Box(kMeters), WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(ConvertRefused(), "Invalid number\r\n");
    Close();
}

// A temperature below absolute zero is refused in every scale with the
// scale's lowest value; the typed text waits to be mended.
TEST_F(Converters, TemperaturesBelowAbsoluteZeroAreRefused) {
    Start(Quiet());
    Open(kTemperature, "Temperature units converter");
    const int kFahrenheit = 0, kCelsius = 1, kKelvin = 2, kRankine = 3;
    const struct {
        int row;
        const char* typed;
        const char* lowest;
    } cases[] = {{kKelvin, "-5", "Kelvin temperature is 0."},
                 {kFahrenheit, "-459.68", "Fahrenheit temperature is -459.67."},
                 {kCelsius, "-273,16", "Celsius temperature is -273.15."},
                 {kRankine, "-1e-9", "Rankine temperature is 0."}};
    for (const auto& c : cases) {
        TypeInto(c.row, c.typed);
        PostMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (c.row == kKelvin) {   // the message over the dialog, to be looked at
            const HWND box = WaitForWindow(m_app->Id(), kDialogClass, "Error", 10000);
            RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            Screenshot("converter-below-absolute-zero", {m_dialog, box});
        }
        const std::string report = ErrorBoxText();
        EXPECT_EQ(report.rfind("No temperature is below absolute zero.", 0), 0u) << report;
        EXPECT_NE(report.find(c.lowest), std::string::npos) << report;
        std::vector<std::string> onlyTyped(5, "");
        onlyTyped[c.row] = c.typed;
        EXPECT_EQ(AllBoxes(5), onlyTyped) << "nothing converted from " << c.typed;
        EXPECT_TRUE(ConvertEnabled()) << c.typed;
    }
    TypeInto(kKelvin, "0");
    Convert();
    EXPECT_EQ(BoxText(kFahrenheit), "-459.67");
    EXPECT_EQ(BoxText(kCelsius), "-273.15");
    PauseForScreenshot();
    Close();
}

// The representation menu re-formats converted values, keeps typed text and
// never brings back values of an earlier conversion; the non-decimal forms
// are grayed; the code is saved.
TEST_F(Converters, RepresentationMenuKeepsTypedTextAndShowsNoStaleValues) {
    Start(Quiet());
    Open(kLength, "Length units converter");
    TypeInto(kMeters, "5");
    ChooseRepresentation("f2");   // Fixed point, 2 digits
    EXPECT_EQ(ReprCaption(), "Fix2");
    std::vector<std::string> onlyTyped(18, "");
    onlyTyped[kMeters] = "5";
    EXPECT_EQ(AllBoxes(18), onlyTyped) << "typed input before any conversion";
    Convert();
    EXPECT_EQ(BoxText(kInches), "196.85");
    EXPECT_EQ(BoxText(kMeters), "5");

    ChooseRepresentation("d");   // Decimal: every converted box again
    EXPECT_EQ(BoxText(kInches), "196.8503937008");
    EXPECT_EQ(BoxText(kMeters), "5");
    for (int i = 0; i < 18; ++i) EXPECT_NE(BoxText(i), "") << "row " << i;

    TypeInto(kInches, "2");
    ChooseRepresentation("s3");   // Scientific, 3 digits
    EXPECT_EQ(ReprCaption(), "Scn3");
    std::vector<std::string> onlyInches(18, "");
    onlyInches[kInches] = "2";
    EXPECT_EQ(AllBoxes(18), onlyInches) << "no stale values after typing elsewhere";
    Convert();
    EXPECT_EQ(BoxText(kMeters), "5.08e-2");

    ChooseRepresentation("h");   // grayed: nothing changes
    EXPECT_EQ(ReprCaption(), "Scn3");
    EXPECT_EQ(BoxText(kMeters), "5.08e-2");
    Close();
    Exit();
    EXPECT_NE(m_folder.ReadSettings().find("LenConv=\"32786\""), std::string::npos) << m_folder.ReadSettings();
}

// Degrees-minutes-seconds: a value beyond what the form can show falls back
// to decimal without harm, and the form is read back as a number.
TEST_F(Converters, DegreesFormIsShownAndReadBack) {
    Start(Quiet());
    Open(kData, "Data units converter");
    const int kBits = 0, kNibbles = 1, kPetabytes = 9;
    TypeInto(kPetabytes, "1");
    Convert();
    ChooseRepresentation("", 5);   // Decimal, three grayed items, then Degrees-minutes-seconds
    EXPECT_EQ(ReprCaption(), "DMS");
    EXPECT_EQ(BoxText(kPetabytes), "1\xB0" "00'00\"");
    EXPECT_EQ(BoxText(kBits), "9.0071992547e+15") << "2^53 degrees: shown in decimal";

    PasteInto(kNibbles, BoxText(kPetabytes).c_str());   // 1 nibble, typed in the shown form
    EXPECT_EQ(BoxText(kPetabytes), "") << "typing after the menu counts again";
    Convert();
    EXPECT_EQ(BoxText(kBits), "4\xB0" "00'00\"");
    Close();
}

}  // namespace
