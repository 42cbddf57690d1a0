/*
 * Lets the clerk pick a brand and one of three stock signs, and hands them to the stock query
 * window when 確 定 is pressed. The constructor fills the brand list from the database; the first
 * showEvent then selects what the window currently holds. The window is reached through a borrowed
 * pointer, and with a null one the dialog opens but changes nothing.
 */
#include "stock/frm庫存查詢作業_選.h"
#include "common/DialogKeys.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "db/Database.h"
#include "stock/frm庫存查詢作業.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm庫存查詢作業_選::frm庫存查詢作業_選(frm庫存查詢作業* stockWindow, QWidget* parent) : QDialog(parent), m_window(stockWindow)
{
    setObjectName(QStringLiteral("frm庫存查詢作業_選"));
    setWindowTitle(QStringLiteral("選"));
    auto* layout = new QVBoxLayout(this);
    auto* brandRow = new QHBoxLayout;
    brandRow->addWidget(new QLabel(QStringLiteral("廠　　牌:"), this));
    m_brand = new QComboBox(this);
    m_brand->setObjectName(QStringLiteral("cbo廠牌"));
    m_brand->setMinimumWidth(140);
    brandRow->addWidget(m_brand, 1);
    layout->addLayout(brandRow);
    auto* signs = new QGroupBox(this);
    auto* sl = new QVBoxLayout(signs);
    // The position is the value stored as stock sign: choosing "庫存 < 0" passes 1 to setStockSign.
    // The order must therefore agree with StockQueryFilter::Sign.
    static const char* const kCaptions[] = {"庫存 <> 0", "庫存 < 0", "全部"};
    for (int i = 0; i < 3; ++i) {
        m_sign[i] = new QRadioButton(QString::fromUtf8(kCaptions[i]), signs);
        m_sign[i]->setObjectName(QStringLiteral("opt庫存(%1)").arg(i));
        sl->addWidget(m_sign[i]);
    }
    m_sign[2]->setChecked(true);
    layout->addWidget(signs);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {ok, cancel}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Both values are stored before accept(), because the caller queries as soon as exec()
        // returns. With no brand chosen the text is empty, which clears an earlier brand.
        if (m_window) {
            m_window->setBrandFilter(m_brand->currentText().trimmed());
            for (int i = 0; i < 3; ++i)
                if (m_sign[i]->isChecked()) m_window->setStockSign(i);
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // Esc closes nothing: 取 消 and the close box leave the window.
    new DialogKeys(this, DialogKeys::escapeIgnored());

    // The brands; none is chosen until the window's own brand is shown.
    WaitCursor wait;
    try {
        for (const db::Row& r : db::conn().query(QStringLiteral("SELECT 名稱 FROM 紙品廠牌資料 ORDER BY 代號")))
            m_brand->addItem(r.text(0).trimmed());
        m_brand->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        wait.restore();
        msg::reportError(QStringLiteral("取得所有片語資料錯誤"), e, this);
    }
}

void frm庫存查詢作業_選::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window's values are taken over on the first showing; a later one keeps what the clerk
    // has chosen.
    if (m_shown || !m_window) return;
    m_shown = true;
    CenterForm(this);
    // A brand missing from the list gives -1, and the combo stays without a choice. The range test
    // on the sign below keeps the index within the three buttons.
    const int at = m_brand->findText(m_window->brandFilter());
    if (at >= 0) m_brand->setCurrentIndex(at);
    const int sign = m_window->stockSign();
    if (sign >= 0 && sign < 3) m_sign[sign]->setChecked(true);
}
