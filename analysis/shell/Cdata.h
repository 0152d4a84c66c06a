#pragma once
// The panel of the number of listed patients ("当前患者记录数：").
#include "analysis/shell/CountPanel.h"

class Cdata : public CCountPanel {
public:
    explicit Cdata(CWnd* parent = nullptr);
};
