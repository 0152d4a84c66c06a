#pragma once
// A test on the study model under the UI test script: the start values come back and the
// study arrays are released after each test, and no script failure may be left.
#include <gtest/gtest.h>

#include "analysis/studyfile/StudyModel.h"
#include "analysis/studyfile/tests/StartValuesGuard.h"
#include "platform/ui/UiScript.h"

class ScriptedStudyTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiScript::Begin();
        UiScript::SetFailureHandler([](const CString&) {});
    }
    void TearDown() override {
        EXPECT_TRUE(UiScript::Failures().empty());
        UiScript::End();
        ReleaseStudyArrays();
    }

    StartValuesGuard m_startValues;
};
