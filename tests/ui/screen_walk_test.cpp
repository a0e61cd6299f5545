// Walks every screen a pupil reaches, at a small and a large screen, and
// fails on what a child cannot read or hit: a text under 18 px on screen, a
// pressable node under 48 px, a text or a pressable node out of the screen,
// two texts drawn over each other, and a text too faint on what lies behind it.
#include "support/fixture_gtest.h"

#include "accounts/my_pages.h"
#include "accounts/my_progress.h"
#include "classroom/class_page.h"
#include "engine/stage.h"
#include "engine/text_field.h"
#include "results_visits.h"
#include "shell/side_panel.h"
#include "ui/palette.h"

#include <QFontMetricsF>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

#include <functional>
#include <vector>

using engine::Clip;

namespace {

constexpr double kMinTextPx = 18;
// Applies to the shorter side of a pressable node, with the same half pixel of slack.
constexpr double kMinTarget = 48;
// The accessibility guidelines' bars: 4.5:1, or 3:1 for large bold text.
constexpr double kMinContrast = 4.5;
// Granted when a text is both bold and large; a large regular text still needs 4.5:1.
constexpr double kMinContrastLarge = 3.0;
constexpr double kLargeTextPx = 24;
// The background is taken where it is worst, but a few stray pixels (a star,
// a corner of an outline) under a long line do not decide it.
constexpr double kWorstShare = 0.1;

struct Finding {
    QString what;
};

// Climbs to the root and leaves the root's own name out, as it has no parent. The result has the
// form Harness::find() takes, such as "option1.coche7", so a reported path can be pasted into a
// visit.
QString pathOf(const Clip* c) {
    QStringList names;
    for (const Clip* p = c; p && p->parentClip(); p = p->parentClip())
        names.prepend(p->name());
    return names.join('.');
}

// A readable text met by the walk, kept for the checks that need all texts at once. The node is
// borrowed from the tree: an entry is good only while the tree stays as it was walked.
struct Seen {
    Clip* node;
    QRectF box; // stage units, cut by the masks above it
    double px;  // as shown on the stage
};

// Relative luminance, from 0 for black to 1 for white. The three weights add up to 1.
double luminance(QRgb c) {
    // The power function is costly and this runs for each pixel under a text, so the 256 possible
    // channel values are converted once, on the first call.
    static const std::array<double, 256> lin = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double v = i / 255.0;
            t[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return 0.2126 * lin[qRed(c)] + 0.7152 * lin[qGreen(c)] + 0.0722 * lin[qBlue(c)];
}

// The order of the two colours does not matter. The result runs from 1 for equal luminance to 21
// for black and white: 1.05 / 0.05.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A colour drawn at `alpha` over `under`.
QRgb over(const QColor& c, double alpha, QRgb under) {
    // Each channel is blended on its own and rounded: 200 at an alpha of 0.25 over 100 gives 50 +
    // 75 = 125.
    const auto mix = [alpha](int top, int bottom) {
        return int(std::lround(alpha * top + (1 - alpha) * bottom));
    };
    return qRgb(mix(c.red(), qRed(under)), mix(c.green(), qGreen(under)), mix(c.blue(), qBlue(under)));
}

// Always #RRGGBB in capitals, the form the expected strings of the ScreenWalkContrast rows are
// written in.
QString hex(QRgb c) {
    return QColor(c).name(QColor::HexRgb).toUpper();
}

// Checks the screen a harness is showing. One walk down the tree reports what can be judged node
// by node (size, position) and gathers the texts; the overlap and contrast checks then work on
// that list.
class Walker {
  public:
    explicit Walker(Harness& h) : h_(h), screen_(QPointF(0, 0), QSizeF(h.stage().stageSize())) {}

    // Starts from empty lists, so it can be called again on the same Walker. The walk must come
    // first, as the two later checks read texts_.
    QStringList check() {
        texts_.clear();
        problems_.clear();
        // What lies under the topmost shade takes no press and is not read.
        const QList<Clip*> layers = h_.app().root()->childClips();
        // The last visible shade wins. With the layers menu, cache, window, first becomes 2 and
        // the window alone is walked; with no shade it stays 0 and every layer is.
        int first = 0;
        for (int i = 0; i < layers.size(); ++i)
            if (layers[i]->name() == "cache" && layers[i]->isVisible() && layers[i]->alpha() > 0.3)
                first = i + 1;
        // Each layer starts with the whole screen as its clip and full opacity; walk() narrows
        // both on the way down.
        for (int i = first; i < layers.size(); ++i)
            walk(layers[i], screen_, 1.0);
        // j starts after i, so each pair is compared once and no text is compared with itself.
        for (size_t i = 0; i < texts_.size(); ++i)
            for (size_t j = i + 1; j < texts_.size(); ++j) {
                // Boxes that do not meet give an empty rectangle, which the size test below passes
                // over along with the slivers.
                const QRectF both = texts_[i].box.intersected(texts_[j].box);
                // Glyph boxes carry some leading: a sliver of overlap is not a clash.
                if (both.width() <= 2 || both.height() <= 2) continue;
                // A disabled start button lies as a grey copy over the real one.
                if (text(texts_[i].node) == text(texts_[j].node) && both == texts_[i].box &&
                    both == texts_[j].box)
                    continue;
                problems_ << QStringLiteral("texts overlap: %1 \"%2\" and %3 \"%4\"")
                                 .arg(pathOf(texts_[i].node), text(texts_[i].node), pathOf(texts_[j].node),
                                      text(texts_[j].node));
            }
        // Kept for last because it hides the gathered texts and repaints the stage twice.
        checkContrast();
        return problems_;
    }

  private:
    // The cast is unchecked: it holds because walk() puts nothing but TextFields into texts_.
    static QString text(Clip* c) { return static_cast<engine::TextField*>(c)->text(); }

    // Each text against what lies behind its letters: the stage painted with
    // every text and without any (texts never overlap, so two pictures serve
    // them all). Where a text changes the picture, its letters show; a text
    // that changes nothing lies under a window, unless its ink is the very
    // colour behind it. A greyed copy of a button that cannot be pressed yet
    // is disabled in the tree and exempt; the real button under it is hidden.
    void checkContrast() {
        // Every node in texts_ was visible when it was gathered, so showing them all again below
        // restores the tree exactly. Nodes that were already hidden are not in the list and stay
        // hidden.
        for (const Seen& s : texts_)
            s.node->setVisible(false);
        // RGB32 stores one QRgb per pixel, which the raw scan line access in the per-text check
        // depends on.
        const QImage behind = h_.stage().grab().convertToFormat(QImage::Format_RGB32);
        for (const Seen& s : texts_)
            s.node->setVisible(true);
        const QImage shown = h_.stage().grab().convertToFormat(QImage::Format_RGB32);

        // The index is needed, not just the element: a covering copy is searched for among the
        // later texts alone.
        for (size_t i = 0; i < texts_.size(); ++i) {
            const Seen& s = texts_[i];
            // A disabled parent counts too: the "faint but disabled" row below disables the row,
            // not its text.
            if (!s.node->isEnabled()) continue;
            // Same words in exactly the same box, later in the list: this text is the one
            // underneath and is skipped. The copy itself has no such successor, so it is judged in
            // its turn unless it is disabled.
            const bool underCopy =
                std::any_of(texts_.begin() + std::ptrdiff_t(i) + 1, texts_.end(),
                            [&](const Seen& o) { return text(o.node) == text(s.node) && o.box == s.box; });
            if (!underCopy) checkContrast(s, shown, behind);
        }
    }

    // Judges one text. The two pictures tell which pixels its letters touch; the ratio is worked
    // out from the ink colour and the background there, not from the painted pixel, so the
    // half-covered pixels at a letter's edge do not count as a fainter ink.
    void checkContrast(const Seen& s, const QImage& shown, const QImage& behind) {
        auto* t = static_cast<engine::TextField*>(s.node);
        // Rounded outwards to whole pixels, then cut to the picture, so the scan line reads below
        // stay within the image.
        const QRect r = s.box.toAlignedRect().intersected(behind.rect());
        if (r.isEmpty()) return;
        // The colour as painted, with any tint applied, since the bare text colour may never
        // appear on screen.
        QColor ink = t->paintColor(t->color());
        // Both kinds of transparency are joined into one factor: an opaque ink on a text faded to
        // 0.3 is mixed as 0.3 ink and 0.7 background.
        const double alpha = ink.alphaF() * t->effectiveOpacity();
        ink.setAlpha(255);
        // Each entry pairs a contrast ratio with the background it was found on, so that the
        // message can name that background.
        std::vector<std::pair<double, QRgb>> letters, box;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* with = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* without = reinterpret_cast<const QRgb*>(behind.constScanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb bg = without[x];
                const std::pair<double, QRgb> seen{contrast(over(ink, alpha, bg), bg), bg};
                // The largest difference in any one channel. A step of 1 is put down to rounding;
                // from 2 on, the pixel belongs to a letter.
                const int change =
                    std::max({std::abs(qRed(with[x]) - qRed(bg)), std::abs(qGreen(with[x]) - qGreen(bg)),
                              std::abs(qBlue(with[x]) - qBlue(bg))});
                (change > 1 ? letters : box).push_back(seen);
            }
        }
        // Separates two reasons for a text that changes no pixel. If its ink would stand out at
        // 1.25:1 or more, something must lie over it; below that, it is blending into its
        // background and gets reported.
        constexpr double kUnseen = 1.25;
        const bool covered = letters.empty();
        std::vector<std::pair<double, QRgb>>& judged = covered ? box : letters;
        // The position of the tenth percentile: among 201 pixels it is index 20, so the 20
        // faintest are ignored. The list is not empty here: r has at least one pixel, and each
        // pixel went into one of the two lists.
        const auto worst = judged.begin() + std::ptrdiff_t(double(judged.size() - 1) * kWorstShare);
        // Puts the right value at worst without sorting the whole list. The iterator stays valid
        // and points to that value afterwards.
        std::nth_element(judged.begin(), worst, judged.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (covered && worst->first >= kUnseen) return;
        // Size alone is not enough. At a ratio of 3.45, bold text of 28 px passes the 3:1 bar,
        // while regular text of 28 px or bold text of 20 px fails at 4.5:1, as three of the rows
        // below check.
        const bool large = t->font().bold() && s.px >= kLargeTextPx - 0.5;
        const double bar = large ? kMinContrastLarge : kMinContrast;
        if (worst->first < bar)
            problems_ << QStringLiteral("text %1 \"%2\" at %3:1 (needs %4:1): %5 on %6")
                             .arg(pathOf(t), t->text())
                             .arg(worst->first, 0, 'f', 2)
                             .arg(bar, 0, 'f', 1)
                             .arg(hex(over(ink, alpha, worst->second)), hex(worst->second));
    }

    // Where a line's letters are drawn: a line box carries leading above and
    // below, and stacked lines (a label over its value) may share it.
    static QRectF inkBox(const engine::TextField& t) {
        // A text of several lines keeps its whole content box; the tighter measure below works for
        // a single line.
        const QRectF line = t.contentRect();
        if (t.multiline()) return t.sceneTransform().mapRect(line);
        // Measured at the size the field reports as shown, not at the one stored in its font. The
        // cast drops any fraction of a pixel.
        QFont f = t.font();
        f.setPixelSize(int(t.shownPixelSize()));
        const QFontMetricsF fm(f);
        // tightBoundingRect() counts from the baseline, with negative values above it, so the box
        // is moved down by the ascent. With a line top of 10, an ascent of 18 and a rect starting
        // at -13, the ink starts at 15.
        const QRectF ink = fm.tightBoundingRect(t.text()).translated(line.left(), line.top() + fm.ascent());
        return t.sceneTransform().mapRect(ink);
    }

    // clip and alpha are passed by value, so what one branch narrows does not affect its siblings.
    // A hidden node ends the descent, and its children are not looked at.
    void walk(Clip* c, QRectF clip, double alpha) {
        if (!c->isVisible() || !c->presentOnFrame()) return;
        // Opacity multiplies down the tree: 0.2 inside 0.2 leaves 0.04, under the 0.05 that counts
        // as visible.
        alpha *= c->alpha();
        if (alpha < 0.05) return;
        // The mask's rectangle is given in the parent's coordinates, hence the parent's transform.
        // Masks add up: each one can only shrink the clip inherited from above.
        if (c->hasMask()) {
            const Clip* parent = c->parentClip();
            const QRectF m = parent ? parent->sceneTransform().mapRect(c->maskRect()) : c->maskRect();
            clip = clip.intersected(m);
        }
        if (clip.isEmpty()) return;
        // Two boxes with different uses: full decides whether a node is large enough and within
        // the screen, box whether any of it can be seen.
        const QRectF full = c->stageBounds();
        const QRectF box = full.intersected(clip);
        if (auto* t = qobject_cast<engine::TextField*>(c);
            t && !t->text().trimmed().isEmpty() && !box.isEmpty()) {
            const QTransform m = t->sceneTransform();
            // The length of the transformed vertical unit, which is the scale whatever the angle.
            // At half size and turned by 90 degrees, m22 is 0 but the result is 0.5, so a 40 px
            // font counts as 20 px.
            const double px = t->shownPixelSize() * std::hypot(m.m21(), m.m22()); // rotated texts too
            if (px < kMinTextPx - 0.5)
                problems_
                    << QStringLiteral("text %1 \"%2\" is %3 px").arg(pathOf(c), t->text()).arg(px, 0, 'f', 1);
            // Applies only where no mask has narrowed the clip: a line of a scrolling list may
            // well reach beyond the screen while its mask cuts it. One unit of overhang is
            // allowed.
            if (!screen_.adjusted(-1, -1, 1, 1).contains(full) && clip == screen_)
                problems_ << QStringLiteral("text %1 \"%2\" leaves the screen").arg(pathOf(c), t->text());
            // Kept even when reported above, so one text can fail several checks. The tight ink
            // box is stored rather than the line box, to keep stacked lines from counting as
            // overlaps.
            texts_.push_back({c, inkBox(*t).intersected(clip), px});
        }
        // A button wholly scrolled out of its mask is left alone. One partly in view is measured
        // by its full size, not by the part that shows.
        if (c->listensToPresses() && c->mouseEnabled() && !box.isEmpty()) {
            // The shorter side decides: a button of 200 x 40 is reported although it is wide
            // enough.
            if (std::min(full.width(), full.height()) < kMinTarget - 0.5)
                problems_ << QStringLiteral("button %1 is %2 x %3")
                                 .arg(pathOf(c))
                                 .arg(full.width(), 0, 'f', 0)
                                 .arg(full.height(), 0, 'f', 0);
            if (!screen_.adjusted(-1, -1, 1, 1).contains(full) && clip == screen_)
                problems_ << QStringLiteral("button %1 leaves the screen").arg(pathOf(c));
        }
        if (!c->mouseChildren() && c->listensToPresses()) {
            // A button's label is part of the button: still read, never pressed alone.
        }
        // Depth first, in the order of childClips(), so texts_ keeps that order too. The search
        // for a copy lying over a text relies on it.
        for (Clip* child : c->childClips())
            walk(child, clip, alpha);
    }

    // Borrowed: the harness has to outlive the Walker.
    Harness& h_;
    QRectF screen_;
    std::vector<Seen> texts_;
    QStringList problems_;
};

// One way to a screen, from a fresh start.
struct Visit {
    // Shows in failure messages and names the screenshot file, so it should be unique and fit for
    // a file name.
    const char* name;
    // True starts with a signed-in pupil and a second stored account; false starts as a guest,
    // with one stored account for the login screens to offer.
    bool pupil;
    const char* shown; // a node the screen shows once there
    // May stop right after its last press: the test lets the screen settle before it looks.
    std::function<void(Harness&)> go;
};

// Lets animations run out between two presses. mustPress() fails on a node that is not shown or is
// still covered, so a press that opens something needs this before the next one.
void settle(Harness& h, double s = 1.5) {
    h.advance(s);
}

// One game played to its results, back to the menu, then that game's page of
// My scores.
void scoresAfter(Harness& h, size_t game, const QString& panel, const QString& tab) {
    // game is a position in resultsVisits(): 0 is the quiz, 1 the target number, 2 the dominoes.
    // Reordering that list would send these visits to another game.
    resultsVisits()[game].go(h), settle(h);
    mustPress(h, panel + ".btGoBackMenu"), settle(h);
    mustPress(h, "profil"), settle(h), mustPress(h, "menuProfil.bt01"), settle(h);
    mustPress(h, tab);
}

// "Ma classe" opened from the side panel, its teacher code chosen (typed twice).
void openClassTable(Harness& h) {
    mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btClasse"), settle(h, 0.3);
    // The pause after each round comes before the keypad is used again for the second entry.
    for (int twice = 0; twice < 2; ++twice) {
        for (const char* d : {"t1", "t2", "t3", "t4", "toucheOK"})
            mustPress(h, QStringLiteral("maClasse.code.clavier.") + d);
        settle(h, 0.2);
    }
}

// Built on the first call and shared by both screen sizes. The steps capture nothing and get their
// harness as an argument, so nothing carries over from one run to the next.
const std::vector<Visit>& visits() {
    static const std::vector<Visit> all = {
        {"menu_guest", false, "menu.bt01", [](Harness&) {}},
        {"menu_pupil", true, "profil.avatar", [](Harness&) {}},
        {"profile_menu", true, "menuProfil.bt04", [](Harness& h) { mustPress(h, "profil"); }},
        {"side_panel_guest", false, "panneauL.menuLateral1", [](Harness& h) { mustPress(h, "btMenu"); }},
        {"side_panel_pupil", true, "panneauL.menuLateral1", [](Harness& h) { mustPress(h, "btMenu"); }},
        {"info_1", false, "info.window",
         [](Harness& h) {
             // The comma operator runs these from left to right. The pause matters: the button
             // lies in the side panel, which has to be open before it can take a press.
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btInfos1");
         }},
        {"info_2", false, "info.window",
         [](Harness& h) {
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btInfos2");
         }},
        {"info_3", false, "info.window",
         [](Harness& h) {
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btInfos3");
         }},
        {"ma_classe_code", false, "maClasse.code",
         [](Harness& h) {
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btClasse");
         }},
        {"ma_classe_table", false, "maClasse.classe.liste",
         [](Harness& h) {
             openClassTable(h);
             QString lines;
             // The 25 lines differ in the number that replaces %1, 0 to 24, which fills the list
             // with long names. The other percent signs have no digit after them, so arg() leaves
             // them alone.
             for (int i = 0; i < 25; ++i)
                 lines += QStringLiteral("20;1;DE%LA%FONTAINE%DU%BOIS%1;Marie_Anne%Éléonore;23/12/"
                                         "2026;40;20;2,3;3;37 / 40;19000\n")
                              .arg(i);
             h.app().shared<classroom::ClassPage>().importText(lines);
         }},
        {"ma_classe_pupil", false, "maClasse.eleve.liste",
         [](Harness& h) {
             openClassTable(h);
             // Both lines carry the same name, giving the pupil's page more than one result to
             // list.
             h.app().shared<classroom::ClassPage>().importText(
                 "20;2;MARTIN;Zoé;01/02/2027;2;8 s;1250\n20;3;MARTIN;Zoé;05/01/2027;2,3;10;2;1450\n");
             mustPress(h, "maClasse.classe.liste.eleve_0");
         }},
        {"login", false, "windowLogin.cible", [](Harness& h) { mustPress(h, "profil.bt01"); }},
        {"login_keypad", false, "windowLogin.clavier",
         [](Harness& h) {
             // Needs an account to pick, which is why the test stores one even for a guest.
             mustPress(h, "profil.bt01"), settle(h), mustPress(h, "windowLogin.cible.compte_0");
         }},
        {"wizard_1", false, "windowAccount.titre1", [](Harness& h) { mustPress(h, "profil.bt02"); }},
        {"wizard_2", false, "windowAccount.titre2",
         [](Harness& h) {
             // Every wizard visit goes through the earlier steps again, because each visit starts
             // from a new harness.
             mustPress(h, "profil.bt02"), settle(h);
             mustType(h, "windowAccount.account_nom", "petit");
             mustType(h, "windowAccount.account_prenom", "noé");
             mustType(h, "windowAccount.account_classe", "ce1");
             mustPress(h, "windowAccount.btContinuer");
         }},
        {"wizard_3", false, "windowAccount.titre3",
         [](Harness& h) {
             mustPress(h, "profil.bt02"), settle(h);
             mustType(h, "windowAccount.account_nom", "petit");
             mustType(h, "windowAccount.account_prenom", "noé");
             mustType(h, "windowAccount.account_classe", "ce1");
             mustPress(h, "windowAccount.btContinuer"), settle(h);
             // Four digits and OK complete the code step; no further button is pressed to reach
             // the third page.
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 mustPress(h, QStringLiteral("windowAccount.clavier.%1").arg(k));
         }},
        {"wizard_3_last_page", false, "windowAccount.grilleAvatars.avatar48.coche",
         [](Harness& h) {
             mustPress(h, "profil.bt02"), settle(h);
             mustType(h, "windowAccount.account_nom", "petit");
             mustType(h, "windowAccount.account_prenom", "noé");
             mustType(h, "windowAccount.account_classe", "ce1");
             mustPress(h, "windowAccount.btContinuer"), settle(h);
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 mustPress(h, QStringLiteral("windowAccount.clavier.%1").arg(k));
             settle(h);
             // A single step back from the page shown first has to bring avatar48 into view, so
             // the grid must wrap round to its last page.
             mustPress(h, "windowAccount.grilleAvatars.btPagePrec"), settle(h);
             mustPress(h, "windowAccount.grilleAvatars.avatar48");
         }},
        {"wizard_4", false, "windowAccount.titre4",
         [](Harness& h) {
             mustPress(h, "profil.bt02"), settle(h);
             mustType(h, "windowAccount.account_nom", "petit");
             mustType(h, "windowAccount.account_prenom", "noé");
             mustType(h, "windowAccount.account_classe", "ce1");
             mustPress(h, "windowAccount.btContinuer"), settle(h);
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 mustPress(h, QStringLiteral("windowAccount.clavier.%1").arg(k));
             settle(h);
             // Goes on without touching the grid: the third step can be passed without choosing a
             // picture.
             mustPress(h, "windowAccount.btContinuer");
         }},
        {"wizard_5", false, "windowAccount.titre5",
         [](Harness& h) {
             mustPress(h, "profil.bt02"), settle(h);
             mustType(h, "windowAccount.account_nom", "petit");
             mustType(h, "windowAccount.account_prenom", "noé");
             mustType(h, "windowAccount.account_classe", "ce1");
             mustPress(h, "windowAccount.btContinuer"), settle(h);
             for (const char* k : {"t2", "t4", "t6", "t8", "toucheOK"})
                 mustPress(h, QStringLiteral("windowAccount.clavier.%1").arg(k));
             settle(h);
             mustPress(h, "windowAccount.btContinuer"), settle(h);
             // Reaches the last page by really creating the account, in this visit's own harness.
             mustPress(h, "windowAccount.btCreateAccount");
         }},
        {"my_account", true, "MonCompte.carte",
         [](Harness& h) {
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btCompte3");
         }},
        {"my_account_code", true, "fenPassword.clavier",
         [](Harness& h) {
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btCompte3"), settle(h);
             // Stops at the keypad that follows the confirmation. No code is typed, so the visit
             // does not go through with the deletion.
             mustPress(h, "MonCompte.btSuppression"), settle(h), mustPress(h, "fenConfirm.btContinuer");
         }},
        {"my_account_picture", true, "fenImage.grilleAvatars",
         [](Harness& h) {
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btCompte3"), settle(h);
             mustPress(h, "MonCompte.btImage");
         }},
        {"my_account_picture_last_page", true, "fenImage.grilleAvatars.avatar47.coche",
         [](Harness& h) {
             mustPress(h, "btMenu"), settle(h), mustPress(h, "panneauL.menuLateral1.btCompte3"), settle(h);
             mustPress(h, "MonCompte.btImage"), settle(h);
             mustPress(h, "fenImage.grilleAvatars.btPagePrec"), settle(h);
             mustPress(h, "fenImage.grilleAvatars.avatar47");
         }},
        {"my_scores", true, "MesScores.clipScores",
         [](Harness& h) { mustPress(h, "profil"), settle(h), mustPress(h, "menuProfil.bt01"); }},
        {"my_scores_quiz", true, "MesScores.alerte",
         [](Harness& h) {
             // This pupil has not played yet, so the quiz page is expected to show its notice; the
             // visits with rows play a game first.
             mustPress(h, "profil"), settle(h), mustPress(h, "menuProfil.bt01"), settle(h);
             mustPress(h, "MesScores.btE1");
         }},
        // A row of each game's scores, after one game of it.
        {"my_scores_quiz_rows", true, "MesScores.cibleTab.tab1",
         [](Harness& h) { scoresAfter(h, 0, "bilan", "MesScores.btE1"); }},
        {"my_scores_target_rows", true, "MesScores.cibleTab.tab2",
         [](Harness& h) { scoresAfter(h, 1, "nombreCible.bilan", "MesScores.btE2"); }},
        {"my_scores_dominoes_rows", true, "MesScores.cibleTab.tab3",
         [](Harness& h) { scoresAfter(h, 2, "bilan", "MesScores.btE3"); }},
        {"my_badges", true, "MesBadges.clipBadges",
         [](Harness& h) { mustPress(h, "profil"), settle(h), mustPress(h, "menuProfil.bt02"); }},
        {"my_progress", true, "MesProgres.grille",
         [](Harness& h) {
             mustPress(h, "profil"), settle(h), mustPress(h, "menuProfil.bt01"), settle(h);
             mustPress(h, "MesScores.bt04");
         }},
        {"options_4", true, "option1.btDisabled", [](Harness& h) { mustPress(h, "menu.bt01"); }},
        {"options_4_all_tables", true, "option1.btDemarrer",
         [](Harness& h) { mustPress(h, "menu.bt01"), settle(h), mustPress(h, "option1.btAll"); }},
        {"options_5", true, "option2.btDemarrer", [](Harness& h) { mustPress(h, "menu.bt02"); }},
        {"options_6", true, "option3.btDisabled", [](Harness& h) { mustPress(h, "menu.bt03"); }},
        {"options_7", true, "option1.btDisabled", [](Harness& h) { mustPress(h, "menu.bt04"); }},
        {"options_8", true, "option1.btDisabled", [](Harness& h) { mustPress(h, "menu.bt05"); }},
        {"options_9", true, "optionDuo3.btDisabled", [](Harness& h) { mustPress(h, "menu.bt06"); }},
        {"quiz_play", true, "exoTables.clavier",
         [](Harness& h) {
             mustPress(h, "menu.bt01"), settle(h);
             // Choosing a table comes before the start button: until then the grey btDisabled lies
             // over it, as "options_4" expects, and the press would land there.
             mustPress(h, "option1.coche7"), mustPress(h, "option1.switchNbQuestions.bt01"), settle(h, 0.2);
             mustPress(h, "option1.btDemarrer");
         }},
        {"quiz_quit", true, "fenExit.btContinuer",
         [](Harness& h) {
             mustPress(h, "menu.bt01"), settle(h);
             mustPress(h, "option1.coche7"), mustPress(h, "option1.switchNbQuestions.bt01"), settle(h, 0.2);
             mustPress(h, "option1.btDemarrer"), settle(h, 0.5);
             mustPress(h, "exoTables.btQuitter");
         }},
        {"quiz_wrong_answer", true, "exoTables.correction",
         [](Harness& h) {
             mustPress(h, "menu.bt01"), settle(h);
             mustPress(h, "option1.coche7"), mustPress(h, "option1.switchNbQuestions.bt01"), settle(h, 0.2);
             mustPress(h, "option1.btDemarrer"), settle(h, 0.5);
             // Return with nothing typed is taken as a wrong answer, which brings up the
             // correction.
             h.key(Qt::Key_Return);
         }},
        {"target_play", true, "nombreCible.boite0",
         [](Harness& h) {
             mustPress(h, "menu.bt02"), settle(h);
             // No choice is needed first: "options_5" expects this start button to be available at
             // once.
             mustPress(h, "option2.btDemarrer");
         }},
        {"dominoes_play", true, "piste.domino1",
         [](Harness& h) {
             mustPress(h, "menu.bt03"), settle(h);
             mustPress(h, "option3.coche3"), mustPress(h, "option3.coche7"), settle(h, 0.2);
             mustPress(h, "option3.btDemarrer");
         }},
        {"duel_play", true, "clavier1.btValider",
         [](Harness& h) {
             mustPress(h, "menu.bt04"), settle(h);
             mustPress(h, "option1.coche6"), mustPress(h, "option1.coche7"), settle(h, 0.2);
             mustPress(h, "option1.btDemarrer"), settle(h, 0.3);
             // Far longer than the usual pause, because play does not begin at once after btGo:
             // the keypad has to be on show by the end of it.
             mustPress(h, "players.btGo"), settle(h, 5.5);
         }},
        {"space_play", true, "clavier2.bt01",
         [](Harness& h) {
             mustPress(h, "menu.bt06"), settle(h);
             for (const char* c : {"coche3", "coche4", "coche5"})
                 mustPress(h, QStringLiteral("optionDuo3.%1").arg(c));
             settle(h, 0.2);
             mustPress(h, "optionDuo3.btDemarrer"), settle(h, 5.5);
         }},
    };
    // Adds the results screens to a copy of the list. They come from the walk shared with the
    // results layout test, so both reach them in the same way, and all are visited as a pupil.
    static const std::vector<Visit> withResults = [] {
        std::vector<Visit> v = all;
        for (const ResultsVisit& r : resultsVisits())
            v.push_back({r.name, true, r.panel, r.go});
        return v;
    }();
    return withResults;
}

// The contrast check itself, on rows of known colours: it must read the ink
// as painted (tints, fading) against what really lies behind the letters.
TEST(ScreenWalkContrast, FaintTextsAreCaughtAndOnlyThose) {
    using engine::TextField;
    namespace palette = assets::palette;
    const QColor grey(0x50, 0x50, 0x50), faint(0x6A, 0x6A, 0x6A);
    // One card with one text on it, and what the check should make of it.
    struct Row {
        const char* what;
        QColor ink, card;
        double px;
        bool bold;
        // Runs once the row is complete, so it can fade, tint or cover a text that is already in
        // place.
        std::function<void(Clip& row, TextField& t)> change;
        // Part of a message, not the whole: some rows fix the ratio, others just the bar or the
        // colours.
        const char* expected; // what the check says, or null when the text passes
    };
    const auto same = [](Clip&, TextField&) {};
    // The first row worked through: #6A6A6A has a luminance of about 0.144 and #505050 about
    // 0.080, so the ratio is 0.194 / 0.130 = 1.49, under the bar of 4.5.
    const std::vector<Row> rows = {
        {"faint grey on grey", faint, grey, 20, false, same, "at 1.49:1 (needs 4.5:1): #6A6A6A on #505050"},
        {"primary on a card", palette::primary, palette::card, 20, false, same, nullptr},
        {"large bold at 3.45:1", palette::secondary, palette::idle, 28, true, same, nullptr},
        {"large regular at 3.45:1", palette::secondary, palette::idle, 28, false, same, "(needs 4.5:1)"},
        {"bold but small at 3.45:1", palette::secondary, palette::idle, 20, true, same, "(needs 4.5:1)"},
        {"primary faded out", palette::primary, palette::card, 20, false,
         [](Clip&, TextField& t) { t.setAlpha(0.3); }, "(needs 4.5:1)"},
        {"white tinted dark", Qt::white, palette::card, 20, false,
         [](Clip&, TextField& t) { t.setTint(palette::idle); }, "#465174 on #262E48"},
        {"ink of the card's own colour", palette::card, palette::card, 20, false, same, "at 1.00:1"},
        {"half over a light strip", palette::primary, palette::card, 20, false,
         [](Clip& row, TextField& t) {
             // Placed at index 0 to lie under the text, from the middle of the words to the card's
             // right edge at 420. About half of the letters fall on it, far more than the tenth
             // that is ignored, so the light strip must decide the result.
             Clip* strip = row.addChildAt(new Clip(QStringLiteral("strip")), 0);
             const double from = t.x() + t.textWidth() / 2;
             strip->addRect(QRectF(from, 0, 420 - from, 56), QColor(0xE0, 0xE2, 0xEA));
         },
         "on #E0E2EA"},
        {"faint but disabled", faint, grey, 20, false, [](Clip& row, TextField&) { row.setEnabled(false); },
         nullptr},
        {"faint under a window", faint, grey, 20, false,
         [](Clip& row, TextField&) {
             // Added after the text and so painted over it. The text then changes no pixel, and
             // its ink would stand out against the window's colour, so it counts as covered and is
             // not reported.
             row.addChild(new Clip(QStringLiteral("window")))->addRect(QRectF(0, 0, 420, 56), palette::night);
         },
         nullptr},
    };
    Harness h({.size = QSize(1024, 768)});
    Clip* probe = h.app().root()->addChild(new Clip(QStringLiteral("probe")));
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* row = probe->addChild(new Clip(QStringLiteral("row%1").arg(i)));
        // Two columns: row 5 lands at 500, 148. The cards are 420 x 56 at steps of 480 and 64, so
        // they do not touch and no overlap is reported between rows.
        row->setPos(20 + 480 * double(i % 2), 20 + 64 * double(i / 2));
        row->addRect(QRectF(0, 0, 420, 56), rows[i].card);
        auto* t = new TextField(QStringLiteral("t"));
        t->setFont(assets::font(rows[i].px, rows[i].bold));
        t->setColor(rows[i].ink);
        t->setText(QStringLiteral("Choisis tes tables"));
        t->setVerticalCenter(true);
        // With vertical centring on, 28 is the middle of the 56-high card.
        t->setPos(16, 28);
        row->addChild(t);
        // Comes after addChild() because some changes measure the placed text or must be stacked
        // over it.
        rows[i].change(*row, *t);
    }
    h.ticks(1);
    const QStringList problems = Walker(h).check();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        // The ".t " after the number keeps row1 from also matching the messages of row10.
        const QString path = QStringLiteral("text probe.row%1.t ").arg(i);
        const QStringList said = problems.filter(path);
        if (!rows[i].expected) {
            EXPECT_TRUE(said.isEmpty()) << said.join("\n").toStdString();
            continue;
        }
        // Exactly one message: a second one for the row, such as a complaint about its size, would
        // fail as well.
        ASSERT_EQ(said.size(), 1) << problems.join("\n").toStdString();
        EXPECT_TRUE(said[0].contains(QLatin1String(rows[i].expected))) << said[0].toStdString();
    }
}

