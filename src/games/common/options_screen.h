#pragma once

#include "engine/clip.h"
#include "engine/clock.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class App;

// The options screen of a game that chooses tables: the panel fitted to the
// screen, its switches and their wheels, the kinds of calculation with their
// pulse, the table boxes and their three buttons, the per-tick check that
// lays btDisabled over the start button, the rules, start and back. Each game
// describes its screen with a table of choices; the controller does the rest
// the same way for all.
class OptionsScreen : public QObject {
    Q_OBJECT
  public:
    static constexpr double kPulseSeconds = 0.3;
    static constexpr double kRoueFps = 30;

    // A switch: frames 1 to `positions`, one button a position, and a wheel
    // `roue` played again from its start whenever the switch moves.
    struct Switch {
        QString name;
        int positions = 0;
        int position = 1;                // shown when the panel opens
        bool twoDigits = true;           // buttons bt01, bt02... rather than bt1, bt2...
        bool alert = false;              // alertNBTables shows the same frame
        std::function<void(int)> chosen; // the game's field takes position n
    };

    struct Choices {
        QString name;                            // the panel's node name
        QPointer<engine::Clip>* field = nullptr; // the game's own field for the panel
        std::function<engine::Clip*()> make;     // the panel asset
        // The panel's size around its origin, or empty to fit it by its bounds.
        QSizeF size;
        std::vector<Switch> switches;
        int alertFrame = 0;          // alertNBTables' frame where no switch drives it
        QList<int>* kinds = nullptr; // the game's arrayType, toggled by selectType
        // The verdict on the options, given the number of tables chosen.
        std::function<bool(int nbTables)> valid;
        std::function<void()> start;          // called once the panel has gone
        std::function<void()> back;           // likewise
        std::function<engine::Clip*()> rules; // the rules pages; none: no btRegle
        std::function<void()> badges;         // btBadges, when the panel has one
        std::function<void()> released;       // the game's own handlers go too
    };

    explicit OptionsScreen(App& app);
    ~OptionsScreen() override;

    // Builds and shows the panel (a panel still up goes first, with its handlers).
    void show(Choices choices);
    engine::Clip* panel() const { return panel_; }

    // The per-tick check, stopped while an overlay covers the panel.
    void check();
    void startCheck();
    void stopCheck();
    bool checkRunning() const { return checkId_ != 0; }
    // The verdict of the last check.
    bool valide() const { return valide_; }

    // Button n of switch `index` (in the order of the choices).
    void choose(int index, int n);
    // The kind button n: 1 direct, 2 with a gap.
    void toggleKind(int n);
    void selectAll();
    void unselectAll();
    void selectAlea();
    // The rules over the panel, with the check suspended; a second tap while
    // they open or stand does nothing.
    void openRules();
    // Start: checked again (a box unticked in the same instant as the press has
    // not been seen by a tick yet), then the panel goes and the game starts.
    void startGame();
    void goBack();

    // Detaches every handler the panel got, the per-tick check included.
    void release();
    // release(), then the panel's tweens are killed and the panel destroyed.
    void remove();

  private:
    void playRoue(const Switch& s);
    void onClick(const QString& path, std::function<void()> fn);

    App& app_;
    Choices choices_;
    QPointer<engine::Clip> panel_;
    std::vector<QMetaObject::Connection> links_;
    engine::Clock::Id checkId_ = 0;
    bool valide_ = false;
    int pulseState_ = -1; // the tint the pulse moves to: 1 valid, 0 invalid, -1 none yet
};
