#pragma once
// A real FTDI device through libftdi1. A host-side receive buffer answers "bytes waiting";
// port cycling is a USB reset and a reopen of the same device. Every call takes the
// port's lock, since the pacing thread writes while the UI thread reads.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Types.h"
#include "platform/usb/Ftd2xx.h"

struct ftdi_context;

struct FtdiDeviceInfo {
    std::string description;
    std::string serial;
};

class FtdiPort {
public:
    ~FtdiPort();

    // refused: a device was found that this user may not open.
    static FT_STATUS Enumerate(std::vector<FtdiDeviceInfo>& devices, bool& refused);
    // Opens the first device whose description (or serial number) matches exactly.
    static std::shared_ptr<FtdiPort> Open(const std::string& key, bool bySerial, FT_STATUS& status);

    FT_STATUS SetBaudRate(ULONG baud);
    FT_STATUS SetDataCharacteristics(BYTE wordLength, BYTE stopBits, BYTE parity);
    FT_STATUS SetTimeouts(ULONG readTimeout, ULONG writeTimeout);
    FT_STATUS Purge(ULONG mask);
    FT_STATUS Status(DWORD* rxBytes);
    FT_STATUS Read(BYTE* buffer, DWORD count, DWORD* read);
    FT_STATUS Write(const BYTE* data, DWORD count, DWORD* written);
    FT_STATUS Reset();
    FT_STATUS Cycle();
    void Close();

private:
    FtdiPort() = default;
    static ftdi_context* OpenContext(const std::string& key, bool bySerial, FT_STATUS& status);
    // Moves what the device has into the host buffer; false on a transfer error.
    bool Drain();

    std::mutex m_lock;
    ftdi_context* m_ctx = nullptr;
    std::string m_description;
    std::string m_serial;
    std::deque<BYTE> m_rx;
    ULONG m_readTimeout = 500;
    ULONG m_writeTimeout = 1000;
};
