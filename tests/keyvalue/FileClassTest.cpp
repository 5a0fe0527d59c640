#include "keyvalue/FileClass.h"
#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "support/ScriptedUIServices.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kInUse =
    QStringLiteral("File could not be written as it is in use by another process.");

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using Entries = QList<std::pair<QString, QString>>;

class FileClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUIServices::Current().clear();
        ASSERT_TRUE(dir.isValid());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(FileClassTest, HandMadeFileWithEveryLineEndGivesExactlyTheValidEntries)
{
    FileClass f(QFileInfo(QStringLiteral(QRV_FIXTURES "/keyvalue/line_ends.prefs")));

    // Lines without a TAB, with two TABs and empty lines are skipped; a later key replaces an
    // earlier one whatever its letter case; the last line needs no line end.
    const Entries expected{{"a", "4"},
                           {"empty value", ""},
                           {"", ""},
                           {"Mixed Case", "second"},
                           {"escaped", "x^cry^TAB^z"},
                           {QString::fromUtf8("café"), QString::fromUtf8("naïve 日本")},
                           {"last", "no line end"}};
    EXPECT_EQ(f.items.Entries(), expected);
    EXPECT_TRUE(f.Saved);
    EXPECT_TRUE(f.Created());
    EXPECT_EQ(f.GetString("MIXED CASE", "-"), "second");
    // Files written before carets were escaped read as they always did, small letters too.
    EXPECT_EQ(f.GetString("escaped", "-"), "x\ry\tz");
    EXPECT_TRUE(ScriptedUIServices::Current().requests.isEmpty());
}

TEST_F(FileClassTest, MissingFileIsCreatedEmptyAndBound)
{
    const QString p = path("new.prefs");
    FileClass f{QFileInfo(p)};
    EXPECT_EQ(f.items.Count(), 0);
    EXPECT_TRUE(f.Saved);
    EXPECT_TRUE(f.Created());
    ASSERT_TRUE(QFile::exists(p));
    EXPECT_EQ(QFileInfo(p).size(), 0);

    f.WriteFile();
    EXPECT_EQ(QFileInfo(p).size(), 0);
}

TEST_F(FileClassTest, UnreadableOrMissingReferencePassesToTheCaller)
{
    EXPECT_THROW(FileClass{QFileInfo()}, FileClass::Failure);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_THROW(FileClass{QFileInfo(path("folder"))}, FileClass::Failure);
}

TEST_F(FileClassTest, PreferenceFileRoundTripsEveryKindOfText)
{
    const QList<std::pair<QString, QString>> values{
        {"cr", "line one\rline two"},
        {"tab", "a\tb"},
        {"lf", "first\nsecond"},
        {"crlf", "x\r\ny"},
        {"escape texts", "literal ^CR, ^cr, ^TAB^, ^LF and ^CARET^ stay as typed"},
        {"carets", "^^CR ^\r ^\t ^\n ^ ^^ ^TAB ^C"},
        {"non-ASCII", QString::fromUtf8("Größe – ½ – 日本語 – 🙂")},
        {"empty", ""},
    };
    const QString p = path("prefs");
    {
        FileClass f{QFileInfo(p)};
        for (const auto& [k, v] : values)
            f.SetString(k, v);
        f.WriteFile();
    }

    // Every line holds exactly one TAB and ends in CR; no raw line feed reaches the file.
    const QByteArray bytes = readBytes(p);
    EXPECT_FALSE(bytes.contains('\n'));
    const QList<QByteArray> lines = bytes.split('\r');
    ASSERT_EQ(lines.size(), values.size() + 1);
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(lines[i].count('\t'), 1) << lines[i].toStdString();
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("Größe").toUtf8()));
    EXPECT_TRUE(bytes.contains("cr\tline one^CRline two\r"));
    EXPECT_TRUE(bytes.contains("tab\ta^TAB^b\r"));

    const FileClass back{QFileInfo(p)};
    for (const auto& [k, v] : values)
        EXPECT_EQ(back.GetString(k, "missing"), v) << k.toStdString();
}

