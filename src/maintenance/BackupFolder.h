#pragma once
// A folder of files carried as one sealed backup (BackupCipher.h): its plain text is a mark, then
// each file as its name (2 bytes' length, little-endian, then UTF-8), its size (8 bytes) and its
// bytes, then an empty name and the number of files (8 bytes). Names are plain file names (ASCII
// letters, digits, '.', '_', '-', not beginning with '.'), never a path. The server's backups made
// by pg_dump's directory format are so; the older ones hold pg_dump's single archive ("PGDMP...").
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class BackupEncryptor;
class BackupDecryptor;

// Whether the plain text of a sealed backup begins as a packed folder.
bool IsPackedFolder(const QByteArray& plainHead);
// Whether `name` may be a member of a packed folder.
bool IsPlainFileName(const QString& name);

class FolderPacker {
public:
    // Writes the mark through `sealer`.
    explicit FolderPacker(BackupEncryptor& sealer);
    // Adds the file at `path` as `name`; `tick` is called with the bytes added so far. Returns the
    // file's BLAKE2b digest (32 bytes) as it was added.
    QByteArray add(const QString& path, const QString& name, const std::function<void(qint64)>& tick = {});
    // Writes the end (the sealer is still to be finished).
    void finish();

private:
    BackupEncryptor& m_sealer;
    qint64 m_files = 0;
};

// Reads a packed folder from a sealed backup. Throws std::runtime_error for one that is damaged, cut
// short or sealed with another password (the decryptor's refusals), or whose members break the form.
class FolderUnpacker {
public:
    // `first`: the plain text the opener gave already (its first piece, read to tell the kind).
    explicit FolderUnpacker(BackupDecryptor& opener, QByteArray first = {});
    ~FolderUnpacker();
    // The next member's name and size; false at the end, once the count and the end of the sealed
    // text are checked.
    bool next(QString& name, qint64& size);
    // The member's bytes, in pieces.
    void read(const std::function<void(const char*, qint64)>& piece);

private:
    struct State;
    std::unique_ptr<State> m;
};
