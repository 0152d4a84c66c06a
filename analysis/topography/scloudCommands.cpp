// Picture output, local playback and the 3-D anorectal view of the topography window.
#include "analysis/render/RenderSettings.h"
#include "analysis/topography/Anorectal3DView.h"
#include "analysis/topography/CloudWindowState.h"
#include "analysis/topography/scloud.h"
#include "platform/ui/MessageBox.h"

void scloud::RedrawForPicture()
{
    g_savePicture = 1;
    if (m_wavePage) {
        // The page stays: the view beside the diagram is rendered off screen for the picture.
        RenderDiagramCloud(&m_dcDiagCloud);
        g_savePicture = 0;
        return;
    }
    if (!m_diagramShown)
        OnShowHideDiagram();
    else
        RedrawDiagramCloud();
}

void scloud::OnLocalPlayback() { m_localPlayArmed = true; }

void scloud::Open3DAnorectalView()
{
    const viewcolors colors{&m_palette, m_pressureMax, m_pressureMin};
    Anorectal3DView().Open(ViewColor, &colors);
}
