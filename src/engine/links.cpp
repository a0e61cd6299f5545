/*
 * Builds mailto links from plain text and screens URLs by scheme before the desktop services get
 * them; openUrl calls isAllowed itself, so callers need no check first.
 */
#include "engine/links.h"

#include <QDesktopServices>

namespace engine {

namespace {
QByteArray encodeField(QString text) {
    // Mail programs expect CRLF line breaks in a mailto body.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // CRLF pairs were folded to LF first, so "a\r\nb" does not turn into "a\r\r\nb" here.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QUrl::toPercentEncoding(text);
}
} // namespace

QUrl Links::mailUrl(const QString& address, const QString& subject, const QString& body) {
    const QString addr = address.trimmed();
    if (addr.isEmpty() || !addr.contains(QLatin1Char('@'))) return QUrl();
    for (QChar c : addr)
        if (c.isSpace() || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('&'))
            return QUrl();

    QByteArray query;
    if (!subject.isEmpty()) query += "subject=" + encodeField(subject);
    if (!body.isEmpty()) {
        // With no subject the body comes first and takes no separator: "Hi" alone gives "body=Hi".
        if (!query.isEmpty()) query += '&';
        query += "body=" + encodeField(body);
    }

    QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(addr, "@!$'*+-._~");
    if (!query.isEmpty()) encoded += '?' + query;
    // The fields are percent-encoded already; fromEncoded reads them as such, so %20 is not
    // escaped again to %2520.
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

bool Links::isAllowed(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto")) return url.path().contains(QLatin1Char('@'));
    return false;
}

bool Links::openUrl(const QUrl& url) {
    if (!isAllowed(url)) return false;
    return QDesktopServices::openUrl(url);
}

} // namespace engine
