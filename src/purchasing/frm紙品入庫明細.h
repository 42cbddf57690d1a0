#pragma once
// Put-away of a purchase line over warehouses (紙品加庫存): lines of a date, reams, sheets and a
// warehouse; a click in the empty date cell of the next row proposes what is left of the line's
// quantity. setLine: 入庫單號, 單別, 紙品代號, 紙品名稱, 進貨單號, 進貨序, 倉別 and 單位 proposed, 令數 (the
// line's quantity), 日期 (proposed; empty: today). line(): {"儲存": true} after a save.
#include "common/LineDialog.h"
#include "purchasing/PutAway.h"

class QPushButton;
class SheetGrid;

class frm紙品入庫明細 : public LineDialog {
public:
    explicit frm紙品入庫明細(QWidget* parent = nullptr);

    void setLine(const QVariantMap& values) override;
    QVariantMap line() const override { return m_saved ? QVariantMap{{QStringLiteral("儲存"), true}} : QVariantMap{}; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void propose(int row, int col);
    void endEdit(int row, int col, QString& text, bool& cancel);
    void recalculate();
    void save_();

    SheetGrid* m_grid = nullptr;
    QPushButton* m_save = nullptr;
    PutAwayKey m_key;
    QString m_warehouse, m_unit, m_date;
    double m_total = 0;
    bool m_saved = false;
    bool m_placed = false;
};
