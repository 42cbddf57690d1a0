#pragma once
// Voucher printing: the rows of this workstation's voucher print in 傳票報表, one row per printed
// line, every voucher padded with blank rows to whole pages, read back in print order.
//
// A transfer voucher prints its debit sides (序 k), then its credit sides (序 1000 + k), then the
// blank rows (序 2000 + k); one of more than 1000 rows numbers them past its own count of rows
// (PrintSideStarts). A cash payment prints its lines on the debit side and cash 1101 with the
// voucher's 合計 on the credit side after them; a cash receipt prints cash 1101 with 合計 on the
// debit side first and its lines on the credit side.
#include "db/Database.h"
#include <QString>

enum class VoucherPrintKind { Transfer, CashPayment, CashReceipt };

// Where a voucher print whose rows are counted k = 1, 2, ... (debit rows 序 k) starts the numbers
// of its credit rows and of its blank rows: at `credits` and `blanks`, or, for a voucher of more
// than `credits` rows (a row for each 借方代號 and each 貸方代號 of its `lines`), at its count of
// rows and as far past that as `blanks` is past `credits`, so that each side keeps its order and no
// two rows share a 序.
struct PrintSideStarts {
    int credits, blanks;
};
PrintSideStarts PrintSideStartsOf(const db::Rows& lines, int credits, int blanks);

// The vouchers of the print range (a print request's rptFrom / rptTo: "-8" the one in `to`, "-9" all,
// else from..to in number order), written into 傳票報表 in one transaction that first removes this
// workstation's rows of the last print; then the rows read back through the saved query of the
// kind (傳票查詢_轉帳, 傳票查詢, 傳票查詢_收入) in voucher and 序 order. Columns by position: 0 company,
// 4 voucher number, 5 date, 6 account, 7 name, 8 summary, 9 debit, 10 credit, 11 and 12 the voucher's
// debit and credit totals. Throws db::Error.
db::Rows FillVoucherPrint(db::Connection& c, VoucherPrintKind kind, const QString& from, const QString& to,
                          int linesPerPage);

// The rows of a cash voucher listing (現金支出表 / 現金收入表) for the print range, by voucher number
// or by date: 傳票單號, 異動日期, 序, 會計科目, 科目名稱, 說明, 金額.
struct CashListingQuery {
    QString sql;
    db::Params params;
};
CashListingQuery CashListing(bool receipts, bool byDate, const QString& from, const QString& to);
