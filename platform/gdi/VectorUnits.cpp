/*
 * Finds the processor's widest unit once and checks each query against it and a process-wide
 * limit. The comparisons need the enumerators to stand in order from narrowest to widest.
 */
#include "platform/gdi/VectorUnits.h"

#include <atomic>

namespace {

VectorUnit ProcessorUnit() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi"))
        return VectorUnit::Avx512;
    if (__builtin_cpu_supports("avx2")) return VectorUnit::Avx2;
#endif
    return VectorUnit::Plain;
}

// Starts at the highest value, so it holds nothing back until LimitVectorUnits lowers it.
std::atomic<VectorUnit> g_limit{VectorUnit::Avx512};

}  // namespace

VectorUnit WidestVectorUnit() {
    static const VectorUnit widest = ProcessorUnit();
    return widest;
}

bool VectorUnitUsable(VectorUnit unit) {
    return unit <= WidestVectorUnit() && unit <= g_limit.load(std::memory_order_relaxed);
}

void LimitVectorUnits(VectorUnit widest) { g_limit.store(widest, std::memory_order_relaxed); }
