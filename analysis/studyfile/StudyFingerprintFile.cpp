/*
 * Computes a 64-bit fingerprint of a byte stream without storing the stream. The bytes are cut
 * into segments of kSegment bytes, each hashed with its index, and Fingerprint chains the segment
 * hashes, the unfinished segment and the length. As segments do not depend on each other, whole
 * ones can be hashed on several threads or taken from known hashes. m_lanes, m_tail and
 * m_inSegment describe the segment under way, whose index is m_segments.size(), so StartSegment
 * must follow each change of that size.
 */
#include "analysis/studyfile/StudyFingerprintFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "analysis/studyfile/ChannelWork.h"

namespace {

// These values enter each hash; after a change, fingerprints computed earlier no longer match.
const uint64_t kSecret[4] = {0xa0761d6478bd642full, 0xe7037ed1a0b428dbull, 0x8ebc6af09c88c6e3ull,
                             0x589965cc75374cc3ull};

// The two halves of the 128-bit product folded together.
uint64_t Mix(uint64_t a, uint64_t b) {
    const unsigned __int128 product = (unsigned __int128)a * b;
    return (uint64_t)product ^ (uint64_t)(product >> 64);
}

// Copied because the bytes may stand at any alignment; the value follows the machine's byte order.
uint64_t Word(const unsigned char* bytes) {
    uint64_t w;
    std::memcpy(&w, bytes, 8);
    return w;
}

void StartLanes(uint64_t* lanes, uint64_t segment) {
    for (int k = 0; k < 4; ++k)
        lanes[k] = kSecret[k] ^ segment;
}

// Four lanes of 16 bytes each, independent until the end.
void AddToLanes(uint64_t* lanes, const unsigned char* block) {
    for (int k = 0; k < 4; ++k)
        lanes[k] = Mix(Word(block + 16 * k) ^ kSecret[k], Word(block + 16 * k + 8) ^ lanes[k]);
}

// The segment's hash from its lanes and the bytes behind its last full block.
uint64_t EndLanes(const uint64_t* held, const unsigned char* tail, int tailSize, size_t bytes) {
    // Zeros pad the block, and an empty tail still adds a block of zeros. The byte count mixed in
    // below tells a short tail from one that really ends in zeros.
    unsigned char last[64] = {};
    std::memcpy(last, tail, tailSize);
    // Works on a copy, so Fingerprint can be asked for in mid-stream and writing can go on.
    uint64_t lanes[4] = {held[0], held[1], held[2], held[3]};
    AddToLanes(lanes, last);
    const uint64_t h = Mix(lanes[0] ^ kSecret[1], lanes[1] ^ bytes);
    return Mix(h ^ lanes[2], lanes[3] ^ kSecret[2]);
}

} // namespace

// Must equal what WriteInTurn gets for the same segment: same starting lanes, same blocks, empty
// tail.
uint64_t CStudyFingerprintFile::SegmentHash(uint64_t index, const unsigned char* bytes) {
    uint64_t lanes[4];
    StartLanes(lanes, index);
    for (size_t b = 0; b < kSegment; b += kBlock)
        AddToLanes(lanes, bytes + b);
    return EndLanes(lanes, nullptr, 0, kSegment);
}

CStudyFingerprintFile::CStudyFingerprintFile() { StartSegment(); }

// Starts behind bytes that were not seen, whose segments stay 0. With 2.5 segments unseen,
// m_segments has 2 entries, the segment with index 2 is hashed from its middle on and m_firstWhole
// is 3, so WholeSegments leaves out all three.
CStudyFingerprintFile::CStudyFingerprintFile(ULONGLONG unseen) {
    m_segments.resize((size_t)(unseen / kSegment));
    StartSegment();
    // The segment under way lacks its start; the next one is the first seen whole.
    m_inSegment = (size_t)(unseen % kSegment);
    m_firstWhole = m_segments.size() + (m_inSegment ? 1 : 0);
    m_length = unseen;
}

std::vector<std::pair<ULONGLONG, uint64_t>> CStudyFingerprintFile::WholeSegments() const {
    std::vector<std::pair<ULONGLONG, uint64_t>> whole;
    for (size_t i = m_firstWhole; i < m_segments.size(); ++i)
        whole.emplace_back(i, m_segments[i]);
    return whole;
}

void CStudyFingerprintFile::StartSegment() {
    StartLanes(m_lanes, m_segments.size());
    m_tailSize = 0;
    m_inSegment = 0;
}

void CStudyFingerprintFile::AddBlock(const unsigned char* block) { AddToLanes(m_lanes, block); }

void CStudyFingerprintFile::Write(const void* buffer, UINT count) {
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    const size_t head = m_inSegment ? kSegment - m_inSegment : 0;
    // Threads are used only when at least two whole segments lie behind the head. If a quarter of
    // a segment is filled, a write of 3 segments splits into 0.75 in turn, 2 whole and 0.25 in
    // turn.
    if (count < head + 2 * kSegment) {
        WriteInTurn(bytes, count);
        return;
    }
    // The whole segments of a long write on several threads.
    WriteInTurn(bytes, head);
    const size_t whole = (count - head) / kSegment;
    // Read after the head, which may have completed a segment. The vector then grows once, before
    // the threads start, so they write separate elements of storage that stays put.
    const size_t first = m_segments.size();
    m_segments.resize(first + whole);
    ForEachChannel((int)whole, [&](int i) {
        m_segments[first + i] = SegmentHash(first + i, bytes + head + (size_t)i * kSegment);
    });
    m_length += (ULONGLONG)whole * kSegment;
    StartSegment();
    WriteInTurn(bytes + head + whole * kSegment, count - head - whole * kSegment);
}

