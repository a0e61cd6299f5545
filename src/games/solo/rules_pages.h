#pragma once

#include <QObject>

class App;

// The rules pages of the five games, opened over their options screens.
class RulesPages : public QObject {
    Q_OBJECT
public:
    explicit RulesPages(App& app);

private:
    App& app_;
};
