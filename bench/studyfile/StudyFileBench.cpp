// Reading and writing a 2-hour, 36-channel study (144,000 samples per channel).
//   BM_ReadStudy also copies the same bytes with memcpy between two buffers in each iteration
//   and prints the read's speed against it (goal: at least 0.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "analysis/studyfile/StudyFileReader.h"
#include "analysis/studyfile/StudyFileWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"

namespace {

const int kChannels = 36;
const int kSamples = 2 * 3600 * kSamplesPerSecond;

// TMPDIR is used only when it is set and not empty; otherwise the study goes to /tmp.
CString BenchPath() {
    const char* dir = std::getenv("TMPDIR");
    return CString(dir && *dir ? dir : "/tmp") + "/studyfile_bench.heso";
}

void SetUpLongStudy() {
    ReleaseStudyArrays();
    g_testType = "食管测压";
    g_fileTestCode = 101;
    g_perfusionType = "固态";
    g_recordedChannelCount = g_pressureSensorCount = kChannels;
    g_sensorSpacing.assign(kChannels, 1.0f);
    g_sensorShown.assign(kChannels, true);
    g_sampleCount = kSamples;
    g_pressureData.assign(kChannels, std::vector<int>(kSamples));
    // Gives each channel values from -20 to 179 that repeat every 200 samples, as 7 and 200 share
    // no factor. Sample 30 of channel 1 is (210 + 13) % 200 - 20 = 3.
    for (int c = 0; c < kChannels; ++c)
        for (int s = 0; s < kSamples; ++s)
            g_pressureData[c][s] = (s * 7 + c * 13) % 200 - 20;
    g_marks.clear();
}

// Writes the study the globals hold, so SetUpLongStudy has to run first. The trailer goes after
// the sections, and closing the file is part of the timed write.
void WriteLongStudy(const CString& path) {
    CStudyFileWriter file(path, kVersionCurrent);
    file.Sections().WriteCommonSections(0, g_sampleCount, 0, 0, 0);
    file.Sections().WriteTrailer();
    file.Close();
}

void BM_WriteStudy(benchmark::State& state) {
    SetUpLongStudy();
    const CString path = BenchPath();
    for (auto _ : state)
        WriteLongStudy(path);
    state.SetBytesProcessed(state.iterations() * (int64_t)kChannels * kSamples * 4);
}
BENCHMARK(BM_WriteStudy)->Unit(benchmark::kMillisecond);

void BM_ReadStudy(benchmark::State& state) {
    SetUpLongStudy();
    const CString path = BenchPath();
    WriteLongStudy(path);
    const size_t bytes = (size_t)kChannels * kSamples * 4;
    // Filling both buffers touches their pages before the loop, so the memcpy figure holds no
    // first-use page faults.
    std::vector<char> from(bytes, 1), to(bytes, 2);
    double reading = 0, copying = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        // A new reader in each pass puts its construction into the read time. It is destroyed
        // after c is taken, so its clean-up is in neither sum, though the benchmark's own time
        // includes it.
        CStudyFileReader reader;
        if (reader.Read(path) != 1)
            state.SkipWithError("study did not read back");
        const auto b = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        const auto c = std::chrono::steady_clock::now();
        reading += std::chrono::duration<double, std::milli>(b - a).count();
        copying += std::chrono::duration<double, std::milli>(c - b).count();
    }
    state.counters["read_ms"] = reading / (double)state.iterations();
    state.counters["memcpy_ms"] = copying / (double)state.iterations();
    // Both sides are taken as the same number of bytes, so the speed ratio is the inverse of the
    // time ratio: 4 ms of copying against 8 ms of reading gives 0.5.
    state.counters["read_over_memcpy_speed"] = copying / reading;
    state.SetBytesProcessed(state.iterations() * (int64_t)kChannels * kSamples * 4);
}
BENCHMARK(BM_ReadStudy)->Unit(benchmark::kMillisecond);

} // namespace
