/*
 * Counts the positive positions in each sensor row to find where the single-sensor channels end
 * and the rings begin.
 */
#include "analysis/studyfile/MatrixLayout.h"

#include <algorithm>

#include "analysis/studyfile/StudyModel.h"

int g_matrixColumnCount = 0;
int g_matrixRingFirst = 0;
int g_matrixRingLast = 0;
int g_matrixRingCount = 0;
std::vector<std::vector<int>> g_matrixRingTable;

// For rows with 1, 4, 4, 4 and 1 positions, one leading single row gives F = 1, two repeats of the
// widest count give L = 1 + 2 + 1 = 4, and G is 4.
void DeriveMatrixRingLayout(const CString& catheterModel) {
    const bool pairedLead = catheterModel.Find("KT7702-02-3D") >= 0 || catheterModel.Find("KT7702-03-3D") >= 0;
    int first = 0, runs = 0, ring = 0;
    const int rows = std::min((int)g_matrixPositions.size(), std::max(g_matrixSensorCount, 0));
    for (int r = 0; r < rows; ++r) {
        const std::vector<int>& row = g_matrixPositions[r];
        const int count = (int)std::count_if(row.begin(), row.end(), [](int v) { return v > 0; });
        if (count == 0)
            continue;
        // Paired-lead models may also have two sensors in a leading row.
        if ((count == 1 || (pairedLead && count == 2)) && runs == 0)
            ++first;
        if (count == ring)
            ++runs;
        ring = std::max(ring, count);
    }
    if (!g_matrixPositions.empty())
        g_matrixColumnCount = (int)g_matrixPositions[0].size();
    g_matrixRingFirst = first;
    g_matrixRingLast = first + runs + 1;
    g_matrixRingCount = ring;
    g_matrixRingTable.assign(std::max(g_matrixSensorCount, 0), std::vector<int>(ring));
}
