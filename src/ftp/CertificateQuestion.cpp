#include "ftp/CertificateQuestion.h"

#include <QLocale>
#include <QStringList>

namespace CertificateQuestion {

namespace {

QString Quoted(const QString& text)
{
    return QStringLiteral("\u201C%1\u201D").arg(text);
}

QString When(const QDateTime& utc)
{
    if (!utc.isValid())
        return QStringLiteral("(unknown)");
    const QLocale locale;
    return locale.toString(utc.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(utc.time(), QLocale::ShortFormat) + QStringLiteral(" UTC");
}

QString Server(const FTPCertificate& c)
{
    return QStringLiteral("%1, port %2").arg(Quoted(c.Host)).arg(c.Port);
}

QString Details(const FTPCertificate& c)
{
    return QStringList{QStringLiteral("Subject: ") + c.Subject,
                       QStringLiteral("Issuer: ") + c.Issuer,
                       QStringLiteral("Valid from: ") + When(c.NotBefore),
                       QStringLiteral("Valid until: ") + When(c.NotAfter),
                       QStringLiteral("SHA-256 fingerprint: ") + c.Fingerprint}
        .join(QLatin1Char('\n'));
}

} // namespace

MessageDialogRequest Ask(const FTPCertificate& c)
{
    QStringList problems;
    if (c.Untrusted)
        problems << QStringLiteral("It is not signed by a certificate authority this computer "
                                   "trusts.");
    if (c.Expired)
        problems << QStringLiteral("It expired on %1.").arg(When(c.NotAfter));
    if (c.NotYetValid)
        problems << QStringLiteral("It is not valid before %1.").arg(When(c.NotBefore));
    if (c.OtherHost)
        problems
            << QStringLiteral("It was issued for another host name than %1.").arg(Quoted(c.Host));
    MessageDialogRequest r;
    r.icon = MessageDialogRequest::Icon::Caution;
    r.message = QStringLiteral("The server %1 shows a certificate that cannot be checked. Do you "
                               "want to trust it?")
                    .arg(Server(c));
    r.explanation = problems.join(QLatin1Char(' ')) + QStringLiteral("\n\n") + Details(c) +
                    QStringLiteral("\n\nTrust it only if the server's administrator confirms this "
                                   "fingerprint. Later logins to this server accept exactly this "
                                   "certificate without asking.");
    r.actionCaption = QStringLiteral("Trust This Certificate");
    r.cancelCaption = QStringLiteral("Cancel");
    r.cancelIsDefault = true;
    return r;
}

MessageDialogRequest Changed(const FTPCertificate& c)
{
    MessageDialogRequest r;
    r.icon = MessageDialogRequest::Icon::Stop;
    r.message = QStringLiteral("The certificate of the server %1 has changed since you trusted it, "
                               "so Quorvant did not log in.")
                    .arg(Server(c));
    r.explanation = QStringLiteral("Trusted fingerprint: ") + c.TrustedFingerprint +
                    QStringLiteral("\nFingerprint now: ") + c.Fingerprint + QStringLiteral("\n\n") +
                    Details(c) +
                    QStringLiteral("\n\nAnother server may be answering in its place. If the "
                                   "server's administrator confirms the new certificate, remove "
                                   "the preference %1 to be asked again.")
                        .arg(Quoted(PreferenceKey(c.Host, c.Port)));
    r.actionCaption = QStringLiteral("OK");
    return r;
}

QString PreferenceKey(const QString& host, int port)
{
    return QStringLiteral("FTP Trusted Certificate %1:%2").arg(host.trimmed().toLower()).arg(port);
}

} // namespace CertificateQuestion