TEST_F(FileClassTest, FailedWriteLeavesThePreviousFileWhole)
{
    const QString p = path("prefs");
    writeBytes(p, "old\tvalue\r");
    FileClass f{QFileInfo(p)};
    f.Saved = false;
    f.SetString("new", QString(200, QLatin1Char('x')));

    // The file-size limit makes the write fail even for the superuser.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit tiny = old;
    tiny.rlim_cur = 16;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    f.WriteFile();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ScriptedUIServices::Current().messages(), QStringList{kInUse});
    EXPECT_EQ(readBytes(p), QByteArray("old\tvalue\r"));
    EXPECT_FALSE(f.Saved);
    EXPECT_EQ(f.items.Count(), 2);
    const QStringList leftovers = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(leftovers, QStringList{"prefs"});
}

TEST_F(FileClassTest, CreateFileBindsAndWritesWhatTheObjectHolds)
{
    const QString p = path("created.prefs");
    writeBytes(p, "former\tcontents\r");
    FileClass f;
    EXPECT_FALSE(f.Saved);
    EXPECT_FALSE(f.Created());
    f.WriteFile(); // unbound: nothing is written anywhere
    f.SetInteger("n", 5);
    f.Create_File(QFileInfo(p), "QRVD", "unused");
    EXPECT_TRUE(f.Created());
    EXPECT_TRUE(f.Saved);
    EXPECT_EQ(f.fileCreator, "QRVD");
    EXPECT_EQ(readBytes(p), QByteArray("n\t5\r"));
}

TEST_F(FileClassTest, DataStringSplitsAtCarriageReturnsOnly)
{
    // A line feed is an ordinary character of a data string: it stays in the next key.
    const FileClass crlf(QStringLiteral("a\t1\r\nb\t2\r\nbad line\r"));
    EXPECT_EQ(crlf.items.Entries(), (Entries{{"a", "1"}, {"\nb", "2"}}));
    EXPECT_FALSE(crlf.Created());
    EXPECT_FALSE(crlf.Saved);

    FileClass f(QStringLiteral("a\t1\rb\t2\rc\t3\t4\r"));
    EXPECT_EQ(f.WriteDataString(), QStringLiteral("a\t1\rb\t2\r"));
    QWidget owner;
    EXPECT_EQ(f.WriteDataString(&owner), QStringLiteral("a\t1\rb\t2\r"));
    EXPECT_EQ(FileClass().WriteDataString(&owner), QString());

    FileClass many;
    QString expected;
    for (int i = 0; i < 25; ++i) {
        many.SetInteger(QStringLiteral("k%1").arg(i), i);
        expected += QStringLiteral("k%1\t%1\r").arg(i);
    }
    EXPECT_EQ(many.WriteDataString(&owner), expected);

    f.DeletePref("A");
    f.DeletePref("not there");
    EXPECT_EQ(f.items.Entries(), (Entries{{"b", "2"}}));
}

TEST_F(FileClassTest, EscapesOfStoredValues)
{
    struct Case {
        QString value;
        QString stored;
    };
    const QList<Case> cases{
        {"a\rb\tc", "a^CRb^TAB^c"},
        {"a\nb", "a^LFb"},
        {"no escapes ^ here", "no escapes ^ here"},
        {"^CR", "^CARET^CR"},
        {"^tab^", "^CARET^tab^"},
        {"^\r", "^^CR"},
        // A caret that only becomes a token with the stored form of what follows it.
        {"^TAB\t", "^CARET^TAB^TAB^"},
        {"^caret^", "^CARET^caret^"},
        {"^CARET\n", "^CARET^CARET^LF"},
        {"^TAB^TAB\t", "^CARET^TAB^CARET^TAB^TAB^"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileClass::Strip_CRs(c.value), c.stored) << c.value.toStdString();
        EXPECT_EQ(FileClass::Convert_CRs(c.stored), c.value) << c.stored.toStdString();
    }
    // Texts of older files: the escapes are found in any letter case.
    EXPECT_EQ(FileClass::Convert_CRs("1^cr2^Tab^3"), "1\r2\t3");

    // A missing key gives the default exactly as passed, escapes included.
    FileClass f;
    EXPECT_EQ(f.GetString("missing", "x^TAB^y"), "x^TAB^y");
}

