#pragma once
// A file that keeps nothing of what is written to it but a 64-bit fingerprint of the bytes,
// for comparing what a save would write without writing it. Reads give nothing. The bytes are
// hashed in segments of 1 MB by their place in the stream, and the segments' hashes together.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/CFile.h"

class CStudyFingerprintFile : public CFile {
public:
    CStudyFingerprintFile();

    BOOL IsOpen() const override { return TRUE; }
    UINT Read(void*, UINT) override { return 0; }
    size_t ReadAt(void*, size_t, ULONGLONG) const override { return 0; }
    void Write(const void* buffer, UINT count) override;
    // count bytes that produce(at, n, out) puts in place, as if written: whole segments are
    // produced and hashed on several threads at once.
    void WriteProduced(ULONGLONG count, const std::function<void(ULONGLONG at, size_t n, unsigned char* out)>& produce);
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
    static const size_t kSegment = (size_t)1 << 20;
    void AddBlock(const unsigned char* block);
    void StartSegment();

    std::vector<uint64_t> m_segments;  // hash of each full segment
    uint64_t m_lanes[4];               // of the segment being filled
    unsigned char m_tail[kBlock];
    int m_tailSize = 0;
    size_t m_inSegment = 0;
    ULONGLONG m_length = 0;
};
