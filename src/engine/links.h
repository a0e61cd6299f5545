#pragma once

#include <QString>
#include <QUrl>

namespace engine {

// Browser and mail links. Everything goes through QUrl with full percent
// encoding; nothing but web pages and mail links is ever handed to the system.
class Links {
  public:
    // mailto:address?subject=...&body=... with every field percent-encoded as
    // UTF-8 (spaces as %20, never '+'; line breaks as %0D%0A). Empty fields are
    // left out. An address without '@' or with spaces gives an invalid QUrl.
    static QUrl mailUrl(const QString& address, const QString& subject = {}, const QString& body = {});

    // http or https with a host, or mailto with an address.
    static bool isAllowed(const QUrl& url);

    // Opens an allowed URL in the system browser or mail program; false when
    // refused or when the system could not open it.
    static bool openUrl(const QUrl& url);
};

} // namespace engine
