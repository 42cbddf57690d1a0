/*
 * Puts message boxes, input boxes, file dialogs and the beep behind one replaceable handler. The
 * free functions at the end fill in icon, buttons or the save flag and pass the call to handler(),
 * which picks the installed handler or, when none is set, the Qt one. Errors first become user
 * text in errorText, and reportError clears the wait cursors before showing it. The Qt handler
 * pushes an arrow cursor around its dialogs and pops it afterwards, so a caller's hourglass comes
 * back.
 */
#include "common/MessageConvention.h"
#include "common/ModalChild.h"
#include "common/PhraseWrap.h"
#include "common/core/RuleViolation.h"
#include "db/Database.h"
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

namespace msg {

// Breaks greedily, paragraph by paragraph: phrases are added to a line until the next one would
// take it past limit pixels in the font fm. Line breaks already in the text stay, blank lines
// included.
QString WrapAtPhrases(const QString& text, const QFontMetrics& fm, int limit)
{
    static const QString breaksAfter = QStringLiteral("，。、！？；：,.!?;: )）」』");
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // Phrases: runs up to and including a break character.
        QStringList phrases;
        // Each break character closes a phrase, the space too: "a, b" gives "a,", " " and "b".
        // Joined again, the phrases give the paragraph unchanged.
        QString phrase;
        for (const QChar ch : paragraph) {
            phrase += ch;
            if (breaksAfter.contains(ch)) {
                phrases << phrase;
                phrase.clear();
            }
        }
        if (!phrase.isEmpty() || phrases.isEmpty()) phrases << phrase;
        QString line;
        for (const QString& p : phrases) {
            // With limit 420, a line of 300 that would reach 450 with p is put out and p opens the
            // next one. The test for an empty line lets a phrase wider than the limit stand uncut
            // on a line of its own, with no empty line before it.
            if (!line.isEmpty() && fm.horizontalAdvance(line + p) > limit) {
                while (line.endsWith(QLatin1Char(' '))) line.chop(1);
                out << line;
                line.clear();
            }
            line += p;
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

namespace {

class RealHandler final : public Handler {
public:
    Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer defaultAnswer) override
    {
        // Without a parent the active window becomes the owner, so the box is deleted with that
        // window; standing() below depends on this.
        ModalChild box(new QMessageBox(parent ? parent : QApplication::activeWindow()));
        box->setWindowTitle(title);
        // Lines broken between phrases only; the box takes the width they need.
        box->setTextFormat(Qt::PlainText);
        box->setText(WrapAtPhrases(text, box->fontMetrics(), 420));
        // The label is found by the object name Qt gives it; if the lookup fails, the box's own
        // wrapping stays.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setWordWrap(false);
        switch (icon) {
        case Icon::Information: box->setIcon(QMessageBox::Information); break;
        case Icon::Warning: box->setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box->setIcon(QMessageBox::Critical); break;
        case Icon::Question: box->setIcon(QMessageBox::Question); break;
        case Icon::None: break;
        }
        // Ties our answer to Qt's button and its caption; the same list builds the buttons and
        // later translates the result back.
        struct B { Answer a; QMessageBox::StandardButton b; QString caption; };
        std::vector<B> list;
        switch (buttons) {
        case Buttons::Ok: list = {{Answer::Ok, QMessageBox::Ok, "確定"}}; break;
        case Buttons::OkCancel: list = {{Answer::Ok, QMessageBox::Ok, "確定"}, {Answer::Cancel, QMessageBox::Cancel, "取消"}}; break;
        case Buttons::YesNo: list = {{Answer::Yes, QMessageBox::Yes, "是"}, {Answer::No, QMessageBox::No, "否"}}; break;
        case Buttons::YesNoCancel:
            list = {{Answer::Yes, QMessageBox::Yes, "是"}, {Answer::No, QMessageBox::No, "否"}, {Answer::Cancel, QMessageBox::Cancel, "取消"}};
            break;
        case Buttons::RetryCancel: list = {{Answer::Retry, QMessageBox::Retry, "重試"}, {Answer::Cancel, QMessageBox::Cancel, "取消"}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B& b : list) all |= b.b;
        // Must come before the loop: button() returns null for a button not yet in the box. A
        // defaultAnswer that is not among the buttons sets no default here.
        box->setStandardButtons(all);
        for (const B& b : list) {
            box->button(b.b)->setText(b.caption);
            if (b.a == defaultAnswer) box->setDefaultButton(b.b);
        }
        // The title bar also holds the window's icon and buttons: keep the whole title readable.
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
            QFont titleFont = QApplication::font();
            titleFont.setBold(true);
            const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 130;
            // A spacer of no height across all columns forces the width. The margins come off
            // because the layout adds them again: a title of 300 pixels needs 430, so with margins
            // of 11 each side the spacer is 408. The layout owns the item.
            grid->addItem(new QSpacerItem(needed - grid->contentsMargins().left() - grid->contentsMargins().right(), 0,
                                          QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        // Called on the ModalChild, not on the box, so that a box deleted while open yields
        // Rejected; standing() must be asked before the box is touched again.
        const int r = box.exec();
        QApplication::restoreOverrideCursor();
        // The window it was asked over went meanwhile: no answer but the cautious one.
        if (!box.standing()) return buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        for (const B& b : list)
            if (b.b == r) return b.a;
        // Reached when the result matches no listed button; ask() reads Cancel as not Yes.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }

    bool input(QWidget* parent, const QString& prompt, const QString& title, const QString& initial,
               QString& result) override
    {
        bool ok = false;
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        // result is overwritten on cancel too, with a null string, so the caller must go by the
        // return value.
        result = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
        QApplication::restoreOverrideCursor();
        return ok;
    }

    QString fileDialog(QWidget* parent, const FileDialogRequest& r) override
    {
        const QStringList filters = r.filter.split(QStringLiteral(";;"));
        // filterIndex counts from 0: with "A;;B", 1 selects B. Out of range leaves the name empty.
        QString selected = r.filterIndex >= 0 && r.filterIndex < filters.size() ? filters[r.filterIndex] : QString();
        // The first filter is the dialog's own choice; naming it again would have a save dialog
        // rename the proposed name's extension to the filter's (客戶.TXT to 客戶.txt).
        QString* chosenFilter = r.filterIndex > 0 ? &selected : nullptr;
        // An absolute proposedName is used as it is; QDir::filePath puts the folder only before a
        // relative one.
        const QString start = r.proposedName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.proposedName);
        // A save dialog takes an existing name without a question of its own: the window that
        // writes the file replaces it or asks itself (the backup).
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const QString chosen =
            r.save ? QFileDialog::getSaveFileName(parent, r.title, start, r.filter, chosenFilter, QFileDialog::DontConfirmOverwrite)
                   : QFileDialog::getOpenFileName(parent, r.title, start, r.filter, chosenFilter);
        QApplication::restoreOverrideCursor();
        return chosen;
    }

    void beep() override { QApplication::beep(); }
};

RealHandler g_real;
// Not owned: an installed handler must stay alive until setHandler replaces it.
Handler* g_handler = nullptr;

} // namespace

Handler& handler() { return g_handler ? *g_handler : g_real; }
void setHandler(Handler* h) { g_handler = h; }

Answer show(const QString& text, const QString& title, Icon icon, Buttons buttons, Answer defaultAnswer,
            QWidget* parent)
{
    return handler().message(parent, text, title, icon, buttons, defaultAnswer);
}

void show(const RuleViolation& v, QWidget* parent)
{
    const Icon icon = v.icon() == RuleViolation::Icon::Exclamation   ? Icon::Warning
                      : v.icon() == RuleViolation::Icon::Information ? Icon::Information
                                                                     : Icon::Critical;
    // A violation without a title is headed kError, whatever its icon.
    show(v.text(), v.title().isEmpty() ? kError : v.title(), icon, Buttons::Ok, Answer::Ok, parent);
}

void info(const QString& text, const QString& title, QWidget* parent)
{
    show(text, title, Icon::Information, Buttons::Ok, Answer::Ok, parent);
}
void warning(const QString& text, const QString& title, QWidget* parent)
{
    show(text, title, Icon::Warning, Buttons::Ok, Answer::Ok, parent);
}
void error(const QString& text, const QString& title, QWidget* parent)
{
    show(text, title, Icon::Critical, Buttons::Ok, Answer::Ok, parent);
}
bool ask(const QString& text, const QString& title, QWidget* parent, Answer defaultAnswer)
{
    // False as well when the owning window went while the question was open, since message() then
    // answers No.
    return show(text, title, Icon::Question, Buttons::YesNo, defaultAnswer, parent) == Answer::Yes;
}
bool input(const QString& prompt, const QString& title, const QString& initial, QString& result, QWidget* parent)
{
    return handler().input(parent, prompt, title, initial, result);
}
QString openFile(const FileDialogRequest& req, QWidget* parent)
{
    // Copied to set the flag: whatever save the request came with is overruled, here and in
    // saveFile.
    FileDialogRequest r = req;
    r.save = false;
    return handler().fileDialog(parent, r);
}
QString saveFile(FileDialogRequest req, QWidget* parent)
{
    req.save = true;
    return handler().fileDialog(parent, req);
}
void beep() { handler().beep(); }

QString errorText(const std::exception& e)
{
    const QString own = QString::fromUtf8(e.what());
    // Null for errors of other types, whose text is returned unchanged. The emptiness test
    // precedes front(), which needs a character; "資" (U+8CC7) lies above the bound and passes as
    // is, while a text starting with "U" (U+0055) gets the sentence below.
    const auto* de = dynamic_cast<const db::Error*>(&e);
    // Our own texts (and the engine's under them) begin in Chinese already.
    if (!de || own.isEmpty() || own.front().unicode() >= 0x2E80) return own;
    QString what;
    switch (de->kind()) {
    case db::Error::Kind::UniqueViolation: what = QStringLiteral("資料重複: 已有相同代號的資料。"); break;
    case db::Error::Kind::Busy: what = QStringLiteral("資料庫正由其他工作站使用中, 請稍後再試。"); break;
    case db::Error::Kind::Conflict: what = QStringLiteral("與其他工作站同時儲存的資料互相等候, 未能儲存; 請再試一次。"); break;
    case db::Error::Kind::WrongPassword: what = QStringLiteral("資料庫密碼不符。"); break;
    case db::Error::Kind::CannotOpen: what = QStringLiteral("無法連線資料庫。"); break;
    case db::Error::Kind::NoSuchObject: what = QStringLiteral("資料庫缺少所需的資料表或欄位。"); break;
    default: what = QStringLiteral("資料庫作業失敗。"); break;
    }
    return what + QStringLiteral("\n\n詳細訊息: ") + own;
}

void reportError(const QString& title, const std::exception& e, QWidget* parent, Icon icon)
{
    reportError(title, errorText(e), parent, icon);
}
// Pops the whole cursor stack, not just the top: after two nested hourglasses both are gone and
// stay gone once the message closes. A caller's own later restore then finds an empty stack, which
// Qt ignores.
void reportError(const QString& title, const QString& text, QWidget* parent, Icon icon)
{
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    show(text, title, icon, Buttons::Ok, Answer::Ok, parent);
}

} // namespace msg
