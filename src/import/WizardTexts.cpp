#include "import/WizardTexts.h"

#include "db/Globals.h"
#include "import/DelimitedTextImport.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/RecordSet.h"
#include "platform/SqlText.h"

#include <QSet>
#include <algorithm>

namespace WizardTexts {

namespace {

const QString kCR = QString(QChar(13));
const QString kTab = QString(QChar(9));

bool isTable(const Page& page, const char* table)
{
    return page.table.compare(QLatin1String(table), Qt::CaseInsensitive) == 0;
}

// How the list of replaced values names a record: a player by name, a game by its number (or
// its opponent), a statistics row by its player and game, as the wizard texts give them.
class RecordNames {
public:
    explicit RecordNames(const QList<Page>& pages)
    {
        for (const Page& page : pages) {
            if (isTable(page, "Players"))
                read(page.text, {"First", "Last"}, &playerName, players_);
            else if (isTable(page, "Games"))
                read(page.text, {"GameNo", "Opponent"}, &gameName, games_);
        }
    }

    QString Of(const Page& page, const DelimitedTextImport::Replacement& r) const
    {
        if (isTable(page, "Players")) {
            const QString name = playerName(r.values);
            return name.isEmpty() ? QStringLiteral("A player without a name")
                                  : QStringLiteral("Player ") + name;
        }
        if (isTable(page, "Games"))
            return capitalized(gameName(r.values));
        if (isTable(page, "Stats")) {
            const QString player = players_.value(r.values.value(QStringLiteral("PlayerID")));
            const QString game = games_.value(r.values.value(QStringLiteral("GameID")));
            return QStringLiteral("Statistics of ") +
                   (player.isEmpty() ? QStringLiteral("a player without a name") : player) +
                   QStringLiteral(" in ") +
                   (game.isEmpty() ? QStringLiteral("a game without a number") : game);
        }
        return QStringLiteral("Line %1").arg(r.line);
    }

private:
    using Values = QHash<QString, QString>;

    static QString playerName(const Values& v)
    {
        return (v.value(QStringLiteral("First")).trimmed() + QLatin1Char(' ') +
                v.value(QStringLiteral("Last")).trimmed())
            .trimmed();
    }
    static QString gameName(const Values& v)
    {
        const QString number = v.value(QStringLiteral("GameNo")).trimmed();
        if (DelimitedTextImport::IsInteger(number))
            return QStringLiteral("game ") + number;
        const QString opponent = v.value(QStringLiteral("Opponent")).trimmed();
        return opponent.isEmpty() ? QStringLiteral("a game without a number")
                                  : QStringLiteral("the game against ") + opponent;
    }
    static QString capitalized(QString text)
    {
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    }

    // Each record's ID with its name made of the named columns.
    static void read(const QString& text, const QStringList& columns,
                     QString (*name)(const Values&), QHash<QString, QString>& out)
    {
        DelimitedTextImport::Format f;
        f.escapedValues = true;
        DelimitedTextImport::RecordReader reader(text, f);
        DelimitedTextImport::Record header, record;
        if (!reader.Next(header))
            return;
        auto at = [&](const QString& column) {
            for (qsizetype i = 0; i < header.fields.size(); ++i)
                if (header.fields[i].compare(column, Qt::CaseInsensitive) == 0)
                    return i;
            return qsizetype(-1);
        };
        const qsizetype id = at(QStringLiteral("ID"));
        if (id < 0)
            return;
        while (reader.Next(record)) {
            Values values;
            for (const QString& c : columns)
                if (const qsizetype i = at(c); i >= 0 && i < record.fields.size())
                    values.insert(c, record.fields[i]);
            out.insert(record.fields.value(id), name(values));
        }
    }

    QHash<QString, QString> players_, games_; // ID text -> name
};

} // namespace

QString ReplaceIDs(const QString& text, int fieldNumber, qint64 firstNewId, IdMap& map)
{
    QStringList lines = text.split(kCR);
    qint64 next = firstNewId;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QString oldId = lines[i].section(kTab, 0, 0);
        const QString newId = Globals::Str(next);
        map.insert(oldId, newId);
        lines[i] = Globals::ReplaceField(lines[i], newId, kTab, fieldNumber);
        ++next;
    }
    return lines.join(kCR);
}

