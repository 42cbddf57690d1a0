/*
 * Checks the helpers that gather a window's input controls and clear, lock, unlock or colour them,
 * by running them on real Qt widgets and reading the widgets' state back. The fixture tests share
 * one small window, built anew for each test, in which tagged and untagged controls stand side by
 * side. The later tests build their own widgets, to look at single controls, at the path the Tab
 * key takes and at the turning of numbers into colours. Where keys or focus matter, the window is
 * shown before the first key is sent.
 */
#include "common/FormInput.h"

#include "Ui.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A small record window: a key field, a field exempted by its Tag, a category list, an exempted
// list, a memo inside a frame, and controls that are not inputs.
class FormInputWindow : public ::testing::Test {
protected:
    // The controls are children of the window member and go when it goes, so there is no TearDown
    // and nothing here may be deleted by hand.
    void SetUp() override
    {
        auto* lay = new QVBoxLayout(&window);
        txt代號 = new QLineEdit("A001", &window);
        txt單號 = new QLineEdit("1130001", &window);
        SetControlTag(txt單號, kTagKeep);
        cbo類別 = new QComboBox(&window);
        cbo類別->setEditable(true);
        cbo類別->addItems({"01-計價單位", "03-倉別"});
        // Both lists stand on their second row, so that Key_Up has a row to move to. On the first
        // row it would change nothing, locked or not.
        cbo類別->setCurrentIndex(1);
        cbo倉別 = new QComboBox(&window);
        cbo倉別->addItems({"A倉", "B倉"});
        cbo倉別->setCurrentIndex(1);
        SetControlTag(cbo倉別, kTagKeep);
        auto* frame = new QGroupBox("備註", &window);
        auto* frameLay = new QVBoxLayout(frame);
        // The memo's parent is the frame and not the window, so the helpers find it only if they
        // look below the direct children.
        txt備註 = new QPlainTextEdit("line", frame);
        frameLay->addWidget(txt備註);
        lbl名稱 = new QLabel("名稱", &window);
        chk停用 = new QCheckBox("停用", &window);
        spin = new QSpinBox(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{txt代號, txt單號, cbo類別, cbo倉別, frame, lbl名稱, chk停用, spin})
            lay->addWidget(w);
        window.show();
        ui::settle();
    }

    QWidget window;
    QLineEdit *txt代號 = nullptr, *txt單號 = nullptr;
    QComboBox *cbo類別 = nullptr, *cbo倉別 = nullptr;
    QPlainTextEdit* txt備註 = nullptr;
    QLabel* lbl名稱 = nullptr;
    QCheckBox* chk停用 = nullptr;
    QSpinBox* spin = nullptr;
};

TEST_F(FormInputWindow, InputsAreTextBoxesAndComboBoxesOnly)
{
    const QList<QWidget*> inputs = FormInputs(window);
    // Two line edits, two combo boxes and the memo make five.
    EXPECT_EQ(inputs.size(), 5);   // the combo's and spin box's own edit fields are not inputs
    EXPECT_TRUE(inputs.contains(txt備註));
    EXPECT_FALSE(inputs.contains(cbo類別->lineEdit()));
}

TEST_F(FormInputWindow, ClearSkipsTagMinusOne)
{
    ClearFormInputs(window);
    EXPECT_EQ(txt代號->text(), "");
    EXPECT_EQ(txt單號->text(), "1130001");
    // A cleared combo box loses its rows as well as its text: the two items added in SetUp are
    // gone, while the tagged one keeps both and its choice.
    EXPECT_EQ(cbo類別->count(), 0);
    EXPECT_EQ(cbo類別->currentText(), "");
    EXPECT_EQ(cbo倉別->count(), 2);
    EXPECT_EQ(cbo倉別->currentText(), "B倉");
    EXPECT_EQ(txt備註->toPlainText(), "");
    EXPECT_EQ(lbl名稱->text(), "名稱");
}

TEST_F(FormInputWindow, LockAllThenUnlockAllButTheExempted)
{
    LockFormInputs(window);
    for (QWidget* w : FormInputs(window)) EXPECT_TRUE(IsLocked(w)) << w->metaObject()->className();
    EXPECT_TRUE(txt單號->isReadOnly());   // Tag "-1" does not protect against locking

    // Unlocking is no mirror image of locking: the lock took all five inputs, the unlock gives
    // back three, and the two tagged ones stay locked.
    UnlockFormInputs(window);
    EXPECT_FALSE(txt代號->isReadOnly());
    EXPECT_FALSE(IsLocked(cbo類別));
    EXPECT_FALSE(txt備註->isReadOnly());
    EXPECT_TRUE(txt單號->isReadOnly());   // stays locked
    EXPECT_TRUE(IsLocked(cbo倉別));
    EXPECT_FALSE(spin->isReadOnly());     // not an input: never touched
}

