#pragma once

#include <QObject>

class App;

// The Target number game (screen 5): options, play and results.
class TargetNumber : public QObject {
    Q_OBJECT
public:
    explicit TargetNumber(App& app);
    // Entry of screen 5: the game's defaults, then its options panel.
    void enterScreen();

private:
    App& app_;
};
