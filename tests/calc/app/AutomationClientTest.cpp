// Outside script clients, run by the system's cscript, drive a running
// calculator through ZELCalc.Calculator and ZELCalc.Tape: the full window,
// the minimal window and the windowless server started by COM.
#include "CalcWindowDriver.h"

using namespace calcwindow;

namespace {

// Reports a failed statement of the client as "error <hex number> <source>: <description>".
const char kReportError[] =
    "Sub Report(what)\r\n"
    "  If Err.Number = 0 Then\r\n"
    "    WScript.Echo what & \" ok\"\r\n"
    "  Else\r\n"
    "    WScript.Echo what & \" error \" & Hex(Err.Number) & \" \" & Err.Source & \": \" & Err.Description\r\n"
    "  End If\r\n"
    "  Err.Clear\r\n"
    "End Sub\r\n"
    "On Error Resume Next\r\n"
    "Set c = CreateObject(\"ZELCalc.Calculator\")\r\n"
    "Set t = CreateObject(\"ZELCalc.Tape\")\r\n";

// Fixture for scripts that reach the calculator through COM, each run in its own script host
// process. Client puts kReportError in front of the given lines, so every VBScript client already
// holds c and t, can call Report, and keeps running past a failing statement through On Error
// Resume Next. A failure then shows up as text in the output instead of stopping the script.
class AutomationClient : public RegisteredCalcWindow {
protected:
    // Runs the lines after the common head (c: the calculator, t: a tape) and
    // gives back the client's output.
    std::string Client(const std::string& lines) { return RunClientScript("client.vbs", kReportError + lines); }
    // The JScript client gets no common head: it has no Report, no c and no t, and must create any
    // object it uses itself.
    std::string JScriptClient(const std::string& lines) { return RunClientScript("client.js", lines); }
};

// The expected tails of Report lines: a calculator member that needs the full window, and a tape
// call made when no tape exists. Both the minimal-window test and the windowless test compare
// their output against these.
const char kFullWindowOnly[] = "error 80004005 ZELCalc.Calculator.1: This feature is available in full window mode only.";
const char kTapeUnavailable[] = "error 80004005 ZELCalc.Tape.1: Tape is unavailable";

}  // namespace

// Every CreateObject of the calculator hands back the same object, so c Is c2 prints True. Each
// CreateObject of the tape gives a new object, so t Is t2 prints False.
TEST_F(AutomationClient, OneCalculatorForEveryClientAndNewTapes) {
    Start(Quiet());
    const std::string output = Client(
        "Set c2 = CreateObject(\"ZELCalc.Calculator\")\r\n"
        "Set t2 = CreateObject(\"ZELCalc.Tape\")\r\n"
        "WScript.Echo \"calculators \" & (c Is c2) & \", tapes \" & (t Is t2)\r\n"
        "c.Activate : Report \"activate\"\r\n");
    EXPECT_EQ(output, "calculators True, tapes False\r\nactivate ok\r\n");
}

// Input evaluates whatever InputText holds. An integral result comes back as Long (2*3 gives Long
// 6), a fractional one as Double (sin(pi/2)+0.5 gives 1.5). A failed evaluation raises a COM
// error, and an empty box reads as Long 0. The last line only puts text and reads no Input.
TEST_F(AutomationClient, InputBoxIsReadEvaluatedAndReplacedWithoutAnEvaluation) {
    Start(Quiet());
    // Taken before the client runs, so the checks below can prove that reading Input neither logs
    // to the tape nor touches the result.
    const std::string tapeBefore = TapeText();
    const std::string resultBefore = ItemText(kResult);
    const std::string output = Client(
        "c.InputText = \"2*3\" : WScript.Echo \"text \" & c.InputText\r\n"
        "v = c.Input : WScript.Echo \"input \" & TypeName(v) & \" \" & v\r\n"
        "c.InputText = \"sin(pi/2)+0.5\" : v = c.Input : WScript.Echo \"real \" & TypeName(v) & \" \" & v\r\n"
        "c.InputText = \"1/0\" : v = c.Input : Report \"division\"\r\n"
        "c.InputText = \"\" : v = c.Input : WScript.Echo \"empty \" & TypeName(v) & \" \" & v\r\n"
        "c.InputText = \"7*6\"\r\n");
    EXPECT_EQ(output,
              "text 2*3\r\ninput Long 6\r\nreal Double 1.5\r\n"
              "division error 80004005 ZELCalc.Calculator.1: Divide by zero: the function cannot be evaluated.\r\nempty Long 0\r\n");
    // A put of InputText lands in the window's input box unevaluated.
    EXPECT_EQ(ItemText(kInput), "7*6");
    EXPECT_EQ(TapeText(), tapeBefore) << "nothing is logged";
    EXPECT_EQ(ItemText(kResult), resultBefore) << "nothing is evaluated";
}

