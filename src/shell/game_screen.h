#pragma once

// The contract every game keeps with the App. A game is registered once, with
// its description, for the screen number it serves (4 to 9 for the first six,
// any number above 3 for another); the menu's card for that screen runs
// enter(), which shows the game's options screen. leave() tears down every
// node, handler, timer and tween the game started, whatever state it is in;
// the App calls it before it shows another game, and a game calls it itself
// before it leads back to the menu.
class GameScreen {
  public:
    virtual ~GameScreen() = default;
    virtual int screenNumber() const = 0;
    virtual void enter() = 0;
    virtual void leave() = 0;
};