TEST_F(FileClassTest, EveryValueReadsBackExactlyFromTheFile)
{
    const QStringList values{
        "^TAB\t",      "^CR\r",        "^LF\n",       "^CARET^^",         "^CARET\t",
        "^TAB^",       "^CR",          "^LF",         "^CARET^",          "^^^",
        "^",           "a^",           "^\t^\r^\n^",  "^tab\t",           "^Caret^\t",
        "x^CR\r\n^LF", "\t\t\r\n\n\r", "^CARET^CR",   "1^cr2^Tab^3",      "",
        "^T^A^B^",     "end ^TA",      "^TAB^TAB^\t", "line\rline\nline",
    };
    const QString file = path("values.prefs");
    {
        FileClass out;
        out.Create_File(QFileInfo(file), "Quorvant", QString());
        for (int i = 0; i < values.size(); ++i)
            out.SetString(QStringLiteral("key%1").arg(i), values[i]);
        out.WriteFile();
    }
    const FileClass in{QFileInfo(file)};
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_EQ(in.GetString(QStringLiteral("key%1").arg(i), "<missing>"), values[i])
            << "value " << i;
        EXPECT_EQ(FileClass::Convert_CRs(FileClass::Strip_CRs(values[i])), values[i]) << i;
    }
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty());
}

TEST_F(FileClassTest, TypedValuesAreStoredAsTheirTexts)
{
    FileClass f;
    f.SetBoolean("b", true);
    EXPECT_EQ(f.items.Value("b"), "true");
    EXPECT_TRUE(f.GetBoolean("b", false));
    f.SetInteger("i", -42);
    EXPECT_EQ(f.items.Value("i"), "-42");
    f.SetDouble("d1", 1234.5);
    EXPECT_EQ(f.items.Value("d1"), "1.2345e+3");
    f.SetDouble("d2", 0.123456789123);
    EXPECT_EQ(f.items.Value("d2"), "1.23456789e-1");
    EXPECT_DOUBLE_EQ(f.GetDouble("d2", 0), 0.123456789);
    f.SetDouble("d3", 0.1);
    EXPECT_EQ(f.GetDouble("d3", 0), 0.1);
    f.SetDouble("d4", -2.5e-300);
    EXPECT_EQ(f.GetDouble("d4", 0), -2.5e-300);
    f.SetSingle("s", 0.1f);
    EXPECT_EQ(f.GetSingle("s", 0), 0.1f);
    f.SetColor("c", QColor(255, 128, 0, 10));
    EXPECT_EQ(f.items.Value("c"), "255,128,0");
    EXPECT_EQ(f.GetColor("c", Qt::black), QColor(255, 128, 0));

    // Stored texts read by the rules of each kind.
    struct Read {
        QString stored;
        bool boolean;
        qint64 integer;
        double number;
    };
    const QList<Read> reads{
        {"TRUE", true, 0, 0},
        {"True", true, 0, 0},
        {"yes", false, 0, 0},
        {"1", false, 1, 1},
        {"12.9", false, 12, 12.9},
        {"-3.7", false, -3, -3.7},
        {"7abc", false, 7, 7},
        {"abc", false, 0, 0},
        {"1.e+3", false, 1000, 1000},
        {"1e+3", false, 1000, 1000},
        {"9223372036854775807", false, 9223372036854775807LL, 9223372036854775807.0},
        {"1e300", false, std::numeric_limits<qint64>::max(), 1e300},
    };
    for (const Read& r : reads) {
        f.items.SetValue("r", r.stored);
        EXPECT_EQ(f.GetBoolean("r", !r.boolean), r.boolean) << r.stored.toStdString();
        EXPECT_EQ(f.GetInteger("r", -1), r.integer) << r.stored.toStdString();
        EXPECT_DOUBLE_EQ(f.GetDouble("r", -1), r.number) << r.stored.toStdString();
    }
    f.items.SetValue("r", "10,20");
    EXPECT_EQ(f.GetColor("r", Qt::white), QColor(10, 20, 0));
    f.items.SetValue("r", "300,-5,x");
    EXPECT_EQ(f.GetColor("r", Qt::white), QColor(255, 0, 0));

    // Missing keys give their defaults after a trip through their texts.
    EXPECT_TRUE(f.GetBoolean("none", true));
    EXPECT_EQ(f.GetInteger("none", -7), -7);
    EXPECT_EQ(f.GetDouble("none", 2.5), 2.5);
    EXPECT_EQ(f.GetColor("none", QColor(1, 2, 3)), QColor(1, 2, 3));
}

