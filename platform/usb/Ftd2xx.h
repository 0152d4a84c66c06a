#pragma once
// The D2XX-style calls of the device link. Two back ends stand behind them: real FTDI
// devices through libftdi1, or the simulated devices of SimulatedBus. The environment
// variable MANOMETRY_USB chooses: "sim" selects the simulated devices, anything else the
// real ones; SimulatedBus::Activate does the same from inside a test.
#include "platform/base/Types.h"

typedef void* FT_HANDLE;
typedef ULONG FT_STATUS;

enum : FT_STATUS {
    FT_OK = 0,
    FT_INVALID_HANDLE = 1,
    FT_DEVICE_NOT_FOUND = 2,
    FT_DEVICE_NOT_OPENED = 3,
    FT_IO_ERROR = 4,
    FT_INSUFFICIENT_RESOURCES = 5,
    FT_INVALID_PARAMETER = 6,
    FT_INVALID_BAUD_RATE = 7,
    FT_OTHER_ERROR = 18,
};

// FT_OpenEx: what the argument names.
enum : DWORD { FT_OPEN_BY_SERIAL_NUMBER = 1, FT_OPEN_BY_DESCRIPTION = 2 };
// FT_SetDataCharacteristics.
enum : BYTE { FT_BITS_7 = 7, FT_BITS_8 = 8 };
enum : BYTE { FT_STOP_BITS_1 = 0, FT_STOP_BITS_2 = 2 };
enum : BYTE { FT_PARITY_NONE = 0, FT_PARITY_ODD = 1, FT_PARITY_EVEN = 2 };
// FT_Purge.
enum : ULONG { FT_PURGE_RX = 1, FT_PURGE_TX = 2 };
// Flags of a device information entry.
enum : ULONG { FT_FLAGS_OPENED = 1 };

// One entry of the device information list: serial number, description and the handle
// of a device that this process has open (null otherwise).
struct FT_DEVICE_LIST_INFO_NODE {
    ULONG Flags;
    ULONG Type;
    ULONG ID;
    DWORD LocId;
    char SerialNumber[16];
    char Description[64];
    FT_HANDLE ftHandle;
};

FT_STATUS FT_CreateDeviceInfoList(DWORD* count);
// Fills up to *count entries (the count of the last FT_CreateDeviceInfoList) and sets *count.
FT_STATUS FT_GetDeviceInfoList(FT_DEVICE_LIST_INFO_NODE* list, DWORD* count);
FT_STATUS FT_OpenEx(const void* arg, DWORD flags, FT_HANDLE* handle);
FT_STATUS FT_Close(FT_HANDLE handle);
FT_STATUS FT_SetBaudRate(FT_HANDLE handle, ULONG baud);
FT_STATUS FT_SetDataCharacteristics(FT_HANDLE handle, BYTE wordLength, BYTE stopBits, BYTE parity);
FT_STATUS FT_SetTimeouts(FT_HANDLE handle, ULONG readTimeout, ULONG writeTimeout);
FT_STATUS FT_Purge(FT_HANDLE handle, ULONG mask);
// Bytes waiting in the receive queue, bytes in the transmit queue, event state.
FT_STATUS FT_GetStatus(FT_HANDLE handle, DWORD* rxBytes, DWORD* txBytes, DWORD* events);
FT_STATUS FT_GetQueueStatus(FT_HANDLE handle, DWORD* rxBytes);
// Waits up to the read time-out for count bytes; *read tells how many came.
FT_STATUS FT_Read(FT_HANDLE handle, void* buffer, DWORD count, DWORD* read);
FT_STATUS FT_Write(FT_HANDLE handle, const void* buffer, DWORD count, DWORD* written);
FT_STATUS FT_ResetDevice(FT_HANDLE handle);
// An unplug and replug of the device; the handle stays usable when the device comes back.
FT_STATUS FT_CyclePort(FT_HANDLE handle);

// Not a D2XX call: whether the last FT_CreateDeviceInfoList met an FTDI device that this
// user may not open (no udev rule grants access). Such a device cannot be asked for its
// description, so it is not in the list.
bool FT_AccessRefused();
