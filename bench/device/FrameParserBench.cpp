// Parsing and converting the receive ring: about 1 MB of one amplifier family's frames per
// run, sample frames mixed with status frames, as a recording delivers them. The goal is
// 50 MB/s or more, so that a 48-hour recording's frames parse in seconds.
#include <benchmark/benchmark.h>

#include <vector>

#include "acquisition/device/DataDeal.h"
#include "acquisition/device/DeviceState.h"

namespace {

// Builds a synthetic receive ring for one amplifier family, sets the globals that describe the
// device, and times CDataDeal::ParseFrames over the whole ring. The order of the enum matters: its
// values index the model table in Configure, and the water-perfused families must come first
// because `family <= kWater24` tells the two kinds apart. Each int of the ring holds one byte.
// Configure runs before the first parse, and the parser's counters are set back before each pass.
enum Family { kWater8, kWater24, kSolid36, kUsbSolid8 };

void Word(std::vector<int>& f, int value)
{
    // High byte first: 17000 (0x4268) is stored as 0x42, 0x68.
    f.push_back((value >> 8) & 0xFF);
    f.push_back(value & 0xFF);
}

std::vector<int> Frames(Family family, size_t bytes)
{
    std::vector<int> ring;
    // Only whole frames are added, so the ring ends on a frame boundary, at or just past the
    // requested size.
    for (int n = 0; ring.size() < bytes; ++n) {
        // A sawtooth that repeats every 90 frames; its highest word, 17000 + 107 * 89 + 47 =
        // 26570, fits in 16 bits.
        int raw = 17000 + 107 * (n % 90);
        std::vector<int> f;
        switch (family) {
        case kWater8:
            // The last header value equals the byte count of the words that follow: 64 for 32
            // words here, and likewise 96, 72 and 16 below. Change it together with the loop
            // bound.
            f = {0x55, 0x55, 0x05, 0, 0, 0, 64};
            for (int k = 0; k < 32; ++k)
                Word(f, raw + k);
            Word(f, 0xAAAA);
            if (n % 4 == 0)
                f.insert(f.end(), {0x55, 0x55, 0x06, 0, 0, 80, 0xAA, 0xAA});
            break;
        case kWater24:
            f = {0x55, 0x55, 0x04, 0, 0, 0, 96};
            for (int k = 0; k < 48; ++k)
                Word(f, raw + k);
            Word(f, 0xAAAA);
            if (n % 4 == 0)
                f.insert(f.end(), {0x55, 0x55, 0x05, 0, 80, 0, 150, 2, 1, 0xAA, 0xAA});
            break;
        case kSolid36:
            f = {0xEA, 0xFE, 0, 0x44, 79, 0, 72};
            for (int k = 0; k < 36; ++k)
                Word(f, 0x8000 + 100 * (n % 90) + k);
            f.insert(f.end(), {1, 12, 0x01, 0x72, 0x01, 0x70});
            if (n % 20 == 0)
                f.insert(f.end(), {0x55, 0x55, 0x0C, 0, 0, 0, 0, 0x00, 0x96, 0xAA, 0xAA});
            break;
        case kUsbSolid8:
            f = {0x55, 0x55, 0x04, 16};
            for (int k = 0; k < 8; ++k)
                Word(f, 1000 + 10 * (n % 90) + k);
            f.insert(f.end(), {0, 0xAA, 0xAA});
            break;
        }
        ring.insert(ring.end(), f.begin(), f.end());
    }
    return ring;
}

void Configure(Family family)
{
    static const char* const models[] = {"KVT-31C", "KVT-52C", "KVT-64C", "USB RNX-31C"};
    g_amplifierModel = models[family];
    g_perfusionType = family <= kWater24 ? "液态" : "固态";
    g_testType = "食管测压";
    g_pressureSensorCount = family == kWater24 ? 24 : family == kSolid36 ? 36 : 8;
    g_recordedChannelCount = g_pressureSensorCount;
    g_temperatureSensorCount = 0;
    g_catheterParamVersion = "V1.1";
    g_solidCatheterMake = 1;
    for (int k = 0; k < kSensorLimit; ++k) {
        g_channelGains[k] = 1.0f;
        g_solidSensitivity[k] = 1.0f;
    }
}

void BM_ParseAndConvert(benchmark::State& state)
{
    Family family = (Family)state.range(0);
    Configure(family);
    std::vector<int> ring = Frames(family, 1 << 20);
    CDataDeal dataDeal;
    int isWater = family <= kWater24 ? 1 : 0;
    for (auto _ : state) {
        // Set back so that each pass parses the same ring from its start instead of going on from
        // the last one.
        g_sampleCount = 0;
        g_parseIndex = 0;
        g_parserReset = 0;
        dataDeal.ParseFrames(isWater, ring.data(), (int)ring.size());
        benchmark::DoNotOptimize(g_sampleCount);
    }
    // ring.size() counts ints, and each stands for one received byte, so the rate is in device
    // bytes and not in memory read.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)ring.size());
    // The count restarts with each pass, so this is the samples of one pass, not a total.
    state.counters["samples"] = g_sampleCount;
}

BENCHMARK(BM_ParseAndConvert)->Arg(kWater8)->Arg(kWater24)->Arg(kSolid36)->Arg(kUsbSolid8)->Unit(benchmark::kMillisecond);

} // namespace