// The starting representation reads 30, although a put accepts only 0 to 29. Out-of-range puts
// fail with 80070057 and keep the last value, 29 from the loop. Putting the integer 255 keeps 25.
// Putting 2.5 turns the reading to 28. A later put of 25 on that real is accepted, and the reading
// stays 25.
TEST_F(AutomationClient, ResultAndItsRepresentation) {
    Start(Quiet("<Represent Result=\"98315\"/>"));   // decimal in polar form
    const std::string tapeBefore = TapeText();
    const std::string output = Client(
        "WScript.Echo \"polar \" & c.ResultRepresentation\r\n"
        "c.Result = 1/3 : v = c.Result : WScript.Echo \"third \" & TypeName(v) & \" \" & (Abs(v - 1/3) < 1E-15)\r\n"
        "ok = True\r\n"
        "For m = 0 To 29\r\n"
        "  c.ResultRepresentation = m\r\n"
        "  If c.ResultRepresentation <> m Then ok = False : WScript.Echo \"mode \" & m & \" reads \" & c.ResultRepresentation\r\n"
        "Next\r\n"
        "WScript.Echo \"round trip \" & ok\r\n"
        "c.ResultRepresentation = 30 : Report \"rUnknown\"\r\n"
        "c.ResultRepresentation = -1 : Report \"negative\"\r\n"
        "WScript.Echo \"kept \" & c.ResultRepresentation\r\n"
        "c.ResultRepresentation = 25 : c.Result = 255 : WScript.Echo \"hex \" & c.ResultRepresentation\r\n"
        "c.Result = 2.5 : WScript.Echo \"real \" & c.ResultRepresentation & \" \" & c.Result\r\n"
        "c.ResultRepresentation = 25 : Report \"hex of a real\" : WScript.Echo \"kept \" & c.ResultRepresentation & \" \" & c.Result\r\n"
        "c.Result = \"5\" : Report \"text\"\r\n"
        "c.ResultRepresentation = 14 : c.Result = 1/8\r\n");
    EXPECT_EQ(output,
              "polar 30\r\nthird Double True\r\nround trip True\r\n"
              "rUnknown error 80070057 ZELCalc.Calculator.1: The representation must be one of rScn1 to rDMS (0 to 29).\r\n"
              "negative error 80070057 ZELCalc.Calculator.1: The representation must be one of rScn1 to rDMS (0 to 29).\r\n"
              "kept 29\r\nhex 25\r\nreal 28 2.5\r\nhex of a real ok\r\nkept 25 2.5\r\n"
              "text error 80004005 ZELCalc.Calculator.1: Invalid value type\r\n");
    // 1/8 is 0.125, and the Fix2 view shows it at two decimals as 0.13.
    EXPECT_EQ(ItemText(kResult), "0.13") << "Fix2 of 1/8, shown by the view";
    EXPECT_EQ(ItemText(kResultRepr), "Fix2");
    EXPECT_EQ(TapeText(), tapeBefore) << "a result put is not logged";
}

