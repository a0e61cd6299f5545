/*
 * Puts text on the stage in two ways: TextField draws it itself, while EditField embeds a live
 * QLineEdit through a graphics proxy. The TextField setters that affect layout end in relayout(),
 * which picks the font, measures the text and stores the box, the shown font and the prepared
 * line. Painting, hit testing and bounds then read those stored results, so a change that skips
 * relayout() would leave them out of step. EditField keeps the size given at construction,
 * forwards calls to the line edit and passes its signals on.
 */
#include "engine/text_field.h"

#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTextLayout>

namespace engine {

TextField::TextField(const QString& name, Clip* parent) : Clip(name, parent) {
    font_ = QFont(QStringLiteral("Andika"));
    font_.setPixelSize(20);
    relayout();
}

void TextField::setText(const QString& t) {
    // Setting the same text again costs no measuring and no repaint.
    if (t == text_) return;
    text_ = t;
    relayout();
}

void TextField::setFont(const QFont& f) {
    font_ = f;
    relayout();
}

void TextField::setPixelSize(double px) {
    // QFont needs a pixel size above zero, so 0.3, which rounds to 0, becomes 1.
    font_.setPixelSize(std::max(1, int(std::lround(px))));
    relayout();
}

void TextField::setBold(bool bold) {
    font_.setBold(bold);
    relayout();
}

void TextField::setColor(const QColor& c) {
    color_ = c;
    // A colour moves no edge of the box, so the layout stands and only the drawn content is
    // renewed.
    contentChanged();
}

void TextField::setAnchor(Anchor a) {
    anchor_ = a;
    relayout();
}

void TextField::setMultiline(bool on, double width) {
    multiline_ = on;
    wrapWidth_ = width;
    relayout();
}

void TextField::setVerticalCenter(bool on) {
    vcenter_ = on;
    relayout();
}

void TextField::setMaxWidth(double width) {
    maxWidth_ = width;
    relayout();
}

QFont TextField::effectiveFont() const {
    if (multiline_ || maxWidth_ <= 0 || text_.isEmpty()) return font_;
    QFont f = font_;
    // The text is measured again after each step of one pixel. The loop stops at 8, so a long line
    // can still be wider than the limit. A font sized in points reports -1 here and is not shrunk.
    while (f.pixelSize() > 8 && QFontMetricsF(f).horizontalAdvance(text_) > maxWidth_)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

double TextField::textWidth() const {
    return box_.width();
}

void TextField::relayout() {
    // Qt wants this call before the bounds change, so that the scene can still find the area the
    // item used to cover.
    prepareGeometryChange();
    QFont f = effectiveFont();
    QFontMetricsF fm(f);
    double w, h;
    if (multiline_) {
        // The huge height leaves the width as the only limit on wrapping. The box keeps the full
        // wrap width even when the lines are shorter, and an empty text still gets one line of
        // height.
        QRectF r = fm.boundingRect(QRectF(0, 0, wrapWidth_, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text_);
        w = wrapWidth_;
        h = std::max(r.height(), fm.height());
    } else {
        w = fm.horizontalAdvance(text_);
        h = fm.height();
    }
    double left = 0;
    switch (anchor_) {
    case Anchor::Left:
        left = 0;
        break;
    case Anchor::Right:
        left = -w;
        break;
    case Anchor::Center:
        left = -w / 2;
        break;
    }
    double top = vcenter_ ? -h / 2 : 0;
    box_ = QRectF(left, top, w, h);
    shownFont_ = f;
    if (!multiline_) {
        staticText_.setText(text_);
        // Without this, QStaticText guesses the format, and text that looks like markup would not
        // show as typed.
        staticText_.setTextFormat(Qt::PlainText);
        // Prepared with the font that paintContent() sets; drawing with another one would make Qt
        // lay the line out again.
        staticText_.prepare(QTransform(), f);
    }
    contentChanged();
}

QRectF TextField::contentRect() const {
    QRectF r = Clip::contentRect();
    return r.isNull() ? box_ : r.united(box_);
}

QPainterPath TextField::shape() const {
    QPainterPath p = Clip::shape();
    p.addRect(box_);
    return p;
}

bool TextField::cacheWorthy() const {
    return !text_.isEmpty() || Clip::cacheWorthy();
}

bool TextField::hitsOwn(const QPointF& local) const {
    return box_.contains(local) || Clip::hitsOwn(local);
}

void TextField::paintContent(QPainter& painter) {
    // The clip's own drawing goes first, so the text lies over it.
    Clip::paintContent(painter);
    if (text_.isEmpty()) return;
    painter.setFont(shownFont_);
    painter.setPen(paintColor(color_));
    if (!multiline_) {
        // The box is exactly as wide as the line, so its top-left corner fits every anchor.
        painter.drawStaticText(box_.topLeft(), staticText_);
        return;
    }
    int align = multiline_ ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    // Wrapped lines can be narrower than the box, so each must be aligned inside it to follow the
    // anchor.
    switch (anchor_) {
    case Anchor::Left:
        align |= Qt::AlignLeft;
        break;
    case Anchor::Right:
        align |= Qt::AlignRight;
        break;
    case Anchor::Center:
        align |= Qt::AlignHCenter;
        break;
    }
    painter.drawText(box_, align | Qt::AlignTop, text_);
}

// ---------------------------------------------------------------- EditField

EditField::EditField(const QString& name, const QSizeF& size, Clip* parent)
    : Clip(name, parent), size_(size) {
    auto* edit = new QLineEdit();
    edit->setFrame(false);
    edit->setAttribute(Qt::WA_TranslucentBackground);
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: #CFD2DC; border: none; }"));
    edit->setFixedSize(size.toSize());
    QFont f(QStringLiteral("Andika"));
    // The font takes 60% of the field's height: 30 gives 18, while 16 gives 9 and is raised to 12.
    f.setPixelSize(std::max(12, int(size.height() * 0.6)));
    edit->setFont(f);
    edit_ = edit;
    proxy_ = new QGraphicsProxyWidget(this);
    // The proxy takes ownership of the line edit and is itself a child of this clip, so both go
    // with it. edit_ turns null if the widget goes first, hence the checks in the methods below.
    proxy_->setWidget(edit);
    proxy_->setPos(0, 0);
    // QLineEdit sends this signal for changes made by setText() too, not just for typing.
    connect(edit, &QLineEdit::textChanged, this, &EditField::textChanged);
    connect(edit, &QLineEdit::returnPressed, this, &EditField::submitted);
}

EditField::~EditField() = default;

QString EditField::text() const {
    return edit_ ? edit_->text() : QString();
}

void EditField::setText(const QString& t) {
    if (edit_) edit_->setText(t);
}

void EditField::setAllowedCharacters(const QString& pattern) {
    if (!edit_) return;
    if (pattern.isEmpty()) {
        edit_->setValidator(nullptr);
        return;
    }
    // The pattern lands inside brackets, so "0-9" becomes "[0-9]*", and a "]" in it must be
    // escaped. The star lets the field be empty.
    auto* v =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[%1]*").arg(pattern)), edit_);
    edit_->setValidator(v);
}

void EditField::setMaxLength(int n) {
    if (edit_) edit_->setMaxLength(n);
}

int EditField::maxLength() const {
    return edit_ ? edit_->maxLength() : 0;
}

void EditField::setPlaceholder(const QString& p) {
    if (edit_) edit_->setPlaceholderText(p);
}

void EditField::setFont(const QFont& f) {
    if (edit_) edit_->setFont(f);
}

void EditField::setTextColor(const QColor& c) {
    // The new sheet replaces the old one whole, so background and border are repeated. name()
    // gives no alpha, so the text is drawn opaque.
    if (edit_)
        edit_->setStyleSheet(
            QStringLiteral("QLineEdit { background: transparent; color: %1; border: none; }").arg(c.name()));
}

void EditField::focus() {
    if (!edit_) return;
    // Focus has two levels: the proxy takes it in the scene, then the line edit takes it inside
    // the proxy.
    proxy_->setFocus();
    edit_->setFocus();
}

QRectF EditField::contentRect() const {
    QRectF r = Clip::contentRect();
    QRectF box(QPointF(0, 0), size_);
    return r.isNull() ? box : r.united(box);
}

bool EditField::hitsOwn(const QPointF& local) const {
    return QRectF(QPointF(0, 0), size_).contains(local);
}

} // namespace engine
