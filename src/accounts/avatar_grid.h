#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class App;
namespace engine {
class Clip;
struct PointerEvent;
} // namespace engine

// Choosing the account picture on a grid of 12 at a time, in the creation
// wizard and in My account: a tap on a picture chooses it (ringed and ticked),
// the side arrows turn the page, wrapping round. What the choice is for stays
// with the window: it hears each new choice once.
class AvatarGrid : public QObject {
    Q_OBJECT
  public:
    explicit AvatarGrid(App& app);
    ~AvatarGrid() override;

    static int pageCount();
    // The page (1-based) that holds picture n; pictures out of range show page 1.
    static int pageOf(int picture);
    // The page `step` pages on from `page`, wrapping round.
    static int turnedPage(int page, int step);

    // Shows `picture` chosen on its page in `grid` (a grilleAvatars asset).
    // Nothing takes presses until attach().
    void show(engine::Clip* grid, int picture);
    // The pictures and arrows take presses; `onChosen` runs for each new choice.
    void attach(std::function<void(int)> onChosen);
    // Releases every handler; harmless when nothing is attached.
    void detach();

    int chosen() const { return chosen_; }
    int page() const;
    bool turning() const { return turning_; }

  private:
    // Whether the grid takes this press: one finger at a time.
    bool takes(const engine::PointerEvent& e);
    void choose(int picture);
    void mark(int picture, bool on);
    void turnPage(int step);

    App& app_;
    QPointer<engine::Clip> grid_;
    std::vector<double> restX_; // by slot: where a page's cells stand once it has turned
    int chosen_ = 1;
    bool turning_ = false;
    int finger_ = -1; // the pointer whose press the grid took, until it is lifted
    std::function<void(int)> onChosen_;
    std::vector<QMetaObject::Connection> connections_;
};
