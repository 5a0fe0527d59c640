#pragma once

// What the benchmarks share: dialog services that answer at once, a statement runner that
// prints what failed, and a reporter that prints ratios of medians.
#include "platform/Database.h"
#include "platform/UIServices.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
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