TEST_F(FormInputWindow, LockedFieldsRefuseTyping)
{
    LockFormInputs(window);
    ui::type(txt代號, "X");
    EXPECT_EQ(txt代號->text(), "A001");
    ui::type(cbo類別, "X");
    EXPECT_EQ(cbo類別->currentText(), "03-倉別");
    ui::focus(cbo倉別);
    // From row 1 an unlocked list would go up to "A倉", so the unchanged text shows that the lock
    // held.
    ui::key(cbo倉別, Qt::Key_Up);
    EXPECT_EQ(cbo倉別->currentText(), "B倉");   // no picking in a locked list either

    // The same key now moves the list, which shows that the lock was what stopped it. The untagged
    // box is used because the tagged one would still be locked.
    UnlockFormInputs(window);
    ui::focus(cbo類別);
    ui::key(cbo類別, Qt::Key_Up);
    EXPECT_EQ(cbo類別->currentText(), "01-計價單位");
}

TEST(FormInput, WindowWithoutInputsIsLeftAlone)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* label = new QLabel("x", &w);
    auto* button = new QPushButton("y", &w);
    lay->addWidget(label);
    lay->addWidget(button);
    ClearFormInputs(w);
    LockFormInputs(w);
    UnlockFormInputs(w);
    EXPECT_EQ(label->text(), "x");
    EXPECT_EQ(button->text(), "y");
    EXPECT_TRUE(button->isEnabled());
}

// A push button has no read-only state, so for it the lock shows in the tab stop alone; a line
// edit shows it in both.
TEST(FormInput, LockControlLeavesTheTabOrderEvenWithoutLocked)
{
    QPushButton button("ok");
    ASSERT_TRUE(HasTabStop(&button));
    LockControl(button);
    EXPECT_FALSE(HasTabStop(&button));
    UnlockControl(button);
    EXPECT_TRUE(HasTabStop(&button));

    QLineEdit le;
    LockControl(le);
    EXPECT_TRUE(le.isReadOnly());
    EXPECT_FALSE(HasTabStop(&le));
    EXPECT_TRUE(le.focusPolicy() & Qt::ClickFocus);   // a click still focuses it
    UnlockControl(le);
    EXPECT_FALSE(le.isReadOnly());
    EXPECT_TRUE(HasTabStop(&le));
}

// One field goes through the looks in turn, so each look is also checked for undoing what the one
// before left behind. The order of the blocks is part of the test.
TEST(FormInput, Looks)
{
    QLineEdit le;
    SetReadOnlyLook(le);
    EXPECT_TRUE(le.isReadOnly());
    EXPECT_FALSE(HasTabStop(&le));
    EXPECT_EQ(BackColor(&le), QColor(0xFF, 0xFF, 0xC0));

    SetEditableLook(le);
    EXPECT_FALSE(le.isReadOnly());
    EXPECT_TRUE(HasTabStop(&le));
    EXPECT_EQ(BackColor(&le), WindowBackgroundColor());

    SetKeyFieldLook(le);   // colour only: the field stays editable
    EXPECT_EQ(BackColor(&le), QColor(0xFF, 0xE0, 0xC0));
    EXPECT_FALSE(le.isReadOnly());
    EXPECT_TRUE(HasTabStop(&le));

    SetDisabledLook(le);
    EXPECT_EQ(BackColor(&le), ButtonFaceColor());
    EXPECT_TRUE(le.isReadOnly());
    EXPECT_FALSE(HasTabStop(&le));

    // Disabled by hand on top of the disabled look, so that SetEnabledLook has the enabled state,
    // the read-only state, the tab stop and the colour to restore.
    le.setEnabled(false);
    SetEnabledLook(le);
    EXPECT_TRUE(le.isEnabled());
    EXPECT_FALSE(le.isReadOnly());
    EXPECT_TRUE(HasTabStop(&le));
    EXPECT_EQ(BackColor(&le), WindowBackgroundColor());
}

