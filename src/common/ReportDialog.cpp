/*
 * Builds the print page and turns the chosen option into a from/to pair of texts. request() codes
 * a single record or the whole table as a marker in the from text, and PrintRangeStatement decodes
 * the same markers into SQL, so the two must change together. The window normally calls preset()
 * with the shown key before the user chooses. The functions at the end copy company data from the
 * database into the login settings that reports read.
 */
#include "common/ReportDialog.h"
#include "common/core/globals.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QColor kGrey(0x80, 0x80, 0x80);

} // namespace

ReportDialog::ReportDialog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportDialog"));
    auto* outer = new QVBoxLayout(this);
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("frame條件設定"));
    auto* title = new QLabel(QStringLiteral("條件設定"), this);
    title->setObjectName(QStringLiteral("Label21"));
    outer->addWidget(title);
    outer->addWidget(box);

    auto* grid = new QGridLayout(box);
    const QString captions[3] = {QStringLiteral("列印單筆"), QStringLiteral("列印全部"), QStringLiteral("列印範圍")};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(captions[i], box);
        m_options[i]->setObjectName(QStringLiteral("sopt條件設定(%1)").arg(i));
        grid->addWidget(m_options[i], i, 0);
        // clicked, unlike toggled, is not raised by the setChecked in chooseOption, so the call
        // does not come round again.
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
    }
    m_single = new QLabel(box);
    m_single->setObjectName(QStringLiteral("lbl列印單筆"));
    m_single->setAutoFillBackground(true);
    m_single->setMinimumWidth(120);
    grid->addWidget(m_single, 0, 1, 1, 3);
    for (int i = 0; i < 2; ++i) {
        m_range[i] = new QLineEdit(box);
        m_range[i]->setObjectName(QStringLiteral("txt列印範圍(%1)").arg(i));
        InstallSelectAllOnFocus(m_range[i]);
        // m_upper is read at each key press, so setRangeUpperCase also takes effect after the page
        // is built.
        InstallKeyPressHandler(m_range[i], [this](int key) { return m_upper ? UpperKeyAscii(key) : key; });
    }
    // What the user types over a preset key is held to the range's length again.
    connect(m_range[0], &QLineEdit::textEdited, this, [this] { restoreStartLimit(); });
    auto* tilde = new QLabel(QStringLiteral("～"), box);
    tilde->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(m_range[0], 2, 1);
    // Centred: a window may widen the column with a control of its own.
    grid->addWidget(tilde, 2, 2, Qt::AlignCenter);
    grid->addWidget(m_range[1], 2, 3);

    auto* buttons = new QHBoxLayout;
    m_preview = new QPushButton(QStringLiteral("預覽列印"), this);
    m_preview->setObjectName(QStringLiteral("ssc預覽列印"));
    m_print = new QPushButton(QStringLiteral("列印"), this);
    m_print->setObjectName(QStringLiteral("ssc列印"));
    m_back = new QPushButton(QStringLiteral("回前畫面"), this);
    m_back->setObjectName(QStringLiteral("ssc回前畫面_列印"));
    for (QPushButton* b : {m_preview, m_print, m_back}) {
        // Keeps Enter in a range box from pressing one of these buttons when the page sits in a
        // QDialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    outer->addStretch();
    connect(m_preview, &QPushButton::clicked, this, &ReportDialog::previewRequested);
    connect(m_print, &QPushButton::clicked, this, &ReportDialog::printRequested);
    connect(m_back, &QPushButton::clicked, this, &ReportDialog::backRequested);

    // Comes last because it touches the options, the label and both range boxes, which must all
    // exist.
    chooseOption(All);
}

// With a limit of 6 and an 8-character key preset, the first box holds maxLength 8 and
// m_startTypingLimit 6. A new length of 7 only replaces the remembered 6, since setMaxLength would
// cut the key; a length of 10 fits the key, so it is set directly and nothing stays remembered.
void ReportDialog::setRangeLength(int maxLength)
{
    m_range[1]->setMaxLength(maxLength);
    // A preset key longer than that stays whole until it is edited.
    if (m_startTypingLimit >= 0 && m_range[0]->text().size() > maxLength) m_startTypingLimit = maxLength;
    else {
        m_startTypingLimit = -1;
        m_range[0]->setMaxLength(maxLength);
    }
}

void ReportDialog::setRangeStart(const QString& key)
{
    // Puts back the ordinary limit first; otherwise maxLength() below could still be the widened
    // one of an earlier long key and be remembered as the real limit.
    restoreStartLimit();
    if (key.size() > m_range[0]->maxLength()) {
        m_startTypingLimit = m_range[0]->maxLength();
        // The box must be widened before setText, which cuts its text to maxLength.
        m_range[0]->setMaxLength(int(key.size()));
    }
    m_range[0]->setText(key);
}

