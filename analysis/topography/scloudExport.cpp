// The outputs of the window's file menu: the JPEG picture of the view beside the diagram,
// the ASCII tables, the impedance study and the shown part of the study in the older layout.
#include "analysis/render/RenderSettings.h"
#include "analysis/studyfile/DataExporter.h"
#include "analysis/studyfile/LegacyStudyWriter.h"
#include "analysis/studyfile/StudyModel.h"
#include "analysis/topography/scloud.h"

namespace {

CDataExporter Exporter(scloud* window)
{
    CDataExporter exporter;
    exporter.m_parent = window;
    exporter.m_operationNumber = g_operationNumber;
    exporter.m_redrawForPicture = [window] { window->RedrawForPicture(); };
    return exporter;
}

// The writer is told the shown page's scroll position, widths and span for the screen range.
CLegacyStudyWriter LegacyWriter(scloud* window)
{
    CLegacyStudyWriter writer;
    writer.m_parent = window;
    writer.m_viewTop = g_landmarkViewTop;
    writer.m_viewBottom = g_landmarkViewBottom;
    const bool wave = window->m_wavePage;
    writer.m_scrollPosition = wave ? window->m_waveScrollPos : window->m_scrollPos;
    writer.m_drawWidth = wave ? window->m_wavePlotWidth : window->m_plotWidth;
    writer.m_plotWidth = writer.m_drawWidth;
    writer.m_spanSamples = wave ? window->m_waveWindowLength : window->m_windowLength;
    return writer;
}

}  // namespace

void scloud::OnExportJpg() { Exporter(this).OnExportJpg(); }

void scloud::OnExportAsciiText() { Exporter(this).OnExportAsciiText(); }

void scloud::OnSaveAsBinary() { LegacyWriter(this).OnSaveAsBinary(); }

void scloud::OnExportScreenData() { LegacyWriter(this).OnExportScreenData(); }
