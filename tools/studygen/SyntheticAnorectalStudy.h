#pragma once
// A synthetic anorectal study with known contents: the protocol of an adult examination on a
// water-perfused catheter of N sensors 1 cm apart (position p at 1 + p cm): rectum 0 .. N-6,
// anal sphincter N-5 .. N-2 (its high-pressure zone in the middle), outside the body N-1.
// After a minute of rest come three squeezes, two coughs, three simulated defecations (each
// squeeze and push followed by its "Relax" mark), three balloon distensions for the
// rectoanal inhibitory reflex (10 ml without, 20 and 30 ml with the reflex) and a sensation
// test inflating the balloon to the four thresholds. Deterministic: whole mmHg samples.
#include <vector>

class CSyntheticAnorectalStudy {
public:
    int m_channels = 8;
    float m_sphincterRest = 65.0f;  // mmHg: rest pressure of the high-pressure zone
    float m_rectalRest = 8.0f;      // mmHg
    float m_squeeze = 95.0f;        // mmHg the squeeze adds at its start, fading by a quarter
    float m_push = 55.0f;           // mmHg the push adds in the rectum
    float m_pushRelaxation = 0.45f; // share of the sphincter pressure released by a push
    // Volumes (ml) of the four sensation thresholds.
    int m_sensationVolumes[4] = {30, 100, 160, 220};

    // Fills the study model (samples, sensors, marks, landmarks, anorectal records).
    void Build();

    static float DepthOf(int position) { return 1.0f + position; }
    int SphincterFirst() const { return m_channels - 5; }
    int Outside() const { return m_channels - 1; }
    static int SamplesOf(double seconds) { return (int)(seconds * 20.0 + 0.5); }

    // The protocol's events, in time order.
    struct event {
        double seconds;
        const char* kind;
        int volume;     // ml, balloon events
        int valueKind;  // 1 the patient felt it, 2 not
        int window;     // analysis window, samples
    };
    std::vector<event> Events() const;
    static constexpr double kManoeuvre = 15.0;  // s of a squeeze or push
    static constexpr double kSeconds = 660.0;   // length of the study

private:
    double Pressure(int position, double t, const std::vector<event>& events) const;
    double Balloon(double t) const;  // ml in the balloon during the sensation test
};
