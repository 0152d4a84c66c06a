/*
 * Answers which fields a study file of a given version has. Most gates are a single lower bound,
 * but a few admit separate versions or leave out a range, so they cannot be replaced by one
 * ordered comparison. Reader and writer must ask the same gate for a field, or they lose step in
 * the file.
 */
#include "analysis/studyfile/StudyVersion.h"

const char* const kVersionCurrent = "Version 2.0.1.0";

BOOL VersionAtLeast(const CString& version, const char* gate) { return version.Compare(gate) >= 0; }

BOOL VersionBelow(const CString& version, const char* gate) { return version.Compare(gate) < 0; }

BOOL HasCatheterDeep(const CString& version) { return VersionAtLeast(version, "Version 1.0.0.2"); }

BOOL HasPerfusionText(const CString& version) { return VersionAtLeast(version, "Version 1.0.0.3"); }

BOOL HasAnnotationOrdinal(const CString& version) {
    return version == "Version 1.0.0.1" || version == "Version 1.0.0.2" ||
           VersionAtLeast(version, "Version 1.0.0.3");
}

BOOL HasLowerGutMarkText(const CString& version) { return VersionAtLeast(version, "Version 1.0.0.4"); }

BOOL HasAnalysedFlagWritten(const CString& version) { return VersionAtLeast(version, "Version 1.0.0.5"); }

BOOL HasAnalysedFlagRead(const CString& version) {
    return version == "Version 1.0.0.5" || VersionAtLeast(version, "Version 2.0.0.5");
}

BOOL HasEsophagealMarkText(const CString& version) { return VersionAtLeast(version, "Version 1.0.0.6"); }

BOOL HasDepthTable(const CString& version) { return VersionAtLeast(version, "Version 1.0.0.7"); }

BOOL HasSensorShown(const CString& version) { return VersionAtLeast(version, "Version 1.0.0.8"); }

BOOL HasOtherData(const CString& version) { return VersionAtLeast(version, "Version 1.0.1.1"); }

BOOL HasOperationTime(const CString& version) { return VersionAtLeast(version, "Version 1.0.1.2"); }

BOOL HasSecondTemperature(const CString& version) {
    return VersionAtLeast(version, "Version 1.0.1.3") && version != "Version 2.0.0.5";
}

BOOL HasMatrixRawChannels(const CString& version) { return VersionAtLeast(version, "Version 1.0.1.3"); }

BOOL HasSolidOtherSeries(const CString& version) {
    return (VersionAtLeast(version, "Version 1.0.1.5") && VersionBelow(version, "Version 2.0.0.5")) ||
           VersionAtLeast(version, "Version 2.0.1.0");
}
