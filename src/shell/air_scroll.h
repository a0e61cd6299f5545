#pragma once

#include <QObject>

class App;

// Makes a tall piece scrollable by dragging it.
class AIRScroll : public QObject {
    Q_OBJECT
public:
    explicit AIRScroll(App& app);

private:
    App& app_;
};