TEST(FormInput, TabSkipsLockedFields)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    auto* a = new QLineEdit(&w);
    auto* b = new QLineEdit(&w);
    auto* c = new QLineEdit(&w);
    for (QLineEdit* le : {a, b, c}) lay->addWidget(le);
    w.show();
    SetReadOnlyLook(*b);
    ui::focus(a);
    // The field b lies between a and c in the tab order, which follows creation, so one Tab that
    // lands on c has passed over it.
    ui::key(a, Qt::Key_Tab);
    EXPECT_TRUE(c->hasFocus());
}

// Two option arrays in frames of their own and one in a button group beside them: each is one
// stop, its chosen option; a chosen option that cannot take the focus leaves every other a stop.
TEST(FormInput, EachOptionGroupStopsAtItsChosenOption)
{
    QWidget w;
    auto* lay = new QVBoxLayout(&w);
    const auto field = [&] {
        auto* box = new QLineEdit(&w);
        lay->addWidget(box);
        return box;
    };
    // With the window itself as parent the buttons go straight into its layout; any other parent
    // gets a layout of its own and is added as a frame. Without a button group, Qt makes radio
    // buttons of the same parent exclude one another.
    const auto options = [&](QWidget* parent, QButtonGroup* group) {
        auto* frameLay = parent == &w ? lay : new QVBoxLayout(parent);
        if (parent != &w) lay->addWidget(parent);
        std::vector<QRadioButton*> r;
        for (int i = 0; i < 3; ++i) {
            r.push_back(new QRadioButton(QStringLiteral("選項%1").arg(i), parent));
            frameLay->addWidget(r.back());
            if (group) group->addButton(r.back());
        }
        return r;
    };
    QLineEdit* first = field();
    std::vector<QRadioButton*> kinds = options(new QGroupBox(&w), nullptr);
    QLineEdit* middle = field();
    std::vector<QRadioButton*> sorts = options(new QGroupBox(&w), nullptr);
    auto* group = new QButtonGroup(&w);
    std::vector<QRadioButton*> grouped = options(&w, group);
    QLineEdit* last = field();
    // The chosen options stand at positions 2, 1 and 0, so a rule that stopped at the first or the
    // last option of each group would fail.
    kinds[2]->setChecked(true);
    sorts[1]->setChecked(true);
    grouped[0]->setChecked(true);
    w.show();
    QApplication::setActiveWindow(&w);
    const auto walk = [&](QWidget* from, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        std::vector<QWidget*> stops{from};
        ui::focus(from);
        // Five keys give six stops with the starting field, one for each field and group. Each key
        // goes to whichever widget has the focus by then.
        for (int i = 0; i < 5; ++i) {
            ui::key(QApplication::focusWidget(), Qt::Key_Tab, mods);
            stops.push_back(QApplication::focusWidget());
        }
        return stops;
    };
    EXPECT_EQ(walk(first), (std::vector<QWidget*>{first, kinds[2], middle, sorts[1], grouped[0], last}));
    EXPECT_EQ(walk(last, Qt::ShiftModifier), (std::vector<QWidget*>{last, grouped[0], sorts[1], middle, kinds[2], first}));

    sorts[0]->setChecked(true);
    grouped[2]->setChecked(true);
    kinds[2]->setEnabled(false);
    // Starting at the middle field makes the walk wrap from last to first and end on kinds[0],
    // reached because the chosen kinds[2] is disabled.
    EXPECT_EQ(walk(middle), (std::vector<QWidget*>{middle, sorts[0], grouped[2], last, first, kinds[0]}));
    // kinds[2] stayed checked while disabled, so enabling it makes it the group's stop again.
    kinds[2]->setEnabled(true);
    EXPECT_EQ(walk(first), (std::vector<QWidget*>{first, kinds[2], middle, sorts[0], grouped[2], last}));
}

TEST(FormInput, ColourNumbers)
{
    // The lowest byte is red and the third is blue: 0xC0FFFF gives red 255, green 255, blue 192.
    // The decimal text 12632064 is 0xC0C000, hence red 0, green 192, blue 192.
    EXPECT_EQ(ColorFromNumber(0xC0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(ColorFromNumber(0xC0E0FF), QColor(255, 224, 192));
    EXPECT_EQ(ColorFromNumber(QStringLiteral("12632064")), QColor(0, 192, 192));
    EXPECT_EQ(ColorFromNumber(qint64(0x80000005)), WindowBackgroundColor());
    EXPECT_FALSE(ColorFromNumber(QString()).isValid());
}

} // namespace
