#pragma once
// One LibreOffice kept running in the background for the life of the process, on a profile
// folder of its own that later processes reuse. A conversion started with the same profile
// hands its work to it and returns when the file is written, without starting a whole
// office again. The instance ends with the process (also when the process dies); its profile
// is not taken by another process before it has ended.
#include <chrono>
#include <string>

namespace Word {

class OfficeInstance {
public:
    explicit OfficeInstance(std::string program);
    ~OfficeInstance();
    OfficeInstance(const OfficeInstance&) = delete;
    OfficeInstance& operator=(const OfficeInstance&) = delete;

    // The -env:UserInstallation argument of the profile, empty when no folder could be had.
    const std::string& ProfileArgument() const { return m_profileArgument; }
    // Starts the instance when it is not running; returns at once.
    void Start();
    // Starts it when needed and waits until it takes conversions; false when it does not.
    bool WaitReady(std::chrono::milliseconds limit);
    void Stop();

private:
    bool Running();
    bool Listening() const;

    std::string m_program;  // soffice.bin
    std::string m_profile;
    std::string m_profileArgument;
    std::string m_pipeName;
    int m_lockFd = -1;
    int m_pid = -1;
    int m_starts = 0;
    bool m_ready = false;
};

} // namespace Word
