/*
 * Builds a list of closures, each holding one saved value and the way to restore it, and runs the
 * list when the object goes out of scope. Ordinary values are copied, while the window's sample
 * buffers are moved aside. The closures refer to the variables themselves, so the window must
 * outlive the object.
 */
#include "acquisition/device/StudyModelSnapshot.h"

#include <algorithm>
#include <mutex>

#include "acquisition/device/DeviceState.h"
#include "acquisition/device/RecordingFiles.h"
#include "acquisition/device/RecordingState.h"
#include "acquisition/device/StudyState.h"

CStudyModelSnapshot::CStudyModelSnapshot(CRecordingFiles& window) : m_window(window)
{
    Keep(g_fileVersion);
    Keep(g_fileTestCode);
    Keep(g_studyFilePath);
    Keep(g_patientName);
    Keep(g_patientGender);
    Keep(g_patientAge);
    Keep(g_patientComplaint);
    Keep(g_studyDate);
    Keep(g_perfusionType);
    Keep(g_operationTime);

    Keep(g_sampleRateText);
    Keep(g_recordedChannelCount);
    Keep(g_sensorSpacing);
    Keep(g_sensorShown);
    Keep(g_pressureSensorPositions);
    Keep(g_impedanceChannelCount);
    Keep(g_hasImpedance);
    Keep(g_impedanceSpacing);
    Keep(g_impedanceSensorSpacing);
    Keep(g_impedanceSensorPositions);
    Keep(g_phSensorCount);
    Keep(g_phSensorSpacing);
    Keep(g_phSensorPositions);
    Keep(g_temperatureSensorCount);
    Keep(g_temperatureSensorSpacing);
    Keep(g_temperatureSensorPositions);

    Keep(g_sampleCount);
    Keep(g_impedanceSampleCount);
    Keep(g_impedanceReadCount);
    Keep(g_temperatureSampleCount);

    KeepMarks();
    Keep(m_window.m_catheterDepthSet);
    Keep(m_window.m_catheterDepthCount);
    Keep(m_window.m_catheterDepthTable);
    Keep(m_window.m_catheterDepthHistory);
    Keep(g_catheterDepth);
    Keep(g_catheterDepthCopy);

    Keep(g_uesUpperEdge);
    Keep(g_uesLowerEdge);
    Keep(g_tzPosition);
    Keep(g_pipPosition);
    Keep(g_lesUpperEdge);
    Keep(g_lesLowerEdge);
    Keep(g_landmarkLinesValid);
    Keep(g_landmarkValues);
    // Keep descends into arrays, so this 13 by 4 table becomes 52 closures of one int each.
    Keep(g_landmarkTables);

    Keep(g_temperatureLinear);
    Keep(g_temperatureBaseline);
    Keep(g_catheterGain);
    Keep(g_solidCalTemperature);
    Keep(g_zeroOffsets);
    Keep(g_solidTempCoef);
    Keep(g_solidSensitivity);
    Keep(g_waterPressureDiff);

    Keep(m_window.m_studyFileLoaded);
    KeepBuffers();
}

CStudyModelSnapshot::~CStudyModelSnapshot()
{
    // The last value kept is restored first, so the buffers return before the counts and texts.
    // Each closure moves its value out and can therefore run only once.
    for (auto step = m_putBack.rbegin(); step != m_putBack.rend(); ++step)
        (*step)();
}

// The reader fills the first slots and result records and may grow the table.
void CStudyModelSnapshot::KeepMarks()
{
    Keep(g_eventCount);
    Keep(g_esoResults);
    // At most the first 100 slots are copied, which avoids duplicating the whole table; an empty
    // table gives an empty copy.
    const size_t size = g_eventSlots.size();
    std::vector<eventslot> slots(g_eventSlots.begin(), g_eventSlots.begin() + std::min(size, (size_t)kMarkResults));
    m_putBack.push_back([size, slots = std::move(slots)]() mutable {
        // The old size comes back first, which drops slots the reader added; a table that was
        // empty becomes empty again.
        g_eventSlots.resize(std::max(size, slots.size()));
        std::move(slots.begin(), slots.end(), g_eventSlots.begin());
    });
}

// The reader recreates the buffers the pacing threads fill and the views draw: the window's
// own, reserved for the whole store, go aside and come back under the display lock.
void CStudyModelSnapshot::KeepBuffers()
{
    std::vector<std::vector<int>> display, loaded;
    {
        // Swapping hands over the storage with its reserved capacity, which a copy would not
        // preserve, and keeps the time under the lock short.
        std::lock_guard<std::recursive_mutex> lock(m_window.m_displayLock);
        display.swap(m_window.m_displayBuffers);
        loaded.swap(m_window.m_loadedSamples);
        // The number of channels stays the same, so an index that was valid before still finds a
        // vector, now an empty one.
        m_window.m_displayBuffers.resize(display.size());
        m_window.m_loadedSamples.resize(loaded.size());
    }
    m_putBack.push_back([this, display = std::move(display), loaded = std::move(loaded)]() mutable {
        // After the swap the closure holds the reader's buffers, which are freed with the list
        // once the lock has been released.
        std::lock_guard<std::recursive_mutex> lock(m_window.m_displayLock);
        m_window.m_displayBuffers.swap(display);
        m_window.m_loadedSamples.swap(loaded);
    });
}
