// Picture output, local playback and the 3-D anorectal view of the topography window.
#include "analysis/render/RenderSettings.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"

void scloud::RedrawForPicture()
{
    g_savePicture = 1;
    if (!m_diagramShown)
        OnShowHideDiagram();
    else
        RedrawDiagramCloud();
}

void scloud::OnLocalPlayback() { m_localPlayArmed = true; }

void scloud::Open3DAnorectalView() { MessageBox("DLL加载失败,请重试", nullptr, MB_OK); }
