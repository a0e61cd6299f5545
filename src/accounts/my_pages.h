#pragma once

#include <QObject>

class App;

// The pupil's own pages: my scores and my badges.
class MyPages : public QObject {
    Q_OBJECT
public:
    explicit MyPages(App& app);
    void afficheMesScores();
    void afficheMesBadges();

private:
    App& app_;
};
