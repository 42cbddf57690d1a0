/*
 * Dialog that imports one kind of legacy file into the program's own database and shows the run as
 * it goes. The constructor builds the window from the kind's LegacyFileInfo and column list, and
 * keeps each display field in m_panel under its column name. Start hands ImportLegacyFile to
 * RunWithProgress; every step it reports is copied and queued to the window, where the counters,
 * the duplicates list and, through ShowRow, the row panel are updated. m_running spans the whole
 * run and holds off both a second start and closing.
 */
#include "import/DbfImportWindow.h"
#include "common/DialogKeys.h"
#include "common/EditableCombo.h"
#include "common/FormInput.h"
#include "common/MessageConvention.h"
#include "common/TextProcs.h"
#include "common/WaitCursor.h"
#include "common/WorkerProgress.h"
#include "common/core/RuleViolation.h"
#include "common/core/Text.h"
#include "db/Settings.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The display field of a column in the row panel: "txt…", "cbo…" or "lbl…"; "" for a column written
// without one.
QString PanelControl(LegacyFile kind, const QString& column)
{
    // Columns in a Combos list get a "cbo" name, those in a None list no field at all; whatever is
    // in neither falls through to "txt" at the end.
    static const QStringList productCombos = {"廠牌", "規格單位", "計價單位", "包裝方式", "絲向", "認定類別", "倉別"};
    static const QStringList productNone = {"捲筒", "每磅進價", "每磅售價", "折扣前進貨牌價", "進貨牌價折扣",
                                            "折扣前銷貨牌價", "銷貨牌價折扣", "條束"};
    static const QStringList customerCombos = {"收款方式", "稅率別", "等級", "區域"};
    static const QStringList customerNone = {"客戶性質", "客戶", "廠商", "員工人數", "創立年份", "資本額", "現金折扣", "發票抬頭"};
    switch (kind) {
    case LegacyFile::Products:
        if (productNone.contains(column)) return {};
        // The capital L matters little to the constructor: it tests only for "cbo" and "txt", and
        // any other prefix makes a label.
        if (column == QStringLiteral("類別")) return QStringLiteral("Lbl類別");
        if (productCombos.contains(column)) return QStringLiteral("cbo") + column;
        break;
    case LegacyFile::Customers:
        if (customerNone.contains(column)) return {};
        if (column == QStringLiteral("業務員名稱")) return QStringLiteral("lbl業務員名稱");
        if (customerCombos.contains(column)) return QStringLiteral("cbo") + column;
        break;
    case LegacyFile::Vendors:
        if (column == QStringLiteral("品質等級") || column == QStringLiteral("廠商性質")) return QStringLiteral("cbo") + column;
        break;
    // Brands and paper types have no exceptions, so each of their columns is a text box.
    default: break;
    }
    return QStringLiteral("txt") + column;
}

// Doubles take the program's own number format; all other types go through VariantText.
QString ShownValue(const QVariant& v)
{
    return v.typeId() == QMetaType::Double ? NumberToText(v.toDouble()) : VariantText(v);
}

QString TimeOfDay()
{
    return db::localNow().time().toString(QStringLiteral("HH:mm:ss"));
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in the path box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

// A label that starts at "0". The two time labels are made here as well and cleared straight
// after, since no time is known before a run.
QLabel* Counter(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setMinimumWidth(60);
    return l;
}

// Where the program's database is, as the target box shows it.
QString DatabaseText()
{
    // Empty without a configured database; for SQLite the file's path, for a server
    // "host/database".
    if (!db::isConfigured()) return {};
    const db::ConnectionInfo& info = db::configured();
    if (info.engine == db::Engine::SQLite) return QDir::toNativeSeparators(info.path);
    return QStringLiteral("%1/%2").arg(info.host, info.database);
}

} // namespace

