#pragma once
// What the payment prints read: the payments of a print request, this workstation's check-list
// rows and the company's heading.
//
// The request: rptOption1 1 selects by date (rptDateFrom..rptDateTo), otherwise by number
// (rptFrom..rptTo), both ends included, an empty last end open; rptFilter3 the vendor (code or
// short name contains it) and rptFilter4 the bank (入帳銀行 contains it), both applied only when
// `filtered`.
#include "common/ReportDialog.h"
#include "db/Database.h"
#include "report/PrintRequest.h"
#include <QImage>

// Rows of 付款銷帳明細表, in number order.
PrintStatement PaymentSelection(const PrintRequest& request, bool filtered);

// Refills this workstation's rows of 付款銷帳明細_P in one transaction: for each payment of the
// selection (with the filters) its lines in 序 order numbered 1, 2, …, then empty rows up to the
// next multiple of 25 (25 for a payment without lines), so that each payment starts a page.
void FillPaymentCheckList(db::Connection& c, const PrintRequest& request);
// This workstation's check-list rows (付款銷帳核對單), each payment's rows together in 序 order.
db::Rows PaymentCheckListRows(db::Connection& c);

struct CompanyHeading {
    QString name, phone, fax;
    QImage logo;   // null without a picture or when its bytes are no picture
};
CompanyHeading ReadCompanyHeading(db::Connection& c);
