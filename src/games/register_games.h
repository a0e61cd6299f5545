#pragma once

class App;
class SystemGestionCompte;

// Registers every game with the App, each for its own screen number. The only
// place that names all the games: main.cpp, the test fixture, the driver and
// the benchmarks call it once, right after building the App.
void registerGames(App& app);

// For what runs without an App: the games' results records made known to
// their reader (the importer of a teacher's codes) and their badges' labels
// to the badge pictures, and the games' modes handed to a store opened on its
// own (tools that write accounts).
void describeGames();
void addGameModes(SystemGestionCompte& store);
