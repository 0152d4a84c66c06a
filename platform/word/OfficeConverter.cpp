/*
 * Converts documents by running LibreOffice as a child process on a private copy of the source,
 * then moves the finished result to the target. One office instance can be kept between
 * conversions, and a conversion is started with that instance's profile so that it can be handed
 * over. Converting, warming up and switching the keeping on or off share one mutex.
 */
#include "platform/word/OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/word/OfficeInstance.h"

namespace Word {

namespace {

// Guards g_kept and the statics in Kept(), and is held for a whole conversion, so conversions run
// one at a time.
std::mutex g_conversionLock;
bool g_kept = true;

// Kept unless switched off, also from outside for comparisons (MANOMETRY_OFFICE_KEPT=none).
bool KeepOffice() {
    const char* setting = std::getenv("MANOMETRY_OFFICE_KEPT");
    return g_kept && !(setting && std::string(setting) == "none");
}

// The instance of this process, made on first use and ended with the process.
OfficeInstance& Kept(const std::string& program) {
    // Callers hold g_conversionLock. A different program path destroys the old instance before the
    // new one is made, which ends earlier references.
    static std::unique_ptr<OfficeInstance> instance;
    static std::string of;
    if (!instance || of != program) {
        instance.reset();
        instance = std::make_unique<OfficeInstance>(program);
        of = program;
    }
    return *instance;
}

} // namespace

std::string OfficeProgram() {
    // A set variable replaces the search: "none" or a path that is not executable gives an empty
    // result, without trying the list below.
    if (const char* chosen = std::getenv("MANOMETRY_OFFICE")) {
        const std::string path = chosen;
        return path != "none" && QFileInfo(QString::fromStdString(path)).isExecutable() ? path : std::string();
    }
    for (const char* candidate : {"/usr/bin/soffice", "/usr/bin/libreoffice", "/usr/lib/libreoffice/program/soffice",
                                  "/opt/libreoffice/program/soffice"})
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    return std::string();
}

bool OfficeConvert(const std::string& source, const std::string& format, const std::string& target, std::string& error) {
    const std::string program = OfficeProgram();
    if (program.empty()) {
        error = "LibreOffice";
        return false;
    }
    std::lock_guard<std::mutex> lock(g_conversionLock);
    QTemporaryDir work;
    if (!work.isValid()) {
        error = "temporary folder";
        return false;
    }
    // The fixed base name makes the output name predictable: report.docx is copied to
    // document.docx and comes out as document.pdf.
    const QString input = work.filePath("document." + QFileInfo(QString::fromStdString(source)).suffix());
    if (!QFile::copy(QString::fromStdString(source), input)) {
        error = source;
        return false;
    }
    OfficeInstance& office = Kept(program);
    // Without a profile folder of its own the conversion gets one for itself.
    const QString profile = office.ProfileArgument().empty()
                                ? "-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString()
                                : QString::fromStdString(office.ProfileArgument());
    // Handed to the running instance; when it cannot be had the conversion runs alone.
    if (KeepOffice())
        office.WaitReady(std::chrono::seconds(60));
    else
        office.Stop();
    const QString outFolder = work.filePath("out");
    QDir().mkpath(outFolder);
    QProcess converter;
    converter.setProgram(QString::fromStdString(program));
    converter.setArguments({profile, "--headless", "--invisible", "--nologo", "--norestore", "--nolockcheck",
                            "--convert-to", QString::fromStdString(format), "--outdir", outFolder, input});
    converter.setProcessChannelMode(QProcess::MergedChannels);
    converter.start();
    // Also taken when the program never starts. After the kill, up to 5 s are allowed for the
    // process to end before its object is destroyed.
    if (!converter.waitForStarted(30000) || !converter.waitForFinished(180000)) {
        converter.kill();
        converter.waitForFinished(5000);
        error = "LibreOffice did not finish";
        return false;
    }
    // The part before the first colon: "pdf:writer_pdf_Export" gives "pdf", and plain "pdf" stays
    // whole.
    const QString extension = QString::fromStdString(format).section(':', 0, 0);
    const QString produced = outFolder + "/document." + extension;
    // An exit code of 0 without the output file still counts as a failure.
    if (converter.exitCode() != 0 || !QFileInfo::exists(produced)) {
        error = converter.readAll().toStdString();
        return false;
    }
    // Whole into a temporary beside the target, then renamed over it.
    const QString final = QString::fromStdString(target);
    const QString partial = final + ".part";
    // QFile::copy does not overwrite, so a leftover partial would make it fail.
    QFile::remove(partial);
    if (!QFile::copy(produced, partial)) {
        error = target;
        return false;
    }
    if (std::rename(partial.toStdString().c_str(), final.toStdString().c_str()) != 0) {
        QFile::remove(partial);
        error = target;
        return false;
    }
    return true;
}

void OfficeWarmUp() {
    const std::string program = OfficeProgram();
    // Does not wait: while a conversion holds the lock, the warm-up is skipped. Ownership is
    // tested before KeepOffice() reads g_kept.
    std::unique_lock<std::mutex> lock(g_conversionLock, std::try_to_lock);
    if (!program.empty() && lock.owns_lock() && KeepOffice())
        Kept(program).Start();
}

void SetOfficeKept(bool kept) {
    // Waits for a running conversion. Switching off stops nothing here; the next conversion stops
    // the instance.
    std::lock_guard<std::mutex> lock(g_conversionLock);
    g_kept = kept;
}

} // namespace Word
