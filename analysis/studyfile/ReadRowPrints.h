#pragma once
// The fingerprint's segment hashes taken while the pressure rows were read: of the segments
// that lie whole within one row, the rows starting at `start` of the saved stream one after
// another. They hold for as long as every row still bears the stamp it was given then, so a
// fingerprint of those rows takes them in place of hashing the rows again.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "analysis/studyfile/SampleRow.h"
#include "platform/base/Types.h"

struct readrowprints {
    ULONGLONG start = 0;
    ULONGLONG rowBytes = 0;
    std::vector<std::uint64_t> stamps;
    std::unordered_map<ULONGLONG, std::uint64_t> segments;
};

// A stamp no row has had before.
std::uint64_t NewRowStamp();
void KeepReadRowPrints(readrowprints prints);
void ForgetReadRowPrints();
const readrowprints& KeptReadRowPrints();
// The segments kept for these rows written whole from `start` on, rowBytes each; null unless
// every row still bears its stamp.
const std::unordered_map<ULONGLONG, std::uint64_t>* ReadRowSegments(const std::vector<const samplerow*>& rows,
                                                                    ULONGLONG start, ULONGLONG rowBytes);
