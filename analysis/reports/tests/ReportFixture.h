#pragma once
// A program folder with the probe library standing in for a report library, a topography
// engine over the loaded study and a memory context standing in for the window's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/render/RenderSettings.h"
#include "analysis/render/topography_engine.h"
#include "analysis/reports/tests/ProgramFolderTest.h"
#include "analysis/studyfile/StudyModel.h"
#include "common/CloudPalette.h"

class ReportFixture : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_record = m_folder / "call.txt";
        setenv("REPORT_PROBE_RECORD", m_record.c_str(), 1);
        BuildCloudPalette(m_palette, 8);
        m_dc.CreateCompatibleDC(nullptr);
    }

    void TearDown() override
    {
        m_engine.reset();
        g_analysed = false;
        ProgramFolderTest::TearDown();
    }

    void InstallProbe(const char* fileName) const
    {
        std::filesystem::copy_file(REPORT_LIBRARY_PROBE, m_folder / fileName);
    }

    // The engine over the study's view samples, the sensors 10 picture rows apart.
    CCloudImage& Engine(int width = 1200)
    {
        const int n = g_pressureSensorCount;
        for (int c = 0; c < kCloudSensorRowCount; ++c)
            g_cloudSensorRows[c] = (float)(10 * std::min(c, n - 1));
        m_shown.assign(n, 1);
        m_refs = cloudrefs{m_levels, &m_row, &m_row, &m_row, m_bands, nullptr};
        const int rows = 10 * (n - 1) + 1;
        m_engine = std::make_unique<CCloudImage>(CRect(0, 0, width, rows + 5), g_pressureVectors.data(), width, rows,
                                                 n, 8, 1024, 0, &m_refs, 0, m_shown.data());
        m_engine->m_palette = m_palette.data();
        return *m_engine;
    }

    std::vector<std::string> RecordLines() const
    {
        std::ifstream in(m_record);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The line that begins with key and a blank, without them; empty when none.
    std::string Field(const std::string& key) const
    {
        for (const std::string& line : RecordLines())
            if (line.rfind(key + " ", 0) == 0)
                return line.substr(key.size() + 1);
        return std::string();
    }

    bool Called() const { return std::filesystem::exists(m_record); }

    std::vector<CString> BoxTexts() const
    {
        std::vector<CString> texts;
        for (const ShownMessageBox& box : UiScript::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path m_record;
    std::vector<COLORREF> m_palette;
    CDC m_dc;
    std::unique_ptr<CCloudImage> m_engine;
    std::vector<int> m_shown;
    cloudrefs m_refs{};
    int m_levels[8] = {};
    int m_bands[kBandTableSize] = {};
    int m_row = 0;
};
