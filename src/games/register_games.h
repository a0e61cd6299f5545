#pragma once

class App;

// Registers every game with the App, each for its own screen number. The only
// place that names all the games: main.cpp, the test fixture, the driver and
// the benchmarks call it once, right after building the App.
void registerGames(App& app);
