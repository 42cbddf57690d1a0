// An editable combo box made without its drop-down list built ahead behaves as one made editable by
// Qt: size, typing with completion, the list and its rows, picking from it.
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
    // Typing the beginning of an item completes it in place, case ignored.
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
            if (made == 0) box->setEditable(true);
            else MakeComboEditable(box);
            box->setInsertPolicy(QComboBox::NoInsert);
            if (!itemsFirst) box->addItems(items);
            grid->addWidget(box, 0, 0);
            EXPECT_TRUE(box->isEditable());
            EXPECT_EQ(box->focusPolicy(), Qt::WheelFocus);
            seen[made] = use(*box, window);
        }
        EXPECT_EQ(seen[1], seen[0]) << (itemsFirst ? "items first" : "items after");
        EXPECT_EQ(seen[1].afterTyping, QStringLiteral("abC紙業"));   // the typed text kept, the rest completed
        EXPECT_EQ(seen[1].completed, QStringLiteral("C紙業"));
    }
}

// The completer comes at the box's first use, as Qt's would be then: over the box's model and
// column of that moment, and completing what is typed into the box or straight into its edit.
TEST(EditableCombo, ItsCompleterIsQtsOwnMadeAtFirstUse)
{
    struct Case {
        const char* what;
        bool modelReplaced, secondColumn, typedIntoTheEdit;
    };
    const Case cases[] = {
        {"plain", false, false, false},
        {"model replaced before use", true, false, false},
        {"second column", true, true, false},
        {"typed into the edit", false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QString typed[2], completed[2];
        for (int made = 0; made < 2; ++made) {
            QWidget window;
            auto* box = new QComboBox(&window);
            box->addItems({QStringLiteral("Zebra"), QStringLiteral("ABC紙業")});
            if (made == 0) box->setEditable(true);
            else MakeComboEditable(box);
            auto* model = new QStandardItemModel(0, 2, box);
            if (k.modelReplaced) {
                const char* const rows[][2] = {{"Apple", "North"}, {"Ab紙", "Nice倉"}};
                for (const auto& row : rows)
                    model->appendRow({new QStandardItem(QString::fromUtf8(row[0])), new QStandardItem(QString::fromUtf8(row[1]))});
                box->setModel(model);
                if (k.secondColumn) box->setModelColumn(1);
            }
            if (made == 1) EXPECT_EQ(box->completer(), nullptr) << "made before the box was used";
            window.show();
            ui::settle();
            box->setCurrentIndex(-1);
            ui::type(k.typedIntoTheEdit ? static_cast<QWidget*>(box->lineEdit()) : box, k.secondColumn ? QStringLiteral("ni") : QStringLiteral("ab"));
            typed[made] = box->currentText();
            completed[made] = box->lineEdit()->selectedText();
            QCompleter* c = box->completer();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->model(), box->model());
            EXPECT_EQ(c->completionColumn(), box->modelColumn());
            EXPECT_EQ(c->caseSensitivity(), Qt::CaseInsensitive);
            EXPECT_EQ(c->completionMode(), QCompleter::InlineCompletion);
            EXPECT_EQ(c->filterMode(), Qt::MatchStartsWith);
            EXPECT_EQ(c->widget(), box);
        }
        EXPECT_EQ(typed[1], typed[0]);
        EXPECT_EQ(completed[1], completed[0]);
        EXPECT_FALSE(completed[0].isEmpty()) << qPrintable(typed[0]);
    }
}

} // namespace

} // namespace editable_combo_test
