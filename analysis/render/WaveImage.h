#pragma once
// The waveform page: one pressure curve per channel stacked from the bottom upwards, with
// channel and depth labels, per-channel mmHg scales, the time axis, the mouse zoom box and
// the page's duration. Built on the stack for each redraw; draws into a memory context.
#include <vector>

#include "analysis/render/StaticWavePoints.h"
#include "platform/base/CPoint.h"
#include "platform/base/CRect.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"

// The mouse zoom rectangle of the waveform page, kept by the window's zoom tools.
extern bool g_zoomBoxShown;
extern bool g_zoomBoxDragging;
extern CPoint g_zoomBoxStart, g_zoomBoxEnd;
extern int g_zoomBoxStartSample, g_zoomBoxEndSample;

// A position colour record: red, green and blue in the second to fourth words.
struct positioncolor {
    int index;
    int red, green, blue;
};

// Where the last drawing put one channel's part of the label column left of the plot, in page
// coordinates, for the clicks that follow what is drawn. A text's rectangle is its extent, empty
// where none is drawn; a hidden channel's label and depth keep theirs, and an empty position
// text a place to click.
struct wavecolumnentry {
    CRect row;   // the channel's row across the column
    CRect mark;  // the square at the amplitude scale (equal rows) or the colour band (weighted rows)
    CRect label, depth, position;
    CString labelText, depthText;
    bool depthOnBand = false;  // on its colour band, in a colour that shows there
    bool depthSmall = false;   // in the smaller font, where the rows leave no room for the list font
};

class CWaveImage {
public:
    CWaveImage(int left, int top, int right, int bottom, int screenWidth, int screenHeight,
               const std::vector<int>& channelShown, int gain, int showPositions, const std::vector<int>& channelVisible);
    CWaveImage() = default;
    // The constructor's parameters for the next drawing of a kept renderer, whose tables keep
    // their storage.
    void Configure(int left, int top, int right, int bottom, int screenWidth, int screenHeight,
                   const std::vector<int>& channelShown, int gain, int showPositions,
                   const std::vector<int>& channelVisible);

    void Draw(CDC* dc, const std::vector<std::vector<int>>& samples, int startColumn, int totalSamples,
              int pageSamples, int leftMargin, int bottomMargin, int n, std::vector<CPen>& pens,
              const std::vector<positioncolor>& positionColors, const std::vector<COLORREF>& labelColors);
    void ComputeYScale(int bottom, int top, int n);
    // The amplitude range table of the window (maximum and baseline per channel).
    void SetRanges(const std::vector<int>& ranges) { m_ranges = ranges; }
    static double GetRowHeight(int hi, int lo, int count);
    static void FormatTimeLabel(int seconds, int noWrap);
    void DrawZoomBox(CDC* dc);
    // "整屏时间=[...]" at the plot's top left, in the context's font and colours.
    // The page duration at the top left of the plot; returns where its text lies.
    CRect DrawPageDuration(CDC* dc, int pageSamples) const;

    // y at which the last drawing shows a pressure value on a channel's curve.
    int ValueY(int channel, int value) const;

    // The label column of the last drawing, one entry per channel (channel 0 first).
    const std::vector<wavecolumnentry>& Column() const { return m_column; }

    const std::vector<float>& RowGaps() const { return m_rowGaps; }
    const std::vector<float>& Baselines() const { return m_baselines; }
    int DepthLayout() const { return m_depthLayout; }

private:
    bool Shown(int entry) const;
    int U(int k) const { return m_screenWidth * k / 1024; }
    int V(int k) const { return m_screenHeight * k / 768; }
    void DrawTimeTicks(CDC* dc, int L, int B, int W, int startColumn, int pageSamples, int leftMargin);
    // The column's layout (WaveImageColumn.cpp): the texts where the page puts them, moved where
    // they meet.
    struct scalevalue {
        int channel;
        CString text;
        CPoint at;
    };
    struct spot {
        int x, y;
        bool small, onBand;
    };
    void LayOutColumn(CDC* dc, int n, int L, int B, int rowH, double unitsPerPixel);
    void PlaceDepth(CDC* dc, int c, int L);
    bool DepthFits(int c, const CRect& ink, bool onBand, bool yield);
    bool ClearOfColumn(const CRect& box, int ownMark, int skipPosition) const;
    bool StepAside(int c, const CRect& box, int L);
    void PlaceScaleValues(CDC* dc, int c, int L, double unitsPerPixel, int rowH);
    CRect InkBox(const CDC* dc, int x, int y, const CString& text) const;
    CFont& SmallFont();
    void DrawDepth(CDC* dc, const wavecolumnentry& e, COLORREF colour);

    std::vector<float> m_rowGaps;
    std::vector<float> m_baselines;
    int m_depthLayout = 1;
    int m_screenHeight = 768;
    int m_screenWidth = 1024;
    CRect m_rect;
    std::vector<int> m_channelShown;
    int m_gain = 1;
    int m_showPositions = 0;
    CStaticWavePoints m_wave{0, 1, 0, 0, 1, 0, 0, 1};
    std::vector<int> m_ranges;
    int m_plotLeft = 0, m_plotWidth = 1, m_plotBottom = 0, m_channels = 0;
    std::vector<wavecolumnentry> m_column;
    std::vector<scalevalue> m_scaleValues;  // in channel order
    std::vector<CRect> m_taken;             // what the column's texts keep off: labels, depths, values, "time"
    std::vector<CRect> m_positionInk;       // the position texts as placed, for the layout
    std::vector<CRect> m_savedInk;          // and as they stood before a try that moves them
    CString m_scaleValue;
    CFont m_smallFont;
};
