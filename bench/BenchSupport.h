#pragma once

// What the benchmarks share: dialog services that answer at once, a statement runner that
// prints what failed, and a reporter that prints ratios of medians.
#include "db/DatabaseGlobals.h"
#include "platform/Database.h"
#include "platform/UIServices.h"

#include <QElapsedTimer>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlcipher/sqlite3.h>
#include <string>
#include <vector>

namespace BenchSupport {

// Benchmarks show no dialogs; a message would mean the set-up is wrong, so it is printed.
class SilentUIServices : public UIServices {
public:
    void MsgBox(const QString& text, QWidget*) override { report(text); }
    int ShowMessageDialog(const MessageDialogRequest& request) override
    {
        report(request.message);
        return kButtonAction;
    }
    PromptSheetResult ShowPromptSheet(const PromptSheetRequest& request) override
    {
        report(request.message);
        return {kButtonAction, false};
    }
    QString PromptText(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString GetOpenFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString GetSaveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString SelectFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    void Quit(int) override {}

private:
    static void report(const QString& text)
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

// Runs a set-up statement; a failure is printed with the start of the statement.
inline void run(Database& db, const QString& sql)
{
    if (!db.SQLExecute(sql))
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(200)), qPrintable(db.ErrorMessage()));
}

// --- The raw engine: what opening and saving a team file cannot do faster ---

inline void RawExec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql.left(200)), error);
    sqlite3_free(error);
}

// The raw engine's copy of a file into memory, or of memory into a new file (":memory:" with
// ATTACH ... KEY, CREATE TABLE and INSERT ... SELECT per table and the indexes, in one
// transaction), in milliseconds. The key is the passphrase: the engine derives it.
inline double RawCopy(sqlite3* mem, const QString& file, bool intoMemory)
{
    QElapsedTimer t;
    t.start();
    const QString key = DatabaseGlobals::TeamFileKey();
    RawExec(mem, QStringLiteral("ATTACH DATABASE '%1' AS diskdb KEY '%2'").arg(file, key));
    RawExec(mem, QStringLiteral("BEGIN"));
    const char* from = intoMemory ? "diskdb" : "main";
    const char* to = intoMemory ? "main" : "diskdb";
    QStringList tables, indexes;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(mem,
                       QStringLiteral("SELECT type, name, sql FROM %1.sqlite_master WHERE sql "
                                      "NOT NULL")
                           .arg(from)
                           .toUtf8()
                           .constData(),
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [st](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
        };
        const QString type = text(0), name = text(1);
        QString sql = text(2);
        if (type == QLatin1String("table")) {
            sql.replace(0, 13, QStringLiteral("CREATE TABLE %1.").arg(to));
            tables << sql
                   << QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %3.%2").arg(to, name, from);
        } else {
            sql.replace(QStringLiteral("CREATE INDEX "),
                        QStringLiteral("CREATE INDEX %1.").arg(to));
            indexes << sql;
        }
    }
    sqlite3_finalize(st);
    for (const QString& s : tables + indexes)
        RawExec(mem, s);
    RawExec(mem, QStringLiteral("COMMIT"));
    RawExec(mem, QStringLiteral("DETACH DATABASE diskdb"));
    return double(t.nsecsElapsed()) / 1e6;
}

// Opening a team file raw: a new in-memory database with the team files' cipher settings and
// the copy of the file into it, in milliseconds.
inline double RawOpenAndCopy(const QString& file)
{
    QElapsedTimer t;
    t.start();
    sqlite3* mem = nullptr;
    sqlite3_open(":memory:", &mem);
    RawExec(mem, QStringLiteral("PRAGMA cipher_default_page_size = 1024; PRAGMA "
                                "cipher_default_kdf_iter = 64000; PRAGMA "
                                "cipher_default_use_hmac = ON;"));
    RawCopy(mem, file, true);
    sqlite3_close(mem);
    return double(t.nsecsElapsed()) / 1e6;
}

// Prints the runs as usual and keeps their wall-clock and processor times for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Medians of the repeated runs: the machine may be busy with other work meanwhile.
    void Ratio(const char* what, std::string a, std::string b, double limit, bool onCpu = false)
    {
        std::map<std::string, double>& times = onCpu ? cpu : this->times;
        for (std::string* name : {&a, &b})
            for (const auto& [key, time] : times)
                if (key.rfind(*name + "/", 0) == 0 && key.size() > 7 &&
                    key.compare(key.size() - 7, 7, "_median") == 0)
                    *name = key;
        if (!times.count(a) || !times.count(b) || times[b] == 0)
            return;
        const double ratio = times[a] / times[b];
        std::printf("%-40s %.2fx (limit %.1fx) %s\n", what, ratio, limit,
                    ratio <= limit ? "ok" : "MISSED");
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpu;
};

} // namespace BenchSupport