void CStudyFingerprintFile::WriteInTurn(const unsigned char* bytes, size_t count) {
    m_length += count;
    while (count > 0) {
        // Within the segment being filled (segments are whole blocks).
        size_t part = std::min<size_t>(count, kSegment - m_inSegment);
        m_inSegment += part;
        count -= part;
        if (m_tailSize > 0) {
            // With 64-byte blocks and 10 bytes held, a part of 100 gives 54 to complete the block
            // and leaves 46 as the new tail. If the block stays unfilled, part is 0 and the steps
            // below leave the tail alone.
            const size_t take = std::min<size_t>(part, (size_t)(kBlock - m_tailSize));
            std::memcpy(m_tail + m_tailSize, bytes, take);
            m_tailSize += (int)take;
            bytes += take;
            part -= take;
            if (m_tailSize == kBlock) {
                AddBlock(m_tail);
                m_tailSize = 0;
            }
        }
        for (; part >= (size_t)kBlock; bytes += kBlock, part -= kBlock)
            AddBlock(bytes);
        if (part > 0) {
            std::memcpy(m_tail, bytes, part);
            m_tailSize = (int)part;
            bytes += part;
        }
        if (m_inSegment == kSegment) {
            m_segments.push_back(EndLanes(m_lanes, m_tail, 0, kSegment));
            StartSegment();
        }
    }
}

// Does the same as Write for bytes that produce delivers, at offsets counted from the start of
// this call. Whole segments are produced on several threads in no fixed order, so produce must
// allow that. Segments found in known, keyed by their index in the stream, are not produced at
// all.
void CStudyFingerprintFile::WriteProduced(ULONGLONG count,
                                          const std::function<void(ULONGLONG, size_t, unsigned char*)>& produce,
                                          const std::unordered_map<ULONGLONG, uint64_t>* known) {
    const size_t kPiece = 1 << 16;
    std::unique_ptr<unsigned char[]> piece(new unsigned char[kPiece]);
    ULONGLONG at = 0;
    // One piece after another up to a segment's start, and behind the last whole segment.
    auto inTurn = [&](ULONGLONG end) {
        while (at < end) {
            const size_t n = (size_t)std::min<ULONGLONG>(kPiece, end - at);
            produce(at, n, piece.get());
            Write(piece.get(), (UINT)n);
            at += n;
        }
    };
    // Stops at a segment start, or at count if that comes first; whole is then 0.
    inTurn(std::min<ULONGLONG>(count, m_inSegment ? kSegment - m_inSegment : 0));
    const size_t whole = (size_t)((count - at) / kSegment);
    if (whole > 0) {
        const size_t first = m_segments.size();
        m_segments.resize(first + whole);
        const ULONGLONG from = at;
        std::vector<int> unknown;
        for (size_t i = 0; i < whole; ++i) {
            if (known) {
                const auto hit = known->find(first + i);
                if (hit != known->end()) {
                    m_segments[first + i] = hit->second;
                    continue;
                }
            }
            unknown.push_back((int)i);
        }
        // Buffers of this thread, one for each thread that takes segments: a buffer taken on a
        // helper would stay with that thread's heap after it is freed.
        std::vector<std::unique_ptr<unsigned char[]>> spare(ChannelThreads((int)unknown.size()));
        for (auto& buffer : spare)
            buffer.reset(new unsigned char[kSegment]);
        std::mutex spareLock;
        ForEachChannel((int)unknown.size(), [&](int u) {
            const int i = unknown[u];
            std::unique_ptr<unsigned char[]> bytes;
            {
                std::lock_guard<std::mutex> hold(spareLock);
                if (!spare.empty()) {
                    bytes = std::move(spare.back());
                    spare.pop_back();
                }
            }
            if (!bytes)
                bytes.reset(new unsigned char[kSegment]);
            produce(from + (ULONGLONG)i * kSegment, kSegment, bytes.get());
            m_segments[first + i] = SegmentHash(first + i, bytes.get());
            std::lock_guard<std::mutex> hold(spareLock);
            spare.push_back(std::move(bytes));
        });
        at += (ULONGLONG)whole * kSegment;
        m_length += (ULONGLONG)whole * kSegment;
        StartSegment();
    }
    inTurn(count);
}

// Bytes already folded into the lanes cannot be taken back, so the stream only moves forward.
ULONGLONG CStudyFingerprintFile::Seek(LONGLONG, UINT) { throw CFileException(CFileException::badSeek); }

void CStudyFingerprintFile::SetLength(ULONGLONG) { throw CFileException(CFileException::accessDenied); }

// Each step mixes in the previous h, so the order of the segments counts, but not how the bytes
// were split into writes. The result is never 0; 1 is returned instead.
uint64_t CStudyFingerprintFile::Fingerprint() const {
    uint64_t h = kSecret[3] ^ m_length;
    for (size_t i = 0; i < m_segments.size(); ++i)
        h = Mix(h ^ m_segments[i], kSecret[i % 4] ^ i);
    h = Mix(h ^ EndLanes(m_lanes, m_tail, m_tailSize, m_inSegment), kSecret[0] ^ m_segments.size());
    h = Mix(h ^ kSecret[1], m_length ^ kSecret[2]);
    return h ? h : 1;
}
