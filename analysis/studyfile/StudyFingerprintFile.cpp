#include "analysis/studyfile/StudyFingerprintFile.h"

#include <algorithm>
#include <cstring>

namespace {

const uint64_t kSecret[4] = {0xa0761d6478bd642full, 0xe7037ed1a0b428dbull, 0x8ebc6af09c88c6e3ull,
                             0x589965cc75374cc3ull};

// The two halves of the 128-bit product folded together.
uint64_t Mix(uint64_t a, uint64_t b) {
    const unsigned __int128 product = (unsigned __int128)a * b;
    return (uint64_t)product ^ (uint64_t)(product >> 64);
}

uint64_t Word(const unsigned char* bytes) {
    uint64_t w;
    std::memcpy(&w, bytes, 8);
    return w;
}

} // namespace

CStudyFingerprintFile::CStudyFingerprintFile() { std::memcpy(m_lanes, kSecret, sizeof m_lanes); }

void CStudyFingerprintFile::AddBlock(const unsigned char* block) {
    // Four lanes of 16 bytes each, independent until the end.
    for (int k = 0; k < 4; ++k)
        m_lanes[k] = Mix(Word(block + 16 * k) ^ kSecret[k], Word(block + 16 * k + 8) ^ m_lanes[k]);
}

void CStudyFingerprintFile::Write(const void* buffer, UINT count) {
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    m_length += count;
    if (m_tailSize > 0) {
        const UINT take = std::min<UINT>(count, (UINT)(kBlock - m_tailSize));
        std::memcpy(m_tail + m_tailSize, bytes, take);
        m_tailSize += (int)take;
        bytes += take;
        count -= take;
        if (m_tailSize < kBlock)
            return;
        AddBlock(m_tail);
        m_tailSize = 0;
    }
    for (; count >= (UINT)kBlock; bytes += kBlock, count -= kBlock)
        AddBlock(bytes);
    std::memcpy(m_tail, bytes, count);
    m_tailSize = (int)count;
}

ULONGLONG CStudyFingerprintFile::Seek(LONGLONG, UINT) { throw CFileException(CFileException::badSeek); }

void CStudyFingerprintFile::SetLength(ULONGLONG) { throw CFileException(CFileException::accessDenied); }

uint64_t CStudyFingerprintFile::Fingerprint() const {
    unsigned char last[kBlock] = {};
    std::memcpy(last, m_tail, m_tailSize);
    uint64_t lanes[4];
    for (int k = 0; k < 4; ++k)
        lanes[k] = Mix(Word(last + 16 * k) ^ kSecret[k], Word(last + 16 * k + 8) ^ m_lanes[k]);
    uint64_t h = Mix(lanes[0] ^ kSecret[1], lanes[1] ^ m_length);
    h = Mix(h ^ lanes[2], lanes[3] ^ kSecret[2]);
    h = Mix(h ^ kSecret[3], m_length ^ kSecret[0]);
    return h ? h : 1;
}
