#pragma once
// The about window: banner, variant label, version, the database connection (on a server whether
// it is encrypted) and the notice against copying.
#include "db/Schema.h"
#include <QDialog>
#include <optional>

class frm關於系統 : public QDialog {
public:
    explicit frm關於系統(QWidget* parent = nullptr, int major = -1, int minor = -1, int revision = -1);

    // The notice's four lines, joined by line breaks.
    static QString WarningText();

    // What the connection to a server runs over: TLS (its version and cipher), or nothing.
    struct ServerTransport {
        bool encrypted = false;
        QString protocol;   // "TLSv1.3 TLS_AES_256_GCM_SHA384"
    };
    // As the server tells it of this session; nullopt when it cannot be read.
    static std::optional<ServerTransport> ReadServerTransport(db::Connection& c);
    // The line lbl資料庫連線 shows: the embedded file, or the server and whether its connection is
    // encrypted (a Unix socket does not leave the computer).
    static QString ConnectionText(const db::ConnectionInfo& info, const std::optional<ServerTransport>& transport);
};
