#pragma once
// The topography drawing engine of one view: interpolates the samples of a time window
// between the sensors onto picture rows, keeps the pressures of every pixel, colours them
// through the palette, tints them by impedance, and draws isobars into the 24-bit picture.
#include <cstdint>
#include <vector>

#include "analysis/engine/DataDeal.h"
#include "analysis/render/CloudRows.h"
#include "analysis/render/measureboxpair.h"
#include "common/markitem.h"
#include "platform/gdi/CDC.h"

// The window's members the engine refers to, in the order the window hands them over.
struct cloudrefs {
    int* isobarLevels;      // ascending isobar levels chosen on the colour legend
    int* cursorRow1;        // selected picture rows of three-row mode
    int* cursorRow2;
    int* cursorRow3;
    int* levelBands;        // band table, 600 entries
    COLORREF* diagramColors;  // colour of every pixel of the view beside the diagram
};

class CCloudImage {
public:
    CCloudImage(CRect rect, const std::vector<int>* channelData, int width, int rows, int channelCount,
                int paletteLength, int screenWidth, int screenHeight, const cloudrefs* refs, int tzDepth,
                int* channelShown);
    ~CCloudImage();
    CCloudImage(const CCloudImage&) = delete;
    CCloudImage& operator=(const CCloudImage&) = delete;
    // The buffers of the report pictures, sized on first use: a window's picture needs none.
    void SizeReportBuffers();

    void DrawCloud(int first, int totalSamples, int samplesPerWindow, BYTE diagramFlag, int max, int min,
                   COLORREF* palette);
    void DrawImpedanceCloud(int first, int samplesPerWindow);
    COLORREF GetColor(float value, int max, int min, const COLORREF* palette) const;
    // The palette GetColor reads for `palette` and how many of its entries it may index; null for none.
    const COLORREF* LookupPalette(const COLORREF* palette, int& length) const;
    COLORREF GetRampColor(float value, float upper, float lower) const;

    // Isobars (CloudImageIsobar.cpp).
    void BuildBandTable(int levelCount);
    void DrawIsobar30(int levelCount, int drawLevels, int rowA, int rowB);
    void DrawIsobar(CDC* dc, int level);
    void FindIsobarCrossings(int level, int rowA, int rowB);

    // Propagation annotations of mark i (CloudImageMarks.cpp): T the study's samples, N the
    // window's samples, firstColumn the scroll position in columns.
    void DrawSwallowMark(CDC* dc, int T, int N, int i, int firstColumn);
    void DrawUesMark(CDC* dc, int T, int N, int i, int firstColumn);
    void DrawColonMark(CDC* dc, int T, int N, int i, int firstColumn);

    // The picture with its time axis, marks, temperature traces and depth ruler into dc
    // (CloudImageOverlays.cpp); mode 1 also saves the picture through a file dialog, mode 2
    // as the colonic thumbnail.
    void DrawOverlays(CDC* dc, int firstColumn, int totalSamples, int windowSamples,
                      const std::vector<markitem>& marks, int maxPressure, int minPressure, int mode);
    void DrawMarkLine(CDC* dc, int x, int unused1, int unused2, int unused3);
    static void FormatTimeLabel(int seconds, int noWrap);
    // The sensor pair drawn in the colour of -50 mmHg instead of interpolated: the wide
    // spacing of a water-perfused anorectal catheter shown without continuity; -1 for none.
    static int WideSpacingPair();
    void DrawTimeAxis(CDC* dc, int first, int totalSamples, int samplesPerWindow);
    void DrawWindowDuration(CDC* dc, int samplesPerWindow);
    // Tank and tube pressures and valve states at `sample` of older water-perfused study
    // files (CloudImagePressureVolume.cpp).
    void DrawPressureVolumeText(CDC* dc, int sample);
    void DrawTemperatureTraces(CDC* dc, int first, int totalSamples, int samplesPerWindow);
    BOOL DrawDepthRuler(CDC* dc, int first, int totalSamples, int samplesPerWindow, int width);
    void DrawCursorCurves(CDC* dc, int totalSamples);
    // Copies the picture into dc at (0, m_imageTop).
    void BlitPicture(CDC* dc);
    CBitmap& PictureBitmap(CDC* dc);

    // Event marks and their annotations (CloudImageEventMarks.cpp).
    void DrawEventMarks(CDC* dc, int firstColumn, int totalSamples, int windowSamples,
                        const std::vector<markitem>& marks);
    void DrawCatheterMark(CDC* dc, const CString& kind, int x, float depth);
    static void ComputeCatheterReadings(float depth);
    void DrawMarkTitles(CDC* dc, int xStart, int xEnd, int i);
    static CString GetPeristalsisText(int i);
    void DrawSwallowMetrics(CDC* dc, int xa, int xb, int i, int version, bool showBreaks);
    void DrawLandmarkEdges(CDC* dc, int i, int xa, int xb);
    // Residual, IRP and IBP overlays (CloudImageResidual.cpp).
    void DrawCrossMarker(CDC* dc, int x, int y, bool tick);
    void DrawUesBox(CDC* dc, int xLeft, int yTop, int xRight, int height, int i);
    void DrawLesBox(CDC* dc, int xLeft, int yTop, int xRight, int height, int i);
    void DrawRestPressureAnalysis(CDC* dc, int firstColumn, int i, int T, int N);
    void DrawUesResidual(CDC* dc, int firstColumn, int i, int T, int N);
    void DrawMarkExtra(CDC* dc, int firstColumn, int i, int T, int N);

