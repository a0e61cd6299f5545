#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace assets {

// The game's fourteen sounds, made by our own synthesis (tones, chirps and
// noise bursts under simple envelopes) as 16-bit mono PCM WAV files.
constexpr int kSoundSampleRate = 22050;

// The sound keys played by the game, in the order of the sounds table.
QStringList soundKeys();

// The WAV bytes of a key's sound; empty for an unknown key.
QByteArray synthesize(const QString& key);

} // namespace assets