DbfImportWindow::DbfImportWindow(LegacyFile kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    const LegacyFileInfo& info = LegacyFileOf(kind);
    setObjectName(info.form);
    setWindowTitle(info.caption);
    auto* root = new QVBoxLayout(this);

    auto* paths = new QGridLayout;
    txt舊資料庫路徑 = new QLineEdit(this);
    txt舊資料庫路徑->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    txt舊資料庫路徑->setMinimumWidth(420);
    txt新資料庫路徑 = new QLineEdit(this);
    txt新資料庫路徑->setObjectName(QStringLiteral("txt新資料庫路徑"));
    txt新資料庫路徑->setReadOnly(true);   // the rows go to the program's own database
    auto* browseOld = Button(this, "cmd開啟舊資料庫檔案", "...");
    auto* browseNew = Button(this, "cmd開啟新資料庫檔案", "...");
    // Kept in the layout but disabled, as the target can't be chosen here.
    browseNew->setEnabled(false);
    paths->addWidget(new QLabel(QStringLiteral("來源檔路徑:"), this), 0, 0);
    paths->addWidget(txt舊資料庫路徑, 0, 1);
    paths->addWidget(browseOld, 0, 2);
    paths->addWidget(new QLabel(QStringLiteral("資料庫路徑:"), this), 1, 0);
    paths->addWidget(txt新資料庫路徑, 1, 1);
    paths->addWidget(browseNew, 1, 2);
    root->addLayout(paths);

    // Only the brands window has this box, so Start tests the pointer before reading it.
    if (kind == LegacyFile::Brands) {
        chk刪除資料 = new QCheckBox(QStringLiteral("刪除所有廠牌資料"), this);
        chk刪除資料->setObjectName(QStringLiteral("chk刪除資料"));
        root->addWidget(chk刪除資料);
    }

    auto* middle = new QHBoxLayout;
    auto* counters = new QGridLayout;
    lbl資料總筆數 = Counter(this, "lbl資料總筆數");
    lbl已轉檔筆數 = Counter(this, "lbl已轉檔筆數");
    lbl重複筆數 = Counter(this, "lbl重複筆數");
    lbl開始時間 = Counter(this, "lbl開始時間");
    lbl結束時間 = Counter(this, "lbl結束時間");
    lbl開始時間->clear();
    lbl結束時間->clear();
    const std::pair<const char*, QLabel*> rows[] = {{"資料總筆數:", lbl資料總筆數}, {"已匯入筆數:", lbl已轉檔筆數},
                                                    {"重複的筆數:", lbl重複筆數},   {"開始時間:", lbl開始時間},
                                                    {"結束時間:", lbl結束時間}};
    int r = 0;
    for (const auto& [caption, label] : rows) {
        counters->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        counters->addWidget(label, r++, 1);
    }
    middle->addLayout(counters);
    auto* dupFrame = new QGroupBox(info.duplicatesCaption, this);
    auto* dupLay = new QVBoxLayout(dupFrame);
    m_duplicates = new QListWidget(dupFrame);
    m_duplicates->setObjectName(info.duplicatesList);
    dupLay->addWidget(m_duplicates);
    middle->addWidget(dupFrame, 1);
    root->addLayout(middle);

    // The row panel: the last row added, one display field per column.
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("pic基本資料"));
    auto* grid = new QGridLayout(panel);
    // Fields per grid row. Each takes two grid columns, caption and field: with 4 per row, k = 5
    // lands in row 1, caption in column 2 and field in column 3.
    const int perRow = kind == LegacyFile::Brands || kind == LegacyFile::PaperTypes ? 2 : 4;
    int k = 0;
    for (const QString& column : LegacyColumns(kind)) {
        const QString name = PanelControl(kind, column);
        // Skipped before k is advanced, so a column without a field leaves no gap in the grid.
        if (name.isEmpty()) continue;
        QWidget* field = nullptr;
        if (name.startsWith(QStringLiteral("cbo"))) {
            auto* combo = new QComboBox(panel);
            // The combo is given no entries here; being editable it can still show whatever text a
            // row brings.
            MakeComboEditable(combo);
            field = combo;
        } else if (name.startsWith(QStringLiteral("txt"))) {
            auto* box = new QLineEdit(panel);
            box->setReadOnly(true);
            field = box;
        } else {
            field = new QLabel(panel);
        }
        field->setObjectName(name);
        field->setMinimumWidth(90);
        grid->addWidget(new QLabel(column + QStringLiteral(":"), panel), k / perRow, 2 * (k % perRow));
        grid->addWidget(field, k / perRow, 2 * (k % perRow) + 1);
        // ShowRow finds the field by this key, so it must be the column name and not the prefixed
        // object name.
        m_panel[column] = field;
        ++k;
    }
    root->addWidget(panel);

    auto* buttons = new QHBoxLayout;
    cmd開始 = Button(this, "cmd開始", "開始匯入");
    cmd離開 = Button(this, "cmd離開", "回前畫面");
    buttons->addStretch(1);
    buttons->addWidget(cmd開始);
    buttons->addWidget(cmd離開);
    root->addLayout(buttons);

    connect(browseOld, &QPushButton::clicked, this, [this] { BrowseSource(); });
    connect(cmd開始, &QPushButton::clicked, this, [this] { Start(); });
    connect(cmd離開, &QPushButton::clicked, this, [this] { close(); });

    // A folder, not a file: it gives BrowseSource a place to open until a file is chosen or typed.
    txt舊資料庫路徑->setText(QDir::toNativeSeparators(QDir::homePath() + QLatin1Char('/')));
    txt新資料庫路徑->setText(DatabaseText());
    new DialogKeys(this, DialogKeys::noWindowKeys());   // only 回前畫面 and the close box leave
    CenterForm(this);
}

