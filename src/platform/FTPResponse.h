#pragma once

#include <QString>
#include <QStringList>

// One reply of an FTP server, or a message of the client's own in its place (then Code is 0).
struct FTPResponse {
    int Code = 0;
    // The reply's lines as the server sent them, without line ends.
    QStringList Lines;

    // The reply as one line: its first line as sent ("530 Login incorrect.", "230-Welcome"),
    // or the message alone when the reply has no code.
    QString Text() const { return Lines.isEmpty() ? QString() : Lines.first(); }
    bool IsEmpty() const { return Lines.isEmpty(); }

    static FTPResponse Message(const QString& message) { return FTPResponse{0, {message}}; }
};

// One command sent on the control connection, as the trace shows it (a password masked).
struct FTPCommand {
    QString Verb;
    QString Argument;

    QString Text() const { return Argument.isEmpty() ? Verb : Verb + QLatin1Char(' ') + Argument; }
};
