// The program editor's text window: paints the edited text with highlighting,
// line numbers and bookmarks from an off-screen bitmap, shows the caret and
// the selection, scrolls, and turns keys, mouse and commands into edits of
// the model.
#pragma once

#include "EditorModel.h"
#include "LinePainter.h"
#include "SmallControls.h"
#include "ViewRows.h"
#include "afxwin.h"

#include <memory>
#include <string>

namespace ProgEditor {

class CMainFrame;
class CScrEditFindDlg;
class CReplaceDlg;
class CEditDropTarget;

class CEditWindow : public CMemDCWnd {
public:
    explicit CEditWindow(CMainFrame* frame);
    ~CEditWindow() override;

    // ---- frame operations ----
    bool QueryClose();
    bool AskSave();
    bool NewText();
    bool OpenText();
    bool SaveText();
    void ResetView();
    void Undo();
    void Redo();
    void Cut();
    bool Copy();   // false when nothing went onto the clipboard
    void Paste();
    void SelectAll();
    void IndentSelection(bool increase);
    void ShowLineNumbers(bool on);
    bool LineNumbersShown() const { return m_bLineNumbers; }
    bool CanUndo() const { return m_model.Text().CanUndo(); }
    bool CanRedo() const { return m_model.Text().CanRedo(); }
    bool IsSelectionEmpty() const { return m_model.IsSelectionEmpty(); }
    bool IsModified() const { return m_model.Text().IsModified(); }
    bool IsOverwrite() const { return m_model.IsOverwrite(); }
    std::string GetEngineProgID() const { return m_model.Text().GetEngineProgID(); }
    std::string GetText() { return m_model.Text().GetText(); }
    const std::string& GetPath() const { return m_model.Text().GetPath(); }
    bool IsDialogVisible() const;
    void ShowFindDialog();
    void ShowReplaceDialog();
    void ToggleBookmark();
    void GoToBookmark(bool next);
    void ClearBookmarks();
    bool HasBookmarks() const { return m_model.Bookmarks().HasBookmarks(); }

    // ---- used by the find and replace dialogs ----
    CEditorModel& Model() { return m_model; }
    void Repaint();
    void EnsureCaretVisible();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawOverlay(CDC* paintDC) override;

    // ---- drag and drop ----
    bool DropText(const std::string& text, bool move);
    void CaretToPoint(CPoint point);
    bool IsOverSelection(CPoint point) const;
    void SetDragInProgress(bool on) { m_bDragInProgress = on; }
    bool IsDragInProgress() const { return m_bDragInProgress; }
    bool DragStartedHere() const { return m_bDragSource; }
    // Scrolls for a drag near an edge: columns in pixels, lines.
    void ScrollBy(int pixels, int lines);

protected:
    void OnCreate();
    void OnKeyDown(UINT key, int repeat);
    void OnChar(char c, int repeat);
    void OnLButtonDown(CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(CPoint point);
    void OnRButtonDown(CPoint point);
    void OnRButtonUp(CPoint point);
    void OnScroll(int bar, int code);
    void OnTimer();
    void StartDrag(CPoint point);
    void UpdateScrollRanges();
    int VisibleLines() const;
    int Margin() const;
    bool InMargin(CPoint point) const;
    // Pixels from the margin to the column (tabs expanded).
    int ColumnX(int line, int column) const;
    TextPos PositionAt(CPoint point) const;
    void ScrollLines(int lines);
    CRect CaretRect() const;
    PaintState NewPaintState(TextSink& sink) const;
    void NoteLineWidth(int width);
    void PaintMargin(int firstRow, int endRow);
    bool RepaintChangedRows();
    struct EditShape {
        int lineCount;
        int caretLine;
        bool selectionEmpty;
    };
    EditShape Shape() const;
    void NoteEdit(const EditShape& before);
    // Makes the dialog on first use, then shows it.
    template <class Dialog>
    void ShowSearchDialog(std::unique_ptr<Dialog>& dialog, UINT templateId);

    CEditorModel m_model;
    CMainFrame* m_pFrame;
    int m_nTopLine = 0;
    int m_nHorzOffset = 0;
    int m_nMaxLineWidth = 2000;
    bool m_bRepaintPending = false;
    int m_nChangedLine = -1;         // the one line an edit changed, not yet repainted
    int m_nPaintedCaretLine = -1;    // the caret line the margin shows
    CViewRows m_rows;
    bool m_bMouseSelecting = false;
    bool m_bMarginSelecting = false;
    bool m_bDragInProgress = false;
    bool m_bDragSource = false;
    bool m_bCaretShown = false;
    bool m_bLineNumbers = false;
    bool m_bHasFocus = false;
    std::unique_ptr<CScrEditFindDlg> m_pFindDlg;
    std::unique_ptr<CReplaceDlg> m_pReplaceDlg;
    CEditDropTarget* m_pDropTarget = nullptr;
    bool m_bDropTargetTried = false;
    HMENU m_hContextMenus = nullptr;
};

// The view the frame creates: registers its window class, loads the
// language descriptions and measures the editor font.
class CChildView : public CEditWindow {
public:
    using CEditWindow::CEditWindow;
    BOOL Create(CWnd* parent, UINT id);
};

// The editor font and its measures (process-wide, made when a view is created).
struct EditorMetrics {
    CFont font;
    int charWidths[256] = {};
    int tabWidth = 16;
    int lineNumberWidth = 48;
    int lineHeight = 16;
};
EditorMetrics& Metrics();

}  // namespace ProgEditor
