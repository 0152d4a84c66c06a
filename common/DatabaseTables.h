#pragma once
// The tables of ZI.did: the base tables the database is delivered with, and the column
// order of Patient that the lists rely on once the upgrade has added its columns.
#include "platform/base/CString.h"

class CDatabaseTables {
public:
    // The columns of Patient in table order, the base and the added ones.
    static const char* const kPatientColumns[];
    static const int kPatientColumnCount;

    // TRUE when the name is a column of Patient, compared as the database compares names.
    static BOOL IsPatientColumn(const CString& name);

    // Creates a database file holding the base tables with their base columns.
    // Raises _com_error on failure; an existing file is not touched.
    static void CreateBaseDatabase(const CString& path);
};
