#pragma once
// The vector units the pixel loops choose from at run time: the widest the processor runs,
// unless a test has limited them, so that the narrower paths run on the same processor.
enum class VectorUnit { Plain, Avx2, Avx512 };

// Whether the loops may use `unit`: the processor runs it (Avx2: AVX2; Avx512: AVX-512 F, BW and
// VBMI) and no lower limit is set.
bool VectorUnitUsable(VectorUnit unit);
// The widest unit the processor runs, whatever the limit.
VectorUnit WidestVectorUnit();
// No loop uses a unit wider than `widest` from now on; WidestVectorUnit() lifts the limit.
void LimitVectorUnits(VectorUnit widest);
