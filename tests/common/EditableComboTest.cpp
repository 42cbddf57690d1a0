// An editable combo box made without its drop-down list built ahead behaves as one made editable by
// Qt without a completer: size, typing, the list and its rows, picking from it.
#include "Ui.h"
#include "common/EditableCombo.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QStandardItemModel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace editable_combo_test {

namespace {

// What a user sees of a box and gets from it.
struct Seen {
    QSize sizeHint, size;
    QString afterTyping, completed;
    QSize popup;
    int rowHeight = 0;
    QString picked;
    bool operator==(const Seen&) const = default;
};

Seen use(QComboBox& box, QWidget& window)
{
    Seen s;
    window.show();
    ui::settle();
    s.sizeHint = box.sizeHint();
    s.size = box.size();
    box.setCurrentIndex(-1);
    // Typing the beginning of an item.
    ui::type(&box, QStringLiteral("ab"));
    s.afterTyping = box.currentText();
    s.completed = box.lineEdit()->selectedText();
    box.showPopup();
    ui::settle();
    s.popup = box.view()->window()->size();
    s.rowHeight = box.view()->visualRect(box.model()->index(0, 0)).height();
    ui::key(box.view(), Qt::Key_Down);
    ui::key(box.view(), Qt::Key_Return);
    s.picked = box.currentText();
    return s;
}

TEST(EditableCombo, BehavesAsABoxMadeEditableByQt)
{
    const QStringList items = {QStringLiteral("ABC紙業"), QStringLiteral("管理部門（總公司）"), QStringLiteral("倉")};
    // Items given before the box turns editable, and after.
    for (bool itemsFirst : {true, false}) {
        Seen seen[2];
        for (int made = 0; made < 2; ++made) {
            QWidget window;
            auto* grid = new QGridLayout(&window);
            auto* box = new QComboBox(&window);
            if (itemsFirst) box->addItems(items);
            if (made == 0) {
                box->setEditable(true);
                box->setCompleter(nullptr);
            } else
                MakeComboEditable(box);
            box->setInsertPolicy(QComboBox::NoInsert);
            if (!itemsFirst) box->addItems(items);
            grid->addWidget(box, 0, 0);
            EXPECT_TRUE(box->isEditable());
            EXPECT_EQ(box->focusPolicy(), Qt::WheelFocus);
            seen[made] = use(*box, window);
        }
        EXPECT_EQ(seen[1], seen[0]) << (itemsFirst ? "items first" : "items after");
        EXPECT_EQ(seen[1].afterTyping, QStringLiteral("ab"));   // as typed, nothing completed
        EXPECT_TRUE(seen[1].completed.isEmpty());
    }
}

// What is typed stays as typed, into the box or straight into its edit, whatever its items and
// model: a beginning is never completed into an item the clerk did not pick.
TEST(EditableCombo, TypingCompletesNothing)
{
    for (const bool intoTheEdit : {false, true}) {
        SCOPED_TRACE(intoTheEdit ? "typed into the edit" : "typed into the box");
        QWidget window;
        auto* box = new QComboBox(&window);
        MakeComboEditable(box);
        auto* model = new QStandardItemModel(0, 2, box);
        model->appendRow({new QStandardItem(QStringLiteral("Apple")), new QStandardItem(QStringLiteral("North"))});
        model->appendRow({new QStandardItem(QStringLiteral("Ab紙")), new QStandardItem(QStringLiteral("Nice倉"))});
        box->setModel(model);
        window.show();
        ui::settle();
        box->setCurrentIndex(-1);
        ui::focus(box);
        ui::type(intoTheEdit ? static_cast<QWidget*>(box->lineEdit()) : box, QStringLiteral("ab"));
        EXPECT_EQ(box->currentText(), QStringLiteral("ab"));
        EXPECT_TRUE(box->lineEdit()->selectedText().isEmpty());
        EXPECT_EQ(box->completer(), nullptr);
        ui::key(intoTheEdit ? static_cast<QWidget*>(box->lineEdit()) : box, Qt::Key_Return);
        EXPECT_EQ(box->count(), 2);   // Enter leaves the list as it was
        EXPECT_EQ(box->currentText(), QStringLiteral("ab"));
    }
}

} // namespace

} // namespace editable_combo_test
