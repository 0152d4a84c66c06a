/*
 * Builds an anorectal study in the global study model from one list of timed events. Events()
 * gives the protocol, Pressure() turns it into mmHg for a position and time, and Build() uses the
 * same list for the samples, the marks and the analysis records, so the three agree. The sensation
 * test is the exception: its pressures come from the volume curve in Balloon(), whose times have
 * to match those in Events(). BuildHeader has to run before the samples and marks are added, as it
 * sets the sensor count and clears old marks.
 */
#include "tools/studygen/SyntheticAnorectalStudy.h"

#include <cmath>
#include <map>
#include <string>

#include "analysis/studyfile/StudyModel.h"
#include "tools/studygen/SyntheticStudy.h"
#include "tools/studygen/Waveforms.h"

using namespace waveforms;

namespace {

// Share of the rest pressure of each sphincter position, from the rectal side.
const double kSphincterProfile[4] = {0.55, 1.0, 0.9, 0.45};

bool Is(const CSyntheticAnorectalStudy::event& e, const char* kind)
{
    // Compares the text; comparing the two pointers would compare addresses.
    return std::string(e.kind) == kind;
}

// Share of the sphincter tone that a rapid distension of the volume inhibits.
double RairInhibition(int volume)
{
    // The protocol's 10, 20 and 30 ml give 0.15, 0.45 and 0.6.
    return volume < 15 ? 0.15 : volume < 25 ? 0.45 : 0.6;
}

} // namespace

std::vector<CSyntheticAnorectalStudy::event> CSyntheticAnorectalStudy::Events() const
{
    std::vector<event> events = {{30, "Rest Pressure", 0, 0, 200}};
    // 15 s at 20 samples per second make a window of 300 samples.
    const int manoeuvre = SamplesOf(kManoeuvre);
    for (double t : {60.0, 100.0, 140.0}) {
        events.push_back({t, "Contraction", 0, 0, manoeuvre});
        events.push_back({t + kManoeuvre, "Relax", 0, 0, 400});
    }
    for (double t : {180.0, 200.0})
        events.push_back({t, "Cough", 0, 0, 60});
    for (double t : {230.0, 270.0, 310.0}) {
        events.push_back({t, "Defecation", 0, 0, manoeuvre});
        events.push_back({t + kManoeuvre, "Relax", 0, 0, 400});
    }
    events.push_back({360, "RAIR", 10, 2, 400});
    events.push_back({400, "RAIR", 20, 1, 400});
    events.push_back({440, "RAIR", 30, 1, 400});
    const char* const sensations[4] = {"Sensation1", "Sensation2", "Sensation3", "Sensation4"};
    // These are also times[1] to times[4] in Balloon(); change both together, or the marks no
    // longer fall where the balloon reaches each threshold.
    const double times[4] = {520, 560, 590, 620};
    for (int k = 0; k < 4; ++k)
        events.push_back({times[k], sensations[k], m_sensationVolumes[k], 1, 400});
    return events;
}

double CSyntheticAnorectalStudy::Balloon(double t) const
{
    // Filled from 500 s through the four thresholds, held, and emptied at 640 s.
    const double times[6] = {500, 520, 560, 590, 620, 640};
    const double volumes[6] = {0, (double)m_sensationVolumes[0], (double)m_sensationVolumes[1],
                               (double)m_sensationVolumes[2], (double)m_sensationVolumes[3],
                               (double)m_sensationVolumes[3]};
    if (t <= times[0] || t >= times[5] + 2)
        return 0.0;
    // Empties linearly over two seconds: at 641 s half of the last volume is left, 110 ml of 220.
    if (t >= times[5])
        return volumes[5] * (1 - (t - times[5]) / 2);
    int k = 0;
    // Finds the segment that holds t. The returns above keep t below 640, so k stops at 4 at the
    // latest. For t = 540, k is 1 and the volume is 30 + 70 * 20 / 40 = 65 ml.
    while (t > times[k + 1])
        ++k;
    return volumes[k] + (volumes[k + 1] - volumes[k]) * (t - times[k]) / (times[k + 1] - times[k]);
}

