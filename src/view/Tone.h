// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error tone: 3000 Hz for 100 ms, generated as 16-bit PCM and played without blocking.
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <vector>

class QAudioSink;

constexpr int kToneFrequency = 3000;  // Hz
constexpr int kToneDuration = 100;  // ms
constexpr int kToneFade = 5;  // ms of fade in and of fade out, so that the tone does not click
constexpr double kToneLevel = 0.5;  // peak, as a share of full scale

// Mono samples of a sine of `frequency` Hz lasting `milliseconds` at `sampleRate`, raised-cosine
// faded over `fadeMilliseconds` at both ends: the first and the last sample are 0.
std::vector<std::int16_t> MakeToneSamples(int sampleRate, int frequency = kToneFrequency,
                                          int milliseconds = kToneDuration, int fadeMilliseconds = kToneFade);

// Plays the tone on the default audio output; the desktop bell where there is no output or the
// output fails. A new Play while one is sounding starts the tone again.
class CTone : public QObject {
public:
    explicit CTone(QObject* parent = nullptr) : QObject(parent) {}
    ~CTone() override;
    void Play();
private:
    void Release();
    QAudioSink* m_sink = nullptr;
    QBuffer m_buffer;
    QByteArray m_pcm;
};
