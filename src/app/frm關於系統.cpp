#include "app/frm關於系統.h"
#include "app/Pictures.h"
#include "app/Shell.h"
#include "common/TextProcs.h"
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frm關於系統::frm關於系統(QWidget* parent, int major, int minor, int revision) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm關於系統"));
    setWindowTitle(QStringLiteral("關於本系統"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(QPixmap::fromImage(app::pictures::aboutBanner()));

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Frame1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setFixedHeight(5);   // 75 twips

    auto* label1 = new QLabel(QStringLiteral("版本:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* variant = new QLabel(this);
    variant->setObjectName(QStringLiteral("lbl軟體版本"));
    auto* number = new QLabel(this);
    number->setObjectName(QStringLiteral("lbl版本號碼"));
    auto* warning = new QLabel(this);
    warning->setObjectName(QStringLiteral("lbl警告內容"));
    warning->setTextFormat(Qt::PlainText);

    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 1, 4);
    grid->addWidget(rule, 1, 0, 1, 4);
    grid->addWidget(label1, 2, 0);
    grid->addWidget(variant, 2, 1);
    grid->addWidget(number, 2, 2);
    grid->setColumnStretch(3, 1);
    grid->addWidget(warning, 3, 0, 1, 4);
    grid->addWidget(ok, 4, 3, Qt::AlignRight);

    // load
    adjustSize();
    CenterForm(this);
    variant->setText(app::kVariantLabel);
    number->setText(major < 0 ? app::VersionNumber() : app::VersionNumber(major, minor, revision));
    warning->setText(WarningText());
}

QString frm關於系統::WarningText()
{
    const QString indent(7, QLatin1Char(' '));
    return QStringList{QString(), indent, indent, indent}.join(QLatin1Char('\n'));
}