void DbfImportWindow::closeEvent(QCloseEvent* e)
{
    // While a run is on, Start is still active and queued steps refer to this window, so the close
    // is refused. The flag is cleared only when Start has finished with both.
    if (m_running) e->ignore();
    else QDialog::closeEvent(e);
}

void DbfImportWindow::BrowseSource()
{
    const LegacyFileInfo& info = LegacyFileOf(m_kind);
    // What the dialog calls each file, by LegacyFile.
    static const QStringList described = {QStringLiteral("紙品廠牌資料"), QStringLiteral("紙品類別資料"), QStringLiteral("紙品基本資料"),
                                          QStringLiteral("客戶資料"), QStringLiteral("廠商資料")};
    msg::FileDialogRequest req;
    // The file's name in the letter cases legacy copies carry.
    const QStringList names = {info.fileName, info.fileName.toLower(), info.fileName.toUpper()};
    // The descriptions are picked by the numeric value of LegacyFile, so their order must match
    // the enum and a new kind needs an entry. The names in the last parentheses, parted by spaces,
    // are the patterns the dialog filters by.
    req.filter = QStringLiteral("%1(%2) (%3)").arg(described.at(int(m_kind)), info.fileName, names.join(QLatin1Char(' ')));
    const QFileInfo current(txt舊資料庫路徑->text().trimmed());
    // Opens in the folder typed in the box, or in the folder that holds the file named there.
    req.folder = current.isDir() ? current.absoluteFilePath() : current.absolutePath();
    const QString chosen = msg::openFile(req, this);
    // An empty answer means nothing was chosen, and the path stays as it was.
    if (!chosen.isEmpty()) txt舊資料庫路徑->setText(QDir::toNativeSeparators(chosen));
}

// Goes by the row's columns, not the panel's: a column without a field is passed over, and a field
// whose column the row lacks keeps its earlier text.
void DbfImportWindow::ShowRow(const LegacyRow& row)
{
    for (const auto& [column, value] : row) {
        const auto it = m_panel.find(column);
        if (it == m_panel.end()) continue;
        // A product's stock is written as 0; its box stays empty.
        const bool stock = m_kind == LegacyFile::Products && column == QStringLiteral("庫存數量");
        SetControlText(it->second, stock ? QString() : ShownValue(value));
    }
}

