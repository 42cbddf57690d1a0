/*
 * Builds the about window in one constructor: it creates the widgets, lays them out on a
 * four-column grid, and then fills in the texts. The connection line takes two steps.
 * ReadServerTransport asks a PostgreSQL server about the session, and ConnectionText turns the
 * settings and that answer into one sentence. The texts are set before the window is sized and
 * centred, since both depend on them.
 */
#include "app/frm關於系統.h"
#include "app/Pictures.h"
#include "app/Shell.h"
#include "common/DialogKeys.h"
#include "common/TextProcs.h"
#include "db/Database.h"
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
    auto* connection = new QLabel(this);
    connection->setObjectName(QStringLiteral("lbl資料庫連線"));
    // Plain text, because host and database names come from settings and must not be read as
    // markup.
    connection->setTextFormat(Qt::PlainText);
    connection->setWordWrap(true);
    auto* warning = new QLabel(this);
    warning->setObjectName(QStringLiteral("lbl警告內容"));
    warning->setTextFormat(Qt::PlainText);

    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // DialogKeys leaves an Enter that is not on a button to the dialog, which then presses this
    // default button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Esc closes nothing: the OK button and the close box leave the window.
    new DialogKeys(this, DialogKeys::noWindowKeys());

    auto* grid = new QGridLayout(this);
    grid->addWidget(picture, 0, 0, 1, 4);
    grid->addWidget(rule, 1, 0, 1, 4);
    grid->addWidget(label1, 2, 0);
    grid->addWidget(variant, 2, 1);
    grid->addWidget(number, 2, 2);
    // The empty fourth column takes the spare width, so the caption, variant and number stay
    // together at the left.
    grid->setColumnStretch(3, 1);
    grid->addWidget(connection, 3, 0, 1, 4);
    grid->addWidget(warning, 4, 0, 1, 4);
    grid->addWidget(ok, 5, 3, Qt::AlignRight);

    // load
    variant->setText(app::kVariantLabel);
    // A negative major, the default argument, means no version was passed, so the program's own
    // number is shown.
    number->setText(major < 0 ? app::VersionNumber() : app::VersionNumber(major, minor, revision));
    warning->setText(WarningText());
    if (db::isConfigured()) {
        const db::ConnectionInfo& info = db::configured();
        // Stays empty for SQLite and when the query throws, so a failed lookup changes only the
        // wording and the window still opens.
        std::optional<ServerTransport> transport;
        if (info.engine == db::Engine::Postgres) {
            try {
                transport = ReadServerTransport(db::conn());
            } catch (const std::exception&) {
            }
        }
        connection->setText(ConnectionText(info, transport));
    }
    // Centred at the size its texts give it.
    adjustSize();
    CenterForm(this);
}

std::optional<frm關於系統::ServerTransport> frm關於系統::ReadServerTransport(db::Connection& c)
{
    // The row of this very session. Version and cipher are null without TLS, so COALESCE makes
    // them empty text and the trimmed protocol comes out empty too.
    const db::Rows rows = c.query(QStringLiteral("SELECT ssl, COALESCE(version, ''), COALESCE(cipher, '') FROM pg_stat_ssl WHERE pid = pg_backend_pid()"));
    if (rows.empty()) return std::nullopt;
    const QVariant ssl = rows[0][0];
    // The driver may deliver the flag as a bool or as text, where "t" or "true" counts as
    // encrypted.
    const bool encrypted = ssl.typeId() == QMetaType::Bool ? ssl.toBool() : rows[0].text(0).startsWith(QLatin1Char('t'));
    return ServerTransport{encrypted, (rows[0].text(1) + QLatin1Char(' ') + rows[0].text(2)).trimmed()};
}

QString frm關於系統::ConnectionText(const db::ConnectionInfo& info, const std::optional<ServerTransport>& transport)
{
    if (info.engine == db::Engine::SQLite) return QStringLiteral("資料庫: 本機的加密資料庫檔案");
    const QString server = QStringLiteral("伺服器 %1:%2 的資料庫「%3」")
                               .arg(info.host.isEmpty() ? QStringLiteral("localhost") : info.host)
                               .arg(info.port)
                               .arg(info.database);
    // An empty host or one starting with a slash is a Unix socket. This is tested before the
    // transport, so a local connection is never reported as unencrypted or unknown.
    if (info.host.isEmpty() || info.host.startsWith(QLatin1Char('/')))
        return QStringLiteral("資料庫: %1, 本機連線, 不經網路").arg(server);
    if (!transport) return QStringLiteral("資料庫: %1, 無法得知連線是否加密").arg(server);
    if (transport->encrypted) return QStringLiteral("資料庫: %1, 連線已加密 (%2)").arg(server, transport->protocol);
    return QStringLiteral("資料庫: %1, 連線未加密! 網路上的伺服器請在安裝設定檔設定 SslMode=require 或 verify-full").arg(server);
}

QString frm關於系統::WarningText()
{
    const QString indent(7, QLatin1Char(' '));
    return QStringList{QString(), indent, indent, indent}.join(QLatin1Char('\n'));
}
