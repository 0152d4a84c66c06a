// The analysis and signal-conditioning commands of the topography window.
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"

namespace {

const char kNoMarks[] = "未发现事件标记，不能分析!";
const char kInfoCaption[] = "信息提示...";
const char kNotAvailable[] = "该分析功能尚未就绪。";

}  // namespace

void scloud::OnAutoAnalysis()
{
    if (g_marks.empty()) {
        MessageBox(kNoMarks, kInfoCaption, MB_OK);
        return;
    }
    MessageBox(kNotAvailable, kInfoCaption, MB_OK);
    RedrawShownPage();
}

void scloud::OnManualAnalysis()
{
    if (g_testType != "结肠测压" && g_marks.empty()) {
        MessageBox(kNoMarks, kInfoCaption, MB_OK);
        return;
    }
    g_normalMouseMode = !g_normalMouseMode;
    if (m_cloudPage)
        CreateFeaturePictures();
    RedrawShownPage();
}

void scloud::OnDiagnosisResult() { MessageBox(kNotAvailable, kInfoCaption, MB_OK); }

void scloud::OnRestoreZero()
{
    if (!g_normalMouseMode) {
        MessageBox("请开启人工分析线，获取置零前位置.", kInfoCaption, MB_OK);
        return;
    }
    MessageBox(kNotAvailable, kInfoCaption, MB_OK);
}

void scloud::OnOverallPressureCompensation()
{
    if (!g_normalMouseMode) {
        MessageBox("请开启人工分析线，获取压力补偿位置.", kInfoCaption, MB_OK);
        return;
    }
    MessageBox(kNotAvailable, kInfoCaption, MB_OK);
}

void scloud::OnGastricPressureCompensation() { MessageBox(kNotAvailable, kInfoCaption, MB_OK); }

void scloud::OnAntiInterference() { MessageBox(kNotAvailable, kInfoCaption, MB_OK); }

void scloud::OnBodySignalProcessing() { MessageBox(kNotAvailable, kInfoCaption, MB_OK); }
