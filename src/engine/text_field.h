#pragma once

#include "engine/clip.h"

#include <QFont>
#include <QPointer>
#include <QStaticText>

class QGraphicsProxyWidget;
#include <QLineEdit>

namespace engine {

// A text on display. Its box is sized to the text; `anchor` says which point
// of the box stays at the origin as the text changes.
class TextField : public Clip {
    Q_OBJECT
  public:
    enum class Anchor { Left, Right, Center };

    explicit TextField(const QString& name = {}, Clip* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& t);
    QFont font() const { return font_; }
    void setFont(const QFont& f);
    void setPixelSize(double px);
    void setBold(bool bold);
    QColor color() const { return color_; }
    void setColor(const QColor& c);
    Anchor anchor() const { return anchor_; }
    void setAnchor(Anchor a);
    // Multiline: words wrap inside `width`; the box grows downwards.
    void setMultiline(bool on, double width);
    bool multiline() const { return multiline_; }
    // Centre the text vertically on the origin instead of hanging from it.
    void setVerticalCenter(bool on);
    // Shrinks the font until a single line fits in `width` (0: never).
    void setMaxWidth(double width);
    double textWidth() const;
    // The font size drawn, after any shrinking to the maximum width.
    double shownPixelSize() const { return effectiveFont().pixelSize(); }

    QRectF contentRect() const override;
    QPainterPath shape() const override;
    bool hitsOwn(const QPointF& localPoint) const override;

  protected:
    void paintContent(QPainter& painter) override;
    bool cacheWorthy() const override;

  private:
    void relayout();
    QFont effectiveFont() const;

    QString text_;
    QFont font_;
    QColor color_ = Qt::white;
    Anchor anchor_ = Anchor::Left;
    bool multiline_ = false;
    bool vcenter_ = false;
    double wrapWidth_ = 0;
    double maxWidth_ = 0;
    QRectF box_;
    // A single line laid out once and drawn many times (frames repaint text a lot).
    QFont shownFont_;
    QStaticText staticText_;
};

// An entry field: a QLineEdit on the stage, with a character filter and a
// length limit. Text that breaks the filter, typed or pasted, is refused.
class EditField : public Clip {
    Q_OBJECT
  public:
    EditField(const QString& name, const QSizeF& size, Clip* parent = nullptr);
    ~EditField() override;

    QString text() const;
    void setText(const QString& t);
    // `pattern` is the set of characters accepted, as a regular expression class
    // body (for example "A-Za-z '-"); an empty pattern accepts anything.
    void setAllowedCharacters(const QString& pattern);
    void setMaxLength(int n);
    int maxLength() const;
    void setPlaceholder(const QString& p);
    void setFont(const QFont& f);
    void setTextColor(const QColor& c);
    void focus();
    QLineEdit* lineEdit() const { return edit_; }

    QRectF contentRect() const override;
    bool hitsOwn(const QPointF& localPoint) const override;

  signals:
    void textChanged(const QString& text);
    void submitted();

  private:
    QSizeF size_;
    QGraphicsProxyWidget* proxy_ = nullptr;
    QPointer<QLineEdit> edit_;
};

} // namespace engine
