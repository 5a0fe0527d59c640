#pragma once

#include <QString>

// Reads a database file's catalogue in a helper process of its own (quorvant-catalogue-check,
// beside the executable) before the application touches it, so that a catalogue which makes
// the database engine crash or hang ends only the helper. The key travels over a pipe.
namespace CatalogueCheck {

enum class Result {
    Readable,    // the catalogue reads
    Refused,     // the engine refuses the file (wrong key, not a database): it says why itself
    Damaged,     // the helper crashed or hung on the file
    Unavailable, // no helper is installed
};

Result Check(const QString& path, const QString& key);
// The same, always in a helper run of its own (what Check does unless the check was made
// ahead, see OpenPrefetch).
Result Run(const QString& path, const QString& key);
// Where the helper is looked for.
QString HelperPath();

} // namespace CatalogueCheck
