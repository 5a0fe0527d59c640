#include "import/TeamFileReader.h"

#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "import/DelimitedTextImport.h"
#include "platform/CatalogueCheck.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "platform/SqlStatement.h"
#include "reports/model/ListClass.h"

#include <QFileInfo>
#include <optional>

namespace TeamFileReader {

const QString kProblem = QStringLiteral("ERROR: Problem in ImportFile function.");

namespace {

using WizardTexts::ReadResult;

// Opens the file for reading only: under the team file key, else as a plain database.
bool openReadOnly(Database& other, const QString& path)
{
    other.SetDatabaseFile(path);
    other.SetReadOnly(true);
    other.SetCatalogueLimit(CatalogueCheck::kMaxCatalogueEntries);
    other.SetEncryptionKey(DatabaseGlobals::TeamFileKey());
    if (other.Connect())
        return true;
    other.SetEncryptionKey(QString());
    return other.Connect();
}

// Whether the file holds a table of that name that is an ordinary table: reading a view or a
// virtual table would run whatever the file's author wrote.
bool isOrdinaryTable(Database& other, const QString& table)
{
    auto rs = other.SQLSelect(QStringLiteral("SELECT type, sql FROM main.sqlite_master WHERE "
                                             "name = ? COLLATE NOCASE"),
                              {table});
    return rs && rs->RecordCount() == 1 &&
           rs->IdxField(1).StringValue() == QLatin1String("table") &&
           rs->IdxField(2).StringValue().simplified().startsWith(QLatin1String("CREATE TABLE "),
                                                                 Qt::CaseInsensitive);
}

// A table's rows as a wizard text, as the engine steps them: the leading columns first (named
// as the table has them), then the others in the table's order except those left out. Values
// escaped; lines joined by CR. The text grows no larger than the largest file read.
class TableText : public RowReader {
public:
    TableText(const QStringList& leading, const QStringList& leftOut)
        : leading_(leading), leftOut_(leftOut), limit_(QuorvantGlobals::LargestFileRead())
    {
    }

    void Columns(const QStringList& names, const QList<int>&) override
    {
        for (const QString& name : leading_) {
            const qsizetype at = indexOf(names, name);
            if (at < 0) {
                missing_ = true;
                return;
            }
            order_ << int(at);
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!order_.contains(int(i)) && indexOf(leftOut_, names[i]) < 0)
                order_ << int(i);
        }
        QStringList heading;
        for (int i : order_)
            heading << DelimitedTextImport::EscapeValue(names[i]);
        add(heading.join(QChar(9)));
    }

    bool Row(const SqlStatement& row) override
    {
        if (missing_ || tooLarge_)
            return false;
        QStringList values;
        for (int i : order_)
            values << DelimitedTextImport::EscapeValue(row.StringValue(i));
        ++rows_;
        return add(values.join(QChar(9)));
    }

    bool missing_ = false;  // a leading column is not in the table
    bool tooLarge_ = false; // the text passed the limit
    int rows_ = 0;
    QStringList lines_;

private:
    static qsizetype indexOf(const QStringList& names, const QString& name)
    {
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    bool add(const QString& line)
    {
        size_ += (line.size() + 1) * qint64(sizeof(QChar));
        if (size_ > limit_) {
            tooLarge_ = true;
            return false;
        }
        lines_ << line;
        return true;
    }

    QStringList leading_, leftOut_;
    QList<int> order_; // positions from 0
    qint64 limit_;
    qint64 size_ = 0;
};

} // namespace

ReadResult ReadFile(const QString& path, Database& db, bool erase)
{
    ReadResult r;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return r;
    if (CatalogueCheck::TakeUnavailableNotice())
        r.notices << CatalogueCheck::UnavailableMessage();
    Database other;
    if (!openReadOnly(other, path))
        return r;
    DatabaseGuardScope readOnly(other, Database::Guard::ReadOnly);
    // The tables are read as a report query is run: a file whose tables never end or take
    // the memory is stopped, and says why.
    DatabaseBudgetScope budget(other, ListClass::ReportQueryBudget());

    const QString id = QStringLiteral("ID");
    int players = 0, games = 0, stats = 0;
    QString stopped;
    const auto read = [&](const QString& table, const QStringList& leading,
                          const QStringList& leftOut, int& rows) -> std::optional<QString> {
        if (!stopped.isEmpty() || !isOrdinaryTable(other, table))
            return std::nullopt;
        TableText text(leading, leftOut);
        const bool done =
            other.SQLSelectEach(QStringLiteral("SELECT * FROM main.") + table, {}, text);
        if (text.tooLarge_)
            stopped = QStringLiteral("its data is larger than %1 MB.")
                          .arg(QuorvantGlobals::LargestFileRead() / (1024 * 1024));
        else if (!done && other.StoppedByBudget())
            stopped = other.ErrorMessage();
        if (!done || text.missing_)
            return std::nullopt;
        rows = text.rows_;
        return text.lines_.join(QChar(13));
    };
    const auto playersText = read(QStringLiteral("Players"), {id}, {}, players);
    const auto gamesText = read(QStringLiteral("Games"), {id}, {}, games);
    const auto statsText =
        read(QStringLiteral("Stats"), {QStringLiteral("PlayerID"), QStringLiteral("GameID")}, {id},
             stats);
    other.Close();
    if (!stopped.isEmpty()) {
        r.status = ReadResult::Status::Failed;
        r.message = QStringLiteral("The file could not be read: ") + stopped;
        return r;
    }
    if (!playersText || !gamesText || !statsText || (players == 0 && games == 0))
        return r;

    r.texts = {*playersText, *gamesText, *statsText};
    if (!erase && !WizardTexts::Renumber(db, r.texts)) {
        r.status = ReadResult::Status::Failed;
        r.message = kProblem;
        r.texts = {};
        return r;
    }
    r.status = ReadResult::Status::Read;
    return r;
}

} // namespace TeamFileReader
