#pragma once
// The scrolling pressure topography of the acquisition window: a circular strip of one column
// per display sample and one row per pixel step along the catheter, drawn so that the newest
// sample is at the right edge.
#include <vector>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiTypes.h"

class CScrollCloudImage {
public:
    static constexpr int kProfileBand = 300;
    static constexpr float kNoImpedance = 50011.0f;

    // The read step and the screen width are taken as the window passes them and not used.
    CScrollCloudImage(int left, int top, int right, int bottom, int channelCount, int readStep,
                      std::vector<std::vector<int>>* buffers, const int* displayMax, const int* displayMin,
                      int paletteLength, int screenWidth, int screenHeight);
    CScrollCloudImage(const CScrollCloudImage&) = delete;
    CScrollCloudImage& operator=(const CScrollCloudImage&) = delete;

    void SetChannelBuffers(std::vector<std::vector<int>>* buffers) { m_channelBuffers = buffers; }
    void Interpolate(int count, bool full);
    void InterpolateImpedance(int count);
    void Rebuild(int count);
    void FillPixels(int count);
    void Draw(CDC* dc, bool profiles, int rowA, int rowB, void* unused1, void* unused2, int count);
    void DrawSensorProfiles(CDC* dc, int count, int rowA, int rowB);
    // With skip set, Draw brings the strip and the frame's label band up to date but leaves
    // the frame's image rows as they are (without the profile band); ComposeImage then gives
    // another picture those rows straight from the strip.
    void SkipFrameImage(bool skip) { m_skipFrameImage = skip; }
    // Whether the last Draw that drew left the frame's image rows out.
    bool FrameImageSkipped() const { return m_frameImageSkipped; }
    // Rows top .. bottom - 1 of the frame's image rows as the last Draw would have drawn them,
    // into target columns xTarget .. xTarget + width - 1, target column i showing frame column
    // frameColumns[i] (columns outside the frame are left out).
    void ComposeImage(CDC* target, int xTarget, int width, int top, int bottom, const int* frameColumns);
    // Something else drew into the frame: the next draw fills its empty area again and copies
    // the whole picture.
    void ForgetFrame()
    {
        m_zeroFilledWidth = -1;
        m_picture = {};
    }
    COLORREF GetColor(float value) const;

    int Width() const { return m_width; }
    int Rows() const { return m_rows; }
    int LabelBand() const { return m_labelBand; }
    float ValueAt(int row, int column) const { return m_values[(size_t)row * m_width + column]; }

private:
    // The whole picture Draw last drew on a frame, of count samples.
    struct Picture {
        const CDC* dc = nullptr;
        int top = 0, rows = 0, sourceTop = 0, count = 0;
        bool SameAs(const Picture& p) const
        {
            return dc && dc == p.dc && top == p.top && rows == p.rows && sourceTop == p.sourceTop;
        }
    };
    struct Included {
        int row;
        int channel;  // -1: a hidden edge channel, read as 0 mmHg
    };
    void CollectIncluded();
    int Sample(const Included& c, int s) const;
    void CaptureNewest(int count);
    // Renders samples from..count-1; with tint the impedance overlay is applied from the scratch plane.
    void RenderColumns(int from, int count, bool live);
    void PutPixel(size_t cell, int k, int c, COLORREF colour, float impedance);
    int BufferLength(int channel) const;
    // Hands the pixels to the strip bitmap: the whole strip when it is stale, else only the
    // columns of the samples from..count-1. True when the whole strip was handed over.
    bool TransferColumns(CDC* dc, int from, int count);

    int m_labelBand = 0;
    int m_imageBottom = 0;
    int m_stride = 0;
    int m_rows = 0;
    int m_width = 0;
    int m_channelCount = 0;
    std::vector<std::vector<int>>* m_channelBuffers = nullptr;
    std::vector<float> m_values;
    std::vector<float> m_impedanceValues;
    std::vector<float> m_impedanceScratch;
    std::vector<BYTE> m_pixels;
    const int* m_pDisplayMin = nullptr;
    const int* m_pDisplayMax = nullptr;
    int m_paletteLength = 0;
    int m_screenHeight = 0;
    CRect m_rect;
    std::vector<CPoint> m_profileA;
    std::vector<CPoint> m_profileB;
    int m_profileBand = kProfileBand;
    int m_profileScale = 1;
    CRect m_profileBottomRect;
    CRect m_profileTopRect;
    CPen m_redPen;
    CPen m_bluePen;
    BITMAPINFO m_bmi{};
    std::vector<Included> m_included;  // sized once: at most one entry per channel
    bool m_stripStale = true;          // pixels changed outside the newest columns
    int m_transferred = 0;             // samples whose columns the strip bitmap holds
    Picture m_picture;                 // still on the frame of the last Draw
    // The frame's zero-coloured area left of the newest columns, kept between draws: its
    // width, colour and frame; a width of -1 fills it again.
    int m_zeroFilledWidth = -1;
    COLORREF m_zeroFilledColour = 0;
    const CDC* m_zeroFilledFrame = nullptr;
    bool m_skipFrameImage = false;
    bool m_frameImageSkipped = false;
    // What the last Draw drew: its sample count and the colour of 0 mmHg.
    int m_drawnCount = 0;
    COLORREF m_drawnZero = 0;
    std::vector<int> m_stripColumns;  // ComposeImage's strip column of each target column
};
