/*
 * Turns a price per pound into a ream price, using the sizes in the boxes of the open product
 * window. Enter in the pound price box runs Calculate, which reads those boxes afresh each time,
 * so a size changed there counts at the next Enter. The result goes only into this dialog's own 令價
 * box, which can also be typed over but is not read back.
 */
#include "master/frm計算令價.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include "db/Database.h"
#include "common/NamedForms.h"
#include "master/PaperUnits.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

frm計算令價::frm計算令價(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm計算令價"));
    setWindowTitle(QStringLiteral("計算令價"));
    setModal(true);
    auto* outer = new QGridLayout(this);
    auto* pic = new QWidget(this);
    pic->setObjectName(QStringLiteral("pic磅"));
    auto* grid = new QGridLayout(pic);
    auto* l3 = new QLabel(QStringLiteral("基重每磅價格:"), pic);
    l3->setObjectName(QStringLiteral("Label3"));
    auto* l5 = new QLabel(QStringLiteral("令價:"), pic);
    l5->setObjectName(QStringLiteral("Label5"));
    txt每磅價格 = new QLineEdit(pic);
    txt每磅價格->setObjectName(QStringLiteral("txt每磅價格"));
    txt令價 = new QLineEdit(pic);
    txt令價->setObjectName(QStringLiteral("txt令價"));
    for (QLineEdit* e : {txt每磅價格, txt令價}) {
        InstallCharacterLimit(*e, 10);   // a longer ream price is shown whole, never cut into another
        e->setAlignment(Qt::AlignRight);
        InstallSelectAllOnFocus(e);
        InstallKeyFilter(e, 3);
    }
    auto* close = new QPushButton(QStringLiteral("離開"), pic);
    close->setObjectName(QStringLiteral("scmd離開"));
    close->setAutoDefault(false);
    grid->addWidget(l3, 0, 0);
    grid->addWidget(txt每磅價格, 0, 1);
    grid->addWidget(l5, 1, 0);
    grid->addWidget(txt令價, 1, 1);
    grid->addWidget(close, 2, 1, Qt::AlignRight);
    outer->addWidget(pic, 0, 0);
    setTabOrder(txt每磅價格, txt令價);
    setTabOrder(txt令價, close);
    InstallKeyPressHandler(txt每磅價格, [this](int key) {
        // 13 is the character code of Enter. The key is returned unchanged, so the calculation
        // does not swallow it.
        if (key == 13) Calculate();
        return key;
    });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    resize(300, 140);
    CenterForm(this);
    // A full box takes no further key but those that shorten it, move to its ends or move on.
    new DialogKeys(this, FullBoxKeys({txt每磅價格, txt令價}));
}

void frm計算令價::Calculate()
{
    double length = 0, width = 0, basis = 0;
    // The sizes of the product on the product master's page; without the window they count as 0.
    if (QWidget* master = OpenNamedForm(QStringLiteral("frm紙品基本資料"))) {
        auto value = [master](const char* name) {
            // The boxes are found by object name, so renaming one in the product window still
            // compiles here but makes its size count as 0.
            auto* box = master->findChild<QLineEdit*>(QString::fromUtf8(name));
            return box ? db::jetVal(box->text()) : 0.0;
        };
        length = value("txt長");
        width = value("txt寬");
        basis = value("txt基重");
    }
    // The argument order is price, basis weight, length, width; all are doubles, so the compiler
    // would not notice a swap.
    const double price = ReamPriceFromPoundPrice(db::jetVal(txt每磅價格->text()), basis, length, width);
    // The format gives two decimals: a price of 12.5 is shown as 12.50.
    txt令價->setText(db::jetFormat(price, QStringLiteral("0.00")));
}
