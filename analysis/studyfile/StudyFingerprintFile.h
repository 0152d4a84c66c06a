#pragma once
// A file that keeps nothing of what is written to it but a 64-bit fingerprint of the bytes,
// for comparing what a save would write without writing it. Reads give nothing. The bytes are
// hashed in segments of 1 MB by their place in the stream, and the segments' hashes together.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/CFile.h"

class CStudyFingerprintFile : public CFile {
public:
    CStudyFingerprintFile();
    // A stretch of a stream that begins after `unseen` bytes this file is not given: of its
    // segments only those written whole are known (WholeSegments).
    explicit CStudyFingerprintFile(ULONGLONG unseen);

    BOOL IsOpen() const override { return TRUE; }
    UINT Read(void*, UINT) override { return 0; }
    size_t ReadAt(void*, size_t, ULONGLONG) const override { return 0; }
    void Write(const void* buffer, UINT count) override;
    // count bytes that produce(at, n, out) puts in place, as if written: whole segments are
    // produced and hashed on several threads at once. A whole segment whose hash `known` holds
    // (by its index in the stream) is taken from there, its bytes not produced.
    void WriteProduced(ULONGLONG count, const std::function<void(ULONGLONG at, size_t n, unsigned char* out)>& produce,
                       const std::unordered_map<ULONGLONG, uint64_t>* known = nullptr);
    // Index and hash of each segment written whole.
    std::vector<std::pair<ULONGLONG, uint64_t>> WholeSegments() const;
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
    void WriteInTurn(const unsigned char* bytes, size_t count);
    // The hash of the whole segment `index` holding these bytes.
    static uint64_t SegmentHash(uint64_t index, const unsigned char* bytes);

    std::vector<uint64_t> m_segments;  // hash of each full segment
    size_t m_firstWhole = 0;           // the segments before it were not seen whole
    uint64_t m_lanes[4];               // of the segment being filled
    unsigned char m_tail[kBlock];
    int m_tailSize = 0;
    size_t m_inSegment = 0;
    ULONGLONG m_length = 0;
};