// The expected sum 14.5 is 5 + 7 + 2.5, the three cell values just put. The cells take numbers
// only, so a put of the string "5" is refused.
TEST_F(AutomationClient, MemoryCellsOfTheDoubleCore) {
    Start(Quiet());
    const std::string output = Client(
        "c.A = 5 : c.E = 7 : c.H = 2.5\r\n"
        "WScript.Echo \"cells \" & c.A & \" \" & c.E & \" \" & c.H & \" \" & TypeName(c.H)\r\n"
        "c.InputText = \"a+f+p\" : WScript.Echo \"sum \" & c.Input\r\n"
        "c.B = \"5\" : Report \"text\"\r\n"
        "c.B = Array(1, 2.5) : Report \"array put\"\r\n");
    EXPECT_EQ(output,
              "cells 5 7 2.5 Double\r\nsum 14.5\r\ntext error 80004005 ZELCalc.Calculator.1: Invalid value type\r\n"
              "array put ok\r\n");
}

TEST_F(AutomationClient, TapeLinesAndCommands) {
    Start(Quiet());
    // JScript: this Wine's VBScript has no ChrW.
    const std::string output = JScriptClient(
        "var t = new ActiveXObject('ZELCalc.Tape');\r\n"
        "t.Write('first'); t.Separator(); t.Write('caf\\u00e9 \\u20ac \\u4e16'); t.CopyToClipboard();\r\n"
        "WScript.Echo('written');\r\n");
    EXPECT_EQ(output, "written\r\n");
    // What the tape's own copy command gives; characters outside the code page become its replacements.
    EXPECT_EQ(TapeText(), "first\r\n-----------------------\r\ncaf\xE9 \x80 ?\r\n");
    // Clear empties the tape; its copy is then a single CRLF.
    Client("t.Clear\r\n");
    EXPECT_EQ(TapeText(), "\r\n");
}

// The minimal-window appearance is set through the settings. Every tape call and both members that
// need the full window fail there, while evaluation through InputText and Input still works and
// gives 3+4 = 7.
TEST_F(AutomationClient, MinimalWindowHasNoResultNorTape) {
    Start(Quiet("<MainWnd Appearance=\"1\"/>"), true);
    const std::string output = Client(
        "t.Write \"x\" : Report \"write\"\r\n"
        "t.Separator : Report \"separator\"\r\n"
        "v = c.Result : Report \"result\"\r\n"
        "c.ResultRepresentation = 28 : Report \"representation\"\r\n"
        "c.InputText = \"3+4\" : WScript.Echo \"input \" & c.Input\r\n");
    EXPECT_EQ(output, std::string("write ") + kTapeUnavailable + "\r\nseparator " + kTapeUnavailable + "\r\nresult " +
                          kFullWindowOnly + "\r\nrepresentation " + kFullWindowOnly + "\r\ninput 7\r\n");
    EXPECT_EQ(ItemText(kInput), "3+4");
}

// No Start: the objects come from a server that COM launches, and it has no window. Input is
// Empty, InputText reads an empty string, and a put of InputText is accepted. Result and the tape
// fail, and the memory cells keep their values.
TEST_F(AutomationClient, WindowlessServerAnswersAndEnds) {
    // No calculator runs: COM starts the server, which has no window.
    const std::string output = Client(
        "v = c.Input : WScript.Echo \"input \" & TypeName(v)\r\n"
        "WScript.Echo \"text [\" & c.InputText & \"]\"\r\n"
        "c.InputText = \"1+1\" : Report \"text put\"\r\n"
        "v = c.Result : Report \"result\"\r\n"
        "t.Clear : Report \"clear\"\r\n"
        "c.D = 4 : WScript.Echo \"cell \" & c.D\r\n");
    EXPECT_EQ(output, std::string("input Empty\r\ntext []\r\ntext put ok\r\nresult ") + kFullWindowOnly +
                          "\r\nclear " + kTapeUnavailable + "\r\ncell 4\r\n");
    // Each process of the program's executable still alive after the client ends must exit within
    // 15 s. If none is found, nothing is checked.
    for (DWORD id : ProcessesOf(m_folder.Exe())) {
        ProcessHandle server(id);
        EXPECT_TRUE(server.WaitForExit(15000)) << "the server ends with its last client";
    }
}
