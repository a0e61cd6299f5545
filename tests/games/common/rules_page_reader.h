#pragma once

// Reads what a rules asset shows on one page (and sub-page of clipBonus): its
// texts in drawing order, the cell beside a table label, and the numbers of a
// text as French writes them.
#include "engine/clip.h"
#include "engine/text_field.h"
#include "games/common/rules_assets.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

#include <functional>
#include <memory>

namespace rules_reader {

class Page {
  public:
    Page(const QString& asset, int page, int subPage = 1) : clip_(assets::makeRules(asset)) {
        if (!clip_) return;
        clip_->gotoFrame(page);
        if (engine::Clip* bonus = clip_->child(QStringLiteral("clipBonus"))) bonus->gotoFrame(subPage);
        std::function<void(engine::Clip*)> walk = [&](engine::Clip* c) {
            if (!c->isVisible()) return;
            if (auto* t = qobject_cast<engine::TextField*>(c); t && !t->text().isEmpty()) texts_ << t->text();
            for (engine::Clip* kid : c->childClips())
                walk(kid);
        };
        walk(clip_.get());
    }

    bool built() const { return clip_ != nullptr; }
    const QStringList& texts() const { return texts_; }

    // The first text that holds `part`; empty when none does.
    QString line(const QString& part) const {
        for (const QString& t : texts_)
            if (t.contains(part)) return t;
        return {};
    }
    // The text drawn right after the one that reads `label` exactly: the next
    // cell of its table row. Empty when the label is not shown.
    QString cellAfter(const QString& label) const {
        const qsizetype i = texts_.indexOf(label);
        return i >= 0 && i + 1 < texts_.size() ? texts_[i + 1] : QString();
    }

    // The tab labels of clipBonus.
    QStringList tabs() const {
        QStringList out;
        if (engine::Clip* bonus = clip_ ? clip_->child(QStringLiteral("clipBonus")) : nullptr)
            for (int k = 1; k <= bonus->totalFrames(); ++k)
                if (auto* t = qobject_cast<engine::TextField*>(bonus->child(QStringLiteral("val%1").arg(k))))
                    out << t->text();
        return out;
    }

  private:
    std::unique_ptr<engine::Clip> clip_;
    QStringList texts_;
};

// The example rows of a delay's points sub-page, and the seconds left on the
// bar each stands for (-1: the full bar).
struct AnswerExample {
    const char* label;
    double secondsLeft;
    double bar(int delay) const { return secondsLeft < 0 ? 1.0 : secondsLeft / delay; }
};
inline constexpr AnswerExample kAnswerExamples[] = {{"La barre est encore pleine", -1},
                                                    {"Il reste 4 secondes", 4},
                                                    {"Il reste 1 seconde", 1},
                                                    {"Temps écoulé, réponse déjà tapée", 0}};

// "de 1 250 à 50" gives {1250, 50}; "2,5" gives 2.5.
inline QList<double> numbers(const QString& s) {
    static const QRegularExpression re(QStringLiteral("\\d+(?:\\x{00A0}\\d{3})*(?:,\\d+)?"));
    QList<double> out;
    for (auto it = re.globalMatch(s); it.hasNext();) {
        QString n = it.next().captured();
        n.remove(QChar(0x00A0)).replace(QLatin1Char(','), QLatin1Char('.'));
        out << n.toDouble();
    }
    return out;
}

// The only number of a text; NaN when there is not exactly one.
inline double number(const QString& s) {
    const QList<double> n = numbers(s);
    return n.size() == 1 ? n.front() : std::nan("");
}

} // namespace rules_reader
