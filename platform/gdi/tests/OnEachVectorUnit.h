#pragma once
// A pixel loop's test on each vector unit in turn: the loop takes that unit's path, as on a
// processor without a wider one; a unit this processor does not run is skipped.
#include <gtest/gtest.h>

#include "platform/gdi/VectorUnits.h"

class OnEachVectorUnit : public testing::TestWithParam<VectorUnit> {
protected:
    void SetUp() override {
        if (WidestVectorUnit() < GetParam()) GTEST_SKIP() << "this processor does not run " << Name(GetParam());
        LimitVectorUnits(GetParam());
    }
    void TearDown() override { LimitVectorUnits(VectorUnit::Avx512); }

public:
    static const char* Name(VectorUnit unit) {
        return unit == VectorUnit::Avx512 ? "AVX512" : unit == VectorUnit::Avx2 ? "AVX2" : "Plain";
    }
};

#define INSTANTIATE_ON_EACH_VECTOR_UNIT(suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Units, suite, testing::Values(VectorUnit::Plain, VectorUnit::Avx2, VectorUnit::Avx512), \
                             [](const testing::TestParamInfo<VectorUnit>& info) { return OnEachVectorUnit::Name(info.param); })
