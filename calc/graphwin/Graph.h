// The plot window of the function graph and the visual solver: up to three
// functions of x sampled per pixel column and drawn into an off-screen
// bitmap with a grid, labels and axes; zoom, pan, rubber band and a history
// of views; the picture saved as a palette image. The arithmetic lives in
// Plot::PlotModel; this class draws and handles the mouse.
#pragma once

#include <exception>
#include <vector>

#include "CoreFunction.h"
#include "PlotModel.h"
#include "SmallControls.h"

class Graph : public CMemDCWnd {
public:
    static constexpr int kFunctionCount = 3;

    // Labels are drawn in labelFont.
    explicit Graph(const LOGFONTA& labelFont);
    ~Graph() override;

    // A visible child window at rect (client coordinates of parent).
    BOOL CreatePlot(const RECT& rect, CWnd* parent, UINT id);

    void SetView(double xmin, double xmax, int yMode, double ymin, double ymax);
    void SetXRange(double xmin, double xmax);
    // Copies the item (an empty one clears the function) and samples it.
    void SetFunction(int index, const DblCore::ExpressionItem& item);
    // An Error of a custom grid step is thrown after the rest is drawn.
    void Draw();
    void Refresh();
    void ZoomIn();
    void ZoomOut();
    double AutoGridStepX() const { return m_model.AutoGridStepX(); }
    double AutoGridStepY() const { return m_model.AutoGridStepY(); }
    // False when the image could not be written; reason then says why.
    bool SaveImage(const char* path, CString* reason = nullptr);

    // True while a function is being sampled (the core's cancel poll runs the
    // thread's messages then): owners ignore draw, find and close meanwhile.
    bool IsBusy() const { return m_busy > 0; }
    const Plot::PlotModel& Model() const { return m_model; }
    const std::vector<double>& Samples(int index) const { return m_samples[index]; }
    const Plot::CoreFunction& Function(int index) const { return m_functions[index]; }

    virtual COLORREF GetFunctionColor(int index) = 0;
    virtual COLORREF GetAxisColor() = 0;
    virtual COLORREF GetGridColor() = 0;
    virtual double GetCustomGridStepX() = 0;
    virtual double GetCustomGridStepY() = 0;
    virtual void OnCursorMoved(double x, double y) {}
    // A redraw found the pointer off the plot: the read-out shows no point.
    virtual void OnCursorLeft() {}
    virtual void OnSamplesReady() {}
    // The view was moved by the plot itself (zoom, pan, rubber band, history):
    // the owner's fields show the new ranges.
    virtual void OnRangesMoved(const Plot::ShownRanges& shown) {}
    // The Y range drawn where the plot chooses it itself (not Custom), on each change.
    virtual void OnYRangePlotted(double ymin, double ymax) {}
    virtual bool DisplayAxes() { return true; }
    virtual bool DisplayGrid() { return true; }

    void DrawOverlay(CDC* paintDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Marks a computation; nested requests are ignored meanwhile.
    class BusyScope {
    public:
        explicit BusyScope(Graph& g) : m_g(g) { ++m_g.m_busy; }
        ~BusyScope();
    private:
        Graph& m_g;
    };

    void Sample(int index);
    void ResampleAll();
    // Runs a view change started by the mouse or a timer, where no command
    // handler reports errors: ReportErrors, unless a computation is running.
    template <typename F>
    void Guarded(F&& f);

private:
    void Measure();
    void DrawGrid(CDC& dc, std::exception_ptr& stepError);
    void DrawAxes(CDC& dc);
    void DrawCurve(CDC& dc, int index);
    void OnSize(int cx, int cy);
    void OnLButtonDown(int x, int y);
    // The pan zone (or inside) under a point given in screen coordinates.
    Plot::Zone ZoneAtScreenPoint(POINT p);
    void OnLButtonUp();
    void OnMouseMove(int x, int y);
    bool IsPointerOver() const;
    void OnTimer();
    void PanStep();

    Plot::PlotModel m_model;
    Plot::CoreFunction m_functions[kFunctionCount];
    std::vector<double> m_samples[kFunctionCount];
    bool m_ready = false;
    int m_busy = 0;
    bool m_sizePending = false;   // a size that came while busy
    int m_pendingCx = 0, m_pendingCy = 0;
    Plot::Zone m_zone = Plot::kZoneInside;
    HCURSOR m_cursors[5] = {};
    CFont m_labelFont;
    bool m_band = false, m_panHeld = false;
    double m_plottedYMin = 0, m_plottedYMax = 0;
    bool m_plottedYTold = false;   // OnYRangePlotted has been told them
    bool m_pointerSeen = false;   // the read-out shows the point under m_pointerX, m_pointerY
    int m_pointerX = 0, m_pointerY = 0;
    int m_bandX0 = 0, m_bandX1 = 0, m_bandY0 = 0, m_bandY1 = 0;
    DWORD m_pressTime = 0;
    Plot::ShownRanges m_shown;   // what the owner's fields show
};
