// The catheter dialog in Sondrel.so, driven as a user would: new catheters with their sensor
// rows, the checks of a save, the use state, deleting, and the list.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QMetaType>

#include "libraries/catheters/tests/SondrelHost.h"

namespace sondrel_test {
namespace {

class CatheterDialogTest : public SondrelHost {
protected:
    // Saves a new catheter typed by `type`, answering the two success boxes.
    void SaveNew(std::function<void(CDialog&)> type) {
        // The boxes pile up over a test, so only those after this count are compared. That lets a
        // test call SaveNew more than once.
        const size_t shown = Boxes().size();
        Answer({IDOK, IDOK});
        Launch([&](CDialog& d) {
            d.ClickButton(kNew);
            type(d);
            d.ClickButton(kSave);
            EXPECT_FALSE(Enabled(d, kSave));
        });
        const std::vector<CString> boxes = Boxes();
        EXPECT_EQ(std::vector<CString>(boxes.begin() + (long)shown, boxes.end()),
                  (std::vector<CString>{"导管主表数据新增成功！", "导管从表数据新增成功！"}));
    }
};

// Qt keeps every meta type registered while the library ran; one that lives in the unloaded
// library is read from unmapped memory by the next look-up of its name.
TEST_F(CatheterDialogTest, NoMetaTypeRegisteredByTheLibraryOutlivesIt) {
    // Opening the dialog makes the library run its list and controls; the look-ups below come
    // after Launch has returned.
    Launch([](CDialog& d) { EXPECT_EQ(List(d).GetColumnCount(), 10); });
    for (const char* name : {"QFlags<Qt::AlignmentFlag>", "Qt::CheckState"}) {
        const QMetaType type = QMetaType::fromName(name);
        Dl_info module;
        // A name that is no longer registered is fine. Only a type that is still known must have
        // its interface in a loaded module, and dladdr returns 0 when the address belongs to none.
        if (type.isValid()) {
            EXPECT_NE(dladdr(type.iface(), &module), 0) << name;
        }
    }
}

// With no row to select, the inputs stay empty and locked. Deleting then stops at the missing
// number with a single box and never reaches the confirmation.
TEST_F(CatheterDialogTest, EmptyTableOpensEmptyAndDeleteAsksForANumber) {
    UiScript::AnswerMessageBox(IDOK);
    Launch([](CDialog& d) {
        EXPECT_EQ(List(d).GetItemCount(), 0);
        EXPECT_EQ(List(d).GetColumnCount(), 10);
        EXPECT_EQ(Text(d, kNumber), "");
        EXPECT_EQ(Text(d, kModel), "");
        EXPECT_FALSE(Enabled(d, kSave));
        EXPECT_FALSE(Enabled(d, kModify));
        EXPECT_FALSE(Enabled(d, kModel));
        for (UINT hidden : {kInsertPicture, kSavePicture, kPicture})
            EXPECT_FALSE(Visible(d, hidden));
        d.ClickButton(kDelete);
    });
    ASSERT_EQ(UiScript::MessageBoxes().size(), 1u);
    EXPECT_EQ(UiScript::MessageBoxes()[0].text, "导管编号不可为空！");
    EXPECT_EQ(UiScript::MessageBoxes()[0].caption, "信息提示");
}

// Numbers 1, 2 and 4 are taken, so the gap at 3 is proposed rather than 5. Switching to solid mode
// shows the temperature count, already set to 1, the smallest value a solid save accepts.
TEST_F(CatheterDialogTest, NewProposesTheLowestFreeNumberAndDefaults) {
    Sql("INSERT INTO 导管主表 (导管编号, 导管型号) VALUES (1, 'A'), (2, 'B'), (4, 'C')");
    Launch([](CDialog& d) {
        EXPECT_EQ(Text(d, kNumber), "1");
        d.ClickButton(kNew);
        EXPECT_EQ(Text(d, kNumber), "3");
        EXPECT_EQ(Text(d, kName), "食管测压");
        EXPECT_EQ(Text(d, kMode), "液态");
        EXPECT_EQ(Text(d, kRatio), "100");
        EXPECT_EQ(Text(d, kUnit), "mmHg");
        EXPECT_EQ(Text(d, kPressure), "0");
        EXPECT_TRUE(Enabled(d, kSave));
        EXPECT_FALSE(Enabled(d, kModify));
        EXPECT_TRUE(Enabled(d, kModel));
        EXPECT_TRUE(d.IsDlgButtonChecked(kUseState));
        EXPECT_FALSE(Visible(d, kTemperature));
        Choose(d, kMode, "固态");
        EXPECT_TRUE(Visible(d, kTemperature));
        EXPECT_EQ(Text(d, kTemperature), "1");
    });
}

// Serials ascend while channel names descend, so serial 1 is P12 and serial 12 is P1. The matrix
// table used here has nine rows, so the ninth sensor is the last with a position and sensors 10 to
// 12 stay empty.
TEST_F(CatheterDialogTest, AnorectalLiquid3DCatheterGetsTableARowsAndDescendingNames) {
    SaveNew([](CDialog& d) { TypeCatheter(d, "肛直肠测压", "液态", "LQ5107-3D", 12); });
    EXPECT_EQ(Query("SELECT 导管编号, 导管名称, 导管型号, Pressure传感器数, Impedance传感器数, pH传感器数, "
                    "Temperature传感器数, 导管图片, 比例, 单位, 测压方式, 放大系数, 温度基线, 温度线性, 状态, "
                    "3D矩阵列数 FROM 导管主表"),
              (Rows{{"1", "肛直肠测压", "LQ5107-3D", "12", "0", "0", "0", "", "100", "mmHg", "液态", "1", "0", "1", "1",
                     "16"}}));
    const Rows sensors = Query("SELECT * FROM 导管从表 ORDER BY 序号");
    ASSERT_EQ(sensors.size(), 12u);
    // The fields follow the table's column order: index 3 is the channel name and index 8 the
    // matrix position.
    EXPECT_EQ(sensors[0], (std::vector<CString>{"1", "1", "Pressure传感器数", "P12", "内括约肌", "1", "", "16711680",
                                                "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}));
    EXPECT_EQ(sensors[8][8], "0,0,0,0,0,0,0,24,0,0,0,0,0,0,0,0");
    EXPECT_EQ(sensors[9][8], "");
    EXPECT_EQ(sensors[11][3], "P1");
    EXPECT_EQ(sensors[11][8], "");
}

// 36 pressure sensors and one temperature sensor give 37 rows. This model has 24 matrix columns,
// and again only the first nine pressure sensors get a position.
TEST_F(CatheterDialogTest, SolidKT770202With36PressureAndOneTemperatureSensor) {
    SaveNew([](CDialog& d) { TypeCatheter(d, "肛直肠测压", "固态", "KT7702-02-3D", 36, 0, 0, 1); });
    EXPECT_EQ(Query("SELECT 3D矩阵列数, 测压方式, Temperature传感器数 FROM 导管主表"), (Rows{{"24", "固态", "1"}}));
    const Rows sensors = Query("SELECT 序号, 传感器类型, 通道名称, 3D矩阵位置 FROM 导管从表 ORDER BY 序号");
    ASSERT_EQ(sensors.size(), 37u);
    EXPECT_EQ(sensors[0][3], "0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(sensors[8][3], "35,0,0,0,0,0,0,0,0,0,0,0,36,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(sensors[9][3], "");
    // The temperature sensor takes the next serial, 37, but its name starts again at T1, and
    // InsertSensorRows gets no matrix for this kind.
    EXPECT_EQ(sensors[36], (std::vector<CString>{"37", "Temperature传感器数", "T1", ""}));
}

TEST_F(CatheterDialogTest, MatrixRowsOnlyForAnorectalCatheters) {
    // An oesophageal LQ5107 counts 16 columns but gets no positions; "5107-3D" at the start of
    // the model chooses no table.
    SaveNew([](CDialog& d) { TypeCatheter(d, "食管测压", "液态", "LQ5107", 9); });
    SaveNew([](CDialog& d) { TypeCatheter(d, "肛直肠测压", "液态", "5107-3D", 3); });
    EXPECT_EQ(Query("SELECT 导管编号, 3D矩阵列数 FROM 导管主表 ORDER BY 导管编号"), (Rows{{"1", "16"}, {"2", "16"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表 WHERE 3D矩阵位置 <> ''"), (Rows{{"0"}}));
    // Nine and three sensors make 12 rows, so the zero above comes from empty positions and not
    // from missing rows.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表"), (Rows{{"12"}}));
}

// The serial runs on from one kind to the next, while the channel names count down within each
// kind. The pH count of 0 adds no row and leaves no gap between I1 and T1.
TEST_F(CatheterDialogTest, SerialNumbersRunAcrossTheKinds) {
    SaveNew([](CDialog& d) { TypeCatheter(d, "十二指肠测压", "固态", "D-2", 2, 1, 0, 1); });
    EXPECT_EQ(Query("SELECT 序号, 传感器类型, 通道名称, 传感器位置 FROM 导管从表 ORDER BY 序号"),
              (Rows{{"1", "Pressure传感器数", "P2", "十二指肠"},
                    {"2", "Pressure传感器数", "P1", "十二指肠"},
                    {"3", "Impedance传感器数", "I1", "十二指肠"},
                    {"4", "Temperature传感器数", "T1", "十二指肠"}}));
}

// The counts typed in solid mode vanish from view on the switch to liquid, and their values must
// go with them. Otherwise the save would write ten sensor rows instead of the four for pressure.
TEST_F(CatheterDialogTest, SwitchingToLiquidBeforeSavingStoresZeroCounts) {
    SaveNew([](CDialog& d) {
        TypeCatheter(d, "食管测压", "固态", "S-1", 4, 2, 1, 3);
        Choose(d, kMode, "液态");
        EXPECT_FALSE(Visible(d, kImpedance));
    });
    EXPECT_EQ(Query("SELECT Impedance传感器数, pH传感器数, Temperature传感器数, 测压方式 FROM 导管主表"),
              (Rows{{"0", "0", "0", "液态"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表"), (Rows{{"4"}}));
}

// The cases follow the checks: model, then pressure count, then temperature count. The temperature
// limits are tried from both sides, with 0 and 6 refused and 1 and 5 saved, and the last case
// shows that liquid mode accepts 0.
TEST_F(CatheterDialogTest, SaveChecksStopAtTheFirstFailure) {
    const struct {
        const char* mode;
        const char* model;
        int pressure;
        int temperature;
        const char* refusal;  // nullptr: saved
    } cases[] = {
        {"液态", "", 8, 0, "导管规格型号不可为空！"},
        {"液态", "M", 0, 0, "压力传感器数不可为空或数量不能<=0"},
        {"固态", "M", 8, 0, "固态测压温度传感器数量范围在1~5之间"},
        {"固态", "M", 8, 6, "固态测压温度传感器数量范围在1~5之间"},
        {"固态", "M", 8, 1, nullptr},
        {"固态", "M", 8, 5, nullptr},
        {"液态", "M", 8, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal ? c.refusal : "saved");
        // Each case starts a new script, so the first box belongs to this case; the failure
        // handler has to be set again after it.
        UiScript::Begin();
        UiScript::SetFailureHandler([this](const CString& what) { failures.push_back(what); });
        // Both tables are emptied because leftovers would upset the next case: a master row would
        // falsify the count, and InsertSensorRows skips sensor rows that already exist.
        Sql("DELETE FROM 导管主表");
        Sql("DELETE FROM 导管从表");
        if (c.refusal)
            Answer({IDOK});
        else
            Answer({IDOK, IDOK});
        Launch([&](CDialog& d) {
            d.ClickButton(kNew);
            TypeCatheter(d, "食管测压", c.mode, c.model, c.pressure, 0, 0, c.temperature);
            d.ClickButton(kSave);
            // After a refusal the button stays enabled so that the input can be corrected; after a
            // save it is disabled.
            EXPECT_EQ(Enabled(d, kSave), c.refusal != nullptr);
        });
        EXPECT_EQ(Boxes().front(), c.refusal ? c.refusal : "导管主表数据新增成功！");
        EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管主表"), (Rows{{c.refusal ? "0" : "1"}}));
    }
}

// Valid values are typed first and only the pressure count is then spoilt, so the refusal can come
// from nothing else. No row may be written and saving must stay possible.
TEST_F(CatheterDialogTest, ACountThatIsNoNumberStopsTheSave) {
    Answer({IDOK});
    Launch([](CDialog& d) {
        d.ClickButton(kNew);
        TypeCatheter(d, "食管测压", "液态", "E-8", 8);
        SetText(d, kPressure, "八");
        d.ClickButton(kSave);
        EXPECT_TRUE(Enabled(d, kSave));
    });
    EXPECT_EQ(Boxes(), (std::vector<CString>{"请输入一个整数。"}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管主表"), (Rows{{"0"}}));
}

// The trigger refuses the third sensor row. The master row and two sensor rows were written before
// it and stay, since the save does not undo them, and the error box takes the place of the second
// success message.
TEST_F(CatheterDialogTest, ADatabaseErrorMidWayIsShownAndKeepsTheRowsBeforeIt) {
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON 导管从表 WHEN NEW.序号 = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Answer({IDOK, IDOK});
    Launch([](CDialog& d) {
        d.ClickButton(kNew);
        TypeCatheter(d, "食管测压", "液态", "E-8", 8);
        d.ClickButton(kSave);
        EXPECT_FALSE(Enabled(d, kSave));
    });
    ASSERT_EQ(UiScript::MessageBoxes().size(), 2u);
    EXPECT_EQ(UiScript::MessageBoxes()[1].caption, "出错提示");
    // Left counts bytes here: five characters of two bytes each and a colon make 11.
    EXPECT_EQ(UiScript::MessageBoxes()[1].text.Left(11), "错误信息是:");
    EXPECT_NE(UiScript::MessageBoxes()[1].text.Find("disk full"), -1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管主表"), (Rows{{"1"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表"), (Rows{{"2"}}));
}

// Modify unlocks the use state while the model stays locked. The sensor rows are compared with a
// copy taken beforehand to show that the save leaves them alone.
TEST_F(CatheterDialogTest, ModifyChangesOnlyTheUseState) {
    SaveNew([](CDialog& d) { TypeCatheter(d, "结肠测压", "液态", "C-8", 8); });
    const Rows sensorsBefore = Query("SELECT * FROM 导管从表");
    UiScript::Begin();
    Answer({IDOK});
    Launch([](CDialog& d) {
        ClickRow(d, 0);
        EXPECT_TRUE(Enabled(d, kModify));
        EXPECT_TRUE(d.IsDlgButtonChecked(kUseState));
        d.ClickButton(kModify);
        EXPECT_TRUE(Enabled(d, kUseState));
        EXPECT_FALSE(Enabled(d, kModel));
        d.CheckDlgButton(kUseState, 0);
        d.ClickButton(kSave);
        // Read while the dialog is still open, so the list must have been refreshed by the save
        // itself. Index 9 is the last of the ten columns.
        EXPECT_EQ(List(d).GetItemText(0, 9), "0");
    });
    EXPECT_EQ(Boxes(), (std::vector<CString>{"导管使用状态更新成功！"}));
    EXPECT_EQ(Query("SELECT 状态, 导管型号 FROM 导管主表"), (Rows{{"0", "C-8"}}));
    EXPECT_EQ(Query("SELECT * FROM 导管从表"), sensorsBefore);
}

// Clicking new has to end the modify mode. If it lingered, the save would update the use state
// instead of inserting catheter 2.
TEST_F(CatheterDialogTest, NewAfterModifyInserts) {
    SaveNew([](CDialog& d) { TypeCatheter(d, "结肠测压", "液态", "C-8", 8); });
    UiScript::Begin();
    Answer({IDOK, IDOK});
    Launch([](CDialog& d) {
        ClickRow(d, 0);
        d.ClickButton(kModify);
        d.ClickButton(kNew);
        TypeCatheter(d, "食管测压", "液态", "E-4", 4);
        d.ClickButton(kSave);
    });
    EXPECT_EQ(Query("SELECT 导管编号, 导管型号 FROM 导管主表 ORDER BY 导管编号"), (Rows{{"1", "C-8"}, {"2", "E-4"}}));
}

TEST_F(CatheterDialogTest, DeleteAsksAndRemovesMasterAndSensorRows) {
    SaveNew([](CDialog& d) { TypeCatheter(d, "结肠测压", "液态", "C-8", 8); });
    UiScript::Begin();
    // One cancel for the first question, then an OK for the second question and another for the
    // success message.
    Answer({IDCANCEL, IDOK, IDOK});
    Launch([](CDialog& d) {
        ClickRow(d, 0);
        d.ClickButton(kDelete);  // cancelled
        EXPECT_EQ(List(d).GetItemCount(), 1);
        d.ClickButton(kDelete);
        EXPECT_EQ(List(d).GetItemCount(), 0);
    });
    EXPECT_EQ(Boxes(), (std::vector<CString>{"您确定要删除记录吗？", "您确定要删除记录吗？", "导管数据删除成功！"}));
    EXPECT_EQ(UiScript::MessageBoxes()[0].type, (UINT)(MB_OKCANCEL | MB_ICONEXCLAMATION));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管主表"), (Rows{{"0"}}));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表"), (Rows{{"0"}}));
}

// The proposed number 1 has no master row, though a sensor row with that number exists. Delete
// looks for the master row first, so it neither asks nor removes the stray sensor row.
TEST_F(CatheterDialogTest, DeletingANumberWithoutMasterRowAsksNothing) {
    Sql("INSERT INTO 导管从表 (导管编号, 序号) VALUES (1, 1)");
    Launch([](CDialog& d) {
        d.ClickButton(kNew);
        d.ClickButton(kDelete);
    });
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Query("SELECT COUNT(*) FROM 导管从表"), (Rows{{"1"}}));
}

// Row -1 stands for a click below or beside the rows. The inputs are emptied, but modify stays
// enabled.
TEST_F(CatheterDialogTest, ClickOutsideEveryRowEmptiesTheInputs) {
    SaveNew([](CDialog& d) { TypeCatheter(d, "结肠测压", "液态", "C-8", 8); });
    UiScript::Begin();
    Launch([](CDialog& d) {
        EXPECT_EQ(Text(d, kModel), "C-8");
        ClickRow(d, -1);
        EXPECT_EQ(Text(d, kNumber), "");
        EXPECT_EQ(Text(d, kModel), "");
        EXPECT_EQ(Text(d, kPressure), "0");
        EXPECT_TRUE(Enabled(d, kModify));
    });
}

// The recursive query fills 1 to 199, the whole range of numbers, so there is no gap to propose
// and the dialog must not enter the state for a new catheter.
TEST_F(CatheterDialogTest, AllNumbersTakenRefusesANewCatheter) {
    Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
        "INSERT INTO 导管主表 (导管编号, 导管型号) SELECT i, 'X' FROM n");
    UiScript::AnswerMessageBox(IDOK);
    Launch([](CDialog& d) {
        d.ClickButton(kNew);
        EXPECT_FALSE(Enabled(d, kSave));
    });
    EXPECT_EQ(Boxes(), (std::vector<CString>{"导管编号1~199已全部使用，无法新建导管！"}));
}

} // namespace
} // namespace sondrel_test