std::optional<QString> ReplaceStatsIDs(const QString& text, const IdMap& players,
                                       const IdMap& games)
{
    QStringList lines = text.split(kCR);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        QStringList fields = lines[i].split(kTab);
        if (fields.size() < 2)
            return std::nullopt;
        const auto player = players.constFind(fields[0]);
        const auto game = games.constFind(fields[1]);
        if (player == players.constEnd() || game == games.constEnd())
            return std::nullopt;
        fields[0] = *player;
        fields[1] = *game;
        lines[i] = fields.join(kTab);
    }
    return lines.join(kCR);
}

std::optional<qint64> FirstNewId(Database& db, const QString& table)
{
    auto rs =
        db.SQLSelect(QStringLiteral("SELECT MAX(ID) FROM ") + SqlText::QuoteIdentifier(table));
    if (!rs)
        return std::nullopt;
    if (rs->AtEnd() || rs->IdxField(1).IsNull())
        return 1;
    const qint64 highest = rs->IdxField(1).IntegerValue();
    return highest == std::numeric_limits<qint64>::max() ? highest : highest + 1;
}

bool Renumber(Database& db, Texts& texts)
{
    const auto firstPlayer = FirstNewId(db, QStringLiteral("Players"));
    const auto firstGame = FirstNewId(db, QStringLiteral("Games"));
    if (!firstPlayer || !firstGame)
        return false;
    IdMap players, games;
    texts.players = ReplaceIDs(texts.players, 1, *firstPlayer, players);
    texts.games = ReplaceIDs(texts.games, 1, *firstGame, games);
    auto stats = ReplaceStatsIDs(texts.stats, players, games);
    if (!stats)
        return false;
    texts.stats = *stats;
    return true;
}

QList<qint64> UniqueIds(const QList<std::optional<qint64>>& ids, qint64 reservedUpTo)
{
    QSet<qint64> kept;
    QList<qint64> result(ids.size(), 0);
    QList<qsizetype> fresh;
    qint64 highest = std::max<qint64>(reservedUpTo, 0);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (ids[i] && *ids[i] >= 1 && !kept.contains(*ids[i])) {
            kept.insert(*ids[i]);
            result[i] = *ids[i];
            highest = std::max(highest, *ids[i]);
        } else {
            fresh << i;
        }
    }
    for (qsizetype i : fresh) {
        // Past the top there is no room left: count down from it to the first free ID.
        if (highest < std::numeric_limits<qint64>::max()) {
            result[i] = ++highest;
        } else {
            qint64 candidate = highest;
            while (kept.contains(candidate))
                --candidate;
            result[i] = candidate;
        }
        kept.insert(result[i]);
    }
    return result;
}

ImportOutcome Import(Database& db, bool erase, const QList<Page>& pages,
                     const std::function<void(int, int)>& progress)
{
    ImportOutcome outcome;
    const RecordNames names(pages);
    DatabaseTransaction unit(db);
    if (erase) {
        for (const char* table : {"Stats", "Games", "Players"}) {
            if (!db.SQLExecute(QStringLiteral("DELETE FROM ") + QLatin1String(table))) {
                outcome.message = QStringLiteral("Database Error: ") +
                                  QString::number(db.ErrorCode()) + QStringLiteral("\n\n") +
                                  db.ErrorMessage();
                return outcome;
            }
        }
    }
    for (int p = 0; p < pages.size(); ++p) {
        DelimitedTextImport::ImportOptions options;
        options.format.escapedValues = true;
        options.convertBooleans = true;
        if (progress)
            options.progress = [&progress, p](int count) { progress(p, count); };
        const auto r = DelimitedTextImport::ImportLines(db, pages[p].table, pages[p].targets,
                                                        pages[p].text, options);
        if (!r.ok()) {
            outcome.failedPage = p;
            outcome.message = r.message;
            return outcome;
        }
        outcome.replacedCount += r.replacedCount;
        outcome.replaced += DelimitedTextImport::ListedLines(
            r, [&](const DelimitedTextImport::Replacement& x) { return names.Of(pages[p], x); });
    }
    outcome.ok = unit.Commit();
    if (!outcome.ok)
        outcome.message = DelimitedTextImport::kErrorPrefix + db.ErrorMessage();
    return outcome;
}

} // namespace WizardTexts
