/*
 * Keeps one set of segment hashes and hands it out only while the rows asked about still match it
 * in stamp, number, size and place.
 */
#include "analysis/studyfile/ReadRowPrints.h"

#include <atomic>
#include <utility>

namespace {

readrowprints g_kept;
std::atomic<std::uint64_t> g_lastStamp{0};

} // namespace

// Counting starts at 1, which leaves 0 to mean a row without a stamp.
std::uint64_t NewRowStamp() { return ++g_lastStamp; }

void KeepReadRowPrints(readrowprints prints) { g_kept = std::move(prints); }

void ForgetReadRowPrints() { g_kept = readrowprints(); }

const readrowprints& KeptReadRowPrints() { return g_kept; }

const std::unordered_map<ULONGLONG, std::uint64_t>* ReadRowSegments(const std::vector<const samplerow*>& rows,
                                                                    ULONGLONG start, ULONGLONG rowBytes) {
    if (g_kept.segments.empty() || start != g_kept.start || rowBytes != g_kept.rowBytes ||
        rows.size() != g_kept.stamps.size())
        return nullptr;
    // A single changed row makes the whole set unusable.
    for (size_t c = 0; c < rows.size(); ++c)
        if (!rows[c] || rows[c]->Stamp() == 0 || rows[c]->Stamp() != g_kept.stamps[c] ||
            (ULONGLONG)rows[c]->size() * sizeof(int) != rowBytes)
            return nullptr;
    // Points into the kept set, so it holds only until that is replaced or forgotten.
    return &g_kept.segments;
}
