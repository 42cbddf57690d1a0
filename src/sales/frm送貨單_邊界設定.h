#pragma once
// 邊界設定 of the pre-printed delivery notes: the top and left offsets (送貨單設定), 300 and 200
// in place of missing ones; an empty box stores its default.
#include "common/OffsetsDialog.h"

class frm送貨單_邊界設定 : public OffsetsDialog {
public:
    explicit frm送貨單_邊界設定(QWidget* parent = nullptr);
};
