#pragma once
// A tiny synthetic study for the topography engine: channels on chosen picture rows, a
// palette of 8 entries (one per anchor colour) and a colour range of 0 .. 80 mmHg, so
// pressure p takes entry trunc(p / 10).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/render/tests/RenderTestState.h"
#include "analysis/render/topography_engine.h"
#include "analysis/studyfile/StudyModel.h"

// The palette entries for L = 8, as blue, green, red bytes.
struct Bgr {
    BYTE b, g, r;
};
const Bgr kEntry[8] = {{190, 0, 0},   {219, 205, 55}, {30, 231, 63}, {17, 250, 198},
                       {18, 184, 251}, {10, 76, 247},  {19, 15, 234}, {105, 5, 154}};

class CloudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRenderState();
        g_studyLoaded = 1;
        g_testType = "食管测压";
        g_perfusionType = "固态";
        g_gastricReference = 0;
        g_hrmDisplay.anoContinuous = true;
        g_hasImpedance = false;
        g_impedanceThreshold = 10.0f;
        g_analysed = false;
        BuildCloudPalette(palette, 8);
    }
    void TearDown() override {
        engine.reset();
        g_studyLoaded = 0;
        g_hasImpedance = false;
        g_testType = "";
        g_perfusionType = "";
        g_pressureSensorCount = 0;
        g_firstWideSpacingSensor = -1;
    }

    // One constant sample series per channel (`length` samples), the channels on `rows`.
    void Study(const std::vector<int>& values, const std::vector<int>& rows, int length, int width) {
        const int n = (int)values.size();
        channels.assign(n, {});
        for (int ch = 0; ch < n; ++ch) {
            channels[ch].assign(length, values[ch]);
            g_cloudSensorRows[ch] = (float)rows[ch];
        }
        shown.assign(n, 1);
        g_pressureSensorCount = n;
        refs = cloudrefs{levels, &row1, &row2, &row3, bands, nullptr};
        const int height = rows.back() - rows.front() + 1;
        // Screen height 0: the picture's top line is at y = 5 of the context.
        engine = std::make_unique<CCloudImage>(CRect(0, 0, width, height + 5), channels.data(), width, height, n,
                                               8, 1024, 0, &refs, 0, shown.data());
    }
    // Shown flag of channel ch (stored in reverse order).
    int& Shown(int ch) { return shown[shown.size() - 1 - ch]; }
    void Draw(int first = 0, int samplesPerWindow = -1) {
        engine->DrawCloud(first, (int)channels[0].size(), samplesPerWindow < 0 ? engine->m_width : samplesPerWindow,
                          0, 80, 0, palette.data());
    }
    Bgr Pixel(int row, int column) const {
        const BYTE* p = engine->m_pixels + row * engine->m_stride + 3 * column;
        return {p[0], p[1], p[2]};
    }
    float Value(int row, int column) const { return engine->m_values[row * engine->m_width + column]; }

    std::vector<COLORREF> palette;
    std::vector<std::vector<int>> channels;
    std::vector<int> shown;
    int levels[8] = {};
    int bands[kBandTableSize] = {};
    int row1 = 0, row2 = 0, row3 = 0;
    cloudrefs refs{};
    std::unique_ptr<CCloudImage> engine;
};

inline bool operator==(const Bgr& a, const Bgr& b) { return a.b == b.b && a.g == b.g && a.r == b.r; }
inline std::ostream& operator<<(std::ostream& o, const Bgr& c) {
    return o << "(" << (int)c.b << "," << (int)c.g << "," << (int)c.r << ")";
}
