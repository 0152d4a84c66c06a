#pragma once
// A file that keeps nothing of what is written to it but a 64-bit fingerprint of the bytes,
// for comparing what a save would write without writing it. Reads give nothing.
#include <cstdint>

#include "platform/base/CFile.h"

class CStudyFingerprintFile : public CFile {
public:
    CStudyFingerprintFile();

    BOOL IsOpen() const override { return TRUE; }
    UINT Read(void*, UINT) override { return 0; }
    size_t ReadAt(void*, size_t, ULONGLONG) const override { return 0; }
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_length; }
    void SetLength(ULONGLONG length) override;
    ULONGLONG GetPosition() const override { return m_length; }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    // Of all bytes written so far, in their order; never 0.
    uint64_t Fingerprint() const;

private:
    static const int kBlock = 64;
    void AddBlock(const unsigned char* block);

    uint64_t m_lanes[4];
    unsigned char m_tail[kBlock];
    int m_tailSize = 0;
    ULONGLONG m_length = 0;
};
