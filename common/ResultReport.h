#pragma once
// Argument records of the result report library Ostrelia and its export. Texts are
// zero-terminated GBK characters that the library only reads during the call.

// A titled list of up to 20 named values.
struct resultlist {
    const char* title;
    int count;  // entries used, 0 to 20
    const char* names[20];
    float values[20];
    const char* units[20];
};

// A titled table of eight rows over up to 36 sensor columns.
struct resulttable {
    const char* unused0;
    const char* title;
    const char* rowLabels[10];       // rows 0 to 7; the last two are not read
    const char* columnHeadings[36];  // row 0
    int row0Values[36];
    float row1Values[36];
    int unused120;
    int columnCount;                 // columns of rows 0 and 1, 0 to 36
    const char* row4Headings[5];
    float row2Value;
    float row3Value;
    float row7SwallowValue;          // row 7 of a single-swallow table
    const char* row4Values[5];
    const char* row5Values[3];
    const char* row6Values[3];
    const char* units[10];           // row r uses units[r]; the last two are not read
    const char* row7Headings[3];     // row 7 of an averaged table
    int row7Count;
    float row7Percent;
};

inline constexpr const char* kResultReportExport = "ShowResultCalculateReport";
typedef void (*ShowResultCalculateReportProc)(int listCount, resultlist* lists, int averageCount,
                                              resulttable* averages, int swallowCount, resulttable* swallows);
