#pragma once
// The five remarks of a purchase document (備註): read from the stored document, and on 確 定
// written into it at once (when it is stored) and into the remark boxes of the window that opened
// it (its host), whose own save keeps them. A document not stored yet gets them from the host only.
#include "common/FormRegistry.h"
#include <QDialog>

class QLineEdit;

class frm進貨備註 : public QDialog {
public:
    // request.key: the purchase number; request.host: the purchase window (txt備註1 .. txt備註5).
    explicit frm進貨備註(const OpenRequest& request = {}, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void confirm();

    OpenRequest m_request;
    QLineEdit* m_remarks[5] = {};
    bool m_firstActivation = true;
};
