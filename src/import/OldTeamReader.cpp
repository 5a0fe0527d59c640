#include "import/OldTeamReader.h"

#include "db/Globals.h"
#include "import/DelimitedTextImport.h"
#include "import/PlayerClass.h"
#include "keyvalue/FileClass.h"
#include "keyvalue/KeyValueText.h"
#include "platform/Listbox.h"
#include "platform/SqlText.h"

#include <QDate>
#include <limits>

namespace OldTeamReader {

const QString kProblem = QStringLiteral("ERROR: Problem in ImportFileData function.");

namespace {

const QChar kTab(9);
const QChar kCR(13);

using WizardTexts::ReadResult;

ReadResult failed()
{
    ReadResult r;
    r.status = ReadResult::Status::Failed;
    r.message = kProblem;
    return r;
}

// Result and score from "W, 5-3" or "L;2-7": the text before the first separator and the text
// up to the next one, both trimmed; without a separator the whole text is the result.
std::pair<QString, QString> resultAndScore(const QString& cell)
{
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(';')}) {
        if (cell.contains(separator))
            return {cell.section(separator, 0, 0).trimmed(),
                    cell.section(separator, 1, 1).trimmed()};
    }
    return {cell, QString()};
}

// The games text with each game's ID made unique: a repeated or missing ID gets a new one
// above every kept ID and every game a player's record refers to.
QString uniqueGameIds(const QString& gamesText, qint64 referencedUpTo)
{
    QStringList lines = gamesText.split(kCR);
    QList<std::optional<qint64>> ids;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        qint64 id = 0;
        if (!lines[i].isEmpty() &&
            DelimitedTextImport::IsInteger(lines[i].section(kTab, 0, 0), &id))
            ids << id;
        else
            ids << std::nullopt;
    }
    const QList<qint64> unique = WizardTexts::UniqueIds(ids, referencedUpTo);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            lines[i] =
                Globals::ReplaceField(lines[i], Globals::Str(unique[i - 1]), QString(kTab), 1);
    }
    return lines.join(kCR);
}

QString withoutLastCR(QString text)
{
    if (text.endsWith(kCR))
        text.chop(1);
    return text;
}

} // namespace

QString GetGamesData(const Listbox& lb, bool heading)
{
    QString text;
    if (heading)
        text = QStringLiteral("ID\tGameNo\tGameDate\tGameType\tStartTime\tDayOrNight\tOpponent\t"
                              "Location\tResult\tScore") +
               kCR;
    for (int r = 0; r < lb.ListCount(); ++r) {
        const qint64 index = SqlText::ToInteger(KeyValueText::ReadNumber(lb.Cell(r, 0)));
        const qint64 id = index == std::numeric_limits<qint64>::max() ? index : index + 1;
        QString date = lb.Cell(r, 2);
        QDate parsed;
        if (Globals::ValidDate(date, parsed, 0))
            date = parsed.toString(QStringLiteral("yyyy-MM-dd"));
        const auto [result, score] = resultAndScore(lb.Cell(r, 4));
        QStringList f{Globals::Str(id), lb.Cell(r, 1), date,          lb.Cell(r, 7), lb.Cell(r, 5),
                      lb.Cell(r, 6),    lb.Cell(r, 3), lb.Cell(r, 8), result,        score};
        for (qsizetype i = 1; i < f.size(); ++i)
            f[i] = DelimitedTextImport::EscapeValue(f[i]);
        text += f.join(kTab) + kCR;
    }
    return text;
}

ReadResult ReadBody(const QString& bodyText, Listbox& lbGames, Database& db, bool erase)
{
    try {
        QString text = bodyText;
        text.remove(QChar(10));
        const FileClass body(text);
        const QString version =
            body.GetString(QStringLiteral("Baseball Quorvant Version"),
                           body.GetString(QStringLiteral("Quorvant Version"), QString()));
        if (KeyValueText::ReadNumber(version) < 2.0)
            return ReadResult{};

        QList<PlayerClass> players;
        body.Get_Players_Array(QStringLiteral("Team Roster"), players);
        body.GetListbox_CT(QStringLiteral("Games"), &lbGames);
        if (players.isEmpty())
            return ReadResult{};

        // Every player gets an ID of his own, so that his statistics follow him whatever IDs
        // the old file gave.
        QList<std::optional<qint64>> oldIds;
        int batting = 0, pitching = 0;
        qint64 records = 0;
        for (const PlayerClass& p : players) {
            oldIds << (p.id >= 0 && p.id < std::numeric_limits<qint64>::max()
                           ? std::optional<qint64>(p.id + 1)
                           : std::nullopt);
            records = std::max<qint64>(records, p.games.size());
            for (const GameClass& g : p.games) {
                batting = std::max(batting, int(g.bStats.size()));
                pitching = std::max(pitching, int(g.pStats.size()));
            }
        }
        const QList<qint64> ids = WizardTexts::UniqueIds(oldIds);

        WizardTexts::Texts texts;
        for (qsizetype i = 0; i < players.size(); ++i) {
            PlayerClass p = players[i];
            p.id = ids[i] - 1;
            texts.players += p.SaveAsTextPlayerInfo(i == 0);
            texts.stats += p.SaveAsTextStatInfo(i == 0, true, batting, pitching);
        }
        texts.players = withoutLastCR(texts.players);
        texts.stats = withoutLastCR(texts.stats);
        texts.games = withoutLastCR(uniqueGameIds(GetGamesData(lbGames, true), records));

        if (!erase && !WizardTexts::Renumber(db, texts))
            return failed();
        ReadResult r;
        r.status = ReadResult::Status::Read;
        r.texts = texts;
        return r;
    } catch (const std::exception&) {
        // FileClass::Failure for a damaged record, and whatever else went wrong reading.
        return failed();
    }
}

ReadResult ReadFile(const QString& path, Listbox& lbGames, Database& db, bool erase,
                    const VQCrypt::KeyMaterial& material)
{
    const VQCrypt::FileBody file = VQCrypt::DecryptFile(path, material);
    QStringList notices;
    if (!file.message.isEmpty())
        notices << file.message;
    ReadResult r;
    const int rowsBefore = lbGames.ListCount();
    if (!file.body.isEmpty())
        r = ReadBody(file.body, lbGames, db, erase);
    // No container, or a plain key-value text that merely begins like one ("Quorvant
    // Version..."): the file may be the key-value text itself.
    if (file.readable && (file.body.isEmpty() || r.status == ReadResult::Status::NoData)) {
        while (lbGames.ListCount() > rowsBefore)
            lbGames.RemoveRow(lbGames.ListCount() - 1);
        r = ReadBody(QString::fromUtf8(file.fileBytes), lbGames, db, erase);
    } else if (!file.readable) {
        r = failed();
    }
    r.notices = notices + r.notices;
    return r;
}

} // namespace OldTeamReader
