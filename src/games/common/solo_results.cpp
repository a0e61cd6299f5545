#include "games/common/solo_results.h"

#include "engine/clip.h"
#include "engine/text_field.h"
#include "engine/tweens.h"
#include "games/common/results_assets.h"
#include "games/common/solo_badges.h"
#include "shell/app.h"

using engine::Clip;
using engine::TextField;
using engine::TweenOptions;
using engine::TweenProps;

SoloResults::SoloResults(App& app) : app_(app) {}

void SoloResults::afficheNouveauxBadges(Clip* panel, const QList<int>& nouveaux) {
    if (!panel) return;
    const int count = int(nouveaux.size());
    const QString info = results::infoNouveauxBadges(count);
    if (auto* t = panel->childAs<TextField>(QStringLiteral("infoBadge"))) {
        if (count > 0) t->setY(results::kInfoBadgeY);
        t->setText(info);
    }
    if (count > 0) app_.setNotification(QStringLiteral("Success"), info);
    for (int j = 0; j < count; ++j) {
        const results::BadgeLook look = results::wonLook(nouveaux[j]);
        Clip* pic = look.scoreBadge ? assets::makeBadgeS() : assets::makeBadgeP();
        pic->setName(QStringLiteral("nouveauBadge%1").arg(j + 1));
        pic->gotoFrame(look.frame);
        pic->setPos(results::nouveauBadgePos(j, count));
        pic->setScaleXY(0);
        pic->setAlpha(0);
        panel->addChild(pic);
        TweenOptions pop;
        pop.delay = results::kNewBadgeSeconds * (1 + j);
        pop.ease = engine::Ease::ElasticOut;
        app_.tweens().to(pic, results::kNewBadgeSeconds, TweenProps().setScale(1).setAlpha(1), pop);
    }
}
