#pragma once
// A synthetic colonic study with known contents: an hour on a solid-state catheter of N
// sensors m_spacing cm apart along the colon (position 0 the most proximal), at a baseline of
// about 10 mmHg. High-amplitude propagated contractions (HAPCs) run over twelve positions and
// low-amplitude ones (LAPCs) over eight, each marked a few seconds before it starts; a meal
// ("Eat") at 20 minutes is followed by three HAPCs, the meal reflexes. Deterministic: whole
// mmHg samples.
#include <vector>

class CSyntheticColonStudy {
public:
    int m_channels = 20;
    float m_spacing = 5.0f;          // cm
    int m_minutes = 60;
    float m_hapcAmplitude = 130.0f;  // mmHg above the baseline
    float m_lapcAmplitude = 30.0f;

    // Fills the study model (samples, sensors, marks, landmarks, colonic records).
    void Build();

    float DepthOf(int position) const { return 10.0f + m_spacing * position; }

    struct contraction {
        double seconds;    // the mark, a few seconds before the first position contracts
        bool high;         // a HAPC, else a LAPC
        int first;         // first position
        int positions;     // positions it runs over
        double step;       // s from one position to the next
        double width;      // s of each position's contraction
    };
    // The contractions that fit into the study, in time order.
    std::vector<contraction> Contractions() const;
    static constexpr double kLead = 5.0;  // s from a contraction's mark to its first onset
    static constexpr double kMeal = 1200.0;

private:
    double Pressure(int position, double t, const std::vector<contraction>& contractions) const;
};
