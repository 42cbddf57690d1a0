/*
 * Reads and writes the company master record through one shared column list, whose order ties the
 * SQL to the record's fields. Reading takes values by position, and writing binds them in the same
 * order with the logo after them.
 */
#include "admin/Company.h"
#include "db/Settings.h"
#include <QDir>

namespace {
// Changing this order means changing the indexes in ReadCompany and the parameter list in
// WriteCompany as well; IMAGE follows at index 8.
const QStringList& textColumns()
{
    static const QStringList cols{QStringLiteral("公司名稱"), QStringLiteral("請款名稱"), QStringLiteral("公司地址"),
                                  QStringLiteral("電話"),     QStringLiteral("傳真"),     QStringLiteral("統一編號"),
                                  QStringLiteral("啟用日期"), QStringLiteral("系統設定")};
    return cols;
}
} // namespace

std::optional<CompanyRecord> ReadCompany(db::Connection& c)
{
    const db::Rows rows = c.query(QStringLiteral("SELECT %1, IMAGE FROM 公司基本資料 LIMIT 1")
                                      .arg(textColumns().join(QStringLiteral(", "))));
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows[0];
    CompanyRecord rec;
    rec.公司名稱 = r.text(0);
    rec.請款名稱 = r.text(1);
    rec.公司地址 = r.text(2);
    rec.電話 = r.text(3);
    rec.傳真 = r.text(4);
    rec.統一編號 = r.text(5);
    rec.啟用日期 = r.text(6);
    rec.系統設定 = r.text(7);
    if (!r.isNull(8)) rec.image = r[8].toByteArray();
    return rec;
}

void WriteCompany(db::Connection& c, const CompanyRecord& rec)
{
    db::Params p{rec.公司名稱.trimmed(), rec.請款名稱.trimmed(), rec.公司地址.trimmed(), rec.電話.trimmed(),
                 rec.傳真.trimmed(),     rec.統一編號.trimmed(), rec.啟用日期.trimmed(), rec.系統設定.trimmed()};
    // A null QVariant stores null; a QByteArray binds as a blob.
    p.push_back(rec.image.isEmpty() ? QVariant() : QVariant(rec.image));
    QStringList cols = textColumns();
    cols << QStringLiteral("IMAGE");

    // The check for a row and the write that depends on it share one transaction.
    db::Transaction tx(c);
    if (c.query(QStringLiteral("SELECT 1 FROM 公司基本資料 LIMIT 1")).empty()) {
        // A new company row carries the full fix-up marker: data this program wrote needs none of the steps.
        cols << QStringLiteral("選項");
        // Column and value are appended together, so the insert has ten of each, while the update
        // keeps to nine and leaves 選項 alone.
        p.push_back(FixupMarker(kFixupStepCount));
        c.exec(QStringLiteral("INSERT INTO 公司基本資料 (%1) VALUES (%2)")
                   .arg(cols.join(QStringLiteral(", ")), QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
               p);
    } else {
        QStringList sets;
        for (const QString& col : cols) sets << col + QStringLiteral(" = ?");
        c.exec(QStringLiteral("UPDATE 公司基本資料 SET %1").arg(sets.join(QStringLiteral(", "))), p);
    }
    tx.commit();
}

// One character per step: 3 gives "222".
QString FixupMarker(int steps) { return QString(steps, QLatin1Char('2')); }

// Gives just the path; no file is created or checked here.
QString LogoWorkFile() { return QDir(db::programFolder()).filePath(QStringLiteral("0X2341KLZX.tmp")); }
