#pragma once
// The feature pictures of analysed events: small topography pictures drawn from the study's
// samples into the engine's image buffer and copied into bitmaps compatible with the
// window. The topography window keeps one set for browsing its events; the report builders
// draw theirs with the same routine.
#include <memory>
#include <vector>

#include "analysis/render/CloudImage.h"
#include "common/markitem.h"
#include "platform/gdi/CBitmap.h"

class CFeaturePictures {
public:
    enum { kSensorRows = 160, kEventPictureWidth = 560 };

    // tmppy: the picture row of each pressure sensor, whole pixels.
    static void SensorRows(int tmppy[kSensorRows]);

    // First sample of a picture of `width` samples that starts 40 samples before the event's
    // window start, held inside the recording.
    static int PictureStart(int windowStart, int width, int sampleCount);

    // The pressure picture of samples [first, first + width): rows between the sensors of
    // tmppy, coloured with the range max/min; wideBand applies the anorectal wide-spacing
    // band. With impedanceScale > 0 the impedance of the study is blended in, each sample
    // divided by that scale. The window's plot rectangle is filled white on dc. The width
    // is held to the engine's image and to the recording, the start to the recording.
    static std::unique_ptr<CBitmap> DrawPicture(CCloudImage& engine, CDC* dc, const int* tmppy, int first,
                                                int width, int max, int min, bool wideBand,
                                                float impedanceScale = 0.0f);

    // The picture of the event of a mark at markSample: `width` samples from 40 before its
    // window start (the mark less 40); none for a mark outside the recording.
    static std::unique_ptr<CBitmap> DrawEventPicture(CCloudImage& engine, CDC* dc, const int* tmppy, int markSample,
                                                     int width, int max, int min, bool wideBand);

    // One picture per analysed event of the study type, in event order (g_pictureStarts for
    // the study types other than "食管测压"). None for no marks; a colonic study says so.
    static std::vector<std::unique_ptr<CBitmap>> DrawFeaturePictures(CCloudImage& engine, CDC* dc,
                                                                     const std::vector<markitem>& marks, int max,
                                                                     int min);

private:
    static void DrawImpedance(CCloudImage& engine, int first, int width, float scale);
};

// Empties the report-picture store: the rows of PImage and the files of `folder`.
void ClearPictureStore(CString folder);
