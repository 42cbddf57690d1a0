#pragma once
// What a vendor has been charged for a product (單價輔助視窗): its priced purchase lines, newest
// first. request.key: the product; request.mode: the vendor; request.arg: the product's name on the
// caller's line. Nothing is chosen or written.
#include "common/FormRegistry.h"
#include <QDialog>

class QLabel;
class ResultGrid;

class frm單價輔助視窗_進貨 : public QDialog {
public:
    explicit frm單價輔助視窗_進貨(const OpenRequest& request = {}, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    OpenRequest m_request;
    QLabel* m_product = nullptr;
    ResultGrid* m_grid = nullptr;
    bool m_firstActivation = true;
};
