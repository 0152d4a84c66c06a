#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/studyfile/ReadRowPrints.h"
#include "analysis/studyfile/StudyChangeCheck.h"
#include "analysis/studyfile/StudyFileLoader.h"
#include "analysis/studyfile/StudyFileSaver.h"
#include "analysis/studyfile/StudyFingerprintFile.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/StudySectionReader.h"
#include "analysis/studyfile/tests/StartValuesGuard.h"
#include "analysis/studyfile/tests/StudyFixtures.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"
#include "platform/base/Path.h"
#include "platform/ui/UiScript.h"
#include "tools/studygen/SyntheticStudy.h"

namespace {

struct ReadCase {
    const char* name;
    int rows;
    int samples;
    int wideRow;         // a row with a value outside 16 bits, or -1
    long long cutBytes;  // bytes of the rows left once the archive is open, or -1 for all
};

int Value(int c, int s) { return (s * 13 + c * 7) % 900 - 100; }

// The rows as the plain reader leaves them: the bytes the file holds, a cut sample's bytes low
// in its int, 0 for the rest.
std::vector<std::vector<int>> PlainRows(const std::string& rowBytes, int rows, int samples) {
    std::vector<std::vector<int>> plain(rows, std::vector<int>(samples, 0));
    for (int c = 0; c < rows; ++c) {
        const size_t at = (size_t)c * samples * 4;
        if (at < rowBytes.size())
            std::memcpy(plain[c].data(), rowBytes.data() + at, std::min(rowBytes.size() - at, (size_t)samples * 4));
    }
    return plain;
}

} // namespace

// The rows read in pieces hold what the plain reader of the same bytes holds: short and odd
// rows, rows on several threads (above 4 MB), a wide row, and files that lost their end after
// they were opened (at a row's edge, inside a sample, before the first row), which end the read.
TEST(PressureRowsRead, RowsAreThoseOfThePlainRead) {
    const std::vector<ReadCase> cases = {
        {"short", 3, 5, -1, -1},
        {"odd", 5, 2049, 2, -1},
        {"threads", 9, 131071, -1, -1},
        {"threads, wide", 9, 131071, 6, -1},
        {"cut at a row", 3, 7, -1, 2 * 7 * 4},
        {"cut in a sample", 4, 2049, 1, 2049 * 4 + 4098 * 2 + 3},
        {"cut before the rows", 2, 10, -1, 0},
        {"threads, cut in a sample", 9, 131071, 7, 131071LL * 4 * 5 + 1001},
    };
    for (const ReadCase& c : cases) {
        Bytes bytes;
        bytes.Int(c.samples);
        for (int r = 0; r < c.rows; ++r)
            for (int s = 0; s < c.samples; ++s)
                bytes.Int(r == c.wideRow && s == c.samples - 2 ? INT_MIN + r : Value(r, s));
        WriteFileBytes("rows.bin", bytes.str());
        const std::string rowBytes =
            bytes.str().substr(4, c.cutBytes < 0 ? std::string::npos : (size_t)c.cutBytes);
        CFile file;
        ASSERT_TRUE(file.Open("rows.bin", CFile::modeRead)) << c.name;
        bool ended = false;
        {
            CArchive ar(&file, CArchive::load);
            if (c.cutBytes >= 0)
                std::filesystem::resize_file("rows.bin", 4 + c.cutBytes);
            g_pressureData = {{1, 2}};
            try {
                CStudySectionReader(ar).ReadPressureData(c.rows);
            } catch (CArchiveException& e) {
                ended = e.m_cause == CArchiveException::endOfFile;
            }
        }
        file.Close();
        EXPECT_EQ(ended, c.cutBytes >= 0) << c.name;
        EXPECT_EQ(g_sampleCount, c.samples) << c.name;
        const std::vector<std::vector<int>> plain = PlainRows(rowBytes, c.rows, c.samples);
        EXPECT_EQ(g_pressureData, plain) << c.name;
        // 32 bits for the rows with a value outside 16 (a cut sample's bytes can make one).
        for (int r = 0; r < c.rows; ++r)
            EXPECT_EQ(g_pressureData[r].IsWide(), std::any_of(plain[r].begin(), plain[r].end(), [](int v) {
                          return v < INT16_MIN || v > INT16_MAX;
                      })) << c.name << r;
    }
    ReleaseStudyArrays();
}

