#pragma once
// The hardware-diagnosis command of the acquisition window: the pressure matrix of an
// oesophageal study file goes to the outside diagnosis library "Praxwell", when it is there.
// Refused while a recording runs or waits for its save: the file is read into its store.
#include <vector>

#include "acquisition/device/RecordingFiles.h"

class CHardwareDiagnosis {
public:
    using DiagnoseFunction = void (*)(int** data, int samples, int channels);

    explicit CHardwareDiagnosis(CRecordingFiles& window) : m_window(window) {}

    void OnHardwareDiagnosis();
    // The loaded pressure matrix, one row per recorded channel (within the store's size).
    static std::vector<std::vector<int>> CopyPressureMatrix();

private:
    bool RecordingAtStake() const;

    CRecordingFiles& m_window;
};
