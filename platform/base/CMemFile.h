#pragma once
// A file held in memory, for archives that read or write bytes in hand. Either it reads a
// caller's bytes in place (read only: writes fail with accessDenied), or it owns a buffer
// that grows as it is written. Reading past the end gives fewer bytes, as a file does.
#include <vector>

#include "platform/base/CFile.h"

class CMemFile : public CFile {
public:
    // An empty file of its own, open for reading and writing.
    CMemFile();
    // The caller's bytes, read in place; they must outlive the file.
    CMemFile(const BYTE* data, size_t size);
    ~CMemFile() override;

    BOOL IsOpen() const override { return m_open; }
    UINT Read(void* buffer, UINT count) override;
    size_t ReadAt(void* buffer, size_t count, ULONGLONG offset) const override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_size; }
    void SetLength(ULONGLONG length) override;
    ULONGLONG GetPosition() const override { return m_position; }
    void Flush() override {}
    void Close() override { m_open = false; }
    void Abort() override { m_open = false; }

    // The bytes of the file (owned or the caller's).
    const BYTE* GetData() const { return m_data; }

private:
    void Require() const;

    std::vector<BYTE> m_owned;
    const BYTE* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    bool m_readOnly = false;
    bool m_open = true;
};