// Runs one import from reset to closing message. The steps arrive through queued calls, so the
// order at the end counts: deliver what is queued, release the window, then show the outcome.
void DbfImportWindow::Start()
{
    if (m_running) return;
    for (QLabel* l : {lbl資料總筆數, lbl已轉檔筆數, lbl重複筆數}) l->setText(QStringLiteral("0"));
    lbl結束時間->clear();
    m_duplicates->clear();
    lbl開始時間->setText(TimeOfDay());
    cmd開始->setEnabled(false);
    cmd離開->setEnabled(false);
    m_running = true;
    // Path and options are read from the widgets before the run, because the work itself must not
    // touch widgets off the window's thread.
    const QString source = txt舊資料庫路徑->text().trimmed();
    LegacyImportOptions options;
    options.deleteBrandsFirst = chk刪除資料 && chk刪除資料->isChecked();
    LegacyImportResult result;
    bool ok = false;
    try {
        const LegacyFile kind = m_kind;
        // The work borrows `result`, `source`, `options` and `kind` by reference, so these locals
        // have to outlive the run.
        RunWithProgress(this, windowTitle(), [&](db::Connection& c, const WorkProgress& progress) {
            result = ImportLegacyFile(c, kind, source, options, [&](const LegacyStep& step) {
                // The counters and the row panel follow the run row by row on the window's thread.
                QMetaObject::invokeMethod(
                    this,
                    [this, total = step.total, imported = step.imported, done = step.done, duplicated = step.duplicated,
                     duplicate = step.duplicate, row = step.row ? *step.row : LegacyRow{}] {
                        // Works on copies of the step's values, the row included, since it runs
                        // later, when the importer may be on another row. A step without a row
                        // brings an empty one.
                        lbl資料總筆數->setText(QString::number(total));
                        lbl已轉檔筆數->setText(QString::number(imported));
                        // A party met again without a full name is counted and listed all the same.
                        if (duplicated) m_duplicates->addItem(duplicate);
                        // Counted from the list itself, so the number and the entries can't
                        // differ.
                        lbl重複筆數->setText(QString::number(m_duplicates->count()));
                        // A step with nothing done yet sets the counters but leaves the panel
                        // alone.
                        if (done > 0) ShowRow(row);
                    },
                    Qt::QueuedConnection);
                // Whole percent, cut down: 50 of 200 gives 25, 1 of 3 gives 33. An empty file
                // reports 100, which also avoids dividing by zero.
                progress(step.total ? step.done * 100 / step.total : 100,
                         QStringLiteral("%1 / %2").arg(step.done).arg(step.total));
            });
        });
        ok = true;
    } catch (const RuleViolation& v) {
        // The end time is set before the message, so it doesn't include the wait for the user's
        // answer. m_running is still true while the message is up, so the window can be neither
        // restarted nor closed behind it.
        lbl結束時間->setText(TimeOfDay());
        msg::show(v.text(), v.title(), msg::Icon::Critical, msg::Buttons::Ok, msg::Answer::Ok, this);
    } catch (const std::exception& ex) {
        lbl結束時間->setText(TimeOfDay());
        // A RuleViolation brings its own title; other exceptions share this one.
        msg::show(msg::errorText(ex), QStringLiteral("轉檔錯誤"), msg::Icon::Critical, msg::Buttons::Ok, msg::Answer::Ok, this);
    }
    // The steps still on their way to the window land before the run's end is shown.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_running = false;
    cmd開始->setEnabled(true);
    cmd離開->setEnabled(true);
    // The delivery of queued steps above has to come first: a step landing after these resets
    // would write its counts over the zeros. The total and the last row shown are left standing.
    if (!ok) {
        // A failed run keeps nothing: the counters and the list say so.
        lbl已轉檔筆數->setText(QStringLiteral("0"));
        lbl重複筆數->setText(QStringLiteral("0"));
        m_duplicates->clear();
        return;
    }
    lbl結束時間->setText(TimeOfDay());
    QString done = QStringLiteral("轉檔完畢!");
    // Rows marked deleted in the source file are mentioned only when there were some, so a plain
    // run ends with the short message.
    if (result.deleted > 0) done += QStringLiteral("\n(檔案中標記刪除的 %1 筆資料未匯入)").arg(result.deleted);
    msg::info(done, msg::kInfo, this);
}
