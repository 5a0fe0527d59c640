#pragma once

// The messages between the application and its viewer program: one JSON object a line. The
// application writes commands on the viewer's standard input, the viewer writes events on its
// standard output. Both sides read only lines of a bounded length and ignore what they do not
// know.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <optional>

namespace ViewerProtocol {

// The program's file name, beside the application's executable.
inline constexpr char kProgram[] = "quorvant-viewer";

// The longest line either side reads; a longer one ends the conversation.
inline constexpr qsizetype kMaxLine = 64 * 1024;

// Commands. "show": {"command":"show", "file":path or "address":url, "bounds":[l,t,w,h]
// (optional), "transientFor":native window (optional)}; "raise": bring the window forward.
inline constexpr char kCommand[] = "command";
inline constexpr char kShow[] = "show";
inline constexpr char kRaise[] = "raise";
inline constexpr char kFile[] = "file";
inline constexpr char kAddress[] = "address";
inline constexpr char kBounds[] = "bounds";
inline constexpr char kTransientFor[] = "transientFor";

// Events. "shown" {bounds}: the window is on screen; "loaded" {url}: the first document has
// finished loading; "dismissed" {bounds}: Done, Ctrl+W or the close box ended the preview (or
// the application closed the pipe); "refused" {reason}: the content is not shown. The viewer
// ends after "dismissed" and "refused".
inline constexpr char kEvent[] = "event";
inline constexpr char kShown[] = "shown";
inline constexpr char kLoaded[] = "loaded";
inline constexpr char kDismissed[] = "dismissed";
inline constexpr char kRefused[] = "refused";
inline constexpr char kUrl[] = "url";
inline constexpr char kReason[] = "reason";

// Exit statuses of the viewer: 0 after "dismissed", kExitRefused after "refused", kExitNoCommand
// when the pipe closed before a usable "show".
inline constexpr int kExitRefused = 3;
inline constexpr int kExitNoCommand = 2;

inline QByteArray Encode(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// One line (without its end) as a message; none for anything but a JSON object.
inline std::optional<QJsonObject> Decode(const QByteArray& line)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

inline QJsonArray BoundsValue(const QRect& r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

// Bounds of a sensible size only: four integers, a width and a height from 1 to 32000.
inline std::optional<QRect> ReadBounds(const QJsonValue& value)
{
    const QJsonArray a = value.toArray();
    if (a.size() != 4)
        return std::nullopt;
    for (const QJsonValue& v : a)
        if (!v.isDouble() || v.toDouble() < -1e6 || v.toDouble() > 1e6)
            return std::nullopt;
    const QRect r(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    if (r.width() < 1 || r.height() < 1 || r.width() > 32000 || r.height() > 32000)
        return std::nullopt;
    return r;
}

} // namespace ViewerProtocol
