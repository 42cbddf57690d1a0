/*
 * Builds a modal page that explains the 19 positions of a product code: a title, a framed table of
 * labels and one button that closes it. Everything is set up in the constructor, and the window
 * takes no input.
 */
#include "master/frm紙品代號說明.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frm紙品代號說明::frm紙品代號說明(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm紙品代號說明"));
    setWindowTitle(QStringLiteral("紙品代號說明"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Row 0 holds the headings. The widths below it add up to the whole code: 1 + 2 + 2 + 4 + 5 +
    // 5 = 19. By these rows a basis weight of 80.5 is written 0805 and a length of 31 is written
    // 03100.
    const char* const texts[][2] = {
        {"碼數", "說明"},
        {"1", "廠牌代號 (1C)"},
        {"2～3", "紙類 (2C)"},
        {"4～5", "小類 (2C)  (可省略)"},
        {"6～9", "基重 (整數3C+小數1C，共4C)"},
        {"10～14", "長 (整數3C+小數2C，共5C)"},
        {"15～19", "寬 (整數3C+小數2C，共5C)"},
    };
    auto* title = new QLabel(QStringLiteral("紙品代號編碼說明(共19碼)："), this);
    title->setObjectName(QStringLiteral("Label1(0)"));
    outer->addWidget(title);
    int n = 1;
    // The bounds 7 and 2 repeat the size of texts, so a row added there needs the bound raised
    // here.
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* l = new QLabel(QString::fromUtf8(texts[r][c]), frame);
            l->setObjectName(QStringLiteral("Label1(%1)").arg(n++));
            l->setFrameShape(QFrame::Box);
            l->setMargin(6);
            l->setAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(l, r, c);
        }
    grid->setColumnStretch(1, 1);
    outer->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("離 開"), this);
    close->setObjectName(QStringLiteral("scmd確定"));
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, [this] { accept(); });
    resize(440, 330);
    CenterForm(this);
    // Esc does not close this window.
    new DialogKeys(this, DialogKeys::escapeIgnored());
}
