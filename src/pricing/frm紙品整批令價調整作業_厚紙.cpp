#include "pricing/frm紙品整批令價調整作業_厚紙.h"
#include "common/SheetGrid.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"
#include "db/Database.h"
#include <QLabel>

using namespace pricing;

namespace {

// The discount is shown (preset to 100) but the products keep their own. The product window's wide
// layout also carries the ream window's price, weight and size fields, which only withdraw a
// listing; the party windows hold them in either layout without showing them.
ProductBulkAdjustForm::Fields heavyWindowFields(bool wide, const DocumentSettlers* party = nullptr)
{
    ProductBulkAdjustForm::Fields f;
    f.party = party;
    const bool reamFields = wide || party;
    f.basisWeight = reamFields;
    f.size = reamFields;
    if (reamFields) {
        f.priceBox = QStringLiteral("txt折扣前令價");
        f.priceLabel = QStringLiteral("折前令價:");
    }
    f.discount = true;
    f.heavyButton = true;
    return f;
}

} // namespace

frm紙品整批令價調整作業_厚紙::frm紙品整批令價調整作業_厚紙(bool wide, QWidget* parent)
    : frm紙品整批令價調整作業(BulkKind::HeavyPaper, wide,
                              wide ? QStringLiteral("frm紙品整批令價調整作業1_厚紙") : QStringLiteral("frm紙品整批令價調整作業_厚紙"),
                              QStringLiteral("紙品厚紙整批調整"), heavyWindowFields(wide), parent)
{
}

frm紙品整批令價調整作業_厚紙::frm紙品整批令價調整作業_厚紙(bool wide, const DocumentSettlers& party, QWidget* parent)
    : frm紙品整批令價調整作業(BulkKind::HeavyPaper, wide,
                              wide ? QStringLiteral("frm整批令價調整作業1_厚紙") : QStringLiteral("frm整批令價調整作業_厚紙"),
                              QStringLiteral("厚紙整批調整"), heavyWindowFields(wide, &party), parent)
{
}

QString frm紙品整批令價調整作業_厚紙::checkSelection() const
{
    if (lbl紙類->text().trimmed().isEmpty()) return QStringLiteral("「紙類」欄位不可為空白!");
    return {};
}

void frm紙品整批令價調整作業_厚紙::fillListing(const db::Rows& rows)
{
    SheetGrid* g = grid();
    std::vector<HeavyLine> lines;
    for (int r = 1; r <= rows.size(); ++r) {
        showProgress(QStringLiteral("顯示進度:"), r, rows.size());
        const db::Row& row = rows[r - 1];
        for (int c = 0; c < 12; ++c) g->setTextRC(r, c + 1, VariantText(row[c]).trimmed());
        lines.push_back({g->numberRC(r, 4), g->numberRC(r, 5), g->numberRC(r, 6), g->textRC(r, 12),
                         {g->numberRC(r, 9), g->numberRC(r, 10), g->numberRC(r, 11)}});
    }
    const std::vector<HeavyReference> refs = ReadHeavyReferences(db::conn(), lbl紙類->text());
    const int n = int(lines.size());
    // The inner bar moves line by line: the window repaints at each line of each reference row.
    RepriceHeavyLines(refs, lines, [&](int ref, int line) {
        showTwoBarProgress(ref + 1, int(refs.size()), line + 1, n);
        LetEventsRun();
    });
    for (int r = 1; r <= n; ++r) {
        const HeavyLine& l = lines[size_t(r - 1)];
        if (!l.repriced) continue;
        g->setTextRC(r, 9, NumberToText(l.prices.list));
        g->setTextRC(r, 11, NumberToText(l.prices.net));
    }
}
