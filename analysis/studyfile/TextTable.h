#pragma once
// The topography window's table of whole numbers read from a tab-separated text file: one
// row per channel, one column per line of the file.
#include "platform/base/CString.h"

class CWnd;

class CTextTable {
public:
    static const int kRows = 24;
    static const int kColumns = 110;

    // Asks for the file; a chosen file empties the table first.
    void ReadTextFile();
    // Line i after the header goes to column i + 1; lines beyond the last column are
    // dropped. False when the file cannot be read (the table is then empty).
    bool ReadTextTable(const CString& path);

    CWnd* m_parent = nullptr;
    int m_values[kRows][kColumns] = {};
};
