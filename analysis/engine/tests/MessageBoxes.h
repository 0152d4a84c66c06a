#pragma once
// Message boxes shown by the code under test: each expected box is answered with OK and
// recorded; a box nobody expected fails the test.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/CString.h"
#include "platform/ui/UiScript.h"
#include "platform/ui/WinDefs.h"

class MessageBoxes {
public:
    void Begin()
    {
        UiScript::Begin();
        UiScript::SetFailureHandler([](const CString& what) { ADD_FAILURE() << what.GetString(); });
        m_seen = 0;
    }
    void End() { UiScript::End(); }
    // The next count boxes are expected.
    void Allow(int count)
    {
        for (int i = 0; i < count; ++i)
            UiScript::AnswerMessageBox(IDOK);
    }
    // Texts of the boxes shown since the last call.
    std::vector<CString> Take()
    {
        std::vector<CString> texts;
        const std::vector<ShownMessageBox>& shown = UiScript::MessageBoxes();
        for (; m_seen < shown.size(); ++m_seen)
            texts.push_back(shown[m_seen].text);
        return texts;
    }

private:
    size_t m_seen = 0;
};
