#pragma once

// Pieces shared by the pupil's pages (My scores, My badges, My account):
// their tabs, their card and their round close button.
#include "engine/clip.h"
#include "engine/text_field.h"

#include <QColor>
#include <QString>

namespace assets::pages {

inline constexpr double kTabW = 210, kTabH = 58, kTabGap = 16;

// The pupil's pages' card, w x h centred on the origin: the night gradient, an
// outline and a soft shadow, added to `c` as its child "fond".
void addPageCard(engine::Clip* c, double w, double h, double radius = 36);
// Set on a node that banners must never cover: they come in below it.
inline constexpr char kKeepClearOfBanners[] = "keepClearOfBanners";
// The round close button of the pupil's pages, kept clear of banners.
engine::Clip* pageCloseButton(const QString& name);

// A small window asking one question: a card of w × h centred on its origin, a title and a
// line under it, then two pills side by side, the left one green (stay), the right one pink.
struct Choice {
    QString name, label;
};
engine::Clip* questionWindow(const QString& name, double w, double h, const QString& title,
                             const QString& line, const Choice& left, const Choice& right);
// The left edge of tab i on a page `pageWidth` wide, centred on its origin.
double tabX(int i, double pageWidth);
// The current page's heading: frame 1 idle, frame 2 active.
engine::Clip* headingTab(const QString& name, const QString& title);
// A tab leading to another page.
engine::Clip* tabButton(const QString& name, const QString& title);

} // namespace assets::pages
