/*
 * Sets up the bank record page on the table 銀行資料 and leaves loading, saving and browsing to
 * RecordForm. The constructor adds the fields, names the key, and declares the search options and
 * list columns. Printing goes through the two overrides: one adjusts the range boxes, the other
 * builds the roster for the request.
 */
#include "master/frm銀行基本資料.h"
#include "common/ReportDialog.h"
#include "master/Banks.h"
#include "master/rpt銀行名冊資料表.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm銀行基本資料::frm銀行基本資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm銀行基本資料"));
    setWindowTitle(QStringLiteral("銀行基本資料"));

    QFormLayout* form = addFieldForm();
    addTextField(form, QStringLiteral("銀行代號:"), QStringLiteral("銀行代號"));
    addTextField(form, QStringLiteral("銀行名稱:"), QStringLiteral("銀行名稱"));
    addTextField(form, QStringLiteral("戶　　名:"), QStringLiteral("戶名"));
    addTextField(form, QStringLiteral("帳　　號:"), QStringLiteral("帳號"));
    addTextField(form, QStringLiteral("聯絡電話:"), QStringLiteral("聯絡電話"));
    addTextField(form, QStringLiteral("傳真號碼:"), QStringLiteral("傳真號碼"));
    addTextField(form, QStringLiteral("通訊地址:"), QStringLiteral("通訊地址"));
    // The account row stays hidden: it carries the stored account code through an edit.
    auto* accountRow = new QWidget(recordPage());
    accountRow->setObjectName(QStringLiteral("row會計科目"));
    auto* row = new QHBoxLayout(accountRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("會計科目:"), accountRow));
    auto* account = new QLineEdit(accountRow);
    // Give this box another object name only with care: the row is never seen, so a stored code
    // that no longer reached it would not be noticed on the page.
    account->setObjectName(QStringLiteral("txt會計科目代號"));
    row->addWidget(account);
    auto* accountButton = new QPushButton(accountRow);
    accountButton->setObjectName(QStringLiteral("scmd會計科目"));
    row->addWidget(accountButton);
    auto* accountName = new QLabel(accountRow);
    accountName->setObjectName(QStringLiteral("lbl會計科目"));
    row->addWidget(accountName);
    // Hiding the row hides its children with it, yet they still exist and keep their text.
    accountRow->hide();

    setTable(QStringLiteral("銀行資料"));
    setKeyName(QStringLiteral("銀行代號"));
    setKeyProposal(ProposeBankCode);
    // A new bank stays on the page for editing.
    setNewRecordStays(true);
    addQueryOption(QStringLiteral("銀行代號"), "銀行代號", 4);
    addQueryOption(QStringLiteral("銀行名稱"), "銀行名稱", 20);
    addQueryOption(QStringLiteral("戶　　名"), "戶名", 20);
    addQueryOption(QStringLiteral("通訊地址"), "通訊地址", 50);
    // The widths match the columns by position: the sixth, 傳真號碼, has width 0, so it is in the list
    // but takes no room.
    setQueryColumns({QStringLiteral("銀行代號"), QStringLiteral("銀行名稱"), QStringLiteral("戶名"), QStringLiteral("帳號"),
                     QStringLiteral("聯絡電話"), QStringLiteral("傳真號碼")},
                    {1200, 2500, 2200, 2000, 2000, 0});
    setPrintRangeLength(5);
}

// The range boxes keep lower-case letters as typed.
void frm銀行基本資料::BuildPrintPageControls() { reportDialog()->setRangeUpperCase(false); }

std::unique_ptr<report::Layout> frm銀行基本資料::CreateReport(const PrintRequest& request) { return std::make_unique<rpt銀行名冊資料表>(request); }
