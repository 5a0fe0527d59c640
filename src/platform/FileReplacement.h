#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The one way the application replaces a file: the new content is written to a temporary file
// beside the real file (a symbolic link is followed, so the link stays a link), flushed to disk,
// given the old file's permissions and renamed over it only when complete; the folder is
// flushed after the rename, so that a power loss leaves the old file or the new one. The
// temporary file has one fixed name per target, so an interrupted replacement leaves at most
// that file (and the journal of a database written into it) behind, and the next replacement
// of the same target removes both before it starts.
class FileReplacement {
public:
    explicit FileReplacement(const QString& target);
    ~FileReplacement(); // removes the temporary file unless committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Follows the target's links, removes what an interrupted replacement left and creates the
    // temporary file empty. An empty text on success, else what went wrong.
    QString Begin();
    // The file to write the new content to (exists, empty, after Begin).
    QString TemporaryPath() const { return temp_; }
    // The real file that is replaced.
    QString RealPath() const { return real_; }
    // Puts the temporary file in place of the real file; an empty text on success. On failure
    // the real file is as it was and the temporary file is gone.
    QString Commit();
    // The file error code (FileErrors) of the last failure, 0 when none.
    int ErrorCode() const { return code_; }
    // The system's reason for the last failure ("Permission denied"), empty when none.
    QString ErrorReason() const { return reason_; }

    // The files an interrupted replacement of a target may have left: the temporary file and
    // its database journal.
    static QStringList LeftoversOf(const QString& target);

private:
    QString fail(const QString& what, int error, bool destination);
    void removeTemporary();

    QString target_;
    QString real_;
    QString temp_;
    int code_ = 0;
    QString reason_;
    bool begun_ = false;
    bool committed_ = false;
};

// Replaces a file by what `write` puts into the temporary path it is given (its result: an empty
// text, or the error text, which abandons the replacement). Returns the first error text.
QString ReplaceFile(const QString& target, const std::function<QString(const QString&)>& write);
// Replaces a file by the given bytes.
QString ReplaceFileContents(const QString& target, const QByteArray& contents);
