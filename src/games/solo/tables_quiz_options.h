#pragma once

#include <QObject>

class App;

// The options screen of the Tables quiz (screen 4).
class TablesQuizOptions : public QObject {
    Q_OBJECT
public:
    explicit TablesQuizOptions(App& app);
    // Entry of screen 4: the quiz's defaults, then the options panel.
    void enterScreen();
    void addOption1();

private:
    App& app_;
};
