#pragma once
// A synthetic oesophageal study built straight in the study model, with known contents.
// Positions p = 0 .. 19 lie at D(p) = 21 + p cm (1 cm apart): pharynx 0-1, UES 2-4,
// body 5-14, LES 15-16, stomach 17-19; position p is channel 19 - p.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

class SwallowStudy {
public:
    static constexpr int kPositions = 20;
    static constexpr int kFirstUes = 2, kLastUes = 4;
    static constexpr int kFirstBody = 5, kLastBody = 14;
    static constexpr int kFirstLes = 15, kLastLes = 16;
    static constexpr int kFirstStomach = 17;
    static constexpr int kMark = 0;

    // Every channel at the rest level of its region; one mark at sample markSample.
    explicit SwallowStudy(int samples = 2000, int markSample = 400)
        : markSample(markSample)
    {
        g_pressureSensorCount = kPositions;
        g_sampleCount = samples;
        g_perfusionType = "固态";
        g_pressureVectors.assign(kPositions, std::vector<int>(samples, 0));
        SetSpacing(1.0f);
        CRegionProperty& region = g_eventRegions[kMark];
        region = CRegionProperty();
        for (int p = 0; p < kPositions; ++p) {
            region.m_regionLabels[p] = Label(p);
            Fill(p, 0, samples, RestLevel(p));
        }
        SetLine(CRegionProperty::kUesUpperEdge, 22.5f);
        SetLine(CRegionProperty::kUesLowerEdge, 25.5f);
        SetLine(CRegionProperty::kTransitionZone, 27.5f);
        SetLine(CRegionProperty::kLesUpperEdge, 35.5f);
        SetLine(CRegionProperty::kLesLowerEdge, 37.5f);
        g_lesUpperEdge = 35.5f;
        g_lesLowerEdge = 37.5f;
        g_pipPosition = 0.0f;

        g_esoResults[kMark] = CESOProperty();
        g_esoResults[kMark].m_windowLength = 600;
        g_esoResults[kMark].m_markKind = "Wet Swallow 5ml";
        g_esoResults[kMark].m_markSample = markSample;
    }

    static const char* Label(int p)
    {
        if (p < kFirstUes)
            return "咽部";
        if (p <= kLastUes)
            return "UES";
        if (p <= kLastBody)
            return "食管体部";
        if (p <= kLastLes)
            return "LES";
        return "胃内";
    }

    static int RestLevel(int p)
    {
        const char* label = Label(p);
        if (CString(label) == "UES")
            return 60;
        if (CString(label) == "LES")
            return 25;
        return 5;
    }

    static int Channel(int p) { return kPositions - 1 - p; }

    // Positions 'spacing' cm apart, position 0 at 21 cm.
    static void SetSpacing(float spacing)
    {
        for (int c = 0; c < kPositions; ++c) {
            g_displayDepths[c] = 21.0f + spacing * (kPositions - 1 - c);
            g_displayDepths2[kPositions - 1 - c] = g_displayDepths[c];
        }
    }

    static void SetLine(int line, float depth) { g_eventRegions[kMark].m_regionLines[line].m_depth = depth; }

    static void Fill(int p, int from, int to, int value)
    {
        std::vector<int>& row = g_pressureVectors[Channel(p)];
        for (int t = std::max(from, 0); t < to && t < (int)row.size(); ++t)
            row[t] = value;
    }

    // A peaked wave falling by 'slope' mmHg per sample on both sides of its peak, for at most
    // halfWidth samples each side, never below the rest level.
    static void Wave(int p, int peakSample, int peak, float slope, int halfWidth = 100000)
    {
        std::vector<int>& row = g_pressureVectors[Channel(p)];
        const int rest = RestLevel(p);
        for (int t = std::max(peakSample - halfWidth, 0); t <= peakSample + halfWidth && t < (int)row.size(); ++t) {
            const int x = peak - (int)std::ceil(slope * std::abs(t - peakSample));
            if (x > rest)
                row[t] = x;
        }
    }

    static CESOProperty& Record() { return g_esoResults[kMark]; }

    int markSample;
};
