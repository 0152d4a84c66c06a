// simdci CHANNELS TOP FROM TO: the contractile integral (mmHg·s·cm, 20 mmHg isobar) of one
// swallow of the device simulator between the depths FROM and TO, the catheter's top sensor at
// depth TOP and its sensors 1 cm apart, as the analysis program reads a recording of it: whole
// mmHg samples at 20 Hz, smoothed as the loader smooths them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analysis/studyfile/StudyFileLoader.h"
#include "platform/usb/SimulatedPhysiology.h"
#include "tools/studygen/SyntheticStudy.h"

int main(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        std::fprintf(stderr, "usage: simdci CHANNELS TOP FROM TO [FIRST LAST]\n");
        return 2;
    }
    const int channels = std::atoi(argv[1]);
    if (channels < 2 || channels > 100) {
        std::fprintf(stderr, "simdci: %s channels\n", argv[1]);
        return 2;
    }
    // The first swallow's cycle, which starts the waves' reach (9 s) before the swallow.
    const double rate = 20.0;
    const int first = (int)((SimulatedPhysiology::kFirstSwallow - 9.0) * rate);
    const int length = (int)(SimulatedPhysiology::kSwallowPeriod * rate);
    std::vector<std::vector<int>> rows(channels, std::vector<int>(length));
    for (int c = 0; c < channels; ++c) {
        for (int s = 0; s < length; ++s)
            rows[c][s] = (int)std::lround(SimulatedPhysiology::Pressure(c, channels, (first + s) / rate));
        CStudyFileLoader::SmoothViewRow(rows[c]);
    }
    if (argc == 7) {
        // Samples FIRST .. LAST - 1 counted from the swallow.
        const int a = std::clamp(std::atoi(argv[5]) + (int)(9.0 * rate), 0, length);
        const int b = std::clamp(std::atoi(argv[6]) + (int)(9.0 * rate), a, length);
        for (std::vector<int>& row : rows)
            row = std::vector<int>(row.begin() + a, row.begin() + b);
    }
    std::printf("%.1f\n", CSyntheticStudy::ContractileIntegral(rows, (float)std::atof(argv[2]), (float)std::atof(argv[3]),
                                                                (float)std::atof(argv[4])));
    return 0;
}
