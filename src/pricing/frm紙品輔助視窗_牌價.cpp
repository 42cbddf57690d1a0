#include "pricing/frm紙品輔助視窗_牌價.h"
#include "common/ResultGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "pricing/PriceLists.h"
#include "pricing/PricingUi.h"
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace pricing;

frm紙品輔助視窗_牌價::frm紙品輔助視窗_牌價(Mode mode, QWidget* parent) : LookupWindow(parent), m_mode(mode)
{
    setObjectName(mode == Mode::PriceList ? QStringLiteral("frm紙品輔助視窗_牌價") : QStringLiteral("frm紙品輔助視窗_價格"));
    setWindowTitle(QStringLiteral("紙品輔助視窗"));
    setErrorTitle(QStringLiteral("取得所有紙品資料錯誤"));
    setDesignSizeTwips(8490, 6660);
    auto* filter = new QHBoxLayout;
    filter->setContentsMargins(6, 6, 6, 6);
    filter->addWidget(MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("篩選代號或名稱：")));
    txt篩選 = new QLineEdit(this);
    txt篩選->setObjectName(QStringLiteral("txt篩選"));
    filter->addWidget(txt篩選, 1);
    QPushButton* ok = MakeButton(this, QStringLiteral("scmd確定"), QStringLiteral("確定"));
    filter->addWidget(ok);
    static_cast<QBoxLayout*>(layout())->insertLayout(0, filter);
    InstallSelectAllOnFocus(txt篩選);
    connect(ok, &QPushButton::clicked, this, [this] { FillProductList(txt篩選->text().trimmed()); });
    if (mode == Mode::Agreement)
        connect(txt篩選, &QLineEdit::textChanged, this, [this] { FillProductList(txt篩選->text().trimmed()); });
    // A double click picks nothing here; Enter and the right button do.
    disconnect(grid(), &ResultGrid::rowActivated, this, nullptr);
    connect(grid(), &ResultGrid::enterPressed, this, [this](int) { TakeLookupRow(); });
    new KeyPreview(this, [this](QWidget* target, QKeyEvent* e) {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && target == txt篩選) {
            FillProductList(txt篩選->text().trimmed());
            return true;
        }
        return false;
    });
}

void frm紙品輔助視窗_牌價::FillProductList(const QString& search)
{
    ProductPickQuery q;
    q.search = search;
    for (const QString& code : request().exclude) q.exclude << code.trimmed();
    q.priceKind = gPriceKind;
    // An agreement holds products of every unit: without a unit given, all are offered.
    q.anyUnit = m_mode == Mode::Agreement && gPriceKind.trimmed().isEmpty();
    if (m_mode == Mode::PriceList)
        q.party = std::make_pair(gOpenMode == QStringLiteral("客戶") ? Party::Customer : Party::Vendor, gOpenKey.trimmed());
    try {
        BusyPointer busy;
        QList<int> widths{2900, 0, 2000, 1000, 1000, 1000};
        while (widths.size() < ProductPickColumns().size()) widths << 0;
        bindList(ProductPickListQuery(q), widths);
        grid()->setColAlignment(3, Qt::AlignRight);
        grid()->setColAlignment(4, Qt::AlignRight);
        grid()->setHeadingAlignment(3, Qt::AlignRight);
        grid()->setHeadingAlignment(4, Qt::AlignRight);
    } catch (const std::exception& ex) {
        ReportLoadError(ex);
    }
}
