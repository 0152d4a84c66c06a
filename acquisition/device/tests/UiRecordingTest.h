#pragma once
// A recording test whose boxes and dialogs go through the window layer's scripting service,
// with the timers of the dialogs on the virtual clock.
#include "acquisition/device/tests/RecordingTestSupport.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/tests/UiTestFixture.h"

class UiRecordingTest : public RecordingTest {
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        AfxEnsureApplication();
        UiScript::Begin();
        UiScript::SetClock(1700000000000LL);
        RouteLowerLayerMessageBoxes();
        CreateDirectory(g_exeDir + "\\iniPara");
        g_valveMode = 2;
    }
    void TearDown() override
    {
        EXPECT_TRUE(UiScript::Failures().empty()) << (UiScript::Failures().empty() ? "" : UiScript::Failures()[0].GetString());
        UiScript::End();
        RecordingTest::TearDown();
    }
    static std::vector<CString> Boxes()
    {
        std::vector<CString> texts;
        for (const ShownMessageBox& box : UiScript::MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};