    COLORREF* m_palette = nullptr;
    int m_width;
    int m_rows;
    int m_minPressure = 0;
    int m_maxPressure = 0;
    float m_impedanceLimit;
    float m_impedanceScale;
    CBitmap m_bitmap;
    int* m_crossingsA = nullptr;
    int* m_crossingsB = nullptr;
    int m_channelCount;
    CRect m_rect;
    int m_paletteLength;
    float* m_values = nullptr;
    float* m_impedanceValues = nullptr;
    float* m_reportValues = nullptr;  // the report buffers: null until SizeReportBuffers
    BYTE* m_pixels = nullptr;
    BYTE* m_reportPixels = nullptr;
    BYTE* m_reportPixels2 = nullptr;
    int m_imageTop;
    int m_imageBottom;
    int m_stride;
    int m_screenWidth;
    int m_screenHeight;
    int m_tzDepth;
    BITMAPINFO m_bmi;
    BITMAPINFO m_bmi2;
    int* m_cursorRow1 = nullptr;
    int* m_cursorRow2 = nullptr;
    int* m_cursorRow3 = nullptr;
    int* m_isobarLevels = nullptr;
    int* m_levelBands = nullptr;
    COLORREF* m_diagramColors = nullptr;
    COLORREF m_isobarColor;
    int* m_channelShown = nullptr;
    const std::vector<int>* m_channelData = nullptr;

    // Number of crossings recorded in m_crossingsA and m_crossingsB by the last isobar pass.
    int m_crossingCountA = 0;
    int m_crossingCountB = 0;
    // Pixel computations of the last DrawCloud that failed (a channel without that sample).
    int m_failedPixels = 0;

private:
    void DrawBracketPair(CDC* dc, int xLeft, int yTop, int xRight, int height, int i, measureboxpair& record);
    // The UES residual line of mark i between its UES heights y1 and y2; false when nothing is drawn.
    bool DrawResidualLine(CDC* dc, int firstColumn, int i, int T, int N, int& y1, int& y2);
    int ExactIndex(float value, int max, int min) const;
    // index: scratch of m_width entries.
    void ColorRow(int y, int c0, int c1, int max, int min, BYTE diagramFlag, int* index);
    void DrawBand(int band, int slot);
    void SampleRow(int ch, int* values, BYTE* valid) const;
    void PrepareThresholds(int max, int min);
    void PreparePalette();
    float Mean5(int i) const;
    // Outside mask of the region at or above `level`: the pixels the 30 mmHg pass tests.
    void MaskAtOrAbove(int level);
    // Outline pixels of the mask in rows rowA and rowB (picture rows) into the crossing lists.
    void RecordCrossing(int row, int column, int rowA, int rowB);
    // Flags of the interior pixels of row r that lie in the mask's region and touch its outside.
    const BYTE* OutlineOfRow(int r);
    void PaintPixel(int i, COLORREF color);

    // Buffers: the pointer members above address these.
    std::vector<float> m_valueBuffer, m_impedanceBuffer, m_reportValueBuffer;
    std::vector<BYTE> m_pixelBuffer, m_reportPixelBuffer, m_reportPixel2Buffer;
    std::vector<int> m_crossingBufferA, m_crossingBufferB;
    // Scratch of the drawing passes, sized once.
    std::vector<int> m_shownRows;
    std::vector<int> m_shownChannels;  // the channel of each shown sensor
    std::vector<int> m_baseRow;        // the reference samples of the render in progress
    unsigned m_lastSample = 0;         // the render's greatest sample, as SampleRow compares it
    std::vector<int> m_zeroRow;
    std::vector<int> m_sampleOfColumn;
    std::vector<int> m_spareRow;  // values of a hidden channel
    std::vector<BYTE> m_spareValid;
    // Per worker slot: the sensor pair's columns for the row loop (lower, rise), the palette
    // entries of a row, the samples of the pair's sensors and whether there are any, m_width
    // each; and the slot's failed pixels.
    std::vector<int> m_slotScratch;
    std::vector<BYTE> m_slotValid;
    std::vector<int> m_slotFailed;
    std::vector<BYTE> m_pairValid;  // per shown sensor pair: both samples in every column
    // The render in progress, read by the row bands.
    struct renderpass {
        const int* base = nullptr;  // reference subtracted from every sample
        int widePair = -1;
        int firstRow = 0;
        int shown = 0;
        int max = 0, min = 0;
        BYTE diagramFlag = 0;
        bool rowLoop = false;
        COLORREF* diagram = nullptr;
        cloudrow row;
    } m_pass;
    std::vector<uint32_t> m_pixelWords;  // palette entries as blue, green, red bytes
    std::vector<BYTE> m_palettePlanes;   // the same as byte planes, for the row loop
    const COLORREF* m_colors = nullptr;  // the palette of the render in progress
    int m_colorCount = 1;
    std::vector<float> m_thresholds;
    int m_thresholdMax = 0;
    int m_thresholdMin = 0;
    std::vector<int> m_bandLabels;
    std::vector<BYTE> m_outsideMask;
    std::vector<BYTE> m_outlineRow;
};
