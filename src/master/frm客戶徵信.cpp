/*
 * Shows and saves a customer's credit data: four single values above a sheet of notes. The values
 * travel through controls of the owner window, found by object name, while the notes are read from
 * the database. LoadLines copies the owner's values in; SaveLines copies them back, writes values
 * and notes together through saveWith and then sets the owner's mark.
 */
#include "master/frm客戶徵信.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/SheetGrid.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/core/globals.h"
#include "master/Customers.h"
#include "master/Phrases.h"
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A box whose text fills its bytes takes no key but those that shorten it or move in it: Enter,
// Backspace, Delete, Insert, Home, End, Left and Right (and Tab and Esc, which leave it).
class FullBoxRule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Returning true swallows the key press before the box sees it; false passes it on. Length
        // is measured in bytes, so wide characters can fill a box before its character count
        // reaches the limit.
        if (e->type() != QEvent::KeyPress || !box || LenBytes(box->text()) < box->maxLength()) return false;
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Insert:
        case Qt::Key_Home: case Qt::Key_End: case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Tab: case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return false;
        default:
            return true;
        }
    }
};

} // namespace

frm客戶徵信::frm客戶徵信(QWidget* owner)
    : DetailSheetWindow(QStringLiteral("frm客戶徵信"), QStringLiteral("徵信"), owner, QStringLiteral("cmd刪除"),
                        QStringLiteral("cmd輔助"))
{
    auto* form = new QFormLayout;
    // One filter object serves the three text boxes, because it works on whichever box the event
    // was sent to; the window owns it.
    auto* fullBox = new FullBoxRule(this);
    auto box = [&](const char* name, const QString& caption, int limit) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        InstallByteLimit(*e, limit);
        e->installEventFilter(fullBox);
        InstallSelectAllOnFocus(e);
        form->addRow(caption, e);
        return e;
    };
    txt員工人數 = box("txt員工人數", QStringLiteral("員工人數:"), 20);
    txt創立年份 = box("txt創立年份", QStringLiteral("創立年份:"), 10);
    txt資本額 = box("txt資本額", QStringLiteral("資  本  額:"), 20);
    cbo客戶性質 = new QComboBox(this);
    cbo客戶性質->setObjectName(QStringLiteral("cbo客戶性質"));
    MakeComboEditable(cbo客戶性質);
    cbo客戶性質->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("客戶性質:"), cbo客戶性質);
    topArea()->addLayout(form);
    setTabOrder(txt員工人數, txt創立年份);
    setTabOrder(txt創立年份, txt資本額);
    setTabOrder(txt資本額, cbo客戶性質);
    setTabOrder(cbo客戶性質, sheet());

    setColumns({QStringLiteral("特性說明")}, {66});
    sheet()->setColMaxBytes(1, 250, QStringLiteral("個字"));
    connect(sheet(), &SheetGrid::sheetSelChange, lookupButton(), [this](int, int) { lookupButton()->setEnabled(false); });
}

void frm客戶徵信::LoadLines()
{
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        // The list is rebuilt before the owner's value is put in below, since clearing and filling
        // a combo also change its edit text.
        cbo客戶性質->clear();
        cbo客戶性質->addItems(PhraseTexts(c, QStringLiteral("14-客戶性質")));
        cbo客戶性質->setCurrentIndex(-1);
        showLines(ReadCustomerCreditNotes(c, openRequest().key));
    } catch (const std::exception& e) {
        // A failed read does not end the method: the four values come from the owner window, not
        // from the database, and are still filled in.
        reportLoadFailure(e);
    }
    // The four values as the customer window holds them, edited or not.
    txt員工人數->setText(ControlText(ownerControl(QStringLiteral("txt員工人數"))).trimmed());
    txt創立年份->setText(ControlText(ownerControl(QStringLiteral("txt創立年份"))).trimmed());
    txt資本額->setText(ControlText(ownerControl(QStringLiteral("txt資本額"))).trimmed());
    cbo客戶性質->setEditText(ControlText(ownerControl(QStringLiteral("cbo客戶性質"))).trimmed());
}

bool frm客戶徵信::SaveLines()
{
    const QStringList figures{txt員工人數->text().trimmed(), txt創立年份->text().trimmed(), txt資本額->text().trimmed(),
                              cbo客戶性質->currentText().trimmed()};
    // Handed back first: the customer window keeps them even when the save fails.
    const char* const names[] = {"txt員工人數", "txt創立年份", "txt資本額", "cbo客戶性質"};
    // Names and figures are paired by position, so both lists must keep the same order and length.
    // An owner without such a control is passed over.
    for (int i = 0; i < 4; ++i)
        if (QWidget* w = ownerControl(QString::fromUtf8(names[i]))) SetControlText(w, figures[i]);
    const bool saved = saveWith([&figures](db::Connection& c, const QString& code, const SheetLines& notes) {
        SaveCustomerCredit(c, code, figures, notes);
    });
    if (!saved) return false;
    bool any = LineCount() > 0;
    for (const QString& f : figures)
        if (!f.isEmpty()) any = true;
    // The mark needs one note line or one filled value: no notes but a 資本額 of "500" shows it, no
    // notes and four blanks hide it.
    setOwnerMark(QStringLiteral("lne徵信"), any);
    return true;
}