void ReportDialog::restoreStartLimit()
{
    if (m_startTypingLimit < 0) return;
    const int limit = m_startTypingLimit;
    m_startTypingLimit = -1;
    // QLineEdit cuts the text to the new limit here: an 8-character key under a limit of 6 keeps
    // its first 6 characters.
    m_range[0]->setMaxLength(limit);
}

void ReportDialog::chooseOption(int option)
{
    // Any other number is ignored, which also keeps the index into m_options in range.
    if (option < Single || option > Range) return;
    m_option = option;
    m_options[option]->setChecked(true);
    ColourChosenOption(m_options, option);
    QPalette p = m_single->palette();
    p.setColor(QPalette::Window, ButtonFaceColor());
    p.setColor(QPalette::WindowText, option == Single ? QColor(Qt::red) : kGrey);
    m_single->setPalette(p);
    for (QLineEdit* e : m_range) {
        if (!m_lockRange) break;
        if (option == Range) UnlockControl(*e);
        else LockControl(*e);
    }
    // Follows the unlocking above, so the user can type the start of the range at once.
    if (option == Range) m_range[0]->setFocus(Qt::OtherFocusReason);
}

void ReportDialog::preset(const QString& currentKey, int keyLength)
{
    // Unlocks without looking at the option, which preset leaves unchanged; a later chooseOption
    // locks the boxes again where the option asks for it.
    for (QLineEdit* e : m_range) UnlockControl(*e);
    m_single->setText(currentKey);
    setRangeStart(currentKey);
    // A keyLength of 4 gives "zzzz"; zero or less still gives one z, so the upper end is not
    // blank. The box cuts the text to its own maxLength.
    m_range[1]->setText(QString(qMax(keyLength, 1), QLatin1Char('z')));
}

PrintRequest ReportDialog::request() const
{
    PrintRequest r;
    switch (m_option) {
    case Single:
        // "-8" marks a single record, whose key travels in rptTo: key A001 gives the pair "-8",
        // "A001".
        r.rptFrom = QStringLiteral("-8");
        r.rptTo = m_single->text().trimmed();
        break;
    case All:
        // "-9" marks the whole table; rptTo stays empty and is not looked at.
        r.rptFrom = QStringLiteral("-9");
        break;
    default:
        r.rptFrom = m_range[0]->text().trimmed();
        r.rptTo = m_range[1]->text().trimmed();
        break;
    }
    return r;
}

// Table and column names are written into the SQL text and must come from the program, while the
// key values travel as bound parameters. Both ends of a range are included.
PrintStatement PrintRangeStatement(const QString& table, const QString& keyColumn, const QString& from,
                                   const QString& to)
{
    if (from == QLatin1String("-8"))
        return {QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), {to}};
    if (from == QLatin1String("-9")) return {QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, keyColumn), {}};
    return {QStringLiteral("SELECT * FROM %1 WHERE %2 >= ? AND %2 <= ? ORDER BY %2").arg(table, keyColumn), {from, to}};
}

QString ReadCompanyName(db::Connection& c)
{
    if (!c.hasTable(QStringLiteral("公司基本資料"))) return {};
    const db::Rows rows = c.query(QStringLiteral("SELECT 公司名稱 FROM 公司基本資料 LIMIT 1"));
    return rows.empty() ? QString() : rows.front().text(0).trimmed();
}

void RefreshCompanyName(db::Connection& c)
{
    // The settings are copied, changed in one field and put back whole, so the other fields
    // survive. Unlike RefreshCompanyTexts, a missing table or row empties the name here.
    LoginSettings s = login();
    s.company.name = ReadCompanyName(c);
    setLogin(std::move(s));
}

void RefreshCompanyTexts(db::Connection& c, bool withTaxId)
{
    if (!c.hasTable(QStringLiteral("公司基本資料"))) return;
    const db::Rows rows = c.query(QStringLiteral("SELECT 公司名稱, 公司地址, 電話, 傳真, 統一編號 FROM 公司基本資料 LIMIT 1"));
    // Leaves before anything is written, so the earlier company data stays.
    if (rows.empty()) return;
    const db::Row& r = rows.front();
    LoginSettings s = login();
    s.company.name = r.text(0).trimmed();
    s.company.address = r.text(1).trimmed();
    s.company.phone = r.text(2).trimmed();
    s.company.fax = r.text(3).trimmed();
    // The tax id is fetched in either case but stored only on request. The indexes 0 to 4 follow
    // the column order of the SELECT.
    if (withTaxId) s.company.taxId = r.text(4).trimmed();
    setLogin(std::move(s));
}
