#include "master/frm銀行基本資料.h"
#include "common/MessageConvention.h"
#include "common/ReportDialog.h"
#include "common/TextProcs.h"
#include "master/Banks.h"
#include "common/core/Numbering.h"
#include "master/rpt銀行名冊資料表.h"
#include <QFormLayout>
#include <QVBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm銀行基本資料::frm銀行基本資料(QWidget* parent) : RecordForm(parent)
{
    setObjectName(QStringLiteral("frm銀行基本資料"));
    setWindowTitle(QStringLiteral("銀行基本資料"));

    struct Field {
        const char* column;
        const char* caption;
        int limit;
    };
    static const Field kFields[] = {
        {"銀行代號", "銀行代號:", 4}, {"銀行名稱", "銀行名稱:", 50}, {"戶名", "戶　　名:", 20},
        {"帳號", "帳　　號:", 20},     {"聯絡電話", "聯絡電話:", 20}, {"傳真號碼", "傳真號碼:", 20},
        {"通訊地址", "通訊地址:", 100},
    };
    auto* fields = new QWidget(recordPage());
    fields->setMaximumWidth(640);
    auto* page = new QVBoxLayout(recordPage());
    page->addWidget(fields);
    page->addStretch();
    auto* form = new QFormLayout(fields);
    QWidget* previous = nullptr;
    for (const Field& f : kFields) {
        auto* box = new QLineEdit(recordPage());
        box->setObjectName(QStringLiteral("txt") + QString::fromUtf8(f.column));
        box->setMaxLength(f.limit);
        form->addRow(QString::fromUtf8(f.caption), box);
        m_boxes[QString::fromUtf8(f.column)] = box;
        if (previous) setTabOrder(previous, box);
        previous = box;
    }
    // The account row stays hidden: it carries the stored account code through an edit.
    auto* accountRow = new QWidget(recordPage());
    accountRow->setObjectName(QStringLiteral("row會計科目"));
    auto* al = new QHBoxLayout(accountRow);
    al->setContentsMargins(0, 0, 0, 0);
    auto* accountCaption = new QLabel(QStringLiteral("會計科目:"), accountRow);
    auto* account = new QLineEdit(accountRow);
    account->setObjectName(QStringLiteral("txt會計科目代號"));
    account->setMaxLength(10);
    auto* accountButton = new QPushButton(accountRow);
    accountButton->setObjectName(QStringLiteral("scmd會計科目"));
    auto* accountName = new QLabel(accountRow);
    accountName->setObjectName(QStringLiteral("lbl會計科目"));
    al->addWidget(accountCaption);
    al->addWidget(account);
    al->addWidget(accountButton);
    al->addWidget(accountName);
    accountRow->hide();
    m_boxes[QStringLiteral("會計科目代號")] = account;

    setKeyBox(m_boxes[QStringLiteral("銀行代號")], QStringLiteral("銀行資料"), QStringLiteral("銀行代號"));
    setKeyName(QStringLiteral("銀行代號"));
    setKeyChangeQuestion(QStringLiteral("確定修改銀行代號?"));
    addQueryOption(QStringLiteral("銀行代號"), QStringLiteral("銀行代號:"), 4);
    addQueryOption(QStringLiteral("銀行名稱"), QStringLiteral("銀行名稱:"), 20);
    addQueryOption(QStringLiteral("戶　　名"), QStringLiteral("戶　　名:"), 20);
    addQueryOption(QStringLiteral("通訊地址"), QStringLiteral("通訊地址:"), 50);
    setPrintRangeLength(5);
    reportDialog()->setRangeUpperCase(false);
}

int frm銀行基本資料::ShowRecord(const QString& key)
{
    try {
        BusyPointer busy;
        BeginShowRecord();
        const std::optional<BankRecord> r = ReadBank(db::conn(), key);
        if (!r) return 9;
        for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) it.value()->setText(r->value(it.key()));
    } catch (const std::exception&) {
        return 9;
    }
    EndShowRecord(m_boxes[QStringLiteral("銀行名稱")]);
    return 0;
}

int frm銀行基本資料::TakeHighestKey()
{
    try {
        BusyPointer busy;
        bool found = false;
        const QString key = HighestKey(db::conn(), QStringLiteral("銀行資料"), QStringLiteral("銀行代號"), &found);
        if (!found) return 1;
        CurrentKey = key;
        return 0;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得所有銀行代號錯誤"), e, this);
        return 9;
    }
}

QString frm銀行基本資料::NextBankCode()
{
    try {
        BusyPointer busy;
        return ProposeBankCode(db::conn());
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("取得代號流水號錯誤"), e, this);
        return {};
    }
}

void frm銀行基本資料::AddDefaults()
{
    QLineEdit* key = keyBox();
    key->setText(NextBankCode());
    setEnabled(true);
    key->setFocus(Qt::OtherFocusReason);
    key->selectAll();
}

void frm銀行基本資料::SaveRecord()
{
    const QString code = m_boxes[QStringLiteral("銀行代號")]->text().trimmed();
    if (code.isEmpty() || m_boxes[QStringLiteral("銀行名稱")]->text().trimmed().isEmpty()) {
        msg::error(QStringLiteral("「銀行代號」、「銀行名稱」欄位不可為空白!"), msg::kError, this);
        return;
    }
    if (!ConfirmUpdate()) return;
    try {
        BusyPointer busy;
        BankRecord r;
        for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) r[it.key()] = it.value()->text();
        WriteBank(db::conn(), r, CurrentMode == kEdit ? CurrentKey : QString());
    } catch (const std::exception& e) {
        ReportSaveError(e, QStringLiteral("銀行代號重複!"));
        return;
    }
    ReportSaved();
    // A new bank stays on the page for editing.
    if (CurrentMode == kAdd || CodeEditConfirmed) {
        TakeHighestKey();
        OpenRecordForEdit(code);
    }
}

void frm銀行基本資料::DeleteRecord(const QString& key)
{
    if (!ConfirmDelete()) return;
    try {
        BusyPointer busy;
        RemoveBank(db::conn(), key);
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("刪除錯誤"), e, this);
        return;
    }
    ReportDeleted();
    EnterEditMode();
}

void frm銀行基本資料::BuildQuerySql()
{
    static const char* const columns[] = {"銀行代號", "銀行名稱", "戶名", "通訊地址"};
    SetContainsQuery(
        QStringLiteral("SELECT 銀行代號, 銀行名稱, 戶名, 帳號, 聯絡電話, 傳真號碼, 銀行代號 AS \"H銀行代號\" FROM 銀行資料"),
        QString::fromUtf8(columns[qBound(0, queryOption(), 3)]), queryCondition(), QStringLiteral("銀行代號"),
        {1200, 2500, 2200, 2000, 2000, 0, 0});
}

std::unique_ptr<report::Layout> frm銀行基本資料::CreateReport()
{
    return std::make_unique<rpt銀行名冊資料表>();
}
