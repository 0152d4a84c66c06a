// Reading one block of a catheter parameter file: fields, optional sections, and the message
// of each wrong label.
#include <gtest/gtest.h>

#include "libraries/catheters/CatheterParameterFile.h"
#include "libraries/catheters/tests/ScFileWriter.h"
#include "libraries/catheters/tests/SondrelHost.h"

namespace sondrel_test {
namespace {

// Keeps the parsed block next to the return value and the two texts that Read fills by reference,
// so a test can check the outcome and its explanation together.
struct ReadResult {
    BOOL ok;
    CString message;
    CString caption;
    CCatheterParameterFile block;
};

// Each call overwrites the same block.sc with a single block. WriteScFile has closed the file
// before it is opened here for loading, and an exception from the archive passes on to the test.
ReadResult Read(const ScBlock& b, ULONGLONG cut = 0) {
    const CString path = WorkFolder() + "\\block.sc";
    WriteScFile(path, {b}, cut);
    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load, 4096);
    ReadResult r;
    r.ok = r.block.Read(ar, r.message, r.caption);
    return r;
}

TEST(CatheterParameterFile, ReadsTheOptionalSections) {
    ScBlock b;
    b.header = "SOLID CATHETER PARAMETER TABLE";
    b.version = "V1.1";
    b.model = "KT7702-3D";
    b.pNumber = 2;
    b.tNumber = 1;
    b.iNumber = 1;
    b.cNumber = 24;
    b.pp = {"1,0", "0,2"};
    const ReadResult r = Read(b);
    ASSERT_TRUE(r.ok) << r.message.GetString();
    EXPECT_TRUE(r.block.IsSolid());
    EXPECT_EQ(r.block.mCatheterCode, "CODE-1");
    EXPECT_EQ(r.block.mYear, 2024);
    // The temperature list is sized by the pressure sensors: with tNumber above 0 the writer emits
    // one value for each of the 2 pressure sensors. The impedance list follows iNumber, here 1.
    EXPECT_EQ(r.block.t.size(), 2u);
    EXPECT_EQ(r.block.id.size(), 1u);
    EXPECT_EQ(r.block.cNumber, 24);
    EXPECT_EQ(r.block.pp, (std::vector<CString>{"1,0", "0,2"}));
    EXPECT_FLOAT_EQ(r.block.mTbaseline, 25.5f);
    EXPECT_FLOAT_EQ(r.block.mTk, 0.75f);
    EXPECT_FLOAT_EQ(r.block.mHardwareAmp, 2.0f);

    // Without "V1.1" the temperature calibration keeps its neutral values.
    b.version = "V1.0";
    // For this version the writer leaves out the three calibration floats, so the reader has to go
    // straight on to the closing label.
    const ReadResult old = Read(b);
    ASSERT_TRUE(old.ok);
    EXPECT_FLOAT_EQ(old.block.mTbaseline, 0.0f);
    EXPECT_FLOAT_EQ(old.block.mTk, 1.0f);
    EXPECT_FLOAT_EQ(old.block.mHardwareAmp, 1.0f);
}

TEST(CatheterParameterFile, EachWrongLabelHasItsMessage) {
    const char* const messages[] = {"配置文件读取详细列表错误",
                                    "READ PRESSURE DATA INFORMATINO_ERROR",
                                    "READ IMPEDANCE DATA INFORMATINO_ERROR",
                                    "READ PRESSURE K INFORMATINO_ERROR",
                                    "READ TEMPERATURE DATA INFORMATINO_ERROR",
                                    "READ PRESSURE SENSOR INFORMATION_ERROR",
                                    "读取配置文件结尾出错"};
    for (size_t i = 0; i < 7; ++i) {
        ScBlock b;
        // A 3-D model is needed for i = 5: the writer emits labels[5] only for such models, so
        // with the default model that wrong label would not reach the file.
        b.model = "LQ5107-3D";
        b.labels[i] = "WRONG";
        const ReadResult r = Read(b);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, messages[i]);
        // A wrong label leaves the caption empty, whereas the header failure below sets one.
        EXPECT_EQ(r.caption, "");
    }
    ScBlock b;
    b.header = "CATHETER";
    const ReadResult r = Read(b);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "配置文件读取头验证失败");
    EXPECT_EQ(r.caption, "信息提示...");
}

TEST(CatheterParameterFile, CountsBeyondTheListsAreRefused) {
    for (int count : {-1, 37}) {
        ScBlock b;
        // -1 and 37 lie just outside the range 0 to 36. For 37 the writer still emits 37 values,
        // so the refusal comes from the count and not from a short file.
        b.pNumber = count;
        b.pd.clear();
        EXPECT_FALSE(Read(b).ok);
        ScBlock i;
        i.iNumber = count;
        const ReadResult r = Read(i);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "配置文件传感器数量超出范围(0~36)");
    }
    // The upper limit itself is valid for both lists at once.
    ScBlock full;
    full.pNumber = 36;
    full.iNumber = 36;
    EXPECT_TRUE(Read(full).ok);
}

TEST(CatheterParameterFile, AFileThatEndsEarlyIsAnArchiveError) {
    // The block ends with the label FINISHED, so three missing bytes make the reader run out
    // inside it. That surfaces as an exception, not as a FALSE result with a message.
    EXPECT_THROW(Read(ScBlock(), 3), CArchiveException);
}

} // namespace
} // namespace sondrel_test
