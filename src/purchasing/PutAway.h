#pragma once
// Put-away of one purchase line over warehouses: the stock log rows (進貨加庫存記錄) of one intake
// document, purchase line and product, each moving its warehouse's stock. The save takes back what
// the stored rows and the line's own row (the one the purchase's save wrote) moved and posts the
// new ones through the same log/posting pair the purchase save uses, so the line counts once and
// stock stays equal to its recount. A put-away saved empty gives the line its own row back once
// nothing else stands for it. A later save of the purchase keeps them while the line keeps its
// stock item and quantity; a line changed or removed takes them back (changed, it gets its own row).
#include "db/Database.h"
#include <QString>
#include <vector>

struct PutAwayKey {
    QString intake;     // 入庫單號
    QString purchase;   // 進貨單號
    int line = 0;       // 進貨序
    QString product;    // 紙品代號
    QString name;       // 紙品名稱
    QString kind;       // 單別: 退貨 takes stock out, anything else brings it in
};

struct PutAwayLine {
    QString date, product, unit;
    double reams = 0, sheets = 0, quantity = 0;
    QString warehouse, time;
};

std::vector<PutAwayLine> ReadPutAway(db::Connection& c, const PutAwayKey& key);
// One transaction. RuleViolation "第 N 筆尚未選擇倉別!" (警告) for the first line without a warehouse.
void SavePutAway(db::Connection& c, const PutAwayKey& key, const std::vector<PutAwayLine>& lines);
