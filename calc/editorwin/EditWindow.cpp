/*
 * Runs the editor window on top of an edit model: messages become model calls, and after each
 * change the window repaints either the whole view or only the rows the change touched. Text is
 * painted into a memory device context through DCSink and the rows record. The selection is then
 * inverted and the margin drawn over the left edge. The blinking caret is inverted in the paint
 * device context only. m_bRepaintPending and m_nChangedLine pass what the last edit did on to
 * EnsureCaretVisible, which ends most commands. Font measures and language descriptions are
 * process-wide and are set up when a view is created.
 */
#include "EditWindow.h"

#include "DragDrop.h"
#include "EditorIds.h"
#include "FindDialogs.h"
#include "MainFrame.h"
#include "TextDrag.h"

#include <ole2.h>

#include <algorithm>

namespace ProgEditor {

namespace {

// Width of the bookmark strip; Margin adds it after the line numbers when those are shown.
constexpr int kMarginWidth = 14;
constexpr UINT_PTR kCaretTimer = 0;
constexpr UINT kCaretBlink = 500;
constexpr int kBookmarkWidth = 12;
constexpr COLORREF kNumberBack = RGB(192, 192, 192);
constexpr COLORREF kCaretLineBack = RGB(224, 224, 224);
const char* const kViewClass = "ZelProgramEditorView";

// Paints text runs into a device context.
class DCSink : public TextSink {
public:
    explicit DCSink(HDC dc) : m_dc(dc) {}
    int TextWidth(const char* text, int length) override {
        SIZE size = {};
        ::GetTextExtentPoint32A(m_dc, text, length, &size);
        return size.cx;
    }
    void DrawRun(int x, int y, const char* text, int length, const ColorPair& colors) override {
        ::SetTextColor(m_dc, colors.text);
        ::SetBkColor(m_dc, colors.back);
        ::TextOutA(m_dc, x, y, text, length);
    }
    // Fills the whole row with the background, clearing text from the previous paint. Until
    // SetRowWidth is called the width is 0, so nothing is cleared.
    void ClearRow(int y, int height) override {
        RECT row = {0, y, m_width, y + height};
        ::SetBkColor(m_dc, m_back);
        ::ExtTextOutA(m_dc, 0, 0, ETO_OPAQUE, &row, nullptr, 0, nullptr);
    }
    void SetRowWidth(int width, COLORREF back) {
        m_width = width;
        m_back = back;
    }

private:
    HDC m_dc;
    int m_width = 0;
    COLORREF m_back = 0;
};

// Reads a string resource into a 512-byte buffer; a missing string gives an empty text and a
// longer one is cut short.
std::string LoadText(UINT id) {
    char text[512] = {};
    ::LoadStringA(AfxGetResourceHandle(), id, text, sizeof text);
    return text;
}

}  // namespace

// One set of font measures for all editor windows: filled in by CChildView::Create and read by
// every geometry and paint routine.
EditorMetrics& Metrics() {
    static EditorMetrics metrics;
    return metrics;
}

CEditWindow::CEditWindow(CMainFrame* frame)
    : m_model(g_editSettings.tabSize, g_editSettings.autoIndent), m_pFrame(frame) {
    // The text loads and saves its programs through the frame's repository.
    m_model.Text().SetRepository(frame->GetRepository());
}

CEditWindow::~CEditWindow() {
    // WM_DESTROY normally revokes the target and clears the pointer first; this covers the case
    // where it has not.
    if (m_pDropTarget != nullptr) m_pDropTarget->Revoke();
    if (m_hContextMenus != nullptr) ::DestroyMenu(m_hContextMenus);
}

// ---- document ----

bool CEditWindow::AskSave() {
    // Unmodified text needs no question. Otherwise Yes saves and succeeds only if saving worked,
    // No goes on without saving, and Cancel stops the caller.
    if (!IsModified()) return true;
    if (CWnd* top = m_pFrame) top->SetForegroundWindow();
    const std::string& path = GetPath();
    const std::string text = (path.empty() ? LoadText(IDS_EDITOR_NO_NAME) : path) + "\n\n" + LoadText(IDS_EDITOR_ASK_SAVE);
    const std::string caption = LoadText(IDS_EDITOR_CAPTION);
    switch (::MessageBoxA(m_pFrame->m_hWnd, text.c_str(), caption.c_str(), MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: {
        const bool saved = m_model.Text().Save();
        if (saved) Repaint();
        return saved;
    }
    // The changes stay marked until a new text replaces them: a New or Open
    // cancelled afterwards must not leave them looking saved.
    case IDNO: return true;
    default: return false;
    }
}

bool CEditWindow::QueryClose() {
    if (!AskSave()) return false;
    // Once the user has agreed, the text is emptied.
    m_model.Text().Clear();
    return true;
}

bool CEditWindow::NewText() {
    // The view is reset only when a new text has really replaced the old one; a cancelled choice
    // keeps the position and scrolling.
    if (!AskSave() || !m_model.Text().New()) return false;
    ResetView();
    return true;
}

bool CEditWindow::OpenText() {
    if (!AskSave() || !m_model.Text().Open()) return false;
    ResetView();
    return true;
}

bool CEditWindow::SaveText() {
    const bool saved = m_model.Text().Save();
    if (saved) Repaint();
    return saved;
}

// Goes back to the first line and no horizontal scroll. The model's positions are reset before the
// repaint uses them.
void CEditWindow::ResetView() {
    m_nTopLine = 0;
    m_nHorzOffset = 0;
    m_model.ResetPositions();
    Repaint();
    UpdateScrollRanges();
}

// ---- commands ----

void CEditWindow::Undo() {
    m_model.Undo();
    // An undo can change any number of lines, so EnsureCaretVisible repaints the whole view.
    m_bRepaintPending = true;
    EnsureCaretVisible();
}

void CEditWindow::Redo() {
    m_model.Redo();
    m_bRepaintPending = true;
    EnsureCaretVisible();
}

bool CEditWindow::Copy() {
    if (m_model.IsSelectionEmpty()) return false;
    return CopyToClipboardOrReport(CString(m_model.GetSelectedText().c_str()));
}

void CEditWindow::Cut() {
    // Does nothing without a selection or without text lines.
    if (m_model.IsSelectionEmpty() || !m_model.HasLines()) return;
    if (!Copy()) return;   // text that is on no clipboard is not taken out
    m_model.DeleteSelection(false);
    m_bRepaintPending = true;
    EnsureCaretVisible();
}

void CEditWindow::Paste() {
    std::string text;
    // A clipboard that cannot be read has already been reported, and nothing is pasted.
    if (!m_model.HasLines() || !ReadClipboardTextOrReport(m_hWnd, text)) return;
    m_model.Paste(text);
    m_bRepaintPending = true;
    EnsureCaretVisible();
}

void CEditWindow::SelectAll() {
    m_model.SelectAll();
    m_bRepaintPending = true;
    EnsureCaretVisible();
}

void CEditWindow::IndentSelection(bool increase) {
    // Indenting touches every selected line, so the view is repainted at once.
    m_model.IndentSelection(increase);
    Repaint();
}

void CEditWindow::ShowLineNumbers(bool on) {
    m_bLineNumbers = on;
    Repaint();
}

void CEditWindow::ToggleBookmark() {
    m_model.ToggleBookmark();
    Repaint();
}

void CEditWindow::GoToBookmark(bool next) {
    m_model.GoToBookmark(next, IsShiftPressed());
    m_bRepaintPending = true;
    EnsureCaretVisible();
}

void CEditWindow::ClearBookmarks() {
    m_model.Bookmarks().Clear();
    Repaint();
}

bool CEditWindow::IsDialogVisible() const {
    // An open search dialog keeps the selection visible while the view lacks focus; Repaint checks
    // this.
    return (m_pFindDlg && m_pFindDlg->m_hWnd != nullptr && m_pFindDlg->IsWindowVisible()) ||
           (m_pReplaceDlg && m_pReplaceDlg->m_hWnd != nullptr && m_pReplaceDlg->IsWindowVisible());
}

namespace {

constexpr int kDialogInset = 8;   // pixels between a search dialog and the view's edges

// A search dialog first opens at the view's top right, off the start of the text.
void PlaceSearchDialog(HWND dialog, HWND view) {
    RECT client, box;
    ::GetClientRect(view, &client);
    ::MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::GetWindowRect(dialog, &box);
    // Right-aligned inside the view's screen rectangle, but never left of its left edge when the
    // dialog is wider than the view.
    const int x = std::max(client.left, client.right - (box.right - box.left) - kDialogInset);
    ::SetWindowPos(dialog, nullptr, x, client.top + kDialogInset, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

template <class Dialog>
void CEditWindow::ShowSearchDialog(std::unique_ptr<Dialog>& dialog, UINT templateId) {
    // The dialog is created and placed only once; later calls show it at its last position.
    if (!dialog) {
        dialog = std::make_unique<Dialog>(this);
        dialog->Create(templateId, this);
        PlaceSearchDialog(dialog->m_hWnd, m_hWnd);
    }
    dialog->ShowWindow(SW_SHOW);
    // The repaint lets the selection show while the dialog is visible.
    Repaint();
}

void CEditWindow::ShowFindDialog() { ShowSearchDialog(m_pFindDlg, IDD_EDITOR_FIND); }
void CEditWindow::ShowReplaceDialog() { ShowSearchDialog(m_pReplaceDlg, IDD_EDITOR_REPLACE); }

// ---- geometry ----

int CEditWindow::Margin() const { return kMarginWidth + (m_bLineNumbers ? Metrics().lineNumberWidth : 0); }

int CEditWindow::VisibleLines() const {
    CRect client;
    GetClientRect(&client);
    // Only fully visible rows count, and at least one: a 200-pixel client with 16-pixel lines
    // gives 12.
    return std::max(1, client.Height() / std::max(1, Metrics().lineHeight));
}

bool CEditWindow::InMargin(CPoint point) const {
    if (!m_bLineNumbers) return point.x < kMarginWidth;
    const int numbers = Metrics().lineNumberWidth;
    return point.x < numbers || point.x < numbers + kMarginWidth;
}

// Pixel offset of a column from the text's start, with tabs jumping to the next multiple of the
// tab width. Columns past the line's end count as its end.
int CEditWindow::ColumnX(int line, int column) const {
    const std::string& text = m_model.Text().GetLine(line);
    const EditorMetrics& metrics = Metrics();
    int x = 0;
    for (int i = 0; i < column && i < static_cast<int>(text.size()); ++i) {
        if (text[static_cast<std::size_t>(i)] == '\t')
            x = (x / metrics.tabWidth + 1) * metrics.tabWidth;
        else
            x += metrics.charWidths[static_cast<unsigned char>(text[static_cast<std::size_t>(i)])];
    }
    return x;
}

TextPos CEditWindow::PositionAt(CPoint point) const {
    const int count = m_model.Text().GetLineCount();
    // The row under the point, clamped to an existing line, so a click below the text lands on the
    // last line.
    const int line = std::clamp(static_cast<int>(point.y) / std::max(1, Metrics().lineHeight) + m_nTopLine, 0, std::max(0, count - 1));
    const std::string& text = m_model.Text().GetLine(line);
    // The point's x within the text, with margin and scrolling removed; a point in the margin
    // gives a negative target and column 0.
    const int target = point.x + m_nHorzOffset - Margin();
    const EditorMetrics& metrics = Metrics();
    int x = 0;
    int column = 0;
    for (; column < static_cast<int>(text.size()); ++column) {
        const unsigned char c = static_cast<unsigned char>(text[static_cast<std::size_t>(column)]);
        x = c == '\t' ? (x / metrics.tabWidth + 1) * metrics.tabWidth : x + metrics.charWidths[c];
        // Stops at the first character whose right edge passes the target, so the caret goes
        // before it. With widths of 8, a target of 12 gives column 1; a target past the line gives
        // the line's length.
        if (x > target) break;
    }
    return {line, column};
}

void CEditWindow::CaretToPoint(CPoint point) {
    const TextPos pos = PositionAt(point);
    m_model.SetCaret(pos.line, pos.column);
}

bool CEditWindow::IsOverSelection(CPoint point) const {
    if (m_model.IsSelectionEmpty()) return false;
    const TextPos pos = PositionAt(point);
    return m_model.IsInSelection(pos.line, pos.column);
}

CRect CEditWindow::CaretRect() const {
    const TextPos caret = m_model.Caret();
    const int x = ColumnX(caret.line, caret.column) + Margin() - m_nHorzOffset;
    const int y = (caret.line - m_nTopLine) * Metrics().lineHeight;
    // The caret is a 2-pixel bar, one line high.
    return CRect(x, y, x + 2, y + Metrics().lineHeight);
}

// ---- painting ----

void CEditWindow::Repaint() {
    // A whole repaint covers any pending change and any single changed line, so both marks are
    // cleared first.
    m_bRepaintPending = false;
    m_nChangedLine = -1;
    // Until there is a memory device context there is nothing to paint into.
    if (m_memDC.m_hDC == nullptr) return;
    const EditorMetrics& metrics = Metrics();
    CRect client;
    GetClientRect(&client);
    HDC dc = m_memDC.m_hDC;
    m_memDC.FillSolidRect(&client, g_editSettings.plain.back);
    HGDIOBJ oldFont = ::SelectObject(dc, metrics.font.m_hObject);
    const int lineHeight = metrics.lineHeight;
    const CEditText& text = m_model.Text();
    const int margin = Margin();

    DCSink sink(dc);
    PaintState state = NewPaintState(sink);
    // Rounds up so a partly visible bottom row is painted too: 200 pixels with 16-pixel lines give
    // 13 rows.
    const int rows = (client.bottom + lineHeight - 1) / std::max(1, lineHeight);
    const RowRange painted = m_rows.PaintAll(text, m_nTopLine, rows, lineHeight, state);
    NoteLineWidth(painted.widest);

    // The selection, inverted.
    const bool showSelection = !m_model.IsSelectionEmpty() && (m_bHasFocus || IsDialogVisible() || m_bDragInProgress);
    // The selection shows while the view has focus, a search dialog is open or a drag is in
    // progress.
    if (showSelection) {
        TextPos start, end;
        m_model.GetOrderedSelection(start, end);
        auto invert = [&](int line, int x0, int x1) {
            const int y = (line - m_nTopLine) * lineHeight;
            // Rows outside the client area and empty spans are skipped.
            if (y + lineHeight < 0 || y > client.bottom || x1 <= x0) return;
            ::PatBlt(dc, x0, y, x1 - x0, lineHeight, DSTINVERT);
        };
        const int shift = margin - m_nHorzOffset;
        if (start.line == end.line) {
            invert(start.line, ColumnX(start.line, start.column) + shift, ColumnX(end.line, end.column) + shift);
        } else {
            // A selection over several lines reaches 10 pixels past each line's end, to show the
            // line break is included. Middle lines start at the margin and skip lines above the
            // view.
            invert(start.line, ColumnX(start.line, start.column) + shift,
                   ColumnX(start.line, text.GetLineLength(start.line)) + shift + 10);
            for (int line = std::max(start.line + 1, m_nTopLine); line < end.line; ++line)
                invert(line, margin, ColumnX(line, text.GetLineLength(line)) + shift + 10);
            invert(end.line, margin, ColumnX(end.line, end.column) + shift);
        }
    }
    ::SelectObject(dc, oldFont);
    // The margin is painted after the selection, so inversions that reached left of the margin are
    // covered.
    PaintMargin(0, rows);
    if (!m_bDropTargetTried) {   // registered lazily, after the first repaint
        m_bDropTargetTried = true;
        m_pDropTarget = CEditDropTarget::Register(this);
    }
    // Invalidating without erasing and updating at once makes the window's paint run now, with the
    // new picture.
    Invalidate(FALSE);
    UpdateWindow();
}

// Gathers what PaintLine needs from the model, the global settings and the current scrolling; the
// comment state starts cleared.
PaintState CEditWindow::NewPaintState(TextSink& sink) const {
    PaintState state;
    state.sink = &sink;
    state.language = m_model.Text().GetLanguage();
    state.settings = &g_editSettings;
    state.horizontalOffset = m_nHorzOffset;
    state.margin = Margin();
    state.tabWidth = Metrics().tabWidth;
    return state;
}

void CEditWindow::NoteLineWidth(int width) {
    if (width <= m_nMaxLineWidth) return;
    // The scroll range only grows, with 100 pixels to spare, so it does not change with every
    // character typed.
    m_nMaxLineWidth = width + 100;
    UpdateScrollRanges();
}

// Line numbers (the caret's line lighter) and bookmarks of the rows first..end - 1;
// they cover what a line scrolled to the left drew there.
void CEditWindow::PaintMargin(int firstRow, int endRow) {
    const EditorMetrics& metrics = Metrics();
    const int lineHeight = metrics.lineHeight;
    const int lineCount = m_model.Text().GetLineCount();
    const int numbersWidth = m_bLineNumbers ? metrics.lineNumberWidth : 0;
    const int margin = Margin();
    HDC dc = m_memDC.m_hDC;
    HGDIOBJ oldFont = ::SelectObject(dc, metrics.font.m_hObject);
    const int top = firstRow * lineHeight, bottom = endRow * lineHeight;
    if (m_bLineNumbers) {
        m_memDC.FillSolidRect(0, top, numbersWidth, bottom - top, kNumberBack);
        ::SetTextColor(dc, RGB(0, 0, 0));
        // Numbers stop at the text's last line; the rest of the column stays grey.
        for (int row = firstRow; row < endRow && m_nTopLine + row < lineCount; ++row) {
            const int line = m_nTopLine + row, y = row * lineHeight;
            // The caret's line gets a lighter background.
            const COLORREF back = line == m_model.Caret().line ? kCaretLineBack : kNumberBack;
            if (back != kNumberBack) m_memDC.FillSolidRect(0, y, numbersWidth, lineHeight, back);
            ::SetBkColor(dc, back);
            const std::string number = std::to_string(line + 1);
            ::TextOutA(dc, 0, y, number.c_str(), static_cast<int>(number.size()));
        }
    }
    // Clears the bookmark strip between the numbers and the text.
    m_memDC.FillSolidRect(numbersWidth, top, margin - numbersWidth, bottom - top, g_editSettings.plain.back);

    // Bookmarks, none past the text's last line.
    for (int line : m_model.Bookmarks().Lines()) {
        if (line < m_nTopLine + firstRow) continue;
        // The break relies on Lines() giving bookmarks in ascending order.
        if (line >= m_nTopLine + endRow || line >= lineCount) break;
        const int y = (line - m_nTopLine) * lineHeight;
        // A blue mark inside two bevelled frames, 1 pixel inside the row at top and bottom.
        CRect mark(numbersWidth, y + 1, numbersWidth + kBookmarkWidth, y + lineHeight - 1);
        m_memDC.Draw3dRect(&mark, RGB(224, 224, 224), RGB(192, 192, 192));
        mark.DeflateRect(1, 1);
        m_memDC.Draw3dRect(&mark, RGB(224, 224, 224), RGB(192, 192, 192));
        mark.DeflateRect(1, 1);
        m_memDC.FillSolidRect(&mark, RGB(0, 0, 255));
    }
    ::SelectObject(dc, oldFont);
    // Remembers which line number was drawn lighter, so a later caret move can restore it.
    m_nPaintedCaretLine = m_model.Caret().line;
}

// After a change inside one line, or a caret that only moved: repaints that
// line's row (and the rows a comment it opened or closed runs into), and the
// line-number cells of the old and the new caret line. False: repaint all.
bool CEditWindow::RepaintChangedRows() {
    const int changed = m_nChangedLine;
    m_nChangedLine = -1;
    // With nothing to paint into, the request counts as done.
    if (m_memDC.m_hDC == nullptr) return true;
    // A selection's inverted band is redrawn only by the whole repaint.
    if (!m_model.IsSelectionEmpty()) return false;
    const EditorMetrics& metrics = Metrics();
    const int lineHeight = std::max(1, metrics.lineHeight);
    CRect client;
    GetClientRect(&client);
    HDC dc = m_memDC.m_hDC;
    RowRange painted;
    // A negative changed line means only the caret moved, so only margin cells are refreshed.
    if (changed >= 0) {
        HGDIOBJ oldFont = ::SelectObject(dc, metrics.font.m_hObject);
        DCSink sink(dc);
        sink.SetRowWidth(client.right, g_editSettings.plain.back);
        PaintState state = NewPaintState(sink);
        const bool known = m_rows.PaintChangedLine(m_model.Text(), m_nTopLine, changed, lineHeight, state, painted);
        ::SelectObject(dc, oldFont);
        // A rows record that no longer fits the view makes the caller repaint everything.
        if (!known) return false;
        NoteLineWidth(painted.widest);
    }
    const int rows = (client.bottom + lineHeight - 1) / lineHeight;
    // Repaints the margin cells of rows first through end - 1, clamped to the view, and
    // invalidates that band of the screen.
    auto refresh = [&](int first, int end) {
        first = std::max(first, 0);
        end = std::min(end, rows);
        if (first >= end) return;
        PaintMargin(first, end);
        CRect area(0, first * lineHeight, client.right, end * lineHeight);
        InvalidateRect(&area, FALSE);
    };
    const int oldCaretRow = m_nPaintedCaretLine - m_nTopLine, caretRow = m_model.Caret().line - m_nTopLine;
    refresh(painted.first, painted.end);
    refresh(oldCaretRow, oldCaretRow + 1);
    refresh(caretRow, caretRow + 1);
    UpdateWindow();
    return true;
}

void CEditWindow::DrawOverlay(CDC* paintDC) {
    // The caret is inverted in the paint device context only, so blinking never touches the memory
    // picture.
    if (!m_bCaretShown) return;
    const CRect caret = CaretRect();
    paintDC->PatBlt(caret.left, caret.top, caret.Width(), caret.Height(), DSTINVERT);
}

void CEditWindow::UpdateScrollRanges() {
    CRect client;
    GetClientRect(&client);
    const int visible = VisibleLines();
    const int count = m_model.Text().GetLineCount();
    // The vertical range reaches the last line, or one screenful when the text is shorter.
    SetScrollRange(SB_VERT, 0, count > visible ? count - 1 : visible, visible);
    SetScrollRange(SB_HORZ, 0, m_nMaxLineWidth, client.Width());
    ::SetScrollPos(m_hWnd, SB_VERT, m_nTopLine, TRUE);
    ::SetScrollPos(m_hWnd, SB_HORZ, m_nHorzOffset, TRUE);
}

void CEditWindow::EnsureCaretVisible() {
    bool scrolled = false;
    const TextPos caret = m_model.Caret();
    const int visible = VisibleLines();
    // Scrolls by the fewest lines that bring the caret's line into view.
    if (caret.line < m_nTopLine) {
        m_nTopLine = caret.line;
        scrolled = true;
    } else if (caret.line >= m_nTopLine + visible) {
        m_nTopLine = caret.line - visible + 1;
        scrolled = true;
    }
    CRect client;
    GetClientRect(&client);
    const int x = ColumnX(caret.line, caret.column);
    if (x < m_nHorzOffset) {
        m_nHorzOffset = x;
        scrolled = true;
    } else if (x >= m_nHorzOffset + client.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 10) {
        // Near the right edge (leaving room for a scroll bar and 10 pixels), the view scrolls so
        // the caret sits at four fifths of the width. A width of 500 and a caret x of 600 give
        // offset 200.
        m_nHorzOffset = std::max(0, x - client.Width() * 4 / 5);
        scrolled = true;
    }
    // A change inside one line, or a caret move, repaints only the rows it touches.
    if (scrolled || m_bRepaintPending) {
        Repaint();
        UpdateScrollRanges();
    } else if (!RepaintChangedRows()) {
        // False means the rows record could not be used.
        Repaint();
    }
}

void CEditWindow::ScrollLines(int lines) {
    const int count = m_model.Text().GetLineCount();
    CRect client;
    GetClientRect(&client);
    // Scrolling down stops once the lines from the top line on fit in the client area.
    if (lines > 0 && (count - m_nTopLine) * Metrics().lineHeight <= client.Height()) return;
    // The top line stays between 0 and the last line.
    m_nTopLine = std::clamp(m_nTopLine + lines, 0, std::max(0, count - 1));
    Repaint();
    UpdateScrollRanges();
}

void CEditWindow::ScrollBy(int pixels, int lines) {
    if (pixels != 0) {
        // The horizontal offset stays below the widest line noted so far.
        m_nHorzOffset = std::clamp(m_nHorzOffset + pixels, 0, m_nMaxLineWidth - 1);
        Repaint();
        UpdateScrollRanges();
    }
    if (lines != 0) ScrollLines(lines);
}

void CEditWindow::OnScroll(int bar, int code) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    // SIF_TRACKPOS gives the thumb's position while it is being dragged.
    info.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(m_hWnd, bar, &info);
    CRect client;
    GetClientRect(&client);
    if (bar == SB_VERT) {
        // A page keeps one line of the previous view visible.
        const int page = VisibleLines() - 1;
        switch (code) {
        case SB_LINEUP: --m_nTopLine; break;
        case SB_LINEDOWN: ++m_nTopLine; break;
        case SB_PAGEUP: m_nTopLine -= page; break;
        case SB_PAGEDOWN: m_nTopLine += page; break;
        case SB_THUMBTRACK: m_nTopLine = info.nTrackPos; break;
        // Other codes, such as the end of scrolling, change nothing and skip the repaint.
        default: return;
        }
        m_nTopLine = std::clamp(m_nTopLine, 0, std::max(0, m_model.Text().GetLineCount() - 1));
    } else {
        switch (code) {
        case SB_LINELEFT: m_nHorzOffset -= 10; break;
        case SB_LINERIGHT: m_nHorzOffset += 10; break;
        // A horizontal page keeps 20 pixels of the old view.
        case SB_PAGELEFT: m_nHorzOffset -= client.Width() - 20; break;
        case SB_PAGERIGHT: m_nHorzOffset += client.Width() - 20; break;
        case SB_THUMBTRACK: m_nHorzOffset = info.nTrackPos; break;
        default: return;
        }
        m_nHorzOffset = std::clamp(m_nHorzOffset, 0, m_nMaxLineWidth - 1);
    }
    Repaint();
    UpdateScrollRanges();
}

// ---- keys ----

void CEditWindow::OnKeyDown(UINT key, int repeat) {
    // Keys do nothing until the text has lines.
    if (!m_model.HasLines()) return;
    const bool ctrl = IsCtrlPressed(), shift = IsShiftPressed();
    const int visible = VisibleLines();
    const int lastLine = m_model.Text().GetLineCount() - 1;
    // Wraps a caret move. The selection is begun before the steps and updated after them, as Shift
    // says, and a change to the selection asks for a whole repaint. The step runs repeat times, at
    // least once.
    auto move = [&](auto&& step) {
        m_bRepaintPending |= m_model.BeginSelection(shift, false);
        for (int i = 0; i < std::max(1, repeat); ++i) step();
        m_bRepaintPending |= m_model.UpdateSelection(shift, false);
        EnsureCaretVisible();
    };
    switch (key) {
    case VK_LEFT: move([&] { m_model.MoveLeft(ctrl); }); break;
    case VK_RIGHT: move([&] { m_model.MoveRight(ctrl); }); break;
    case VK_UP:
    case VK_DOWN:
        if (ctrl) {
            // Scrolls the view, keeping the caret inside it.
            if (key == VK_UP && m_nTopLine > 0) --m_nTopLine;
            if (key == VK_DOWN && m_nTopLine < lastLine) ++m_nTopLine;
            move([&] {
                const TextPos caret = m_model.Caret();
                // The caret keeps its column and is pulled onto the first or last visible line.
                if (caret.line < m_nTopLine) m_model.SetCaret(m_nTopLine, caret.column);
                if (caret.line >= m_nTopLine + visible) m_model.SetCaret(m_nTopLine + visible - 1, caret.column);
            });
            UpdateScrollRanges();
        } else {
            move([&] { key == VK_UP ? m_model.MoveUp() : m_model.MoveDown(); });
        }
        break;
    case VK_HOME: move([&] { m_model.MoveHome(ctrl); }); break;
    case VK_END: move([&] { m_model.MoveEnd(ctrl); }); break;
    case VK_PRIOR:
    case VK_NEXT: {
        // Page Up and Page Down move both the top line and the caret by a screenful less one line.
        const int step = (key == VK_PRIOR ? -1 : 1) * std::max(1, visible - 1);
        m_nTopLine = std::clamp(m_nTopLine + step, 0, lastLine);
        move([&] { m_model.SetCaret(m_model.Caret().line + step, m_model.Caret().column); });
        UpdateScrollRanges();
        break;
    }
    case VK_INSERT:
        // Insert without modifiers toggles overwrite mode.
        if (!ctrl && !shift) m_model.SetOverwrite(!m_model.IsOverwrite());
        break;
    case VK_DELETE:
        // Delete with Ctrl or Shift is ignored here.
        if (ctrl || shift) break;
        {
            // The shape before the edit lets NoteEdit tell whether only this line changed.
            const EditShape before = Shape();
            m_model.KeyDelete();
            NoteEdit(before);
        }
        EnsureCaretVisible();
        break;
    case VK_BACK: {
        const EditShape before = Shape();
        m_model.KeyBackspace();
        NoteEdit(before);
        EnsureCaretVisible();
        break;
    }
    default: break;
    }
}

// The line count, the caret's line and whether the selection is empty are enough to recognise a
// one-line edit.
CEditWindow::EditShape CEditWindow::Shape() const {
    return {m_model.Text().GetLineCount(), m_model.Caret().line, m_model.IsSelectionEmpty()};
}

// An edit that kept the lines, the caret's line and an empty selection changed
// that line only; anything else repaints the whole view.
void CEditWindow::NoteEdit(const EditShape& before) {
    const EditShape after = Shape();
    // Only one changed line is remembered. A second change before the repaint, or a repaint
    // already pending, makes it a whole repaint.
    if (before.lineCount == after.lineCount && before.caretLine == after.caretLine && before.selectionEmpty &&
        after.selectionEmpty && !m_bRepaintPending && m_nChangedLine < 0)
        m_nChangedLine = after.caretLine;
    else
        m_bRepaintPending = true;
}

void CEditWindow::OnChar(char c, int repeat) {
    // Characters typed with Ctrl held are not inserted.
    if (!m_model.HasLines() || IsCtrlPressed()) return;
    if (c == kBackspaceChar) return;   // the key itself has done it
    const EditShape before = Shape();
    m_model.TypeChar(c, repeat, IsShiftPressed());
    NoteEdit(before);
    EnsureCaretVisible();
}

// ---- mouse ----

void CEditWindow::OnLButtonDown(CPoint point) {
    SetFocus();
    if (!m_model.HasLines()) return;
    // A press on the selection may start a drag instead of a new selection.
    if (IsOverSelection(point)) {
        StartDrag(point);
        return;
    }
    // Capturing keeps mouse moves coming while the button is held outside the window.
    SetCapture();
    m_bMouseSelecting = true;
    m_bMarginSelecting = InMargin(point);
    // Shift extends the selection to the clicked point. Otherwise the click drops the selection
    // and anchors a new one, with the margin flag passed when the press was in the margin.
    if (IsShiftPressed()) {
        if (m_model.IsSelectionEmpty()) m_model.RemoveSelection();
        m_model.BeginSelection(true, false);
        CaretToPoint(point);
        m_model.UpdateSelection(true, false);
    } else {
        m_model.RemoveSelection();
        CaretToPoint(point);
        m_model.BeginSelection(true, m_bMarginSelecting);
    }
    Repaint();
    // The caret is visible from the next paint instead of waiting for the blink.
    m_bCaretShown = true;
}

void CEditWindow::OnMouseMove(UINT flags, CPoint point) {
    if ((flags & MK_LBUTTON) && m_model.HasLines() && m_bMouseSelecting) {
        CaretToPoint(point);
        m_model.UpdateSelection(true, m_bMarginSelecting);
        m_bRepaintPending = true;
        EnsureCaretVisible();
    } else if (!(flags & MK_LBUTTON)) {
        // Any move without the left button ends mouse selection.
        m_bMouseSelecting = false;
    }
}

void CEditWindow::OnLButtonDblClk(CPoint point) {
    if (!m_model.HasLines() || InMargin(point)) return;
    const TextPos pos = PositionAt(point);
    m_model.SelectWordAt(pos.line, pos.column);
    m_bRepaintPending = true;
    EnsureCaretVisible();
}

void CEditWindow::OnRButtonDown(CPoint point) {
    // A right-click on the selection keeps it for the context menu; elsewhere it moves the caret
    // to the point.
    if (!m_model.HasLines() || IsOverSelection(point)) return;
    m_model.RemoveSelection();
    CaretToPoint(point);
    Repaint();
}

void CEditWindow::OnRButtonUp(CPoint point) {
    // The menu is loaded once and destroyed along with the window.
    if (m_hContextMenus == nullptr) m_hContextMenus = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(131));
    HMENU popup = m_hContextMenus != nullptr ? ::GetSubMenu(m_hContextMenus, EDITOR_CONTEXT_POPUP) : nullptr;
    if (popup == nullptr) return;
    // Commands chosen from the popup go to the frame window.
    ClientToScreen(&point);
    ::TrackPopupMenu(popup, TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, 0, m_pFrame->m_hWnd, nullptr);
}

void CEditWindow::OnTimer() {
    // Blinks by invalidating only the caret rectangle. The frame shows the caret's line and
    // column, or -1, -1 when the view has neither focus nor a drag.
    if (m_model.HasLines() && (m_bHasFocus || m_bDragInProgress)) {
        m_bCaretShown = !m_bCaretShown;
        const CRect caret = CaretRect();
        InvalidateRect(&caret, FALSE);
        m_pFrame->UpdateCaretPosition(m_model.Caret().line, m_model.Caret().column);
    } else {
        m_pFrame->UpdateCaretPosition(-1, -1);
    }
}

void CEditWindow::StartDrag(CPoint point) {
    // The drag starts when the mouse leaves the 10 x 10 pixel square around the press.
    DWORD effect = DROPEFFECT_NONE;
    // Set before the wait so the selection keeps showing; a drop into this window clears it
    // through DropText.
    m_bDragInProgress = true;
    if (WaitForDragStart(m_hWnd, point)) {
        m_bDragSource = true;
        effect = RunDragSource(m_model.GetSelectedText());
        m_bDragSource = false;
    }
    if (m_bDragInProgress) {   // not dropped into this window
        m_bDragInProgress = false;
        // After a move into another window the text is removed here; in every case the selection
        // goes.
        if (effect == DROPEFFECT_MOVE) m_model.DeleteSelection(false);
        m_model.RemoveSelection();
        Repaint();
    }
}

bool CEditWindow::DropText(const std::string& text, bool move) {
    // Text is accepted only while a drag is in progress, as set by DragOver or StartDrag.
    if (!m_bDragInProgress) return false;
    if (!m_model.DropText(text, move)) return false;
    m_bDragInProgress = false;
    Repaint();
    UpdateScrollRanges();
    return true;
}

// ---- messages ----

void CEditWindow::OnCreate() {
    UpdateScrollRanges();
}

LRESULT CEditWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Mouse coordinates are signed 16-bit values, negative left of or above the window while the
    // mouse is captured.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    switch (message) {
    case WM_CREATE: OnCreate(); return Default();
    case WM_SIZE:
        CMemDCWnd::WindowProc(message, wParam, lParam);
        // A zero width, as when minimised, skips painting.
        if (LOWORD(lParam) != 0) {
            Repaint();
            UpdateScrollRanges();
        }
        return 0;
    // Reports the background as erased, so no fill runs under the painted picture.
    case WM_ERASEBKGND: return 1;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_TIMER:
        if (wParam == kCaretTimer) OnTimer();
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            CPoint p;
            ::GetCursorPos(&p);
            ScreenToClient(&p);
            // Over the selection the default handling picks the cursor; elsewhere it is the margin
            // cursor or an I-beam.
            if (!IsOverSelection(p)) {
                HCURSOR margin = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_EDITOR_MARGIN));
                ::SetCursor(InMargin(p) && margin != nullptr ? margin : ::LoadCursor(nullptr, IDC_IBEAM));
                return TRUE;
            }
        }
        return Default();
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam)); return 0;
    case WM_CHAR: OnChar(static_cast<char>(wParam), LOWORD(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(point); return 0;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), point); return 0;
    case WM_LBUTTONUP:
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        m_bMouseSelecting = false;
        return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(point); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(point); return 0;
    case WM_RBUTTONUP: OnRButtonUp(point); return 0;
    case WM_MOUSEWHEEL:
        // A wheel notch of 120 scrolls two lines, and a forward turn scrolls up.
        ScrollLines(-static_cast<short>(HIWORD(wParam)) / 60);
        return 0;
    case WM_SETFOCUS:
        m_bHasFocus = true;
        SetTimer(kCaretTimer, kCaretBlink);
        // The caret stays hidden until the first timer tick shows it.
        m_bCaretShown = false;
        Repaint();
        return 0;
    case WM_KILLFOCUS:
        m_bHasFocus = false;
        KillTimer(kCaretTimer);
        m_bCaretShown = false;
        Repaint();
        return 0;
    case WM_DESTROY:
        if (m_pDropTarget != nullptr) m_pDropTarget->Revoke();   // while the window still exists
        m_pDropTarget = nullptr;
        return Default();
    // The view takes every key, Tab included, even inside a dialog.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTTAB;
    default: return CMemDCWnd::WindowProc(message, wParam, lParam);
    }
}

