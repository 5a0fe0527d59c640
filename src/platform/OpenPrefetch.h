#pragma once

#include "platform/CatalogueCheck.h"

#include <QString>
#include <optional>

// The slow steps of opening an encrypted file that need nothing but the file's bytes: the key
// derivation and the catalogue check in its helper process. Start runs them on a worker thread
// while the caller goes on (building the window that will show the file); the file's open
// then takes the results instead of doing the work again, provided they are for the same
// passphrase, the same file and unchanged contents. The worker touches no widget and no
// database connection, only the file's first bytes, the helper process and its own results.
namespace OpenPrefetch {

// Starts the work for a file (replacing any earlier prefetch that was not taken).
void Start(const QString& path, const QString& passphrase);

// The raw key text derived for the file under this passphrase, waiting for the worker when it
// is still at it; empty when no prefetch matches (the caller derives the key itself). A
// result is taken once.
QString TakeKey(const QString& passphrase, const QString& path);

// The catalogue check of the file under this key, when the prefetch made it on the file as it
// is now; none otherwise. Taken once.
std::optional<CatalogueCheck::Result> TakeCheck(const QString& path, const QString& key);

// Forgets any prefetch, waiting for its worker (tests, and the end of the run).
void Reset();

} // namespace OpenPrefetch
