#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/ToolOutput.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

// The tool's output and exit status for the arguments.
std::string SimDci(const std::string& arguments, int& status) {
    return ToolOutput(std::string(SIMDCI_PROGRAM) + " " + arguments + " 2>&1", &status);
}

} // namespace

// Over the synthetic study's distal body (its transition zone at position 13, the LES upper
// edge half a centimetre above position 31), the simulator's swallow gives the DCI the study's
// body waves were fitted to; a window of the swallow's first 9 s holds less of it.
TEST(SimDci, SimulatedSwallowHasTheSyntheticStudysDci) {
    const CSyntheticStudy study;
    int status = -1;
    const double whole = std::atof(SimDci("36 25 38 55.5", status).c_str());
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(whole, study.m_dci, study.m_dci * 0.01);
    const double window = std::atof(SimDci("36 25 38 55.5 0 180", status).c_str());
    EXPECT_EQ(status, 0);
    EXPECT_GT(window, 0.9 * whole);
    EXPECT_LT(window, whole);
    SimDci("36 25 38", status);
    EXPECT_EQ(status, 2);
    SimDci("1 25 38 55.5", status);
    EXPECT_EQ(status, 2);
}
