// The five ledger print dialogs: what each rebuilds, counts and prints.
#include "accounting/LedgerFormat.h"
#include "accounting/frm總分類帳.h"
#include "accounting/frm試算表.h"
#include "accounting/frm普通日記帳.h"
#include "accounting/frm現金帳.h"
#include "accounting/frm明細分類帳.h"
#include "accounting/frm明細分類帳轉Excel.h"
#include "accounting/rpt明細分類帳.h"
#include "accounting/rpt總分類帳.h"
#include "accounting/rpt試算表.h"
#include "accounting/rpt普通日記帳.h"
#include "common/ModalChild.h"
#include "common/FormInput.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

// ---- 總分類帳 ----

frm總分類帳::frm總分類帳() : LedgerPrintDialog(QStringLiteral("frm總分類帳"), QStringLiteral("總分類帳"), true) {}
// The general ledger and the trial balance fill a work table for the chosen range; the other three
// dialogs define no such step here.
void frm總分類帳::RebuildWorkTable(db::Connection& c, const LedgerRange& r) { BuildGeneralLedgerTable(c, r); }
LedgerStatement frm總分類帳::Selection(const LedgerRange& r) const { return GeneralLedgerStatement(r); }
std::unique_ptr<report::Layout> frm總分類帳::CreateLayout(const PrintRequest& request) { return std::make_unique<rpt總分類帳>(request); }

// ---- 試算表 ----

frm試算表::frm試算表() : LedgerPrintDialog(QStringLiteral("frm試算表"), QStringLiteral("試算表"), true) {}
void frm試算表::RebuildWorkTable(db::Connection& c, const LedgerRange& r) { BuildTrialBalanceTable(c, r); }
LedgerStatement frm試算表::Selection(const LedgerRange& r) const { return TrialBalanceStatement(r); }
std::unique_ptr<report::Layout> frm試算表::CreateLayout(const PrintRequest& request) { return std::make_unique<rpt試算表>(request); }

// ---- 普通日記帳 ----

frm普通日記帳::frm普通日記帳() : LedgerPrintDialog(QStringLiteral("frm普通日記帳"), QStringLiteral("普通日記帳"), false) {}
LedgerStatement frm普通日記帳::Selection(const LedgerRange& r) const { return JournalStatement(r); }
std::unique_ptr<report::Layout> frm普通日記帳::CreateLayout(const PrintRequest& request) { return std::make_unique<rpt普通日記帳>(request); }

// ---- 現金帳 ----

frm現金帳::frm現金帳() : LedgerPrintDialog(QStringLiteral("frm現金帳"), QStringLiteral("現金帳"), false) {}

// The account range starts and ends at the cash account, so only the two dates come from the user.
LedgerRange frm現金帳::PrintRange() const
{
    return MakeLedgerRange(dateBox(0)->text(), dateBox(1)->text(), kCashAccount, kCashAccount);
}

// The cash book is the subsidiary ledger's own statement, narrowed to one account by PrintRange; a
// change to SubsidiaryLedgerStatement reaches both dialogs.
LedgerStatement frm現金帳::Selection(const LedgerRange& r) const { return SubsidiaryLedgerStatement(r, db::conn().engine()); }
std::unique_ptr<report::Layout> frm現金帳::CreateLayout(const PrintRequest& request) { return std::make_unique<rpt明細分類帳_現金>(request); }

// ---- 明細分類帳 ----

frm明細分類帳::frm明細分類帳() : LedgerPrintDialog(QStringLiteral("frm明細分類帳"), QStringLiteral("明細分類帳"), true)
{
    auto* box = new QGroupBox(QStringLiteral("選擇報表"), this);
    box->setObjectName(QStringLiteral("pic選擇報表"));
    auto* line = new QHBoxLayout(box);
    for (int i = 0; i < 2; ++i) {
        m_option[i] = new QRadioButton(i == 0 ? QStringLiteral("表1") : QStringLiteral("表2"), box);
        m_option[i]->setObjectName(QStringLiteral("sopt選擇報表(%1)").arg(i));
        line->addWidget(m_option[i]);
        // `i` is captured by value because the loop variable is gone by the time a button is
        // clicked.
        QObject::connect(m_option[i], &QRadioButton::clicked, this, [this, i] { ChooseLayout(i); });
    }
    line->addStretch(1);
    extraArea()->addWidget(box);
    m_option[0]->setChecked(true);
    // setChecked does not emit clicked, so the colours for the initial choice have to be set by
    // this direct call.
    ChooseLayout(0);
    QPushButton* excel = addButton("ssc轉Excel檔", QStringLiteral("轉Excel檔"));
    // The non-empty target text is what makes Output open the export window instead of printing.
    QObject::connect(excel, &QPushButton::clicked, this, [this] { Print(true, QStringLiteral("轉Excel")); });
    resize(560, 340);
}

// Serves both the click handler and the constructor. With i = 1 the second button is checked and
// turns blue, and the first turns grey.
void frm明細分類帳::ChooseLayout(int i)
{
    m_option[i]->setChecked(true);
    for (int k = 0; k < 2; ++k) SetForeColor(m_option[k], k == i ? QColor(0, 0, 255) : QColor(128, 128, 128));
}

LedgerStatement frm明細分類帳::Selection(const LedgerRange& r) const { return SubsidiaryLedgerStatement(r, db::conn().engine()); }

std::unique_ptr<report::Layout> frm明細分類帳::CreateLayout(const PrintRequest& request)
{
    // The radio button is read when the layout is created, so the choice at that moment decides;
    // anything but 表1 gives the second layout.
    if (m_option[0]->isChecked()) return std::make_unique<rpt明細分類帳>(request);
    return std::make_unique<rpt明細分類帳1>(request);
}

// Branches only on whether `target` is empty; its wording does not matter, and `preview` has no
// effect on the export path.
void frm明細分類帳::Output(bool preview, const QString& target, const PrintRequest& request)
{
    if (target.isEmpty()) {
        LedgerPrintDialog::Output(preview, target, request);
        return;
    }
    // The export window gets its range from the print request, not from the dialog's boxes, so it
    // covers what the request was made for.
    ModalChild w(new frm明細分類帳轉Excel(LedgerRangeOf(request), this));
    w.exec();
}
