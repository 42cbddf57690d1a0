#pragma once
// The one-row company master record 公司基本資料 (first row when there are several).
#include "db/Database.h"
#include <QByteArray>
#include <QString>
#include <optional>

struct CompanyRecord {
    QString 公司名稱, 請款名稱, 公司地址, 電話, 傳真, 統一編號, 啟用日期, 系統設定;
    // The logo: the picture file's bytes exactly; empty = no logo (stored as null).
    QByteArray image;
};

// The first row; nullopt when the table is empty. A null or empty IMAGE gives an empty image.
std::optional<CompanyRecord> ReadCompany(db::Connection& c);

// Writes the fields (trimmed) and the logo in one transaction, adding the row when there is none.
// Of several rows every one takes them: the server keeps no stable first row (an updated row goes
// after the others), so whichever row a reader takes holds what was saved. 稅籍號碼, 結轉成本 and
// 選項 are left as they are.
void WriteCompany(db::Connection& c, const CompanyRecord& r);

// The data repair's fix-up steps, and the marker 選項 of the first row after step k: k characters
// "2". A new company row carries the full marker.
inline constexpr int kFixupStepCount = 21;
QString FixupMarker(int steps);

// The logo work file beside the program: the bytes of the logo last read or chosen.
QString LogoWorkFile();
