#pragma once
// The study view's imports of recordings that are not study files: the older 8-channel
// device's ".eso" file into the study model, and column text files (".dat") into the
// view's per-channel sample vectors. Every file is read and checked whole before anything
// of the model or the vectors changes, so a bad file leaves them as they were.
#include <vector>

#include "platform/base/CPoint.h"
#include "platform/base/CString.h"

class CWnd;

class CStudyImporter {
public:
    static const int kEsoChannels = 8;
    static const int kDatChannelLimit = 22;  // channels a ".dat" file brings in

    // flag 0: the file is chosen in a dialog; otherwise it is g_exeDir + "\Qorfd\" +
    // m_studyDataPath (false when that is empty). True when a file was imported.
    bool ImportLegacyEsoFile(int flag);
    bool ReadLegacyEsoFile(const CString& path);
    // Appends a ".dat" file's columns to m_studySamples; false when cancelled.
    bool ImportDatFile();
    bool ReadDatFile(const CString& path);

    // Digits and "-" signs of a field as a whole number; any other character counts as a
    // digit with its code minus 48.
    static int ParseInt(CString text);

    CWnd* m_parent = nullptr;
    std::vector<std::vector<int>> m_studySamples;    // per channel, what the view's panes show
    std::vector<std::vector<int>> m_playbackSamples;
    int m_channelCount = 0;
    CString m_studyDataPath;  // data path of the study selected in the main window
};

// The fields of one text line: runs of characters between separators.
std::vector<CString> SplitFields(const CString& line, char separator);
