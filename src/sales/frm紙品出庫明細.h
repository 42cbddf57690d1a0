#pragma once
// The warehouse split of a sales line's stock-out, caption "紙品扣庫存": from which warehouses, on
// which dates and in which quantities the line's stock item leaves stock (in reams, or in sheets for
// a line counted in sheets). The sales window opens it
// on the line (紙品代號1, 銷貨序, 單位, 令數, and the document's 銷貨單號, 單別, 倉別, 銷貨日期); it shows
// the split the line already holds (key 扣庫存) or else the stored deduction rows. A click on an
// empty 出庫日期 (or 新增(F9)) proposes the quantity still to split. "儲 存" hands the split back
// as 扣庫存, a list of {倉別, 日期, 令, 張, 數量, 時間}, refused unless it adds up to the line's 令數;
// no rows hand back an empty list (the line stands in the document's warehouse). Nothing is stored
// here: the sales save posts the split.
#include "common/LineDialog.h"
#include "common/core/Text.h"

class FirstActivation;
class QPushButton;
class SheetGrid;

class frm紙品出庫明細 : public LineDialog {
public:
    explicit frm紙品出庫明細(QWidget* parent = nullptr);
    void setLine(const QVariantMap& values) override;
    // 扣庫存 as saved, or as given when the dialog was left.
    QVariantMap line() const override;

    // Proposes the rest of the line's quantity on the active row (an empty 出庫日期 below a filled row).
    void FillNewRow();

protected:
    bool event(QEvent* e) override;

private:
    void load();
    void save();
    void endEdit(int row, int col, QString& text, bool& cancel);
    void updateQuantities();
    void updateButtons();
    double rowsTotal() const;
    // A row's quantity: 令 + 張 / 500, or its sheets for a line counted in sheets.
    double countOf(double reams, double sheets) const;

    SheetGrid* fml明細 = nullptr;
    QPushButton* scmd輔助 = nullptr;
    QPushButton* scmd刪除 = nullptr;
    QVariantMap m_given, m_line;
    RecordArray m_warehouses;
    double m_target = 0;
    FirstActivation* m_activation = nullptr;
    bool m_placed = false;
    bool m_updating = false;
    bool m_bySheets = false;
};