// ---- the view ----

BOOL CChildView::Create(CWnd* parent, UINT id) {
    HINSTANCE instance = AfxGetResourceHandle();
    WNDCLASSA viewClass = {};
    // The window class is registered once per module instance and reused by later views.
    if (!::GetClassInfoA(instance, kViewClass, &viewClass)) {
        viewClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        viewClass.lpfnWndProc = ::DefWindowProcA;
        viewClass.hInstance = instance;
        viewClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        viewClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        viewClass.lpszClassName = kViewClass;
        ::RegisterClassA(&viewClass);
    }

    // The language descriptions, read anew for every view.
    std::vector<std::string> descriptions;
    // Each listed resource of type LANG_HL_DESCR adds one description, copied at its exact size; a
    // missing resource is skipped.
    for (int resource : g_editSettings.languageResources) {
        HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(resource), "LANG_HL_DESCR");
        HGLOBAL loaded = found != nullptr ? ::LoadResource(instance, found) : nullptr;
        const char* data = loaded != nullptr ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
        if (data != nullptr) descriptions.emplace_back(data, ::SizeofResource(instance, found));
    }
    // Replaces the process-wide languages, so every view uses those loaded last.
    LoadLanguageDescriptions(descriptions, g_editSettings);

    // The editor font and its measures.
    EditorMetrics& metrics = Metrics();
    // The font is created once and shared by all views; the measures below are taken again each
    // time.
    if (metrics.font.m_hObject == nullptr) {
        LOGFONTA font = {};
        font.lfHeight = g_editSettings.fontHeight;
        font.lfWeight = g_editSettings.fontWeight;
        font.lfCharSet = static_cast<BYTE>(g_editSettings.charSet);
        font.lfPitchAndFamily = static_cast<BYTE>(g_editSettings.pitchAndFamily);
        lstrcpynA(font.lfFaceName, g_editSettings.faceName, LF_FACESIZE);
        metrics.font.CreateFontIndirect(&font);
    }
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, metrics.font.m_hObject);
    SIZE zero = {}, numbers = {};
    ::GetTextExtentPoint32A(screen, "0", 1, &zero);
    ::GetTextExtentPoint32A(screen, "000000", 6, &numbers);
    // One width per byte value, so ColumnX and PositionAt can sum widths instead of measuring
    // text.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        SIZE size = {};
        ::GetTextExtentPoint32A(screen, &ch, 1, &size);
        metrics.charWidths[c] = size.cx;
    }
    // A tab is tabSize widths of "0", at least 1 pixel. The number column fits six digits, and a
    // line is as tall as the font's "0", at least 1 pixel.
    metrics.tabWidth = std::max(1, static_cast<int>(zero.cx) * g_editSettings.tabSize);
    metrics.lineNumberWidth = numbers.cx;
    metrics.lineHeight = std::max(1, static_cast<int>(zero.cy));
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);

    return CreateEx(WS_EX_CLIENTEDGE, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(), parent,
                    id);
}

}  // namespace ProgEditor
