// The print dialog lists the system's printers and always offers a PDF file; the layer's
// standard dialogs and buttons speak Chinese through Qt's own translations.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/base/Gbk.h"
#include "platform/ui/CPrintDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/PrinterDC.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/tests/PdfText.h"

namespace {

// The printer choices of the dialog the layer shows, as it shows them.
QStringList PrinterChoices(DWORD flags) {
    AfxEnsureApplication();
    QPrinter printer(QPrinter::HighResolution);
    CPrintDialog dialog(FALSE, flags);
    std::unique_ptr<QPrintDialog> shown = dialog.CreateQtDialog(&printer);
    shown->show();
    QStringList items;
    if (auto* printers = shown->findChild<QComboBox*>("printers"))
        for (int i = 0; i < printers->count(); ++i)
            if (!printers->itemText(i).isEmpty())  // the separator before the PDF file
                items << printers->itemText(i);
    shown->hide();
    return items;
}

TEST(PrintDialog, OffersAPdfFileAndEveryPrinterWhateverTheFlags) {
    for (DWORD flags : {PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                        PD_ALLPAGES}) {
        const QStringList items = PrinterChoices(flags);
        // The printers, then the PDF file.
        const QStringList printers = QPrinterInfo::availablePrinterNames();
        ASSERT_EQ(items.size(), printers.size() + 1) << items.join(", ").toStdString();
        for (const QString& name : printers)
            EXPECT_TRUE(items.contains(name)) << name.toStdString();
        EXPECT_EQ(items.back(), QString::fromStdString(GbkToUtf8("打印到文件(PDF)")));
    }
}

TEST(QtTranslations, StandardDialogsAndButtonsAreChinese) {
    AfxEnsureApplication();
    ASSERT_TRUE(LoadQtTranslations()) << "qtbase_zh_CN.qm (qt6-translations-l10n) is missing";
    QMessageBox box;
    const struct {
        QMessageBox::StandardButton button;
        const char* text;
    } buttons[] = {{QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}, {QMessageBox::Ok, "确定"},
                   {QMessageBox::Cancel, "取消"}};
    for (const auto& b : buttons)
        EXPECT_TRUE(box.addButton(b.button)->text().contains(QString::fromStdString(GbkToUtf8(b.text))))
            << GbkToUtf8(b.text);
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Save"), QString("&Save"));
}

// With a CUPS printer on the machine (a scheduler of the test's own), the dialog lists it and a
// job printed to it comes out of that printer. The listing runs in a child process, which
// finds the scheduler through CUPS_SERVER from its start.
TEST(PrintDialog, ListsACupsPrinterAndPrintsThroughIt) {
    if (const char* child = std::getenv("PRINT_DIALOG_CHILD_PRINTER")) {
        EXPECT_TRUE(PrinterChoices(PD_HIDEPRINTTOFILE).contains(QString::fromUtf8(child)));
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(QString::fromUtf8(child));
        PrinterDC dc(std::move(printer));
        ASSERT_EQ(dc.StartDoc("Report"), 1);
        ASSERT_EQ(dc.StartPage(), 1);
        dc.Painter()->drawText(200, 200, "CUPS-PAGE-1");
        EXPECT_GT(dc.EndPage(), 0);
        EXPECT_EQ(dc.EndDoc(), 1);
        return;
    }
    const char* source = std::getenv("MANOMETRY_SOURCE_DIR");
    ASSERT_TRUE(source);
    const std::string helper = std::string(source) + "/platform/ui/tests/private-cups.sh";
    // Outside the private test folder: the scheduler's jobs run as an unprivileged user.
    const std::string cups = "/tmp/manometry-cups-" + std::to_string(getpid());
    const std::string output = cups + "-out/printed.pdf";
    const int started = std::system(("sh " + helper + " start " + cups + " ManometryTestPrinter " + output).c_str());
    if (WIFEXITED(started) && WEXITSTATUS(started) == 77)
        GTEST_SKIP() << "CUPS is not installed";
    ASSERT_EQ(started, 0) << "the private CUPS scheduler did not start";
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const int child = std::system(("CUPS_SERVER=" + cups + "/cups.sock PRINT_DIALOG_CHILD_PRINTER=ManometryTestPrinter " + self +
                                   " --gtest_filter=PrintDialog.ListsACupsPrinterAndPrintsThroughIt")
                                      .c_str());
    EXPECT_EQ(child, 0);
    // The scheduler writes the job out through its filters.
    std::string text;
    for (int i = 0; i < 300 && text.find("CUPS-PAGE-1") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (QFile(QString::fromStdString(output)).size() > 0)
            text = PdfText(output);
    }
    std::system(("sh " + helper + " stop " + cups + "; rm -rf " + cups + " " + cups + "-out").c_str());
    EXPECT_NE(text.find("CUPS-PAGE-1"), std::string::npos);
}

}  // namespace
