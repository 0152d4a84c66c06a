#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/Path.h"

namespace {

using Bytes = std::vector<unsigned char>;

CString Scratch(const char* name) {
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    return CString(work ? work : ".") + "\\" + name;
}

Bytes ReadAll(const CString& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const CString& path, const Bytes& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

template <typename F>
Bytes Store(F write) {
    CString path = Scratch("store.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
        file.Close();
    }
    return ReadAll(path);
}

template <typename F>
void Load(const Bytes& bytes, F read) {
    CString path = Scratch("load.bin");
    WriteAll(path, bytes);
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

Bytes Prefix(const Bytes& bytes, size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); }

} // namespace

TEST(CArchive, NumbersAreLittleEndian) {
    Bytes b = Store([](CArchive& ar) { ar << (int)0x01020304 << (WORD)0xA1B2 << (BYTE)7 << 1.5f << true; });
    EXPECT_EQ(b, (Bytes{0x04, 0x03, 0x02, 0x01, 0xB2, 0xA1, 0x07, 0x00, 0x00, 0xC0, 0x3F, 0x01}));
}

TEST(CArchive, StringLengthPrefixes) {
    struct Case {
        size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        CString text(std::string(c.length, 'x'));
        Bytes b = Store([&](CArchive& ar) { ar << text; });
        ASSERT_EQ(b.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Prefix(b, c.prefix.size()), c.prefix) << c.length;
        Load(b, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(back, text);
        });
    }
}

TEST(CArchive, LiteralIsWrittenAsString) {
    Bytes b = Store([](CArchive& ar) { ar << "ab"; });
    EXPECT_EQ(b, (Bytes{0x02, 'a', 'b'}));
}

TEST(CArchive, WideStringReadsBackAsGbk) {
    // FF FFFE, then 2 UTF-16 units: 食管
    Load(Bytes{0xFF, 0xFE, 0xFF, 0x02, 0xDF, 0x98, 0xA1, 0x7B}, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, "食管");
    });
}

TEST(CArchive, TimeForms) {
    CTime t(2024, 3, 7, 10, 20, 30);
    Bytes b = Store([&](CArchive& ar) { ar << t; });
    ASSERT_EQ(b.size(), 12u);
    EXPECT_EQ(Prefix(b, 4), (Bytes{0x0A, 0x00, 0x00, 0x80}));
    Load(b, [&](CArchive& ar) {
        CTime back;
        ar >> back;
        EXPECT_EQ(back, t);
    });
    Load(Bytes{0x10, 0x00, 0x00, 0x00}, [](CArchive& ar) {
        CTime old;
        ar >> old;
        EXPECT_EQ(old.GetTime(), 16);
    });
}

TEST(CArchive, TruncatedInputThrowsEndOfFile) {
    Load(Bytes{0x01, 0x02}, [](CArchive& ar) {
        int v = 0;
        try {
            ar >> v;
            FAIL() << "no exception";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    });
    // A string that claims more bytes than the file holds.
    Load(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](CArchive& ar) {
        CString s;
        EXPECT_THROW(ar >> s, CArchiveException);
    });
}

TEST(CArchive, BulkBlocksRoundTrip) {
    std::vector<int> samples(200000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (int)(i * 7 - 1000);
    Bytes b = Store([&](CArchive& ar) {
        ar << (int)samples.size();
        ar.Write(samples.data(), (UINT)(samples.size() * 4));
        ar << (BYTE)0xAB;
    });
    Load(b, [&](CArchive& ar) {
        int n;
        ar >> n;
        EXPECT_EQ(ar.BytesLeft(), (ULONGLONG)n * 4 + 1);
        std::vector<int> back(n);
        ar.ReadExact(back.data(), back.size() * 4);
        BYTE tail;
        ar >> tail;
        EXPECT_EQ(back, samples);
        EXPECT_EQ(tail, 0xAB);
        EXPECT_EQ(ar.BytesLeft(), 0u);
    });
}

namespace {

// Blocks read together against the same blocks read one by one: the same bytes, the same
// position afterwards, and of a file cut short the same partial rows before endOfFile.
TEST(CArchive, BlocksReadTogetherMatchBlocksReadOneByOne) {
    const int rows = 6;
    const size_t size = (size_t)1 << 20;
    Bytes bytes(3 + rows * size + 5);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (unsigned char)(i * 7 + i / 4093);
    const CString path = Scratch("blocks.bin");
    for (const size_t cut : {bytes.size(), bytes.size() - 5 - size / 2, (size_t)3 + size}) {
        WriteAll(path, Bytes(bytes.begin(), bytes.begin() + cut));
        auto read = [&](bool together, std::vector<Bytes>& out, Bytes& tail) {
            out.assign(rows, Bytes(size, 0xEE));
            CFile file(path, CFile::modeRead);
            CArchive ar(&file, CArchive::load);
            unsigned char head[3];
            ar.ReadExact(head, 3);
            bool failed = false;
            try {
                if (together) {
                    std::vector<void*> blocks;
                    for (Bytes& row : out) blocks.push_back(row.data());
                    ar.ReadExactBlocks(blocks.data(), size, rows);
                } else {
                    for (Bytes& row : out) ar.ReadExact(row.data(), size);
                }
                tail.assign(5, 0);
                ar.ReadExact(tail.data(), 5);
            } catch (CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
                failed = true;
            }
            return failed;
        };
        std::vector<Bytes> plain, together;
        Bytes plainTail, togetherTail;
        const bool plainFailed = read(false, plain, plainTail);
        EXPECT_EQ(read(true, together, togetherTail), plainFailed) << cut;
        EXPECT_EQ(plainFailed, cut != bytes.size()) << cut;
        EXPECT_TRUE(together == plain) << cut;
        EXPECT_EQ(togetherTail, plainTail) << cut;
    }
}

}  // namespace
