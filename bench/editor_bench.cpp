// Cost of one keystroke in the program editor's window-free part: the edit,
// then the painting of the view through a sink that measures and records the
// runs as the window's device context would. "WholeView" paints every row of
// the view (as the window did for each key), "ChangedRows" only the rows the
// edit reaches. counters: runs = text runs drawn per keystroke.
#include "EditorModel.h"
#include "Highlighting.h"
#include "LinePainter.h"
#include "ViewRows.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace ProgEditor;

namespace {

constexpr int kLines = 2000, kTopLine = 500, kRows = 50, kRowHeight = 16, kTypedLine = 520;

// Widths from a table and one call per run, as the window's sink makes them.
class MeasuringSink : public TextSink {
public:
    int TextWidth(const char* text, int length) override {
        int width = 0;
        for (int i = 0; i < length; ++i) width += 7 + (static_cast<unsigned char>(text[i]) & 1);
        return width;
    }
    void DrawRun(int x, int y, const char* text, int length, const ColorPair&) override {
        ++runs;
        benchmark::DoNotOptimize(x + y + length + text[0]);
    }
    long runs = 0;
};

void LoadLanguages() {
    static bool loaded = false;
    if (loaded) return;
    std::ifstream in(ZEL_EDITOR_LANGUAGES_FILE, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LoadLanguageDescriptions({text.str()}, g_editSettings);
    loaded = true;
}

// A JScript program of kLines lines: statements, calls, comments, strings.
std::string Program() {
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        switch (i % 4) {
        case 0: text += "var x" + std::to_string(i) + " = Math.sqrt(" + std::to_string(i) + ") + 1;  // a root\n"; break;
        case 1: text += "\tif (x > 2) { WScript.Echo(\"value \" + x); }\n"; break;
        case 2: text += "\t/* a note on line " + std::to_string(i) + " */ y = new Date().getTime();\n"; break;
        default: text += "\tfor (var k = 0; k < 10; ++k) total += Math.abs(k - y) * 0.5;\n"; break;
        }
    }
    return text;
}

template <bool WholeView>
void KeystrokeAndPaint(benchmark::State& state) {
    LoadLanguages();
    CEditorModel model;
    model.Text().SetText(Program());
    model.Text().SetPath("bench.js");
    MeasuringSink sink;
    PaintState paint;
    paint.sink = &sink;
    paint.language = model.Text().GetLanguage();
    paint.settings = &g_editSettings;
    paint.tabWidth = 28;
    CViewRows rows;
    rows.PaintAll(model.Text(), kTopLine, kRows, kRowHeight, paint);
    model.SetCaret(kTypedLine, 10);
    sink.runs = 0;
    long keys = 0;
    for (auto _ : state) {
        // A character, then Backspace: the line stays as it was.
        for (int key = 0; key < 2; ++key) {
            if (key == 0) model.TypeChar('x', 1, false);
            else model.KeyBackspace();
            if (WholeView) {
                rows.PaintAll(model.Text(), kTopLine, kRows, kRowHeight, paint);
            } else {
                RowRange painted;
                rows.PaintChangedLine(model.Text(), kTopLine, kTypedLine, kRowHeight, paint, painted);
            }
            ++keys;
        }
    }
    state.SetItemsProcessed(keys);
    state.counters["runs"] = static_cast<double>(sink.runs) / static_cast<double>(keys);
}

}  // namespace

// Each keystroke is recorded for undo: the iterations are bounded to keep the history small.
BENCHMARK_TEMPLATE(KeystrokeAndPaint, true)->Name("Keystroke/WholeView")->Iterations(20000);
BENCHMARK_TEMPLATE(KeystrokeAndPaint, false)->Name("Keystroke/ChangedRows")->Iterations(20000);
