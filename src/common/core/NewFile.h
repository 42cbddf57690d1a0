#pragma once
// A file the program writes for the user (an export) is written as the backups are: into a new file
// of its own beside the target, under a hidden name, created afresh (never through a link or a file
// someone put there), and renamed over the target once it is whole. A link or a file planted at the
// target's name is replaced, never written through; a failure or an end before commit() leaves the
// target as it was and no work file behind.
//
//   NewFileInPlace out(path);            // throws std::runtime_error when it cannot be made
//   out.device().write(bytes);
//   out.commit();                        // throws when it cannot be written or put in place
#include <QFile>
#include <QString>

class NewFileInPlace {
public:
    explicit NewFileInPlace(const QString& target);
    ~NewFileInPlace();
    NewFileInPlace(const NewFileInPlace&) = delete;
    NewFileInPlace& operator=(const NewFileInPlace&) = delete;

    // Open for writing; its permissions those of a file newly made by this process.
    QFile& device() { return m_file; }
    const QString& target() const { return m_target; }
    // Flushes the file to the disk and renames it over the target.
    void commit();

private:
    QString m_target, m_temporary;
    QFile m_file;
    bool m_committed = false;
};
