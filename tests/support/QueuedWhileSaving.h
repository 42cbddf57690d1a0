#pragma once
// A dialog whose 確定 saves and then closes, pressed with input waiting that the save's hourglass
// would let in: 確定 again, 取消, Esc, the close box. For each case `pressSaving` reports the
// saves seen (statements holding `saveMark`), the writes made while the window was already hidden
// (or gone) and, for a QDialog, how it ended (its finished() results). One save, none hidden,
// {Accepted} is right.
#include "Ui.h"
#include "db/Batch.h"
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <vector>

namespace test {

struct QueuedWhileSaving {
    const char* name;
    std::function<void(QWidget*)> queue;
};

// `cancel`: the objectName of the dialog's button that leaves it unsaved.
inline std::vector<QueuedWhileSaving> inputQueuedWhileSaving(const char* cancel = "scmd取消")
{
    auto button = [](QWidget* d, const char* name) { return ui::find<QPushButton>(d, QString::fromUtf8(name)); };
    return {
        {"確定 again", [=](QWidget* d) { ui::queueClick(button(d, "scmd確定")); }},
        {"取消", [=](QWidget* d) { ui::queueClick(button(d, cancel)); }},
        {"Esc", [](QWidget* d) { ui::queueKey(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape); }},
        {"the close box", [](QWidget* d) { ui::queueSystemClose(d); }},
    };
}

struct SavingSeen {
    int saves = 0;
    int hiddenWrites = 0;
    QList<int> ends;
};

inline SavingSeen pressSaving(db::Connection& c, QWidget* window, const QString& saveMark, const QueuedWhileSaving& k)
{
    SavingSeen seen;
    QPointer<QWidget> w(window);
    QObject dialogEnds;
    if (auto* d = qobject_cast<QDialog*>(window))
        QObject::connect(d, &QDialog::finished, &dialogEnds, [&seen](int result) { seen.ends << result; });
    db::setStatementLog(c, [&seen, &w, &saveMark](const QString& sql) {
        seen.saves += sql.contains(saveMark);
        const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
        if ((verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE")) &&
            !(w && w->isVisible()))
            ++seen.hiddenWrites;
    });
    k.queue(window);
    ui::click(ui::find<QPushButton>(window, QStringLiteral("scmd確定")));
    ui::settle(20);
    db::setStatementLog(c, {});
    return seen;
}

} // namespace test