// The fingerprint of a study whose sample rows span several segments, some produced on other
// threads, is that of its saved bytes however they come; a sample changed far in changes it.
TEST(PressureRowsRead, FingerprintOfLongRowsIsThatOfTheSavedBytes) {
    for (const bool wide : {false, true}) {
        CSyntheticStudy study;
        study.m_channels = 36;
        study.m_minutes = 20;
        study.m_swallows = 2;
        study.Build();
        if (wide)
            g_pressureData[20][777] = 1 << 20;
        CStudyFileSaver saver;
        saver.m_landmarkLinesDrawn = false;
        saver.WriteStudy("long.heso", 0, g_sampleCount, 0, g_impedanceSampleCount);
        const std::string bytes = ReadFileBytes("long.heso");
        ASSERT_GT(bytes.size(), (size_t)3 << 20);
        const uint64_t whole = StudyFingerprint();
        for (const size_t piece : {bytes.size(), (size_t)4099, (size_t)1 << 20}) {
            CStudyFingerprintFile file;
            for (size_t at = 0; at < bytes.size(); at += piece)
                file.Write(bytes.data() + at, (UINT)std::min(piece, bytes.size() - at));
            EXPECT_EQ(file.Fingerprint(), whole) << piece;
        }
        g_pressureData[30][g_sampleCount - 3] += 1;
        EXPECT_NE(StudyFingerprint(), whole);
        g_pressureData[30][g_sampleCount - 3] -= 1;
        EXPECT_EQ(StudyFingerprint(), whole);
    }
    ReleaseStudyArrays();
}

// The view rows smoothed as the samples are read equal the recorded rows copied and smoothed in
// place: rows in several pieces and on several threads, values at the ends of the int range, a
// wide row; with a hidden channel they are made after the read, the neighbours interpolated.
TEST(PressureRowsRead, ViewRowsMadeWhileReadingEqualThePlainSmoothing) {
    StartValuesGuard guard;
    UiScript::Begin();
    SetProgramFolder(SystemPath(std::getenv("MANOMETRY_TEST_WORK") ? std::getenv("MANOMETRY_TEST_WORK") : "."));
    for (const int samples : {3, 16385, 40001}) {
        for (const bool hide : {false, true}) {
            CSyntheticStudy study;
            study.m_channels = 36;
            study.m_swallows = 0;
            if (hide)
                study.m_hiddenChannels = {5};
            study.Build();
            g_marks.clear();
            g_sampleCount = samples;
            unsigned seed = 99u + (unsigned)samples;
            std::vector<std::vector<int>> rows(36, std::vector<int>(samples));
            for (int c = 0; c < 36; ++c)
                for (int& v : rows[c]) {
                    seed = seed * 1103515245u + 12345u;
                    v = c == 7 ? ((seed >> 30) == 0 ? INT_MIN : (seed >> 30) == 1 ? INT_MAX : (int)(seed >> 5))
                               : (int)(seed >> 20) % 600 - 100;
                }
            g_pressureData = rows;
            CSyntheticStudy::Write("stream.heso", kVersionCurrent, true);
            std::vector<std::vector<int>> expected = g_pressureData;
            if (!hide)
                for (std::vector<int>& row : expected)
                    CStudyFileLoader::SmoothViewRow(row);
            ReleaseStudyArrays();
            CStudyFileLoader loader;
            ASSERT_EQ(loader.LoadStudyFile("stream.heso", "heso", 0), 1) << samples;
            ASSERT_EQ(g_pressureData, rows) << samples;
            if (!hide) {
                EXPECT_EQ(g_pressureVectors, expected) << samples;
                continue;
            }
            // The hidden channel takes its neighbours' mean before the smoothing.
            for (int s = 0; s < samples; ++s)
                expected[5][s] = (int)(((long long)expected[4][s] + expected[6][s]) / 2);
            for (std::vector<int>& row : expected)
                CStudyFileLoader::SmoothViewRow(row);
            EXPECT_EQ(g_pressureVectors, expected) << samples;
        }
    }
    EXPECT_TRUE(UiScript::Failures().empty());
    UiScript::End();
    ReleaseStudyArrays();
}

// The other series read on several threads hold what the plain read in turn holds: whole, and
// from a file that lost its end inside the third series after it was opened (the read ends,
// the bytes it held stay, the rest is 0).
TEST(PressureRowsRead, OtherSeriesAreThoseOfThePlainRead) {
    const int samples = 300007;  // above 4 MB together
    for (const long long cutBytes : {-1LL, 2LL * samples * 4 + 12345 * 4 + 2}) {
        Bytes bytes;
        bytes.Text("液态");
        for (int k = 0; k < kOtherSeriesCount; ++k)
            for (int s = 0; s < samples; ++s)
                bytes.Int(Value(k, s) * (k + 1) - 70000);
        WriteFileBytes("other.bin", bytes.str());
        const size_t textBytes = bytes.size() - (size_t)kOtherSeriesCount * samples * 4;
        const std::string seriesBytes =
            bytes.str().substr(textBytes, cutBytes < 0 ? std::string::npos : (size_t)cutBytes);
        CFile file;
        ASSERT_TRUE(file.Open("other.bin", CFile::modeRead));
        g_sampleCount = samples;
        bool ended = false;
        {
            CArchive ar(&file, CArchive::load);
            if (cutBytes >= 0)
                std::filesystem::resize_file("other.bin", textBytes + cutBytes);
            try {
                CStudySectionReader(ar).ReadOtherData();
            } catch (CArchiveException& e) {
                ended = e.m_cause == CArchiveException::endOfFile;
            }
        }
        file.Close();
        EXPECT_EQ(ended, cutBytes >= 0) << cutBytes;
        EXPECT_EQ(g_otherSeries, PlainRows(seriesBytes, kOtherSeriesCount, samples)) << cutBytes;
    }
    ReleaseStudyArrays();
}

