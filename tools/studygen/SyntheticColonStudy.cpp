/*
 * Builds a colonic study in the global study model: a gently varying baseline with propagated
 * contractions added on top. Contractions() lists those that fit the length and catheter,
 * Pressure() sums their pulses for a position and time, and Build() derives samples, marks and
 * records from that one list. A contraction's mark comes kLead seconds before its first onset, and
 * the pulse centres and the analysis windows are both counted from the mark.
 */
#include "tools/studygen/SyntheticColonStudy.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "analysis/studyfile/StudyModel.h"
#include "tools/studygen/SyntheticStudy.h"
#include "tools/studygen/Waveforms.h"

using namespace waveforms;

namespace {

const double kBaseline = 10.0;  // mmHg
const char* const kSegments[4] = {"升结肠", "横结肠", "降结肠", "乙状结肠"};

int SamplesOf(double seconds)
{
    return (int)(seconds * 20.0 + 0.5);
}

// The analysis window of a contraction's mark: to three seconds after its last position.
int WindowOf(const CSyntheticColonStudy::contraction& c)
{
    // With the default spacing a 14 s HAPC over twelve positions takes 5 + 11 * 5 + 14 + 3 = 77 s,
    // or 1540 samples.
    return SamplesOf(CSyntheticColonStudy::kLead + (c.positions - 1) * c.step + c.width + 3.0);
}

} // namespace

std::vector<CSyntheticColonStudy::contraction> CSyntheticColonStudy::Contractions() const
{
    const int n = m_channels;
    // On a short catheter the runs shrink to two positions fewer than it has.
    const int high = std::min(12, n - 2), low = std::min(8, n - 2);
    // HAPCs about 1 cm/s, LAPCs half as fast.
    const double highStep = m_spacing / 1.0, lowStep = m_spacing / 0.5;
    const std::vector<contraction> all = {
        {300, false, 2, low, lowStep, 10},     {600, true, 1, high, highStep, 14},
        {900, false, 4, low, lowStep, 10},     {1500, true, 1, high, highStep, 14},
        {1800, false, 3, low, lowStep, 10},    {2100, true, 2, high, highStep, 16},
        {2700, true, 1, high, highStep, 14},   {3000, false, 2, low, lowStep, 10},
    };
    std::vector<contraction> fitting;
    for (const contraction& c : all)
        if (SamplesOf(c.seconds) + WindowOf(c) < m_minutes * 1200)
            fitting.push_back(c);
    return fitting;
}

double CSyntheticColonStudy::Pressure(int position, double t, const std::vector<contraction>& contractions) const
{
    // Breathing and a slow drift of a few mmHg, different along the colon.
    double v = kBaseline + std::sin(kTwoPi * t / 4 + position) + std::sin(kTwoPi * t / 120 + 0.7 * position);
    for (const contraction& c : contractions) {
        const int k = position - c.first;
        if (k < 0 || k >= c.positions)
            continue;
        // Each position peaks one step after the one before: the HAPC marked at 600 s peaks at 612
        // s at its first position and at 667 s at its twelfth.
        const double centre = c.seconds + kLead + k * c.step + c.width / 2;
        // Amplitudes differ a little from position to position.
        const double amplitude = (c.high ? m_hapcAmplitude : m_lapcAmplitude) * (1.0 - 0.12 * std::sin(1.3 * k));
        v += amplitude * Pulse(t, centre, c.width);
    }
    return v;
}

void CSyntheticColonStudy::Build()
{
    const int n = m_channels;
    CSyntheticStudy::BuildHeader("结肠测压", n, n > 24 || n == 20 ? "固态" : "液态", m_spacing);
    g_patientComplaint = "慢性便秘";
    for (int p = 0; p < n && p < kMaxSensorLabels; ++p)
        g_pressureSensorPositions[p] = kSegments[std::min(p * 4 / n, 3)];
    CSyntheticStudy::SetCatheterDepth(DepthOf(n - 1));
    // The boundaries between the segments, half-way between two sensors.
    const auto boundary = [&](int quarter) { return DepthOf((quarter * n + 3) / 4) - m_spacing / 2; };
    g_uesUpperEdge = DepthOf(0) - m_spacing / 2;
    // The fields for the sphincter edges carry the segment boundaries in a colonic study.
    g_uesLowerEdge = boundary(1);
    g_lesUpperEdge = boundary(2);
    g_lesLowerEdge = boundary(3);
    g_tzPosition = g_pipPosition = 0.0f;
    g_landmarkLinesValid = false;

    const std::vector<contraction> contractions = Contractions();
    const int samples = m_minutes * 1200;
    CSyntheticStudy::FillSamples(samples, [&](int p, double t) { return Pressure(p, t, contractions); });

    // The marks in time order: rest, the meal and the contractions.
    struct entry {
        double seconds;
        const char* kind;
        int window;
    };
    std::vector<entry> entries = {{60, "Rest Pressure", 200}};
    // A study of 20 minutes or less gets no meal mark.
    if (SamplesOf(kMeal) < samples)
        entries.push_back({kMeal, "Eat", 400});
    for (const contraction& c : contractions)
        entries.push_back({c.seconds, c.high ? "HAPCs" : "LAPCs", WindowOf(c)});
    // The meal was added ahead of the contractions, some of which come earlier, so the marks need
    // sorting before they are numbered.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const entry& a, const entry& b) { return a.seconds < b.seconds; });
    std::map<std::string, int> ordinals;
    for (size_t i = 0; i < entries.size() && i < (size_t)kColonMarkRecordCount; ++i) {
        const int sample = SamplesOf(entries[i].seconds);
        CSyntheticStudy::AddMark(sample, entries[i].kind, ++ordinals[entries[i].kind]);
        // Shares its index with the mark just added, and is reset so that nothing from an earlier
        // study stays.
        CCOLProperty& r = g_colResults[i];
        r = CCOLProperty();
        r.m_kind = entries[i].kind;
        r.m_included = true;
        r.m_windowStart = sample;
        r.m_windowLength = entries[i].window;
    }
}
