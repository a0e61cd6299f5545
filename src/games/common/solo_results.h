#pragma once

#include <QList>
#include <QObject>

class App;
namespace engine {
class Clip;
}

// What every solo results panel shows the same way. One for the App:
// app.shared<SoloResults>().
class SoloResults : public QObject {
    Q_OBJECT
  public:
    explicit SoloResults(App& app);

    // The new-badge announcement on a solo results panel: the text of its
    // `infoBadge`, a notification, and the pictures of `nouveaux` (badge
    // numbers 1 to 8, in the order won) popping in one after the other.
    void afficheNouveauxBadges(engine::Clip* panel, const QList<int>& nouveaux);

  private:
    App& app_;
};
