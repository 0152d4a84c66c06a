#pragma once
// A scripted run for each test; unexpected boxes, dialogs and menus are collected in failures.
#include <gtest/gtest.h>

#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxEnsureApplication();
        UiScript::Begin();
        UiScript::SetFailureHandler([this](const CString& what) { failures.push_back(what); });
    }
    void TearDown() override {
        UiScript::End();
        EXPECT_EQ(failures.size(), expectedFailures) << (failures.empty() ? "" : failures.front().GetString());
    }

    std::vector<CString> failures;
    size_t expectedFailures = 0;
};
