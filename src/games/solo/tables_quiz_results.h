#pragma once

#include <QObject>

class App;

// The results of a Tables quiz, its badges, and the scores and badges panel.
class TablesQuizResults : public QObject {
    Q_OBJECT
public:
    explicit TablesQuizResults(App& app);
    void afficheBilanT();
    void afficheScoreT();

private:
    App& app_;
};
