#pragma once
// Summary results of the anorectal analysis of a study (pressures in mmHg, volumes in ml,
// lengths in cm, durations in s).

// Rest window.
extern float g_rectalRestPressure;
extern float g_rectalMaxPressure;
extern int g_rectalChannel;  // data channel
extern float g_sphincterRestPressure;
extern float g_sphincterMaxPressure;
extern int g_sphincterChannel;  // data channel
extern float g_sphincterRestPressureRel;
extern float g_sphincterMaxPressureRel;
extern float g_sphincterLength;
extern float g_sphincterEffectiveLength;

// Sensation volumes; -1 when there is no such mark.
extern int g_firstSensationVolume;
extern int g_urgeVolume;
extern int g_urgencyVolume;
extern int g_maxToleratedVolume;

// Rectoanal inhibitory reflex and compliance.
extern bool g_rairMarkFound;
extern bool g_rairPresent;
extern int g_rairMinVolume;          // 0 = none
extern int g_rapidDistensionVolume;  // 0 = none
extern float g_rectalCompliance;     // ml per mmHg, -1 when it cannot be computed

// Simulated defecation (pushes).
extern float g_pushParadoxPercent;
extern float g_pushDecreasePercent;
extern float g_pushUnchangedPercent;
extern float g_pushSphincterIncrease;
extern float g_pushSphincterIncreaseMax;
extern float g_pushSphincterIncreaseMin;
extern float g_pushRectalIncrease;
extern float g_pushRectalIncreaseMax;
extern float g_pushRectalIncreaseMin;
extern float g_pushSphincterPressure;
extern float g_pushRelaxationPercent;
extern float g_pushDefecationIndex;
extern float g_pushRectoanalGradient;

// Voluntary squeezes.
extern float g_squeezeMaxPressure;
extern float g_squeezeMaxPressureMax;
extern float g_squeezeMaxPressureMin;
extern float g_squeezeSphincterIncrease;
extern float g_squeezeIncreaseMax;
extern float g_squeezeIncreaseMin;
extern float g_squeezeDuration;
extern float g_squeezeDurationMax;
extern float g_squeezeDurationMin;

// Mean highest sphincter pressure of the cough marks; -255 when there is none.
extern float g_coughPressure;

// All of the above back to their values at program start, as a closing study leaves them.
void ClearAnorectalSummary();