// The fingerprint right after a study was read takes the segment hashes made while its rows
// were read, and gives what hashing the rows again gives; a study changed right after the
// read gives what the plain hashing gives too, the kept hashes left aside unless the rows
// still hold what was read (a row changed, widened, copied over, shortened or moved to
// another place, or a save whose rows start elsewhere; moved away and back, they still do).
TEST(PressureRowsRead, FingerprintFromTheReadIsThatOfThePlainHashing) {
    StartValuesGuard guard;
    UiScript::Begin();
    SetProgramFolder(SystemPath(std::getenv("MANOMETRY_TEST_WORK") ? std::getenv("MANOMETRY_TEST_WORK") : "."));
    static const int channels = 6, samples = 700001;  // rows of 2.8 MB, 16.8 MB together
    CSyntheticStudy study;
    study.m_channels = channels;
    study.m_swallows = 0;
    study.Build();
    g_marks.clear();
    g_sampleCount = samples;
    std::vector<std::vector<int>> rows(channels, std::vector<int>(samples));
    for (int c = 0; c < channels; ++c)
        for (int s = 0; s < samples; ++s)
            rows[c][s] = Value(c, s);
    g_pressureData = rows;
    CSyntheticStudy::Write("prints.heso", kVersionCurrent, true);
    ReleaseStudyArrays();
    // What the fingerprint is without the kept hashes, and whether it takes them (hashes
    // spoilt on purpose change it then).
    auto plain = [] {
        const readrowprints kept = KeptReadRowPrints();
        ForgetReadRowPrints();
        const uint64_t hash = StudyFingerprint();
        KeepReadRowPrints(kept);
        return hash;
    };
    auto taken = [] {
        const readrowprints kept = KeptReadRowPrints();
        readrowprints spoilt = kept;
        for (auto& [index, hash] : spoilt.segments)
            hash ^= 1;
        KeepReadRowPrints(spoilt);
        const uint64_t hash = StudyFingerprint();
        KeepReadRowPrints(kept);
        return hash != StudyFingerprint();
    };
    struct change {
        const char* name;
        std::function<void()> make;
        bool taken;
        bool same;  // the study holds what it held when read
    };
    const std::vector<change> changes = {
        {"none", [] {}, true, true},
        {"one sample", [] { g_pressureData[2][500000] = g_pressureData[2][500000] + 1; }, false, false},
        {"one sample and back",
         [] {
             const int v = g_pressureData[4][3];
             g_pressureData[4][3] = v - 1;
             g_pressureData[4][3] = v;
         },
         false, true},
        {"widened", [] { g_pressureData[0][10] = 1 << 20; }, false, false},
        {"copied over",
         [] {
             const samplerow copy = g_pressureData[1];
             g_pressureData[1] = copy;
         },
         false, true},
        {"shortened", [] { g_pressureData[5].resize(samples - 1); }, false, false},
        {"two rows swapped", [] { std::swap(g_pressureData[1], g_pressureData[3]); }, false, false},
        {"swapped and back",
         [] {
             std::swap(g_pressureData[1], g_pressureData[3]);
             g_pressureData[1].swap(g_pressureData[3]);
         },
         true, true},
        {"moved away and back",
         [] {
             samplerows away = std::move(g_pressureData);
             g_pressureData = std::move(away);
         },
         true, true},
        {"longer patient name", [] { g_patientName += "某某"; }, false, false},
    };
    uint64_t read = 0;
    for (const change& c : changes) {
        CStudyFileLoader loader;
        ASSERT_EQ(loader.LoadStudyFile("prints.heso", "heso", 0), 1) << c.name;
        ASSERT_EQ(g_pressureData, rows);
        ASSERT_GT(KeptReadRowPrints().segments.size(), (size_t)channels) << c.name;
        if (!read)
            read = plain();
        c.make();
        EXPECT_EQ(StudyFingerprint(), plain()) << c.name;
        EXPECT_EQ(taken(), c.taken) << c.name;
        EXPECT_EQ(StudyFingerprint() == read, c.same) << c.name;
    }
    EXPECT_TRUE(UiScript::Failures().empty());
    UiScript::End();
    ReleaseStudyArrays();
}