TEST_F(FileClassTest, FolderItemsAndDates)
{
    FileClass f;
    const QFileInfo folder(dir.path());
    f.SetFolderItem("Default Folder", folder);
    EXPECT_EQ(f.GetFolderItem("Default Folder").absoluteFilePath(), folder.absoluteFilePath());
    EXPECT_EQ(f.GetFolderItem("missing", folder).absoluteFilePath(), folder.absoluteFilePath());
    EXPECT_TRUE(f.GetFolderItem("missing").filePath().isEmpty());
    f.SetFolderItem("Default Folder", QFileInfo());
    EXPECT_FALSE(f.items.HasKey("Default Folder"));
    f.SetString("blank", "");
    EXPECT_TRUE(f.GetFolderItem("blank", folder).filePath().isEmpty());

    const QDateTime when(QDate(2021, 7, 4), QTime(15, 30, 17));
    f.SetDate("when", when);
    QDateTime date(QDate(2000, 1, 1), QTime(0, 0));
    QDateTime& result = f.GetDate("when", date);
    EXPECT_EQ(&result, &date);
    EXPECT_LE(std::abs(date.secsTo(when)), 5);
    f.SetDouble("seconds", 3600.0 * 24 + 61);
    EXPECT_EQ(f.GetDate("seconds", date), QDateTime(QDate(1904, 1, 2), QTime(0, 1, 1)));
}

TEST_F(FileClassTest, WindowPlaceMustLieOnTheMainScreen)
{
    const QRect area(0, 0, 1024, 700);
    struct Case {
        qint64 left, top;
        bool accepted;
    };
    const QList<Case> cases{{-150, 10, false}, {-100, 10, true}, {10, -10, true}, {10, -11, false},
                            {1024, 0, true},   {1025, 0, false}, {10, 700, true}, {10, 701, false}};
    for (const Case& c : cases)
        EXPECT_EQ(FileClass::WindowPlaceAccepted(c.left, c.top, area), c.accepted)
            << c.left << "," << c.top;

    FileClass f;
    QWidget w;
    w.setGeometry(20, 30, 300, 200);
    f.SetWindow("win", &w);
    EXPECT_EQ(f.items.Value("win"), "20,30,300,200");
    f.items.SetValue("win", "40,50,320,240");
    f.GetWindow("win", &w);
    EXPECT_EQ(w.geometry(), QRect(40, 50, 320, 240));
    f.items.SetValue("win", "-5000,50,10,10");
    f.GetWindow("win", &w);
    EXPECT_EQ(w.geometry(), QRect(40, 50, 320, 240));
    f.SetWindow("win", nullptr);
    EXPECT_FALSE(f.items.HasKey("win"));
}

