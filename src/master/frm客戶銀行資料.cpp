#include "master/frm客戶銀行資料.h"
#include "common/SheetGrid.h"
#include "master/Customers.h"
#include "db/Database.h"
#include <QPushButton>

frm客戶銀行資料::frm客戶銀行資料(QWidget* owner)
    : DetailSheetWindow(QStringLiteral("frm客戶銀行資料"), QStringLiteral("銀行資料"), owner, QStringLiteral("cmd刪除"),
                        QStringLiteral("cmd輔助"))
{
    setColumns({QStringLiteral("銀行名稱"), QStringLiteral("帳號"), QStringLiteral("往來狀況")}, {21, 20, 30});
    setTopTwips(3000);
    // An over-long entry is cut and counts as entered.
    sheet()->setColMaxBytes(1, 20, QStringLiteral("個字"));
    sheet()->setColMaxBytes(2, 20, QStringLiteral("個字"));
    sheet()->setColMaxBytes(3, 100, QStringLiteral("個字"));
    // There is no bank lookup: the button only leads back to the sheet.
    connect(sheet(), &SheetGrid::sheetSelChange, lookupButton(), [this](int, int) { lookupButton()->setEnabled(false); });
    connect(lookupButton(), &QPushButton::clicked, this, [this] { sheet()->setFocus(Qt::OtherFocusReason); });
}

namespace {

QString accountKey(const QString& bank, const QString& account) { return bank.trimmed() + QChar(u'\n') + account.trimmed(); }

} // namespace

void frm客戶銀行資料::LoadLines()
{
    loadWith([this](db::Connection& c, const QString& code) {
        const db::Rows rows = ReadCustomerBanks(c, code);
        m_shown.clear();
        for (const db::Row& r : rows) m_shown.insert(accountKey(r.text(0), r.text(1)));
        return rows;
    });
}

bool frm客戶銀行資料::SaveLines()
{
    bool kept = false;
    const bool saved = saveWith([&](db::Connection& c, const QString& code, const SheetLines& lines) {
        db::Transaction tx(c);
        SheetLines all = lines;
        QSet<QString> written;
        for (const std::vector<QString>& line : lines) written.insert(accountKey(line.size() > 0 ? line[0] : QString(), line.size() > 1 ? line[1] : QString()));
        for (const db::Row& r : ReadCustomerBanks(c, code)) {
            const QString key = accountKey(r.text(0), r.text(1));
            if (m_shown.contains(key) || written.contains(key)) continue;
            all.push_back({r.text(0), r.text(1), r.text(2)});
            written.insert(key);
            kept = true;
        }
        SaveCustomerBanks(c, code, all);
        tx.commit();
    });
    if (!saved) return false;
    setOwnerMark(QStringLiteral("lne銀行"), LineCount() >= 1 || kept);
    return true;
}
