#pragma once

#include <QObject>

class App;

// One Tables quiz played with the chosen options.
class TablesQuizPlay : public QObject {
    Q_OBJECT
public:
    explicit TablesQuizPlay(App& app);
    void addjeu1();

private:
    App& app_;
};
