#pragma once
// The shape of the catheter rows: region labels, channel names, the 3-D matrix layouts of
// the 3-D models and the statements that write master and sensor rows.
#include "libraries/catheters/CatheterStatement.h"
#include "platform/base/CString.h"

// The kinds of sensor row, named as the master columns that count them.
inline constexpr const char* kPressureKind = "Pressure传感器数";
inline constexpr const char* kImpedanceKind = "Impedance传感器数";
inline constexpr const char* kPhKind = "pH传感器数";
inline constexpr const char* kTemperatureKind = "Temperature传感器数";
inline constexpr int kLastCatheterNumber = 199;

class CCatheterRows {
public:
    // TRUE when the text occurs in the model and its first occurrence is not at the start.
    static BOOL ContainsAfterStart(const CString& model, const char* text);
    static CString RegionLabel(const CString& catheterName);
    static int MatrixColumnCount(const CString& mode, const CString& model);
    // The 3-D position table of the model, nullptr when there is none; rows gets its length.
    static const char* const* MatrixTable(const CString& mode, const CString& model, int* rows);
    // The dialog's save uses the table only for anorectal 3-D catheters.
    static BOOL UsesMatrixTable(const CString& catheterName, const CString& model);
    // Within a kind of n sensors the i-th row (from 1) is numbered n − i + 1.
    static CString ChannelName(char letter, int count, int i);

    static CCatheterStatement SensorRowInsert(int number, int serial, const char* kind, const CString& channel,
                                              const CString& region, double spacing, const CString& matrix);
    static CCatheterStatement MasterRowByNumber(int number);
    // The lowest number from 1 to 199 that has no master row, 0 when all are taken.
    static int FindFreeCatheterNumber();
};
