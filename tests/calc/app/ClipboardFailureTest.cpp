// Copying while another program holds the clipboard open: the calculator's
// copy-result button and the tape's copy command say that nothing was
// copied, and a script client's Tape.CopyToClipboard fails with the reason.
// Pasting into the input box then says that nothing was pasted.
#include "CalcWindowDriver.h"
#include "ClipboardPut.h"

using namespace calcwindow;

namespace {

const char kBusy[] = "Cannot copy to the Clipboard: another program is using it. Nothing was copied.";
const char kPasteBusy[] = "Cannot paste from the Clipboard: another program is using it. Nothing was pasted.";

class ClipboardFailure : public RegisteredCalcWindow {
protected:
    std::string Client(const std::string& lines) {
        return RunClientScript("client.vbs",
                               "On Error Resume Next\r\n"
                               "Set t = CreateObject(\"ZELCalc.Tape\")\r\n" +
                                   lines +
                                   "If Err.Number = 0 Then WScript.Echo \"ok\" Else WScript.Echo Hex(Err.Number) & \" \" & "
                                   "Err.Source & \": \" & Err.Description\r\n");
    }
};

}  // namespace

TEST_F(ClipboardFailure, WindowsSayNothingWasCopiedAndScriptsGetTheError) {
    Start(Quiet());
    ASSERT_EQ(EvaluateText("6*7"), "42");
    {
        ClipboardHeld held;
        ASSERT_TRUE(held.Held());
        Step("copy-result button");
        Click(IDC_COPY);
        EXPECT_EQ(ErrorBoxText(), kBusy);
        Step("tape's copy command");
        PostMessageA(Item(kTape), WM_COMMAND, kTapeCopy, 0);
        EXPECT_EQ(ErrorBoxText(), kBusy);
        EXPECT_EQ(Client("t.CopyToClipboard\r\n"), std::string("80004005 ZELCalc.Tape.1: ") + kBusy + "\r\n");
    }
    // Once the clipboard is free, each copies again.
    Step("clipboard free");
    Click(IDC_COPY);
    EXPECT_TRUE(Eventually([] { return ClipboardText() == "42"; })) << ClipboardText();
    EXPECT_EQ(Client("t.CopyToClipboard\r\n"), "ok\r\n");
    EXPECT_EQ(ClipboardText(), "6*7 = 42\r\n");
}

TEST_F(ClipboardFailure, PastingSaysNothingWasPasted) {
    Start(Quiet());
    ASSERT_TRUE(PutOnClipboard("40+2"));
    Type("1+");
    SendMessageA(Item(kInput), EM_SETSEL, 2, 2);
    {
        ClipboardHeld held;
        ASSERT_TRUE(held.Held());
        Step("paste button");
        Click(IDC_PASTE);
        EXPECT_EQ(ErrorBoxText(), kPasteBusy);
        Step("Ctrl+V in the input box");
        PostMessageA(Item(kInput), WM_PASTE, 0, 0);
        EXPECT_EQ(ErrorBoxText(), kPasteBusy);
        EXPECT_EQ(ItemText(kInput), "1+");
    }
    Step("clipboard free");
    Click(IDC_PASTE);
    EXPECT_TRUE(Eventually([&] { return ItemText(kInput) == "1+40+2"; })) << ItemText(kInput);
}
