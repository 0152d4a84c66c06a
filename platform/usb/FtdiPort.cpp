/*
 * Carries the device calls to an FTDI chip over USB through libftdi and libusb. Open finds a
 * device by its strings, and the port owns the library context from then on. Drain pulls what has
 * arrived into m_rx, and Status and Read work from that buffer, while writes go straight to the
 * device. m_ctx is null once the port is closed or a cycle could not reopen the device; the input
 * and output calls then return FT_IO_ERROR, and only Cycle can bring the port back.
 */
#include "platform/usb/FtdiPort.h"

#include <ftdi.h>
#include <libusb.h>

#include "platform/base/Clock.h"

namespace {

// Reads the strings of one listed device; false when the device cannot be asked.
bool DeviceStrings(ftdi_context* ctx, libusb_device* dev, std::string& description, std::string& serial)
{
    char desc[128] = {};
    char number[64] = {};
    if (ftdi_usb_get_strings(ctx, dev, nullptr, 0, desc, sizeof desc, number, sizeof number) < 0)
        return false;
    description = desc;
    serial = number;
    return true;
}

// A device whose strings cannot be read: true when the system refuses this user access.
bool AccessRefused(libusb_device* dev)
{
    libusb_device_handle* handle = nullptr;
    const int result = libusb_open(dev, &handle);
    if (result == 0)
        libusb_close(handle);
    return result == LIBUSB_ERROR_ACCESS;
}

} // namespace

FtdiPort::~FtdiPort()
{
    Close();
}

FT_STATUS FtdiPort::Enumerate(std::vector<FtdiDeviceInfo>& devices, bool& refused)
{
    devices.clear();
    refused = false;
    ftdi_context* ctx = ftdi_new();
    if (!ctx)
        return FT_INSUFFICIENT_RESOURCES;
    ftdi_device_list* list = nullptr;
    int found = ftdi_usb_find_all(ctx, &list, 0, 0);
    // A device whose strings cannot be read does not change the status: it is left out, and
    // refused is set only if the cause was missing access.
    FT_STATUS status = found < 0 ? FT_OTHER_ERROR : FT_OK;
    for (ftdi_device_list* d = list; d; d = d->next) {
        FtdiDeviceInfo info;
        if (DeviceStrings(ctx, d->dev, info.description, info.serial))
            devices.push_back(info);
        else if (AccessRefused(d->dev))
            refused = true;
    }
    if (list)
        ftdi_list_free(&list);
    ftdi_free(ctx);
    return status;
}

ftdi_context* FtdiPort::OpenContext(const std::string& key, bool bySerial, FT_STATUS& status)
{
    // Not found holds until a matching device turns up; if that one will not open, the status
    // becomes FT_DEVICE_NOT_OPENED and the search goes on, since another device may carry the same
    // string.
    status = FT_DEVICE_NOT_FOUND;
    ftdi_context* ctx = ftdi_new();
    if (!ctx) {
        status = FT_INSUFFICIENT_RESOURCES;
        return nullptr;
    }
    ftdi_device_list* list = nullptr;
    bool opened = false;
    if (ftdi_usb_find_all(ctx, &list, 0, 0) > 0) {
        for (ftdi_device_list* d = list; d && !opened; d = d->next) {
            std::string description, serial;
            if (!DeviceStrings(ctx, d->dev, description, serial))
                continue;
            if ((bySerial ? serial : description) != key)
                continue;
            if (ftdi_usb_open_dev(ctx, d->dev) == 0)
                opened = true;
            else
                status = FT_DEVICE_NOT_OPENED;
        }
    }
    // The open handle keeps its own reference to the device, so the list can go on success too.
    if (list)
        ftdi_list_free(&list);
    if (!opened) {
        ftdi_free(ctx);
        return nullptr;
    }
    status = FT_OK;
    return ctx;
}

std::shared_ptr<FtdiPort> FtdiPort::Open(const std::string& key, bool bySerial, FT_STATUS& status)
{
    ftdi_context* ctx = OpenContext(key, bySerial, status);
    if (!ctx)
        return nullptr;
    std::shared_ptr<FtdiPort> port(new FtdiPort());
    port->m_ctx = ctx;
    // Remember both strings, so that a cycled port finds the same device again.
    libusb_device* dev = libusb_get_device(ctx->usb_dev);
    // Without readable strings the search key stands in for its own field. A port opened by
    // description then has no serial number, so Cycle looks for the description.
    if (!DeviceStrings(ctx, dev, port->m_description, port->m_serial))
        (bySerial ? port->m_serial : port->m_description) = key;
    // One millisecond for a USB transfer keeps Drain short; the caller's read time-out is counted
    // in Read.
    ctx->usb_read_timeout = 1;
    return port;
}

FT_STATUS FtdiPort::SetBaudRate(ULONG baud)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_ctx)
        return FT_IO_ERROR;
    return ftdi_set_baudrate(m_ctx, (int)baud) == 0 ? FT_OK : FT_INVALID_BAUD_RATE;
}