// The parameter is the size of the screen the harness opens.
class ScreenWalk : public ::testing::TestWithParam<QSize> {};

TEST_P(ScreenWalk, EveryScreenIsReadableAndEveryTargetHittable) {
    const QSize size = GetParam();
    for (const Visit& v : visits()) {
        SCOPED_TRACE(v.name);
        // A new harness for each visit, so that no account, score or open window is left over from
        // the one before.
        Harness h({.size = size});
        if (v.pupil) {
            auto& sgc = h.app().sgc();
            sgc.addUser("durand", "léa", "cm1", 5, "1234");
            sgc.addUser("martin", "hugo", "ce2", 9, "5678");
            // The default user is removed first and the new pupil then made the default, before
            // start(), so the application opens with the pupil signed in.
            sgc.deleteDefaultUser();
            sgc.setDefaultUserByName("DURAND", "Léa", "CM1");
        } else {
            h.app().sgc().addUser("martin", "hugo", "ce2", 9, "5678");
        }
        // Stands in for opening a link: it reports success without launching a browser on the
        // machine that runs the tests.
        h.app().sidePanel().ouvreLien = [](const QUrl&) { return true; };
        h.start();
        settle(h);
        v.go(h);
        // The steps end on a press, so what it opened still needs time to come to rest before it
        // is measured.
        settle(h);
        // The walk checks the screen it was meant to reach, not the one before.
        EXPECT_TRUE(isShown(h.find(QString::fromLatin1(v.shown))))
            << v.name << ": " << v.shown << " is not shown";
        // Optional pictures for looking at by eye: the variable gives the folder, and a file is
        // named like menu_guest_1024x768.png.
        if (qEnvironmentVariableIsSet("KALKORA_WALK_SHOTS"))
            h.screenshot(QStringLiteral("%1/%2_%3x%4.png")
                             .arg(qEnvironmentVariable("KALKORA_WALK_SHOTS"), v.name)
                             .arg(size.width())
                             .arg(size.height()));
        const QStringList problems = Walker(h).check();
        // EXPECT rather than ASSERT: one faulty screen does not keep the remaining visits from
        // being walked.
        EXPECT_TRUE(problems.isEmpty()) << v.name << ":\n  " << problems.join("\n  ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenWalk, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // hence an x between the two numbers, as in 1024x768.
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
