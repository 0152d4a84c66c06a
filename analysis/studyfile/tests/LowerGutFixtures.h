#pragma once
// Hand-made anorectal, colonic and 3-D study files of a chosen version, laid out as the
// readers of those types expect them, and a small lower-gut study model.
#include <string>
#include <vector>

#include "analysis/studyfile/StudyVersion.h"
#include "analysis/studyfile/tests/StudyFixtures.h"

struct fixturemark {
    int sample;
    std::string kind;
    bool analysed = true;  // written when the file has the flag
    int excluded = 0;      // written when the file has the int
};

struct lowergutfile {
    std::string version = "Version 1.0.1.5";
    int examCode = 201;
    int channels = 4;  // N and P
    std::string perfusion = "液态";
    int samples = 20;
    int rawRows = 0;           // 3-D files: raw rows stored in place of the P rows
    std::vector<int> temperature;  // ints of TEMPERATURE DATA INFORMATION behind the tag
    int temperatureSensors = 0;
    bool otherData = true;
    bool operationTime = true;
    std::vector<fixturemark> marks;
    bool markFlag = false;      // bool behind each mark
    bool markExcluded = false;  // int behind the bool
    bool markText = true;
    std::string afterMarks;     // bytes standing between the marks and the trailer
    bool catheterDeep = true;
    bool anorectalTag = true;
    bool matrixFields = false;  // perfusion text and shown flags whatever the version (3-D files)

    int Sample(int c, int s) const { return c * 100 + s - 3; }

    std::string Build() const {
        Bytes b;
        b.Text(version).Int(examCode).Text("PATIENT INFORMATION");
        for (const char* t : {"A01", "李四", "女", "60", "便秘", "2024-01-02"})
            b.Text(t);
        b.Text("FILE DATA INFORMATION").Text("20").Int(channels).Text("CATHETER INFORMATION");
        if (matrixFields || VersionAtLeast(version.c_str(), "Version 1.0.0.3"))
            b.Text(perfusion);
        b.Int(channels);
        for (int i = 0; i < channels; ++i) {
            b.Float(1.0f).Text("直肠");
            if (matrixFields || VersionAtLeast(version.c_str(), "Version 1.0.0.8"))
                b.Bool(true);
        }
        b.Int(0).Int(0).Int(temperatureSensors);
        for (int i = 0; i < temperatureSensors; ++i)
            b.Float(1.0f).Text("温度");
        b.Text("PRESSURE DATA INFORMATION").Int(samples);
        const int rows = rawRows ? rawRows : channels;
        for (int c = 0; c < rows; ++c)
            for (int s = 0; s < samples; ++s)
                b.Int(Sample(c, s));
        b.Text("IMPEDANCE DATA INFORMATION").Int(0);
        if (temperatureSensors) {
            b.Text("TEMPERATURE DATA INFORMATION");
            for (int v : temperature)
                b.Int(v);
        }
        if (otherData)
            b.Text("OTHER DATA INFORMATION").Text(perfusion);
        if (otherData && (perfusion == "液态" || HasSolidOtherSeries(version.c_str())))
            for (int k = 0; k < 4 * samples; ++k)
                b.Int(k);
        if (operationTime)
            b.Text("OPERATION TIME").Time(1700000000);
        b.Text("EVENT OPERATION INFORMATION").Int((int)marks.size());
        for (const fixturemark& m : marks) {
            b.Int(m.sample).Int(0).Int(0).Int(1).Int(30).Int(10);
            if (markText)
                b.Text("值");
            b.Int(m.sample).Int(m.sample / 20).Int(0).Int(0).Text(m.kind).Int(44).Int(16).Int(1).Int(1);
            if (markFlag)
                b.Bool(m.analysed);
            if (markExcluded)
                b.Int(m.excluded);
        }
        if (catheterDeep) {
            b.Text("CATHETER DEEP");
            for (int k = 0; k < 20; ++k)
                b.Int(k == 0 ? 1 : 0).Float(k == 0 ? 6.0f : 0.0f);
        }
        if (anorectalTag)
            b.Text("ANORECTAL INFORMATION");
        return b.str() + afterMarks + Bytes().Text("VELCORA SAVE FINISH").str();
    }
};

// An anorectal or colonic study of p sensors and s samples with five marks, their records
// and landmarks, ready for the writer.
inline void SetUpLowerGutStudy(const char* testType, int p, int s) {
    SetUpStudy(p, s);
    g_testType = testType;
    const bool colon = CString(testType) == "结肠测压";
    g_fileTestCode = colon ? 601 : 201;
    g_testCode = colon ? 6 : 2;
    g_lesUpperEdge = 3.5f;
    g_lesLowerEdge = 1.25f;
    g_landmarkLinesValid = true;
    const char* kinds[] = {"Rest Pressure", "Squeeze", "RAIR", "Long Contraction", "Cough 1"};
    for (int i = 0; i < 5; ++i) {
        g_marks.push_back(MakeMark(40 + 30 * i, kinds[i], 1));
        if (colon) {
            g_colResults[i].m_windowLength = 100 + i;
            g_colResults[i].m_windowStart = 10 + i;
            g_colResults[i].m_included = i != 1;
            g_colResults[i].m_reviewed = i == 2;
        } else {
            g_anoResults[i].m_windowLength = 100 + i;
            g_anoResults[i].m_windowStart = 10 + i;
            g_anoResults[i].m_included = i != 1;
            g_anoResults[i].m_reviewed = i == 2;
            g_anoResults[i].m_excluded = i == 2;
        }
    }
}
