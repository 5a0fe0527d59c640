// The viewer program's conversation with the application, over real pipes, and the sandbox it
// keeps or leaves.
#include "viewer/ViewerChannel.h"
#include "support/QStringPrinter.h"
#include "viewer/ViewerProtocol.h"
#include "viewer/ViewerSandbox.h"
#include "viewer/wViewer.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace ViewerProtocol;

namespace {

// The application's ends of the two pipes of one channel.
class Conversation {
public:
    Conversation(bool sandboxed = true)
    {
        int commands[2], events[2];
        if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(events, O_CLOEXEC | O_NONBLOCK) != 0)
            throw std::runtime_error("pipe");
        // Room for the longest line a test writes before the channel reads any of it.
        fcntl(commands[1], F_SETPIPE_SZ, 4 * kMaxLine);
        write_ = commands[1];
        read_ = events[0];
        in_ = commands[0];
        out_ = events[1];
        channel = std::make_unique<ViewerChannel>(in_, out_, sandboxed);
        QObject::connect(channel.get(), &ViewerChannel::Finished,
                         [this](int status) { this->status = status; });
    }
    ~Conversation()
    {
        channel.reset();
        for (int fd : {write_, read_, in_, out_})
            if (fd >= 0)
                ::close(fd);
    }
    void send(const QJsonObject& message)
    {
        const QByteArray bytes = Encode(message);
        ASSERT_EQ(::write(write_, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    void sendRaw(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(write_, bytes.constData(), size_t(bytes.size())), bytes.size());
    }
    void closeInput()
    {
        ::close(write_);
        write_ = -1;
    }
    // The next event the viewer wrote, waiting for it.
    QJsonObject next()
    {
        QJsonObject got;
        QTest::qWaitFor(
            [&] {
                char c[4096];
                const ssize_t n = ::read(read_, c, sizeof c);
                if (n > 0)
                    pending_.append(c, n);
                const qsizetype end = pending_.indexOf('\n');
                if (end < 0)
                    return false;
                got = Decode(pending_.left(end)).value_or(QJsonObject{{"bad", true}});
                pending_.remove(0, end + 1);
                return true;
            },
            30000);
        return got;
    }
    bool finished()
    {
        return QTest::qWaitFor([this] { return status >= 0; }, 30000);
    }

    std::unique_ptr<ViewerChannel> channel;
    int status = -1;

private:
    int write_ = -1, read_ = -1, in_ = -1, out_ = -1;
    QByteArray pending_;
};

QJsonObject showFile(const QString& file, const QRect& bounds)
{
    return {{kCommand, kShow}, {kFile, file}, {kBounds, BoundsValue(bounds)}};
}

} // namespace

TEST(ViewerChannel, ShowsThePageReportsItAndItsBoundsWhenDone)
{
    QTemporaryDir dir;
    QFile page(dir.filePath("page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Batting</p>");
    page.close();

    Conversation c;
    c.sendRaw("not a message\n{\"command\":\"unknown\"}\n");
    c.send(showFile(page.fileName(), QRect(120, 130, 640, 480)));
    const QJsonObject shown = c.next();
    EXPECT_EQ(shown.value(kEvent).toString(), kShown);
    EXPECT_EQ(ReadBounds(shown.value(kBounds)), QRect(120, 130, 640, 480));
    const QJsonObject loaded = c.next();
    EXPECT_EQ(loaded.value(kEvent).toString(), kLoaded);
    EXPECT_EQ(QUrl(loaded.value(kUrl).toString()), QUrl::fromLocalFile(page.fileName()));
    wViewer* v = c.channel->Viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isModal());
    c.send({{kCommand, kRaise}});
    c.send(showFile(page.fileName(), QRect(0, 0, 100, 100))); // one preview per viewer

    v->setGeometry(90, 95, 520, 410);
    QTest::mouseClick(v->bDone, Qt::LeftButton);
    const QJsonObject dismissed = c.next();
    EXPECT_EQ(dismissed.value(kEvent).toString(), kDismissed);
    EXPECT_EQ(ReadBounds(dismissed.value(kBounds)), QRect(90, 95, 520, 410));
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(c.status, 0);
}

TEST(ViewerChannel, EndsWhenThePipeClosesAndRefusesWhatItMustNotShow)
{
    QTemporaryDir dir;
    QFile page(dir.filePath("page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>x</p>");
    page.close();

    // The application went away during the preview: the window ends as Done ends it.
    {
        Conversation c;
        c.send(showFile(page.fileName(), QRect(10, 20, 300, 200)));
        EXPECT_EQ(c.next().value(kEvent).toString(), kShown);
        c.closeInput();
        QJsonObject last;
        for (int i = 0; i < 3 && last.value(kEvent).toString() != kDismissed; ++i)
            last = c.next();
        EXPECT_EQ(last.value(kEvent).toString(), kDismissed);
        ASSERT_TRUE(c.finished());
        EXPECT_EQ(c.status, 0);
        EXPECT_FALSE(c.channel->Viewer()->isVisible());
    }
    struct Case {
        const char* what;
        bool sandboxed;
        QByteArray input;
        bool closeAfter;
        int status;
        const char* event; // the one event written, if any
    };
    const QList<Case> cases{
        {"closed before any command", true, "", true, kExitNoCommand, nullptr},
        {"a show without content", true, "{\"command\":\"show\"}\n", false, kExitNoCommand,
         nullptr},
        {"a line without end past the limit", true, QByteArray(kMaxLine + 10, 'x'), false,
         kExitNoCommand, nullptr},
        {"a web address without the sandbox", false,
         "{\"command\":\"show\",\"address\":\"https://example.org/\"}\n", false, kExitRefused,
         kRefused},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        Conversation c(t.sandboxed);
        if (!t.input.isEmpty())
            c.sendRaw(t.input);
        if (t.closeAfter)
            c.closeInput();
        ASSERT_TRUE(c.finished());
        EXPECT_EQ(c.status, t.status);
        EXPECT_EQ(c.channel->Viewer(), nullptr) << "no window was made";
        if (t.event)
            EXPECT_EQ(c.next().value(kEvent).toString(), t.event);
    }
}

TEST(ViewerSandbox, OnlyARealRootGoesWithoutTheSandbox)
{
    struct Case {
        uid_t real, effective;
        QByteArray disable, flags;
        bool sandboxed;
        QByteArray disableAfter, flagsAfter;
    };
    const QList<Case> cases{
        {1000, 1000, "", "", true, "", ""},
        // An inherited switch never takes the sandbox away from an ordinary user.
        {1000, 1000, "1", "--no-sandbox --disable-gpu --single-process=1", true, "",
         "--disable-gpu"},
        {1000, 0, "1", "--disable-setuid-sandbox", true, "", ""},
        {0, 1000, "", "--no-zygote", true, "", ""},
        {0, 0, "", "--disable-gpu", false, "1", "--disable-gpu"},
        {0, 0, "", "--no-sandbox  --lang=de", false, "1", "--lang=de"},
    };
    for (const Case& c : cases) {
        ViewerSandbox::Environment env{c.disable, c.flags};
        EXPECT_EQ(ViewerSandbox::Decide(c.real, c.effective, env), c.sandboxed)
            << c.real << "/" << c.effective;
        EXPECT_EQ(env.disableSandbox, c.disableAfter);
        EXPECT_EQ(env.chromiumFlags, c.flagsAfter) << c.flags.constData();
    }
}
