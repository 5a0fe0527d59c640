#include "platform/OpenPrefetch.h"

#include "platform/CipherKey.h"

#include <QFile>
#include <QFileInfo>

#include <future>
#include <sys/stat.h>
#include <system_error>

namespace OpenPrefetch {

namespace {

// What tells one state of a file from another.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Identity& o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

std::optional<Identity> identityOf(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct Result {
    std::optional<Identity> identity; // of the file as the worker read it
    QByteArray salt;                  // empty: no key was derived
    QString key;                      // the raw key text, empty for a plain file
    bool checked = false;
    CatalogueCheck::Result check = CatalogueCheck::Result::Unavailable;
};

// Runs on the worker: the file's bytes and the helper process only.
Result work(const QString& path, const QString& passphrase, int maxEntries)
{
    Result r;
    r.identity = identityOf(path);
    if (!r.identity || r.identity->size == 0)
        return r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QByteArray head = f.read(CipherKey::kSaltSize);
    f.close();
    // A plain database is read without a key; an encrypted one starts with its salt.
    const bool plain = head == QByteArray("SQLite format 3", 16);
    if (!plain && head.size() != CipherKey::kSaltSize)
        return r;
    // The helper starts up while the key is derived.
    CatalogueCheck::HelperRun check(path, maxEntries);
    if (!plain) {
        r.salt = head;
        r.key = CipherKey::RawText(CipherKey::Derive(passphrase, head));
    }
    r.check = check.Finish(r.key);
    r.checked = true;
    return r;
}

struct Prefetch {
    QString path;
    QString passphrase;
    int maxEntries = 0;
    std::future<Result> future;
    std::optional<Result> result;
    bool keyTaken = false;
    bool checkTaken = false;

    Result& get()
    {
        if (!result)
            result = future.get();
        return *result;
    }
};

// Used from the thread that starts and takes only.
std::optional<Prefetch>& current()
{
    static std::optional<Prefetch> p;
    return p;
}

bool matches(const QString& path)
{
    return current() && current()->path == QFileInfo(path).absoluteFilePath();
}

} // namespace

void Start(const QString& path, const QString& passphrase, int maxEntries)
{
    Reset();
    const QString file = QFileInfo(path).absoluteFilePath();
    current().emplace();
    current()->path = file;
    current()->passphrase = passphrase;
    current()->maxEntries = maxEntries;
    try {
        current()->future = std::async(std::launch::async, work, file, passphrase, maxEntries);
    } catch (const std::system_error&) {
        // No thread to be had: the open does the work itself.
        current().reset();
    }
}

QString TakeKey(const QString& passphrase, const QString& path)
{
    if (!matches(path) || current()->keyTaken || current()->passphrase != passphrase)
        return QString();
    const Result& r = current()->get();
    // The file must still start with the salt the key was derived for.
    if (r.salt.isEmpty() || CipherKey::SaltOfFile(path) != r.salt)
        return QString();
    current()->keyTaken = true;
    return r.key;
}

std::optional<CatalogueCheck::Result> TakeCheck(const QString& path, const QString& key,
                                                int maxEntries)
{
    if (!matches(path) || current()->checkTaken || current()->maxEntries != maxEntries)
        return std::nullopt;
    const Result& r = current()->get();
    if (!r.checked || r.key != key || identityOf(path) != r.identity)
        return std::nullopt;
    current()->checkTaken = true;
    const CatalogueCheck::Result check = r.check;
    if (current()->keyTaken || r.key.isEmpty())
        current().reset();
    return check;
}

void Reset()
{
    if (current() && current()->future.valid())
        current()->future.wait();
    current().reset();
}

} // namespace OpenPrefetch
