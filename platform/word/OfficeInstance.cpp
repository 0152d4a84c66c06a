#include "platform/word/OfficeInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

namespace Word {

namespace {

constexpr int kProfileSlots = 32;
constexpr int kRestartExit = 81;  // the office asks to be started again (a new profile)

// The folder of the profiles: the user's cache, else the temporary folder.
QString ProfileBase() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache + "/manometry-office"))
        return cache + "/manometry-office";
    const QString temp = QDir::tempPath() + "/manometry-office-" + QString::number(getuid());
    QDir().mkpath(temp);
    return temp;
}

// soffice.bin beside the program that the `soffice` link or script leads to.
std::string OfficeBinary(const std::string& program) {
    const QFileInfo resolved(QFileInfo(QString::fromStdString(program)).canonicalFilePath());
    if (resolved.fileName() == "soffice.bin")
        return resolved.filePath().toStdString();
    const QString binary = resolved.absolutePath() + "/soffice.bin";
    return QFileInfo(binary).isExecutable() ? binary.toStdString() : std::string();
}

} // namespace

OfficeInstance::OfficeInstance(std::string program) : m_program(OfficeBinary(program)) {
    const QString base = ProfileBase();
    // The first profile no other process holds; the lock goes with this process.
    for (int slot = 0; slot < kProfileSlots; ++slot) {
        const std::string lock = (base + QString("/profile-%1.lock").arg(slot)).toStdString();
        const int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            break;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_lockFd = fd;
            m_profile = (base + QString("/profile-%1").arg(slot)).toStdString();
            m_pipeName = "manometry-office-" + std::to_string(getuid()) + "-" + std::to_string(slot);
            break;
        }
        close(fd);
    }
    if (m_profile.empty())
        return;
    QDir().mkpath(QString::fromStdString(m_profile));
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(m_profile));
    m_profileArgument = "-env:UserInstallation=" + url.toString(QUrl::FullyEncoded).toStdString();
}

OfficeInstance::~OfficeInstance() {
    Stop();
    if (m_lockFd >= 0)
        close(m_lockFd);
}

void OfficeInstance::Start() {
    if (m_program.empty() || m_profile.empty() || Running())
        return;
    // The instance holds a document open, or it ends after the first conversion handed to it.
    const std::string keep = m_profile + "/keep.rtf";
    std::remove((m_profile + "/.~lock.keep.rtf#").c_str());
    std::ofstream(keep, std::ios::binary | std::ios::trunc) << "{\\rtf1\\ansi\\par}";
    std::vector<std::string> args = {m_program,     m_profileArgument, "--headless",  "--invisible",
                                     "--nologo",    "--norestore",     "--nolockcheck", "--nodefault",
                                     "--accept=pipe,name=" + m_pipeName + ";urp;", keep};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t parent = getpid();
    const int lockFd = m_lockFd;
    const pid_t pid = vfork();
    if (pid == 0) {
        // Ends when this process does, however it ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        if (quiet >= 0) {
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        // The office holds the profile's lock as well, so the profile stays taken until it has
        // ended, also after this process; nothing else of this process stays open in it.
        int lock = 3;
        if (lockFd >= 0 && (lockFd == 3 ? fcntl(3, F_SETFD, 0) : dup2(lockFd, 3)) >= 0)
            lock = 4;
        if (close_range(lock, ~0U, 0) != 0)
            for (int fd = lock; fd < 1024; ++fd)
                close(fd);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (quiet >= 0)
        close(quiet);
    m_pid = pid > 0 ? pid : -1;
    m_ready = false;
    ++m_starts;
}

bool OfficeInstance::Running() {
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == 0)
        return true;
    m_pid = -1;
    m_ready = false;
    // A new profile: the office asks once to be started again.
    if (done > 0 && WIFEXITED(status) && WEXITSTATUS(status) == kRestartExit && m_starts < 3)
        Start();
    return m_pid > 0;
}

// The office's own pipe for this profile takes connections (a file left by an ended one does not).
bool OfficeInstance::Listening() const {
    std::ifstream table("/proc/net/unix");
    const std::string suffix = "OSL_PIPE_" + std::to_string(getuid()) + "_" + m_pipeName;
    std::string line;
    while (std::getline(table, line))
        if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

bool OfficeInstance::WaitReady(std::chrono::milliseconds limit) {
    if (!Running()) {
        m_starts = 0;
        Start();
    }
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        if (m_ready || Listening())
            return m_ready = true;
        if (std::chrono::steady_clock::now() > end)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();
    return false;
}

void OfficeInstance::Stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {
        if (waitpid(m_pid, &status, WNOHANG) != 0) {
            m_pid = -1;
            m_ready = false;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, &status, 0);
    m_pid = -1;
    m_ready = false;
}

} // namespace Word
