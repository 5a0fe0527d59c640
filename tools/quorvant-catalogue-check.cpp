// Reads the catalogue of a database file, in a process of its own: the application runs it
// before it opens a file, so that a catalogue which makes the database engine crash ends this
// process only. The key (a raw key text, already derived, or nothing for a plain file) comes
// on standard input, never on the command line. Exit status: 0 the catalogue reads, 3 the
// engine refuses the file (wrong key, not a database), anything else (a signal included) a
// file the application must not open.
#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // A crash must not leave the key behind in a core file.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (argc != 2)
        return 2;
    std::string key;
    char buffer[256];
    for (;;) {
        const ssize_t n = read(0, buffer, sizeof buffer);
        if (n <= 0)
            break;
        key.append(buffer, size_t(n));
        if (key.size() > 4096)
            return 2;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return 3;
    }
    int rc = SQLITE_OK;
    if (!key.empty()) {
        rc = sqlite3_key(db, key.data(), int(key.size()));
        std::memset(&key[0], 0, key.size());
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db,
                              "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; "
                              "PRAGMA cipher_use_hmac = ON;",
                              nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 3;
}
