#pragma once
// 邊界設定: the top and left offsets (twips) by which a whole print moves on its pre-printed form,
// kept as one row of a table of its own. Shows the stored values (the defaults in place of missing
// ones); 確定 stores both and closes (also after a failed write, reported under "儲存資料錯誤"; a text
// the store refuses keeps it open), 取消 closes. The boxes take digits and "-" only.
//
//   class frm送貨單_邊界設定 : public OffsetsDialog {
//   public:
//       explicit frm送貨單_邊界設定(QWidget* parent = nullptr)
//           : OffsetsDialog(QStringLiteral("frm送貨單_邊界設定"), {ReadStored, Write, 300, 200}, parent) {}
//   };
#include "db/Database.h"
#include <QDialog>
#include <functional>

class QLineEdit;

struct OffsetsStore {
    // The stored texts, "" for a missing row or value. Throws db::Error.
    std::function<void(db::Connection&, QString& top, QString& left)> read;
    // Replaces the row; RuleViolation for a text it refuses. Throws db::Error.
    std::function<void(db::Connection&, const QString& top, const QString& left)> write;
    int defaultTop = 0, defaultLeft = 0;
};

class OffsetsDialog : public QDialog {
public:
    OffsetsDialog(const QString& name, OffsetsStore store, QWidget* parent = nullptr);
    void 取得資料();
    // True when stored.
    bool 儲存資料();

private:
    OffsetsStore m_store;
    QLineEdit *m_top = nullptr, *m_left = nullptr;
    bool m_failed = false;   // the last save failed in the database
};
