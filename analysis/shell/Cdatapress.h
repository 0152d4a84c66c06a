#pragma once
// The panel of the number of listed studies of the selected patient ("当前患者检查记录数：").
#include "analysis/shell/CountPanel.h"

class Cdatapress : public CCountPanel {
public:
    explicit Cdatapress(CWnd* parent = nullptr);
};
