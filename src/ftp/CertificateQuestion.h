#pragma once

#include "platform/FTPCertificate.h"
#include "platform/UIServices.h"

#include <QString>

// What the FTP page says of a server certificate the socket would not trust: the question
// whether to trust it, the refusal of one that differs from the certificate trusted before, and
// where the trust is kept.
namespace CertificateQuestion {

// The dialog that asks whether to trust the certificate: host and port, what is wrong with it,
// its subject, issuer, validity dates and SHA-256 fingerprint; "Trust This Certificate" or
// "Cancel".
MessageDialogRequest Ask(const FTPCertificate& certificate);
// The message that refuses a certificate other than the one trusted for its host and port,
// with both fingerprints.
MessageDialogRequest Changed(const FTPCertificate& certificate);
// The preference that keeps the fingerprint trusted for a host and port.
QString PreferenceKey(const QString& host, int port);

} // namespace CertificateQuestion