double CSyntheticAnorectalStudy::Pressure(int position, double t, const std::vector<event>& events) const
{
    const int k = position - SphincterFirst();
    const bool rectum = k < 0, sphincter = k >= 0 && position < Outside();
    // The sphincter spans four positions whatever the channel count, (N - 1) - (N - 5), so k stays
    // inside the profile.
    const double w = sphincter ? kSphincterProfile[k] : 0.0;
    const double breath = std::sin(kTwoPi * t / 4);
    // The sphincter's tone with its slow waves, then what the events add to it or release.
    const double tone = w * (m_sphincterRest + 3 * std::sin(kTwoPi * t / 5 + k));
    double rectal = 0, added = 0, inhibition = 0;
    // Kinds without a branch here, such as "Relax" and the sensations, are marks only and change
    // no pressure.
    for (const event& e : events) {
        const double s = e.seconds;
        if (t < s - 1 || t > s + 60)
            continue;
        if (Is(e, "Contraction")) {
            const double on = Plateau(t, s, s + kManoeuvre, 1.0);
            // The squeeze fades linearly to three quarters: halfway through, 95 * (1 - 0.125) is
            // about 83 mmHg at full profile.
            added += w * m_squeeze * (1 - 0.25 * std::clamp((t - s) / kManoeuvre, 0.0, 1.0)) * on;
            rectal += 6 * on;
        } else if (Is(e, "Defecation")) {
            const double on = Plateau(t, s, s + kManoeuvre, 1.5);
            rectal += m_push * on;
            // The strongest release wins instead of the sum, so overlapping events cannot add up
            // to more than the whole tone.
            inhibition = std::max(inhibition, m_pushRelaxation * on);
        } else if (Is(e, "Cough")) {
            rectal += 110 * Gauss(t, s + 1.0, 0.3);
            added += w * 130 * Gauss(t, s + 1.2, 0.35);
        } else if (Is(e, "RAIR")) {
            rectal += 0.6 * e.volume * Kick(t, s, 1.0, 4.0);
            inhibition = std::max(inhibition, RairInhibition(e.volume) * Kick(t, s + 1.5, 2.5, 5.0));
        }
    }
    const double volume = Balloon(t);
    rectal += volume / 5;
    // A slowly filled balloon releases at most a tenth of the tone, reached at 100 ml.
    inhibition = std::max(inhibition, 0.1 * std::min(volume / 100, 1.0));
    if (rectum)
        return m_rectalRest + breath + rectal;
    if (sphincter)
        return tone * (1 - inhibition) + added;
    return 0.5 + 0.5 * breath;
}

void CSyntheticAnorectalStudy::Build()
{
    const int n = m_channels;
    CSyntheticStudy::BuildHeader("肛直肠测压", n, "液态", 1.0f);
    g_patientComplaint = "排便困难";
    for (int p = 0; p < n && p < kMaxSensorLabels; ++p)
        g_pressureSensorPositions[p] = p < SphincterFirst() ? "直肠" : p < Outside() ? "括约肌" : "体外";
    CSyntheticStudy::SetCatheterDepth(DepthOf(n - 1));
    // The sphincter edges, so that labelling the channels by them gives the labels above.
    g_uesUpperEdge = g_uesLowerEdge = g_tzPosition = g_pipPosition = 0.0f;
    g_lesUpperEdge = DepthOf(SphincterFirst()) - 0.5f;
    g_lesLowerEdge = DepthOf(n - 3) + 0.5f;
    g_landmarkLinesValid = false;

    const std::vector<event> events = Events();
    // The events are built once and captured, not rebuilt for each sample.
    CSyntheticStudy::FillSamples(SamplesOf(kSeconds), [&](int p, double t) { return Pressure(p, t, events); });

    std::map<std::string, int> ordinals;
    // Mark i and record i belong together, so the limit on records also ends the marks.
    for (size_t i = 0; i < events.size() && i < (size_t)kMarkRecordCount; ++i) {
        const event& e = events[i];
        const int sample = SamplesOf(e.seconds);
        // Ordinals count from 1 within a kind; "Relax" is numbered through squeezes and pushes
        // alike.
        CSyntheticStudy::AddMark(sample, e.kind, ++ordinals[e.kind], e.volume, e.valueKind);
        CANOProperty& r = g_anoResults[i];
        // Clears whatever an earlier study left in this record.
        r = CANOProperty();
        r.m_kind = e.kind;
        r.m_included = true;
        r.m_windowStart = sample;
        r.m_windowLength = e.window;
        r.m_volume = e.volume;
        r.m_sensationAnswer = e.valueKind;
    }
}
