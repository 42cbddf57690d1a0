#pragma once
// 邊界設定: the top and left offsets (twips) by which the whole invoice print moves on the
// pre-printed form. Shows the stored values (600 and 200 in place of missing ones); 確定 stores
// both as the table's one row and closes, 取消 closes.
#include "common/OffsetsDialog.h"

class frm發票列印作業_邊界設定 : public OffsetsDialog {
public:
    explicit frm發票列印作業_邊界設定(QWidget* parent = nullptr);
};
