#pragma once
// The bulk collection question of the collection window's Toolbar2 key 整批: accepted only when
// 確定 is pressed with chk整批 ticked, so that every unmarked cheque line gets marked.
#include <QDialog>

class frm整批代收 : public QDialog {
public:
    explicit frm整批代收(QWidget* parent = nullptr);
};
