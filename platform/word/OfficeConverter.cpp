#include "platform/word/OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Word {

namespace {

std::mutex g_conversionLock;

QString ProfileUrl() {
    static const QString folder = QDir::tempPath() + "/manometry-office-" + QString::number(getpid());
    return QString("file://") + folder;
}

} // namespace

std::string OfficeProgram() {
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
    const QString input = work.filePath("document." + QFileInfo(QString::fromStdString(source)).suffix());
    if (!QFile::copy(QString::fromStdString(source), input)) {
        error = source;
        return false;
    }
    const QString outFolder = work.filePath("out");
    QDir().mkpath(outFolder);
    QProcess office;
    office.setProgram(QString::fromStdString(program));
    office.setArguments({"-env:UserInstallation=" + ProfileUrl(), "--headless", "--invisible", "--nologo",
                         "--norestore", "--nolockcheck", "--convert-to", QString::fromStdString(format), "--outdir",
                         outFolder, input});
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start();
    if (!office.waitForStarted(30000) || !office.waitForFinished(180000)) {
        office.kill();
        office.waitForFinished(5000);
        error = "LibreOffice did not finish";
        return false;
    }
    const QString extension = QString::fromStdString(format).section(':', 0, 0);
    const QString produced = outFolder + "/document." + extension;
    if (office.exitCode() != 0 || !QFileInfo::exists(produced)) {
        error = office.readAll().toStdString();
        return false;
    }
    // Whole into a temporary beside the target, then renamed over it.
    const QString final = QString::fromStdString(target);
    const QString partial = final + ".part";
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

} // namespace Word
