#pragma once
// Answers of the main windows' menu items whose work is done in a panel of the window.

// The examination menu: an examination starts from the navigation panel.
inline constexpr char kExamMenuHint[] =
    "请在左侧“系统操作导航”中选择检查项目和测压导管，再点击“开始测压检查”。";
