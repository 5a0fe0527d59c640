#include "platform/DatabaseTransaction.h"

#include "platform/Database.h"

#include <QByteArray>

namespace {
QByteArray savepointName(int n)
{
    return "qrv_unit_" + QByteArray::number(n);
}
} // namespace

DatabaseTransaction::DatabaseTransaction(Database& db) : db_(db)
{
    if (!db_.IsConnected())
        return;
    generation_ = db_.unitGeneration_;
    if (!db_.InTransaction()) {
        owner_ = true;
        begun_ = db_.execRaw("BEGIN");
    } else {
        savepoint_ = ++db_.savepointSeq_;
        begun_ = db_.execRaw(("SAVEPOINT " + savepointName(savepoint_)).constData());
    }
    if (begun_)
        ++db_.scopeDepth_;
}

DatabaseTransaction::~DatabaseTransaction()
{
    end(false);
}

bool DatabaseTransaction::Failed() const
{
    return !begun_ || db_.unitGeneration_ != generation_;
}

bool DatabaseTransaction::Commit()
{
    const bool failed = Failed();
    if (ended_)
        return false;
    end(!failed);
    return !failed && !db_.Error();
}

void DatabaseTransaction::Rollback()
{
    end(false);
}

void DatabaseTransaction::end(bool commit)
{
    if (ended_ || !begun_) {
        ended_ = true;
        return;
    }
    ended_ = true;
    --db_.scopeDepth_;
    const bool unitLost = db_.unitGeneration_ != generation_;
    if (owner_) {
        if (commit && !unitLost) {
            if (!db_.execRaw("COMMIT")) {
                // Keep the commit's error for the caller to show.
                const int code = db_.ErrorCode();
                const QString message = db_.ErrorMessage();
                db_.execRaw("ROLLBACK");
                db_.SetError(code, message);
            }
        } else if (db_.InTransaction()) {
            const int code = db_.ErrorCode();
            const QString message = db_.ErrorMessage();
            db_.execRaw("ROLLBACK");
            // Keep the error that made the unit fail for the caller to show.
            if (code != 0)
                db_.SetError(code, message);
        }
        if (db_.scopeDepth_ == 0)
            db_.savepointSeq_ = 0;
        return;
    }
    if (unitLost)
        return; // the savepoint went with the unit
    const QByteArray name = savepointName(savepoint_);
    if (commit) {
        db_.execRaw(("RELEASE " + name).constData());
    } else {
        const int code = db_.ErrorCode();
        const QString message = db_.ErrorMessage();
        db_.execRaw(("ROLLBACK TO " + name).constData());
        db_.execRaw(("RELEASE " + name).constData());
        if (code != 0)
            db_.SetError(code, message);
    }
}
