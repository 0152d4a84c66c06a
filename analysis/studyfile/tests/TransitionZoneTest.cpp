// The transition zone of a study, and the one a study without it gets: halfway between the UES
// lower and the LES upper edge where the edges stand in order on the depth axis, else between
// the default edges of the sphincters that do not.
#include <gtest/gtest.h>

#include "analysis/studyfile/DisplayAxis.h"
#include "analysis/studyfile/StudyModel.h"

namespace {

const int kChannels = 24;

// The depth axis of 24 channels 1 cm apart, from 60 cm (the deepest) up to 37 cm.
void Axis()
{
    for (int i = 0; i < kChannels; ++i)
        g_displayDepths[i] = 60.0f - (float)i;
}

void Edges(float ues1, float ues2, float les1, float les2)
{
    g_uesUpperEdge = ues1, g_uesLowerEdge = ues2, g_lesUpperEdge = les1, g_lesLowerEdge = les2;
}

TEST(TransitionZone, AStudyWithoutOneGetsTheDepthBetweenItsSphincters)
{
    Axis();
    // Fractions of the 23 cm axis from its deep end: UES 0.96 and 0.86, LES 0.26 and 0.16.
    const float uesDefault = 60.0f - 0.86f * 23, lesDefault = 60.0f - 0.26f * 23;
    const struct {
        float ues1, ues2, les1, les2, tz;
    } cases[] = {
        {38.5f, 41.5f, 55.5f, 58.5f, 48.5f},                   // edges in order
        {0, 0, 0, 0, (uesDefault + lesDefault) / 2},           // a study without edges
        {38.5f, 41.5f, 0, 0, (41.5f + lesDefault) / 2},        // its own UES with the default LES
        {38.5f, 41.5f, 58.5f, 55.5f, (41.5f + lesDefault) / 2},  // a LES upside down
        {36.0f, 41.5f, 55.5f, 58.5f, (uesDefault + lesDefault) / 2},  // an edge above the axis
        {38.5f, 41.5f, 55.5f, 61.0f, (41.5f + lesDefault) / 2},       // and one below it
    };
    for (const auto& c : cases) {
        Edges(c.ues1, c.ues2, c.les1, c.les2);
        g_tzPosition = 0;
        EXPECT_FALSE(StudyHasTz(kChannels));
        EXPECT_FLOAT_EQ(LackingTzDepth(kChannels), c.tz) << c.ues1 << " " << c.les1 << " " << c.les2;
        EXPECT_FLOAT_EQ(StudyTzDepth(kChannels), c.tz);
    }
}

TEST(TransitionZone, ADepthOnTheAxisIsTheStudysOwn)
{
    Axis();
    Edges(38.5f, 41.5f, 55.5f, 58.5f);
    for (float tz : {37.0f, 45.2f, 60.0f}) {
        g_tzPosition = tz;
        EXPECT_TRUE(StudyHasTz(kChannels)) << tz;
        EXPECT_FLOAT_EQ(StudyTzDepth(kChannels), tz);
    }
    for (float tz : {0.0f, 36.9f, 60.1f, -45.0f}) {
        g_tzPosition = tz;
        EXPECT_FALSE(StudyHasTz(kChannels)) << tz;
        EXPECT_FLOAT_EQ(StudyTzDepth(kChannels), 48.5f) << tz;
    }
    g_tzPosition = 0;
}

}  // namespace
