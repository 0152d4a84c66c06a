/*
 * Pins down the bytes an archive writes and how it behaves when they are read back, whole or cut
 * short. Store runs a writing function on a scratch file and returns the file's bytes; Load puts
 * given bytes into a scratch file and hands a loading archive to a reading function. Many tests
 * chain the two, or feed Load bytes written out by hand. The scratch names are fixed, so programs
 * running at the same time need different MANOMETRY_TEST_WORK folders. The later tests compare
 * block reads and memory files with the plain disk read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "platform/base/Path.h"

namespace {

using Bytes = std::vector<unsigned char>;

CString Scratch(const char* name) {
    const char* work = std::getenv("MANOMETRY_TEST_WORK");
    return CString(work ? work : ".") + "\\" + name;
}

Bytes ReadAll(const CString& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    // Stream buffer iterators take the raw bytes; formatted extraction would skip those that look
    // like white space. A file that can't be opened gives an empty result.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const CString& path, const Bytes& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

template <typename F>
Bytes Store(F write) {
    // The archive is closed while its file is still open, and the file before ReadAll looks at it:
    // a file opened with modeCreate gets its new content at Close and otherwise keeps the old.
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
    // The file is declared before the archive that points to it, so it is destroyed after it.
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// n must not exceed bytes.size(), or the end iterator passes the vector's end; callers check the
// size first.
Bytes Prefix(const Bytes& bytes, size_t n) { return Bytes(bytes.begin(), bytes.begin() + n); }

} // namespace

TEST(CArchive, NumbersAreLittleEndian) {
    // The casts choose the overload and with it the width: 4 + 2 + 1 + 4 + 1 = 12 bytes. 1.5f is
    // 0x3FC00000, hence 00 00 C0 3F.
    Bytes b = Store([](CArchive& ar) { ar << (int)0x01020304 << (WORD)0xA1B2 << (BYTE)7 << 1.5f << true; });
    EXPECT_EQ(b, (Bytes{0x04, 0x03, 0x02, 0x01, 0xB2, 0xA1, 0x07, 0x00, 0x00, 0xC0, 0x3F, 0x01}));
}

TEST(CArchive, StringLengthPrefixes) {
    // Lengths on both sides of each change of form. Up to 254 one byte is enough; from 255 on, FF
    // is followed by a 16-bit length. 65534 would be FFFE, which marks a wide string, so it goes
    // out as FFFF and a 32-bit length.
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
    // A const char* converts to bool more readily than to CString, so without an overload of its
    // own the literal could end up as the single byte 01.
    Bytes b = Store([](CArchive& ar) { ar << "ab"; });
    EXPECT_EQ(b, (Bytes{0x02, 'a', 'b'}));
}

TEST(CArchive, WideStringReadsBackAsGbk) {
    // FF FFFE, then 2 UTF-16 units: 食管
    Load(Bytes{0xFF, 0xFE, 0xFF, 0x02, 0xDF, 0x98, 0xA1, 0x7B}, [](CArchive& ar) {
        CString s;
        ar >> s;
        // The count 02 is in UTF-16 units, so four bytes follow. The literal on the right is held
        // as GBK, which makes this a check of the conversion too.
        EXPECT_EQ(s, "食管");
    });
}

TEST(CArchive, TimeForms) {
    // The new form is the mark 0x8000000A and eight more bytes. The old one is four bytes that are
    // the time itself, so 0x10 reads as 16 seconds. The first four bytes have to tell them apart.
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
            // FAIL returns from the enclosing function, here the lambda, which therefore must
            // return void.
            FAIL() << "no exception";
        } catch (CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    });
    // A string that claims more bytes than the file holds.
    Load(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, [](CArchive& ar) {
        CString s;
        // FF and FFFF announce a 32-bit length, here 0x7FFFFFFF, with a single byte of text behind
        // it.
        EXPECT_THROW(ar >> s, CArchiveException);
    });
}

TEST(CArchive, BulkBlocksRoundTrip) {
    std::vector<int> samples(200000);
    // The product is unsigned and wraps for small i; the cast brings back the negative value, so
    // sample 0 is -1000.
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
        // 200000 samples of 4 bytes and the tail byte make 800001. The figure counts what has not
        // been handed out yet, whether or not the archive has already fetched it from the file.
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
    // i * 7 alone repeats every 256 bytes and would make the rows equal, hiding a swapped one; the
    // second term makes them differ.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (unsigned char)(i * 7 + i / 4093);
    const CString path = Scratch("blocks.bin");
    // The cuts are the whole file, an end halfway through the last row, and an end exactly after
    // the first row, where the second finds nothing.
    for (const size_t cut : {bytes.size(), bytes.size() - 5 - size / 2, (size_t)3 + size}) {
        WriteAll(path, Bytes(bytes.begin(), bytes.begin() + cut));
        auto read = [&](bool together, std::vector<Bytes>& out, Bytes& tail) {
            // Bytes a read never reaches keep 0xEE, so the comparison also shows how far each way
            // of reading got.
            out.assign(rows, Bytes(size, 0xEE));
            CFile file(path, CFile::modeRead);
            CArchive ar(&file, CArchive::load);
            // Three bytes read first put the rows at an odd file offset, with the archive already
            // in use.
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
                // Five bytes read after the rows prove the position. If the rows fail, tail stays
                // empty in both runs.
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

// A memory file in place of a file on disk: what an archive writes into it is the file's bytes,
// and reading it back, whole or cut anywhere, gives what the disk file gives, the same early
// end included.
TEST(CMemFile, ArchiveReadsAndWritesAsOnDisk) {
    auto write = [](CArchive& ar) {
        ar << (int)-7 << CString("压力数据") << 2.5 << (BYTE)0xFE;
        std::vector<int> samples(5000);
        // The cast keeps the low 32 bits, which spreads the samples over both signs: i = 1 gives
        // -1640531535.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = (int)(i * 2654435761u);
        ar << (int)samples.size();
        ar.Write(samples.data(), (UINT)(samples.size() * 4));
        // 300 characters are past the one-byte length, so the text starts with FF 2C 01.
        ar << CString(std::string(300, 'x').c_str());
    };
    const Bytes onDisk = Store(write);
    CMemFile written;
    {
        CArchive ar(&written, CArchive::store);
        write(ar);
        ar.Close();
    }
    ASSERT_EQ(Bytes(written.GetData(), written.GetData() + written.GetLength()), onDisk);

    // Everything an archive reads, with the exception's cause at an early end.
    auto readAll = [](CArchive& ar) {
        std::vector<std::string> got;
        try {
            int n = 0, count = 0;
            CString text, tail;
            double d = 0;
            BYTE b = 0;
            ar >> n >> text >> d >> b >> count;
            // Filled only after the whole chain has been read, so an end within these values
            // leaves just the cause in the result.
            got = {std::to_string(n), text.GetString(), std::to_string(d), std::to_string(b), std::to_string(count)};
            // A count out of range gives an empty vector instead of a huge allocation, and the
            // read below then asks for 0 bytes.
            std::vector<int> back(count > 0 && count < 100000 ? count : 0);
            ar.ReadExact(back.data(), back.size() * 4);
            got.push_back(std::to_string(back.empty() ? 0 : back.back()));
            ar >> tail;
            got.push_back(tail.GetString());
            got.push_back("left " + std::to_string(ar.BytesLeft()));
        } catch (CArchiveException& e) {
            got.push_back("cause " + std::to_string(e.m_cause));
        }
        return got;
    };
    // The shorter cuts fall one byte before the end of the text, in the last byte of the double (4
    // + 9 + 7 = 20), right after the first number, and before everything.
    for (size_t cut : {onDisk.size(), onDisk.size() - 1, (size_t)20, (size_t)4, (size_t)0}) {
        const Bytes part = Prefix(onDisk, cut);
        std::vector<std::string> fromDisk, fromMemory;
        Load(part, [&](CArchive& ar) { fromDisk = readAll(ar); });
        // The memory file reads part's bytes where they are, so part must outlive both it and the
        // archive.
        CMemFile file(part.data(), part.size());
        CArchive ar(&file, CArchive::load);
        fromMemory = readAll(ar);
        EXPECT_EQ(fromMemory, fromDisk) << cut;
    }

    // Read only over the caller's bytes; seeks as a file seeks.
    CMemFile file(onDisk.data(), onDisk.size());
    EXPECT_THROW(file.Write("x", 1), CFileException);
    EXPECT_EQ(file.Seek(-4, CFile::end), onDisk.size() - 4);
    char last[8];
    // At file level an early end is a short count, then 0; it is the archive that turns it into an
    // exception.
    EXPECT_EQ(file.Read(last, 8), 4u);
    EXPECT_EQ(file.Read(last, 8), 0u);
    EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
}

// Blocks handed out by a preparing function: each prepared once, on a file read several at once
// or cut short, and filled as the plain block-by-block read fills them.
TEST(CArchive, PreparedBlocksAreEachPreparedOnceAndReadAsPlainBlocks) {
    const int rows = 7;
    const size_t size = (size_t)1 << 20;
    Bytes bytes(9 + rows * size + 3);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (unsigned char)(i * 13 + i / 5003);
    const CString path = Scratch("prepared.bin");
    // The second cut leaves three full rows and 17 bytes of the fourth; the third ends inside the
    // head, before a block is asked for.
    for (const size_t cut : {bytes.size(), (size_t)9 + 3 * size + 17, (size_t)5}) {
        WriteAll(path, Bytes(bytes.begin(), bytes.begin() + cut));
        for (bool memory : {false, true}) {
            std::vector<Bytes> out(rows), plain(rows, Bytes(size, 0));
            std::vector<int> prepared(rows, 0);
            bool failed = false, plainFailed = false;
            Bytes tail(3, 0), plainTail(3, 0);
            const Bytes held(bytes.begin(), bytes.begin() + cut);
            // Both files stand outside the block below, so they outlive the archive that reads
            // from one of them.
            CFile disk;
            CMemFile inMemory(held.data(), held.size());
            if (!memory)
                disk.Open(path, CFile::modeRead);
            {
                CArchive ar(memory ? (CFile*)&inMemory : &disk, CArchive::load);
                try {
                    unsigned char head[9];
                    ar.ReadExact(head, 9);
                    // A call for row i touches only element i of each vector, so calls for
                    // different rows share no element. The pointer stays good because the row is
                    // not resized afterwards.
                    ar.ReadExactBlocks(size, rows, [&](int i) -> void* {
                        ++prepared[i];
                        out[i].assign(size, 0);
                        return out[i].data();
                    });
                    ar.ReadExact(tail.data(), 3);
                } catch (CArchiveException& e) {
                    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
                    failed = true;
                }
            }
            Load(held, [&](CArchive& ar) {
                try {
                    unsigned char head[9];
                    ar.ReadExact(head, 9);
                    for (Bytes& row : plain) ar.ReadExact(row.data(), size);
                    ar.ReadExact(plainTail.data(), 3);
                } catch (CArchiveException&) {
                    plainFailed = true;
                }
            });
            EXPECT_EQ(failed, plainFailed) << cut << memory;
            // Once the head is read, rows beyond the early end are prepared as well; they stay
            // zero, as in plain.
            EXPECT_EQ(prepared, std::vector<int>(rows, cut > 9 ? 1 : 0)) << cut << memory;
            // With the head cut short, out holds empty rows and plain holds zeroed ones, so they
            // can't be compared.
            if (cut > 9) {
                EXPECT_TRUE(out == plain) << cut << memory;
            }
            EXPECT_EQ(tail, plainTail) << cut << memory;
        }
    }
}
