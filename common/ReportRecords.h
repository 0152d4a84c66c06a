#pragma once
// Argument records that the report builders hand to the report libraries by value. Texts
// are zero-terminated GBK characters that the library only reads during the call.
#include "platform/base/CString.h"
#include "platform/gdi/GdiTypes.h"

// The patient, in the report libraries' own field order.
struct personinfo {
    const char* patientId;
    const char* name;
    const char* gender;
    const char* age;
    const char* height;
    const char* inpatientNo;
    const char* studyDate;
    const char* complaint;
    const char* weight;
    const char* birthDate;
    const char* married;
    const char* address;
    const char* contact;
    const char* remark;
    const char* department;
    const char* bedNo;
    const char* requestNo;
    const char* outpatientNo;
    const char* recordNo;
    const char* idCardNo;
    const char* queueNo;
    const char* execState;
    const char* requestDate;
    const char* visitCount;
};

// The fields of personinfo in their order.
inline constexpr const char* personinfo::*kPersonInfoFields[24] = {
    &personinfo::patientId,  &personinfo::name,        &personinfo::gender,    &personinfo::age,
    &personinfo::height,     &personinfo::inpatientNo, &personinfo::studyDate, &personinfo::complaint,
    &personinfo::weight,     &personinfo::birthDate,   &personinfo::married,   &personinfo::address,
    &personinfo::contact,    &personinfo::remark,      &personinfo::department, &personinfo::bedNo,
    &personinfo::requestNo,  &personinfo::outpatientNo, &personinfo::recordNo, &personinfo::idCardNo,
    &personinfo::queueNo,    &personinfo::execState,   &personinfo::requestDate, &personinfo::visitCount,
};

// The feature pictures of a report and the description of each, in the same order.
struct esopicture {
    int count;
    HBITMAP* bitmaps;
    const char* const* texts;
};

// A ten-entry table of the anorectal report header.
struct reportheadertable {
    int count;
    const char* names[10];
    float values[10];
};

// Header of the anorectal reports.
struct esoreportheader {
    const char* texts[20];
    reportheadertable tableA;
    const char* texts41[6];  // texts 41 to 46; index 3 is text 44, the diagnosis
    reportheadertable tableB;
    reportheadertable tableC;
    int matrixCatheter;      // low byte: 1 for a 3-D catheter
};

// Records of the report builders whose texts the builders keep: the oesophageal item, the
// reference texts and the summary, the anorectal tables and the child-mode RAIR summary.

// One analysed 5 ml wet swallow of the oesophageal report.
struct esoreportitem {
    float uesResidual = 0;
    float cfv = 0;
    float dl = 0;
    float dci = 0;    // of the Chicago version in force
    float ibp = 0;
    float irp = 0;    // of the Chicago version in force
    float lesRelaxation = 0;
    int bodyChannels = 0;
    float peaks[36] = {};
    float durations[36] = {};
    CString labels[36];
    CString names[9];
    HBITMAP picture = nullptr;
    CString description;
};

// Reference ranges, units and the two limits of the oesophageal parameter table.
struct esoparametervalue {
    CString ranges[20];
    CString units[8];
    float dlLimit = 0;
    float irpLimit = 0;
};

// Summary of the oesophageal report (g_reportSummary); a field a report does not write
// keeps its earlier value.
struct reportsummary {
    float uesRest = 0;
    float uesResidual = 0;
    float uesRelaxation = 0;
    float uesUpper = 0;
    float uesLower = 0;
    float uesLength = 0;
    float uesCentre = 0;
    int uesCount = 0;
    int nadirTime = 0;       // UES mode: mean ms from relaxation onset to nadir
    int relaxDuration = 0;   // UES mode: mean ms from relaxation onset to end
    int recoveryTime = 0;    // UES mode: mean ms from nadir to relaxation end
    float meanFv = 0;
    float fvLowPercent = 0;
    float pharynxPeak8 = 0;
    float pharynxPeak5 = 0;
    int coordinatedCount = 0;
    float riseRate8 = 0;
    float riseRate5 = 0;
    int msMeans[9] = {};     // table rows 10 to 18 of the UES report
    float pip = 0;
    CString hernia;
    float lesRest = 0;
    float irpMean = 0;
    float lesRelaxation = 0;
    float lesUpper = 0;
    float lesLower = 0;
    float lesLength = 0;
    float lesUpperEdge = 0;
    float cfvMean = 0;
    float dlMean = 0;
    float dciMean = 0;
    float dci2021Mean = 0;
    float ibpMean = 0;
    float mrsRatio = 0;
    float bodyChannels = 0;
    CString bodyLabels[36];
    float bodyPeaks[36] = {};
    float bodyDurations[36] = {};
    int classCounts[6] = {};   // 100, 101, 102, 103, 104, 105
    CString conclusion;
    CString spare1;
    CString spare2;
    int classCounts2[6] = {};  // 100, 101, 105, 103, 102, 104
    CString description;
    float table[20][10] = {};  // [row][swallow]
    CString herniaRows[10];
    CString templateText;
    CString classification;
    CString classTexts[10];
};

// A titled result table of the anorectal reports, up to 50 lines.
struct anoresulttable {
    enum { kLines = 50 };
    CString title;
    int count = 0;
    CString names[kLines];
    float values[kLines] = {};
    CString second[kLines];
    CString third[kLines];
    CString units[kLines];
    CString ranges[kLines];
    int reserved[13] = {};
    CString extra1[kLines];
    CString extra2[kLines];
    int ageGroupMode = 0;
    BYTE pushAnalysed = 0;
    BYTE squeezeAnalysed = 0;
};

// One simulated-defecation or squeeze event of the anorectal detail lists; row 0's count
// is the number of rows used.
struct anodetailrow {
    CString names[20];
    float values[20] = {};
    int count = 0;
};

// A rest-pressure window of the child-mode report.
struct rairvolume {
    float maximum = 0;
    float minimum = 0;
    float mean = 0;
    CString text;
    int descriptionIndex = 0;
};

// A measured RAIR event of the child-mode report.
struct rairentry {
    float minimum = 0;
    int minimumSample = 0;
    int position = 0;
    float volume = 0;
    float ratio = 0;
    float duration = 0;
    int pictureIndex = 0;
};

// RAIR summary of the child-mode report (g_rairSummary); entries beyond the counts keep
// what earlier reports left.
struct rairsummary {
    int restCount = 0;
    int rairCount = 0;
    rairvolume rest[2];
    rairentry rairs[3];
};

// RAIR characteristics of the anorectal result report.
struct anorairtable {
    enum { kRows = 50 };
    CString title;
    int columnCount = 0;
    CString columnHeads[10];
    int rowCount = 0;
    int volumes[kRows] = {};
    CString sensations[kRows];
    CString rairs[kRows];
};

// One squeeze or defecation event of the anorectal result report, per channel.
struct anochanneltable {
    enum { kRows = 36 };
    CString title;
    int rowCount = 0;
    CString rowLabels[kRows];
    int columnCount = 0;
    CString columnHeads[36];
    CString spare[10];
    float values[kRows][36] = {};
};