FT_STATUS FtdiPort::SetDataCharacteristics(BYTE wordLength, BYTE stopBits, BYTE parity)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_ctx)
        return FT_IO_ERROR;
    // The accepted numbers are also those of libftdi's own enumerations, which is why the casts
    // below can pass them on.
    if ((wordLength != 7 && wordLength != 8) || (stopBits != 0 && stopBits != 2) || parity > 2)
        return FT_INVALID_PARAMETER;
    int r = ftdi_set_line_property(m_ctx, (ftdi_bits_type)wordLength, (ftdi_stopbits_type)stopBits,
                                   (ftdi_parity_type)parity);
    return r == 0 ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FtdiPort::SetTimeouts(ULONG readTimeout, ULONG writeTimeout)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_ctx)
        return FT_IO_ERROR;
    // The read time-out stays on the host side, for Read; the write time-out is kept as well
    // because Cycle has to set it on a new context.
    m_readTimeout = readTimeout;
    m_writeTimeout = writeTimeout;
    m_ctx->usb_write_timeout = (int)writeTimeout;
    return FT_OK;
}

FT_STATUS FtdiPort::Purge(ULONG mask)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_ctx)
        return FT_IO_ERROR;
    int r = 0;
    if (mask & FT_PURGE_RX) {
        // Bytes already drained to the host would survive a flush of the chip alone.
        m_rx.clear();
        r |= ftdi_tciflush(m_ctx);
    }
    if (mask & FT_PURGE_TX)
        r |= ftdi_tcoflush(m_ctx);
    return r == 0 ? FT_OK : FT_IO_ERROR;
}

// The caller must hold m_lock and have checked m_ctx. One call moves at most 64 * 4096 = 262144
// bytes; on an error, what earlier rounds fetched stays in m_rx.
bool FtdiPort::Drain()
{
    unsigned char chunk[4096];
    // Bounded, so that a device that never stops talking cannot hold the caller.
    for (int round = 0; round < 64; ++round) {
        int n = ftdi_read_data(m_ctx, chunk, sizeof chunk);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        m_rx.insert(m_rx.end(), chunk, chunk + n);
    }
    return true;
}

FT_STATUS FtdiPort::Status(DWORD* rxBytes)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_ctx || !Drain())
        return FT_IO_ERROR;
    if (rxBytes)
        *rxBytes = (DWORD)m_rx.size();
    return FT_OK;
}

FT_STATUS FtdiPort::Read(BYTE* buffer, DWORD count, DWORD* read)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (read)
        *read = 0;
    if (!m_ctx)
        return FT_IO_ERROR;
    // Missing bytes are fetched until the deadline, then whatever is there is handed over with
    // FT_OK, so callers must look at *read. With a time-out of 0 the device is still asked once.
    int64_t deadline = (int64_t)GetTickCount64() + m_readTimeout;
    while (m_rx.size() < count) {
        if (!Drain())
            return FT_IO_ERROR;
        if (m_rx.size() >= count || (int64_t)GetTickCount64() >= deadline)
            break;
        Sleep(1);
    }
    DWORD n = (DWORD)std::min<size_t>(count, m_rx.size());
    std::copy(m_rx.begin(), m_rx.begin() + n, buffer);
    m_rx.erase(m_rx.begin(), m_rx.begin() + n);
    if (read)
        *read = n;
    return FT_OK;
}

FT_STATUS FtdiPort::Write(const BYTE* data, DWORD count, DWORD* written)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (written)
        *written = 0;
    if (!m_ctx)
        return FT_IO_ERROR;
    int n = ftdi_write_data(m_ctx, data, (int)count);
    if (n < 0)
        return FT_IO_ERROR;
    if (written)
        *written = (DWORD)n;
    return FT_OK;
}

FT_STATUS FtdiPort::Reset()
{
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_ctx)
        return FT_IO_ERROR;
    m_rx.clear();
    return ftdi_usb_reset(m_ctx) == 0 ? FT_OK : FT_IO_ERROR;
}

FT_STATUS FtdiPort::Cycle()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_rx.clear();
    if (m_ctx) {
        libusb_reset_device(m_ctx->usb_dev);
        ftdi_usb_close(m_ctx);
        ftdi_free(m_ctx);
        m_ctx = nullptr;
    }
    FT_STATUS status;
    // The serial number goes first, since several devices can share a description.
    m_ctx = m_serial.empty() ? OpenContext(m_description, false, status) : OpenContext(m_serial, true, status);
    if (!m_ctx)
        return status;
    m_ctx->usb_read_timeout = 1;
    m_ctx->usb_write_timeout = (int)m_writeTimeout;
    return FT_OK;
}

void FtdiPort::Close()
{
    // Setting m_ctx to null makes a second Close, such as the destructor's, do nothing.
    std::lock_guard<std::mutex> g(m_lock);
    if (m_ctx) {
        ftdi_usb_close(m_ctx);
        ftdi_free(m_ctx);
        m_ctx = nullptr;
    }
}
