#pragma once
// Argument records of the picture report library Imbrelot and its export. Texts are
// zero-terminated GBK characters that the library only reads during the call; a null text
// is taken as empty.
#include "platform/db/AdoPtrs.h"
#include "platform/gdi/GdiTypes.h"

// The patient texts of the report.
struct reportpatient {
    const char* patientNumber;     // PImage 患者ID and the first part of picture file names
    const char* patientName;       // PImage 操作者ID and the second part of picture file names
    const char* sex;
    const char* age;
    const char* height;
    const char* hospitalNumber;
    const char* examDate;
    const char* clinicalDiagnosis;
};

// Reference ranges of the measured-value tables and the units appended to their row labels.
struct referencetexts {
    const char* uesRestingRef;
    const char* uesResidualRef;
    const char* reserved2;
    const char* reserved3;
    const char* reserved4;
    const char* reserved5;
    const char* reserved6;
    const char* cfvRef;
    const char* dlRef;
    const char* dciRef;
    const char* ibpRef;
    const char* lesRestingRef;
    const char* lesResidualRef;
    const char* reserved13;
    const char* reserved14;
    const char* reserved15;
    const char* lesLengthRef;
    const char* reserved17;
    const char* reserved18;
    const char* reserved19;
    // The eight unit texts.
    const char* pressureUnit;
    const char* velocityUnit;
    const char* timeUnit;
    const char* dciUnit;
    const char* reserved24;
    const char* noReference;       // reference column of the positions and the UES length
    const char* reserved26;
    const char* lengthUnit;        // positions and lengths
};

// Rows of esoreportresult::swallowTable, the per-swallow values (LES first).
enum EsoSwallowRow {
    kRowBreakSize,
    kRowLesResting,
    kRowLesResidual,
    kRowLesUpperEdge,
    kRowLesLowerEdge,
    kRowLesLength,
    kRowLesPosition,
    kRowPipPosition,
    kRowUesResting,
    kRowUesResidual,
    kRowUesUpperEdge,
    kRowUesLowerEdge,
    kRowUesLength,
    kRowUesPosition,
    kRowCfv,
    kRowDistalLatency,
    kRowDci,
    kRowIbp,
    kSwallowRowCount
};

inline constexpr int kReportSwallowCount = 10;

// Measured results and the doctor's texts. UES is the upper oesophageal sphincter, LES the
// lower one; positions and lengths in the caller's length unit, pressures in its pressure
// unit. The swallow arrays, the class counts and dateText are carried but not shown.
struct esoreportresult {
    float uesRestingPressure;
    float uesResidualPressure;
    float uesReserved;
    float uesUpperEdge;
    float uesLowerEdge;
    float uesLength;
    float uesPosition;
    float pipPosition;
    const char* hiatalHernia;
    float lesRestingPressure;
    float lesResidualPressure;
    float lesReserved;
    float lesUpperEdge;
    float lesLowerEdge;
    float lesLength;
    float lesPosition;
    float cfv;
    float distalLatency;
    float dci;
    float ibp;
    float swallowCount;
    const char* swallowLabels[36];
    float swallowPeakAmplitudes[36];
    float swallowDurations[36];
    int swallowClassCounts[6];
    const char* diagnosisText;
    const char* adviceText;
    const char* dateText;
    int peristalticCount;
    int synchronousCount;
    int ineffectiveCount;
    int largeBreakCount;
    int smallBreakCount;
    int failedCount;
    const char* findingsText;
    float swallowTable[kSwallowRowCount][kReportSwallowCount];  // [row][swallow - 1]
    const char* swallowHerniaTexts[kReportSwallowCount];
    const char* expertHint;
    const char* diagnosisTemplate;
    const char* swallowPeristalsisTypes[kReportSwallowCount];
};

// At most this many pictures are taken from one call.
inline constexpr int kMaxReportPictures = 100;

// The export. bitmaps and pictureDescriptions hold pictureCount entries in the same order;
// the pictures pass into the library, which leaves the caller's bitmap objects empty. The
// reserved arguments are not read. Returns 1 when the picture selection window has closed.
inline constexpr const char* kPictureReportExport = "BiShowBitmapSelReportFrom";
typedef int (*BiShowBitmapSelReportFromProc)(_ConnectionPtr connection, int reserved1, int pictureCount,
                                             HBITMAP* bitmaps, const char* const* pictureDescriptions,
                                             reportpatient patient, int reserved2, referencetexts references,
                                             esoreportresult results, const char* printParamPath);
