/*
 * Checks how Links builds mailto URLs, which URLs it allows and which ones it hands to the
 * desktop. Three tests examine URLs without opening any. The fixture test first registers a
 * catcher for a set of schemes, so that opening a link records its URL and starts no program.
 */
#include "engine/links.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrlQuery>

using engine::Links;

namespace {

// Stands in for the system browser and mail program: QDesktopServices hands
// every URL of a registered scheme to it instead.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    // QDesktopServices calls this by name through the meta-object, so it must stay a slot named
    // open that takes a QUrl.
    void open(const QUrl& url) { opened << url; }
};

class LinksOpen : public ::testing::Test {
  protected:
    // The refused schemes are caught as well, so a link that wrongly got through would show up in
    // the list instead of starting a program.
    const QStringList schemes{"http", "https", "mailto", "file", "ftp", "javascript", "data", "smb"};
    UrlCatcher catcher;
    void SetUp() override {
        for (const QString& s : schemes)
            QDesktopServices::setUrlHandler(s, &catcher, "open");
    }
    // Handlers are global to the process; one left registered would outlast its catcher and affect
    // later tests.
    void TearDown() override {
        for (const QString& s : schemes)
            QDesktopServices::unsetUrlHandler(s);
    }
};

} // namespace

TEST(Links, MailUrlPercentEncodesSubjectAndBody) {
    const QString subject = QString::fromUtf8("Résultats & scores de l'élève");
    const QString body = QString::fromUtf8("Bonjour,\nvoici = 100% ?#");
    const QUrl url = Links::mailUrl("maitre@ecole.fr", subject, body);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), "mailto");

    const QByteArray enc = url.toEncoded();
    EXPECT_TRUE(enc.startsWith("mailto:maitre@ecole.fr?subject=")) << enc.constData();
    // Accents are encoded as UTF-8 bytes, é giving %C3%A9. The & must become %26, or it would end
    // the subject and start a new field.
    EXPECT_TRUE(enc.contains("subject=R%C3%A9sultats%20%26%20scores%20de%20l%27%C3%A9l%C3%A8ve&body="))
        << enc.constData();
    // The single \n of the body comes out as the pair %0D%0A.
    EXPECT_TRUE(enc.endsWith("body=Bonjour%2C%0D%0Avoici%20%3D%20100%25%20%3F%23")) << enc.constData();
    // A plus sign for a space belongs to web forms; a mail program may show it literally.
    EXPECT_FALSE(enc.contains('+'));
    EXPECT_FALSE(enc.contains(' '));

    // A mail program decoding the query gets the texts back (with CRLF).
    const QUrlQuery q(url);
    EXPECT_EQ(q.queryItemValue("subject", QUrl::FullyDecoded), subject);
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded), QString::fromUtf8("Bonjour,\r\nvoici = 100% ?#"));
    EXPECT_EQ(q.queryItems().size(), 2); // the '&' of the subject split nothing
}

TEST(Links, MailUrlLeavesOutEmptyFieldsAndRejectsBadAddresses) {
    EXPECT_EQ(Links::mailUrl("a@b.fr").toEncoded(), "mailto:a@b.fr");
    EXPECT_EQ(Links::mailUrl("a@b.fr", {}, "x y").toEncoded(), "mailto:a@b.fr?body=x%20y");
    // An address containing ?, # or & could otherwise add fields to the mail or cut the URL short.
    for (const char* bad : {"", "   ", "nobody", "a b@c.fr", "a@b.fr?cc=x@y.fr", "a@b.fr#x", "a@b.fr&x"})
        EXPECT_FALSE(Links::mailUrl(QString::fromUtf8(bad), "s").isValid()) << bad;
}

TEST(Links, OnlyWebAndMailLinksAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The scheme alone is not enough: a web link needs a host and a mail link an address. QUrl
    // lowercases the scheme, so HTTPS passes.
    const Case cases[] = {
        {"https://example.org/page?x=1", true},
        {"http://example.org", true},
        {"HTTPS://example.org", true},
        {"mailto:a@b.fr?subject=x", true},
        {"http:///nohost", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/f", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"smb://server/share", false},
        {"example.org", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Links::isAllowed(QUrl(c.url)), c.allowed) << c.url;
}

TEST_F(LinksOpen, OpensAllowedLinksAndRefusesOthers) {
    EXPECT_TRUE(Links::openUrl(QUrl("https://example.org/apps")));
    EXPECT_TRUE(Links::openUrl(Links::mailUrl("a@b.fr", QString::fromUtf8("Élève"))));
    EXPECT_FALSE(Links::openUrl(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(Links::openUrl(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(Links::openUrl(QUrl("ftp://example.org/f")));
    EXPECT_FALSE(Links::openUrl(QUrl()));

    // Of the six calls above only the two allowed ones may reach the handler. The size is asserted
    // because the next lines index into the list.
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl("https://example.org/apps"));
    EXPECT_EQ(catcher.opened[1].toEncoded(), "mailto:a@b.fr?subject=%C3%89l%C3%A8ve");
}

#include "links_test.moc"
