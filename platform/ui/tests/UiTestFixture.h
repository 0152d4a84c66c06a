#pragma once
// A scripted run for each test; unexpected boxes, dialogs and menus are collected in failures.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/base/CRect.h"
#include "platform/base/CString.h"

#include "platform/ui/CWinApp.h"
#include "platform/ui/UiScript.h"

// Readable values in test messages.
inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << ToUtf8(s) << '"'; }
inline void PrintTo(const CRect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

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
