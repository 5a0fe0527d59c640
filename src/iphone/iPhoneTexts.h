#pragma once

#include <QString>

// The texts of the iPhone exchange that the page and the import share.
namespace iPhoneTexts {

inline QString EndOfLine()
{
    return QStringLiteral("\n");
}

inline QString NotValidFile()
{
    return QStringLiteral("Could not load. File is not a valid Quorvant iPhone plist file.");
}

inline QString PlayersFieldsMissing()
{
    return QStringLiteral("One or both 'Players' required fields are missing ('First' or "
                          "'Last'). You can re-select these from the 'Roster' tab");
}

inline QString GamesFieldsMissing()
{
    return QStringLiteral("One or both 'Games' required fields are missing ('Opponent' or "
                          "'GameDate'). You can re-select these from the 'Games' tab");
}

inline QString StatsMissing()
{
    return NotValidFile() + EndOfLine() + EndOfLine() + QStringLiteral("'Stats' item was missing.");
}

inline QString XmlException(const QString& message)
{
    return QStringLiteral("Exception error: ") + message;
}

// The message box of a load that failed with an error.
inline QString LoadProblem()
{
    return QStringLiteral("Problem occurred importing an iPhone type file. Be sure this is a "
                          "QuorvantPLIST file.");
}

// The status line when the page opens and after a successful import.
inline QString Instructions()
{
    return QStringLiteral("To Import from an iPhone file, select the \"Load File...\" button.") +
           EndOfLine() + EndOfLine() +
           QStringLiteral("To Save a file for importing into the iPhone app, select the "
                          "\"Save\" button.");
}

inline QString Loaded()
{
    return QStringLiteral("The iPhone plist has been loaded. ") + EndOfLine() + EndOfLine() +
           QStringLiteral("To complete the import, select which Players and Games you would "
                          "like to Add/Update and then select the \"Import\" button.");
}

// The question before updating rows that do not match.
inline QString ConfirmUnmatchedUpdate()
{
    const QString n = EndOfLine();
    return QStringLiteral("Player and/or Game data will be overwritten!") + n + n +
           QStringLiteral("You are about to update your file with data that does ") + n +
           QStringLiteral("not appear to match what's in the iPhone file. ") + n +
           QStringLiteral(" (See the 'Match?' column for specific items)") + n + n +
           QStringLiteral("Are you sure you want to continue?");
}

inline QString ImportCancelled()
{
    return QStringLiteral("No updates were made. Import was cancelled by user.");
}

inline QString ImportHadErrors()
{
    return QStringLiteral("Not all iPhone file data was imported: Errors reported: ");
}

inline QString ImportSucceeded()
{
    return QStringLiteral("Success! All selected iPhone data has been added/updated to your file.");
}

} // namespace iPhoneTexts
