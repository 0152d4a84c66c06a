#pragma once
// The topography engine of the rendering library: CCloudImage and its palette.
#include "analysis/render/CloudImage.h"
#include "analysis/render/RenderSettings.h"
#include "common/CloudPalette.h"