TEST_F(FileClassTest, ArraysAreKeyFamilies)
{
    FileClass f;
    f.SetArrayString("Names", {"a", "b\tc", "d"});
    EXPECT_EQ(f.items.Entries(), (Entries{{"Names NElements", "2"},
                                          {"Names(0)", "a"},
                                          {"Names(1)", "b^TAB^c"},
                                          {"Names(2)", "d"}}));
    f.SetArrayString("Names", {"x"});
    EXPECT_EQ(f.items.Entries(), (Entries{{"Names NElements", "0"}, {"Names(0)", "x"}}));

    QStringList strings{"keep"};
    f.SetArrayString("Names", {"p", "q\tr"});
    f.GetArrayString("Names", strings);
    EXPECT_EQ(strings, (QStringList{"p", "q\tr"}));

    f.SetArrayInteger("Ints", {});
    EXPECT_EQ(f.GetString("Ints NElements", ""), "-1");
    QList<qint64> ints{1, 2};
    f.GetArrayInteger("Ints", ints);
    EXPECT_TRUE(ints.isEmpty());

    QList<bool> flags{true, false};
    f.GetArrayBoolean("Nothing", flags);
    EXPECT_EQ(flags, (QList<bool>{true, false}));

    // A last index beyond the stored elements gives elements of the kind's empty value.
    FileClass partial(QStringLiteral("S NElements\t3\rS(0)\tzero\rS(1)\tone\r"));
    QStringList got;
    partial.GetArrayString("S", got);
    EXPECT_EQ(got, (QStringList{"zero", "one", "", ""}));

    QList<double> doubles{0.25, 8};
    f.SetArrayDouble("D", doubles);
    QList<double> d;
    f.GetArrayDouble("D", d);
    EXPECT_EQ(d, doubles);
    QList<float> singles{1.5f, -0.1f};
    f.SetArraySingle("F", singles);
    QList<float> s;
    f.GetArraySingle("F", s);
    EXPECT_EQ(s, singles);

    QStringList eleven;
    for (int i = 0; i < 11; ++i)
        eleven << QString::number(i);
    f.SetArrayString("Eleven", eleven);
    EXPECT_EQ(f.GetString("Eleven(10)", "-"), "10");

    f.Remove_Array("Eleven");
    f.Remove_Array("Never stored");
    for (const QString& k : f.items.Keys())
        EXPECT_FALSE(k.startsWith("Eleven")) << k.toStdString();
}

TEST_F(FileClassTest, DamagedArrayCountsAreRefused)
{
    for (const char* count : {"-2", "4", "99999999999999", "1e300"}) {
        FileClass f(QStringLiteral("A NElements\t%1\rA(0)\tx\rA(1)\ty\r").arg(count));
        QStringList values{"untouched"};
        EXPECT_THROW(f.GetArrayString("A", values), FileClass::Failure) << count;
        EXPECT_EQ(values, QStringList{"untouched"});
    }
    // Up to the number of entries a count is taken as written.
    FileClass f(QStringLiteral("A NElements\t3\rA(0)\tx\rA(1)\ty\r"));
    QStringList values;
    f.GetArrayString("A", values);
    EXPECT_EQ(values.size(), 4);

    // Removing a family under a damaged count removes the same keys without walking it.
    FileClass big(QStringLiteral("A NElements\t9000000000000000000\rA(0)\tx\rA(12345678901)\ty\r"
                                 "A(01)\tleading zero\rB(0)\tother\r"));
    big.SetArrayString("A", {"new"});
    EXPECT_EQ(
        big.items.Entries(),
        (Entries{
            {"A(01)", "leading zero"}, {"B(0)", "other"}, {"A NElements", "0"}, {"A(0)", "new"}}));
}

TEST_F(FileClassTest, SystemPrefsStartsUnboundAndSuppliesTheTeamFileKey)
{
    FileClass& prefs = Globals::SystemPrefs();
    EXPECT_EQ(&prefs, &Globals::SystemPrefs());
    EXPECT_FALSE(prefs.Created());
    EXPECT_EQ(prefs.items.Count(), 0);

    const QString builtIn = DatabaseGlobals::TeamFileKey();
    prefs.SetString("Team File Key", "AnotherKeyOfMine");
    EXPECT_EQ(DatabaseGlobals::TeamFileKey(), "AnotherKeyOfMine");
    prefs = FileClass();
    EXPECT_EQ(DatabaseGlobals::TeamFileKey(), builtIn);
}

} // namespace
