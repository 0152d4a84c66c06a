#pragma once
// Ring layout of a 3-D matrix catheter: which pressure channels take one raw sensor and
// which a ring of sensors, derived from the matrix positions of the catheter's sensor rows.
#include <vector>

#include "platform/base/CString.h"

extern int g_matrixColumnCount;   // positions per matrix row
extern int g_matrixRingFirst;     // F
extern int g_matrixRingLast;      // L
extern int g_matrixRingCount;     // G, raw sensors of one ring
// One row per channel, G raw values around it at the sample last built.
extern std::vector<std::vector<int>> g_matrixRingTable;

// F, L and G from the rows of g_matrixPositions (the positive positions of each row; a row
// without any is passed over), and a ring table of g_matrixSensorCount rows of G zeros.
void DeriveMatrixRingLayout(const CString& catheterModel);
