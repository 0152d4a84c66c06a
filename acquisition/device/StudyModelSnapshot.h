#pragma once
// What a read of an oesophageal study file replaces of the process-wide study model and of
// the acquisition window, kept when constructed and put back when destroyed: the patient
// texts, the catheter description, the counts of the sample stores, the marks and their
// result records, the catheter depths, the landmarks, the solid-catheter values the
// conversions use, and the window's sample buffers. The stores themselves are not copied:
// nothing past their counts is read, and below them lies at most a stopped recording, which
// no command reads again before the next start clears it. UI thread only.
#include <functional>
#include <type_traits>
#include <vector>

class CRecordingFiles;

class CStudyModelSnapshot {
public:
    explicit CStudyModelSnapshot(CRecordingFiles& window);
    ~CStudyModelSnapshot();
    CStudyModelSnapshot(const CStudyModelSnapshot&) = delete;
    CStudyModelSnapshot& operator=(const CStudyModelSnapshot&) = delete;

private:
    template <typename T>
    void Keep(T& value)
    {
        if constexpr (std::is_array_v<T>) {
            for (auto& element : value)
                Keep(element);
        } else {
            m_putBack.push_back([&value, kept = value]() mutable { value = std::move(kept); });
        }
    }
    void KeepMarks();
    void KeepBuffers();

    CRecordingFiles& m_window;
    std::vector<std::function<void()>> m_putBack;
};
