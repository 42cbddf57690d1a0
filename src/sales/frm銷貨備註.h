#pragma once
// The five remark lines of the sales document shown, caption "備註". Opened on OpenRequest{key = the
// document's 銷貨單號 (empty while it is not saved), host = the sales window}: it shows the stored
// remarks; 確定 stores them on the stored document at once (one transaction, no edit-log entry) and
// writes them, trimmed, into the host's txt備註1..5. 預設值 opens the defaults window.
#include "common/FormRegistry.h"
#include "sales/SalesDialogUi.h"
#include <QStringList>

class frm銷貨備註 : public SalesDialog, public OpensOnRecord {
public:
    explicit frm銷貨備註(QWidget* parent = nullptr);

    // The five lines confirmed, trimmed; empty until 確定 succeeded.
    const QStringList& remarks() const { return m_remarks; }

    void ShowDocumentRemarks();
    // 0 done, 9 failed (reported).
    int SaveDocumentRemarks();

protected:
    void firstActivation() override { ShowDocumentRemarks(); }

private:
    QLineEdit* m_lines[5] = {};
    QStringList m_remarks;
};

// The default remarks of new sales documents, caption "備註預設值".
class frm銷貨備註_預設值 : public SalesDialog {
public:
    explicit frm銷貨備註_預設值(QWidget* parent = nullptr);

    void ShowRemarkDefaults();
    // True when saved; a failure is reported.
    bool SaveRemarkDefaults();

protected:
    void firstActivation() override { ShowRemarkDefaults(); }

private:
    QLineEdit* m_lines[5] = {};
};
